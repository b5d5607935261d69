/*
 * Draws two side lines, has TCStair pick them, and checks the curved stair that results. The order
 * of the picks decides which line is the left side, and so which way the flight climbs; the
 * direction in which a line was drawn does not count. The editor tests make a stair first and
 * reopen it by a point on it, to see that its stored values win over those the dialog last held.
 */
#include "stair_cases.h"
#include "support/script.h"

namespace {

// Two sides 1200 apart, 4000 long; the upper one drawn from right to left.
const std::string kSides = "LINE|4000,0|0,0||LINE|0,-1200|4000,-1200||";

}  // namespace

TEST(CurveStairs, TypingAStepHeightCountsTheRisersAtOnce) {
    // The value is typed without Enter and without leaving the box, yet the count follows: 3000 /
    // 200 = 15.
    const Drawing d = Play(kSides + "TCStair|2000,0|2000,-1200|:type 5029 200|:get 5030|:click 1");
    EXPECT_THAT(d.transcript, HasSubstr("[5030] 15\n"));
    EXPECT_THAT(d.OfType("KYV_CURVESTAIR"), ElementsAre(AllOf(With("steps", 15), With("stepHeight", 200))));
}

TEST(CurveStairs, TheSidesRunUpTheFlightWithTheLeftOneOnTheLeftWhateverWayTheyWereDrawn) {
    // Both scripts use the same lines and swap just the picks. A new stair has no elevation to
    // edit, so 5038 is empty and disabled.
    const std::vector<Drawing> played =
        PlayFresh({kSides + "TCStair|2000,0|2000,-1200|:get 5038|:state 5038|:set 5030 15|:click 1",
                   kSides + "TCStair|2000,-1200|2000,0|:click 1"});
    const Drawing& d = played[0];
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("[5038] \n"), HasSubstr("[5038] disabled")));
    // Matches a side running from x = 0 to x = 4000 at the given y. The line at y = 0 was drawn
    // the other way, so it matches only if the stair turned it round.
    const auto side = [](double y) {
        // Captures y by value, because the matcher is used after side has returned.
        return testing::Truly([y](const Json& curve) {
            return curve["start"] == Json::Parse("[0," + std::to_string(y) + ",0]") &&
                   curve["end"] == Json::Parse("[4000," + std::to_string(y) + ",0]");
        });
    };
    EXPECT_THAT(d.OfType("KYV_CURVESTAIR"), ElementsAre(AllOf(With("left", side(0)), With("right", side(-1200)),
                                                              With("steps", 15), With("elevation", 0))));
    // Picked the other way round, the lower line is the left side and both run from right to left.
    const Drawing& swapped = played[1];
    EXPECT_THAT(swapped.OfType("KYV_CURVESTAIR"), ElementsAre(With("left", testing::Truly([](const Json& curve) {
                                                                       return curve["start"] ==
                                                                              Json::Parse("[4000,-1200,0]");
                                                                   }))));
}

TEST(CurveStairs, SidesThatMakeNoFlightKeepTheDialogOpen) {
    // The second line crosses the first at 2000,0, so the sides have no flight between them. The
    // click on 2 is needed to leave the dialog that the refused OK keeps open.
    const Drawing d = Play("LINE|0,0|4000,0||LINE|0,-1200|4000,1200||TCStair|1000,0|1000,-600|:click 1|:click 2");
    EXPECT_THAT(d.transcript, HasSubstr("[box] 对话窗输入的数据不合适,请检查!"));
    EXPECT_THAT(d.OfType("KYV_CURVESTAIR"), IsEmpty());
}

TEST(CurveStairs, TheEditorShowsTheElevationAndKeepsEveryFieldOnOk) {
    const std::string made = kSides + "TCStair|2000,0|2000,-1200|:check 5057 on|:click 1|";
    const auto [madeOnly, same, others] = PlayMadeThen(made, ":edit 1000,-600|:state 5038|:click 1",
                                                       {":edit 1000,-600|:set 5038 500|:set 5030 10|:click 1"});
    const Entities before = madeOnly.OfType("KYV_CURVESTAIR");
    ASSERT_THAT(before, ElementsAre(With("leftBeam", 1)));
    EXPECT_THAT(same.transcript, HasSubstr("[5038] enabled"));
    EXPECT_THAT(same.OfType("KYV_CURVESTAIR"), ElementsAre(before[0]));
    // Ten steps in the unchanged height of 3000 give 300 each.
    EXPECT_THAT(others[0].OfType("KYV_CURVESTAIR"),
                ElementsAre(AllOf(With("elevation", 500), With("steps", 10), With("stepHeight", 300))));
}

TEST(CurveStairs, TheEditorKeepsTheHeightOfARampWhateverTheDialogLastHeld) {
    // TLStair puts 2000 in a dialog field between making the ramp and editing it. The ramp must
    // still show 24 steps, 3600 / 150, from its own height.
    const Drawing d = Play(kSides +
                           "TCStair|2000,0|2000,-1200|:set 5026 3600|:check 5090 on|:click 1|"
                           "TLStair|:set 5370 2000|9000,0|:esc|:edit 1000,-600|:get 5030|:click 1");
    EXPECT_THAT(d.transcript, HasSubstr("[5030] 24\n"));
    EXPECT_THAT(d.OfType("KYV_CURVESTAIR"),
                ElementsAre(AllOf(With("ascent", 1), With("stairHeight", 3600), With("steps", 24))));
}
