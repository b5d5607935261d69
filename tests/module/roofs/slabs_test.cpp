// Free flat slabs with holes and hidden edges, upright slabs, and holes cut into hatches and taken out again.
#include <algorithm>

#include "module/roofs/roof_support.h"
#include "support/places.h"

namespace {

const std::string kExplode3d = "VPOINT|-1,-1,1|EXPLODE|L||";

double LowestZ(const Drawing& d) {
    double bottom = 1e300;
    for (const auto& face : FaceCorners(d))
        for (const Point3& p : face)
            bottom = std::min(bottom, p.z);
    return bottom;
}

}  // namespace

TEST(FlatSlabs, AClosedOutlineTakesItsHolesAndHidesEachPickedEdgeOnce) {
    const std::string lines = PolylineScript({{0, 0}, {6000, 0}, {6000, 4000}, {0, 4000}}) + "CIRCLE|2000,2000|500|" +
                              PolylineScript({{4000, 1000}, {5000, 1000}, {5000, 3000}, {4000, 3000}}) +
                              "TSLAB|3000,0|3000,4000|3100,4000||2500,2000|4000,2000||-120|";
    const Drawing d = Play(lines);
    const Entities slabs = d.OfType("KYV_SLAB");
    ASSERT_THAT(slabs, SizeIs(1));
    // Clockwise from the origin: the edge along y = 4000 is the second.
    EXPECT_EQ(slabs[0]["hiddenEdges"], Json::Parse("[1]"));
    EXPECT_EQ(slabs[0]["thickness"], -120);
    EXPECT_THAT(slabs[0]["holes"].Items(), SizeIs(2));
    // DELOBJ is 1: the outline and the holes' curves are gone.
    EXPECT_THAT(d.OfType("LWPOLYLINE"), IsEmpty());
    EXPECT_THAT(d.OfType("CIRCLE"), IsEmpty());

    const Drawing body = Play(lines + kExplode3d);
    EXPECT_NEAR(LowestZ(body), -120, 1e-9);
    EXPECT_NEAR(HighestZ(body), 0, 1e-9);
    // The hole's wall reaches through: a corner at the circle's rightmost point, below.
    EXPECT_TRUE(HasCornerAt(body, 2500, 2000, -120));
    EXPECT_TRUE(HasCornerAt(body, 5000, 3000, -120));
}

TEST(FlatSlabs, ACircleAndAnOpenOutlineClosedAgainstAWall) {
    const Drawing circle = Play("CIRCLE|0,0|1000|TSLAB|1000,0||||");
    ASSERT_THAT(circle.OfType("KYV_SLAB"), SizeIs(1));
    EXPECT_NEAR(circle.OfType("KYV_SLAB")[0]["thickness"].Number(), 200, 1e-9);
    EXPECT_THAT(circle.OfType("KYV_SLAB")[0]["outline"].Items(), SizeIs(2));

    // The polyline's ends lie on the wall's face at x = 120; the slab closes along it, and that edge is hidden.
    const Drawing d =
        Play("TWALL|0,0|0,6000|||PLINE|120,1000|3000,1000|3000,4000|120,4000||TSLAB|1500,1000|0,2500||||");
    const Entities slabs = d.OfType("KYV_SLAB");
    ASSERT_THAT(slabs, SizeIs(1));
    EXPECT_THAT(slabs[0], HasCorners({{120, 1000}, {3000, 1000}, {3000, 4000}, {120, 4000}}));
    ASSERT_THAT(slabs[0]["hiddenEdges"].Items(), SizeIs(1));
    const int hidden = static_cast<int>(slabs[0]["hiddenEdges"][0].Number());
    const Json& from = slabs[0]["outline"][hidden];
    const Json& to = slabs[0]["outline"][(hidden + 1) % 4];
    EXPECT_EQ(from[0], 120);
    EXPECT_EQ(to[0], 120);
}

