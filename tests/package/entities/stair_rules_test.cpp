// The rules that stairs keep without a dialog: how heights and risers follow each other, and what a file may hold.
#include "package/entities/stairs/stair_rules.h"

#include <cmath>
#include <functional>
#include <memory>

#include "host/db/fields.h"
#include "host/db/object_ptr.h"
#include "host/dxf/dxf_file.h"
#include "package/entities/stairs/corner_stairs.h"
#include "package/entities/stairs/cross_stairs.h"
#include "package/entities/stairs/flights.h"
#include "package/entities/stairs/multi_stair.h"
#include "package/entities/stairs/rect_stair.h"
#include "package/entities/stairs/split_stairs.h"
#include "support/editor_fixture.h"

namespace {

using StairRules = Editor;

// Finds the least z over the bodies by taking the lower corner of each one's extents. A stair
// without bodies gives back the starting 1e300, so a comparison with an elevation fails for it
// instead of passing on nothing.
double Lowest(const TDbStairBase& stair) {
    double lowest = 1e300;
    for (const Mesh3d& body : stair.Bodies())
        lowest = std::min(lowest, body.Extents().minPoint().z);
    return lowest;
}

// Gives a child of the record for writing. `Find` returns a pointer to const, and the cast lifts
// that for a record that the caller already holds as changeable. The name must be one that the
// record has, because a null result is dereferenced here.
FieldValue& Child(FieldValue& record, std::string_view name) {
    return *const_cast<FieldValue*>(record.Find(name));
}

}  // namespace

// Each case starts from the same rise, makes one change and compares refusal, height and risers. A
// new step height keeps the height and recounts the risers: 3000 / 170 is 17.6, which becomes 18,
// and 3000 / 2000 is 1.5, which becomes 2. At 3500 the count would be 1, so it is refused.
TEST(StairRise, HeightsStepHeightsAndRisersFollowEachOther) {
    // From a stair of 3000 in 20 risers of 150.
    const struct {
        std::function<StairRefusal(StairRise&)> act;
        // Null means that the change must be taken. Counts above the upper bound fall under this
        // too: `TakeSteps(99999)` and a step height of 0.0001 are brought to `kMostStairSteps`
        // without a refusal, while counts below 2 are refused.
        const wchar_t* refusal;
        // The height expected afterwards. A new one is measured against two risers of the current
        // 150: 299.9995 is within the tolerance of 300 and is taken as it stands, not rounded up,
        // while 299 is refused.
        double height;
        int steps;
    } cases[] = {
        {[](StairRise& r) { return r.TakeStepHeight(170); }, nullptr, 3000, 18},
        {[](StairRise& r) { return r.TakeStepHeight(200); }, nullptr, 3000, 15},
        {[](StairRise& r) { return r.TakeStepHeight(2000); }, nullptr, 3000, 2},
        {[](StairRise& r) { return r.TakeStepHeight(3500); },
         L"新踏步高度将造成踏步数小于2，请重新输入或先增大梯段高度!", 3000, 20},
        {[](StairRise& r) { return r.TakeStepHeight(0); }, L"踏步高度大小!", 3000, 20},
        {[](StairRise& r) { return r.TakeStepHeight(std::nan("")); }, L"踏步高度大小!", 3000, 20},
        // A new height keeps the step height about as it was.
        {[](StairRise& r) { return r.TakeHeight(3300); }, nullptr, 3300, 22},
        {[](StairRise& r) { return r.TakeHeight(2 * 150 - 0.0005); }, nullptr, 299.9995, 2},
        {[](StairRise& r) { return r.TakeHeight(299); }, L"梯段高度太小!", 3000, 20},
        {[](StairRise& r) { return r.TakeSteps(10); }, nullptr, 3000, 10},
        {[](StairRise& r) { return r.TakeSteps(1); }, L"踏步数必需大于1!", 3000, 20},
        {[](StairRise& r) { return r.TakeSteps(99999); }, nullptr, 3000, kMostStairSteps},
        {[](StairRise& r) { return r.TakeStepHeight(0.0001); }, nullptr, 3000, kMostStairSteps},
    };
    for (const auto& c : cases) {
        // Built anew for each case, so the expected values of a refused change are simply the
        // starting 3000 and 20.
        StairRise rise(3000, 20);
        const StairRefusal refusal = c.act(rise);
        // A missing refusal and a null expectation both become the empty string, so one comparison
        // covers taken and refused changes and also checks the wording.
        EXPECT_EQ(refusal.value_or(L""), CString(c.refusal ? c.refusal : L"")) << c.height << " " << c.steps;
        EXPECT_EQ(rise.Height(), c.height);
        EXPECT_EQ(rise.Steps(), c.steps);
    }
}

// 170 does not divide 3000, so the step height cannot stay as typed: with 18 risers it becomes
// 3000 / 18, about 166.67.
TEST(StairRise, TheHeightIsTheRisersTimesTheStepHeightExactly) {
    StairRise rise(3000, 20);
    ASSERT_FALSE(rise.TakeStepHeight(170));
    EXPECT_EQ(rise.Steps(), 18);
    // Compared without a tolerance on purpose. A step height stored after rounding to 166.67 would
    // give 3000.06 here, and one left at the typed 170 would give 3060.
    EXPECT_EQ(rise.StepHeight() * rise.Steps(), 3000);
}

