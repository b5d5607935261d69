// The rules of the two stairs with flights side by side, kept without a dialog: what a typed value changes and what
// it is refused with.
#include "package/entities/stairs/cross_stair_params.h"

#include <cmath>
#include <functional>

#include "package/entities/stairs/cross_stairs.h"
#include "support/editor_fixture.h"

namespace {

// An accepted value carries no refusal and comes out as an empty text, so one comparison covers
// both outcomes of a case.
CString Said(const StairRefusal& refusal) {
    return refusal.value_or(L"");
}

}  // namespace

// From a stair of 3000 in flights of 20 risers, 1200 wide in a stairwell of 2560, treads of 270.
TEST(CrossStairParams, HeightsRisersAndSizesFollowEachOtherOrAreRefused) {
    // Each row makes one change to a fresh stair. The starting step height is 3000 / 20 = 150, and
    // a typed height is turned into a count by it: 3300 gives 22 risers, 300 gives 2, and 299 is
    // refused because it is too low for two.
    const struct {
        const char* what;
        std::function<StairRefusal(CrossStairParams&)> act;
        // Null stands for a value that is accepted; otherwise this is the exact wording of the
        // refusal.
        const wchar_t* refusal;
        // A typed step height is turned into a whole count: 3000 / 170 is 17.6 and gives 18.
        // Refused rows expect the starting 20.
        int steps;
        // A typed count puts the cut at its half, rounded down, as 21 gives 10. A typed height
        // leaves the cut alone while it is still on the stair, as with 22 risers, and brings it
        // down to 1 when only 2 are left.
        int section;
        // The width gives way only when two flights no longer fit: a stairwell of 2400 keeps 1200,
        // one of 2000 leaves 1000. A typed flight is not cut down but refused: 1280 fills half of
        // 2560 exactly, 1281 is too much.
        double width;
    } cases[] = {
        {"a count", [](CrossStairParams& p) { return p.TakeSteps(21); }, nullptr, 21, 10, 1200},
        {"one riser", [](CrossStairParams& p) { return p.TakeSteps(1); }, L"踏步数目不正确！", 20, 10, 1200},
        {"more than a byte", [](CrossStairParams& p) { return p.TakeSteps(256); }, L"踏步数目不正确！", 20, 10, 1200},
        {"a height", [](CrossStairParams& p) { return p.TakeHeight(3300); }, nullptr, 22, 10, 1200},
        {"two risers high: the cut comes down", [](CrossStairParams& p) { return p.TakeHeight(300); }, nullptr, 2, 1,
         1200},
        {"below two risers", [](CrossStairParams& p) { return p.TakeHeight(299); }, L"楼梯高度不正确", 20, 10, 1200},
        {"above the highest", [](CrossStairParams& p) { return p.TakeHeight(10001); }, L"楼梯高度不正确", 20, 10, 1200},
        {"a step height", [](CrossStairParams& p) { return p.TakeStepHeight(170); }, nullptr, 18, 10, 1200},
        {"half the height", [](CrossStairParams& p) { return p.TakeStepHeight(1500); }, nullptr, 2, 10, 1200},
        {"more than half", [](CrossStairParams& p) { return p.TakeStepHeight(1600); }, L"踏步高不正确！", 20, 10, 1200},
        {"no step height", [](CrossStairParams& p) { return p.TakeStepHeight(0); }, L"踏步高不正确！", 20, 10, 1200},
        {"a cut on the stair", [](CrossStairParams& p) { return p.TakeSectionStep(20); }, nullptr, 20, 20, 1200},
        {"a cut beyond it", [](CrossStairParams& p) { return p.TakeSectionStep(21); }, L"剖切步数不正确", 20, 10, 1200},
        {"a cut below the first", [](CrossStairParams& p) { return p.TakeSectionStep(0.5); }, L"剖切步数不正确", 20, 10,
         1200},
        // The stairwell halves flights that no longer fit twice.
        {"a stairwell of two flights", [](CrossStairParams& p) { return p.TakeStairwell(2400); }, nullptr, 20, 10,
         1200},
        {"a narrower stairwell", [](CrossStairParams& p) { return p.TakeStairwell(2000); }, nullptr, 20, 10, 1000},
        {"too narrow a stairwell", [](CrossStairParams& p) { return p.TakeStairwell(999); }, L"梯间宽不正确！", 20, 10,
         1200},
        {"a flight filling half", [](CrossStairParams& p) { return p.TakeWidth(1280); }, nullptr, 20, 10, 1280},
        {"a flight beyond half", [](CrossStairParams& p) { return p.TakeWidth(1281); }, L"梯段宽不正确！", 20, 10,
         1200},
        {"a flight beyond any drawing", [](CrossStairParams& p) { return p.TakeWidth(1e308); }, L"梯段宽不正确！", 20,
         10, 1200},
        {"no tread", [](CrossStairParams& p) { return p.TakeStepWidth(0); }, L"踏步宽度不正确！", 20, 10, 1200},
        {"no rail height", [](CrossStairParams& p) { return p.TakeRailHeight(0); }, L"扶手高度不正确！", 20, 10, 1200},
        {"a rail half the flight", [](CrossStairParams& p) { return p.TakeRailWidth(600); }, nullptr, 20, 10, 1200},
        {"a rail wider", [](CrossStairParams& p) { return p.TakeRailWidth(601); }, L"扶手宽度不正确！", 20, 10, 1200},
        // The well is 160: a handrail stands in it up to its middle.
        {"a rail in the well", [](CrossStairParams& p) { return p.TakeRailToSide(-80); }, nullptr, 20, 10, 1200},
        {"a rail past its middle", [](CrossStairParams& p) { return p.TakeRailToSide(-100); }, L"扶手距边不正确！", 20,
         10, 1200},
        // Half the run of 20 treads of 270.
        {"a rail stopping half short", [](CrossStairParams& p) { return p.TakeRailExtension(-2700); }, nullptr, 20, 10,
         1200},
        {"a rail stopping shorter", [](CrossStairParams& p) { return p.TakeRailExtension(-2701); },
         L"扶手伸出距离不正确！", 20, 10, 1200},
        {"an extension of no number", [](CrossStairParams& p) { return p.TakeRailExtension(std::nullopt); },
         L"扶手伸出距离不正确！", 20, 10, 1200},
        {"an extension beyond a kilometre", [](CrossStairParams& p) { return p.TakeRailExtension(2e6); }, L"数值太大！",
         20, 10, 1200},
    };
    for (const auto& c : cases) {
        // A new object for each row, so that a change accepted in one cannot carry over into the
        // next.
        CrossStairParams params;
        EXPECT_EQ(Said(c.act(params)), CString(c.refusal ? c.refusal : L"")) << c.what;
        // After a refusal these are the starting values again: a refused value must not be taken
        // even in part.
        EXPECT_EQ(params.Steps(), c.steps) << c.what;
        EXPECT_EQ(params.SectionStep(), c.section) << c.what;
        EXPECT_EQ(params.Flights().Width(), c.width) << c.what;
        // Height, count and step height have to agree after every row, refused ones included; a
        // rule that changed one of them without the others would fail here.
        EXPECT_DOUBLE_EQ(params.StepHeight() * params.Steps(), params.Height()) << c.what;
    }
}

