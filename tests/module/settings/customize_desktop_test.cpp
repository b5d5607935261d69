// The window's side of the customisation under a real window: the package's right-click menu, where a plain right
// click stays Enter while the menu wants Ctrl, and the cursor's return to the drawing from a command's dialog.
#include "support/desktop.h"

using testing::ElementsAre;

namespace {

// A right click repeats LINE, which draws a line; Ctrl + right click opens the menu, whose first group's first command
// is 绘制墙体.
constexpr char kWallFromTheMenu[] = R"(
    xdotool type line && xdotool key Return sleep 0.3 key Escape sleep 0.3
    xdotool mousemove 700 400 click 3 sleep 0.5
    xdotool type 0,0 && xdotool key Return sleep 0.2 && xdotool type 0,1000 && xdotool key Return sleep 0.2 key Escape
    xdotool sleep 0.3
    xdotool keydown ctrl click 3 keyup ctrl sleep 0.6
    xdotool key Down sleep 0.2 key Down sleep 0.2 key Right sleep 0.4 key Return
    titled '^绘制墙体$' >/dev/null || exit 11
    xdotool type 0,0 && xdotool key Return sleep 0.3
    xdotool type 3000,0 && xdotool key Return sleep 0.3 key Return sleep 0.3
)";

// LINE once, so that Enter repeats it and the package's menu offers it first.
constexpr char kLineOnce[] = R"(
    xdotool type line && xdotool key Return sleep 0.3 key Escape sleep 0.3
    xdotool mousemove 700 400
)";
// The line that a right click taken as Enter starts again.
constexpr char kLineAfterEnter[] = R"(
    xdotool sleep 0.5 type 0,0 && xdotool key Return sleep 0.2 && xdotool type 0,1000 && xdotool key Return sleep 0.2
    xdotool key Escape sleep 0.3
)";
// The menu that a right click opened: 绘制墙体 from its first group, then a wall.
constexpr char kWallFromTheOpenMenu[] = R"(
    xdotool sleep 0.6 key Down sleep 0.2 key Down sleep 0.2 key Right sleep 0.4 key Return
    titled '^绘制墙体$' >/dev/null || exit 11
    xdotool type 0,0 && xdotool key Return sleep 0.3
    xdotool type 3000,0 && xdotool key Return sleep 0.3 key Return sleep 0.3
)";

// The wall dialog taken by a click, then the pointer over the drawing: which window is active then. The main window
// that takes the keyboard is waited for, at most five seconds.
constexpr char kBackOverTheDrawing[] = R"(
    xdotool type twall && xdotool key Return
    dialog=$(titled '^绘制墙体$') || exit 11
    xdotool windowactivate --sync "$dialog" mousemove --window "$dialog" 60 20 click 1 sleep 0.5
    xdotool mousemove 600 500
    for _ in $(seq 50); do [ $(xdotool getactivewindow) = "$dialog" ] || break; sleep 0.1; done
    xdotool getactivewindow getwindowname >active.txt
)";

std::string ActiveAfterLeavingTheDialog(const Desk& desk) {
    const ProcessResult result = RunOnScreen(desk, std::string(kUnderAWindowManager) + kBackOverTheDrawing);
    EXPECT_EQ(result.status, 0) << result.output << result.errors;
    return ReadFile(desk.File("active.txt"));
}

}  // namespace

TEST(CustomizeDesktop, CtrlRightClickOpensThePackagesMenuAndAPlainOneStaysEnter) {
    const Desk desk;
    desk.Play("TCustomize|:check 1106 on|:click 1105|:click 1|SAVEAS|:file plan.dxf");
    const ProcessResult result =
        RunOnScreen(desk, std::string(kUnderAWindowManager) + kWallFromTheMenu + kSaveBesideADialog);
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
    const Drawing d = desk.Play("", "plan.dxf");
    EXPECT_THAT(d.Walls(), ElementsAre(Runs(0, 0, 3000, 0)));
    EXPECT_THAT(d.OfType("LINE"), ElementsAre(Runs(0, 0, 0, 1000)));
}

