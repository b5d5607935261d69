// The door and window check under a real window: rows clicked with the pointer.
#include <filesystem>
#include <fstream>

#include "check_plan.h"
#include "support/desktop.h"

namespace {

// Floor 1 is the whole of plan.dxf; floor 2 is a frame of b.dxf, which is not open.
struct ProjectOnScreen : Desk {
    ProjectOnScreen() {
        WriteWallWithOpenings(File("plan.dxf"), {{true, L"M1021", 3000, 2100}, {false, L"C1515", 1000, 1500}});
        WriteWallWithOpenings(File("b.dxf"), {{false, L"C1515", 1000, 1800}, {true, L"M1021", 20000, 2100}});
        std::ofstream(File("p.nqp")) << R"(<?xml version="1.0"?>
<Project version="1">
  <Group name="楼层">
    <Floor name="plan.dxf" floors="1" height="3000" inFrame="false" base="0,0,0" lower="0,0,0" upper="0,0,0" />
    <Floor name="b.dxf" floors="2" height="3000" inFrame="true" base="0,0,0" lower="-1000,-2000,0" upper="10000,2000,0" />
  </Group>
  <Group name="图纸" />
</Project>
)";
        Play("TProjectBar|:click 14|:menu 打开工程...|:file p.nqp|QSAVE|", "plan.dxf");
    }
};

// On a screen of 1400 × 900 the check window's tree holds the project's root at the top, selected, and its grid the
// group row C1515[2] at y = 308 with its fold mark at x = 1125; unfolded, the group's second window, of floor 2, is at
// y = 352, and its first, of this drawing, at 330. The status box spans 935 to 1380 across and 612 to 660 down.
constexpr char kClickTheOtherFloorsWindow[] = R"(
    status="935 612 1380 660" window="905 95 1395 705"
    xdotool type --delay 50 TValidOp
    xdotool key Return
    titled '^门窗检查$' >/dev/null && still $window 4 || exit 20
    area $status >before.txt
    changing $window xdotool mousemove 1125 308 click 1 || exit 21
    xdotool mousemove 1200 760
    still $window 4 || exit 22
    changing $status xdotool mousemove 1200 352 click 1 || exit 23
    xdotool mousemove 1200 760
    still $window 4 || exit 24
    area $status >root.txt
    changing $status xdotool mousemove 1200 330 click 1 || exit 25
    xdotool mousemove 1200 760
    still $window 4 || exit 26
    area $status >here.txt
    xdotool key ctrl+q
    wait $program
)";

}  // namespace

TEST(DoorWindowCheckDesktop, UnderTheProjectsRootAWindowOfAnotherFloorSaysItIsNotInThisDrawing) {
    const ProjectOnScreen desk;
    const ProcessResult result = RunOnScreen(desk, std::string(kUnderAWindowManager) + kClickTheOtherFloorsWindow);
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
    // The status gains its line for the window of floor 2, which the window of this drawing takes away again.
    EXPECT_NE(ReadFile(desk.File("root.txt")), ReadFile(desk.File("before.txt")));
    EXPECT_EQ(ReadFile(desk.File("here.txt")), ReadFile(desk.File("before.txt")));
}
