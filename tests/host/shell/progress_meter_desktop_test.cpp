// The status bar's progress meter under a real window, with 消重图元 (TRemoveDupObj) over a drawing of 80000 lines each
// drawn twice: Esc pressed with the click that starts the check stops it before anything is erased; left alone, the
// meter shows and fills while the check runs, and the check erases every second line.
#include <fstream>

#include "support/desktop.h"
#include "support/script.h"

namespace {

constexpr char kDoubledLines[] = R"(
import ezdxf
doc = ezdxf.new()
msp = doc.modelspace()
for i in range(80000):
    for _ in range(2):
        msp.add_line((i * 10, 0), (i * 10, 1000))
doc.saveas("plan.dxf")
)";

// On a screen of 1400 × 900 the dialog's 开始检查 stands at 780,527, and the meter lies in the status bar's row 886
// between x = 860 and 1130, its filled part drawn in one colour.
constexpr char kStopThenWatchTheMeter[] = R"script(
    field() { od -An -tu4 --endian=big -j $((4 * $1)) -N4 Xvfb_screen0 | tr -d ' '; }
    start=$(($(field 0) + 12 * $(field 19))) line=$(field 12)
    filled() {
        n=0
        for x in $(seq 860 2 1130); do
            [ "$(od -An -tx1 -j $((start + 886 * line + x * 4)) -N3 $1 | tr -d ' ')" = f08a3a ] && n=$((n + 1))
        done
        echo $n
}
    check() {
        xdotool type --delay 50 TRemoveDupObj
        xdotool key Return
        titled '^消重图元$' >/dev/null || exit 11
        xdotool sleep 0.5 mousemove 780 527 click 1 "$@"
    }
    check key Escape
    sleep 2
    xdotool getwindowname "$window" >stopped.txt
    check
    for i in $(seq 10);
    do
        cp Xvfb_screen0 meter$i.xwd;
    sleep 0.1; done
    # The dialog closes once the check is done.
    for _ in $(seq 300); do xdotool search --onlyvisible --name '^消重图元$' >/dev/null || break; sleep 0.1; done
    sleep 0.5
    cp Xvfb_screen0 done.xwd
    for i in $(seq 10) done;
    do
        filled meter$i.xwd; done | tr '\n' ' ' >filled.txt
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
    const ProcessResult result = RunOnScreen(desk, std::string(kUnderAWindowManager) + kStopThenWatchTheMeter);
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
    // Stopped, the check left the drawing unchanged.
    EXPECT_EQ(ReadFile(desk.File("stopped.txt")), "plan.dxf - Varnel\n");
    std::ifstream file(desk.File("filled.txt"));
    std::vector<int> filled;
    for (int pixels = 0; file >> pixels;)
        filled.push_back(pixels);
    ASSERT_EQ(filled.size(), 12u);
    // Some frame shows the meter partly filled, and a later one more filled; once done, the meter is gone.
    const auto first = std::ranges::find_if(filled.begin(), filled.end() - 2, [](int pixels) { return pixels > 0; });
    ASSERT_NE(first, filled.end() - 2) << "the meter never showed";
    EXPECT_TRUE(std::any_of(first + 1, filled.end() - 2, [&](int pixels) { return pixels > *first; }))
        << "the meter never moved";
    EXPECT_EQ(filled.back(), 0);
    EXPECT_EQ(CountLines(desk.File("plan.dxf")), 80000);
}
