// Path arrays: a unit of chosen objects along a curve or bound to a handrail, previewed, confirmed or cancelled.
#include "module/roofs/roof_support.h"
#include "support/places.h"

namespace {

Entities Rails(const Drawing& d) {
    return d.OfType("KYV_RAIL");
}

const std::string kPath = "PLINE|0,0|10000,0||";
const std::string kUnit = PolylineScript({{0, 5000}, {1200, 5000}, {1200, 5300}, {0, 5300}});

}  // namespace

TEST(Rails, TheUnitsWidthAndBaseComeFromItsExtentsAndTheViewsFromTheRadio) {
    const Drawing d = Play(kPath + kUnit + "TRAIL|5000,0|600,5000||:get 5075|:get 5086|:click 5104|:click 1");
    EXPECT_THAT(Gotten(d.transcript), ElementsAre("[5075] 1200", "[5086] 0"));
    ASSERT_THAT(Rails(d), SizeIs(1));
    EXPECT_THAT(Rails(d)[0], AllOf(With("unitWidth", 1200), With("has2D", true), With("has3D", true)));
    // The path curve is erased, the unit's objects stay.
    EXPECT_THAT(d.OfType("LWPOLYLINE"), SizeIs(1));

    // Eight units centred on 10000: 200 spare at each end. The unit's base is its centre in plan, at its lowest z.
    const Drawing lines = Play(kPath + kUnit + "TRAIL|5000,0|600,5000||:click 5102|:click 1|EXPLODE|L||");
    const Entities pieces = lines.OfType("LWPOLYLINE");
    ASSERT_THAT(pieces, SizeIs(1 + 8));
    EXPECT_THAT(pieces[1], HasCorners({{200, -150}, {1400, -150}, {1400, 150}, {200, 150}}));

    const Drawing only3d = Play(kPath + kUnit + "TRAIL|5000,0|600,5000||:click 5103|:click 1");
    EXPECT_THAT(Rails(only3d)[0], AllOf(With("has2D", false), With("has3D", true)));
}

// A wall as the unit is as wide as it is drawn, not as the wider box that makes room for its joints.
TEST(Rails, AWallUnitIsAsWideAsItIsDrawn) {
    const Drawing d = Play(kPath + "TWALL|0,5000|1200,5000|||TRAIL|5000,0|600,5000||:get 5075|:click 2");
    EXPECT_THAT(Gotten(d.transcript), ElementsAre("[5075] 1200"));
}

TEST(Rails, ABaseOffsetMovesTheUnitAndCancelErasesThePreview) {
    // X = 100: the unit's point 100 right of its centre lies on the path, so the unit moves 100 to the left.
    const Drawing moved = Play(kPath + kUnit + "TRAIL|5000,0|600,5000||:click 5102|:set 5086 100|:click 1|EXPLODE|L||");
    EXPECT_THAT(moved.OfType("LWPOLYLINE")[1], HasCorners({{100, -150}, {1300, -150}, {1300, 150}, {100, 150}}));

    const Drawing cancelled = Play(kPath + kUnit + "TRAIL|5000,0|600,5000||:click 5080||:click 2");
    EXPECT_THAT(Rails(cancelled), IsEmpty());
    EXPECT_THAT(cancelled.OfType("LWPOLYLINE"), SizeIs(2));
}

TEST(Rails, ABlockReferenceUnitIsConsumedByOkAndBackOnCancel) {
    const Desk desk;
    RunPython(R"(
import ezdxf
doc = ezdxf.new(units=4)
block = doc.blocks.new('BAY')
block.add_lwpolyline([(-500, 0), (500, 0), (500, 900), (-500, 900)], close=True)
msp = doc.modelspace()
msp.add_blockref('BAY', (5000, 5000))
msp.add_lwpolyline([(0, 0), (10000, 0)])
doc.saveas('plan.dxf'))",
              desk.Folder());
    const Drawing ok = desk.Play("TRAIL|5000,0|5000,5000||:click 1", "plan.dxf");
    ASSERT_THAT(Rails(ok), SizeIs(1));
    EXPECT_EQ(Rails(ok)[0]["unitWidth"], 1000);
    EXPECT_THAT(ok.OfType("INSERT"), IsEmpty());
    const Drawing cancelled = desk.Play("TRAIL|5000,0|5000,5000||:click 5080||:click 2", "plan.dxf");
    EXPECT_THAT(Rails(cancelled), IsEmpty());
    EXPECT_THAT(cancelled.OfType("INSERT"), SizeIs(1));
}

