// Windows beside the drawing under a real window manager: 门窗检查, 双跑楼梯, 绘制墙体 and 图块统计 lie over the
// drawing, which keeps its whole area painted and its view where it was; 分区校核 opens wholly on a screen 1000 pixels
// high, above the command line.
#include <sstream>

#include "support/desktop.h"
#include "support/script.h"

namespace {

// A wall with three windows and a chair, a block, below the last one; a fire compartment below them all.
std::string Plan(const Desk& desk) {
    RunPython(R"(
import ezdxf
doc = ezdxf.new(units=4)
doc.modelspace().add_circle((0, 0), 300)
doc.saveas("chair.dxf")
)",
              desk.Folder());
    return "TWALL|0,0|9000,0|||TOpening|:click 32843|:set 1090 1500|:set 1065 1500|:set 1110 900|:click 32817|"
           "1500,50|4500,50|:set 1090 1200|7500,50||INSERT|chair.dxf|8000,-1500||||"
           "TFireZoneCreate|:set 7036 7|0,-3000|9000,-3000|9000,-2400|0,-2400|||:esc|TFireZoneUpdata|:click 1|"
           "ZOOM|E|SAVEAS|:file plan.dxf|";
}

// `frame TITLE` prints the rectangle of the visible window of that title with its window manager's frame, as
// "X1 Y1 X2 Y2" with the right and lower edges outside it.
constexpr char kFrame[] = R"(
    frame() {
        local id x y w h
        id=$(xdotool search --onlyvisible --name "$1" | head -1) || return 1
        read -r x y w h < <(xwininfo -id "$id" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
            /^ *Width/ {w = $NF} /^ *Height/ {h = $NF} END {print x, y, w, h}')
        IFS=', ' read -r left right top bottom < <(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= //')
        echo $((x - left)) $((y - top)) $((x + w + right)) $((y + h + bottom))
    }
)";

// On a screen of 1400 × 900 the drawing area runs from 142,69 to 1400,758. Before any window opens its picture is
// kept; as each opens, the pixels of the area that no open window covers are compared with it, the pointer away on the
// title bar, and the count of those that differ is written down.
constexpr char kOpenBesideTheDrawing[] = R"script(
    changed() {
        local frames=()
        for title in '^门窗检查$' '^双跑楼梯$' '^绘制墙体$' '^图块统计$'; do
            xdotool search --onlyvisible --name "$title" >/dev/null 2>&1 && frames+=($(frame "$title"))
        done
        /usr/bin/python3 -c '
import struct, sys
def pixels(name):
    data = open(name, "rb").read()
    head = struct.unpack(">25I", data[:100])
    if head[1] != 7: head = struct.unpack("<25I", data[:100])
    return data, head[0] + head[19] * 12, head[11] // 8, head[12]
(old, start, pixel, line), (new, _, _, _) = pixels("before"), pixels("Xvfb_screen0")
numbers = list(map(int, sys.argv[1:]))
covered = [numbers[i:i + 4] for i in range(0, len(numbers), 4)]
count = 0
for y in range(69, 758):
    for x in range(142, 1400):
        if any(x1 <= x < x2 and y1 <= y < y2 for x1, y1, x2, y2 in covered): continue
        at = start + y * line + x * pixel
        count += old[at:at + 3] != new[at:at + 3]
print(count)' "${frames[@]}"
    }
    command() { xdotool type --delay 50 "$1"; xdotool key Return; }
    opened() { titled "$1" >/dev/null && xdotool mousemove 700 5 && still 0 0 1400 900 4; }
    xdotool mousemove 700 5
    still 0 0 1400 900 4 || exit 20
    cp Xvfb_screen0 before
    command TValidOp
    opened '^门窗检查$' || exit 21
    changed >changed.txt
    # The stair follows the last point of the pointer in the drawing, where its window will lie over it.
    xdotool mousemove 800 700 sleep 0.3
    command TRStair
    opened '^双跑楼梯$' || exit 22
    changed >>changed.txt
    xdotool key Escape
    gone '^双跑楼梯$' || exit 23
    command TWALL
    opened '^绘制墙体$' || exit 24
    changed >>changed.txt
    xdotool key Escape
    gone '^绘制墙体$' || exit 25
    command TBlkStatistics
    xdotool sleep 0.5 key Return
    opened '^图块统计$' || exit 26
    changed >>changed.txt
    # The drawing may ask whether to keep what it has changed.
    xdotool key ctrl+q
    for _ in $(seq 40); do
        kill -0 $program 2>/dev/null || break
        xdotool search --onlyvisible --name '^Varnel$' >/dev/null 2>&1 && xdotool key n
        sleep 0.25
    done
    wait $program
)script";

