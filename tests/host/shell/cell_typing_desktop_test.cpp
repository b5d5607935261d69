// Typing into the cells and labels of grids and trees with real keys: the project palette's, docked beside the screen
// menu, and those of dialogs. An open editor has the keyboard and holds its text selected, Enter takes what was typed,
// Tab goes on into the next cell's editor and Esc closes the editor with the old text. A check window keeps what was
// typed when it is moved.
#include "support/desktop.h"
#include "support/script.h"

namespace {

// A project that plan.dxf belongs to, with one floor row, 1 at 3000.
constexpr char kPlanInAProject[] =
    "TProjectBar|:click 14|:menu 新建工程...|:file p1.nqp|:rclick 5141 p1 平面图|:menu 添加图纸...|:file plan.dxf|"
    ":cell 1059 0 0 1|:cell 1059 0 1 3000|QSAVE|";

struct Typing {
    const char* where;
    const char* keys;      // a bash script's lines
    const char* file;      // of the desk's folder
    const char* expected;  // in that file after the run
};

constexpr char kProject[] = "p1.nqp";
constexpr char kKeys[] = "home/SYS/KeyMap.txt";
constexpr char kLayers[] = "home/SYS/layerdef.dat";

// On a screen of 1400 × 900 the palette's floor row stands at y = 454, its 层号 at x = 200 and its 层高 at 245; the
// tree's 立面图 at 246,229 and 剖面图 at 246,247. 快捷键 of the customisation is its tab at 654,45, with the key grid's
// blank last line at y = 265 and 确定 at 741,795. The layer manager's third row, 轴线标注, has its 图层名 at 439,273,
// and 关闭 stands at 1061,658, which asks whether to save: Enter is 是.
const Typing kTypings[] = {
    {"floor number",
     "xdotool mousemove 200 454 click 1 sleep 0.3 key F2 sleep 0.3 type --delay 50 '2~5'\n"
     "xdotool key Return sleep 0.5\n",
     kProject, "2~5"},
    {"floor height",
     "xdotool mousemove 245 454 click 1 sleep 0.3 key F2 sleep 0.3 type --delay 50 3300\n"
     "xdotool key Return sleep 0.5\n",
     kProject, "3300"},
    {"drawing tree",
     "xdotool mousemove 246 229 click 1 sleep 0.3 key F2 sleep 0.3 type --delay 50 X1\n"
     "xdotool key BackSpace type --delay 50 立面A\nxdotool key Return sleep 0.5\n",
     kProject, "\"X立面A\""},
    {"drawing tree, Esc",
     "xdotool mousemove 246 247 click 1 sleep 0.3 key F2 sleep 0.3 type --delay 50 Q\n"
     "xdotool key Escape sleep 0.5\n",
     kProject, "\"剖面图\""},
    {"shortcut keys, Tab",
     "xdotool type --delay 50 TCustomize\nxdotool key Return\ntitled '^Varnel自定义$' >/dev/null || exit 30\n"
     "xdotool sleep 0.5 mousemove 654 45 click 1 sleep 0.5 mousemove 462 265 click --repeat 2 --delay 80 1 sleep 0.5\n"
     "xdotool type q\nxdotool key Tab sleep 0.5 type --delay 50 LINE\nxdotool key Return sleep 0.5\n"
     "xdotool mousemove 741 795 click 1\ngone '^Varnel自定义$' || exit 31\n",
     kKeys, "q LINE"},
    {"layer manager",
     "xdotool type --delay 50 TLayerManager\nxdotool key Return\ntitled '^图层标准管理器$' >/dev/null || exit 32\n"
     "xdotool sleep 0.5 mousemove 439 273 click --repeat 2 --delay 80 1 sleep 0.5 type --delay 50 AXIS2\n"
     "xdotool key Return sleep 0.5 mousemove 1061 658 click 1\n"
     "titled '^Varnel软件$' >/dev/null && xdotool sleep 0.5 key Return || exit 33\n"
     "gone '^图层标准管理器$' || exit 34\n",
     kLayers, "AXIS2"},
};

constexpr char kOpenPalette[] = R"(
    xdotool type --delay 50 TProjectBar
    changing 140 40 360 860 xdotool key Return || exit 20
)";

}  // namespace

TEST(CellTypingDesktop, AnOpenEditorOfEveryGridAndTreeTakesTheKeysAndEscClosesIt) {
    const Desk desk;
    desk.Play("LINE|0,0|1000,0||SAVEAS|:file plan.dxf|");
    desk.Play(kPlanInAProject, "plan.dxf");
    // The layer manager leaves the drawing changed.
    std::string script = std::string("lifetime=240\n") + kUnderAWindowManager + kOpenPalette;
    for (const Typing& typing : kTypings)
        script += typing.keys;
    script += kSaveBesideADialog;
    const ProcessResult result = RunOnScreen(desk, script);
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
    for (const Typing& typing : kTypings)
        EXPECT_THAT(ReadFile(desk.File(typing.file)), HasSubstr(typing.expected)) << typing.where;
    EXPECT_THAT(ReadFile(desk.File(kProject)), Not(HasSubstr("Q剖面图")));
    EXPECT_THAT(ReadFile(desk.File(kLayers)), Not(HasSubstr("AXISAXIS2")));
    EXPECT_THAT(result.output, Not(HasSubstr("未知命令")));
}

namespace {

// Windows C1515 at 1500 and 4500, and C1215 at 7500, in a wall along y = 0.
constexpr char kWindows[] =
    "TWALL|0,0|9000,0|||TOpening|:click 32843|:set 1090 1500|:set 1065 1500|:set 1110 900|:click 32817|"
    "1500,50|4500,50|:set 1090 1200|7500,50||SAVEAS|:file plan.dxf|";

// The check window's row C1515[2] stands at y = 286, its 新编号 at x = 1227; the window is dragged by its title 100
// pixels to the left and 54 down. The row's picture, the pointer away from it, is kept before the typing, after it and
// after the move.
constexpr char kTypeAndMove[] = R"(
    xdotool type --delay 50 TValidOp
    xdotool key Return
    titled '^门窗检查$' >/dev/null && still 900 80 1400 700 || exit 20
    xdotool mousemove 1100 760
    still 1085 276 1330 296 4 || exit 23
    area 1085 276 1330 296 >before.txt
    xdotool mousemove 1227 286 click --repeat 2 --delay 80 1 sleep 0.5
    xdotool type --delay 50 C1516
    xdotool key Return sleep 0.5 mousemove 1100 760
    still 1085 276 1330 296 4 || exit 21
    area 1085 276 1330 296 >typed.txt
    xdotool mousemove 1100 96 mousedown 1 sleep 0.2 mousemove 1080 110 sleep 0.2 mousemove 1000 150 sleep 0.3 mouseup 1
    xdotool mousemove 1100 760
    still 985 330 1230 350 4 || exit 22
    area 985 330 1230 350 >moved.txt
    xdotool key ctrl+q
    wait $program
)";

}  // namespace

TEST(CellTypingDesktop, AnEditTypedIntoTheDoorAndWindowCheckStaysWhenTheWindowIsMoved) {
    const Desk desk;
    desk.Play(kWindows);
    const ProcessResult result = RunOnScreen(desk, std::string(kUnderAWindowManager) + kTypeAndMove);
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
    EXPECT_NE(ReadFile(desk.File("typed.txt")), ReadFile(desk.File("before.txt"))) << "nothing was typed into the row";
    EXPECT_EQ(ReadFile(desk.File("moved.txt")), ReadFile(desk.File("typed.txt")));
}
