// The start window: the recent drawings and projects, each opened with a double click, while 启动时显示平台界面 is on;
// the program starts without it while the switch is off. Scripts open it with :start, as the program does at its
// start; under a real window the program opens it itself when it is started without a drawing.
#include "host/base/file.h"
#include "support/desktop.h"

namespace {

constexpr char kNewProject[] = "TProjectBar|:click 14|:menu 新建工程...|:file p1.nqp|:click 14|:menu 关闭工程|";

// Two saved drawings, plan.dxf the later one, and a closed project.
void Prepare(const Desk& desk) {
    desk.Play("LINE|0,0|3000,0||SAVEAS|:file other.dxf|NEW|LINE|0,0|0,2000||SAVEAS|:file plan.dxf|NEW|" +
              std::string(kNewProject));
}

}  // namespace

TEST(StartWindow, ListsTheRecentDrawingsAndProjectsAndADoubleClickOpensOne) {
    const Desk desk;
    Prepare(desk);
    const Drawing d =
        desk.Play(":start|:items 101|:items 102|:dblclick 101 other.dxf|:dump " + desk.File("opened.json") + "|");
    EXPECT_THAT(d.transcript, HasSubstr("[101] plan.dxf/" + desk.Folder() + "/|other.dxf/" + desk.Folder() + "/\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[102] p1.nqp/" + desk.Folder() + "/\n"));
    EXPECT_THAT(desk.Dump("opened.json").OfType("LINE"), ElementsAre(Runs(0, 0, 3000, 0)));
    // The empty drawing that the program started with gave way: closing the chosen one leaves a new empty one.
    EXPECT_THAT(desk.Play(":start|:dblclick 101 plan.dxf|CLOSE|LINE|0,0|1000,0||").OfType("LINE"),
                ElementsAre(Runs(0, 0, 1000, 0)));

    const Drawing project = desk.Play(":start|:dblclick 102 p1.nqp|:get 14|");
    EXPECT_THAT(project.transcript, HasSubstr("[14] p1\n"));
    // Enter opens the entry chosen in the list.
    EXPECT_THAT(desk.Play(":start|:choose 101 other.dxf|:key 101 enter|").OfType("LINE"),
                ElementsAre(Runs(0, 0, 3000, 0)));
}

TEST(StartWindow, NewKeepsTheEmptyDrawingOpenAsksForAFileAndCloseLeavesIt) {
    const Desk desk;
    Prepare(desk);
    EXPECT_THAT(desk.Play(":start|:click 103|LINE|0,0|0,500||").OfType("LINE"), ElementsAre(Runs(0, 0, 0, 500)));
    EXPECT_THAT(desk.Play(":start|:click 104|:file other.dxf|").OfType("LINE"), ElementsAre(Runs(0, 0, 3000, 0)));
    EXPECT_THAT(desk.Play(":start|:click 2|LINE|0,0|0,500||").OfType("LINE"), ElementsAre(Runs(0, 0, 0, 500)));
}

// Off on the page, the next start shows no window; kyv.ini holds the switch, which the page shows when the module
// has read it at its load.
TEST(StartWindow, TheSwitchOfTheInterfacePageLivesInKyvIniAndKeepsTheWindowAway) {
    const Desk desk;
    desk.Play("TCustomize|:check 1162 off|:click 1|");
    EXPECT_THAT(ReadFile(desk.HomeFile("SYS/kyv.ini")), HasSubstr("ShowStartDlg=0"));
    const Drawing off = desk.Play(":start|LINE|0,0|0,500||TCustomize|:get 1162|");
    EXPECT_THAT(off.OfType("LINE"), SizeIs(1));
    EXPECT_THAT(off.transcript, HasSubstr("[1162] off"));

    WriteFile(desk.HomeFile("SYS/kyv.ini"), "[Startup]\r\nShowStartDlg=1\r\n");
    EXPECT_THAT(desk.Play("TCustomize|:get 1162|").transcript, HasSubstr("[1162] on"));
    EXPECT_EQ(desk.Try(":start|LINE|").status, 1);
}

namespace {

// $1 is the program, started without a drawing under a window manager; `titled` waits for a window by its title.
constexpr char kStartWithoutADrawing[] = R"(
    manage || exit 8
    timeout 60 "$1" --home home & program=$!
    trap 'kill $program $manager 2>/dev/null' EXIT
    titled() { for _ in 1 2 3; do timeout 30 xdotool search --sync --onlyvisible --name "$1" 2>/dev/null && return; done; return 1; }
)";

// The second row of the recent drawings, double-clicked with the pointer.
constexpr char kOpenTheSecondRecentDrawing[] = R"(
    start=$(titled '^开始$') || exit 10
    xdotool windowactivate --sync "$start" sleep 0.5
    eval $(xdotool getwindowgeometry --shell "$start")
    xdotool mousemove $((X + 60)) $((Y + 71)) sleep 0.3 click --repeat 2 --delay 80 1
    titled '^other\.dxf - Varnel$' >/dev/null || exit 11
    xdotool search --onlyvisible --name '^开始$' >/dev/null && exit 12
    xdotool key ctrl+q
    wait $program
)";

// The window is looked for once the screen has kept its picture for a second.
constexpr char kNoStartWindow[] = R"(
    titled '^Drawing1\.dxf - Varnel$' >/dev/null || exit 10
    still 0 0 1400 900 4
    xdotool search --onlyvisible --name '^开始$' >/dev/null && exit 11
    xdotool key ctrl+q
    wait $program
)";

}  // namespace

TEST(StartWindowDesktop, OpensAtTheStartAndADoubleClickOpensARecentDrawing) {
    const Desk desk;
    Prepare(desk);
    const ProcessResult result = RunOnScreen(desk, std::string(kStartWithoutADrawing) + kOpenTheSecondRecentDrawing);
    EXPECT_EQ(result.status, 0) << result.output << result.errors;
}

TEST(StartWindowDesktop, StaysAwayWhileTheSwitchIsOff) {
    const Desk desk;
    desk.Play("TCustomize|:check 1162 off|:click 1|");
    const ProcessResult result = RunOnScreen(desk, std::string(kStartWithoutADrawing) + kNoStartWindow);
    EXPECT_EQ(result.status, 0) << result.output << result.errors;
}
