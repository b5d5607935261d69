// Ctrl+C copies the drawing's objects when no text of the command line is chosen, and PASTECLIP pastes them.
#include "support/desktop.h"

namespace {

constexpr char kCopyAndPaste[] = R"(
    xdotool key ctrl+c sleep 0.5
    xdotool type all && xdotool key Return sleep 0.3 key Return sleep 0.3
    xdotool type pasteclip && xdotool key Return sleep 0.3
    xdotool type 5000,0 && xdotool key Return sleep 0.5
    titled '^plan\.dxf\* - Varnel$' || exit 11
    xdotool key ctrl+s
    titled '^plan\.dxf - Varnel$' || exit 12
    xdotool key ctrl+q
    wait $program
)";

}  // namespace

TEST(Clipboard, CtrlCCopiesObjectsThatPasteclipPastesAtAPoint) {
    const Desk desk;
    desk.Play("LINE|1000,1000|2000,1000||SAVEAS|:file plan.dxf");
    const ProcessResult result = RunOnScreen(desk, std::string(kUnderAWindowManager) + kCopyAndPaste);
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
    EXPECT_THAT(desk.Play("", "plan.dxf").OfType("LINE"),
                ElementsAre(Runs(1000, 1000, 2000, 1000), Runs(5000, 0, 6000, 0)));
}
