// A docked palette, tried with the project palette as a person does: it opens beside the screen menu, is dragged by
// its title to the right edge, made wider by its edge, one page folded; after a restart it comes back as it was left.
#include <regex>

#include "support/desktop.h"

namespace {

constexpr char kEmptyPlan[] = R"(
import ezdxf
doc = ezdxf.new(units=4)
doc.modelspace().add_line((0, 0), (1000, 0))
doc.saveas("plan.dxf")
)";

constexpr char kOpenPalette[] = R"(
    xdotool type --delay 50 TProjectBar
    changing 140 40 360 860 xdotool key Return || exit 20
)";

// The page 属性 is folded by a click on its title; the palette's title is dragged to the right edge, where its left
// edge is then dragged 200 pixels to the left. While it is dragged the palette is a window of its own: the window is
// waited for until it is still, docked again.
constexpr char kMoveAndWiden[] = R"(
    xdotool mousemove 182 623 click 1 sleep 0.5
    xdotool mousemove 190 50 mousedown 1 sleep 0.2 mousemove 220 80 sleep 0.2 mousemove 800 400 sleep 0.2
    xdotool mousemove 1370 450 sleep 0.2 mousemove 1380 450 sleep 0.5 mouseup 1
    still 0 0 1400 900 4 || exit 21
    xdotool mousemove 1180 466 mousedown 1 sleep 0.2 mousemove 1100 466 sleep 0.2 mousemove 980 466 sleep 0.2
    xdotool mouseup 1 sleep 0.5
)";

constexpr char kQuit[] = R"(
    xdotool key ctrl+q
    wait $program
)";

// The palette's values in the settings, as "DockLeft UnFoldStatus Visible Width".
std::vector<int> PaletteSettings(const Desk& desk) {
    const std::string settings = ReadFile(desk.HomeFile("settings.txt"));
    std::vector<int> values;
    for (const char* name : {"DockLeft", "UnFoldStatus", "Visible", "Width"}) {
        std::smatch found;
        const std::regex line(std::string(R"(ProjectBar\\)") + name + R"(=(\d+))");
        values.push_back(std::regex_search(settings, found, line) ? std::stoi(found[1]) : -1);
    }
    return values;
}

}  // namespace

TEST(DockedPalette, MovedToTheOtherSideWidenedAndFoldedComesBackSoAfterARestart) {
    const Desk desk;
    RunPython(kEmptyPlan, desk.Folder());
    const ProcessResult first =
        RunOnScreen(desk, std::string(kUnderAWindowManager) + kOpenPalette + kMoveAndWiden + kQuit);
    ASSERT_EQ(first.status, 0) << first.output << first.errors;
    const std::vector<int> left = PaletteSettings(desk);
    EXPECT_EQ(left[0], 0) << "docked at the right";
    EXPECT_EQ(left[1], 0b011) << "属性 folded";
    EXPECT_EQ(left[2], 1);
    EXPECT_NEAR(left[3], 218 + 200, 10) << "200 pixels wider than at first";

    const ProcessResult again = RunOnScreen(desk, std::string(kUnderAWindowManager) + kOpenPalette + kQuit);
    ASSERT_EQ(again.status, 0) << again.output << again.errors;
    EXPECT_EQ(PaletteSettings(desk), left);
}

namespace {

// The project and building palettes and the layer panel, opened one after the other; then the widest run of the
// drawing's background on the row y = 300 is written to drawing.txt.
constexpr char kThreeDocks[] = R"(
    xdotool type --delay 50 TProjectBar
    changing 140 40 360 860 xdotool key Return || exit 20
    xdotool type --delay 50 ORMAKINFO
    changing 140 40 700 860 xdotool key Return || exit 21
    xdotool type --delay 50 LAYERPANEL
    changing 1100 60 1400 740 xdotool key Return || exit 22
    still 0 0 1400 900 4 || exit 23
    /usr/bin/python3 -c '
import struct
data = open("Xvfb_screen0", "rb").read()
head = struct.unpack(">25I", data[:100])
if head[1] != 7: head = struct.unpack("<25I", data[:100])
start, pixel, line = head[0] + head[19] * 12, head[11] // 8, head[12]
row = data[start + 300 * line:start + 300 * line + 1400 * pixel]
colours = [row[x:x + 3] for x in range(0, len(row), pixel)]
background = colours[700]
best = run = 0
for colour in colours:
    run = run + 1 if colour == background else 0
    best = max(best, run)
print(best)' >drawing.txt
    xdotool key ctrl+q
    wait $program
)";

}  // namespace

// Three docks beside the drawing leave it two fifths of the window: the palettes give up room, and scroll.
TEST(DockedPalette, ThreeDocksLeaveTheDrawingTwoFifthsOfTheWindow) {
    const Desk desk;
    RunPython(kEmptyPlan, desk.Folder());
    const ProcessResult result = RunOnScreen(desk, std::string(kUnderAWindowManager) + kThreeDocks);
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
    const int width = std::stoi(ReadFile(desk.File("drawing.txt")));

    EXPECT_GE(width, 1400 * 2 / 5 - 20);  // the drawing's edges and the window's frame
}
