// The rules of the stairs that split into two, kept without a dialog: how the total is shared between the flights,
// what a typed width changes of the others and of the landings, and what is refused with which message.
#include "package/entities/stairs/split_stair_params.h"

#include <functional>

#include "package/entities/stairs/split_stairs.h"
#include "support/editor_fixture.h"

namespace {

// Turns an accepted value into an empty text, so one comparison covers both outcomes. A refusal
// with an empty message would look the same as acceptance here.
CString Said(const StairRefusal& refusal) {
    return refusal.value_or(L"");
}

// Constants at namespace scope can be used inside the lambdas of the tables below without a
// capture.
constexpr SplitFlight kSide = SplitFlight::kSide;
constexpr SplitFlight kMiddle = SplitFlight::kMiddle;
constexpr SplitFlight kSecond = SplitFlight::kSecond;

}  // namespace

// From a stair of 3000 in flights of 10 and 10, side flights of 1200 and a middle one of 2400 in a stairwell of 5000,
// treads of 270, cut at the fifth.
TEST(ParallelStairParams, TheFlightsShareTheRisersAndKeepWithinTheStairwell) {
    const struct {
        const char* what;
        // Makes one change to a stair with its default values and hands back the refusal, which is
        // empty when the value was taken.
        std::function<StairRefusal(ParallelStairParams&)> act;
        // Null means that the value is taken. Otherwise the whole message has to match,
        // punctuation included.
        const wchar_t* refusal;
        // The risers of one side flight. The two side flights climb next to each other, so they
        // count once in the total: 10 + 10 makes 20 risers of 150 for a height of 3000.
        int side;
        // A new total or height is halved, with the odd riser going here: 21 gives 10 and 11. A
        // typed side flight leaves the rest here, 20 − 12 = 8. A step height of 170 needs 3000 /
        // 170 = 17.6, thus 18 risers, 9 and 9.
        int middle;
        // The cut stays at 5 as long as the stair has that many risers. With 600 / 150 = 4 risers
        // it comes down to 3.
        int section;
        // The width of each of the two side flights. When the middle one is typed they halve what
        // it leaves of the stairwell: (5000 − 3000) / 2 = 1000.
        double sideWidth;
        // Gives way when a side flight is typed: 5000 − 2 × 1500 = 2000. A side flight of 2500
        // would leave nothing for it, which is why the picked one is refused.
        double middleWidth;
    } cases[] = {
        {"a total: the longer half last", [](auto& p) { return p.TakeTotal(21); }, nullptr, 10, 11, 5, 1200, 2400},
        {"too few", [](auto& p) { return p.TakeTotal(3); }, L"总踏步数至少为4!", 10, 10, 5, 1200, 2400},
        {"more than two bytes", [](auto& p) { return p.TakeTotal(511); }, L"踏步数太多!", 10, 10, 5, 1200, 2400},
        {"a height at the step height", [](auto& p) { return p.TakeHeight(3300, L"高"); }, nullptr, 11, 11, 5, 1200,
         2400},
        {"four risers: the cut comes into the stair", [](auto& p) { return p.TakeHeight(600, L"高"); }, nullptr, 2, 2,
         3, 1200, 2400},
        {"below four risers", [](auto& p) { return p.TakeHeight(500, L"楼梯高度不正确"); }, L"楼梯高度不正确", 10, 10,
         5, 1200, 2400},
        {"a step height", [](auto& p) { return p.TakeStepHeight(170); }, nullptr, 9, 9, 5, 1200, 2400},
        {"a step height leaving three risers", [](auto& p) { return p.TakeStepHeight(900); },
         L"新踏步高度将造成踏步数小于4，请重新输入或先增大梯段高度!", 10, 10, 5, 1200, 2400},
        {"a side flight: the middle takes the rest", [](auto& p) { return p.TakeFlight(kSide, 12); }, nullptr, 12, 8, 5,
         1200, 2400},
        {"a side flight of one", [](auto& p) { return p.TakeFlight(kSide, 1); }, L"边梯踏步数太少!", 10, 10, 5, 1200,
         2400},
        {"a middle flight leaving one", [](auto& p) { return p.TakeFlight(kMiddle, 19); },
         L"中梯踏步数太多!，请重新输入或先增大总踏步数。", 10, 10, 5, 1200, 2400},
        // 4800 of flights do not fit 4000: a quarter to each side flight, the middle one the rest.
        {"a narrower stairwell", [](auto& p) { return p.TakeStairwell(4000); }, nullptr, 10, 10, 5, 1000, 2000},
        {"a stairwell that holds them", [](auto& p) { return p.TakeStairwell(4800); }, nullptr, 10, 10, 5, 1200, 2400},
        {"below three of the narrowest", [](auto& p) { return p.TakeStairwell(1499); }, L"梯间宽不正确", 10, 10, 5,
         1200, 2400},
        {"a wider side flight narrows the middle", [](auto& p) { return p.TakeSideWidth(1500); }, nullptr, 10, 10, 5,
         1500, 2000},
        {"a side flight beyond half", [](auto& p) { return p.TakeSideWidth(2501); }, L"边梯宽度不正确!", 10, 10, 5,
         1200, 2400},
        {"a wider middle flight narrows the sides", [](auto& p) { return p.TakeMiddleWidth(3000); }, nullptr, 10, 10, 5,
         1000, 3000},
        {"a middle flight beyond any drawing", [](auto& p) { return p.TakeMiddleWidth(1e308); }, L"中梯宽度不正确!", 10,
         10, 5, 1200, 2400},
        {"a picked side flight filling half", [](auto& p) { return p.PickSideWidth(2500); },
         L"输入的边梯宽度过大，请重新输入", 10, 10, 5, 1200, 2400},
        {"a picked stairwell too narrow", [](auto& p) { return p.PickStairwell(1000); }, L"楼梯间宽太小，请重新输入",
         10, 10, 5, 1200, 2400},
        {"a cut", [](auto& p) { return p.TakeSectionStep(12); }, nullptr, 10, 10, 12, 1200, 2400},
        {"a cut below the first", [](auto& p) { return p.TakeSectionStep(0); }, L"剖切步数不正确!", 10, 10, 5, 1200,
         2400},
    };
    for (const auto& c : cases) {
        // A new stair for each row keeps the rows independent of their order, and lets a refused
        // row show that the stair still has the values it started with.
        ParallelStairParams params;
        EXPECT_EQ(Said(c.act(params)), CString(c.refusal ? c.refusal : L"")) << c.what;
        EXPECT_EQ(params.Steps(kSide), c.side) << c.what;
        EXPECT_EQ(params.Steps(kMiddle), c.middle) << c.what;
        // Guards the rule that the total is one side flight and the middle one, also after a
        // refusal.
        EXPECT_EQ(params.Total(), c.side + c.middle) << c.what;
        EXPECT_EQ(params.SectionStep(), c.section) << c.what;
        EXPECT_EQ(params.SideWidth(), c.sideWidth) << c.what;
        EXPECT_EQ(params.MiddleWidth(), c.middleWidth) << c.what;
    }
}

