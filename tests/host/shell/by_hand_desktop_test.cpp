// A piece of a floor drawn as a newcomer does: every command from the screen menu or the toolbar, every answer typed
// with the pointer over the drawing and each ended with Enter out of habit, option letters too.
#include <sstream>

#include "support/desktop.h"

namespace {

// A guide line across the floor, so that the drawing opens at the floor's size.
constexpr char kGuide[] = R"(
import ezdxf
doc = ezdxf.new(units=4)
doc.modelspace().add_line((-1000, -2000), (21400, 12400))
doc.saveas("plan.dxf")
)";

// `typed ANSWER...` types each answer and Enter; `drawing COMMAND...` waits until the drawing shows what it did;
// `front` prints the screen row of the floor's front wall, the first line above the drawing's bottom at x = 1100.
// The screen menu's rows are 20 pixels apart from 墙体 at 67, its first group, which is open at the start.
constexpr char kDrawAFloor[] = R"script(
    typed() { for answer in "$@"; do xdotool type "$answer"; xdotool key Return; done; }
    drawing() { changing 150 80 1380 740 "$@"; }
    # `opens TITLE CLICK...` clicks until a window of that title shows. Under a load of fifteen a click on the main
    # window was seen lost about once in thirty runs (a button or the menu's row under the pointer lit, nothing done,
    # the program waiting for input), mostly the first click after a dialog closed: one that brought nothing within
    # fifteen seconds is given once more, as a person would.
    opens() {
        local title=$1
        shift
        for _ in 1 2; do
            "$@"
            timeout 15 xdotool search --sync --onlyvisible --name "$title" >/dev/null 2>&1 && return 0
        done
        return 1
    }
    # `gone TITLE` waits until no window of that title shows: a click meant for what lies below goes nowhere else.
    gone() {
        for _ in $(seq 150); do xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0; sleep 0.2; done
        return 1
    }
    field() { od -An -tu4 --endian=big -j $((4 * $1)) -N4 Xvfb_screen0 | tr -d ' '; }
    pixel() { od -An -tx1 -j $((start + $2 * line + $1 * 4)) -N3 Xvfb_screen0 | tr -d ' '; }
    front() {
        still 150 80 1380 740
        local y=735 ground
        start=$(($(field 0) + 12 * $(field 19))) line=$(field 12) ground=$(pixel 1100 735)
        until [ "$(pixel 1100 $y)" != "$ground" ]; do y=$((y - 1)); [ $y -gt 80 ] || break; done
        echo $y
    }
    opens '^绘制墙体$' xdotool mousemove 57 88 click 1 || exit 11
    xdotool mousemove 700 450
    drawing typed 0,0 20400,0 20400,11400 0,11400 C || exit 12
    drawing typed 7500,0 7500,11400 || exit 13
    xdotool key Escape
    gone '^绘制墙体$' || exit 21
    opens '^门$' xdotool mousemove 1202 54 click 1 || exit 14
    xdotool mousemove 700 450
    drawing typed 10200,30 || exit 15
    xdotool key Escape
    gone '^门$' || exit 22
    # The first click opens the group of the stairs: the menu is waited for until it shows the group open. The pointer
    # rests on the group first, so that its hover colour is not taken for the opening, and the click on 双跑楼梯, which
    # then stands where the group did, comes after the double-click time, as a person's second click does; a lost click
    # on the group is given again as in `opens`.
    xdotool mousemove 45 467
    still 0 60 135 860
    changing 0 60 135 860 xdotool click 1 || changing 0 60 135 860 xdotool click 1 || exit 16
    opens '^双跑楼梯$' xdotool sleep 0.6 click 1 || exit 17
    xdotool mousemove 400 450
    drawing typed 7620,5000 || exit 18
    xdotool key Escape
    gone '^双跑楼梯$' || exit 23
    front >fronts.txt
    opens '^搜索房间$' xdotool mousemove 1345 54 click 1 || exit 19
    xdotool mousemove 700 450
    typed ALL ""
    drawing typed 10200,-1500 || exit 20
    front >>fronts.txt
    # What the floor looks like, for a look at a kept desk.
    cp Xvfb_screen0 floor.xwd
)script";

}  // namespace

TEST(ByHand, AFloorFromTheMenusWithEveryAnswerEndedByEnter) {
    const Desk desk;
    RunPython(kGuide, desk.Folder());
    const ProcessResult run = RunOnScreen(desk, std::string(kUnderAWindowManager) + kDrawAFloor + kSaveBesideADialog);
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    std::istringstream fronts(ReadFile(desk.File("fronts.txt")));
    int before = 0;
    int after = 0;
    fronts >> before >> after;
    EXPECT_LT(before, 735) << "the front wall is in sight";
    EXPECT_EQ(after, before) << "the room search leaves the view as it was";

    const Drawing d = desk.Play("", "plan.dxf");
    EXPECT_THAT(d.Walls(), Contains(HasEndAt(0, 0)));
    EXPECT_THAT(d.Walls(), Contains(HasEndAt(20400, 11400)));
    EXPECT_THAT(d.Walls(), Contains(AllOf(HasEndAt(7500, 0), HasEndAt(7500, 11400))))
        << "the points after C and Enter go on drawing";
    EXPECT_THAT(d.Openings(), ElementsAre(AllOf(IsAt(10200, 0), With("kind", 0))));
    EXPECT_THAT(d.OfType("KYV_RECTSTAIR"), SizeIs(1));
    // The rooms between the walls' faces and the building's area to their outer faces, in square metres.
    EXPECT_THAT(d.Rooms(), UnorderedElementsAre(With("area", 7.26 * 11.16), With("area", 12.66 * 11.16),
                                                AllOf(With("areaType", 2), With("area", 20.64 * 11.64))));
}