// On a screen of 1400 × 1000 the drawing area ends at y = 857, where the command line begins. 分区校核 opens while
// 门窗检查 takes the top right of the drawing.
constexpr char kOpenOnALowScreen[] = R"script(
    command() { xdotool type --delay 50 "$1"; xdotool key Return; }
    command TValidOp
    titled '^门窗检查$' >/dev/null || exit 20
    command TFireZoneCheck
    titled '^分区校核$' >/dev/null && still 0 0 1400 1000 4 || exit 21
    frame '^分区校核$' >frame.txt
    xdotool key ctrl+q
    for _ in $(seq 40); do
        kill -0 $program 2>/dev/null || break
        xdotool search --onlyvisible --name '^Varnel$' >/dev/null 2>&1 && xdotool key n
        sleep 0.25
    done
    wait $program
)script";

}  // namespace

TEST(SideWindowDesktop, TheDrawingKeepsItsWholeAreaAndItsViewBesideTheWindows) {
    const Desk desk;
    desk.Play(Plan(desk));
    const ProcessResult result = RunOnScreen(desk, std::string(kUnderAWindowManager) + kFrame + kOpenBesideTheDrawing);
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
    // 门窗检查, 双跑楼梯 beside it, 绘制墙体 and 图块统计.
    EXPECT_EQ(ReadFile(desk.File("changed.txt")), "0\n0\n0\n0\n") << "the drawing moved or was not painted";
}

TEST(SideWindowDesktop, ACheckWindowOpensWhollyOnTheScreenAboveTheCommandLine) {
    const Desk desk;
    desk.Play(Plan(desk));
    const ProcessResult result =
        RunOnScreen(desk, std::string(kUnderAWindowManager) + kFrame + kOpenOnALowScreen, "1400x1000");
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
    int x1 = -1, y1 = -1, x2 = -1, y2 = -1;
    ASSERT_EQ(std::sscanf(ReadFile(desk.File("frame.txt")).c_str(), "%d %d %d %d", &x1, &y1, &x2, &y2), 4);
    EXPECT_GE(x1, 0);
    EXPECT_GE(y1, 0);
    EXPECT_LE(x2, 1400);
    EXPECT_LE(y2, 858) << "over the command line";
    EXPECT_GT(y2 - y1, 600) << "smaller than it opens";
}

namespace {

// On a screen of 1800 × 1100, first 绘制墙体 is moved to the screen's lower right part, where it is remembered. Then
// the main window is made 900 × 600 at 40,40: 绘制墙体 opens again, and the modal 高级选项 over it; the frames of the
// main window and of both are written down, one a line.
constexpr char kRememberedFarAway[] = R"script(
    xdotool type --delay 50 TWALL
    xdotool key Return
    dialog=$(titled '^绘制墙体$') || exit 20
    xdotool windowmove "$dialog" 1500 900 sleep 0.5 mousemove 600 400 sleep 0.3 key Escape sleep 0.3 key Escape
    gone '^绘制墙体$' || exit 21
    xdotool key ctrl+q
    wait $program
)script";

constexpr char kInASmallerWindow[] = R"script(
    xdotool windowsize "$window" 900 600 windowmove "$window" 40 40 sleep 0.5 mousemove 400 300 sleep 0.3
    frame '^plan\.dxf - Varnel$' >frames.txt
    xdotool type --delay 50 TWALL
    xdotool key Return
    titled '^绘制墙体$' >/dev/null && sleep 0.5 || exit 22
    frame '^绘制墙体$' >>frames.txt
    xdotool mousemove 400 300 sleep 0.3 key Escape sleep 0.3 key Escape sleep 0.3 type --delay 50 TSetting
    xdotool key Return
    titled '^高级选项$' >/dev/null && sleep 0.5 || exit 23
    frame '^高级选项$' >>frames.txt
    xdotool key Escape
    gone '^高级选项$' || exit 24
    xdotool key ctrl+q
    wait $program
)script";

}  // namespace

// A dialog opens inside the main window, whatever place it remembered on the screen and wherever the window stands.
TEST(SideWindowDesktop, DialogsOpenInsideASmallerMainWindow) {
    const Desk desk;
    desk.Play("SAVEAS|:file plan.dxf|");
    for (const char* script : {kRememberedFarAway, kInASmallerWindow}) {
        const ProcessResult result =
            RunOnScreen(desk, std::string(kUnderAWindowManager) + kFrame + script, "1800x1100");
        ASSERT_EQ(result.status, 0) << result.output << result.errors;
    }
    std::istringstream frames(ReadFile(desk.File("frames.txt")));
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    ASSERT_TRUE(frames >> x1 >> y1 >> x2 >> y2);
    EXPECT_LT(x2 - x1, 1000) << "the main window was not made smaller";
    for (const char* dialog : {"绘制墙体", "高级选项"}) {
        int left = 0, top = 0, right = 0, bottom = 0;
        ASSERT_TRUE(frames >> left >> top >> right >> bottom) << dialog;
        EXPECT_GE(left, x1) << dialog;
        EXPECT_GE(top, y1) << dialog;
        EXPECT_LE(right, x2) << dialog;
        EXPECT_LE(bottom, y2) << dialog;
    }
}