// The equal share is the total divided by the number of flights, rounded down, and the last flight
// takes the rest. For 20 risers in three flights the share is 6 and the last is 20 - 2 * 6 = 8;
// for 31 they are 10 and 11.
TEST(SplitRise, TheFlightsShareTheTotalAndKeepTheirBounds) {
    const struct {
        // The bounds of the total follow from this number: at least 2 risers a flight, so 4 or 6,
        // and at most 255 a flight, so 510 or 765. One more, 511 or 766, would put 256 in the last
        // flight.
        int flights;
        std::function<StairRefusal(SplitRise&)> act;
        const wchar_t* refusal;
        // A height must hold enough risers of the current 150: 600 gives 4 and is taken for two
        // flights, while 500 gives 3.3 and is refused. 12000 would give only 80 risers, well
        // within the flights' bounds, so it is the height's own upper bound that refuses it.
        double height;
        // A step height is turned into a count to the nearest whole riser: 3000 / 170 gives 18,
        // and 3000 / 900 is 3.3, which gives 3 and is refused for two flights. Rounding up would
        // have let the 900 through as 4.
        int total;
        int share;
        int last;
    } cases[] = {
        // Two flights of ten, or three: the last takes what the equal shares leave.
        {2, [](SplitRise&) { return StairRefusal(); }, nullptr, 3000, 20, 10, 10},
        {2, [](SplitRise& r) { return r.TakeTotal(21); }, nullptr, 3000, 21, 10, 11},
        {3, [](SplitRise& r) { return r.TakeTotal(31); }, nullptr, 3000, 31, 10, 11},
        {2, [](SplitRise& r) { return r.TakeTotal(3); }, L"总踏步数至少为4!", 3000, 20, 10, 10},
        {3, [](SplitRise& r) { return r.TakeTotal(5); }, L"总踏步数至少为6!", 3000, 20, 6, 8},
        // 255 is the most a flight holds.
        {2, [](SplitRise& r) { return r.TakeTotal(510); }, nullptr, 3000, 510, 255, 255},
        {2, [](SplitRise& r) { return r.TakeTotal(511); }, L"踏步数太多!", 3000, 20, 10, 10},
        {3, [](SplitRise& r) { return r.TakeTotal(765); }, nullptr, 3000, 765, 255, 255},
        {3, [](SplitRise& r) { return r.TakeTotal(766); }, L"踏步数太多!", 3000, 20, 6, 8},
        // A height keeps the step height of 150; a step height counts the risers the height holds.
        {2, [](SplitRise& r) { return r.TakeHeight(3300); }, nullptr, 3300, 22, 11, 11},
        {2, [](SplitRise& r) { return r.TakeHeight(600); }, nullptr, 600, 4, 2, 2},
        {2, [](SplitRise& r) { return r.TakeHeight(500); }, L"楼梯高度不正确", 3000, 20, 10, 10},
        {3, [](SplitRise& r) { return r.TakeHeight(800); }, L"楼梯高度不正确", 3000, 20, 6, 8},
        {2, [](SplitRise& r) { return r.TakeHeight(12000); }, L"楼梯高度不正确", 3000, 20, 10, 10},
        {2, [](SplitRise& r) { return r.TakeHeight(std::nan("")); }, L"楼梯高度不正确", 3000, 20, 10, 10},
        {2, [](SplitRise& r) { return r.TakeStepHeight(170); }, nullptr, 3000, 18, 9, 9},
        {2, [](SplitRise& r) { return r.TakeStepHeight(900); },
         L"新踏步高度将造成踏步数小于4，请重新输入或先增大梯段高度!", 3000, 20, 10, 10},
        {3, [](SplitRise& r) { return r.TakeStepHeight(600); },
         L"新踏步高度将造成踏步数小于6，请重新输入或先增大梯段高度!", 3000, 20, 6, 8},
        {2, [](SplitRise& r) { return r.TakeStepHeight(0); },
         L"新踏步高度将造成踏步数小于4，请重新输入或先增大梯段高度!", 3000, 20, 10, 10},
        {2, [](SplitRise& r) { return r.TakeStepHeight(5); },
         L"新踏步高度将造成踏步数小于4，请重新输入或先增大梯段高度!", 3000, 20, 10, 10},
    };
    for (const auto& c : cases) {
        // The third argument is what changes the starting split: 20 risers begin as 10 and 10 in
        // two flights, but as 6, 6 and 8 in three. Refused cases therefore expect different shares
        // for the same total.
        SplitRise rise(3000, 20, c.flights);
        const StairRefusal refusal = c.act(rise);
        EXPECT_EQ(refusal.value_or(L""), CString(c.refusal ? c.refusal : L"")) << c.height << " " << c.total;
        EXPECT_EQ(rise.Height(), c.height);
        EXPECT_EQ(rise.Total(), c.total);
        EXPECT_EQ(rise.Share(), c.share);
        EXPECT_EQ(rise.Last(), c.last);
        // The step height is derived from the height and the total, so this holds after refused
        // changes too. It has no tolerance, so a step height kept from before a new total would
        // fail: 150 * 21 is 3150, not 3000.
        EXPECT_EQ(rise.StepHeight() * rise.Total(), rise.Height());
    }
}

