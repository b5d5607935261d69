// The orbit of a 3D view with real pointer and key events, under a window manager.
#include <sstream>

#include "support/desktop.h"

namespace {

// A wall seen from a corner above, as the drawing was saved. The digest of a part of the drawing area is taken with the
// pointer outside it: before T3DO, once a point of the wall is picked as the centre, while the pointer turns the view,
// after Esc and after ZOOM E.
constexpr char kOrbitAndEscape[] = R"(
    box="300 150 1250 700"
    seen() { xdotool mousemove 180 730 sleep 0.3; still $box 4 || exit 11; area $box; }
    before=$(seen)
    xdotool type t3do && xdotool key Return sleep 0.5
    xdotool mousemove 760 420 sleep 0.3 click 1 sleep 0.5
    started=$(seen)
    xdotool mousemove 760 420 sleep 0.3 click 1 sleep 0.3 mousemove 600 500 sleep 0.3 mousemove 180 730 sleep 0.5
    still $box 4 || exit 12
    turned=$(area $box)
    xdotool key Escape sleep 0.5
    escaped=$(seen)
    xdotool type zoom && xdotool key Return sleep 0.3 && xdotool type e && xdotool key Return sleep 0.5
    zoomed=$(seen)
    echo "digests $before $started $turned $escaped $zoomed"
    xdotool key ctrl+q
    wait $program
)";

// The orbit starts from the view as it is and turns it; Esc gives back the view it started from, which ZOOM E shows
// as before: the view stayed a parallel one.
TEST(DesktopOrbit, StartsFromTheViewAndEscGivesItBack) {
    const Desk desk;
    desk.Play("TWALL|0,0|6000,0|||VPOINT|-1,-1,1|ZOOM|E|SAVEAS|:file plan.dxf");
    const ProcessResult result = RunOnScreen(desk, std::string(kUnderAWindowManager) + kOrbitAndEscape);
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
    const std::size_t at = result.output.find("digests ");
    ASSERT_NE(at, std::string::npos) << result.output;
    std::istringstream digests(result.output.substr(at));
    std::string word, before, started, turned, escaped, zoomed;
    digests >> word >> before >> started >> turned >> escaped >> zoomed;
    ASSERT_FALSE(zoomed.empty()) << result.output;
    EXPECT_EQ(started, before) << "the orbit starts from the view as it is";
    EXPECT_NE(turned, before);
    EXPECT_EQ(escaped, before);
    EXPECT_EQ(zoomed, before);
}

}  // namespace