// The rows stand in pairs just within and just beyond a limit, such as -350 and -351, so moving a
// limit by a single millimetre fails. Negative distances are a rail outside the flight or a rail
// that stops short of its end.
TEST(ParallelStairParams, HandrailsAndLandingsKeepTheirBounds) {
    const struct {
        const char* what;
        // An entry that holds no number arrives as std::nullopt and is refused with the same
        // message as a number out of bounds.
        std::function<StairRefusal(ParallelStairParams&)> act;
        const wchar_t* refusal;
    } cases[] = {
        // The stairwell leaves 1400 beside the middle flight: a handrail stands out by a quarter of it.
        {"a rail out by a quarter", [](auto& p) { return p.TakeRailToSide(-350); }, nullptr},
        {"a rail further out", [](auto& p) { return p.TakeRailToSide(-351); }, L"扶手距边距离不正确!"},
        {"a rail beyond half a side flight", [](auto& p) { return p.TakeRailToSide(601); }, L"扶手距边距离不正确!"},
        // Of two flights of ten the longer run is nine treads: a handrail stops short by 1215 at most.
        {"a rail half a run short", [](auto& p) { return p.TakeRailExtension(-1215); }, nullptr},
        {"a rail shorter", [](auto& p) { return p.TakeRailExtension(-1216); }, L"层间扶手伸出距离不正确!"},
        {"a rail at the turn shorter", [](auto& p) { return p.TakeRailExtensionMid(-1216); },
         L"转角扶手伸出距离不正确!"},
        {"an extension of no number", [](auto& p) { return p.TakeRailExtension(std::nullopt); },
         L"层间扶手伸出距离不正确!"},
        {"an extension beyond a kilometre", [](auto& p) { return p.TakeRailExtensionMid(2e6); }, L"数值太大！"},
        {"no landing", [](auto& p) { return p.TakeLanding(0); }, nullptr},
        {"a landing below nothing", [](auto& p) { return p.TakeLanding(-1); }, L"平台宽度不正确!"},
        {"no tread", [](auto& p) { return p.TakeStepWidth(0); }, L"踏步宽不正确!"},
        {"no rail height", [](auto& p) { return p.TakeRailHeight(0); }, L"扶手高度不正确!"},
        {"a rail beyond any drawing", [](auto& p) { return p.TakeRailWidth(1e308); }, L"数值太大！"},
    };
    for (const auto& c : cases) {
        ParallelStairParams params;
        EXPECT_EQ(Said(c.act(params)), CString(c.refusal ? c.refusal : L"")) << c.what;
    }
    // Free alignment keeps the deeper landing for its own run; the other run takes the landing's depth.
    ParallelStairParams params;
    // The landing is 1200 deep. The 1500 is more than that and is kept, while the 1000 of the
    // other run is raised to 1200.
    params.SetFreeLandings(1500, 1000);
    EXPECT_EQ(params.FreeLandings(), std::make_pair(1500.0, 1200.0));
    // Neither value reaches the landing's 1200, so both runs take it.
    params.SetFreeLandings(1000, 1000);
    EXPECT_EQ(params.FreeLandings(), std::make_pair(1200.0, 1200.0));
    // In metres the narrowest stairwell is a metre and a half.
    ParallelStairParams metres(0.001);
    // The flights of 1.2, 2.4 and 1.2 do not fit 1.5, so they are shared out anew: a quarter,
    // 0.375, to each side flight and 0.75 to the middle one.
    EXPECT_FALSE(metres.TakeStairwell(1.5));
    EXPECT_DOUBLE_EQ(metres.SideWidth(), 0.375);
    EXPECT_EQ(Said(metres.TakeStairwell(1.4)), L"梯间宽不正确");
}