// Both bounds are themselves allowed: -400 and 1e6 pass, while -400.5 and 1e6 + 1 do not. A
// negative extension means that the rail stops short.
TEST(RailExtension, AHandrailRunsOnAtMostAKilometreAndStopsShortAtMostByItsBound) {
    const struct {
        // Empty stands for a field without a number. It is refused with the caller's own text, as
        // is a NaN. A NaN compares false with any bound, so a check written only as "below the
        // least" would let it pass.
        std::optional<double> extension;
        const wchar_t* refusal;
    } cases[] = {
        {60, nullptr},         {0, nullptr},           {-400, nullptr},
        {-400.5, L"短"},       {1e6, nullptr},         {1e6 + 1, L"数值太大！"},
        {1e12, L"数值太大！"}, {1e308, L"数值太大！"}, {std::nullopt, L"短"},
        {std::nan(""), L"短"},
    };
    for (const auto& c : cases) {
        // The lower bound and its text come from the caller, while the text for a number that is
        // too large is fixed in the function. The cases tell the two apart by wording, not only by
        // the fact of a refusal.
        const StairRefusal refusal = RailExtensionRefusal(c.extension, -400, L"短");
        EXPECT_EQ(refusal.value_or(L""), CString(c.refusal ? c.refusal : L"")) << c.extension.value_or(-1);
    }
}

// Stairwell, flight and well are tied by well = stairwell - 2 * flight, which starts as 2560 - 2 *
// 1230 = 100. A new well changes the flights and leaves the stairwell: 300 gives (2560 - 300) / 2
// = 1130. A well of 0 is allowed, with flights of 1280 that meet.
TEST(TwoFlightWidths, TheWellIsWhatTheFlightsLeaveOfTheStairwell) {
    // A stairwell of 2560 with flights of 1230; none narrower than 1000 is taken.
    const struct {
        // A new stairwell keeps the flights where they fit: 3000 leaves them at 1230 with a well
        // of 540. Two flights of 1230 need 2460, so at 2000 each is cut to 1000 and the well
        // becomes 0.
        std::function<StairRefusal(TwoFlightWidths&)> act;
        const wchar_t* refusal;
        // Both are checked after refusals too, so a change that altered the stairwell before
        // finding that the flights do not fit would be caught.
        double stairwell, flight;
    } cases[] = {
        {[](TwoFlightWidths& w) { return w.TakeWell(300); }, nullptr, 2560, 1130},
        {[](TwoFlightWidths& w) { return w.TakeWell(0); }, nullptr, 2560, 1280},
        {[](TwoFlightWidths& w) { return w.TakeWell(-1); }, L"井宽太小!", 2560, 1230},
        {[](TwoFlightWidths& w) { return w.TakeWell(2560); }, L"井宽必须小于梯间宽，请重新输入或先增大梯间宽!", 2560,
         1230},
        {[](TwoFlightWidths& w) { return w.TakeFlight(1280); }, nullptr, 2560, 1280},
        {[](TwoFlightWidths& w) { return w.TakeFlight(1300); }, L"梯段宽度总和超过了梯间宽，请重新输入或先增大梯间宽!",
         2560, 1230},
        {[](TwoFlightWidths& w) { return w.TakeFlight(1e308); }, L"梯段宽度总和超过了梯间宽，请重新输入或先增大梯间宽!",
         2560, 1230},
        {[](TwoFlightWidths& w) { return w.TakeFlight(0); }, L"梯段宽度太小!", 2560, 1230},
        // A narrower stairwell halves flights that no longer fit.
        {[](TwoFlightWidths& w) { return w.TakeStairwell(2000); }, nullptr, 2000, 1000},
        {[](TwoFlightWidths& w) { return w.TakeStairwell(3000); }, nullptr, 3000, 1230},
        {[](TwoFlightWidths& w) { return w.TakeStairwell(1000); }, L"梯间宽太小,请重新输入或先减小梯段宽!", 2560, 1230},
        {[](TwoFlightWidths& w) { return w.TakeStairwell(1e308); }, L"数值太大！", 2560, 1230},
    };
    for (const auto& c : cases) {
        TwoFlightWidths widths(2560, 1230, 1000);
        const StairRefusal refusal = c.act(widths);
        EXPECT_EQ(refusal.value_or(L""), CString(c.refusal ? c.refusal : L"")) << c.stairwell << " " << c.flight;
        EXPECT_EQ(widths.Stairwell(), c.stairwell);
        EXPECT_EQ(widths.Flight(), c.flight);
        // The well is checked against the expected widths rather than listed in the cases. This
        // shows that it follows from the other two and cannot keep an old value of its own.
        EXPECT_EQ(widths.Well(), c.stairwell - 2 * c.flight);
    }
}

