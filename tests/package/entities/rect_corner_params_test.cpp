// The rules of the rectangular corner stair kept without a dialog: how its heights, risers, widths and stairwell
// follow each other, and what is refused.
#include "package/entities/stairs/rect_corner_params.h"

#include <functional>

#include "package/entities/stairs/corner_stairs.h"
#include "support/editor_fixture.h"

namespace {

// Flights of 9 risers and 1200 wide, treads of 270, in a stairwell of 3600 by 3600, 3000 high.
RectCornerStairParams Stair(int flights, bool symmetric) {
    RectCornerStairParams params;
    params.SetFlights(flights, symmetric);
    return params;
}

}  // namespace

TEST(RectCornerStairParams, HeightsAndStepHeightsShareTheRisersOutBetweenTheFlights) {
    const struct {
        const char* what;
        int flights;
        std::function<StairRefusal(RectCornerStairParams&)> act;
        const wchar_t* refusal;
        std::array<int, 3> steps;  // of flights 1 to 3
    } cases[] = {
        {"two flights, 3300 at 150", 2, [](auto& p) { return p.TakeHeight(3300, 150); }, nullptr, {11, 11, 9}},
        {"three flights, 3300 at 150", 3, [](auto& p) { return p.TakeHeight(3300, 150); }, nullptr, {7, 8, 7}},
        {"four risers high", 2, [](auto& p) { return p.TakeHeight(600, 150); }, nullptr, {2, 2, 9}},
        {"under four risers", 2, [](auto& p) { return p.TakeHeight(599, 150); }, L"梯段高度不正确!", {9, 9, 9}},
        {"above the highest", 2, [](auto& p) { return p.TakeHeight(10001, 1000); }, L"梯段高度不正确!", {9, 9, 9}},
        {"a step height", 2, [](auto& p) { return p.TakeStepHeight(150); }, nullptr, {10, 10, 9}},
        {"no step height", 2, [](auto& p) { return p.TakeStepHeight(0); }, L"踏步高度不正确", {9, 9, 9}},
        {"three risers", 2, [](auto& p) { return p.TakeStepHeight(1000); }, L"踏步高度不正确", {9, 9, 9}},
        // Four flights need two risers each.
        {"four flights of seven risers",
         4,
         [](auto& p) { return p.TakeStepHeight(430); },
         L"踏步高度不正确",
         {9, 9, 9}},
    };
    for (const auto& c : cases) {
        RectCornerStairParams params = Stair(c.flights, true);
        EXPECT_EQ(c.act(params).value_or(L""), CString(c.refusal ? c.refusal : L"")) << c.what;
        for (int flight = 1; flight <= 3; ++flight)
            EXPECT_EQ(params.Steps(flight), c.steps[flight - 1]) << c.what;
        EXPECT_DOUBLE_EQ(params.StepHeight() * params.Total(), params.Height()) << c.what;
    }
    // Three flights in a stairwell that holds five risers along its length: the middle flight keeps to them and
    // the others share the rest.
    RectCornerStairParams three = Stair(3, true);
    three.SetStairwell(3580, 3600);
    ASSERT_FALSE(three.TakeStepHeight(150));
    EXPECT_EQ(three.Steps(1), 7);
    EXPECT_EQ(three.Steps(2), 5);
    EXPECT_EQ(three.Steps(3), 7);
    EXPECT_NEAR(three.StepHeight(), 157.89, 0.005);
}

TEST(RectCornerStairParams, AFlightWidthShortensTheFlightsBesideItOrIsRefused) {
    // Two flights: 1400 leaves the second flight its 9 risers and the landings 3600 − 8 × 270; 1500 leaves room for
    // 7 treads.
    RectCornerStairParams narrow = Stair(2, false);
    ASSERT_FALSE(narrow.TakeWidth(1, 1400));
    EXPECT_EQ(narrow.Steps(2), 9);
    EXPECT_EQ(narrow.LandingLength(1), 1440);
    EXPECT_EQ(narrow.Width(3), 1400);
    RectCornerStairParams wide = Stair(2, false);
    ASSERT_FALSE(wide.TakeWidth(1, 1500));
    EXPECT_EQ(wide.Steps(2), 8);
    EXPECT_EQ(wide.Steps(4), 8);
    EXPECT_EQ(wide.LandingLength(1), 1710);
    // A width that fills the room exactly keeps the risers.
    RectCornerStairParams exact = Stair(2, false);
    ASSERT_FALSE(exact.TakeWidth(1, 1440));
    EXPECT_EQ(exact.Steps(2), 9);

    const struct {
        const char* what;
        int flights;
        bool symmetric;
        int flight;
        double width;
        const wchar_t* refusal;
    } refused[] = {
        {"a first flight as long as the stairwell less a tread", 2, false, 1, 3330, L"一跑梯段宽不正确"},
        {"no first flight", 2, false, 1, 0, L"一跑梯段宽不正确"},
        {"a second flight wider than the stairwell", 2, false, 2, 3700, L"二跑宽度不正确"},
        {"a second flight leaving no tread", 2, false, 2, 3400, L"二跑梯段宽不正确"},
        {"a third flight beyond the length", 3, false, 3, 2200, L"三跑梯段宽不正确"},
        {"no fourth flight", 4, false, 4, 0, L"四跑梯段宽不正确"},
        {"a fourth flight beyond the width", 4, false, 4, 2200, L"四跑梯段宽度不正确"},
    };
    for (const auto& c : refused) {
        RectCornerStairParams params = Stair(c.flights, c.symmetric);
        EXPECT_EQ(params.TakeWidth(c.flight, c.width).value_or(L""), CString(c.refusal)) << c.what;
        EXPECT_EQ(params.Width(c.flight), 1200) << c.what;
    }
}

