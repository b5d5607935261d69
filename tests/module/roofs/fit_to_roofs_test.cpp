#include <cmath>
#include <numbers>

#include "host/db/polygon_mesh.h"
#include "host/db/surfaces.h"
#include "module/roofs/fit_to_roofs.h"
#include "module/roofs/roof_support.h"
#include "package/entities/columns/column.h"
#include "package/entities/rooms/slab.h"
#include "package/entities/walls/wall.h"
#include "package/services/config.h"
#include "support/metre_drawing.h"
#include "support/play_in.h"

namespace {

const double kTan30 = std::tan(std::numbers::pi / 6);

std::unique_ptr<AcDbFace> Face(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c, const AcGePoint3d& d) {
    auto face = std::make_unique<AcDbFace>();
    face->corners = {a, b, c, d};
    return face;
}

// Two 3D faces meeting in a ridge along y = 0 at `ridge`, falling by `fall` over 5 units each side, and a level face
// at `level` beside them, over x from 20 to 40; lengths are scaled by `unit`.
void AddFaceRoofs(AcDbDatabase& plan, double unit, double ridge, double fall, double level) {
    const auto p = [unit](double x, double y, double z) { return AcGePoint3d(x * unit, y * unit, z); };
    plan.append(Face(p(-10, -5, ridge - fall), p(10, -5, ridge - fall), p(10, 0, ridge), p(-10, 0, ridge)));
    plan.append(Face(p(-10, 0, ridge), p(10, 0, ridge), p(10, 5, ridge - fall), p(-10, 5, ridge - fall)));
    plan.append(Face(p(20, -5, level), p(40, -5, level), p(40, 5, level), p(20, 5, level)));
}

std::unique_ptr<TDbWall> Wall(double x1, double y1, double x2, double y2, double elevation = 0) {
    auto wall = std::make_unique<TDbWall>(TGGeCurveSegment({x1, y1, elevation}, {x2, y2, elevation}));
    return wall;
}

const std::string kGableRoof = PolylineScript({{-1000, -1000}, {13000, -1000}, {13000, 9000}, {-1000, 9000}}) +
                               "TDualSlopeRoof|-1000,-1000|-1000,4000|13000,4000|:set 5177 6000|:click 1|";

}  // namespace

TEST(WallsUnderRoofs, AWallAcrossTheRidgeFollowsItAndRisesAboveIt) {
    // The underside is 120 below the slopes: 5880 at the ridge, falling at 30° to either side of it.
    const Drawing d = Play("TWALL|6000,1000|6000,7000|||" + kGableRoof + "TWallAlignRoof|6000,-1000||6000,2000||");
    const Entities walls = d.Walls();
    ASSERT_THAT(walls, SizeIs(1));
    const double end = 5880 - 3000 * kTan30;
    EXPECT_THAT(walls[0]["shape"].Items(), ElementsAre(IsPoint(0, end), IsPoint(3000, 5880), IsPoint(6000, end)));
    EXPECT_NEAR(walls[0]["height"].Number(), 5880 + 400, 1e-6);
}

TEST(WallsUnderRoofs, ACurvedWallFollowsTheRoofAlongItsArc) {
    // A half ring of radius 3000 round a point on the ridge, north of it: its outer face, 3120 out, lies lower under
    // the north slope, and the top follows it chord by chord, x running along the wall's base.
    const Drawing d = Play("TWALL|9000,4000|A|3000,4000|6000,7000|:esc|:esc|" + kGableRoof +
                           "TWallAlignRoof|-1000,-1000||6000,7000||");
    const Entities walls = d.Walls();
    ASSERT_THAT(walls, SizeIs(1));
    const auto shape = walls[0]["shape"].Items();
    ASSERT_THAT(shape, SizeIs(31));
    for (int k = 0; k <= 30; ++k) {
        const double angle = k * std::numbers::pi / 30;
        EXPECT_THAT(shape[k], IsPoint(3000 * angle, 5880 - 3120 * std::sin(angle) * kTan30)) << k;
    }
    EXPECT_NEAR(walls[0]["height"].Number(), 5880 + 400, 1e-6);
    // The body's outer face reaches the underside at the top of the arc.
    const Drawing body = Play("TWALL|9000,4000|A|3000,4000|6000,7000|:esc|:esc|" + kGableRoof +
                              "TWallAlignRoof|-1000,-1000||6000,7000||ERASE|-1000,-1000||VPOINT|-1,-1,1|EXPLODE|L||");
    EXPECT_TRUE(HasCornerAt(body, 6000, 7120, 5880 - 3120 * kTan30));
    EXPECT_NEAR(HighestZ(body), 5880, 1e-6);
}

