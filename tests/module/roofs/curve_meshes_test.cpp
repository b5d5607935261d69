// Path surfaces: a section from the library or the drawing swept along curves, or along a handrail it follows.
#include "module/roofs/roof_support.h"
#include "support/places.h"

namespace {

Entities Meshes(const Drawing& d) {
    return d.OfType("KYV_CURVEMESH");
}

const std::string kPath = "PLINE|0,0|10000,0|10000,6000||";
const std::string kLibrarySection = ":check 5117 on|:click 5088|:choose 31002 线脚檐口|:click 1|";

}  // namespace

TEST(CurveMeshes, ALibrarySectionSweptAlongAPolylineThatOkErases) {
    const Drawing d = Play(kPath + "TCURVEMESH|:click 5091|5000,0||" + kLibrarySection +
                           ":get 5086|:get 5087|:click 5036||:click 5036||:click 1|VPOINT|-1,-1,1|EXPLODE|ALL||");
    // The section's extents are its size; two previews and OK make one surface.
    EXPECT_THAT(Gotten(d.transcript), ElementsAre("[5086] 240", "[5087] 200"));
    EXPECT_THAT(d.OfType("LWPOLYLINE"), IsEmpty());
    // The profile stands on its vertices' mean, 120 right of and 80 above the path's start.
    EXPECT_TRUE(HasCornerAt(d, 0, 120, -80));
    EXPECT_TRUE(HasCornerAt(d, 0, -120, 120));
    EXPECT_NEAR(HighestZ(d), 120, 1e-6);

    const Drawing made = Play(kPath + "TCURVEMESH|:click 5091|5000,0||" + kLibrarySection + ":click 1");
    ASSERT_THAT(Meshes(made), SizeIs(1));
    EXPECT_THAT(Meshes(made)[0]["path"].Items(), ElementsAre(IsPoint(0, 0), IsPoint(10000, 0), IsPoint(10000, 6000)));
}

TEST(CurveMeshes, CancelAfterAPreviewLeavesNothingAndAnArcSectionKeepsItsProportions) {
    const Drawing cancelled =
        Play(kPath + "TCURVEMESH|:click 5091|5000,0||" + kLibrarySection + ":click 5036||:click 2");
    EXPECT_THAT(Meshes(cancelled), IsEmpty());
    EXPECT_THAT(cancelled.OfType("LWPOLYLINE"), SizeIs(1));

    // The round rail is 60 by 60: a new X gives the same Y at once.
    const Drawing round = Play(kPath +
                               "TCURVEMESH|:check 5117 on|:click 5088|:choose 31002 圆形扶手|:click 1|"
                               ":set 5086 100|:get 5087|:click 2");
    EXPECT_THAT(Gotten(round.transcript), ElementsAre("[5087] 100"));
}

TEST(CurveMeshes, BoundToAHandrailItFollowsItAndTheHandrailStays) {
    const std::string bound = kPath + "THANDRAIL|5000,0||||" +
                              "CIRCLE|0,20000|50|TCURVEMESH|:click 5091|5000,30||"
                              ":click 5088|50,20000|:click 1|";
    const Drawing d = Play(bound);
    ASSERT_THAT(Meshes(d), SizeIs(1));
    EXPECT_THAT(d.OfType("KYV_HANDRAIL"), SizeIs(1));
    EXPECT_THAT(d.OfType("CIRCLE"), IsEmpty());
    const Drawing moved = Play(bound + "MOVE|5000,30||0,0|0,1000|");
    EXPECT_THAT(Meshes(moved)[0]["path"].Items(),
                ElementsAre(IsPoint(0, 1000), IsPoint(10000, 1000), IsPoint(10000, 7000)));
}

