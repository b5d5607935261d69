// What a dragged grip shows, as the real program draws it.
#include <QImage>

#include "support/script.h"

namespace {

// The corner of two walls, both selected, is taken; the first wall has a door at 4850 to 5750, which the joint would
// reach at 5780 but not at 5870.
const std::string kCornerTaken = "TWALL|0,0|6000,0|6000,4000||:esc|TOpening|5300,0|:esc|:esc|3000,0|6000,2000|6000,0|";

// Pixels that differ in the upper part of the drawing, where only the second wall's far half lies.
int ChangedAbove(const QImage& one, const QImage& other) {
    int changed = 0;
    for (int y = 60; y < one.height() * 2 / 5; ++y) {
        for (int x = 0; x < one.width(); ++x)
            changed += one.pixel(x, y) != other.pixel(x, y);
    }
    return changed;
}

}  // namespace

TEST(GripPreview, ShowsNothingMovedWhereTheClickWouldRefuse) {
    const Desk desk;
    desk.Play(kCornerTaken + ":esc|:move 5780,0|:shot unmoved.png|:esc");
    desk.Play(kCornerTaken + ":move 5780,0|:shot refused.png|:esc");
    desk.Play(kCornerTaken + ":move 5870,0|:shot taken.png|:esc");
    const QImage unmoved(QString::fromStdString(desk.File("unmoved.png")));
    ASSERT_FALSE(unmoved.isNull());
    EXPECT_EQ(ChangedAbove(QImage(QString::fromStdString(desk.File("refused.png"))), unmoved), 0);
    // Where the click takes the corner, the second wall is shown leaning to it.
    EXPECT_GT(ChangedAbove(QImage(QString::fromStdString(desk.File("taken.png"))), unmoved), 100);
}