TEST(WallsUnderRoofs, LevelFacesGiveALevelTopAndAWallHalfOutsideStays) {
    AcDbDatabase plan;
    AddFaceRoofs(plan, 1000, 8000, 3000, 5000);
    plan.append(Wall(25000, 0, 35000, 0));              // under the level face
    plan.append(Wall(26000, 2000, 34000, 2000, 1500));  // raised
    plan.append(Wall(30000, 4000, 45000, 4000));        // runs out from under it
    const Drawing d = PlayIn(plan, "TWallAlignRoof|30000,-5000||30000,0|30000,2000|40000,4000||");
    const Entities walls = d.Walls();
    ASSERT_THAT(walls, SizeIs(3));
    EXPECT_THAT(walls[0]["shape"].Items(), ElementsAre(IsPoint(0, 5000), IsPoint(10000, 5000)));
    EXPECT_EQ(walls[0]["height"], 5000);
    EXPECT_THAT(walls[1]["shape"].Items(), ElementsAre(IsPoint(0, 3500), IsPoint(8000, 3500)));
    EXPECT_EQ(walls[1]["height"], 3500);
    EXPECT_THAT(walls[2]["shape"].Items(), IsEmpty());
    EXPECT_EQ(walls[2]["height"], 3000);
}

TEST(WallsUnderRoofs, InAMetreDrawingTheAllowanceIsInMetresToo) {
    AcDbDatabase plan;
    MakeMetreDrawing(plan);
    AddFaceRoofs(plan, 1, 5, 2, 4);
    auto wall = Wall(0, -4, 0, 4);
    wall->SetWidth(0, 0.12);
    wall->SetWidth(1, 0.12);
    wall->SetHeight(3);
    plan.append(std::move(wall));
    const Drawing d = PlayIn(plan, "TWallAlignRoof|0,-5|0,5||0,-2||");
    ASSERT_THAT(d.Walls(), SizeIs(1));
    EXPECT_NEAR(d.Walls()[0]["height"].Number(), 5.4, 1e-9);
}

TEST(ColumnsAndSlabsUnderRoofs, EndAtTheLowestRoofPointOverTheirOutline) {
    AcDbDatabase plan;
    AddFaceRoofs(plan, 1000, 8000, 3000, 5000);
    auto column = std::make_unique<TDbColumn>();
    // Across the ridge, from y = -1000 to 500: the lower slope is at y = -1000.
    column->SetOutlinePoly(TGGeRectAngle({0, -250}, 600, 1500).AsPoly2D());
    plan.append(std::move(column));
    for (const double elevation : {1000.0, 6000.0}) {
        auto slab = std::make_unique<TDbSlab>();
        const double size = elevation > 5000 ? 3000 : 4000;
        TGGePoly2D outline = TGGeRectAngle({30000, 0}, size, size).AsPoly2D();
        outline.SetElevation(elevation);
        slab->SetOutline(outline);
        slab->SetThickness(100);
        plan.append(std::move(slab));
    }
    const Drawing d = PlayIn(plan,
                             "TWallAlignRoof|0,-5000|0,5000||0,-1000||TSlabAlignRoof|30000,-5000||"
                             "28000,0|28500,0||");
    ASSERT_THAT(d.Columns(), SizeIs(1));
    EXPECT_NEAR(d.Columns()[0]["height"].Number(), 8000 - 3000 * 0.2, 1e-6);
    const Entities slabs = d.OfType("KYV_SLAB");
    ASSERT_THAT(slabs, SizeIs(2));
    // The slab at 1000 reaches the level face at 5000; the one at 6000 lies above it and keeps its thickness.
    EXPECT_NEAR(slabs[0]["thickness"].Number(), 4000 - 0.001, 1e-9);
    EXPECT_EQ(slabs[1]["thickness"], 100);
}