TEST(CurveMeshes, InAnUprightUcsThePathKeepsItsCornerAndTheCircleItsArcs) {
    // Drawn in the world's XZ plane: the path's last two nodes lie one above the other in plan.
    const std::string upright = "UCS|3P|0,0,0|1,0,0|0,0,1|" + kPath +
                                "CIRCLE|0,-20000|100|TCURVEMESH|:click 5091|5000,0||:click 5088|"
                                "100,-20000|:click 1|";
    const Drawing d = Play(upright);
    ASSERT_THAT(Meshes(d), SizeIs(1));
    // Kept in the plane of its normal, where the rise is the plane's y.
    EXPECT_THAT(Meshes(d)[0]["path"].Items(), ElementsAre(IsPoint(0, 0), IsPoint(10000, 0), IsPoint(10000, 6000)));
    EXPECT_THAT(Meshes(d)[0]["shape"].Items(), Each(Not(IsPoint(0, 0, 0))));
    const Drawing body = Play(upright + "VPOINT|-1,-1,1|EXPLODE|ALL||");
    EXPECT_NEAR(HighestZ(body), 6000, 1);
    // Its height stays through a file and a copy.
    const Desk desk;
    desk.Play(upright + "SAVEAS|:file upright.dxf|");
    const Drawing reopened = desk.Play("UCS|W|COPY|5000,0||0,0|0,20000||VPOINT|-1,-1,1|EXPLODE|ALL||", "upright.dxf");
    const auto topAt = [&](double y) {
        return HasCornerAt(reopened, 10100, y, 6000, 1) || HasCornerAt(reopened, 9900, y, 6000, 1) ||
               HasCornerAt(reopened, 10000, y + 100, 6000, 1) || HasCornerAt(reopened, 10000, y - 100, 6000, 1);
    };
    EXPECT_TRUE(topAt(0));
    EXPECT_TRUE(topAt(20000));
    // A round section: at the start it reaches 100 from the path both across and along the normal, not a flat strip.
    EXPECT_TRUE(HasCornerAt(body, 0, 100, 0, 1) || HasCornerAt(body, 0, -100, 0, 1));
    EXPECT_TRUE(HasCornerAt(body, 0, 0, 100, 1) || HasCornerAt(body, 0, 0, -100, 1));
}

TEST(CurveMeshes, InAMetreDrawingALibrarySectionShowsItsSizeInMetres) {
    // LUPREC 0 alone would show 0.24 as 0, which OK then refuses.
    const Drawing d = Play("TUnionScale|B||LUPREC|0|PLINE|0,0|10,0|10,6||TCURVEMESH|:click 5091|5,0||" +
                           kLibrarySection + ":get 5086|:get 5087|:click 1");
    EXPECT_THAT(Gotten(d.transcript), ElementsAre("[5086] 0.240", "[5087] 0.200"));
    ASSERT_THAT(Meshes(d), SizeIs(1));
    const Json shape = Meshes(d)[0]["shape"];
    std::vector<double> xs;
    for (const Json& node : shape.Items())
        xs.push_back(node.Items()[0].Number());
    EXPECT_NEAR(std::ranges::max(xs) - std::ranges::min(xs), 0.24, 1e-9);
}

TEST(CurveMeshes, InAnUprightUcsAnArcKeepsItsBendAndALineItsRise) {
    // Drawn in the world's XZ plane: the arc rises 5000 above its ends, the line 6000 from its start.
    const std::string upright =
        "UCS|3P|0,0,0|1,0,0|0,0,1|ARC|0,0|5000,5000|10000,0|LINE|20000,0|28000,6000||"
        "CIRCLE|0,-20000|100|TCURVEMESH|:click 5091|5000,5000|24000,3000||:click 5088|"
        "100,-20000|:click 1|UCS|W|";
    const Drawing d = Play(upright);
    const Entities meshes = Meshes(d);
    ASSERT_THAT(meshes, SizeIs(2));
    ASSERT_THAT(meshes[0]["path"].Items(), SizeIs(2));
    EXPECT_NEAR(std::abs(meshes[0]["path"][0][2].Number()), kPi, 1e-9);
    EXPECT_THAT(meshes[1]["path"].Items(), ElementsAre(IsPoint(20000, 0), IsPoint(28000, 6000)));
    EXPECT_NEAR(HighestZ(Play(upright + "VPOINT|-1,-1,1|EXPLODE|ALL||")), 6000, 150);
    EXPECT_NEAR(HighestZ(Play(upright + "ERASE|24000,0||VPOINT|-1,-1,1|EXPLODE|ALL||")), 5100, 50);
}