TEST(CustomizeDesktop, WithTheCursorsReturnThePointerOverTheDrawingTakesTheKeyboardFromACommandsDialog) {
    const Desk desk;
    desk.Play("SAVEAS|:file plan.dxf");
    EXPECT_EQ(ActiveAfterLeavingTheDialog(desk), "绘制墙体\n");
    desk.Play("TCustomize|:check 56402 on|:click 1|");
    EXPECT_EQ(ActiveAfterLeavingTheDialog(desk), "plan.dxf - Varnel\n");
}

// Each mode of 启用Varnel右键快捷菜单 as a new user finds it: with the menu off every right click is Enter, also with
// Ctrl; 右键 opens the menu at a plain click; with 慢击右键 a quick click stays Enter and one held past the time opens
// it.
TEST(CustomizeDesktop, EachRightClickModeOpensThePackagesMenuOrStaysEnter) {
    struct Mode {
        const char* name;
        std::string choice;
        std::string clicks;
        bool wall;
        bool line;
    };
    const std::string quick = "    xdotool click 3\n";
    // A quick click that a busy program takes late: the press is handled, then the program stands still for longer
    // than the menu's time while the button comes up.
    const std::string quickWhileBusy = R"(
    xdotool mousedown 3 sleep 0.3
    varnel=$(pgrep -P $program)
    kill -STOP $varnel && xdotool mouseup 3 sleep 1.5 && kill -CONT $varnel
)";
    const std::string held = "    xdotool mousedown 3 sleep 1.6 mouseup 3\n";
    const std::vector<Mode> modes{
        {"off", ":check 1106 off|", "    xdotool keydown ctrl click 3 keyup ctrl\n" + std::string(kLineAfterEnter),
         false, true},
        {"右键", ":check 1106 on|:click 1104|", quick + kWallFromTheOpenMenu, true, false},
        {"慢击右键", ":check 1106 on|:click 1107|:set 1181 1000|",
         quickWhileBusy + kLineAfterEnter + held + kWallFromTheOpenMenu, true, true},
    };
    for (const Mode& mode : modes) {
        SCOPED_TRACE(mode.name);
        const Desk desk;
        desk.Play("TCustomize|" + mode.choice + ":click 1|SAVEAS|:file plan.dxf");
        const ProcessResult result =
            RunOnScreen(desk, std::string(kUnderAWindowManager) + kLineOnce + mode.clicks + kSaveBesideADialog);
        ASSERT_EQ(result.status, 0) << result.output << result.errors;
        const Drawing d = desk.Play("", "plan.dxf");
        if (mode.wall) {
            EXPECT_THAT(d.Walls(), ElementsAre(Runs(0, 0, 3000, 0)));
        } else {
            EXPECT_THAT(d.Walls(), testing::IsEmpty());
        }
        if (mode.line) {
            EXPECT_THAT(d.OfType("LINE"), ElementsAre(Runs(0, 0, 0, 1000)));
        } else {
            EXPECT_THAT(d.OfType("LINE"), testing::IsEmpty());
        }
    }
}

// Ctrl+− hides the drawings' tab bar and shows it again as it was; the next start keeps the bar hidden.
TEST(CustomizeDesktop, CtrlMinusHidesAndShowsTheTabBarAndTheNextStartKeepsIt) {
    const Desk desk;
    desk.Play("SAVEAS|:file plan.dxf");
    constexpr char kToggles[] = R"sh(
        shown=$(area 100 0 700 90)
        changing 100 0 700 90 xdotool key ctrl+minus || exit 21
        changing 100 0 700 90 xdotool key ctrl+minus || exit 22
        [ "$(area 100 0 700 90)" = "$shown" ] || exit 23
        changing 100 0 700 90 xdotool key ctrl+minus || exit 24
        xdotool key ctrl+q
        wait $program
    )sh";
    const ProcessResult result = RunOnScreen(desk, std::string(kUnderAWindowManager) + kToggles);
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
    EXPECT_THAT(desk.Play("TCustomize|:get 1161|:click 2|").transcript, testing::HasSubstr("[1161] off"));
}