// The flights here are equal, so risers that do not divide by three are dropped rather than given
// to the last flight, unlike in a split rise. A height of 3600 at the step height of 166.67 holds
// 21.6 risers, which makes 7 a flight.
TEST(EqualFlightsRise, EachFlightKeepsItsShareOfTheRisersWithinItsBounds) {
    // 3000 in three flights of 6 risers: step height 166.67.
    const struct {
        std::function<StairRefusal(EqualFlightsRise&)> act;
        const wchar_t* refusal;
        // The upper bound of 10000 is itself allowed and 10001 is not. A refused height leaves the
        // old 3000 in place.
        double height;
        // The count for one flight, not for the stair; it must lie between 2 and 255. A step
        // height of 600 gives 5 risers, so 1 a flight, and a step height of 1 gives 1000 a flight;
        // both are refused.
        int flightSteps;
    } cases[] = {
        {[](EqualFlightsRise& r) { return r.TakeStepHeight(125); }, nullptr, 3000, 8},
        // 20 risers: the two over three flights of 6 are dropped.
        {[](EqualFlightsRise& r) { return r.TakeStepHeight(150); }, nullptr, 3000, 6},
        {[](EqualFlightsRise& r) { return r.TakeStepHeight(600); }, L"踏步高度不正确", 3000, 6},
        {[](EqualFlightsRise& r) { return r.TakeStepHeight(0); }, L"踏步高度不正确", 3000, 6},
        {[](EqualFlightsRise& r) { return r.TakeStepHeight(1); }, L"踏步高度不正确", 3000, 6},
        {[](EqualFlightsRise& r) { return r.TakeHeight(3600); }, nullptr, 3600, 7},
        {[](EqualFlightsRise& r) { return r.TakeHeight(10000); }, nullptr, 10000, 20},
        {[](EqualFlightsRise& r) { return r.TakeHeight(10001); }, L"楼梯高度不正确", 3000, 6},
        {[](EqualFlightsRise& r) { return r.TakeHeight(600); }, L"楼梯高度不正确", 3000, 6},
        // Four step heights, but flights of one riser.
        {[](EqualFlightsRise& r) { return r.TakeHeight(700); }, L"楼梯高度不正确", 3000, 6},
        {[](EqualFlightsRise& r) { return r.TakeHeight(std::nan("")); }, L"楼梯高度不正确", 3000, 6},
        {[](EqualFlightsRise& r) { return r.TakeFlightSteps(255); }, nullptr, 3000, 255},
        {[](EqualFlightsRise& r) { return r.TakeFlightSteps(256); }, L"踏步数不正确", 3000, 6},
        {[](EqualFlightsRise& r) { return r.TakeFlightSteps(1); }, L"踏步数不正确", 3000, 6},
    };
    for (const auto& c : cases) {
        EqualFlightsRise rise(3000, 3, 6);
        const StairRefusal refusal = c.act(rise);
        EXPECT_EQ(refusal.value_or(L""), CString(c.refusal ? c.refusal : L"")) << c.height << " " << c.flightSteps;
        EXPECT_EQ(rise.Height(), c.height);
        EXPECT_EQ(rise.FlightSteps(), c.flightSteps);
        // The step height that is kept is the one the flights really have, not the one typed.
        // After `TakeStepHeight(150)` the stair has 18 risers, so the step height is back at 3000
        // / 18 = 166.67; after 125 it has 24 and stays at 125.
        EXPECT_EQ(rise.StepHeight(), c.height / (3 * c.flightSteps));
    }
}

// Here the two flights may differ. Changing one keeps the total and gives the rest to the other:
// with 21 risers, a first flight of 19 leaves 2, and 20 would leave 1 and is refused.
TEST(TwoFlightRise, ATotalIsSplitBetweenTheFlightsWithinTheirBounds) {
    // 3000 in 10 and 10 risers; `first` sets the total, or a flight, before the act.
    const struct {
        // The total set before the change is tried. It decides what a flight may take: 21 leaves
        // room from 2 to 19, while 510 fits only as 255 and 255.
        int total;
        std::function<StairRefusal(TwoFlightRise&)> act;
        const wchar_t* refusal;
        // A new height must reach four risers of the current 150. 599 is refused although 599 /
        // 150 would round to 4, so the height itself is tested and not just the count. At the
        // other end, 1e6 would need over 6600 risers, above the 510 that two flights hold.
        double height;
        int first, second;
    } cases[] = {
        {20, [](TwoFlightRise& r) { return r.TakeStepHeight(170); }, nullptr, 3000, 9, 9},
        {20, [](TwoFlightRise& r) { return r.TakeStepHeight(900); },
         L"新踏步高度将造成踏步数小于4，请重新输入或先增大梯段高度!", 3000, 10, 10},
        {20, [](TwoFlightRise& r) { return r.TakeStepHeight(0); },
         L"新踏步高度将造成踏步数小于4，请重新输入或先增大梯段高度!", 3000, 10, 10},
        {20, [](TwoFlightRise& r) { return r.TakeStepHeight(1); }, L"踏步数太多!", 3000, 10, 10},
        {20, [](TwoFlightRise& r) { return r.TakeTotal(21); }, nullptr, 3000, 10, 11},
        {20, [](TwoFlightRise& r) { return r.TakeTotal(3); }, L"总踏步数至少为4!", 3000, 10, 10},
        {20, [](TwoFlightRise& r) { return r.TakeTotal(510); }, nullptr, 3000, 255, 255},
        {20, [](TwoFlightRise& r) { return r.TakeTotal(511); }, L"踏步数太多!", 3000, 10, 10},
        {20, [](TwoFlightRise& r) { return r.TakeHeight(3300); }, nullptr, 3300, 11, 11},
        {20, [](TwoFlightRise& r) { return r.TakeHeight(599); }, L"梯段高度太小!", 3000, 10, 10},
        {20, [](TwoFlightRise& r) { return r.TakeHeight(1e6); }, L"踏步数太多!", 3000, 10, 10},
        {21, [](TwoFlightRise& r) { return r.TakeFlight(0, 19); }, nullptr, 3000, 19, 2},
        {21, [](TwoFlightRise& r) { return r.TakeFlight(1, 5); }, nullptr, 3000, 16, 5},
        {21, [](TwoFlightRise& r) { return r.TakeFlight(0, 20); }, L"第一跑踏步数太多!，请重新输入或先增大总踏步数",
         3000, 10, 11},
        {21, [](TwoFlightRise& r) { return r.TakeFlight(0, 1); }, L"第一跑踏步数太少!", 3000, 10, 11},
        {21, [](TwoFlightRise& r) { return r.TakeFlight(1, 1); }, L"第二跑踏步数太少!", 3000, 10, 11},
        {21, [](TwoFlightRise& r) { return r.TakeFlight(1, 20); }, L"第二跑踏步数太多!，请重新输入或先增大总踏步数!",
         3000, 10, 11},
        // Of 510 no flight may take fewer than 255: the other would hold more than a byte.
        {510, [](TwoFlightRise& r) { return r.TakeFlight(0, 254); }, L"第一跑踏步数太少!", 3000, 255, 255},
    };
    for (const auto& c : cases) {
        TwoFlightRise rise(3000, 10, 10);
        // Dividing the total anew gives the first flight the smaller half, so 21 becomes 10 and
        // 11. The assertion stops the test if the setup is refused, since the cases after it would
        // then start from the wrong flights.
        ASSERT_FALSE(rise.TakeTotal(c.total));
        const StairRefusal refusal = c.act(rise);
        EXPECT_EQ(refusal.value_or(L""), CString(c.refusal ? c.refusal : L"")) << c.first << " " << c.second;
        EXPECT_EQ(rise.Height(), c.height);
        EXPECT_EQ(rise.First(), c.first);
        EXPECT_EQ(rise.Second(), c.second);
        // Holds for the total of both flights however they are divided: moving risers from one
        // flight to the other, as in 16 and 5, must leave the step height alone.
        EXPECT_EQ(rise.StepHeight() * rise.Total(), c.height);
    }
}

