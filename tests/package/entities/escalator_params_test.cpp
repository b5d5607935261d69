// The escalator's values kept without a dialog: the run that its rise and slope make, the sizes shown, and what its
// dialog ignores.
#include "package/entities/stairs/escalator_params.h"

#include <functional>

#include "package/entities/stairs/escalator.h"
#include "support/editor_fixture.h"

TEST(EscalatorParams, TheRunIsLaidInWholeGridStepsAndTheFiguresFollow) {
    // 3000 / tan 30° is 5196: 17 steps of 300, with a landing of 2200 at each end.
    EscalatorParams params;
    EXPECT_EQ(params.SlopeLength(), 5100);
    EXPECT_EQ(params.HorizontalLength(), 9500);
    EXPECT_EQ(params.TotalWidth(), 1348);
    params.SetTwoUnits(true);
    EXPECT_EQ(params.TotalWidth(), 2796);
    // A moving walk is as long as typed.
    params.SetRamp(true);
    ASSERT_FALSE(params.TakeAngle(0));
    EXPECT_TRUE(params.IsMovingWalk());
    EXPECT_EQ(params.HorizontalLength(), 12000);
    // In metres the grid and the allowance follow.
    EscalatorParams metres(0.001);
    EXPECT_NEAR(metres.SlopeLength(), 5.1, 1e-9);
    EXPECT_NEAR(metres.TotalWidth(), 1.348, 1e-9);
}

TEST(EscalatorParams, ValuesOutsideTheirBoundsAreIgnored) {
    const struct {
        const char* what;
        std::function<StairRefusal(EscalatorParams&)> act;
        bool taken;
    } cases[] = {
        {"a landing", [](EscalatorParams& p) { return p.TakeLanding(1800); }, true},
        {"no landing", [](EscalatorParams& p) { return p.TakeLanding(0); }, false},
        {"an empty landing", [](EscalatorParams& p) { return p.TakeLanding(std::nullopt); }, false},
        {"flat steps on the landing", [](EscalatorParams& p) { return p.TakeFlatSteps(2200); }, true},
        {"flat steps beyond it", [](EscalatorParams& p) { return p.TakeFlatSteps(2201); }, false},
        {"flat steps below none", [](EscalatorParams& p) { return p.TakeFlatSteps(-1); }, false},
        {"a slope of 35", [](EscalatorParams& p) { return p.TakeAngle(35); }, true},
        {"a slope of 45", [](EscalatorParams& p) { return p.TakeAngle(45); }, false},
        {"a negative slope", [](EscalatorParams& p) { return p.TakeAngle(-1); }, false},
        {"no slope for an escalator", [](EscalatorParams& p) { return p.TakeAngle(0.5); }, false},
        {"no width", [](EscalatorParams& p) { return p.TakeWidth(0); }, true},
        {"a negative width", [](EscalatorParams& p) { return p.TakeWidth(-1); }, false},
        {"a walk", [](EscalatorParams& p) { return p.TakeWalkLength(9000); }, true},
        {"a negative walk", [](EscalatorParams& p) { return p.TakeWalkLength(-1); }, false},
    };
    for (const auto& c : cases) {
        EscalatorParams params;
        const StairRefusal refusal = c.act(params);
        EXPECT_EQ(!refusal, c.taken) << c.what;
        // Its dialog says nothing of what it ignores.
        EXPECT_TRUE(refusal.value_or(L"").IsEmpty()) << c.what;
    }
    EscalatorParams ramp;
    ramp.SetRamp(true);
    EXPECT_FALSE(ramp.TakeAngle(0));
}

// A moving walk of 12000 with landings of 2200 is written with an inclined part of 7600 and reads back as 12000.
TEST(EscalatorParams, AnEscalatorIsMadeFromItsValuesAndGivesThemBack) {
    EscalatorParams walk;
    walk.SetRamp(true);
    ASSERT_FALSE(walk.TakeAngle(0));
    TDbAutoStair stair;
    stair.Set(walk);
    EXPECT_TRUE(stair.IsMovingWalk());
    EXPECT_EQ(stair.GetSlopeLength(), 7600);
    EXPECT_EQ(stair.GetStepDist(), 0);
    EXPECT_EQ(stair.Params().WalkLength(), 12000);

    // A slope of 30.5 is kept as 30 whole degrees; the run is laid at the slope typed.
    EscalatorParams escalator;
    ASSERT_FALSE(escalator.TakeAngle(30.5));
    escalator.SetTwoUnits(true);
    stair.Set(escalator);
    EXPECT_EQ(stair.GetSlopeAngle(), 30);
    EXPECT_EQ(stair.GetSlopeLength(), escalator.SlopeLength());
    const EscalatorParams back = stair.Params();
    EXPECT_EQ(back.Rise(), 3000);
    EXPECT_EQ(back.FlatSteps(), 900);
    EXPECT_TRUE(back.HasTwoUnits());
    EXPECT_FALSE(back.IsMovingWalk());
}