TEST(ColumnsAndSlabsUnderRoofs, MeshesServeAsRoofs) {
    // A polygon mesh of 2 by 2 vertices, level at 4500, and a polyface mesh sloping from 4000 to 6000 over 10000.
    AcDbDatabase plan;
    plan.append(std::make_unique<AcDbPolygonMesh>(
        2, 2, std::vector<AcGePoint3d>{{0, 0, 4500}, {10000, 0, 4500}, {0, 10000, 4500}, {10000, 10000, 4500}}));
    auto sloping = std::make_unique<AcDbPolyFaceMesh>();
    sloping->vertices = {{20000, 0, 4000}, {30000, 0, 4000}, {30000, 10000, 6000}, {20000, 10000, 6000}};
    sloping->faces = {{1, 2, 3, 4}};
    plan.append(std::move(sloping));
    for (const double x : {5000.0, 25000.0}) {
        auto column = std::make_unique<TDbColumn>();
        column->SetOutlinePoly(TGGeRectAngle({x, 5000}, 600, 600).AsPoly2D());
        plan.append(std::move(column));
    }
    const Drawing d = PlayIn(plan, "TWallAlignRoof|5000,0|25000,0||5000,5000|25000,5000||");
    ASSERT_THAT(d.Columns(), SizeIs(2));
    EXPECT_NEAR(d.Columns()[0]["height"].Number(), 4500, 1e-6);
    // The side nearest the low edge lies at y = 4700.
    EXPECT_NEAR(d.Columns()[1]["height"].Number(), 4000 + 4700 * 0.2, 1e-6);
}

TEST(ColumnsAndSlabsUnderRoofs, EachRoofKindIsSampledUnderItsOwnFaces) {
    // A 600 square column whose side nearest the eave lies 700 in from it, under roofs of the other three kinds.
    const std::pair<std::string, double> cases[] = {
        // The slope roof at 45° from 3000, sampled 200 below its upper faces.
        {PolylineScript({{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}}) + "TSlopeRoof2|5000,0|45|3000|",
         3000 + 700 - 200},
        // The hip roof's long slopes rise 3000 over 4000, its underside 120 lower.
        {"TRectRoof|:choose 1002 四坡屋顶|:set 5135 0|0,0|12000,0|12000,8000|:esc|", 700 * 0.75 - 120},
        // The pyramid's sides rise 3000 over 5000 from y = 0; its slab is 120 thick square to the slope.
        {"TCuspRoof|:set 5186 4|:set 5189 0|5000,5000|10000,10000|", 700 * 0.6 - 120 * std::hypot(5000, 3000) / 5000},
    };
    for (const auto& [roof, height] : cases) {
        const Drawing d = Play("TInsColu|5000,1000||" + roof + "TWallAlignRoof|5000,0||5000,1000||");
        ASSERT_THAT(d.Columns(), SizeIs(1)) << roof;
        EXPECT_NEAR(d.Columns()[0]["height"].Number(), height, 1e-6) << roof;
    }
}

TEST(ColumnsAndSlabsUnderRoofs, InAMetreDrawingASlopeRoofIsSampledAFifthOfAMetreLower) {
    const Desk desk;
    WriteMetreDrawing(desk);
    const Drawing d = desk.Play("TInsColu|5,1||" + PolylineScript({{0, 0}, {10, 0}, {10, 6}, {0, 6}}) +
                                    "TSlopeRoof2|5,0|45|3|TWallAlignRoof|5,0||5,1||",
                                "metres.dxf");
    ASSERT_THAT(d.Columns(), SizeIs(1));
    EXPECT_NEAR(d.Columns()[0]["height"].Number(), 3 + 0.7 - 0.2, 1e-9);
}

