#include "support/script.h"

namespace {

Entities Escalators(const std::string& lines) {
    return Play(lines).OfType("KYV_AUTOSTAIR");
}

}  // namespace

TEST(AutoStairs, TheFiguresFollowTheValues) {
    // 2 x 2200 + 300 x trunc(3000 / tan 30° / 300) = 4400 + 300 x 17; one unit is 800 + 548 wide.
    const Drawing d = Play("TDrawAutoStair|:get 5376|:get 5377|:click 5379|:get 5377|:state 5359|:click 2");
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("[5376] 9500"), HasSubstr("[5377] 1348"), HasSubstr("[5377] 2796"),
                                    HasSubstr("enabled")));
}

TEST(AutoStairs, ARefusedValueShowsTheLastAcceptedOneAndNeverReachesTheEscalator) {
    const Drawing d = Play("TDrawAutoStair|:set 5370 0|:get 5370|:set 5370 50|:set 5231 3000|:get 5231|:click 1|0,0");
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("[5370] 30"), HasSubstr("[5231] 900")));
    EXPECT_THAT(d.OfType("KYV_AUTOSTAIR"),
                ElementsAre(AllOf(With("slopeAngle", 30), With("flatSteps", 900), With("slopeLength", 5100))));
}

TEST(AutoStairs, AMovingWalkHasNoRiseAndItsLengthComesBack) {
    const std::string walk = "TDrawAutoStair|:check 5090 on|:choose 5370 0|:state 5407|:state 5066|";
    const Drawing d = Play(walk + ":click 1|0,0|:edit 6000,0|:get 5407|:click 2");
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("[5407] 12000"), HasSubstr("disabled")));
    EXPECT_THAT(d.OfType("KYV_AUTOSTAIR"), ElementsAre(AllOf(With("slopeLength", 7600), With("storey", 2),
                                                             With("flatSteps", 0), With("kind", "自动人行道"))));
}

TEST(AutoStairs, TheHoleIsWrittenOnlyWhileItsBoxCanBeUsed) {
    const std::string top = "TDrawAutoStair|:click 5068|:check 5389 on|";
    EXPECT_THAT(Escalators(top + ":click 1|0,0"), ElementsAre(With("hole", 1)));
    EXPECT_THAT(Escalators(top + ":click 5379|:click 1|0,0"), ElementsAre(With("hole", 0)));
    // A new dialog starts with the box clear.
    EXPECT_THAT(Escalators(top + ":click 1|0,0|TDrawAutoStair|:click 1|0,6000"),
                ElementsAre(With("hole", 1), With("hole", 0)));
}

TEST(AutoStairs, TheEditorKeepsEveryFieldOnOk) {
    const std::string made = "TDrawAutoStair|:click 5379|:click 5381|:set 5390 1000|:click 1|0,0|";
    const Entities before = Escalators(made);
    ASSERT_THAT(before, ElementsAre(AllOf(With("single", 0), With("cross", 0), With("width", 1000))));
    EXPECT_THAT(Escalators(made + ":edit 6000,0|:click 1"), ElementsAre(before[0]));
    EXPECT_THAT(Escalators(made + ":edit 6000,0|:set 5211 2500|:click 1"),
                ElementsAre(AllOf(With("landingDepth", 2500), With("width", 1000))));
}
