/*
 * Draws walls and columns, searches the drawing for rooms and compares the cells found with areas
 * worked out by hand. Search gathers the walls and columns anew at each call and leaves its cells
 * in the shared `search`, where RoomAreas and the checks read them, so a test can add entities and
 * search again. One test feeds axis lines instead and lets the search make the walls. The last one
 * checks random networks against a union of wall bodies made with GEOS.
 */
#include "package/topology/room_search.h"

#include <random>

#include "host/db/block_reference.h"
#include "package/entities/columns/column.h"
#include "package/entities/walls/wall.h"
#include "package/entities/walls/wall_patch.h"
#include "package/services/pick_sets.h"
#include "support/editor_fixture.h"
#include "support/geos_oracle.h"

namespace {

using testing::DoubleNear;
using testing::Pointwise;

// Runs counterclockwise, so walls along it have their left face inside.
TGGePoly2D Box(double x1, double y1, double x2, double y2) {
    return TGGeRectAngle(AcGePoint3d(x1, y1), AcGePoint3d(x2, y2)).AsPoly2D();
}

class RoomSearch : public Editor {
protected:
    static AcDbObjectId Wall(const TGGeCurveSegment& base, double left = 100, double right = 100) {
        auto wall = std::make_unique<TDbWall>(base);
        wall->SetWidth(kLeftSide, left);
        wall->SetWidth(kRightSide, right);
        return AddToMSpace(std::move(wall));
    }
    static void Walls(const TGGePoly2D& path) {
        for (const TGGeCurveSegment& segment : path.Segments())
            Wall(segment);
    }
    static void Column(double x, double y, double side) {
        auto column = std::make_unique<TDbColumn>();
        column->SetOutlinePoly(TGGeRectAngle({x, y}, side, side).AsPoly2D());
        AddToMSpace(std::move(column));
    }
    const TAecSpaceCell* Search() {
        search.InitStart(KyvExport::GetEntByDxf(L"KYV_WALL"), KyvExport::GetEntByDxf(L"KYV_COLUMN"));
        return search.SearchSpaces();
    }
    // In rising order.
    std::vector<double> RoomAreas(OutlineMode mode = kNetOutline) const {
        std::vector<double> areas;
        for (const TAecSpaceCell& cell : search.Cells())
            if (!cell.IsOutside()) areas.push_back(cell.InternalPoly2D(mode, mode).Area());
        std::ranges::sort(areas);
        return areas;
    }
    // Pointwise also demands equal counts, so a missing or extra room fails.
    static testing::Matcher<const std::vector<double>&> Are(const std::vector<double>& areas) {
        return Pointwise(DoubleNear(1), areas);
    }