// From flights of 1200 and 2400 on a landing 1300 deep and 2500 long, handrails 60 wide.
TEST(CornerSplitStairParams, TheLandingStaysAsLargeAsTheFlights) {
    const struct {
        const char* what;
        // The row with the picked width returns an empty refusal of its own after the comma, so
        // for that row only the landing sizes are really tested.
        std::function<StairRefusal(CornerSplitStairParams&)> act;
        const wchar_t* refusal;
        // Has to hold the side flights. A typed flight of 1300 meets the landing's 1300 and pushes
        // it to 1300.001, while 1299 leaves it alone. A picked flight of 1400 sets it to 1400 with
        // no such margin, and a landing typed at exactly the flight's 1200 is taken as it is.
        double landingWidth;
        // Has to hold the middle flight of 2400 in the same way: a flight of 2600 makes it
        // 2600.001, and a typed landing of 2300 is refused.
        double landingLength;
    } cases[] = {
        {"a side flight as deep as the landing", [](auto& p) { return p.TakeSideWidth(1300); }, nullptr, 1300.001,
         2500},
        {"a narrower side flight", [](auto& p) { return p.TakeSideWidth(1299); }, nullptr, 1300, 2500},
        {"a middle flight beyond the landing", [](auto& p) { return p.TakeMiddleWidth(2600); }, nullptr, 1300,
         2600.001},
        {"no side flight", [](auto& p) { return p.TakeSideWidth(0.001); }, L"边梯段宽不正确!", 1300, 2500},
        {"a landing shallower than the side flights", [](auto& p) { return p.TakeLandingWidth(1100); },
         L"平台宽度不正确", 1300, 2500},
        {"a landing as deep as them is taken", [](auto& p) { return p.TakeLandingWidth(1200); }, nullptr, 1200, 2500},
        {"a deeper landing", [](auto& p) { return p.TakeLandingWidth(1250); }, nullptr, 1250, 2500},
        {"a landing shorter than the middle flight", [](auto& p) { return p.TakeLandingLength(2300); },
         L"休息平台长度不正确!", 1300, 2500},
        {"a picked side flight", [](auto& p) { return p.PickSideWidth(1400), StairRefusal(); }, nullptr, 1400, 2500},
        {"a rail out by a width and a half", [](auto& p) { return p.TakeRailToSide(-90); }, nullptr, 1300, 2500},
        {"a rail further out", [](auto& p) { return p.TakeRailToSide(-91); }, L"扶手距边距离不正确!", 1300, 2500},
        // Each handrail stops short by half its own run of nine treads.
        {"a side rail shorter", [](auto& p) { return p.TakeRailExtension(-1216); }, L"边梯扶手伸出距离不正确!", 1300,
         2500},
        {"a middle rail shorter", [](auto& p) { return p.TakeRailExtensionMid(-1216); }, L"中梯扶手伸出距离不正确!",
         1300, 2500},
        {"a height above the highest", [](auto& p) { return p.TakeHeight(12000, L"楼梯高度不正确!"); },
         L"楼梯高度不正确!", 1300, 2500},
    };
    for (const auto& c : cases) {
        CornerSplitStairParams params;
        EXPECT_EQ(Said(c.act(params)), CString(c.refusal ? c.refusal : L"")) << c.what;
        // EXPECT_DOUBLE_EQ allows for the rounding of sums such as 1300 + 0.001, which have no
        // exact binary value.
        EXPECT_DOUBLE_EQ(params.LandingWidth(), c.landingWidth) << c.what;
        EXPECT_DOUBLE_EQ(params.LandingLength(), c.landingLength) << c.what;
    }
}

