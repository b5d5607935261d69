// The status bar's progress meter under a real window, with 消重图元 (TRemoveDupObj) over a drawing of 80000 lines each
// drawn twice: Esc pressed with the click that starts the check stops it before anything is erased; left alone, the
// meter shows and fills while the check runs, and the check erases every second line.
#include <fstream>

#include "support/desktop.h"
#include "support/script.h"

namespace {

constexpr char kDoubledLines[] = R"(
import ezdxf
doc = ezdxf.new(units=4)
msp = doc.modelspace()
for i in range(80000):
    for _ in range(2):
        msp.add_line((i * 10, 0), (i * 10, 1000))
doc.saveas("plan.dxf")
)";

// On a screen of 1400 × 900 the dialog's 开始检查 stands at 780,527, and the meter lies in the status bar's row 886
// between x = 860 and 1130, its filled part drawn in one colour. A check of this drawing takes seconds, many more on a
// loaded machine: the program is given four minutes.
constexpr char kStopThenWatchTheMeter[] = R"script(
    # The meter's filled pixels, every second one, in a copy of the screen.
    filled() {
        /usr/bin/python3 -c '
import struct, sys
data = open(sys.argv[1], "rb").read()
head = struct.unpack(">25I", data[:100])
start, line = head[0] + head[19] * 12, head[12]
print(sum(data[start + 886 * line + x * 4:start + 886 * line + x * 4 + 3] == bytes.fromhex("f08a3a")
          for x in range(860, 1131, 2)))' "$1"
    }
    check() {
        xdotool type --delay 50 TRemoveDupObj
        xdotool key Return
        titled '^消重图元$' >/dev/null || exit 11
        xdotool sleep 0.5 mousemove 780 527 click 1 "$@"
    }
    # The dialog closes once the check ends, stopped or not.
    check key Escape
    gone '^消重图元$' || exit 14
    xdotool getwindowname "$window" >stopped.txt
    # Left alone, the check is watched until its meter has grown, or until it ends.
    check
    first=0
    for frame in $(seq 1000); do
        cp Xvfb_screen0 meter.xwd
        now=$(filled meter.xwd)
        echo $now >>filled.txt
        [ $first = 0 ] && first=$now
        [ $now -gt $first ] && break
        xdotool search --onlyvisible --name '^消重图元$' >/dev/null || break
    done
    # The whole check may take minutes on a loaded machine: a minute's wait, three times.
    gone '^消重图元$' || gone '^消重图元$' || gone '^消重图元$' || exit 15
    still 860 880 1131 890 || exit 16
    cp Xvfb_screen0 done.xwd
    filled done.xwd >>filled.txt
    titled '^plan\.dxf\* - Varnel$' >/dev/null || exit 12
    xdotool key ctrl+s
    titled '^plan\.dxf - Varnel$' >/dev/null || exit 13
    xdotool key ctrl+q
    wait $program
)script";

// The LINE entities of a drawing, whose lines may end in CR LF.
int CountLines(const std::string& path) {
    const std::string text = ReadFile(path);
    int count = 0;
    for (auto at = text.find("\nLINE"); at != std::string::npos; at = text.find("\nLINE", at + 1))
        count += at + 5 < text.size() && (text[at + 5] == '\n' || text[at + 5] == '\r');
    return count;
}

}  // namespace

TEST(ProgressMeterDesktop, EscStopsTheCheckAtOnceAndLeftAloneItsMeterFills) {
    const Desk desk;
    RunPython(kDoubledLines, desk.Folder());
    ASSERT_EQ(CountLines(desk.File("plan.dxf")), 160000);
    const ProcessResult result =
        RunOnScreen(desk, std::string("lifetime=240\n") + kUnderAWindowManager + kStopThenWatchTheMeter);
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
    // Stopped, the check left the drawing unchanged.
    EXPECT_EQ(ReadFile(desk.File("stopped.txt")), "plan.dxf - Varnel\n");
    std::ifstream file(desk.File("filled.txt"));
    std::vector<int> filled;
    for (int pixels = 0; file >> pixels;)
        filled.push_back(pixels);
    ASSERT_GE(filled.size(), 2u);
    // Some frame shows the meter partly filled, and a later one more filled; once done, the meter is gone.
    const auto frames = filled.end() - 1;
    const auto first = std::ranges::find_if(filled.begin(), frames, [](int pixels) { return pixels > 0; });
    ASSERT_NE(first, frames) << "the meter never showed";
    EXPECT_TRUE(std::any_of(first + 1, frames, [&](int pixels) { return pixels > *first; })) << "the meter never moved";
    EXPECT_EQ(filled.back(), 0);
    EXPECT_EQ(CountLines(desk.File("plan.dxf")), 80000);
}