TEST(FlatSlabs, OnlyClosedFlatCurvesAreHoles) {
    // A 3D polyline shares the old-style polyline's type name; open, it encloses nothing.
    const Desk desk;
    RunPython(R"(
import ezdxf
doc = ezdxf.new(units=4)
msp = doc.modelspace()
msp.add_lwpolyline([(0, 0), (6000, 0), (6000, 4000), (0, 4000)], close=True)
msp.add_polyline3d([(1000, 1000, 0), (2000, 1000, 0), (2000, 2000, 0)])
msp.add_lwpolyline([(4000, 1000), (5000, 1000), (5000, 2000)])
doc.saveas('plan.dxf'))",
              desk.Folder());
    const Drawing d = desk.Play("TSLAB|3000,0||1500,1000|4500,1000||150|", "plan.dxf");
    ASSERT_THAT(d.OfType("KYV_SLAB"), SizeIs(1));
    EXPECT_THAT(d.OfType("KYV_SLAB")[0]["holes"].Items(), IsEmpty());
}

TEST(FlatSlabs, InATurnedUcsTheSlabLiesInItsPlane) {
    // The UCS's XY plane is the world's XZ plane; its Z axis points to -Y.
    const std::string ucs = "UCS|3P|0,0,0|1,0,0|0,0,1|";
    const Drawing d = Play(ucs + PolylineScript({{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}}) + "TSLAB|1500,0||150|" +
                           "UCS|W|" + kExplode3d);
    EXPECT_TRUE(HasCornerAt(d, 3000, 0, 2000));
    EXPECT_TRUE(HasCornerAt(d, 3000, -150, 2000));
    EXPECT_TRUE(HasCornerAt(d, 0, -150, 0));
    EXPECT_NEAR(HighestZ(d), 2000, 1e-9);

    // A circle of that plane is a hole, picked in the plan of the UCS: the world's plan sees both curves edge-on.
    const Drawing holed = Play(ucs + PolylineScript({{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}}) +
                               "PLAN|C|CIRCLE|1500,1000|400|TSLAB|1500,0|1900,1000||150|UCS|W|" + kExplode3d);
    EXPECT_TRUE(HasCornerAt(holed, 1900, -150, 1000));
    EXPECT_TRUE(HasCornerAt(holed, 1100, 0, 1000));

    // A curve of another plane is refused, and stays.
    const Drawing refused = Play(PolylineScript({{0, 0}, {3000, 0}, {3000, 2000}}) + ucs + "TSLAB|1500,0,0|");
    EXPECT_THAT(refused.transcript, HasSubstr("所选对象的构造平面与当前构造平面不平行!"));
    EXPECT_THAT(refused.OfType("KYV_SLAB"), IsEmpty());
    EXPECT_THAT(refused.OfType("LWPOLYLINE"), SizeIs(1));
}

TEST(VertSlabs, ASlopingUprightSlabAndTheEndHeightThatRepeatsTheStart) {
    const Drawing d = Play("TVERTSLAB|0,0|3000,0|||1000|1500|||" + kExplode3d);
    // 200 thick on the left of the line, rising from 1000 at the start to 1500 at the end.
    EXPECT_TRUE(HasCornerAt(d, 0, 0, 1000));
    EXPECT_TRUE(HasCornerAt(d, 3000, 0, 1500));
    EXPECT_TRUE(HasCornerAt(d, 3000, 200, 1500));
    EXPECT_TRUE(HasCornerAt(d, 0, 200, 0));

    const Drawing level = Play("TVERTSLAB|0,0|3000,0|100|100|800||120|N|");
    ASSERT_THAT(level.OfType("KYV_VERTSLAB"), SizeIs(1));
    EXPECT_THAT(level.OfType("KYV_VERTSLAB")[0],
                AllOf(With("start", IsPoint(0, 0, 100)), With("heightS", 800), With("heightE", 800),
                      With("thickness", 120), With("has2D", false)));
    // A thickness of 0 is refused by the prompt itself; Esc then makes nothing.
    EXPECT_THAT(Play("TVERTSLAB|0,0|3000,0|||||0|:esc").OfType("KYV_VERTSLAB"), IsEmpty());
}

