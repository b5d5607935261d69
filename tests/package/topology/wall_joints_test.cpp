/*
 * Puts walls into a scratch database and compares what they draw with results found another way:
 * sums worked out by hand for single joints, GEOS for random networks and a rebuild from nothing
 * for long runs of edits. The fixture's Add appends walls, and the tests read them back through
 * the plan, the side curves or the outline, which depend on the neighbours that a wall meets.
 * Further tests cover the spatial index, change notices, columns, patches and a round trip through
 * DXF.
 */
#include "package/entities/walls/wall_joints.h"

#include <gmock/gmock.h>

#include <map>
#include <random>

#include "host/db/database.h"
#include "host/db/fields.h"
#include "host/dxf/dxf_file.h"
#include "host/editor/commands.h"
#include "package/entities/columns/column.h"
#include "package/entities/walls/curtain_wall.h"
#include "package/entities/walls/wall_break_mark.h"
#include "package/entities/walls/wall_patch.h"
#include "package/topology/command_reactor.h"
#include "package/topology/wall_graph.h"
#include "support/geos_oracle.h"

namespace {

using testing::DoubleNear;

class Walls : public testing::Test {
protected:
    Walls() {
        OrmakCmdReactor::Install();
        acdbSetWorkingDatabase(&database);
        database.setUndoRecording(true);
    }
    // This body runs before the members are destroyed, so the working database pointer is cleared
    // while the database still exists.
    ~Walls() override { acdbSetWorkingDatabase(nullptr); }

    // Widths run from the base line to each face, so the defaults give a wall 200 thick. Callers
    // keep the reference after the temporary pointer has closed, relying on the database to hold
    // the wall.
    const TDbWall& Add(const TGGeCurveSegment& base, double left = 100, double right = 100, int style = kStyleBrick) {
        auto wall = std::make_unique<TDbWall>(base);
        wall->SetWidth(kLeftSide, left);
        wall->SetWidth(kRightSide, right);
        wall->SetStyle(style);
        return *TAcDbObjectPtr<TDbWall>(database.append(std::move(wall)));
    }

    std::vector<const TDbWall*> All() const { return EntitiesOf<TDbWall>(database.entities()); }

    // Adds up wall by wall, so a line that two walls both draw counts twice. A lone wall of 4000
    // by 200 gives 2 * 4000 + 2 * 200 = 8400.
    double DrawnLength() const {
        double length = 0;
        for (const TDbWall* wall : All())
            for (const TGGeCurveSegment& line : wall->Plan().lines)
                length += line.GetLength();
        return length;
    }

    // The regions are summed without a union: an overlap at a joint would count twice, so the
    // total is right only if the walls share the joint out between them.
    double CutArea() const {
        double area = 0;
        for (const TDbWall* wall : All())
            for (const TGGeRegion2D& region : wall->Plan().regions)
                area += region.Area();
        return area;
    }

    // The link is stored on both sides. The patch is appended first, since that yields the id
    // which the wall then records.
    AcDbObjectId AddPatch(const TDbWall& wall, const AcGePoint3d& centre) {
        auto patch = std::make_unique<TDbWallPatch>();
        patch->SetOutlinePoly(TGGeRectAngle(centre, 400, 400).AsPoly2D());
        patch->AddPatchId(wall.objectId());
        const AcDbObjectId id = database.append(std::move(patch));
        TAcDbObjectPtr<TDbWall>(wall.objectId(), AcDb::kForWrite)->AddPatchId(id);
        return id;
    }

    // Some of the edges of a slanted grid.
    std::vector<TGGeCurveSegment> AddNetwork(std::mt19937& random) {
        const AcGeVector3d u = AcGeVector3d::FromAngle(random() % 360) * 3000;
        // The angle lies between 60 and 120 degrees, so no corner is sharper than 60 and a mitre
        // reaches at most 1 / sin(30°) = 2 half widths from its node.
        const AcGeVector3d v = u.Rotated(ToRadians(60 + random() % 61));
        std::vector<TGGeCurveSegment> lines;
        for (int cell = 0; cell < 25; ++cell)
            for (const AcGeVector3d& step : {u, v}) {
                // Cell 7 is column 2 of row 1: its two edges run from 2u + v to 3u + v and to 2u +
                // 2v.
                const AcGePoint3d from = AcGePoint3d() + u * (cell % 5) + v * (cell / 5);
                const AcGePoint3d to = AcGePoint3d() + u * (cell % 5 + (step == u)) + v * (cell / 5 + (step == v));
                // About two edges in three are kept and half of those are reversed, so up to four
                // walls meet at a node, by their starts or their ends.
                if (random() % 3 > 0) lines.push_back(random() % 2 ? TGGeLine(from, to) : TGGeLine(to, from));
            }
        for (const TGGeCurveSegment& line : lines)
            Add(line);
        return lines;
    }

