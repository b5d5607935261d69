// The toolbar page of TCustomize under a real window, as a person uses it: commands added a group at a time by a click
// and a Shift+click, the selected buttons dragged above the list, which scrolls to its top where they are dropped, and
// a button dragged into the command list, which shows it there and leaves the toolbar as it was.
#include <algorithm>
#include <sstream>

#include "host/base/file.h"
#include "support/desktop.h"
#include "support/script.h"

using testing::ElementsAre;

namespace {

constexpr char kEmptyPlan[] = R"(
import ezdxf
doc = ezdxf.new(units=4)
doc.modelspace().add_line((0, 0), (1000, 0))
doc.saveas("plan.dxf")
)";

// On a screen of 1400 × 900 the sheet stands in the middle: its tab 工具条 at 593,44, the command list's first row at
// 473,107 and the toolbar list's at 847,106, a row 18 pixels high, 加入 at 690,368 and 确定 at 739,795. The groups
// 墙体, 墙体工具, 墙体造型 and 柱子 come first in the group list, with 15, 12, 6 and 5 commands: more than the toolbar
// list shows.
constexpr char kDragOnTheToolbarPage[] = R"(
    xdotool type --delay 50 TCustomize
    xdotool key Return
    titled '^Varnel自定义$' >/dev/null || exit 11
    xdotool sleep 0.5 mousemove 593 44 click 1 sleep 0.5
    add() { xdotool mousemove 473 107 click 1 mousemove 473 $1 keydown shift click 1 keyup shift sleep 0.2 mousemove 690 368 click 1 sleep 0.3; }
    # The group list that drops down takes the pointer until it is gone: the next group is waited for in the icons of
    # the command list, left of the drop-down.
    next_group() {
        xdotool mousemove 556 80 click 1 sleep 0.4 key Down
        changing 422 97 466 400 xdotool key Return || exit 12
    }
    add 358; next_group; add 304; next_group; add 197; next_group; add 179
    # The list shows its end with the four columns just added, still selected: the last of them pressed, they go
    # together, held above the list, which scrolls to its top: the list is waited for until it has kept its picture
    # for a second.
    xdotool mousemove 847 736 mousedown 1 sleep 0.2 mousemove 847 700 sleep 0.2 mousemove 847 40 sleep 1
    still 745 96 948 752 4 || exit 13
    xdotool mousemove 847 101 sleep 0.3 mouseup 1 sleep 0.5
    # The command list shows 柱子's five commands: the dropped button becomes its sixth row, at 520,197, below the line
    # that marks where it would land.
    field() { od -An -tu4 --endian=big -j $((4 * $1)) -N4 Xvfb_screen0 | tr -d ' '; }
    start=$(($(field 0) + 12 * $(field 19))) line=$(field 12)
    sixth_row() { od -An -tx1 -j $((start + 197 * line + 520 * 4)) -N3 Xvfb_screen0 | tr -d ' '; }
    still 422 97 646 762 && sixth_row >rows.txt
    changing 422 192 646 203 xdotool mousemove 847 106 mousedown 1 sleep 0.2 mousemove 800 130 sleep 0.2 \
        mousemove 520 400 sleep 0.3 mouseup 1 || exit 14
    sixth_row >>rows.txt
    xdotool mousemove 739 795 click 1
    gone '^Varnel自定义$' || exit 15
    xdotool key ctrl+q
    wait $program
)";

std::vector<std::string> ButtonNames(const std::string& menuFile) {
    std::vector<std::string> names;
    for (const CString& line : ReadTextLines(CString::FromUtf8(menuFile)).value_or(std::vector<CString>{})) {
        const int start = line.Find(L"[_Button(\"");
        if (!line.StartsWith(L"ID_KYV_CUSTOM") || start < 0) continue;
        const CString rest = line.Mid(start + 10);
        names.push_back(rest.Left(rest.Find(L'"')).Utf8());
    }
    return names;
}

}  // namespace

TEST(ListDragDesktop, SelectedButtonsHeldAboveTheToolbarListScrollItToItsTopAndLandFirst) {
    const Desk desk;
    RunPython(kEmptyPlan, desk.Folder());
    const ProcessResult result = RunOnScreen(desk, std::string(kUnderAWindowManager) + kDragOnTheToolbarPage);
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
    const std::vector<std::string> buttons = ButtonNames(desk.HomeFile("SYS/kyv.mns"));
    // The shipped four, then the four groups' commands that were not on the toolbar yet (绘制墙体 and 标准柱 were).
    ASSERT_EQ(buttons.size(), 4u + 14u + 12u + 6u + 4u);
    EXPECT_THAT(std::vector(buttons.begin(), buttons.begin() + 6),
                ElementsAre("角柱", "构造柱", "异形柱", "柱齐墙边", "绘制墙体", "门窗"));
    EXPECT_EQ(buttons.back(), "矩形立面");
    // The dropped button shows as a selected sixth row of the command list, where nothing was before.
    std::istringstream rows(ReadFile(desk.File("rows.txt")));
    std::string before, after;
    rows >> before >> after;
    EXPECT_EQ(before, "ffffff");
    EXPECT_NE(after, "ffffff");
}
