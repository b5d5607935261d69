#include <cmath>
#include <numbers>

#include "module/roofs/roof_support.h"

namespace {

const double kTan30 = std::tan(std::numbers::pi / 6);
// 12000 along x, 8000 deep, the ridge along its middle past both ends.
const std::string kOutline = PolylineScript({{0, 0}, {12000, 0}, {12000, 8000}, {0, 8000}});
const std::string kGable = kOutline + "TDualSlopeRoof|0,0|-1000,4000|13000,4000|";
const std::string kExplode3d = "VPOINT|-1,-1,1|EXPLODE|L||";

Json OnlyRoof(const Drawing& d) {
    const Entities roofs = d.OfType("KYV_DUALROOF");
    EXPECT_THAT(roofs, SizeIs(1));
    return roofs.empty() ? Json() : roofs[0];
}

}  // namespace

TEST(GableRoofCommands, SlopesFallFromTheRidgeAtTheirAngles) {
    const Drawing d = Play(kGable + ":set 5179 45|:click 1|" + kExplode3d);
    EXPECT_NEAR(HighestZ(d), 2500, 1e-6);
    // Left of the ridge (north) at 30°, right (south) at 45°; the slab is 120 thick.
    EXPECT_TRUE(HasCornerAt(d, 0, 8000, 2500 - 4000 * kTan30));
    EXPECT_TRUE(HasCornerAt(d, 0, 0, 2500 - 4000));
    EXPECT_TRUE(HasCornerAt(d, 12000, 0, 2500 - 4000 - 120));
    EXPECT_TRUE(HasCornerAt(d, 12000, 4000, 2500));
    EXPECT_THAT(d.OfType("LWPOLYLINE"), IsEmpty());
}

// As every other roof, whatever layer is current.
TEST(GableRoofCommands, TheRoofGoesOnTheRoofLayer) {
    const Drawing d = Play("-LAYER|M|ATTIC||" + kGable + ":click 1");
    EXPECT_EQ(OnlyRoof(d)["layer"], "ROOF");
}

TEST(GableRoofCommands, HeightLimitDerivesTheAngles) {
    // The ridge in the middle of a plan 8000 wide: both slopes rise 3000 over 4000. The dialog shows them rounded,
    // the roof keeps them whole.
    const Drawing d = Play(kGable + ":check 5180 on|:get 5178|:get 5179|:state 5178|:state 5070|:click 1");
    EXPECT_THAT(d.transcript, HasSubstr("[5178] 36.87"));
    EXPECT_THAT(d.transcript, HasSubstr("[5179] 36.87"));
    EXPECT_THAT(d.transcript, HasSubstr("disabled"));
    const Json roof = OnlyRoof(d);
    EXPECT_NEAR(roof["angleLeft"].Number(), std::atan(0.75), 1e-12);
    EXPECT_NEAR(roof["angleRight"].Number(), std::atan(0.75), 1e-12);
    EXPECT_EQ(roof["heightLimited"], 1);
    EXPECT_EQ(roof["roofHeight"], 3000);
}

TEST(GableRoofCommands, ALeanToWithItsRidgeOnAnEdgeRisesOverTheWholeDepth) {
    // The nearest corner lies on the ridge line, at distance 0: the slope rises 3000 over 8000.
    const Drawing d = Play(kOutline + "TDualSlopeRoof|0,0|0,0|12000,0|:check 5180 on|:click 1");
    const Json roof = OnlyRoof(d);
    EXPECT_NEAR(roof["angleLeft"].Number(), std::atan(3000.0 / 8000), 1e-12);
    EXPECT_NEAR(roof["angleRight"].Number(), std::atan(3000.0 / 8000), 1e-12);
}