TEST(ProfileMerge, KeepsTheLowerAndNeverReadsPastTheFirstProfile) {
    using P = AcGePoint3d;
    // A's last node meets one of B's at the same x, and B goes on: the rest is B's alone.
    const std::vector<P> a{{0, 0, 5}, {4, 0, 9}};
    const std::vector<P> b{{0, 0, 6}, {4, 0, 8}, {5, 0, 7}, {6, 0, 4}};
    EXPECT_THAT(MergeLowerProfile(a, b), ElementsAre(P(0, 0, 5), P(4, 0, 8), P(5, 0, 7), P(6, 0, 4)));
    // With only its ends, B gives the lower ends alone.
    EXPECT_THAT(MergeLowerProfile(a, {{0, 0, 6}, {6, 0, 4}}), ElementsAre(P(0, 0, 5), P(6, 0, 4)));
}

namespace {

using P = AcGePoint3d;

// A gable over x from -10 to 10: the ridge along y = 0 at 10, the eaves at y = ±5 at 5. The north slope is two
// triangles whose shared diagonal from (-10, 0) to (10, 5) is visible or not.
RoofFaceList GableFaces(bool diagonalVisible) {
    RoofFaceList faces;
    faces.push_back(TGGe3DFace(P(-10, -5, 5), P(10, -5, 5), P(10, 0, 10), P(-10, 0, 10)));
    TGGe3DFace east(P(-10, 0, 10), P(10, 0, 10), P(10, 5, 5));
    TGGe3DFace west(P(-10, 0, 10), P(10, 5, 5), P(-10, 5, 5));
    if (!diagonalVisible) {
        east.SetFlag(1u << 2);  // from its third corner back to the first
        west.SetFlag(1u << 0);
    }
    faces.push_back(east);
    faces.push_back(west);
    return faces;
}

}  // namespace

TEST(RoofSampling, AProfileRunsFromEndToEndThroughEachDrawnEdgeOnce) {
    const RoofFaceList hidden = GableFaces(false);
    // Across the ridge, found on both slopes and listed once; in either direction.
    EXPECT_THAT(*GetRoofProfileAlongLine(hidden, TGGeLine(P(0, -4, 0), P(0, 4, 0))),
                ElementsAre(P(0, -4, 6), P(0, 0, 10), P(0, 4, 6)));
    EXPECT_THAT(*GetRoofProfileAlongLine(hidden, TGGeLine(P(0, 4, 0), P(0, -4, 0))),
                ElementsAre(P(0, 4, 6), P(0, 0, 10), P(0, -4, 6)));
    // The hidden diagonal gives no node; a drawn one does.
    EXPECT_THAT(*GetRoofProfileAlongLine(hidden, TGGeLine(P(0, 1, 0), P(0, 4, 0))),
                ElementsAre(P(0, 1, 9), P(0, 4, 6)));
    EXPECT_THAT(*GetRoofProfileAlongLine(GableFaces(true), TGGeLine(P(0, 1, 0), P(0, 4, 0))),
                ElementsAre(P(0, 1, 9), P(0, 2.5, 7.5), P(0, 4, 6)));
}

TEST(RoofSampling, AnEndOutsideTheRoofTakesTheOtherEndsHeightOnlyWhenLenient) {
    const RoofFaceList faces = GableFaces(false);
    for (const auto& [inside, outside] : {std::pair(P(0, -4, 0), P(0, 8, 0)), std::pair(P(0, 8, 0), P(0, -4, 0))}) {
        const TGGeLine line(inside, outside);
        EXPECT_FALSE(GetRoofHeightsAtEnds(faces, line, true));
        EXPECT_FALSE(GetRoofProfileAlongLine(faces, line));
        const auto lenient = GetRoofHeightsAtEnds(faces, line, false);
        ASSERT_TRUE(lenient);
        EXPECT_EQ(lenient->start.z, 6);
        EXPECT_EQ(lenient->end.z, 6);
    }
    EXPECT_FALSE(GetRoofHeightsAtEnds(faces, TGGeLine(P(20, 0, 0), P(30, 0, 0)), false));
}