TEST(HatchHoles, EachOutlineCutsAHoleThatAPointInsideTakesOutAgain) {
    const std::string hatch = PolylineScript({{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}}) + "-HATCH|S|5000,0|||";
    const std::pair<const char*, const char*> outlines[] = {
        {"1000,1000|:move 2000,2500|2500,2000|", "1500,1500"},
        {"C|4000,1500|4500,1500|", "4000,1500"},
        // U takes back the last point but never the start; Enter closes the triangle.
        {"P|6000,1000|8000,1000|U|U|8000,1000|7000,2500||", "7000,1500"},
    };
    for (const auto& [outline, inside] : outlines) {
        const Desk desk;
        const Drawing added = desk.Play(hatch + "THATCHADDHOLE|0,3000|" + outline);
        ASSERT_THAT(added.OfType("HATCH"), SizeIs(1)) << outline;
        const Json cut = added.OfType("HATCH")[0];
        EXPECT_EQ(cut["loopTypes"], Json::Parse("[3, 18]")) << outline;
        EXPECT_EQ(cut["associative"], false);
        const Drawing removed =
            desk.Play(hatch + "THATCHADDHOLE|0,3000|" + outline + "THATCHDELHOLE|0,3000|" + inside + "|");
        EXPECT_THAT(removed.OfType("HATCH")[0]["loops"].Items(), SizeIs(1)) << outline;
    }
    // The outer loop is never taken; a polygon of two points is no outline, nor are a rectangle or a circle whose
    // second point lies on the first.
    const Drawing kept = Play(hatch + "THATCHDELHOLE|0,3000|5000,3000|THATCHADDHOLE|0,3000|P|0,0|1000,1000||" +
                              "THATCHADDHOLE|0,3000|1000,1000|1000,1000|THATCHADDHOLE|0,3000|C|2000,2000|2000,2000|");
    EXPECT_THAT(kept.OfType("HATCH")[0]["loops"].Items(), SizeIs(1));
}

TEST(HatchHoles, APolylineAndABlockOutlineAreHolesInTheUcs) {
    const Desk desk;
    RunPython(R"(
import ezdxf
doc = ezdxf.new(units=4)
msp = doc.modelspace()
hatch = msp.add_hatch()
hatch.paths.add_polyline_path([(0, 0), (10000, 0), (10000, 6000), (0, 6000)], flags=1)
block = doc.blocks.new('BOX')
block.add_lwpolyline([(0, 0), (1000, 0), (1000, 500), (0, 500)], close=True)
block.add_circle((500, 1000), 250)
msp.add_blockref('BOX', (2000, 2000))
msp.add_lwpolyline([(6000, 1000), (8000, 1000), (8000, 3000), (6000, 3000)], close=True)
doc.saveas('plan.dxf'))",
              desk.Folder());
    const Drawing d = desk.Play("THATCHADDHOLE|0,3000|L|6000,2000|THATCHADDHOLE|0,3000|B|2500,2000|Y|", "plan.dxf");
    const Json loops = d.OfType("HATCH")[0]["loops"];
    ASSERT_THAT(loops.Items(), SizeIs(3));
    // The loop ends on its first vertex again.
    EXPECT_EQ(loops[1], Json::Parse("[[6000, 1000, 0, 0], [8000, 1000, 0, 0], [8000, 3000, 0, 0], [6000, 3000, 0, 0], "
                                    "[6000, 1000, 0, 0]]"));
    // The block's outline runs round the box and the circle above it.
    const Drawing removed = desk.Play("THATCHADDHOLE|0,3000|B|2500,2000|Y|THATCHDELHOLE|0,3000|2500,3200|", "plan.dxf");
    EXPECT_THAT(removed.OfType("HATCH")[0]["loops"].Items(), SizeIs(1));
    const Drawing refused = desk.Play("THATCHADDHOLE|0,3000|B|2500,2000|N|", "plan.dxf");
    EXPECT_THAT(refused.transcript, HasSubstr("请用其他方法确定裁剪边界!"));
    EXPECT_THAT(refused.OfType("HATCH")[0]["loops"].Items(), SizeIs(1));
}
