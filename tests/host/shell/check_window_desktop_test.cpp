// 分区校核 under a real window: a row of its tree chosen and its divider moved stay as they were when the window,
// closed by its close box, is shown again by the command; and the window, given the keyboard back after another
// drawing became current, lists that drawing's compartments.
#include "support/desktop.h"
#include "support/script.h"

namespace {

// plan.dxf holds compartment 7; b.dxf holds 1, in two pieces, and 2.
constexpr char kDrawings[] =
    "TFireZoneCreate|:set 7036 7|0,0|1000,0|1000,1000|0,1000|||:esc|TFireZoneUpdata|:click 1|SAVEAS|:file plan.dxf|"
    "NEW|TFireZoneCreate|:set 7036 1|:check 7042 on|:set 7041 1-A|:set 7047 2500|:click 7039|"
    "0,0|20000,0|20000,10000|0,10000|||:set 7041 1-B|20000,0|30000,0|30000,10000|20000,10000|||:esc|"
    "TFireZoneCreate|:check 7042 off|:set 7036 2|:set 7047 |0,20000|10000,20000|10000,30000|0,30000|||:esc|"
    "TFireZoneUpdata|:click 1|SAVEAS|:file b.dxf|";

// On a screen of 1400 × 900 the window stands at the top right of the drawing: its tree from x = 622 to 887 with the
// row of compartment 2 at y = 157, the divider at x = 890, its close box at 1381,96.
constexpr char kHideAndShowAgain[] = R"script(
    inside="614 110 1390 705" tree="622 115 887 630"
    # The number of colours in a rectangle.
    colours() {
        /usr/bin/python3 -c '
import struct, sys
x1, y1, x2, y2 = map(int, sys.argv[1:5])
data = open("Xvfb_screen0", "rb").read()
head = struct.unpack(">25I", data[:100])
if head[1] != 7: head = struct.unpack("<25I", data[:100])
start, pixel, line = head[0] + head[19] * 12, head[11] // 8, head[12]
print(len({data[start + y * line + x * pixel:start + y * line + x * pixel + 3] for y in range(y1, y2) for x in range(x1, x2)}))' "$@"
    }
    command() { xdotool type --delay 50 "$1"; xdotool key Return; }
    # Gives the keyboard to the drawing: a click there asks for the other corner of a box in the prompt line, and
    # Esc takes the question back.
    drawing() { changing 150 850 900 866 xdotool mousemove 400 300 click 1 && xdotool key Escape; }
    command OPEN
    titled '^打开图形$' >/dev/null || exit 20
    command b.dxf
    # A click that came as soon as the title had changed was lost: the window is waited for until it keeps its picture
    # for a second.
    titled '^b\.dxf - Varnel$' >/dev/null && still 0 0 1400 900 4 && drawing || exit 21
    command TFireZoneCheck
    titled '^分区校核$' >/dev/null || exit 22
    still $inside || exit 23
    changing $inside xdotool mousemove 669 157 click 1 || exit 24
    changing $inside xdotool mousemove 890 370 mousedown 1 sleep 0.2 mousemove 942 370 sleep 0.2 mousemove 992 370 \
        sleep 0.2 mouseup 1 || exit 25
    # The pointer, whose own picture shows on the screen, is taken out of the window before the window's picture is
    # kept, once it has kept it for a second.
    xdotool mousemove 400 200
    still $inside 4 || exit 31
    before=$(area $inside)
    xdotool mousemove 1381 96 click 1
    gone '^分区校核$' || exit 26
    xdotool getwindowname "$window" >hidden.txt
    command TFireZoneCheck
    titled '^分区校核$' >/dev/null || exit 27
    xdotool mousemove 400 200
    still $inside || exit 28
    [ "$(area $inside)" = "$before" ] && echo same >restored.txt
    # Compartment 2's row, chosen, has the selection's colour and its text.
    colours 627 150 887 165 >row2.txt
    # The keyboard goes to the drawing, where b.dxf is closed; plan.dxf becomes current.
    drawing || exit 32
    command CLOSE
    titled '^plan\.dxf - Varnel$' >/dev/null && still 0 0 1400 900 4 || exit 29
    changing $tree xdotool mousemove 762 400 click 1 || exit 30
    still $tree 4 || exit 33
    colours 627 150 887 165 >>row2.txt
    xdotool key ctrl+q
    wait $program
)script";

}  // namespace

TEST(CheckWindowDesktop, ShownAgainAsItWasAndReadsTheDrawingThatBecameCurrent) {
    const Desk desk;
    desk.Play(kDrawings);
    const ProcessResult result = RunOnScreen(desk, std::string(kUnderAWindowManager) + kHideAndShowAgain);
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
    // Hidden, the window left b.dxf current.
    EXPECT_EQ(ReadFile(desk.File("hidden.txt")), "b.dxf - Varnel\n");
    EXPECT_EQ(ReadFile(desk.File("restored.txt")), "same\n") << "the row or the divider changed";
    // Shown again, the second row is there; plan.dxf's tree has one row under its root, none in the second's place.
    std::istringstream rows(ReadFile(desk.File("row2.txt")));
    int shownAgain = 0, refreshed = 0;
    rows >> shownAgain >> refreshed;
    EXPECT_GT(shownAgain, 2);
    EXPECT_EQ(refreshed, 1);
}
