// A layout zoomed in or out as far as ZOOM goes: the paper's edge and the viewports stay where they are, although
// their far sides lie beyond the pixels that a whole number counts.
#include <QImage>

#include <algorithm>
#include <ranges>

#include "support/script.h"

namespace {

constexpr QRgb kPaperEdge = 0x8A94A3;

// The longest runs of the paper edge's colour in one row and in one column of the picture.
std::pair<int, int> LongestEdgeRuns(const Desk& desk, const std::string& shot) {
    const QImage picture(QString::fromStdString(desk.File(shot)));
    int across = 0, up = 0;
    for (int y = 0; y < picture.height(); ++y)
        across = std::max<int>(across, std::ranges::count_if(std::views::iota(0, picture.width()), [&](int x) {
                                   return (picture.pixel(x, y) & RGB_MASK) == kPaperEdge;
                               }));
    for (int x = 0; x < picture.width(); ++x)
        up = std::max<int>(up, std::ranges::count_if(std::views::iota(0, picture.height()), [&](int y) {
                               return (picture.pixel(x, y) & RGB_MASK) == kPaperEdge;
                           }));
    return {across, up};
}

}  // namespace

TEST(PaperZoom, FarZoomsKeepTheEdgeOfThePaperInPlace) {
    const Desk desk;
    const Drawing d = desk.Play(
        "LINE|0,0|100000,100000||TILEMODE|0|MVIEW|20,20|200,150|"
        // The paper's corner in the middle of the view, its far edges some billions of pixels away.
        "ZOOM|C|0,0|1e-9|:shot corner.png|"
        // A viewport's corner, and the model that it shows.
        "ZOOM|C|20,20|1e-9|:shot viewport.png|MSPACE|ZOOM|C|0,0|1e-9|:shot inside.png|PSPACE|"
        "ZOOM|1e-12X|:shot far.png|ZOOM|1e12X|:shot near.png");
    EXPECT_THAT(d.transcript, Not(HasSubstr("错误")));
    // From the corner, the bottom edge runs to the right of the view and the left edge to its top.
    const auto [across, up] = LongestEdgeRuns(desk, "corner.png");
    EXPECT_GT(across, 500);
    EXPECT_GT(up, 300);
}