// From a stair of 4500 in side flights, middle flight and second runs of 10 each.
TEST(DoubleMulStairParams, TheThreeRunsShareTheRisers) {
    const struct {
        const char* what;
        std::function<StairRefusal(DoubleMulStairParams&)> act;
        const wchar_t* refusal;
        // The risers of one side flight, counted once for the pair. The total is this, the middle
        // flight and the second runs, at 150 each for the 4500. Each of the three needs two
        // risers, so 6 is the least total.
        int side;
        // Takes what a typed side flight leaves while the second runs keep theirs: 30 − 14 − 10 =
        // 6.
        int middle;
        // A new total is divided by three and the remainder falls here: 31 gives 10, 10 and 11,
        // and 3000 / 150 = 20 gives 6, 6 and 8. Typed second runs of 12 leave 18, so 9 for each of
        // the others. Runs of 27 would leave 3 for two flights that need 4.
        int second;
    } cases[] = {
        {"a total: the rest to the second runs", [](auto& p) { return p.TakeTotal(31); }, nullptr, 10, 10, 11},
        {"too few", [](auto& p) { return p.TakeTotal(5); }, L"总踏步数至少为6!", 10, 10, 10},
        {"a height", [](auto& p) { return p.TakeHeight(3000, L"高"); }, nullptr, 6, 6, 8},
        {"second runs: the rest shared", [](auto& p) { return p.TakeFlight(kSecond, 12); }, nullptr, 9, 9, 12},
        {"second runs leaving three", [](auto& p) { return p.TakeFlight(kSecond, 27); },
         L"二跑踏步数太多!，请重新输入或先增大总踏步数。", 10, 10, 10},
        {"second runs of one", [](auto& p) { return p.TakeFlight(kSecond, 1); }, L"二跑踏步数太少!", 10, 10, 10},
        {"a side flight: the second runs keep theirs", [](auto& p) { return p.TakeFlight(kSide, 14); }, nullptr, 14, 6,
         10},
        // 30 - 10 - 19 leaves the middle one: it and the second runs share the eleven left.
        {"a side flight that would leave one", [](auto& p) { return p.TakeFlight(kSide, 19); }, nullptr, 19, 5, 6},
        {"a middle flight leaving three", [](auto& p) { return p.TakeFlight(kMiddle, 27); },
         L"中梯踏步数太多!，请重新输入或先增大总踏步数。", 10, 10, 10},
        {"a cut beyond the stair", [](auto& p) { return p.TakeSectionStep(31); }, L"剖切步数不正确!", 10, 10, 10},
    };
    for (const auto& c : cases) {
        DoubleMulStairParams params;
        EXPECT_EQ(Said(c.act(params)), CString(c.refusal ? c.refusal : L"")) << c.what;
        EXPECT_EQ(params.Steps(kSide), c.side) << c.what;
        EXPECT_EQ(params.Steps(kMiddle), c.middle) << c.what;
        EXPECT_EQ(params.Steps(kSecond), c.second) << c.what;
        // The three counts must add up to the total, whichever of them was typed.
        EXPECT_EQ(params.Total(), c.side + c.middle + c.second) << c.what;
    }
}

