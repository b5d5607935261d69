// The layout tabs at the bottom left of the window, clicked under a window manager.
#include "support/desktop.h"

namespace {

// The second tab, "Layout1", is clicked at 90 pixels from the window's left and 12 from its bottom; then the drawing
// is saved and the program ends. The window's place on the screen is the one that the X server knows.
constexpr char kClickTheSecondTab[] = R"(
    place() { xwininfo -id "$window" | sed -n "s/^ *$1: *//p"; }
    xdotool mousemove $(($(place 'Absolute upper-left X') + 90)) $(($(place 'Absolute upper-left Y') + $(place Height) - 12))
    xdotool sleep 0.3 click 1 sleep 0.5
    titled '^plan\.dxf\* - Varnel$' || exit 11
    xdotool key ctrl+s
    titled '^plan\.dxf - Varnel$' || exit 12
    xdotool key ctrl+q
    wait $program
)";

}  // namespace

TEST(DesktopLayoutTabs, AClickOnALayoutsTabShowsItsSheet) {
    const Desk desk;
    desk.Play("LINE|0,0|1000,0||SAVEAS|:file plan.dxf");
    const ProcessResult result = RunOnScreen(desk, std::string(kUnderAWindowManager) + kClickTheSecondTab);
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
    EXPECT_THAT(desk.Play("TILEMODE||CTAB||", "plan.dxf").transcript,
                AllOf(HasSubstr("TILEMODE 的新值 <0>"), HasSubstr("CTAB 的新值 <Layout1>")));
}
