// The tabs of the open drawings, above the drawing.
#include <QImage>

#include "support/script.h"

namespace {

constexpr QRgb kCurrentTab = 0x212830;  // the colour of the current drawing's tab
constexpr int kTabRow = 34;             // pixels from the top of the window, through the tabs

// The left edge of the current drawing's tab in a picture of the window; -1 if it is not shown.
int CurrentTabLeft(const Desk& desk, const std::string& shot) {
    const QImage picture(QString::fromStdString(desk.File(shot)));
    for (int x = 0; x < picture.width(); ++x)
        if ((picture.pixel(x, kTabRow) & RGB_MASK) == kCurrentTab) return x;
    return -1;
}

}  // namespace

// Drawings opened one after another show their tabs side by side, the last one current at the right: once the
// window had been laid out (here by a picture of it), the tabs kept the room that they had needed then, and scrolled.
TEST(DrawingTabs, OpenedDrawingsShowTheirTabsSideBySide) {
    const Desk desk;
    desk.Play(
        "LINE|0,0|100,100||SAVEAS|:file ground.dxf|SAVEAS|:file standard.dxf|SAVEAS|:file top.dxf|"
        "OPEN|:file ground.dxf|:shot two.png|OPEN|:file standard.dxf|:shot tabs.png");
    // The tabs of top.dxf and ground.dxf, of some 100 pixels each, stand before it.
    EXPECT_GT(CurrentTabLeft(desk, "tabs.png"), 300);
}
