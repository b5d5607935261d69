/*
 * Plays scripted sessions of the crossing stair's dialog and editor, then checks two results: the
 * transcript, which holds the values read back and the refusals, and the stairs left in the
 * drawing. The steps of a script share one dialog, so an accepted value is the starting point of
 * the next step and reordering them changes the expected numbers. A refused value leaves the
 * earlier one in place, which the reads after it confirm.
 */
#include "stair_cases.h"
#include "support/script.h"

namespace {

Entities CrossingStairs(const Drawing& d) {
    return d.OfType("KYV_SCISSORSSTAIR");
}

}  // namespace

TEST(ScissorsStairs, TheTotalAndTheFlightsFollowEachOther) {
    // From a height of 3000, 21 risers give 10 + 11 at 142.86. With 20 risers, 19 in the first
    // flight would leave one and is refused, while 8 leaves 12. A step of 1000 gives 3 risers,
    // under the least total of 4, but 800 gives 3.75, which becomes 4. The step goes back to 150
    // before 3300 is chosen, hence 22 risers.
    const Drawing d = Play(
        "TDrawScissorsStair|:set 5030 3|:set 5030 21|:get 5107|:get 6034|:get 5029|:set 5107 1|"
        ":set 5030 20|:set 5107 19|:set 5107 8|:get 6034|:set 5029 1000|:set 5029 800|:get 5030|:set 5029 150|"
        ":choose 5339 3300|:get 5030|:get 5107|:get 6034|:click 1|0,0");
    EXPECT_THAT(d.transcript,
                AllOf(HasSubstr("总踏步数至少为4!"), HasSubstr("[5107] 10\n[6034] 11\n[5029] 142.86"),
                      HasSubstr("第一跑踏步数太少!"), HasSubstr("第一跑踏步数太多!，请重新输入或先增大总踏步数。"),
                      HasSubstr("[6034] 12"), HasSubstr("新踏步高度将造成踏步数小于4，请重新输入或先增大梯段高度!"),
                      HasSubstr("[5030] 4\n"), HasSubstr("[5030] 22\n[5107] 11\n[6034] 11")));
    EXPECT_THAT(CrossingStairs(d), ElementsAre(AllOf(With("ascent", 0), With("steps", 22), With("stepHeight", 150))));
}

TEST(ScissorsStairs, WidthsAndExtensionsKeepToTheirBounds) {
    // The two extensions may be negative down to some bound: -700 is kept, -1300 is refused. A
    // landing of 0 is allowed and -1 is not. A stairwell of 2000 leaves two flights of 1000 and no
    // gap.
    const Drawing d = Play(
        "TDrawScissorsStair|:set 5267 -700|:set 5329 -1300|:get 5329|:set 5314 0|:set 5314 -1|:get 5314|"
        ":set 6033 2000|:get 5027|:get 5413|:click 1|0,0");
    EXPECT_THAT(d.transcript,
                AllOf(HasSubstr("层间扶手伸出距离不正确！"), HasSubstr("[5329] 60"), HasSubstr("平台宽度不正确！"),
                      HasSubstr("[5314] 0"), HasSubstr("[5027] 1000.00"), HasSubstr("[5413] 0")));
    EXPECT_THAT(CrossingStairs(d), ElementsAre(AllOf(With("railExtensionAtTurn", -700), With("railExtension", 60),
                                                     With("stairwellWidth", 2000), With("landingDepth", 0))));
}

TEST(ScissorsStairs, TheEditorKeepsEveryFieldOnOk) {
    const std::string made =
        "TDrawScissorsStair|:click 5066|:click 5311|:click 5075|:check 5252 on|:check 5095 on|"
        ":check 5057 on|:check 25074 on|:set 6032 1000|:set 5107 8|:check 5031 off|:click 1|0,0|";
    const auto [madeOnly, same] = PlayMadeThen(made, ":edit 540,2300|:click 1");
    const Entities before = CrossingStairs(madeOnly);
    // Stops here unless exactly one stair was made, since before[0] is read below.
    ASSERT_THAT(before, ElementsAre(AllOf(With("storey", 0), With("startSide", 0), With("railHeight", 1000),
                                          With("flags3d", 0))));
    EXPECT_THAT(CrossingStairs(same), ElementsAre(before[0]));
}

TEST(ScissorsStairs, AFlightKeepsAtMost255Risers) {
    // 510 is the largest total, 255 in both flights. A first flight of 100 would then push 410
    // risers into the second, so it is refused as too few.
    const Drawing d =
        Play("TDrawScissorsStair|:set 5030 600|:get 5030|:set 5030 510|:get 5107|:set 5107 100|:get 5107|:click 2");
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("[box] 踏步数太多!"), HasSubstr("[5030] 20\n"), HasSubstr("[5107] 255\n"),
                                    HasSubstr("[box] 第一跑踏步数太少!")));
}

// The beams are remembered for this kind alone: a rectangular stair's beam does not reach the next crossing stair.
TEST(ScissorsStairs, TheBeamsAreThisKindsOwn) {
    const Drawing d = Play(
        "TRStair|:check 5057 on|0,0|:esc|TDrawScissorsStair|:click 1|10000,0|"
        "TDrawScissorsStair|:check 5058 on|:click 1|20000,0|TDrawScissorsStair|:click 1|30000,0");
    // The inner beam is flag 0x200000, the outer one 0x100000.
    const auto beams = [](const Json& stair) { return static_cast<int>(stair["flags"].Number()) & 0x300000; };
    const Entities stairs = CrossingStairs(d);
    ASSERT_THAT(stairs, SizeIs(3));
    // The rectangular stair set its inner beam just before, so 0 shows that it was not carried
    // over.
    EXPECT_EQ(beams(stairs[0]), 0);
    EXPECT_EQ(beams(stairs[1]), 0x100000);
    // The third dialog sets no beam; the bit comes from what the second one left behind.
    EXPECT_EQ(beams(stairs[2]), 0x100000);
}