TEST(Rails, BoundToAHandrailTheyFollowItAndStayWhenItIsErased) {
    const std::string bound = kPath + "THANDRAIL|5000,0||||" + kUnit + "TRAIL|5000,30|600,5000||:click 1|";
    const Drawing d = Play(bound);
    ASSERT_THAT(Rails(d), SizeIs(1));
    EXPECT_FALSE(Rails(d)[0]["bindObject"] == Json::Parse("null"));
    EXPECT_THAT(d.OfType("KYV_HANDRAIL"), SizeIs(1));  // never erased as a path curve

    const Drawing moved = Play(bound + "MOVE|5000,30||0,0|0,2000|");
    EXPECT_THAT(Rails(moved)[0]["path"].Items(), ElementsAre(IsPoint(0, 2000), IsPoint(10000, 2000)));
    const Drawing undone = Play(bound + "MOVE|5000,30||0,0|0,2000|U|");
    EXPECT_THAT(Rails(undone)[0]["path"].Items(), ElementsAre(IsPoint(0, 0), IsPoint(10000, 0)));
    // Also in a drawing opened again, before any path command has run.
    const Desk desk;
    desk.Play(bound + "SAVEAS|:file bound.dxf|");
    const Drawing reopened = desk.Play("MOVE|5000,30||0,0|0,2000|", "bound.dxf");
    EXPECT_THAT(Rails(reopened)[0]["path"].Items(), ElementsAre(IsPoint(0, 2000), IsPoint(10000, 2000)));
    const Drawing erased = Play(bound + "MOVE|5000,30||0,0|0,2000|ERASE|5000,2030||");
    EXPECT_THAT(erased.OfType("KYV_HANDRAIL"), IsEmpty());
    EXPECT_THAT(Rails(erased)[0]["path"].Items(), ElementsAre(IsPoint(0, 2000), IsPoint(10000, 2000)));
}

TEST(Rails, AnUprightPathSurfaceIsRefusedAsPath) {
    const Drawing d = Play("UCS|3P|0,0,0|1,0,0|0,0,1|" + kPath +
                           "CIRCLE|0,-20000|100|TCURVEMESH|:click 5091|5000,0||:click 5088|100,-20000|:click 1|" +
                           kUnit + "TRAIL|5000,0|");
    EXPECT_THAT(d.transcript, HasSubstr("5000,0\n当前构造平面不在WCS的XY平行的平面上!\n"));
    EXPECT_THAT(Rails(d), IsEmpty());
}

TEST(Rails, InAMetreDrawingTheUnitsWidthAndDistanceShowMetres) {
    // LUPREC 0 alone would show a unit 1.2 wide as 1 and offer the distance as 0.
    const Drawing d =
        Play("TUnionScale|B||LUPREC|0|PLINE|0,0|10,0||" + PolylineScript({{0, 5}, {1.2, 5}, {1.2, 5.3}, {0, 5.3}}) +
             "TRAIL|5,0|0.6,5||:get 5075|:get 5076|:click 5084|0.45|:get 5076|:click 1");
    EXPECT_THAT(Gotten(d.transcript), ElementsAre("[5075] 1.200", "[5076] 0.000", "[5076] 0.450"));
    EXPECT_THAT(d.transcript, HasSubstr("单元间距<0.000>:"));
    ASSERT_THAT(Rails(d), SizeIs(1));
    EXPECT_THAT(Rails(d)[0], AllOf(With("unitWidth", 1.2), With("initDist", 0.45)));
}
