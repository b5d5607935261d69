// Grips taken and put down with real pointer events, under a window manager.
#include "support/desktop.h"

namespace {

// A wall is drawn from (600, 400) to (800, 400) on the screen and selected by a click on its middle.
// Its start is taken and put down 100 pixels higher; its end is taken, dragged off and put back with Esc. Then a line
// is drawn from (1000, 300) to (1000, 500), the wall is selected again, and its end is put down a few pixels from the
// line's middle, where the object snap takes it.
constexpr char kStretchAWall[] = R"(
    xdotool type twall && xdotool key Return
    dialog=$(titled '^绘制墙体$') || exit 11
    xdotool mousemove 600 400 sleep 0.3 click 1 sleep 0.3 mousemove 800 400 sleep 0.3 click 1 sleep 0.3
    xdotool key Escape sleep 0.3 key Escape sleep 0.5
    xdotool mousemove 700 400 sleep 0.3 click 1 sleep 0.3
    xdotool mousemove 600 400 sleep 0.3 click 1 sleep 0.3 mousemove 600 350 sleep 0.2 mousemove 600 300 sleep 0.3 click 1
    xdotool sleep 0.3 mousemove 800 400 sleep 0.3 click 1 sleep 0.3 mousemove 900 500 sleep 0.3 key Escape sleep 0.3
    xdotool type line && xdotool key Return sleep 0.3
    xdotool mousemove 1000 300 sleep 0.3 click 1 sleep 0.3 mousemove 1000 500 sleep 0.3 click 1 sleep 0.3 key Escape
    xdotool sleep 0.3 mousemove 700 350 sleep 0.3 click 1 sleep 0.3 mousemove 800 400 sleep 0.3 click 1 sleep 0.3
    xdotool mousemove 1002 398 sleep 0.2 mousemove 1004 403 sleep 0.3 click 1 sleep 0.3
)";

TEST(DesktopGrips, AWallsEndIsTakenByItsGripAndPutDownWhereThePointerClicks) {
    const Desk desk;
    desk.Play("SAVEAS|:file plan.dxf");
    const ProcessResult result =
        RunOnScreen(desk, std::string(kUnderAWindowManager) + kStretchAWall + kSaveBesideADialog);
    ASSERT_EQ(result.status, 0) << result.output << result.errors;

    const Drawing d = desk.Play("", "plan.dxf");
    ASSERT_THAT(d.Walls(), SizeIs(1));
    ASSERT_THAT(d.OfType("LINE"), SizeIs(1));
    const Json wall = d.Walls()[0];
    const Json line = d.OfType("LINE")[0];
    // The start went 100 pixels up from the left end of a stroke of 200 pixels.
    const double pixel = (line["end"][1].Number() - line["start"][1].Number()) / -200;
    EXPECT_NEAR(line["start"][0].Number() - wall["start"][0].Number(), 400 * pixel, 1e-3);
    EXPECT_NEAR(wall["start"][1].Number() - line["start"][1].Number(), 0, 1e-3);
    // The end lies on the middle of the line, exactly.
    EXPECT_NEAR(wall["end"][0].Number(), line["start"][0].Number(), 1e-9);
    EXPECT_NEAR(wall["end"][1].Number(), (line["start"][1].Number() + line["end"][1].Number()) / 2, 1e-9);
}

}  // namespace