// Side landings 1200 long and 1400 wide, the middle one 1200 long and 2700 wide, for flights of 1200, 2400 and 1200.
TEST(DoubleMulStairParams, EachLandingStaysAsLargeAsTheFlightsThatMeetOnIt) {
    // One stair goes through all the steps below, so their order matters: each limit comes from
    // the widths set before it.
    DoubleMulStairParams params;
    // The second runs meet both landings, so a width of 1300 lengthens the side ones and the
    // middle one from 1200 alike.
    EXPECT_FALSE(params.TakeSecondWidth(1300));
    EXPECT_DOUBLE_EQ(params.SideLandingLength(), 1300.001);
    EXPECT_DOUBLE_EQ(params.MidLandingLength(), 1300.001);
    EXPECT_FALSE(params.TakeSideWidth(1400));
    // A side flight exactly as wide as its landing leaves it at 1400. The margin of 0.001 is not
    // added here, unlike in the corner stair when the two are equal.
    EXPECT_EQ(params.SideLandingWidth(), 1400);
    EXPECT_FALSE(params.TakeMiddleWidth(2800));
    EXPECT_DOUBLE_EQ(params.MidLandingWidth(), 2800.001);
    // A picked width lengthens both landings to exactly 1500, again without the margin that a
    // typed one gets.
    params.PickWidth(kSecond, 1500);
    EXPECT_EQ(params.SideLandingLength(), 1500);
    EXPECT_EQ(params.MidLandingLength(), 1500);
    // The landings are now measured against the new widths: 1100 is under the side flight's 1400,
    // 2700 under the middle flight's 2800, and 1400 under the second run's 1500. The 2700 was the
    // middle landing's own width at the start.
    EXPECT_EQ(Said(params.TakeSideLandingWidth(1100)), L"边平台宽不正确");
    EXPECT_EQ(Said(params.TakeMidLandingWidth(2700)), L"中间平台宽不正确");
    EXPECT_EQ(Said(params.TakeSideLandingLength(1400)), L"边平台长不正确");
    EXPECT_EQ(Said(params.TakeMidLandingLength(1400)), L"中间平台长不正确");
    EXPECT_EQ(Said(params.TakeSideWidth(0)), L"边梯梯段宽不正确");
    // A tread of 0.001 counts as no tread at all, as does a side flight of that width in the
    // corner stair.
    EXPECT_EQ(Said(params.TakeStepWidth(0.001)), L"踏步宽度不正确");
    // Ten risers make nine treads of 270, and half of that run is 1215.
    EXPECT_EQ(Said(params.TakeRailExtensionSide(-1216)), L"边梯扶手伸出距离不正确");
}

