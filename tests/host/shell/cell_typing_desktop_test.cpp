// Typing into the cells and labels of the project palette's grid and tree, docked beside the screen menu, with real
// keys: an open editor has the keyboard, Enter takes what was typed and Esc closes the editor with the old text.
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
    const char* expected;  // in the project's file after the run
};

// On a screen of 1400 × 900 the palette's floor row stands at y = 454, its 层号 at x = 200 and its 层高 at 245; the
// tree's 立面图 at 246,229 and 剖面图 at 246,247.
const Typing kTypings[] = {
    {"floor number",
     "xdotool mousemove 200 454 click 1 sleep 0.3 key F2 sleep 0.3 type --delay 50 '2~5'\n"
     "xdotool key Return sleep 0.5\n",
     "2~5"},
    {"floor height",
     "xdotool mousemove 245 454 click 1 sleep 0.3 key F2 sleep 0.3 type --delay 50 3300\n"
     "xdotool key Return sleep 0.5\n",
     "3300"},
    {"drawing tree",
     "xdotool mousemove 246 229 click 1 sleep 0.3 key F2 sleep 0.3 type --delay 50 X1\n"
     "xdotool key BackSpace type --delay 50 立面A\nxdotool key Return sleep 0.5\n",
     "\"X立面A\""},
    {"drawing tree, Esc",
     "xdotool mousemove 246 247 click 1 sleep 0.3 key F2 sleep 0.3 type --delay 50 Q\n"
     "xdotool key Escape sleep 0.5\n",
     "\"剖面图\""},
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
    std::string script = std::string(kUnderAWindowManager) + kOpenPalette;
    for (const Typing& typing : kTypings)
        script += typing.keys;
    script += "    xdotool key ctrl+q\n    wait $program\n";
    const ProcessResult result = RunOnScreen(desk, script);
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
    const std::string project = ReadFile(desk.File("p1.nqp"));
    for (const Typing& typing : kTypings)
        EXPECT_THAT(project, HasSubstr(typing.expected)) << typing.where;
    EXPECT_THAT(project, Not(HasSubstr("Q剖面图")));
    EXPECT_THAT(result.output, Not(HasSubstr("未知命令")));
}