// A plan cut, whichever kind asks for it, lies on a riser that the stair has and that a file keeps: the kinds bound by
// their own risers refuse one beyond them, the others one beyond the most risers of any stair.
TEST_F(StairRules, ASectionStepLiesOnARiserThatAFileKeeps) {
    // A cut may lie from riser 1 up to and including `most`. A fraction is taken and cut down to
    // its whole part, so 1.5 is stored as 1, while 0 and NaN are refused.
    const struct {
        double step;
        int most;
        bool taken;
    } cases[] = {{0, 20, false},
                 {1, 20, true},
                 {20, 20, true},
                 {21, 20, false},
                 {1.5, 20, true},
                 {std::nan(""), 20, false},
                 {10000, kMostStairSteps, true},
                 {10001, kMostStairSteps, false},
                 {1e9, kMostStairSteps, false}};
    for (const auto& c : cases) {
        // The starting 5 is a value that none of the accepted cases gives, so a field that was
        // wrongly left alone, or wrongly written, shows.
        int field = 5;
        const StairRefusal refusal = TakeSectionStep(field, c.step, c.most, L"剖切步数不正确!");
        EXPECT_EQ(!refusal, c.taken) << c.step << " of " << c.most;
        // The conversion to int runs only for accepted steps, because the conditional evaluates
        // just the branch it picks. Converting the NaN case would be undefined behaviour.
        EXPECT_EQ(field, c.taken ? static_cast<int>(c.step) : 5) << c.step;
    }
}

