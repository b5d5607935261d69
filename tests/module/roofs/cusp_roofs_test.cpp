#include <cmath>
#include <numbers>

#include "module/roofs/roof_support.h"

namespace {

Json OnlyRoof(const Drawing& d) {
    const Entities roofs = d.OfType("KYV_CUSPROOF");
    EXPECT_THAT(roofs, SizeIs(1));
    return roofs.empty() ? Json() : roofs[0];
}

const std::string kFields = ":get 5186|:get 5187|:get 5070|:get 5189|:get 5438|";

}  // namespace

TEST(CuspRoofCommands, TheDragGivesRadiusAndRotationAndTheSlopesCarryOutOverTheEaves) {
    const std::string roof = "TCuspRoof|:set 5186 4|0,0,800|5000,5000,300|";
    const Json placed = OnlyRoof(Play(roof));
    EXPECT_NEAR(placed["radius"].Number(), 5000 * std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(placed["rotation"].Number(), std::numbers::pi / 4, 1e-12);
    // The dialog follows the drag, to two decimals.
    EXPECT_THAT(Gotten(Play("TCuspRoof|0,0|:move 5000,5000|:get 5187|:esc").transcript), ElementsAre("[5187] 7071.07"));
    const Drawing d = Play(roof + "VPOINT|-1,-1,1|EXPLODE|L||");
    // Sides 5000 from the centre rise 3000 to the apex; the eaves reach 600 further and fall 600 × 3000 / 5000.
    EXPECT_NEAR(HighestZ(d), 3000, 1e-6);
    EXPECT_TRUE(HasCornerAt(d, 0, 0, 3000));
    EXPECT_TRUE(HasCornerAt(d, 5600, 5600, -360));
    EXPECT_TRUE(HasCornerAt(d, -5600, 5600, -360));
}

TEST(CuspRoofCommands, OffersTheirOwnValuesAndShareTheElevation) {
    const Drawing d =
        Play("TCuspRoof|" + kFields + ":esc|TCuspRoof2|" + kFields + "0,0|3000,0|TCuspRoof|" + ":get 5438|:esc");
    EXPECT_THAT(Gotten(d.transcript),
                ElementsAre("[5186] 6", "[5187] 10000", "[5070] 3000", "[5189] 600", "[5438] 0", "[5186] 6",
                            "[5187] 10000", "[5070] 3000", "[5189] 0", "[5438] 24000", "[5438] 24000"));
    EXPECT_EQ(OnlyRoof(d)["elevation"], 24000);
}

TEST(CuspRoofCommands, RefusedFieldsKeepTheirValues) {
    const Drawing d = Play(
        "TCuspRoof|:set 5186 2|:get 5186|:set 5186 256|:get 5186|:set 5186 255|:set 5189 \"\"|"
        ":get 5189|:set 5189 0|:set 5070 0|:get 5070|0,0|4000,0");
    EXPECT_THAT(d.transcript, HasSubstr("[5186] 6\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[box] 边数不正确！"));
    EXPECT_THAT(d.transcript, HasSubstr("[box] 出檐长不正确！"));
    EXPECT_THAT(d.transcript, HasSubstr("[5189] 600\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[box] 高度不正确！"));
    const Json roof = OnlyRoof(d);
    EXPECT_EQ(roof["sides"], 255);
    EXPECT_EQ(roof["eaves"], 0);
    EXPECT_EQ(roof["height"], 3000);
}

TEST(CuspRoofCommands, ASecondPointOnTheCentreAsksAgainAndEscPlacesNothing) {
    EXPECT_EQ(OnlyRoof(Play("TCuspRoof|1000,1000|1000,1000|1000,4000"))["radius"], 3000);
    EXPECT_THAT(Play("TCuspRoof|1000,1000|:esc").OfType("KYV_CUSPROOF"), IsEmpty());
}

TEST(CuspRoofEditor, CancelPutsBackWhatTheFieldsChanged) {
    // A radius of 3333.333 shows as 3333.33 and stays whole unless the field is entered.
    const std::string roof = "TCuspRoof|0,0|3333.333,0|:edit 3933.333,0|:get 5187|";
    const Drawing kept = Play(roof + ":set 5186 8|:set 5070 5000|:click 2");
    EXPECT_THAT(kept.transcript, HasSubstr("[5187] 3333.33\n"));
    EXPECT_THAT(OnlyRoof(kept), AllOf(With("radius", 3333.333), With("sides", 6), With("height", 3000)));
    const Drawing changed = Play(roof + ":set 5186 8|:set 5438 1200|:click 1");
    EXPECT_THAT(OnlyRoof(changed), AllOf(With("radius", 3333.333), With("sides", 8), With("elevation", 1200)));
}

TEST(CuspRoofEditor, LeavingForCancelOrTheCloseBoxChecksNothing) {
    // A height of 0 is refused when another field is entered, but not on the way out.
    for (const std::string out : {":click 2", ":close"}) {
        const Drawing d = Play("TCuspRoof|0,0|4000,0|:edit 4000,0|:type 5070 0|" + out);
        EXPECT_THAT(d.transcript, Not(HasSubstr("[box]"))) << out;
        EXPECT_EQ(OnlyRoof(d)["height"], 3000) << out;
    }
}

// The arrows beside the count change the roof as a typed count does, while placing and while editing.
TEST(CuspRoofCommands, TheArrowsStepTheSides) {
    const std::string placed = "TCuspRoof|:spin 5175 up|:spin 5175 up|0,0|4000,0|";
    EXPECT_EQ(OnlyRoof(Play(placed))["sides"], 8);
    EXPECT_EQ(OnlyRoof(Play(placed + ":edit 4000,0|:spin 5175 down|:click 1"))["sides"], 7);
    EXPECT_EQ(OnlyRoof(Play(placed + ":edit 4000,0|:spin 5175 down|:click 2"))["sides"], 8);
    // The next run offers the count of the last roof.
    EXPECT_THAT(Play(placed + "TCuspRoof|:get 5186|:esc").transcript, HasSubstr("[5186] 8\n"));
}
