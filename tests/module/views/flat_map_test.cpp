// The flat map of a view: a new drawing, made from the template, that shows in plain lines and texts what the view
// showed, where it showed it.
#include "host/base/picture_file.h"
#include "support/script.h"

namespace {

constexpr std::uint32_t kBackground = 0x212830;

bool IsLit(std::uint32_t pixel) {
    constexpr int kDarkest = 48;  // from the background, in the channel that differs most
    int most = 0;
    for (const int shift : {0, 8, 16})
        most = std::max(most, std::abs(int(pixel >> shift & 0xff) - int(kBackground >> shift & 0xff)));
    return most > kDarkest;
}

struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;  // inclusive
};

// The frame that the flat map draws round the view's window, as far as the drawing area shows it: the long lit runs
// down that the view did not show, and how far they reach.
Box FrameOf(const Picture& map, const Picture& seen) {
    constexpr int kShortest = 300;
    const auto added = [&](int x, int y) {
        const int at = y * map.width + x;
        return IsLit(map.pixels[at]) && !IsLit(seen.pixels[at]);
    };
    Box frame{map.width, map.height, -1, -1};
    for (int x = 0; x < map.width; ++x)
        for (int y = 0, run = 0; y < map.height; ++y) {
            run = added(x, y) ? run + 1 : 0;
            if (run <= kShortest) continue;
            frame = {std::min(frame.left, x), std::min(frame.top, y - run + 1), std::max(frame.right, x),
                     std::max(frame.bottom, y)};
        }
    return frame;
}

// The largest patch of lit pixels of one picture inside the box that have no lit pixel of the other within a pixel,
// neighbours across corners counted as one patch. Where edges meet, rounding leaves a crumb of a few pixels.
int LargestUnmatchedPatch(const Picture& one, const Picture& other, const Box& box) {
    const auto unmatched = [&](int x, int y) {
        if (x < box.left || x > box.right || y < box.top || y > box.bottom) return false;
        if (!IsLit(one.pixels[y * one.width + x])) return false;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (IsLit(other.pixels[(y + dy) * other.width + x + dx])) return false;
        return true;
    };
    std::vector<bool> counted(one.pixels.size());
    int largest = 0;
    for (int y = box.top; y <= box.bottom; ++y)
        for (int x = box.left; x <= box.right; ++x) {
            if (counted[y * one.width + x] || !unmatched(x, y)) continue;
            int size = 0;
            std::vector<std::pair<int, int>> open{{x, y}};
            counted[y * one.width + x] = true;
            while (!open.empty()) {
                const auto [px, py] = open.back();
                open.pop_back();
                ++size;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (!counted[(py + dy) * one.width + px + dx] && unmatched(px + dx, py + dy)) {
                            counted[(py + dy) * one.width + px + dx] = true;
                            open.emplace_back(px + dx, py + dy);
                        }
            }
            largest = std::max(largest, size);
        }
    return largest;
}

class FlatMap : public testing::Test {
protected:
    // The example apartment, drawn once.
    static void SetUpTestSuite() {
        desk_ = new Desk;
        const ProcessResult drawn =
            RunProcess({ProgramPath(), "--home", desk_->File("home"), "--script", SourcePath("examples/apartment.scr")},
                       desk_->Folder());
        ASSERT_EQ(drawn.status, 0) << drawn.errors;
    }
    static void TearDownTestSuite() { delete desk_; }

    static Picture Shot(const std::string& name) {
        const std::optional<Picture> picture = ReadPicture(CString::FromUtf8(desk_->File(name)));
        EXPECT_TRUE(picture);
        return picture.value_or(Picture{});
    }

    static Desk* desk_;
};

Desk* FlatMap::desk_ = nullptr;

// Hidden-line views of the apartment from two sides: the new drawing, zoomed to the same window, shows every line
// that the view showed and none that it hid, to a pixel.
TEST_F(FlatMap, HiddenLineViewsLookAsTheFlatMapsOfThem) {
    for (const std::string direction : {"-1,-2,1", "1,-2,0.7"}) {
        SCOPED_TRACE(direction);
        const Drawing map = desk_->Play(
            "VPOINT|" + direction + "|VSCURRENT|H|ZOOM|E|:shot seen.png|" + "TMap2D|:file map.dxf|Y|:shot map.png|",
            "apartment.dxf");
        EXPECT_THAT(map.transcript, HasSubstr("是否进行消除重线"));
        ASSERT_THAT(map.OfType("LINE"), Not(IsEmpty()));
        EXPECT_THAT(map.Walls(), IsEmpty());
        Picture seen = Shot("seen.png"), flat = Shot("map.png");
        ASSERT_EQ(seen.width, flat.width);
        ASSERT_EQ(seen.height, flat.height);
        Box inside = FrameOf(flat, seen);
        ASSERT_GT(inside.right - inside.left, seen.width / 2);
        ASSERT_GT(inside.bottom - inside.top, seen.height / 2);
        // Within the frame, less its lines and the corner with the sign of the coordinate system.
        constexpr int kFrameLines = 3, kTabs = 8, kAxesSign = 130;
        inside = {inside.left + kFrameLines, inside.top + kTabs, inside.right - kFrameLines,
                  inside.bottom - kFrameLines};
        // The sign of the coordinate system in the lower left corner differs between 3D and plan.
        for (Picture* picture : {&seen, &flat})
            for (int y = inside.bottom - kAxesSign; y <= inside.bottom; ++y)
                for (int x = inside.left; x < inside.left + kAxesSign; ++x)
                    picture->pixels[y * picture->width + x] = kBackground;
        constexpr int kCrumb = 3;
        EXPECT_LE(LargestUnmatchedPatch(seen, flat, inside), kCrumb) << "seen in the view, missing from the map";
        EXPECT_LE(LargestUnmatchedPatch(flat, seen, inside), kCrumb) << "in the map, hidden in the view";
    }
}

}  // namespace