TEST(GableRoofCommands, OutOfRangeValuesBringTheDialogBack) {
    const Drawing negative = Play(kGable + ":set 5177 -100|:click 1|:set 5177 -0.0000001|:click 1");
    EXPECT_THAT(negative.transcript, HasSubstr("标高不能小于0"));
    EXPECT_NEAR(OnlyRoof(negative)["elevation"].Number(), -1e-7, 1e-12);

    const Drawing steep = Play(kGable + ":set 5178 89.9995|:get 5178|:set 5179 89.9995|:get 5179|:click 2");
    EXPECT_THAT(steep.transcript, HasSubstr("[5178] 30"));
    EXPECT_THAT(steep.transcript, HasSubstr("[5179] 90"));
    EXPECT_THAT(steep.OfType("KYV_DUALROOF"), IsEmpty());
    EXPECT_THAT(steep.OfType("LWPOLYLINE"), SizeIs(1));

    EXPECT_THAT(Play(kGable + ":esc").OfType("LWPOLYLINE"), SizeIs(1));
}

TEST(GableRoofEditor, CancelKeepsTheRoofAndOkWritesIt) {
    const std::string edit = kGable + ":click 1|:edit 6000,0|:set 5178 45|:set 5177 3000|";
    const Json kept = OnlyRoof(Play(edit + ":click 2"));
    EXPECT_EQ(kept["angleLeft"], std::numbers::pi / 6);
    EXPECT_EQ(kept["elevation"], 2500);
    const Json changed = OnlyRoof(Play(edit + ":click 1"));
    EXPECT_EQ(changed["angleLeft"], std::numbers::pi / 4);
    EXPECT_EQ(changed["elevation"], 3000);
}

TEST(GableRoofEditor, ALimitedHeightKeepsItsWholeAngles) {
    // The dialog shows the angles rounded (26.57); OK must not leave the roof at that slope, 2000.7 high.
    const Json roof = OnlyRoof(Play(kGable + ":check 5180 on|:click 1|:edit 6000,0|:set 5070 2000|:click 1"));
    EXPECT_NEAR(roof["angleLeft"].Number(), std::atan(0.5), 1e-12);
    EXPECT_NEAR(roof["angleRight"].Number(), std::atan(0.5), 1e-12);
    EXPECT_EQ(roof["roofHeight"], 2000);
    const Json kept = OnlyRoof(Play(kGable + ":check 5180 on|:click 1|:edit 6000,0|:click 1"));
    EXPECT_NEAR(kept["angleLeft"].Number(), std::atan(0.75), 1e-12);
}

TEST(GableRoofWallTop, TheUndersideComesToRestOnTheWall) {
    // A wall 240 thick along y = 1000, 3000 high: the underside is lowest over its outer face at y = 880, which lies
    // 3120 from the ridge, so it must rise by 3000 - (2500 - 120 - 3120 tan 30°).
    const std::string wall = "TWALL|-500,1000|12500,1000|||";
    const Drawing d = Play(wall + kGable + ":click 5191|6000,1000|:get 5177|:click 1");
    const double raised = 2500 - (2500 - 120 - 3120 * kTan30 - 3000);
    const std::size_t shown = d.transcript.find("[5177] ");
    ASSERT_NE(shown, std::string::npos);
    EXPECT_DOUBLE_EQ(std::stod(d.transcript.substr(shown + 7)), std::round(raised * 100) / 100);
    EXPECT_NEAR(OnlyRoof(d)["elevation"].Number(), raised, 0.01);
}

// One edition has no wall-top reference: both commands show the dialog without its button, under one caption.
TEST(GableRoofWallTop, OneEditionHasNoButton) {
    const std::string plain = kOutline + "TDualSlopeRoof2|0,0|-1000,4000|13000,4000|";
    for (const std::string edition : {"", "5", "7"}) {
        SCOPED_TRACE("edition " + edition);
        const Desk desk;
        WriteFile(desk.HomeFile("SYS/kyv.ini"), "[Product]\r\nProductId=" + edition + "\r\n");
        const bool without = edition == "7";
        const Drawing d = desk.Play(kGable + ":state 5191|:click 2|" + plain + ":state 5191|:click 2|");
        EXPECT_THAT(Gotten(d.transcript), ElementsAre(without ? "[5191] hidden" : "[5191] enabled", "[5191] hidden"));
    }
    const Desk desk;
    WriteFile(desk.HomeFile("SYS/kyv.ini"), "[Product]\r\nProductId=7\r\n");
    EXPECT_THAT(desk.Try("TWALL|-500,1000|12500,1000|||" + kGable + ":click 5191|6000,1000|:click 1|").errors,
                HasSubstr("5191"));
}