// A value no dialog gives, stored in a file, is damaged: the stair is read with that field at its default, rather than
// drawing 2³¹ treads or running out of memory, and the field is named.
TEST_F(StairRules, AFileWithCountsOrLengthsOutOfRangeKeepsTheStairWithTheFieldAtItsDefault) {
    const auto line = [] { return std::make_unique<TDbLineStair>(); };
    const auto rect = [] { return std::make_unique<TDbRectStair>(); };
    // Whole numbers go into the record as 64-bit integers and reals as doubles, the kinds that
    // these fields hold. What is judged is then the range of the value, not a wrong type.
    const auto setWhole = [](std::int64_t n) { return [n](FieldValue& v) { v.value = n; }; };
    const auto setReal = [](double x) { return [x](FieldValue& v) { v.value = x; }; };
    const struct {
        const char* what;
        // A function rather than a stair, because a case needs several of the same kind: one to
        // take the record from, one to read it into, and a new one to compare the result with.
        std::function<std::unique_ptr<AcDbEntity>()> make;
        // Several changes are listed where one alone would also break a total. A first flight of
        // 256 comes with a total of 266, which agrees with the other flight's 10, so the flight's
        // own bound is what is at fault. The first entry must be the damaged field, since its name
        // is looked for below.
        std::vector<std::pair<const char*, std::function<void(FieldValue&)>>> changes;
        // False marks the controls, values that are unusual but allowed, such as a flight width of
        // 9e7. They show that the bounds are not drawn too tight.
        bool damaged;
    } cases[] = {
        {"a flight of 30", line, {{"stepNum", setWhole(30)}}, false},
        {"a negative count", line, {{"stepNum", setWhole(-2)}}, true},
        {"one riser", line, {{"stepNum", setWhole(1)}}, true},
        {"more risers than the spin gives", line, {{"stepNum", setWhole(10001)}}, true},
        {"a huge flight width", line, {{"flightWidth", setReal(1e308)}}, true},
        {"an elevation beyond any drawing", line, {{"elevation", setReal(-1e12)}}, true},
        {"a position beyond any drawing",
         line,
         {{"position", [](FieldValue& v) { v.value = AcGePoint3d(1e9, 0, 0); }}},
         true},
        {"a plausible length", line, {{"flightWidth", setReal(9e7)}}, false},
        // The double flight's total repeats its flights.
        {"flights agreeing with the total",
         rect,
         {{"firstSteps", setWhole(14)}, {"secondSteps", setWhole(10)}, {"stepNum", setWhole(24)}},
         false},
        {"a flight beyond a byte", rect, {{"firstSteps", setWhole(256)}, {"stepNum", setWhole(266)}}, true},
        {"a negative flight", rect, {{"secondSteps", setWhole(-4)}, {"stepNum", setWhole(6)}}, true},
        // So do the split and the corner stairs' totals; one that disagrees is read again from its flights, below.
        {"a split stair's total agreeing",
         [] { return std::make_unique<TDbParallelStair>(); },
         {{"sideSteps", setWhole(12)}, {"middleSteps", setWhole(9)}, {"stepNum", setWhole(21)}},
         false},
        {"a corner stair's total of its flights in use",
         [] { return std::make_unique<TDbRectCornerStair>(); },
         {{"flights", setWhole(3)}, {"stepNum", setWhole(27)}},
         false},
        {"a split stair's side flights",
         [] { return std::make_unique<TDbParallelStair>(); },
         {{"sideSteps", setWhole(2147483647)}},
         true},
        {"a three-flight split stair's second runs",
         [] { return std::make_unique<TDbDoubleMulStair>(); },
         {{"secondSteps", setWhole(0)}},
         true},
        {"a corner stair's flight",
         [] { return std::make_unique<TDbRectCornerStair>(); },
         {{"flightSteps", [](FieldValue& v) { v.children[1].value = std::int64_t{1000}; }}},
         true},
        {"a crossing stair's flights",
         [] { return std::make_unique<TDbCrossStair>(); },
         {{"stepNum", setWhole(300)}},
         true},
        {"a cut below the first step", rect, {{"sectionStep", setReal(-1)}}, true},
        {"a cut at the floor", rect, {{"sectionStep", setReal(0)}}, true},
        {"no step height", line, {{"stepHeight", setReal(0)}}, true},
        {"a multi-flight stair of no step height",
         [] { return std::make_unique<TDbMultiStair>(); },
         {{"stepHeight", setReal(0)}},
         true},
        {"a 3D flag of no meaning", line, {{"flags3d", setWhole(2)}}, true},
        {"a multi-flight stair of too many risers",
         [] { return std::make_unique<TDbMultiStair>(); },
         {{"stairHeight", setReal(1e6)}},
         true},
        {"a segment of no kind",
         [] { return std::make_unique<TDbMultiStair>(); },
         {{"segments", [](FieldValue& v) { v.children.push_back({.value = std::int64_t{7}}); }}},
         true},
    };
    for (const auto& c : cases) {
        const std::unique_ptr<AcDbEntity> stair = c.make();
        FieldValue record = ReadFields(*stair);
        for (const auto& [name, change] : c.changes) {
            // Guards `Child`, which dereferences whatever is found. A field that has been renamed
            // stops the test here with its name instead of crashing it.
            ASSERT_NE(record.Find(name), nullptr) << c.what << " " << name;
            change(Child(record, name));
        }
        const std::unique_ptr<AcDbEntity> read = c.make();
        // The record is written into a stair newly made, not into the one it was read from, so a
        // field that is reset ends at the default of its kind.
        const FieldsLoaded loaded = WriteFields(*read, record);
        // Separates the two outcomes of loading: a damaged field may be reset, but the object as a
        // whole must not be refused.
        EXPECT_FALSE(loaded.refused) << c.what;
        EXPECT_EQ(!loaded.IsWhole(), c.damaged) << c.what;
        if (!c.damaged) continue;
        // The damaged field is named, and the stair, as a new one, is drawn.
        const std::string named = c.changes.front().first;
        // Other names may stand in the list beside this one, so the check asks only that the
        // damaged field is among them.
        EXPECT_THAT(loaded.resetFields, testing::Contains(named)) << c.what;
        const auto drawn = [](const AcDbEntity& stair) { return dynamic_cast<const TDbEntity&>(stair).IsValid(); };
        // Compared with a new stair of the same kind instead of with true, so the check does not
        // rely on a default stair of each kind being valid.
        EXPECT_EQ(drawn(*read), drawn(*c.make())) << c.what;
    }
    // Set by code, the same values leave a stair that is never drawn.
    TDbLineStair flight;
    // The setter returns nothing and keeps the count, so `IsValid` is what holds such a stair
    // back. The same goes below for a first flight of 100000, far above the 255 that a flight may
    // have.
    flight.SetStepNum(-2);
    EXPECT_FALSE(flight.IsValid());
    TDbRectStair twoFlights;
    twoFlights.SetStepNum1(100000);
    EXPECT_FALSE(twoFlights.IsValid());
}