    AcDbDatabase database;
};

TEST_F(Walls, RandomNetworksEqualTheBufferedBaseLines) {
    for (unsigned seed = 0; seed < 20; ++seed) {
        for (const TDbWall* wall : All())
            acdbEntDel(wall->objectId());
        std::mt19937 random(seed);
        const oracle::Shape lines = oracle::Lines(AddNetwork(random));
        // Merging joins the edges where just two meet, which lets the buffer mitre that corner.
        // Where three or four meet, two of them lie in one line, so flat ends leave no notch.
        const oracle::Shape merged(GEOSLineMerge_r(oracle::Context(), lines.get()));
        // 100 is the half width that Add gives by default. The mitre limit of 10 is far above the
        // 2 that the sharpest corner needs, so no corner is cut off.
        const oracle::Shape buffer(
            GEOSBufferWithStyle_r(oracle::Context(), merged.get(), 100, 8, GEOSBUF_CAP_FLAT, GEOSBUF_JOIN_MITRE, 10));
        // Growing and shrinking closes the hairlines between flat ends that meet.
        const auto grown = [](const oracle::Shape& shape, double by) {
            return oracle::Shape(
                GEOSBufferWithStyle_r(oracle::Context(), shape.get(), by, 8, GEOSBUF_CAP_FLAT, GEOSBUF_JOIN_MITRE, 10));
        };
        const oracle::Shape expected = grown(grown(buffer, 1), -1);
        double perimeter = 0;
        GEOSLength_r(oracle::Context(), expected.get(), &perimeter);
        EXPECT_NEAR(CutArea(), oracle::Area(expected.get()), 1) << "seed " << seed;
        EXPECT_NEAR(DrawnLength(), perimeter, 0.1) << "seed " << seed;
    }
}

TEST_F(Walls, EditsLeaveThePlanThatAFullRebuildGives) {
    std::mt19937 random(7);
    AddNetwork(random);
    for (int edit = 0; edit < 120; ++edit) {
        const std::vector<const TDbWall*> walls = All();
        const AcDbObjectId id = walls[random() % walls.size()]->objectId();
        database.beginUndoGroup();
        // The pointer declared here lives through the whole chain of branches and closes before
        // the reactor runs. The five kinds of edit take turns, 24 of each.
        if (TAcDbObjectPtr<TDbWall> wall(id, AcDb::kForWrite); edit % 5 == 0)
            wall->SetWidth(random() % 2, 50 + random() % 200);
        else if (edit % 5 == 1)
            wall->BreakAt(wall->GetBaseCurve().MidPoint());
        else if (edit % 5 == 2)
            wall->SetStyle(kStyleConcrete);
        else if (edit % 5 == 3)
            TWallGraph::MoveNode(id, wall->endPoint() + AcGeVector3d(150, -90));
        else
            wall->erase();
        // Runs while the undo group is open, so that any change the reactor makes belongs to the
        // edit that caused it.
        OrmakCmdReactor::ResetAll();
        database.endUndoGroup();
        // The plans are derived first, so that the undo meets results already worked out. Every
        // kind of edit gets its turn at being undone: edits 0, 7, 14, 21 and 28 are of kinds 0, 2,
        // 4, 1 and 3.
        if (DrawnLength(); edit % 7 == 0) database.undo();

        const std::pair kept(DrawnLength(), CutArea());
        // All walls forget before any is measured again; otherwise a plan could be rebuilt from a
        // neighbour's old results.
        for (const TDbWall* wall : All())
            wall->ForgetDerived();
        // Compared without a tolerance, so a rebuild has to give the very same numbers. The test
        // stops at the first mismatch because later edits build on this state.
        ASSERT_EQ(kept, std::pair(DrawnLength(), CutArea())) << "edit " << edit;
    }
}

// A picking or repainting query finds a wall wherever its outline reaches.
TEST_F(Walls, TheIndexHoldsTheMitreOfAThinWallOnAThickOne) {
    Add({{0, 0}, {10000, 0}}, 500, 500);
    // The thin wall rises 1500 over 5000. Its left face, carried back to the thick wall's face at
    // y = -500, meets it near x = -1771, far behind the shared end.
    const TDbWall& thin = Add({{0, 0}, {5000, 1500}}, 30, 30);
    const AcDbExtents outline = thin.GetOutlinePoly(0).GetExtend();
    ASSERT_LT(outline.minPoint().x, -1000);  // the acute corner's mitre runs far back along the thick wall
    EXPECT_TRUE(database.extentsOf(thin.objectId()).Contains2d(outline));
    // The lowest x and the lowest y of the outline both belong to the mitre's tip, so this point
    // lies just inside that corner of the box.
    const AcGePoint3d tip = outline.minPoint() + AcGeVector3d(1, 1);
    EXPECT_THAT(database.query({tip, tip}), testing::Contains(thin.objectId()));
}

// A command that draws both walls, in either order, leaves the index holding the mitre without anything painted.
TEST_F(Walls, TheIndexHoldsAMitreDrawnByACommand) {
    const TGGeCurveSegment thickBase({0, 0}, {10000, 0});
    const TGGeCurveSegment thinBase({0, 0}, {5000, 1500});
    // The wall drawn first has no neighbour yet; its mitre can only appear when the second one is
    // added.
    for (const bool thinFirst : {false, true}) {
        SCOPED_TRACE(thinFirst ? "thin first" : "thick first");
        for (const TDbWall* wall : All())
            TAcDbObjectPtr<TDbWall>(wall->objectId(), AcDb::kForWrite)->erase();
        AcDbObjectId thin;
        {
            const CommandScope command(L"TWALL");
            if (!thinFirst) Add(thickBase, 500, 500);
            thin = Add(thinBase, 30, 30).objectId();
            if (thinFirst) Add(thickBase, 500, 500);
        }
        // Read before the outline is asked for below, so that working the outline out cannot be
        // what put the index right.
        const AcDbExtents indexed = database.extentsOf(thin);
        EXPECT_LT(indexed.minPoint().x, -1000);
        EXPECT_TRUE(indexed.Contains2d(TAcDbObjectPtr<TDbWall>(thin)->GetOutlinePoly(0).GetExtend()));
    }
}

// Walls piled on each other, as by copying a plan onto itself, ask for a repaint of each wall once, not of every
// wall for each one that is added beside it; one that has been drawn is still told of a new neighbour.
TEST_F(Walls, EachAddedWallRepaintsTheDrawnOnesOnce) {
    struct Counter : AcDbDatabaseReactor {
        void graphicsChanged(AcDbDatabase&, AcDbObjectId id) override { ++changes[id]; }
        std::map<AcDbObjectId, int> changes;
    } counter;
    const TDbWall& drawn = Add({{0, 0}, {6000, 0}});
    // Asking for the plan makes this the one drawn wall; the piled ones are not asked for theirs.
    drawn.Plan();
    database.addReactor(&counter);
    constexpr int kPiled = 100;
    for (int i = 0; i < kPiled; ++i)
        Add({{0, 0}, {6000, 0}});
    // The counter is a local that the database outlives, so it is taken off before the test
    // returns.
    database.removeReactor(&counter);
    EXPECT_EQ(counter.changes[drawn.objectId()], 1);
    int all = 0;
    for (const auto& [id, count] : counter.changes)
        all += count;
    // If each new wall told all those before it, the sum would be 1 + 2 + ... + 100 = 5050.
    EXPECT_LE(all, kPiled);
}

// The second wall runs down towards the origin, so its left face is at x = 60 and its right one at
// x = -180. Left meets left at (60, 120) and right meets right at (-180, -240). The L-shaped
// outline is as long as the rectangle around it, 4180 by 3240.
TEST_F(Walls, FacesMeetExactlyBetweenUnequalWidths) {
    const TDbWall& east = Add({{0, 0}, {4000, 0}}, 120, 240);
    const TDbWall& south = Add({{0, 3000}, {0, 0}}, 60, 180);
    EXPECT_EQ(east.GetSideCurve()[kLeftSide].StartPoint(), AcGePoint3d(60, 120));
    EXPECT_EQ(east.GetSideCurve()[kRightSide].StartPoint(), AcGePoint3d(-180, -240));
    EXPECT_EQ(south.GetSideCurve()[kLeftSide].EndPoint(), AcGePoint3d(60, 120));
    EXPECT_FALSE(east.IsTermAt(kWallStart));
    EXPECT_TRUE(east.IsTermAt(kWallEnd));
    EXPECT_THAT(DrawnLength(), DoubleNear(2 * (4180 + 3240), 1e-6));
}

TEST_F(Walls, AWallEndsAgainstAnUnbrokenOneAndKeepsALineAgainstAnotherMaterial) {
    Add({{0, 0}, {4000, 0}});
    const TDbWall& stem = Add({{2000, 0}, {2000, 3000}});
    EXPECT_EQ(stem.GetSideCurve()[kLeftSide].StartPoint(), AcGePoint3d(1900, 100));
    // The stem adds two faces of 2900 and an end line of 200, and opens a gap of 200 in the face
    // it meets: 8400 + 5800 + 200 - 200.
    EXPECT_THAT(DrawnLength(), DoubleNear(8400 + 2 * 2900, 1e-6));

    TAcDbObjectPtr<TDbWall>(stem.objectId(), AcDb::kForWrite)->SetStyle(kStyleConcrete);
    EXPECT_THAT(CutArea(), DoubleNear(200 * (4000 + 2900), 1e-3));
    // With different materials the gap closes and the stem draws its own end line, which adds 200
    // twice.
    EXPECT_THAT(DrawnLength(), DoubleNear(8400 + 2 * 2900 + 2 * 200, 1e-6));
}

// The faces of the half circle have radii of 900 and 1100, together 2000π, and the full ring
// doubles that. Only the two free ends at x = 0 are closed, by 200 each.
TEST_F(Walls, ArcsJoinTangentWallsAndRingsHaveNoSeam) {
    Add({{0, 0}, {4000, 0}});
    Add({{4000, 0}, {4000, 2000}, kPi});
    Add({{4000, 2000}, {0, 2000}});
    Add(TGGeCircle({20000, 0}, 1000));
    EXPECT_THAT(DrawnLength(), DoubleNear(4 * 4000 + 2 * 200 + 2000 * kPi + 4000 * kPi, 1e-6));
}

TEST_F(Walls, AColumnTrimsTheWallsThatEndInIt) {
    const TDbWall& wall = Add({{0, 0}, {4000, 0}});
    auto made = std::make_unique<TDbColumn>();
    made->SetLocation({1000, 0});
    made->SetOutlinePoly(TGGeRectAngle({1000, 0}, 600, 400).AsPoly2D());
    // Copied out now, because the column is moved into the database on the next line and the
    // outline is still needed for the break.
    const TGGePoly2D outline = made->GetOutline();
    const AcDbObjectId column = database.append(std::move(made));

    // The wall itself keeps the part up to the break, and the returned id is the part beyond. The
    // column spans x from 700 to 1300, which leaves 700 + 2700 = 3400 of wall.
    const AcDbObjectId rest = TAcDbObjectPtr<TDbWall>(wall.objectId(), AcDb::kForWrite)->BreakAt({1000, 0}, &outline);
    EXPECT_EQ(wall.GetEndColumnId(), column);
    EXPECT_EQ(wall.GetSideCurve()[kLeftSide].EndPoint(), AcGePoint3d(700, 100));
    EXPECT_EQ(TAcDbObjectPtr<TDbWall>(rest)->GetSideCurve()[kRightSide].StartPoint(), AcGePoint3d(1300, -100));
    EXPECT_THAT(CutArea(), DoubleNear(200 * 3400, 1e-3));
}

TEST_F(Walls, BreakingAtAnEndOrBesideTheWallDoesNothing) {
    const TAcDbObjectPtr<TDbWall> wall(Add({{0, 0}, {4000, 0}}).objectId(), AcDb::kForWrite);
    // In turn: the start, the end, a point on the line past the end, and one 500 off to the side.
    for (const AcGePoint3d point : {AcGePoint3d(0, 0), {4000, 0}, {5000, 0}, {2000, 500}})
        EXPECT_FALSE(wall->BreakAt(point));
    EXPECT_EQ(All().size(), 1u);
}

TEST_F(Walls, AMirroredWallKeepsItsWidthsOnTheSameFaces) {
    TDbWall wall({{0, 0}, {4000, 0}});
    wall.SetWidth(kLeftSide, 300);
    wall.SetExternalSide(kLeftSide);
    // Mirrored across the x axis, the face at y = 300 lands at y = -300. The wall still runs
    // towards +x, so that face is now its right one, and the width and the external mark have to
    // change sides.
    wall.transformBy(AcGeMatrix3d::mirroring({0, 0}, {1, 0}));
    EXPECT_EQ(wall.GetSideCurve()[kRightSide].StartPoint(), AcGePoint3d(0, -300));
    EXPECT_TRUE(wall.IsExternal(kRightSide));
}

// What lies outside a wall's box cannot be picked, and is not repainted when the wall changes.
TEST_F(Walls, TheIndexFindsTheThickerWallAtTheTipOfAMitre) {
    // At 10 degrees and equal widths the faces meet 120 / tan(5°), about 1372, behind the shared
    // end, so the first wall's box must grow when the second is added.
    for (const double otherWidth : {30, 120})
        for (int degrees = 10; degrees < 180; degrees += 10) {
            for (const TDbWall* wall : All())
                acdbEntDel(wall->objectId());
            const TDbWall& wall = Add({{0, 0}, {6000, 0}}, 120, 120);
            Add({{0, 0}, AcGePoint3d().Polar(ToRadians(degrees), 6000)}, otherWidth, otherWidth);
            for (const TGGeCurveSegment& line : wall.Plan().lines)
                EXPECT_THAT(database.query({line.StartPoint(), line.StartPoint()}), testing::Contains(wall.objectId()))
                    << degrees << " degrees, against " << otherWidth;
        }
}

// The break is at 3000. The patch around 1000 stays with the wall itself, and the one around 5000
// has to move to the new piece, with the old id dropped.
TEST_F(Walls, APatchStaysWithThePieceThatItTouches) {
    for (const double patchAt : {1000, 5000}) {
        const TDbWall& wall = Add({{0, patchAt}, {6000, patchAt}});
        const AcDbObjectId patch = AddPatch(wall, {patchAt, patchAt + 200});
        const AcDbObjectId rest = TAcDbObjectPtr<TDbWall>(wall.objectId(), AcDb::kForWrite)->BreakAt({3000, patchAt});
        const AcDbObjectId touched = patchAt < 3000 ? wall.objectId() : rest;
        EXPECT_THAT(TAcDbObjectPtr<TDbWallPatch>(patch)->GetPatchIds(), testing::ElementsAre(touched));

        acdbEntDel(touched);
        OrmakCmdReactor::ResetAll();
        EXPECT_FALSE(patch.isValid());
    }
}

TEST_F(Walls, EveryClassComesBackFromAFile) {
    const TDbWall& wall = Add({{0, 0, 450}, {4000, 0, 450}, 1.25}, 60, 180, kStyleStone);
    AddPatch(wall, {0, 0});
    auto curtain = std::make_unique<TDbCurtainWall>();
    curtain->SetBaseCurve({{0, 5000}, {3000, 5000}});
    curtain->columns = {.average = false, .count = 2, .sizes = {1000, 2000}};
    database.append(std::move(curtain));
    auto column = std::make_unique<TDbColumn>();
    column->SetOutlinePoly(TGGeCircle({0, 5000}, 300).AsPoly2D());
    column->SetInsulateOnColumn(true);
    column->AppendInsulateDir({0, 1});
    database.append(std::move(column));
    auto mark = std::make_unique<ZudKatana>();
    // The mark refers to both pieces of the broken wall, so links between entities have to survive
    // the file as well as plain values.
    mark->Init(TAcDbObjectPtr<TDbWall>(wall.objectId(), AcDb::kForWrite)->BreakAt(wall.GetBaseCurve().MidPoint()),
               wall.objectId());
    database.append(std::move(mark));

    AcDbDatabase read;
    ASSERT_FALSE(ReadDxf(read, WriteDxf(database)));
    EXPECT_EQ(ModelSpaceToJson(read), ModelSpaceToJson(database));
}

}  // namespace