// The stairs are made from their values and give the same values back; the stored step count is their total.
TEST(SplitStairParams, AStairIsMadeFromItsValuesAndGivesThemBack) {
    ParallelStairParams parallel;
    // The total comes first, since the side flight takes its 9 out of it and leaves 23 − 9 = 14 to
    // the middle one. The other way round the total would share the risers out again.
    ASSERT_FALSE(parallel.TakeTotal(23));
    ASSERT_FALSE(parallel.TakeFlight(kSide, 9));
    // Narrower than the 4800 of the flights, so they become 1000, 2000 and 1000. The width read
    // back below shows that the stair keeps the refitted value.
    ASSERT_FALSE(parallel.TakeStairwell(4000));
    ASSERT_FALSE(parallel.TakeRailExtensionMid(-300));
    TDbParallelStair parallelStair;
    parallelStair.Set(parallel);
    EXPECT_TRUE(parallelStair.IsValid());
    EXPECT_EQ(parallelStair.GetStepNum(), 23);
    const ParallelStairParams parallelBack = parallelStair.Params();
    EXPECT_EQ(parallelBack.Steps(kSide), 9);
    EXPECT_EQ(parallelBack.Steps(kMiddle), 14);
    // A riser of 3000 / 23 has no exact binary value, so the height is compared within rounding.
    EXPECT_DOUBLE_EQ(parallelBack.Height(), 3000);
    EXPECT_EQ(parallelBack.Stairwell(), 4000);
    EXPECT_EQ(parallelBack.MiddleWidth(), 2000);
    EXPECT_EQ(parallelBack.RailExtensionMid(), -300);

    CornerSplitStairParams corner;
    // Wider than the landing's 2500, so the landing grows to 2600.001. The check below shows that
    // this margin is not lost on the way through the stair.
    ASSERT_FALSE(corner.TakeMiddleWidth(2600));
    TDbCornerStair cornerStair;
    cornerStair.Set(corner);
    EXPECT_TRUE(cornerStair.IsValid());
    EXPECT_DOUBLE_EQ(cornerStair.Params().LandingLength(), 2600.001);

    DoubleMulStairParams three;
    // Leaves 30 − 12 = 18 risers, 9 each for the side and middle flights, and the total stays at
    // 30.
    ASSERT_FALSE(three.TakeFlight(kSecond, 12));
    ASSERT_FALSE(three.TakeSecondWidth(1300));
    TDbDoubleMulStair threeStair;
    threeStair.Set(three);
    EXPECT_TRUE(threeStair.IsValid());
    EXPECT_EQ(threeStair.GetStepNum(), 30);
    // The stair's third count is that of the second runs.
    EXPECT_EQ(threeStair.GetStepNum3(), 12);
    const DoubleMulStairParams threeBack = threeStair.Params();
    EXPECT_EQ(threeBack.Steps(kSide), 9);
    EXPECT_EQ(threeBack.Steps(kSecond), 12);
    EXPECT_DOUBLE_EQ(threeBack.Height(), 4500);
    // The landing was never typed: it grew with the second runs of 1300, and the stair has to keep
    // the grown length.
    EXPECT_DOUBLE_EQ(threeBack.SideLandingLength(), 1300.001);
}