// A total stored beside the flights that it counts, as another program or a hand edit leaves it disagreeing: the
// stair is read, its total derived again from its flights, and the reading says that the object was not taken whole.
TEST_F(StairRules, ATotalThatDisagreesWithItsFlightsIsDerivedAgain) {
    // Unlike in the test above, the stored flights are sound here and only the total is wrong, so
    // the flights have to survive the reading.
    const auto setWhole = [](std::int64_t n) { return [n](FieldValue& v) { v.value = n; }; };
    const struct {
        const char* what;
        std::function<std::unique_ptr<TDbStairBase>()> make;
        std::vector<std::pair<const char*, std::function<void(FieldValue&)>>> changes;
        // The sum of the flights, not the stored value or the default: 14 + 10 = 24 beside a
        // stored 25. For the split stair the side flights count once, so 12 and 9 give 21, not 33.
        int total;
    } cases[] = {
        {"a double flight one riser over",
         [] { return std::make_unique<TDbRectStair>(); },
         {{"firstSteps", setWhole(14)}, {"secondSteps", setWhole(10)}, {"stepNum", setWhole(25)}},
         24},
        {"a split stair's default total beside other flights",
         [] { return std::make_unique<TDbParallelStair>(); },
         {{"sideSteps", setWhole(12)}, {"middleSteps", setWhole(9)}},
         21},
        {"a three-flight split stair's total",
         [] { return std::make_unique<TDbDoubleMulStair>(); },
         {{"stepNum", setWhole(31)}},
         30},
        {"a corner stair's total",
         [] { return std::make_unique<TDbRectCornerStair>(); },
         {{"stepNum", setWhole(20)}},
         18},
    };
    for (const auto& c : cases) {
        FieldValue record = ReadFields(*c.make());
        for (const auto& [name, change] : c.changes)
            change(Child(record, name));
        const std::unique_ptr<TDbStairBase> stair = c.make();
        const FieldsLoaded loaded = WriteFields(*stair, record);
        EXPECT_FALSE(loaded.refused) << c.what;
        // The list must hold the total and nothing else. A flight reset along with it would fail
        // here, even if the sum happened to come out right.
        EXPECT_THAT(loaded.resetFields, testing::ElementsAre("stepNum")) << c.what;
        // Tells a total that was derived again from one that merely fell back to its default. In
        // the split stair's case the default is 20 and the flights give 21.
        EXPECT_EQ(stair->GetStepNum(), c.total) << c.what;
        EXPECT_TRUE(stair->IsValid()) << c.what;
        // Read as it now stands, it is whole.
        EXPECT_TRUE(WriteFields(*c.make(), ReadFields(*stair)).IsWhole()) << c.what;
    }
}

// Goes through the four combinations of stepped or ramp and on the ground or not for four kinds,
// 16 stairs in all, and looks at the lowest point of their bodies.
TEST_F(StairRules, NoFlightReachesBelowTheFloorItStartsOn) {
    for (const int ramp : {0, 1})
        for (const int onGround : {0, 1}) {
            std::vector<std::unique_ptr<TDbStairBase>> stairs;
            stairs.push_back(std::make_unique<TDbLineStair>());
            stairs.push_back(std::make_unique<TDbArcStair>());
            stairs.push_back(std::make_unique<TDbRectStair>());
            stairs.push_back(std::make_unique<TDbParallelStair>());
            for (const auto& stair : stairs) {
                stair->SetAscent(ramp);
                stair->SetOnGround(onGround);
                // An elevation other than 0 is needed. At 0, a body that ignored the elevation
                // would still have its lowest point in the right place.
                stair->SetElevation(500);
                // The lowest point must equal the elevation, not just stay above it, so a stair
                // that floats over its floor fails as well as one that reaches below it.
                EXPECT_NEAR(Lowest(*stair), 500, 1e-9) << stair->KindName().Utf8() << " " << ramp << onGround;
            }
        }
    // A ramp on the ground is a wedge: 5400 long, 3000 high, 1200 wide.
    TDbLineStair ramp;
    // Only the ascent is changed, so the 5400, 3000 and 1200 are the default length, height and
    // width. The wedge is half of that box, 9.72e9, and the tolerance of 1e3 is tiny beside it.
    ramp.SetAscent(1);
    double volume = 0;
    // The volumes of the bodies are added up, so bodies that overlapped would be counted twice and
    // push the sum over the wedge.
    for (const Mesh3d& body : ramp.Bodies())
        volume += body.Weld().Volume();
    EXPECT_NEAR(volume, 0.5 * 5400 * 3000 * 1200, 1e3);
}