TEST(RectCornerStairParams, TheStairwellRefitsTheLandingsAndKeepsItsLeastSide) {
    // Symmetric four flights of 5 risers: 3600 leaves each landing (3600 − 4 × 270) / 2 deep.
    RectCornerStairParams four = Stair(4, true);
    four.SetSteps(1, 5);
    ASSERT_FALSE(four.TakeStairwellWidth(3600));
    EXPECT_EQ(four.Steps(1), 5);
    EXPECT_EQ(four.LandingSize(1), 1260);
    EXPECT_EQ(four.LandingSize(3), 1260);
    // Not symmetric, with room to spare: flights 1 and 3 take the fewer risers of the two.
    RectCornerStairParams uneven = Stair(4, false);
    uneven.SetSteps(1, 5);
    uneven.SetSteps(3, 7);
    ASSERT_FALSE(uneven.TakeStairwellWidth(5000));
    EXPECT_EQ(uneven.Steps(1), 5);
    EXPECT_EQ(uneven.Steps(3), 5);
    // Below 2000 either side is refused, whatever the flights; in metres below 2.
    for (const bool symmetric : {false, true}) {
        RectCornerStairParams params = Stair(3, symmetric);
        EXPECT_EQ(params.TakeStairwellWidth(1999).value_or(L""), CString(L"梯间总宽不正确"));
        EXPECT_EQ(params.TakeStairwellLength(1999).value_or(L""), CString(L"梯间总长不正确"));
    }
    // A third flight picked in the drawing leaves the first its room along the length.
    RectCornerStairParams three = Stair(3, false);
    EXPECT_TRUE(three.FitsThirdFlight(2400));
    EXPECT_FALSE(three.FitsThirdFlight(2401));
    RectCornerStairParams metres(0.001);
    EXPECT_TRUE(metres.TakeStairwellWidth(1.9));
    EXPECT_FALSE(metres.TakeStairwellWidth(2));
}

TEST(RectCornerStairParams, FlightCountsStepCountsAndTheCutFollowTheirRules) {
    // Four flights make the stair symmetric and repeat flights 1 and 2; two again give flight 2 the treads that
    // the second landing held.
    RectCornerStairParams params = Stair(3, false);
    params.SetSteps(1, 6);
    params.SetSteps(2, 7);
    params.TakeFlights(4);
    EXPECT_TRUE(params.IsSymmetric());
    EXPECT_EQ(params.Steps(3), 6);
    EXPECT_EQ(params.Steps(4), 7);
    params.SetLanding(2, 1350, 1200);
    params.TakeFlights(2);
    EXPECT_EQ(params.Steps(2), 7 + 5);

    const struct {
        const char* what;
        int flight;
        int steps;
        const wchar_t* refusal;
    } counts[] = {
        {"one riser", 1, 1, L"一跑步数不正确"},
        {"more than the width holds", 1, 10, L"第一跑踏步数太多!"},
        {"what the width holds", 1, 9, nullptr},
        {"more than the length holds", 2, 10, L"第二跑踏步数太多!"},
        {"more than a byte", 2, 256, L"第二跑踏步数太多!"},
    };
    for (const auto& c : counts) {
        RectCornerStairParams two = Stair(2, false);
        EXPECT_EQ(two.TakeSteps(c.flight, c.steps).value_or(L""), CString(c.refusal ? c.refusal : L"")) << c.what;
    }
    // A cut beyond the risers is kept as typed, and comes down to the middle when the risers change.
    RectCornerStairParams cut = Stair(2, false);
    ASSERT_FALSE(cut.TakeSectionStep(30));
    EXPECT_EQ(cut.SectionStep(), 30);
    ASSERT_FALSE(cut.TakeSteps(1, 8));
    EXPECT_EQ(cut.SectionStep(), 8);
    EXPECT_EQ(cut.TakeSectionStep(0).value_or(L""), CString(L"剖切步数不正确"));
    // A handrail stops short of the upper end by half the treads of flight 2 at most.
    EXPECT_FALSE(cut.TakeRailExtensionUp(-0.5 * 270 * 8));
    EXPECT_EQ(cut.TakeRailExtensionUp(-1081).value_or(L""), CString(L"上端扶手伸出距离不正确"));
    EXPECT_EQ(cut.TakeRailToSide(-91).value_or(L""), CString(L"扶手距边距离不正确"));
}

// The stair is made from its values, each landing at least as long as its flight is wide, and gives them back with
// the stairwell that they take.
TEST(RectCornerStairParams, AStairIsMadeFromItsValuesAndGivesThemBack) {
    RectCornerStairParams params = Stair(2, false);
    params.FitLandings();
    TDbRectCornerStair stair;
    stair.Set(params);
    EXPECT_TRUE(stair.IsValid());
    EXPECT_EQ(stair.GetLandingLength(1), 3600 - 8 * 270);
    EXPECT_EQ(stair.GetStepNum(), 18);
    const RectCornerStairParams back = stair.Params();
    EXPECT_EQ(back.StairwellLength(), 3600);
    EXPECT_EQ(back.StairwellWidth(), 3600);
    EXPECT_DOUBLE_EQ(back.Height(), 3000);

    // A landing shorter than its flight is written a tolerance longer than the flight is wide.
    params.SetLanding(1, 1000, 1440);
    stair.Set(params);
    EXPECT_NEAR(stair.GetLandingLength(1), 1200, 0.01);
    EXPECT_GT(stair.GetLandingLength(1), 1200);
}
