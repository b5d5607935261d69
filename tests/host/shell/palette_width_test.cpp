// A docked palette opens at its own width beside the screen menu and leaves the drawing the rest of the window.
#include <QImage>

#include "support/script.h"

namespace {

constexpr int kFurthestDrawingEdge = 500;  // pixels: the screen menu and a palette of some 300 pixels

// Where the drawing's dark background starts, from the left, a third of the way down the picture; -1 if nowhere.
int DrawingLeftEdge(const Desk& desk, const std::string& shot) {
    const QImage picture(QString::fromStdString(desk.File(shot)));
    const int y = picture.height() / 3;
    for (int x = 0; x < picture.width(); ++x)
        if (const QRgb pixel = picture.pixel(x, y); qRed(pixel) + qGreen(pixel) + qBlue(pixel) < 150) return x;
    return -1;
}

}  // namespace

// Once the window has been laid out (here by a picture of it), a new dock was laid out later at the room its area
// had kept, most of the window's width, over the drawing.
TEST(PaletteWidth, TheProjectPaletteOpensAtItsOwnWidthAlsoInAWindowLaidOutBefore) {
    for (const std::string before : {"", ":shot before.png|"}) {
        const Desk desk;
        desk.Play(before + "TProjectBar|:esc|:shot palette.png|");
        const int edge = DrawingLeftEdge(desk, "palette.png");
        EXPECT_GT(edge, 0) << before;
        EXPECT_LT(edge, kFurthestDrawingEdge) << before;
    }
}