// As a file gives them: the stair is made with the field at its default, and the drawing names it. A total that
// disagrees with its flights is named too, and the stair takes the flights' total.
TEST(StairRulesInFiles, AStairWithAStoredValueOutOfRangeIsKeptAndNamed) {
    // `stored` is the text that the stair made here writes, and `damaged` is what replaces it. The
    // comma after a count belongs to the match, so that `i20,` cannot match the beginning of a
    // longer number.
    const struct {
        std::function<std::unique_ptr<TDbStairBase>()> make;
        std::string stored, damaged;
        bool kept = false;
    } cases[] = {
        // 14 and 10 risers with a total of 30.
        {[] {
             // The stair is correct when it is made, with 14 + 10 = 24 as its total. The
             // disagreement enters only through the replaced text, as it would in a file.
             auto stair = std::make_unique<TDbRectStair>();
             stair->SetStepNum1(14);
             stair->SetStepNum2(10);
             return stair;
         },
         "stepNum:i24,", "stepNum:i30,", true},
        {[] { return std::make_unique<TDbLineStair>(); }, "stepNum:i20,", "stepNum:i-2,"},
        // Side flights of 12 and a middle one of 9, and a total that a file made before gave it.
        {[] {
             auto stair = std::make_unique<TDbParallelStair>();
             stair->SetStepNum1(12);
             stair->SetStepNum2(9);
             return stair;
         },
         "stepNum:i21,", "stepNum:i20,", true},
        {[] {
             // Three flights of 9 risers with the second set to 7 add up to 25. The damaged text
             // has 18, the total of a default stair with its two flights of 9.
             auto stair = std::make_unique<TDbRectCornerStair>();
             stair->SetStairNum(3);
             stair->SetFlightSteps(2, 7);
             return stair;
         },
         "stepNum:i25,", "stepNum:i18,", true},
        {[] { return std::make_unique<TDbLineStair>(); }, "flightWidth:r1200", "flightWidth:r1e308"},
    };
    for (const auto& c : cases) {
        AcDbDatabase plan;
        plan.append(c.make());
        const std::string whole = WriteDxf(plan);
        // If the field were written in another way, the replacement below would find nothing and
        // the damaged run would read a sound file. Stopping here names the text that is missing.
        ASSERT_NE(whole.find(c.stored), std::string::npos) << c.stored;
        // The stored text goes first and replaces itself, which leaves the file as written. This
        // control run must name nothing, so whatever the second run reports comes from the damaged
        // value.
        for (const std::string& text : {c.stored, c.damaged}) {
            std::string bytes = whole;
            // Replaces each occurrence in the file. The search goes on one character after the
            // last match; starting at the match itself would never end in the control run, where
            // the new text is the same as the old.
            for (std::size_t at = bytes.find(c.stored); at != std::string::npos; at = bytes.find(c.stored, at + 1))
                bytes.replace(at, c.stored.size(), text);
            AcDbDatabase read;
            ASSERT_FALSE(ReadDxf(read, bytes)) << text;
            const bool damaged = text == c.damaged;
            // Kept with the field at its default, never refused as a whole.
            const DamagedObjects found = DamagedObjectsOf(read);
            // Counts objects that were lost as a whole. It must be 0 in both runs, while the list
            // checked next has one entry for a stair with a reset field.
            EXPECT_EQ(found.count, 0) << text;
            EXPECT_EQ(found.reset.size(), damaged ? 1U : 0U) << text;
            EXPECT_EQ(found.Text().IsEmpty(), !damaged) << text;
            int stairs = 0;
            // Entities of another kind leave the pointer empty and are passed over, so the counter
            // holds stairs only.
            for (const AcDbObjectId id : read.entities())
                if (const TAcDbObjectPtr<TDbStairBase> stair(id); stair) {
                    ++stairs;
                    // Compared with a stair made anew by the same function. For a wrong total that
                    // is the sum of its flights, such as 24, and for the count of -2 it is the
                    // default of 20.
                    EXPECT_EQ(stair->GetStepNum(), c.make()->GetStepNum()) << text;
                }
            // Without this, a drawing from which the stair had vanished would pass, since the
            // comparison inside the loop would never run.
            EXPECT_EQ(stairs, 1) << text;
        }
    }
}

// The flights, the double flight and the triangular stair are made from their rise and give it back.
TEST(StairRises, AStairIsMadeFromItsRiseAndGivesItBack) {
    // 3000 over 18 risers is a step height with no exact decimal or binary form, so the height has
    // to come back through it; the comparison allows for the last few bits.
    TDbLineStair flight;
    flight.SetRise(StairRise(3000, 18));
    EXPECT_EQ(flight.GetStepNum(), 18);
    EXPECT_DOUBLE_EQ(flight.Rise().Height(), 3000);

    TDbRectStair twoFlights;
    // The flights are unequal so that swapping them shows, and so does dividing the total anew,
    // which would give 11 and 11. The step height follows as 3300 / 22 = 150.
    twoFlights.SetRise(TwoFlightRise(3300, 12, 10));
    EXPECT_EQ(twoFlights.GetStepNum(), 22);
    EXPECT_DOUBLE_EQ(twoFlights.GetStepHeight(), 150);
    EXPECT_EQ(twoFlights.Rise().First(), 12);
    EXPECT_EQ(twoFlights.Rise().Second(), 10);

    TDbTriangleStair triangle;
    // The count given is for one flight, so the step height is 2700 / (3 * 6) = 150. Taking 6 for
    // the whole stair would give 450.
    triangle.SetRise(EqualFlightsRise(2700, 3, 6));
    EXPECT_EQ(triangle.GetFlightSteps(), 6);
    EXPECT_DOUBLE_EQ(triangle.Rise().Height(), 2700);
    EXPECT_DOUBLE_EQ(triangle.Rise().StepHeight(), 150);
}