TEST(CrossStairParams, TheFlightRunsItsTreadsAndTheBoundsFollowTheUnit) {
    CrossStairParams params;
    // A flight of 20 risers has 19 treads, since the last riser ends on the level above: 5130.
    EXPECT_EQ(params.FlightLength(), 19 * 270);
    params.SetRamp(true);
    // A ramp has no last riser to leave out and runs the full 20 * 270 = 5400.
    EXPECT_EQ(params.FlightLength(), 20 * 270);
    // In metres the narrowest stairwell is a metre.
    CrossStairParams metres(0.001);
    // The constructor's argument scales the sizes, so 1200 becomes 1.2.
    EXPECT_DOUBLE_EQ(metres.Flights().Width(), 1.2);
    // A stairwell exactly at the bound is accepted, and as two flights of 1.2 do not fit into it,
    // each is cut to 0.5.
    EXPECT_FALSE(metres.TakeStairwell(1.0));
    EXPECT_DOUBLE_EQ(metres.Flights().Width(), 0.5);
    EXPECT_EQ(Said(metres.TakeStairwell(0.9)), L"梯间宽不正确！");
}

// From a stair of 3000 in flights of 10 and 10, 1200 wide in a stairwell of 2600, treads of 270, cut at the fifth.
TEST(ScissorsStairParams, TheTotalIsSplitBetweenTheFlightsAndTheSizesKeepTheirBounds) {
    // The step height starts at 3000 / 20 = 150 here too, so a height of 3300 gives 22 risers, 11
    // and 11, and 600 gives the fewest allowed, 2 and 2.
    const struct {
        const char* what;
        std::function<StairRefusal(ScissorsStairParams&)> act;
        const wchar_t* refusal;
        // A new total is halved and an odd riser goes to the second flight: 21 gives 10 and 11.
        // Typing one flight keeps the total and gives the rest to the other: 8 leaves 12, 18
        // leaves 2. A flight needs at least 2 risers, so 19 out of 20 is refused, and the total
        // ends at 510, two flights of 255.
        int first;
        int second;
        // Only a typed height changes this; a typed step height changes the count and keeps the
        // 3000.
        double height;
    } cases[] = {
        {"a total", [](ScissorsStairParams& p) { return p.TakeTotal(21); }, nullptr, 10, 11, 3000},
        {"three risers", [](ScissorsStairParams& p) { return p.TakeTotal(3); }, L"总踏步数至少为4!", 10, 10, 3000},
        {"two full flights", [](ScissorsStairParams& p) { return p.TakeTotal(510); }, nullptr, 255, 255, 3000},
        {"more", [](ScissorsStairParams& p) { return p.TakeTotal(511); }, L"踏步数太多!", 10, 10, 3000},
        {"the first flight", [](ScissorsStairParams& p) { return p.TakeFlight(0, 8); }, nullptr, 8, 12, 3000},
        {"the second flight", [](ScissorsStairParams& p) { return p.TakeFlight(1, 18); }, nullptr, 2, 18, 3000},
        {"a first flight of one", [](ScissorsStairParams& p) { return p.TakeFlight(0, 1); }, L"第一跑踏步数太少!", 10,
         10, 3000},
        {"a first flight leaving one", [](ScissorsStairParams& p) { return p.TakeFlight(0, 19); },
         L"第一跑踏步数太多!，请重新输入或先增大总踏步数。", 10, 10, 3000},
        {"a second flight of one", [](ScissorsStairParams& p) { return p.TakeFlight(1, 1); }, L"第二跑踏步数太少!", 10,
         10, 3000},
        {"a second flight leaving none", [](ScissorsStairParams& p) { return p.TakeFlight(1, 20); },
         L"第二跑踏步数太多!，请重新输入或先增大总踏步数。", 10, 10, 3000},
        // 3000 / 800 rounds to four risers, 3000 / 1000 to three.
        {"four risers of about 800", [](ScissorsStairParams& p) { return p.TakeStepHeight(800); }, nullptr, 2, 2, 3000},
        {"three of about 1000", [](ScissorsStairParams& p) { return p.TakeStepHeight(1000); },
         L"新踏步高度将造成踏步数小于4，请重新输入或先增大梯段高度!", 10, 10, 3000},
        {"no step height", [](ScissorsStairParams& p) { return p.TakeStepHeight(0); },
         L"新踏步高度将造成踏步数小于4，请重新输入或先增大梯段高度!", 10, 10, 3000},
        {"too many risers", [](ScissorsStairParams& p) { return p.TakeStepHeight(5); }, L"踏步数太多!", 10, 10, 3000},
        {"a height", [](ScissorsStairParams& p) { return p.TakeHeight(3300); }, nullptr, 11, 11, 3300},
        {"four risers high", [](ScissorsStairParams& p) { return p.TakeHeight(600); }, nullptr, 2, 2, 600},
        {"below four risers", [](ScissorsStairParams& p) { return p.TakeHeight(599); }, L"梯段高度不正确!", 10, 10,
         3000},
        {"above the highest", [](ScissorsStairParams& p) { return p.TakeHeight(10001); }, L"梯段高度不正确!", 10, 10,
         3000},
        {"a height of no number", [](ScissorsStairParams& p) { return p.TakeHeight(std::nan("")); }, L"梯段高度不正确!",
         10, 10, 3000},
    };
    for (const auto& c : cases) {
        ScissorsStairParams params;
        EXPECT_EQ(Said(c.act(params)), CString(c.refusal ? c.refusal : L"")) << c.what;
        EXPECT_EQ(params.First(), c.first) << c.what;
        EXPECT_EQ(params.Second(), c.second) << c.what;
        EXPECT_EQ(params.Height(), c.height) << c.what;
        // A typed step height is only approximate: 800 gives four risers, and the one kept is 3000
        // / 4 = 750, so that the risers still add up to the height.
        EXPECT_DOUBLE_EQ(params.StepHeight() * params.Total(), params.Height()) << c.what;
    }
}