    TSearchSpaceFromWall search;
};

TEST_F(RoomSearch, FollowsUnequalFacesAndGoesRoundAStub) {
    Walls(Box(0, 0, 6000, 4000));
    // Seen upwards, 200 to the left and -50 to the right put the body from 1800 to 1950, so the
    // rooms are 1700 and 3950 wide. The stub takes 900 by 200, its last 100 being inside the outer
    // wall.
    Wall({{2000, 0}, {2000, 4000}}, 200, -50);
    Wall({{6000, 2000}, {5000, 2000}});
    const TAecSpaceCell* outer = Search();
    ASSERT_TRUE(outer);
    EXPECT_THAT(RoomAreas(), Are({1700 * 3800, 3950 * 3800 - 900 * 200}));
    EXPECT_EQ(outer->InternalPoly2D(kBareFaces, kBareFaces).Length(), 4);
    // The outside cell runs the other way round, hence the negative area.
    EXPECT_NEAR(outer->InternalPoly2D(kBareFaces, kBareFaces).PathArea(), -6200 * 4200, 1);
    // CenterPoly2D follows the base lines, from 2000 to 6000; GeomCenterPoly2D follows the middle
    // of the bodies, here 1875.
    EXPECT_NEAR(search.RoomAt({3000, 1000})->CenterPoly2D().Area(), 4000 * 4000, 1);
    EXPECT_NEAR(search.RoomAt({1000, 1000})->GeomCenterPoly2D().Area(), 1875 * 4000, 1);
    EXPECT_EQ(search.RoomAt({3000, 1000})->WallIds().size(), 5u);
}

TEST_F(RoomSearch, ArcsStayArcs) {
    Wall(TGGeCircle({0, 0}, 3000));
    Wall({{-3000, 0}, {3000, 0}});
    EXPECT_NEAR(Search()->InternalPoly2D(kBareFaces, kBareFaces).Area(), kPi * 3100 * 3100, 1);
    // A circle segment, cut from the inner face's radius of 2900 by the partition's face 100 from
    // the centre.
    const double segment = 2900 * 2900 * std::acos(1.0 / 29) - 100 * std::sqrt(2900 * 2900 - 100 * 100);
    EXPECT_THAT(RoomAreas(), Are({segment, segment}));
}

TEST_F(RoomSearch, WallsMeetAtFacesAcrossSmallGapsAndInColumns) {
    // The corner at the origin stays open by 200 and 250, while the other ends miss by 10 at most
    // and are joined. So just the right room closes.
    Wall({{200, 0}, {6005, 0}});
    Wall({{6000, -5}, {6000, 3990}});
    Wall({{5990, 4000}, {0, 4000}});
    Wall({{0, 4000}, {0, 250}});
    Wall({{3000, 100}, {3000, 3900}});
    Search();
    EXPECT_THAT(RoomAreas(), Are({2800 * 3800}));

    // The column covers both open ends. It takes a 200 square from the left room; outside, the
    // building gains its 600 square less the 400 square already within the walls' outline.
    Column(0, 0, 600);
    const TAecSpaceCell* outer = Search();
    EXPECT_THAT(RoomAreas(kBareFaces), Are({2800 * 3800, 2800 * 3800}));
    EXPECT_THAT(RoomAreas(), Are({2800 * 3800 - 200 * 200, 2800 * 3800}));
    EXPECT_NEAR(outer->InternalPoly2D(kNetOutline, kNetOutline).Area(), 6200 * 4200, 1);
    EXPECT_NEAR(outer->OutlineFor(kFitBuilding).Area(), 6200 * 4200 + 600 * 600 - 400 * 400, 1);
}

TEST_F(RoomSearch, PatchesAndVirtualWallsShapeRooms) {
    const AcDbObjectId wall = Wall({{0, 0}, {6000, 0}});
    Walls(TGGePoly2D({{6000, 0}, {6000, 4000}, {0, 4000}, {0, 0}}, false));
    // A virtual wall divides the rooms but has no thickness, so each is 2900 wide. The first patch
    // takes 500 by 200 from the left room, and the inward one adds 1000 by 100 to the right.
    TAcDbObjectPtr<TDbWall>(Wall({{3000, 0}, {3000, 4000}}), AcDb::kForWrite)->SetUsageFlag(kUsageVirtual);
    for (const bool niche : {false, true}) {
        auto patch = std::make_unique<TDbWallPatch>();
        patch->SetOutlinePoly(niche ? Box(4000, 0, 5000, 100) : Box(1000, 100, 1500, 300));
        patch->SetUsageFlag(niche ? TDbWallPatch::kUsageInward : 0);
        patch->AddPatchId(wall);
        TAcDbObjectPtr<TDbWall>(wall, AcDb::kForWrite)->AddPatchId(AddToMSpace(std::move(patch)));
    }
    Search();
    EXPECT_THAT(RoomAreas(), Are({2900 * 3800 - 500 * 200, 2900 * 3800 + 1000 * 100}));
}

TEST_F(RoomSearch, OnlyWallsRoundBuildingsAreExterior) {
    Walls(Box(20000, 0, 23000, 3000));
    TGGePoly2D clockwise = Box(0, 0, 9000, 9000);
    clockwise.Reverse();
    Walls(clockwise);
    Walls(Box(3000, 3000, 5000, 5000));
    EXPECT_NEAR(Search()->CenterPoly2D().Area(), 9000 * 9000, 1);
    EXPECT_EQ(search.Cells().size(), 6u);
    search.UpdateWallFlags();
    std::string outsides;
    for (const TDbWall* wall : EntitiesOf<TDbWall>(acdbCurDwg()->entities()))
        outsides += wall->IsExternal(kLeftSide) ? 'L' : wall->IsExternal(kRightSide) ? 'R' : '-';
    // In order of creation: the first box has its outside on the right, the reversed one on the
    // left, and the box standing within it has none.
    EXPECT_EQ(outsides, "RRRRLLLL----");
}

TEST_F(RoomSearch, OpenWallsEncloseNothingAndAFaultyOneIsNamed) {
    Walls(TGGePoly2D({{0, 0}, {3000, 0}, {3000, 3000}}, false));
    EXPECT_FALSE(Search());
    // With both widths 0 the wall has no body, and the search throws with that wall's id.
    const AcDbObjectId faulty = Wall({{0, 0}, {0, 3000}}, 0, 0);
    try {
        Search();
        ADD_FAILURE();
    } catch (const TSearchException& error) {
        EXPECT_EQ(error.entity, faulty);
    }
}

TEST_F(RoomSearch, AxesBecomeWallsWithoutTheirOvershoot) {
    std::vector<TGGeCurveSegment> axes{{{-900, 0}, {6900, 0}}, {{-900, 4000}, {6900, 4000}}};
    for (const double x : {0, 3000, 6000})
        axes.push_back({{x, -900}, {x, 4900}});
    search.InitStart(axes);
    search.SearchSpaces();
    // The outer walls get 240 outside their axis and 120 inside: 6000 + 480 for the building, 3000
    // - 240 for a room.
    search.SetDefaultWidth();
    // The axes' ends beyond the grid make no walls: four pieces across and three up.
    EXPECT_EQ(search.CreateWalls(kWallsFromAxes).size(), 7u);
    EXPECT_NEAR(Search()->OutlineFor(kFitBuilding).Area(), 6480 * 4480, 1);
    EXPECT_THAT(RoomAreas(), Are({2760 * 3760, 2760 * 3760}));
}

TEST_F(RoomSearch, FindsAHallRoundAPointAlsoInABlock) {
    Walls(Box(0, 0, 80000, 50000));
    TGGePoly2D outline;
    ASSERT_EQ(GenSpacePoly({500, 500}, outline), RTNORM);
    // The double keeps the product from overflowing int.
    EXPECT_NEAR(outline.Area(), 79800.0 * 49800, 1);
    EXPECT_EQ(GenSpacePoly({-500, 500}, outline), RTERROR);

    const AcDbObjectId block = MakeAnonymous(KyvExport::GetEntByDxf(L"KYV_WALL"), {});
    // Shifted by -1000, the block's walls enclose the point, which GenSpacePolyEx finds and
    // GenSpacePoly does not.
    AddToMSpace(std::make_unique<AcDbBlockReference>(AcGePoint3d(-1000, 0), block));
    EXPECT_EQ(GenSpacePoly({-500, 500}, outline), RTERROR);
    EXPECT_EQ(GenSpacePolyEx({-500, 500}, outline), RTNORM);
}

// A skewed grid of walls of random widths and directions, some bent and some left out.
std::vector<TGGeCurveSegment> RandomNetwork(std::mt19937& random) {
    constexpr int kLast = 4;
    std::uniform_real_distribution<double> shift(-600, 600);
    AcGePoint3d nodes[kLast + 1][kLast + 1];
    for (int i = 0; i <= kLast; ++i)
        for (int k = 0; k <= kLast; ++k)
            nodes[i][k] = {4000 * i + shift(random), 4000 * k + shift(random)};
    std::vector<TGGeCurveSegment> bases;
    const auto join = [&](const AcGePoint3d& a, const AcGePoint3d& b, bool needed) {
        if (!needed && random() % 3 == 0) return;
        const TGGeCurveSegment base(a, b, random() % 4 == 0 ? 0.5 : 0);
        bases.push_back(random() % 2 ? base : base.Reversed());
    };
    for (int i = 0; i <= kLast; ++i) {
        for (int k = 0; k < kLast; ++k) {
            // The outermost grid lines are always joined, so the building is closed whatever is
            // left out within.
            join(nodes[i][k], nodes[i][k + 1], i % kLast == 0);
            join(nodes[k][i], nodes[k + 1][i], i % kLast == 0);
        }
    }
    return bases;
}

TEST_F(RoomSearch, RoomsAndWallsFillTheBuilding) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::mt19937 random(seed);
        EraseEntities(KyvExport::GetEntByDxf(L"KYV_WALL"));
        for (const TGGeCurveSegment& base : RandomNetwork(random))
            Wall(base, 60 * (1 + random() % 3), 60 * (1 + random() % 3));
        const double building = Search()->OutlineFor(kFitBuilding).Area();

        double rooms = 0;
        // Outside cells other than the building's are islands within a room, so their area is
        // taken off.
        for (const TAecSpaceCell& cell : search.Cells())
            if (!cell.IsBuilding()) rooms += cell.OutlineFor(kFitRoom).Area() * (cell.IsOutside() ? -1 : 1);
        oracle::Shape walls(GEOSGeom_createEmptyPolygon_r(oracle::Context()));
        for (const TDbWall* wall : EntitiesOf<TDbWall>(acdbCurDwg()->entities())) {
            const oracle::Shape body = oracle::Polygon(wall->GetOutlinePoly());
            // A union needs valid polygons, and an outline that crosses itself is not one. Joints
            // overlap, and the union counts them once.
            const oracle::Shape sound(GEOSMakeValid_r(oracle::Context(), body.get()));
            walls.reset(GEOSUnion_r(oracle::Context(), walls.get(), sound.get()));
        }
        EXPECT_NEAR(rooms + oracle::Area(walls.get()), building, 100) << "seed " << seed;
    }
}

}  // namespace
