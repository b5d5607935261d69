// The corner column's walls highlighted in the drawing, picked with the pointer under a window manager.
#include <cmath>
#include <fstream>
#include <numbers>

#include "support/desktop.h"

namespace {

// The drawing, once its walls show, is copied before and after a click at $2 in the wall that runs to the right of
// the crossing at $3; the dialog is then moved aside, to the lower right, so that it hides as little of the walls as
// it can, and the drawing is copied once each sixth around the crossing shows some of the highlight that the dialog
// hid.
constexpr char kPickTheCorner[] = R"script(
    shows c0c0c0 200 0 1400 900 1000 && cp Xvfb_screen0 walls.xwd
    xdotool type tcorncolu && xdotool key Return sleep 0.5
    xdotool mousemove $2 sleep 0.3 click 1
    xdotool windowmove "$(titled '^转角柱参数$')" 900 650
    sixths() {
        /usr/bin/python3 -c '
import math, struct, sys
cx, cy = map(float, sys.argv[1:3])
data = open("Xvfb_screen0", "rb").read()
head = struct.unpack(">25I", data[:100])
start, width, height, line = head[0] + head[19] * 12, head[4], head[5], head[12]
sixths = set()
for y in range(height):
    row = data[start + y * line:start + y * line + width * 4]
    for x in range(0, width):
        if row[4 * x:4 * x + 3] == b"\x00\xff\x00":
            sixths.add(int(math.floor((math.atan2(cy - y, x - cx) + math.pi / 6) / (math.pi / 3)) + 6) % 6)
sys.exit(len(sixths) < 6)' $3
    }
    for _ in $(seq 60); do sixths && break; sleep 0.5; done
    still 0 0 1400 900 && cp Xvfb_screen0 picked.xwd
    xdotool key Escape sleep 0.5 key ctrl+q
    wait $program
)script";

// A screen that the X server wrote, 32 bits a pixel.
struct Screen {
    explicit Screen(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        const auto field = [&](int index) {
            const auto* at = reinterpret_cast<const unsigned char*>(bytes.data() + 4 * index);
            return unsigned{at[0]} << 24 | unsigned{at[1]} << 16 | unsigned{at[2]} << 8 | at[3];
        };
        constexpr int kHeaderSize = 0, kWidth = 4, kHeight = 5, kBytesPerLine = 12, kColours = 19, kColourEntry = 12;
        width = int(field(kWidth));
        height = int(field(kHeight));
        const size_t start = field(kHeaderSize) + field(kColours) * kColourEntry;
        const size_t line = field(kBytesPerLine);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const auto* bgr = reinterpret_cast<const unsigned char*>(bytes.data() + start + y * line + x * 4);
                pixels.push_back(unsigned{bgr[2]} << 16 | unsigned{bgr[1]} << 8 | bgr[0]);
            }
        }
    }
    unsigned At(int x, int y) const { return pixels[size_t(y) * width + x]; }

    int width = 0;
    int height = 0;
    std::vector<unsigned> pixels;
};

constexpr unsigned kWallColour = 0xC0C0C0;
constexpr unsigned kHighlightColour = 0x00FF00;  // the walls' band, in colour 3

// Highlighted pixels in each sixth of the screen around the crossing, the first centred on the wall to the right.
std::vector<int> HighlightedSixths(const Screen& screen, double centreX, double centreY) {
    std::vector<int> counts(6);
    for (int y = 0; y < screen.height; ++y) {
        for (int x = 0; x < screen.width; ++x) {
            if (screen.At(x, y) != kHighlightColour) continue;
            const double angle = std::atan2(centreY - y, x - centreX) + std::numbers::pi / 6;
            const int sixth = int(std::floor(angle / (std::numbers::pi / 3)) + 6) % 6;
            ++counts[sixth];
        }
    }
    return counts;
}

}  // namespace

// Six walls meet at the origin, every 60 degrees; the horizontal ones were one wall, split by TWALL at the crossing.
TEST(CornerColumnOnScreen, EveryWallOfASixWayCrossingIsHighlighted) {
    const Desk desk;
    std::string walls;
    for (const char* end : {"1500,2598", "-1500,2598", "-1500,-2598", "1500,-2598"})
        walls += std::string("TWALL|0,0|") + end + "||:esc|";
    desk.Play(walls + "TWALL|-3000,0|3000,0||:esc|SAVEAS|:file plan.dxf");
    ASSERT_THAT(desk.Play("", "plan.dxf").Walls(), SizeIs(6));

    // The crossing lies where the walls' lines balance; the wall to the right is clicked 800 mm from it, where a
    // 6000 mm wide drawing takes about half the screen's width.
    const ProcessResult before = RunOnScreen(desk, std::string(kUnderAWindowManager) + R"(
        shows c0c0c0 200 0 1400 900 1000 && cp Xvfb_screen0 walls.xwd && xdotool key ctrl+q && wait $program)");
    ASSERT_EQ(before.status, 0) << before.output << before.errors;
    const Screen shown(desk.File("walls.xwd"));
    double sumX = 0, sumY = 0, count = 0, left = shown.width, right = 0;
    for (int y = 0; y < shown.height; ++y) {
        for (int x = 0; x < shown.width; ++x) {
            if (shown.At(x, y) != kWallColour || x < 200) continue;  // right of the screen menu
            sumX += x, sumY += y, ++count;
            left = std::min<double>(left, x), right = std::max<double>(right, x);
        }
    }
    ASSERT_GT(count, 1000);
    const double centreX = sumX / count, centreY = sumY / count;
    const int clickX = int(centreX + 800 * (right - left) / 6000);
    const std::string place = std::to_string(clickX) + " " + std::to_string(int(centreY));
    const std::string crossing = std::to_string(centreX) + " " + std::to_string(centreY);

    const ProcessResult result =
        RunOnScreen(desk, "set -- \"$1\" '" + place + "' '" + crossing + "'\n" + kUnderAWindowManager + kPickTheCorner);
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
    EXPECT_THAT(HighlightedSixths(Screen(desk.File("walls.xwd")), centreX, centreY), Each(0));
    // Each wall's two faces, some 300 pixels long, are drawn in a band of the highlight's colour.
    EXPECT_THAT(HighlightedSixths(Screen(desk.File("picked.xwd")), centreX, centreY), Each(testing::Gt(300)));
}