TEST(ScissorsStairParams, SizesExtensionsAndTheCutKeepTheirBounds) {
    // These rows check only whether a value is taken and how it is refused. The bounds come from
    // the other sizes: (10 - 1) * 270 = 2430 of treads, halved, gives the 1215, and 2600 - 2 *
    // 1200 gives the well of 200, of which a handrail may use 100.
    const struct {
        const char* what;
        std::function<StairRefusal(ScissorsStairParams&)> act;
        const wchar_t* refusal;
    } cases[] = {
        // The longer flight has 10 treads less one: a handrail stops short by 1215 at most.
        {"an extension at the turn", [](ScissorsStairParams& p) { return p.TakeRailExtensionAtTurn(-700); }, nullptr},
        {"one stopping too short at the turn", [](ScissorsStairParams& p) { return p.TakeRailExtensionAtTurn(-1300); },
         L"转角扶手伸出距离不正确！"},
        {"one stopping too short between floors", [](ScissorsStairParams& p) { return p.TakeRailExtension(-1300); },
         L"层间扶手伸出距离不正确！"},
        {"at the bound", [](ScissorsStairParams& p) { return p.TakeRailExtension(-1215); }, nullptr},
        {"no landing", [](ScissorsStairParams& p) { return p.TakeLanding(0); }, nullptr},
        {"a landing below none", [](ScissorsStairParams& p) { return p.TakeLanding(-1); }, L"平台宽度不正确！"},
        {"a flight filling half", [](ScissorsStairParams& p) { return p.TakeWidth(1300); }, nullptr},
        {"a flight beyond half", [](ScissorsStairParams& p) { return p.TakeWidth(1301); }, L"梯段宽度不正确!"},
        {"too narrow a stairwell", [](ScissorsStairParams& p) { return p.TakeStairwell(999); }, L"梯间宽度不正确！"},
        {"no tread", [](ScissorsStairParams& p) { return p.TakeStepWidth(0); }, L"踏步宽度不正确！"},
        {"no rail width", [](ScissorsStairParams& p) { return p.TakeRailWidth(0); }, L"扶手宽度不正确！"},
        {"no rail height", [](ScissorsStairParams& p) { return p.TakeRailHeight(-1); }, L"扶手高度不正确！"},
        // The well is 200: a handrail stands in it up to its middle.
        {"a rail in the well", [](ScissorsStairParams& p) { return p.TakeRailToSide(-100); }, nullptr},
        {"a rail past its middle", [](ScissorsStairParams& p) { return p.TakeRailToSide(-101); }, L"扶手距边不正确！"},
        {"no cut", [](ScissorsStairParams& p) { return p.TakeSectionStep(0); }, L"剖切步数不正确！"},
    };
    for (const auto& c : cases) {
        // The bounds depend on the sizes already taken, so each row has to begin from the starting
        // ones.
        ScissorsStairParams params;
        EXPECT_EQ(Said(c.act(params)), CString(c.refusal ? c.refusal : L"")) << c.what;
    }
    // A narrower stairwell halves the flights; a total below the cut moves it into the stair.
    ScissorsStairParams params;
    // A refusal is an optional text, so false means that the value was taken.
    ASSERT_FALSE(params.TakeStairwell(2000));
    // Two flights of 1200 do not fit into 2000, so each becomes 1000 and no well is left between
    // them.
    EXPECT_EQ(params.Flights().Width(), 1000);
    EXPECT_EQ(params.Flights().Well(), 0);
    // Twelve is on the stair of 20 risers but beyond the total of 10 that follows, so taking that
    // total has to move the cut as well as the flights.
    params.SetSectionStep(12);
    ASSERT_FALSE(params.TakeTotal(10));
    EXPECT_EQ(params.SectionStep(), 6);
}

