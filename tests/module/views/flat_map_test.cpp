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

// The lit pixels of one picture inside the box that have no lit pixel of the other within a pixel.
int Unmatched(const Picture& one, const Picture& other, const Box& box) {
    int count = 0;
    for (int y = box.top; y <= box.bottom; ++y)
        for (int x = box.left; x <= box.right; ++x) {
            if (!IsLit(one.pixels[y * one.width + x])) continue;
            bool matched = false;
            for (int dy = -1; dy <= 1 && !matched; ++dy)
                for (int dx = -1; dx <= 1 && !matched; ++dx)
                    matched = IsLit(other.pixels[(y + dy) * other.width + x + dx]);
            if (!matched) ++count;
        }
    return count;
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
    for (const std::string direction : {"-1,-2,1", "2,1,1.5"}) {
        SCOPED_TRACE(direction);
        const Drawing map = desk_->Play(
            "VPOINT|" + direction + "|VSCURRENT|H|ZOOM|E|:shot seen.png|" + "TMap2D|:file map.dxf|Y|:shot map.png|",
            "apartment.dxf");
        EXPECT_THAT(map.transcript, HasSubstr("是否进行消除重线"));
        ASSERT_THAT(map.OfType("LINE"), Not(IsEmpty()));
        EXPECT_THAT(map.Walls(), IsEmpty());
        const Picture seen = Shot("seen.png"), flat = Shot("map.png");
        ASSERT_EQ(seen.width, flat.width);
        ASSERT_EQ(seen.height, flat.height);
        Box inside = FrameOf(flat, seen);
        ASSERT_GT(inside.right - inside.left, seen.width / 2);
        ASSERT_GT(inside.bottom - inside.top, seen.height / 2);
        // Within the frame, less its lines and the corner with the sign of the coordinate system.
        constexpr int kFrameLines = 3, kTabs = 8, kAxesSign = 90;
        inside = {inside.left + kFrameLines, inside.top + kTabs, inside.right - kFrameLines, inside.bottom - kAxesSign};
        if (getenv("FLATDEBUG")) {
            Picture d = seen;
            for (int y = inside.top; y <= inside.bottom; ++y)
                for (int x = inside.left; x <= inside.right; ++x) {
                    const int at = y * d.width + x;
                    bool a = IsLit(seen.pixels[at]), b = IsLit(flat.pixels[at]);
                    bool na = false, nb = false;
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx) {
                            na |= IsLit(seen.pixels[at + dy * d.width + dx]);
                            nb |= IsLit(flat.pixels[at + dy * d.width + dx]);
                        }
                    d.pixels[at] = a && !nb ? 0xffff0000 : b && !na ? 0xff00ff00 : (a || b) ? 0xff606060 : 0xff000000;
                }
            (void)WritePicture(CString::FromUtf8("/tmp/fm/diff" + direction + ".png"), d);
        }
        EXPECT_EQ(Unmatched(seen, flat, inside), 0) << "seen in the view, missing from the map";
        EXPECT_EQ(Unmatched(flat, seen, inside), 0) << "in the map, hidden in the view";
    }
}

}  // namespace
