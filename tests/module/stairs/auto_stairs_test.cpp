/*
 * Plays scripts of the TDrawAutoStair dialog and checks the KYV_AUTOSTAIR entities and the figures
 * that the dialog works out, for escalators and moving walks. The values are set first, :click 1
 * accepts them and the next point places the unit; :edit at a point on it opens the dialog again
 * with its values.
 */
#include "stair_cases.h"
#include "support/metre_drawing.h"
#include "support/script.h"

TEST(AutoStairs, TheFiguresFollowTheValues) {
    // 2 x 2200 + 300 x trunc(3000 / tan 30° / 300) = 4400 + 300 x 17; one unit is 800 + 548 wide.
    const Drawing d = Play("TDrawAutoStair|:get 5376|:get 5377|:click 5379|:get 5377|:state 5359|:click 2");
    // After the click on 5379 there are two units with 100 between them: 2 x 1348 + 100 = 2796.
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("[5376] 9500"), HasSubstr("[5377] 1348"), HasSubstr("[5377] 2796"),
                                    HasSubstr("enabled")));
}

TEST(AutoStairs, AMetreDrawingScalesTheRunGridAndTheHandrails) {
    const Desk desk;
    WriteMetreDrawing(desk, {.luprec = 3});
    // 2 x 2.2 + 0.3 x trunc(3 / tan 30° / 0.3) = 4.4 + 0.3 x 17; one unit is 0.8 + 0.548 wide.
    const Drawing d = desk.Play(
        "TDrawAutoStair|:set 5383 3|:set 5211 2.2|:set 5231 0.9|:set 5390 0.8|:get 5376|:get 5377|:click 1|0,0",
        "metres.dxf");
    // The run must be cut to a grid of 0.3: a grid of 300 would cut it to nothing and leave 4.4.
    // The script never sets the rail width, so 0.06 shows that it is scaled too.
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("[5376] 9.5"), HasSubstr("[5377] 1.348")));
    EXPECT_THAT(d.OfType("KYV_AUTOSTAIR"),
                ElementsAre(AllOf(With("slopeLength", 5.1), With("railWidth", 0.06), With("floorHeight", 3))));
}

TEST(AutoStairs, ARefusedValueShowsTheLastAcceptedOneAndNeverReachesTheEscalator) {
    // 50 is not read back in the dialog; the slope angle of 30 in the entity shows that it was
    // refused as well.
    const Drawing d = Play("TDrawAutoStair|:set 5370 0|:get 5370|:set 5370 50|:set 5231 3000|:get 5231|:click 1|0,0");
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("[5370] 30"), HasSubstr("[5231] 900")));
    EXPECT_THAT(d.OfType("KYV_AUTOSTAIR"),
                ElementsAre(AllOf(With("slopeAngle", 30), With("flatSteps", 900), With("slopeLength", 5100))));
}

TEST(AutoStairs, AMovingWalkHasNoRiseAndItsLengthComesBack) {
    // The length of 12000 is two landings of 2200 and a run of 7600. It is read only after :edit,
    // so it has to be worked out again from the placed walk.
    const std::string walk = "TDrawAutoStair|:check 5090 on|:choose 5370 0|:state 5407|:state 5066|";
    const Drawing d = Play(walk + ":click 1|0,0|:edit 6000,0|:get 5407|:click 2");
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("[5407] 12000"), HasSubstr("disabled")));
    EXPECT_THAT(d.OfType("KYV_AUTOSTAIR"), ElementsAre(AllOf(With("slopeLength", 7600), With("storey", 2),
                                                             With("flatSteps", 0), With("kind", "自动人行道"))));
}

TEST(AutoStairs, ChoosingAMovingWalkFromTheListTurnsTheDirectionBoxesAtOnce) {
    // The same-direction box serves escalators only.
    const Drawing d = Play("TDrawAutoStair|:check 5090 on|:state 5387|:choose 5370 0|:state 5387|:esc");
    EXPECT_THAT(d.transcript, HasSubstr("[5387] enabled\n[5387] disabled"));
}

TEST(AutoStairs, TheHoleIsWrittenOnlyWhileItsBoxCanBeUsed) {
    const std::string top = "TDrawAutoStair|:click 5068|:check 5389 on|";
    // In the second script the hole is checked before 5379 makes the unit a double one, so a mark
    // left in the box must not be written. The third opens both dialogs in one session.
    const std::vector<Drawing> d = PlayFresh(
        {top + ":click 1|0,0", top + ":click 5379|:click 1|0,0", top + ":click 1|0,0|TDrawAutoStair|:click 1|0,6000"});
    EXPECT_THAT(d[0].OfType("KYV_AUTOSTAIR"), ElementsAre(With("hole", 1)));
    EXPECT_THAT(d[1].OfType("KYV_AUTOSTAIR"), ElementsAre(With("hole", 0)));
    // A new dialog starts with the box clear.
    EXPECT_THAT(d[2].OfType("KYV_AUTOSTAIR"), ElementsAre(With("hole", 1), With("hole", 0)));
}

TEST(AutoStairs, TheEditorKeepsEveryFieldOnOk) {
    const std::string made = "TDrawAutoStair|:click 5379|:click 5381|:set 5390 1000|:click 1|0,0|";
    const auto [madeOnly, same, others] =
        PlayMadeThen(made, ":edit 6000,0|:click 1", {":edit 6000,0|:set 5211 2500|:click 1"});
    const Entities before = madeOnly.OfType("KYV_AUTOSTAIR");
    // This assertion also guards before[0] below, which needs one entity to exist.
    ASSERT_THAT(before, ElementsAre(AllOf(With("single", 0), With("cross", 0), With("width", 1000))));
    EXPECT_THAT(same.OfType("KYV_AUTOSTAIR"), ElementsAre(before[0]));
    // Only the landing depth was edited; the width of 1000 must not fall back to the starting 800.
    EXPECT_THAT(others[0].OfType("KYV_AUTOSTAIR"), ElementsAre(AllOf(With("landingDepth", 2500), With("width", 1000))));
}
