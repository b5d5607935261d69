// Wall drawing with real keys, under a window manager.
#include "support/desktop.h"

namespace {

// Three corners of a room are clicked; the whole word CLOSE and Enter are typed at the next point, then one more
// corner is clicked and the run is closed with C and Enter.
constexpr char kTypeAWordAtTheNextPoint[] = R"(
    xdotool type twall && xdotool key Return
    dialog=$(titled '^绘制墙体$') || exit 11
    xdotool mousemove 600 400 sleep 0.3 click 1 sleep 0.3 mousemove 800 400 sleep 0.3 click 1 sleep 0.3
    xdotool mousemove 800 300 sleep 0.3 click 1 sleep 0.3
    xdotool type --delay 80 CLOSE && xdotool key Return sleep 0.3
    xdotool mousemove 600 300 sleep 0.3 click 1 sleep 0.3
    xdotool type c && xdotool key Return sleep 0.3 key Escape sleep 0.3 key Escape sleep 0.5
)";

TEST(DrawWallsDesktop, AWordTypedAtAnOptionPromptIsRefusedThereAndLeavesTheRunOpen) {
    const Desk desk;
    desk.Play("SAVEAS|:file plan.dxf");
    const ProcessResult result =
        RunOnScreen(desk, std::string(kUnderAWindowManager) + kTypeAWordAtTheNextPoint + kSaveBesideADialog);
    ASSERT_EQ(result.status, 0) << result.output << result.errors;

    const Drawing d = desk.Play("", "plan.dxf");
    ASSERT_THAT(d.Walls(), SizeIs(4));
    // The last wall closes the run back to where it began.
    EXPECT_EQ(d.Walls()[3]["end"], d.Walls()[0]["start"]);
}

}  // namespace
