// The layout tabs at the bottom left of the window, clicked under a window manager.
#include "support/desktop.h"

namespace {

// The tabs "Model" and "Layout1" are clicked at 30 and 90 pixels from the window's left and 12 from its bottom, the
// window's title kept after each click; then the drawing is saved, on Layout1, and the program ends. The window's
// place on the screen is the one that the X server knows.
constexpr char kClickTheTabs[] = R"(
    place() { xwininfo -id "$window" | sed -n "s/^ *$1: *//p"; }
    tab() {
        xdotool mousemove $(($(place 'Absolute upper-left X') + $1)) $(($(place 'Absolute upper-left Y') + $(place Height) - 12))
        xdotool sleep 0.3 click 1 sleep 0.5 mousemove 600 400
        still 0 0 1400 900 4 || exit 11
        xdotool getwindowname "$window" >>titles.txt
    }
    tab 90
    tab 30
    tab 90
    xdotool key ctrl+s
    for _ in $(seq 100); do [ -e plan.bak ] && break; sleep 0.1; done
    [ -e plan.bak ] || exit 12
    xdotool key ctrl+q
    wait $program
)";

}  // namespace

TEST(DesktopLayoutTabs, AClickOnALayoutsTabShowsItsSheetAndLeavesTheDrawingUnchanged) {
    const Desk desk;
    desk.Play("LINE|0,0|1000,0||SAVEAS|:file plan.dxf");
    const ProcessResult result = RunOnScreen(desk, std::string(kUnderAWindowManager) + kClickTheTabs);
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
    // Neither the sheet nor the model tab marks the drawing changed; it is saved on the sheet all the same.
    EXPECT_EQ(ReadFile(desk.File("titles.txt")), "plan.dxf - Varnel\nplan.dxf - Varnel\nplan.dxf - Varnel\n");
    EXPECT_THAT(desk.Play("TILEMODE||CTAB||", "plan.dxf").transcript,
                AllOf(HasSubstr("TILEMODE 的新值 <0>"), HasSubstr("CTAB 的新值 <Layout1>")));
}
