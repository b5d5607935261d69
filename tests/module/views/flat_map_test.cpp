// The flat map of a view: a new drawing, made from the template, that shows in plain lines and texts what the view
// showed, where it showed it.
#include "host/base/picture_file.h"
#include "support/map_lines.h"
#include "support/script.h"

#include <array>
#include <cmath>
#include <sstream>

namespace {

constexpr std::uint32_t kBackground = 0x212830;
constexpr double kPi = 3.14159265358979323846;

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

// The frame that the flat map draws round the view's window, as far as the drawing area shows it: the columns in
// which more than half the pixels are lit in the map and not in the view; from its top line down as far as the
// leftmost column stays lit.
Box FrameOf(const Picture& map, const Picture& seen) {
    const auto lit = [&](int x, int y) { return IsLit(map.pixels[y * map.width + x]); };
    Box frame{map.width, 0, -1, 0};
    for (int x = 0; x < map.width; ++x) {
        int count = 0;
        for (int y = 0; y < map.height; ++y)
            count += lit(x, y) && !IsLit(seen.pixels[y * map.width + x]);
        if (count < map.height / 2) continue;
        frame.left = std::min(frame.left, x);
        frame.right = std::max(frame.right, x);
    }
    if (frame.right < 0) return {};
    // The top line of the frame: the first row lit across more than half of it in the map and not in the view.
    const auto acrossTheTop = [&](int y) {
        int count = 0;
        for (int x = frame.left; x <= frame.right; ++x)
            count += lit(x, y) && !IsLit(seen.pixels[y * map.width + x]);
        return count > (frame.right - frame.left) / 2;
    };
    while (frame.top < map.height / 2 && !acrossTheTop(frame.top))
        ++frame.top;
    frame.bottom = map.height / 2;
    while (frame.bottom + 1 < map.height && lit(frame.left, frame.bottom + 1))
        ++frame.bottom;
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

// A part of the view's window, from 0 to 1 across it, with y up.
struct Part {
    double left = 0, bottom = 0, right = 1, top = 1;
};

// Within the frame that the map draws round the view's window, less its lines and the corner with the sign of the
// coordinate system, the map shows every line that the view showed and none that it did not, to a pixel; in each of
// the parts, less a few pixels at their borders, when given.
void ExpectTheSameInsideTheFrame(Picture seen, Picture flat, const std::vector<Part>& parts = {Part{}}) {
    ASSERT_EQ(seen.width, flat.width);
    ASSERT_EQ(seen.height, flat.height);
    const Box frame = FrameOf(flat, seen);
    ASSERT_GT(frame.right - frame.left, seen.width / 2);
    ASSERT_GT(frame.bottom - frame.top, seen.height / 2);
    constexpr int kFrameLines = 3, kTabs = 8, kAxesSign = 130;
    const Box inside{frame.left + kFrameLines, frame.top + kTabs, frame.right - kFrameLines,
                     frame.bottom - kFrameLines};
    // The sign of the coordinate system in the lower left corner differs between 3D and plan.
    for (Picture* picture : {&seen, &flat})
        for (int y = inside.bottom - kAxesSign; y <= inside.bottom; ++y)
            for (int x = inside.left; x < inside.left + kAxesSign; ++x)
                picture->pixels[y * picture->width + x] = kBackground;
    constexpr int kCrumb = 3;
    for (const Part& part : parts) {
        const auto across = [&](double share) {
            return int(std::lround(frame.left + share * (frame.right - frame.left)));
        };
        const auto down = [&](double share) {
            return int(std::lround(frame.bottom - share * (frame.bottom - frame.top)));
        };
        const Box box{std::max(inside.left, across(part.left) + kFrameLines),
                      std::max(inside.top, down(part.top) + kFrameLines),
                      std::min(inside.right, across(part.right) - kFrameLines),
                      std::min(inside.bottom, down(part.bottom) - kFrameLines)};
        EXPECT_LE(LargestUnmatchedPatch(seen, flat, box), kCrumb) << "seen in the view, missing from the map";
        EXPECT_LE(LargestUnmatchedPatch(flat, seen, box), kCrumb) << "in the map, hidden in the view";
    }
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

// Hidden-line views of the apartment from two sides, and its plan: the new drawing, zoomed to the same window, shows
// every line that the view showed and none that it hid or masked, to a pixel.
TEST_F(FlatMap, ViewsOfTheApartmentLookAsTheirFlatMaps) {
    for (const std::string view :
         {"VPOINT|-1,-2,1|VSCURRENT|H|ZOOM|E|", "VPOINT|1,-2,0.7|VSCURRENT|H|ZOOM|E|", "ZOOM|E|"}) {
        SCOPED_TRACE(view);
        const Drawing map =
            desk_->Play(view + ":shot seen.png|" + "TMap2D|:file map.dxf|Y|:shot map.png|", "apartment.dxf");
        EXPECT_THAT(map.transcript, HasSubstr("是否进行消除重线"));
        ASSERT_THAT(map.OfType("LINE"), Not(IsEmpty()));
        EXPECT_THAT(map.Walls(), IsEmpty());
        ExpectTheSameInsideTheFrame(Shot("seen.png"), Shot("map.png"));
    }
}

}  // namespace

namespace {

// Two lines that lie 3 apart along half their length, and two that lie 8 apart, in the drawing's unit: 1 for
// millimetres, 0.001 for metres.
std::string NearlyDoubledLines(double unit) {
    const auto at = [unit](double x, double y) {
        std::ostringstream point;
        point << x * unit << "," << y * unit;
        return point.str();
    };
    std::string lines = unit < 1 ? "TUnionScale|B||" : "";
    for (const auto& [from, to] : {std::pair{at(0, 0), at(1000, 0)},
                                   {at(500, 3), at(1500, 3)},
                                   {at(0, 500), at(1000, 500)},
                                   {at(0, 508), at(1000, 508)}})
        lines += "LINE|" + from + "|" + to + "||";
    return lines + "ZOOM|E|";
}

// Answering no keeps every line; yes joins those that lie on one another within 6 mm, which in a drawing in metres
// is 6 thousandths.
TEST(FlatMapOfAPlan, DuplicatesGoWhenTheUserAgrees) {
    constexpr int kFrame = 4;
    const struct {
        double unit;
        const char* answer;
        std::size_t lines;
    } cases[] = {{1, "N", 4}, {1, "Y", 3}, {0.001, "N", 4}, {0.001, "Y", 3}};
    for (const auto& [unit, answer, lines] : cases) {
        SCOPED_TRACE(std::to_string(unit) + answer);
        const Drawing map = Play(NearlyDoubledLines(unit) + "TMap2D|:file map.dxf|" + answer + "|");
        EXPECT_THAT(map.OfType("LINE"), SizeIs(lines + kFrame));
    }
}

// Arcs that overlap become one, and a circle drawn twice, a little apart, one.
TEST(FlatMapOfAPlan, DuplicateArcsAndCirclesGoToo) {
    const Drawing map = Play(
        "ARC|1000,0|0,1000|-1000,0|ARC|0,1000|-1000,0|0,-1000|CIRCLE|5000,0|500|"
        "CIRCLE|5003,0|500|ZOOM|E|TMap2D|:file map.dxf|Y|");
    EXPECT_THAT(map.OfType("CIRCLE"), SizeIs(1));
    ASSERT_THAT(map.OfType("ARC"), SizeIs(1));
    const Json arc = map.OfType("ARC")[0];
    EXPECT_NEAR(arc["radius"].Number(), 1000, 1e-6);
    const double sweep = std::remainder(arc["endAngle"].Number() - arc["startAngle"].Number() - kPi, 2 * kPi) + kPi;
    EXPECT_NEAR(sweep, 1.5 * kPi, 1e-6) << "from 0 round to 270 degrees";
}

// A plan keeps its arcs and texts as they are, where they are; the map of it is made once, and a drawing opened
// from the template afterwards stays empty.
TEST(FlatMapOfAPlan, KeepsCirclesAndTextsAndIsDrawnOnce) {
    const Desk desk;
    const Drawing map = desk.Play("CIRCLE|2000,1000|500|TEXT|0,0|350|0|客厅||ZOOM|E|TMap2D|:file map.dxf|Y|");
    EXPECT_THAT(map.OfType("CIRCLE"), ElementsAre(AllOf(With("center", IsPoint(2000, 1000)), With("radius", 500))));
    EXPECT_THAT(map.OfType("TEXT"), ElementsAre(AllOf(With("text", "客厅"), With("position", IsPoint(0, 0)),
                                                      With("height", 350), With("rotation", 0))));
    const Drawing again = desk.Play("IMap2DPrep|:file again.dxf|", "map.dxf");
    EXPECT_THAT(again.entities, IsEmpty());
    // The dashes keep the viewed drawing's overall scale, not the template's.
    const Drawing dashed = Play("LTSCALE|35|LINE|0,0|6000,0||ZOOM|E|TMap2D|:file map.dxf|Y|LTSCALE||");
    EXPECT_THAT(dashed.transcript, HasSubstr("LTSCALE 的新值 <35>"));
}

// A drawing that is open is not overwritten, and no drawing is opened in its place. A map refused there, or whose
// file was not chosen, leaves no picture waiting for the next drawing.
TEST(FlatMapOfAPlan, RefusesADrawingThatIsOpen) {
    const Desk desk;
    desk.Play("LINE|0,0|1000,0||SAVEAS|:file plan.dxf|");
    for (const std::string answer : {":file plan.dxf", ":file"}) {
        SCOPED_TRACE(answer);
        const Drawing kept = desk.Play("TMap2D|" + answer + "|_IMap2D|", "plan.dxf");
        if (answer != ":file") {
            EXPECT_THAT(kept.transcript, HasSubstr("不能覆盖生成" + desk.File("plan.dxf")));
        }
        EXPECT_THAT(kept.OfType("LINE"), ElementsAre(Runs(0, 0, 1000, 0)));
    }
}

// A drawing that is there and not open is replaced by the new map: what it held is gone.
TEST(FlatMapOfAPlan, ReplacesADrawingThatIsNotOpen) {
    const Desk desk;
    desk.Play("CIRCLE|0,0|500|SAVEAS|:file old.dxf|");
    const Drawing map = desk.Play("LINE|0,0|1000,0||ZOOM|E|TMap2D|:file old.dxf|N|");
    EXPECT_THAT(map.OfType("CIRCLE"), IsEmpty());
    EXPECT_THAT(map.OfType("LINE"), SizeIs(1 + 4)) << "the line and the frame round the window";
    EXPECT_THAT(map.transcript, Not(HasSubstr("不能覆盖生成")));
    // On disk, before it is saved, the file is the template's copy.
    EXPECT_THAT(desk.Play("", "old.dxf").OfType("CIRCLE"), IsEmpty());
}

// A wire frame keeps the edges that the hidden-line view leaves out: of a wall 6000 long, 240 thick and 3000 high,
// seen from a corner, the three that meet at its far lower corner, each shortened by the view to √(2/3).
TEST(FlatMapOf3D, AWireFrameKeepsTheEdgesThatAHiddenLineViewHides) {
    const auto length = [](const std::string& style) {
        double total = 0;
        for (const Json& line :
             Play("TWALL|0,0|6000,0|||VPOINT|-1,-1,1|VSCURRENT|" + style + "|ZOOM|E|TMap2D|:file map.dxf|Y|")
                 .OfType("LINE")) {
            const Json &from = line["start"], &to = line["end"];
            total += std::hypot(to[0].Number() - from[0].Number(), to[1].Number() - from[1].Number());
        }
        return total;
    };
    EXPECT_NEAR(length("W") - length("H"), (6000 + 240 + 3000) * std::sqrt(2.0 / 3), 10);
}

// Seen from straight above in a hidden-line style, a wall 3000 high hides the door in it: the map shows the wall's top,
// not the plan's door leaf and label. In the plan's own style the plan is drawn.
TEST(FlatMapOf3D, FromStraightAboveAHiddenLineViewShowsTheTopsOfTheBodies) {
    const std::string model = "TWALL|0,0|6000,0|||TOpening|3000,0|:esc|:esc|VPOINT|0,0,1|";
    const Drawing hidden = Play(model + "VSCURRENT|H|ZOOM|E|TMap2D|:file map.dxf|N|");
    EXPECT_THAT(hidden.OfType("ARC"), IsEmpty());
    EXPECT_THAT(hidden.OfType("TEXT"), IsEmpty());
    EXPECT_NEAR(TotalLength(LinesInsideTheFrame(hidden)), 2 * (6000 + 240), 1);
    const Drawing plan = Play(model + "VSCURRENT|2|ZOOM|E|TMap2D|:file map.dxf|N|");
    EXPECT_THAT(plan.OfType("ARC"), SizeIs(1));
    EXPECT_THAT(plan.OfType("TEXT"), SizeIs(1));
}

// A wall with a window and a balcony before it, 3000 by 1500, whose parapets are 100 thick and 1000 high over its
// floor at -100, seen from the south west and above. The parapets' outer faces hide the lower edges of their inner
// faces, at y = -1520 and x = 1100; however small the view shows the model, those stay hidden, and the map keeps the
// same lines. The map's plane is the view's: x along (2, -1, 0) / √5 and y along (1, 2, 5) / √30.
TEST(FlatMapOf3D, ABalconyParapetHidesItsBackEdgesAtEveryZoom) {
    const std::string model =
        "TWALL|0,0|6000,0|||TOpening|:click 32843|:set 1090 1500|:click 32817|2500,50|:esc|"
        "TBalcony|4000,-120|1000,-120||:esc|VPOINT|-1,-2,1|VSCURRENT|H|ZOOM|E|";
    const auto page = [](double x, double y, double z) {
        return std::pair{(2 * x - y) / std::sqrt(5.0), (x + 2 * y + 5 * z) / std::sqrt(30.0)};
    };
    const auto edge = [&](std::array<double, 3> a, std::array<double, 3> b) {
        const auto [x0, y0] = page(a[0], a[1], a[2]);
        const auto [x1, y1] = page(b[0], b[1], b[2]);
        return Line2d{x0, y0, x1, y1};
    };
    const Line2d front = edge({1100, -1520, -100}, {3900, -1520, -100});
    const Line2d side = edge({1100, -1520, -100}, {1100, -120, -100});
    const Line2d frontTop = edge({1100, -1520, 900}, {3900, -1520, 900});
    std::vector<double> lengths;
    for (const std::string zoom : {"", "ZOOM|0.25X|", "ZOOM|0.02X|"}) {
        SCOPED_TRACE(zoom);
        const std::vector<Line2d> lines = LinesInsideTheFrame(Play(model + zoom + "TMap2D|:file map.dxf|N|"));
        EXPECT_NEAR(Covered(lines, frontTop), frontTop.Length(), 1) << "the upper edge shows over the parapet";
        EXPECT_NEAR(Covered(lines, front), 0, 1);
        EXPECT_NEAR(Covered(lines, side), 0, 1);
        lengths.push_back(TotalLength(lines));
    }
    EXPECT_NEAR(lengths[1], lengths[0], 1);
    EXPECT_NEAR(lengths[2], lengths[0], 1);
}

// A circle seen at a slant becomes the same chords however small the view shows it: chords of an arc that stray from
// it by a thousandth of its radius, about 71 round it.
TEST(FlatMapOf3D, ACircleSeenAtASlantBecomesTheSameChordsAtEveryZoom) {
    std::vector<std::vector<Line2d>> maps;
    for (const std::string zoom : {"", "ZOOM|0.25X|"})
        maps.push_back(LinesInsideTheFrame(
            Play("CIRCLE|0,0|1000|VPOINT|-1,-2,1|VSCURRENT|H|ZOOM|E|" + zoom + "TMap2D|:file map.dxf|N|")));
    EXPECT_NEAR(double(maps[0].size()), kPi / std::acos(1 - 1e-3), 2);
    EXPECT_EQ(maps[1].size(), maps[0].size());
    EXPECT_NEAR(TotalLength(maps[1]), TotalLength(maps[0]), 1e-3);
}

// Seen from the south over a wall 2000 long, a text on the ground behind it loses the half that the wall hides and
// leaves the strokes of the other half; a text that nothing hides stays a text.
TEST(FlatMapOf3D, ATextPartlyHiddenLeavesTheStrokesThatShow) {
    const Drawing map = Play(
        "TWALL|-1000,-2000|1000,-2000|||TEXT|0,0|500|0|客厅卧室||TEXT|6000,0|500|0|厨房||"
        "VPOINT|0,-1,0.5|VSCURRENT|H|ZOOM|E|TMap2D|:file map.dxf|N|");
    EXPECT_THAT(map.OfType("TEXT"), ElementsAre(With("text", "厨房")));
    int strokes = 0;
    for (const Json& line : map.OfType("LINE")) {
        const Json &from = line["start"], &to = line["end"];
        const double length = std::hypot(to[0].Number() - from[0].Number(), to[1].Number() - from[1].Number());
        if (line["layer"].Text() != "0" || length > 500) continue;
        ++strokes;
        EXPECT_GE(std::min(from[0].Number(), to[0].Number()), 1000 - 1);
        EXPECT_LE(std::max(from[0].Number(), to[0].Number()), 2000 + 1);
    }
    EXPECT_GT(strokes, 20);
}

}  // namespace

namespace {

struct Rectangle {
    double left, bottom, right, top;
    bool Holds(const Json& point) const {
        constexpr double kTolerance = 1e-6;
        return point[0].Number() >= left - kTolerance && point[0].Number() <= right + kTolerance &&
               point[1].Number() >= bottom - kTolerance && point[1].Number() <= top + kTolerance;
    }
};

// Where a rectangle of the sheet lies in its window, which the map's frame goes round: the lines that reach
// farthest out.
Part PartOfTheWindow(const Drawing& map, const Rectangle& on) {
    double left = 1e9, bottom = 1e9, right = -1e9, top = -1e9;
    for (const Json& line : map.OfType("LINE"))
        for (const Json* end : {&line["start"], &line["end"]}) {
            left = std::min(left, (*end)[0].Number());
            right = std::max(right, (*end)[0].Number());
            bottom = std::min(bottom, (*end)[1].Number());
            top = std::max(top, (*end)[1].Number());
        }
    return {(on.left - left) / (right - left), (on.bottom - bottom) / (top - bottom),
            (on.right - left) / (right - left), (on.top - bottom) / (top - bottom)};
}

// A sheet with a plan viewport at 1:100, 100 by 40, onto a ring of walls 6000 by 4000, and a hidden-line viewport
// onto them beside it. The map shows the walls in each viewport at its scale, cut where the viewport ends: in the plan
// the outer lines of the long walls lie outside, the ends of the short ones are cut at its border. Seen on screen, the
// map looks as the sheet did.
TEST(FlatMapOfALayout, ShowsWhatItsViewportsShowCutAtTheirBorders) {
    const Desk desk;
    const Drawing map = desk.Play(
        "TWALL|0,0|6000,0|6000,4000|0,4000|C||TILEMODE|0|MVIEW|20,20|120,60|MVIEW|140,20|260,100|MSPACE|"
        "VPOINT|-1,-2,1|VSCURRENT|H|ZOOM|E|CVPORT|2|ZOOM|E|ZOOM|0.01XP|PSPACE|ZOOM|E|:shot sheet.png|"
        "TMap2D|:file map.dxf|N|:shot map.png|");
    constexpr Rectangle kPlan{20, 20, 120, 60}, kSeen{140, 20, 260, 100};
    std::vector<std::array<double, 4>> inPlan;
    int inSeen = 0;
    for (const Json& line : map.OfType("LINE")) {
        if (line["layer"].Text() != "WALL") continue;
        const Json &from = line["start"], &to = line["end"];
        if (kPlan.Holds(from) && kPlan.Holds(to)) {
            // In order, whichever way the line runs.
            std::array<double, 4> ends{from[0].Number(), from[1].Number(), to[0].Number(), to[1].Number()};
            if (std::pair(ends[0], ends[1]) > std::pair(ends[2], ends[3])) ends = {ends[2], ends[3], ends[0], ends[1]};
            for (double& end : ends)
                end = std::round(end * 100) / 100;
            inPlan.push_back(ends);
        } else {
            EXPECT_TRUE(kSeen.Holds(from) && kSeen.Holds(to))
                << from[0].Number() << "," << from[1].Number() << " to " << to[0].Number() << "," << to[1].Number();
            ++inSeen;
        }
    }
    // The walls' middle is the plan viewport's: 70, 40. Outside 62.4 by 42.4, inside 57.6 by 37.6.
    EXPECT_THAT(inPlan, UnorderedElementsAre(std::array{38.8, 20.0, 38.8, 60.0}, std::array{101.2, 20.0, 101.2, 60.0},
                                             std::array{41.2, 21.2, 41.2, 58.8}, std::array{98.8, 21.2, 98.8, 58.8},
                                             std::array{41.2, 21.2, 98.8, 21.2}, std::array{41.2, 58.8, 98.8, 58.8}));
    EXPECT_GT(inSeen, 9) << "the edges of the walls seen from a corner";
    // On screen, inside the viewports, whose borders the sheet draws dimmed, the map looks as the sheet.
    const auto part = [&](const Rectangle& on) { return PartOfTheWindow(map, on); };
    const auto shot = [&](const std::string& name) {
        return ReadPicture(CString::FromUtf8(desk.File(name))).value_or(Picture{});
    };
    ExpectTheSameInsideTheFrame(shot("sheet.png"), shot("map.png"), {part(kPlan), part(kSeen)});
}

}  // namespace

namespace {

// Of two viewports onto the walls, the left one leaves them out when it is turned off or freezes their layer; the
// right one still shows them.
TEST(FlatMapOfALayout, LeavesOutWhatAViewportDoesNotShow) {
    constexpr Rectangle kLeft{20, 20, 120, 100}, kRight{140, 20, 240, 100};
    const struct {
        const char* change;
        std::size_t inLeft;
    } cases[] = {{"", 8}, {"TFreezeLayer|:check 5665 on|3000,0||", 0}, {"PSPACE|MVIEW|OFF|20,60||", 0}};
    for (const auto& [change, inLeft] : cases) {
        SCOPED_TRACE(change);
        const Drawing map = Play(
            "TWALL|0,0|6000,0|6000,4000|0,4000|C||TILEMODE|0|MVIEW|20,20|120,100|MVIEW|140,20|240,100|MSPACE|ZOOM|E|"
            "CVPORT|2|ZOOM|E|" +
            std::string(change) + "PSPACE|ZOOM|E|TMap2D|:file map.dxf|N|");
        std::size_t left = 0, right = 0;
        for (const Json& line : map.OfType("LINE")) {
            if (line["layer"].Text() != "WALL") continue;
            const bool inTheLeft = kLeft.Holds(line["start"]) && kLeft.Holds(line["end"]);
            left += inTheLeft;
            right += !inTheLeft && kRight.Holds(line["start"]) && kRight.Holds(line["end"]);
        }
        EXPECT_EQ(left, inLeft);
        EXPECT_EQ(right, 8u);
    }
}

}  // namespace

namespace {

// A viewport that looks through a camera's perspective comes out on the map as the sheet shows it.
TEST(FlatMapOfALayout, AViewportInPerspectiveLooksAsOnTheSheet) {
    const Desk desk;
    const Drawing map = desk.Play(
        "TWALL|0,0|6000,0|6000,4000|0,4000|C||TILEMODE|0|MVIEW|140,20|260,100|MSPACE|"
        "CAMERA|3000,-9000,4000|3000,2000,0||VSCURRENT|H|PSPACE|ZOOM|E|:shot sheet.png|"
        "TMap2D|:file map.dxf|N|:shot map.png|");
    ASSERT_THAT(map.OfType("LINE"), Not(IsEmpty()));
    const auto shot = [&](const std::string& name) {
        return ReadPicture(CString::FromUtf8(desk.File(name))).value_or(Picture{});
    };
    constexpr Rectangle kViewport{140, 20, 260, 100};
    ExpectTheSameInsideTheFrame(shot("sheet.png"), shot("map.png"), {PartOfTheWindow(map, kViewport)});
}

}  // namespace