// The stairs are made from their values and give the same values back.
TEST(CrossStairParams, AStairIsMadeFromItsValuesAndGivesThemBack) {
    CrossStairParams cross;
    // This also brings the cut to 9, which is read back below without having been set.
    ASSERT_FALSE(cross.TakeSteps(18));
    // Exactly two flights of 1200, so the width stays as it is.
    ASSERT_FALSE(cross.TakeStairwell(2400));
    // A negative extension stops the handrail short; half the run of 18 treads of 270 is 2430, so
    // 300 is within the bound.
    ASSERT_FALSE(cross.TakeRailExtension(-300));
    TDbCrossStair crossStair;
    // The count and the stairwell differ from the starting 20 and 2560, so a stair that ignored
    // these values and gave back the starting ones would fail below.
    crossStair.Set(cross);
    EXPECT_TRUE(crossStair.IsValid());
    const CrossStairParams crossBack = crossStair.Params();
    EXPECT_EQ(crossBack.Steps(), 18);
    // 3000 / 18 is not a whole step height, so the comparison leaves room for rounding.
    EXPECT_DOUBLE_EQ(crossBack.Height(), 3000);
    EXPECT_EQ(crossBack.Flights().Stairwell(), 2400);
    EXPECT_EQ(crossBack.RailExtension(), -300);
    EXPECT_EQ(crossBack.SectionStep(), 9);

    ScissorsStairParams scissors;
    ASSERT_FALSE(scissors.TakeTotal(23));
    // The order matters: the total of 23 is split into 11 and 12 first, and the 9 typed here then
    // leaves 14 to the second flight. Taking the total last would split it anew.
    ASSERT_FALSE(scissors.TakeFlight(0, 9));
    ASSERT_FALSE(scissors.TakeLanding(1500));
    TDbScissorsStair scissorsStair;
    scissorsStair.Set(scissors);
    EXPECT_TRUE(scissorsStair.IsValid());
    // The stair counts the risers of both flights together, 9 + 14.
    EXPECT_EQ(scissorsStair.GetStepNum(), 23);
    const ScissorsStairParams scissorsBack = scissorsStair.Params();
    EXPECT_EQ(scissorsBack.First(), 9);
    EXPECT_EQ(scissorsBack.Second(), 14);
    EXPECT_DOUBLE_EQ(scissorsBack.Height(), 3000);
    EXPECT_EQ(scissorsBack.Landing(), 1500);
}
