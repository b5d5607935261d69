#include <set>

#include "host/db/curves.h"
#include "host/db/face_model.h"
#include "package/entities/columns/column.h"
#include "package/entities/walls/curtain_wall.h"
#include "package/services/config.h"
#include "support/play_in.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// A wall and a curtain wall, each 240 thick, a 600 square column apart from them and a line across the wall's body.
Drawing PlayInBodies(const std::string& lines) {
    AcDbDatabase plan;
    plan.append(std::make_unique<TDbWall>(TGGeCurveSegment({0, 0}, {6000, 0})));
    auto curtain = std::make_unique<TDbCurtainWall>();
    curtain->SetBaseCurve(TGGeCurveSegment({0, 3000}, {6000, 3000}));
    plan.append(std::move(curtain));
    auto column = std::make_unique<TDbColumn>();
    column->SetOutlinePoly(TGGeRectAngle({3000, 1500}, 600, 600).AsPoly2D());
    plan.append(std::move(column));
    plan.append(std::make_unique<AcDbLine>(AcGePoint3d(4000, -100), AcGePoint3d(4000, 100)));
    return PlayIn(plan, lines);
}

}  // namespace

// The pick box reaches 10 from the point, so each click below is far from every line the entity draws.
TEST(Bodies, AClickBetweenTheFacesPicksTheWallOrColumn) {
    const Drawing d = PlayInBodies("TWallThick|1000,0||360|ERASE|1500,3025|3000,1500||");
    EXPECT_THAT(d.Walls(), ElementsAre(AllOf(With("left", 180), With("right", 180))));
    EXPECT_THAT(d.CurtainWalls(), IsEmpty());
    EXPECT_THAT(d.Columns(), IsEmpty());
}

TEST(Bodies, ALineInsideABodyWinsAndAWindowThereTakesNothing) {
    const Drawing d = PlayInBodies("ERASE|4005,30||ERASE|C|900,-50|1100,50|W|2900,1400|3100,1600||");
    EXPECT_THAT(d.OfType("LINE"), IsEmpty());
    EXPECT_THAT(d.entities, testing::SizeIs(3));
}

// A curtain wall of three mullions and transoms at mid-height, or also at its foot and top where they meet the
// mullions' ends flush: its frame is one closed body, and each of its two panes another, 6 thick.
TEST(Bodies, ACurtainWallsFrameIsOneClosedBodyAndEachPaneAnother) {
    for (const bool edgeFrames : {false, true}) {
        TDbCurtainWall curtain;
        curtain.SetBaseCurve(TGGeCurveSegment({0, 0}, {6000, 0}));
        curtain.columns.count = 2;
        curtain.rows.count = 2;
        curtain.topFrame = curtain.bottomFrame = edgeFrames;
        const double depth = curtain.GetWidth();
        const double height = curtain.GetHeight();
        ASSERT_EQ(curtain.columns.u, 50);
        ASSERT_EQ(curtain.rows.v, depth);
        const Mesh3d mesh = RecordBodies(curtain);
        std::set<int> bodies;
        for (const MeshFace& face : mesh.Faces())
            bodies.insert(face.body);
        std::vector<double> volumes;
        for (const int body : bodies) {
            WeldedMesh welded = mesh.Select(body, -1).Weld();
            EXPECT_TRUE(welded.IsClosed()) << "body " << body << (edgeFrames ? " with" : " without") << " edge frames";
            welded.OrientOutward();
            volumes.push_back(welded.Volume());
        }
        // Three mullions the wall's height, and transoms 50 high between them: 2,925 long on either side.
        const int transoms = edgeFrames ? 3 : 1;
        const double frame = 3 * 50 * depth * height + transoms * 2 * 2925 * depth * 50;
        EXPECT_THAT(volumes, testing::UnorderedElementsAre(testing::DoubleNear(frame, 1e-3),
                                                           testing::DoubleNear(3000 * 6 * height, 1e-3),
                                                           testing::DoubleNear(3000 * 6 * height, 1e-3)));
    }
}

// In 3D a wall follows the drawing that shows it, as floors stacked in a model do: without interior walls it is not
// there unless it faces the outside, and without the lines between floors no edge along its foot or top is drawn.
TEST(Bodies, AWallIn3DFollowsTheDrawingThatShowsIt) {
    AcDbDatabase plan;
    const AcDbObjectId id = plan.append(std::make_unique<TDbWall>(TGGeCurveSegment({0, 0}, {6000, 0})));
    const TDbWall& wall = *TAcDbObjectPtr<TDbWall>(id);
    const auto drawn = [&](unsigned flags) {
        AcDbDatabase model;
        if (auto config = GetDwgGlobal(AcDb::kForWrite, &model)) config->flags = flags;
        int faces = 0, levelEdges = 0;
        const DrawOptions options{.view = ViewKind::Model3D, .obeyLayers = false, .showing = &model};
        DrawSink(options, [&](const Primitive& face) {
            if (face.kind != Primitive::Kind::Face) return;
            ++faces;
            for (std::size_t i = 0; i < face.path.size(); ++i) {
                const AcGePoint3d& a = face.path[i].point;
                const AcGePoint3d& b = face.path[(i + 1) % face.path.size()].point;
                const bool level = a.z == b.z && (a.z == wall.GetElevation() || a.z == wall.GetTop());
                if (level && !(face.hiddenEdges >> i & 1)) ++levelEdges;
            }
        }).Entity(wall);
        return std::pair{faces, levelEdges};
    };
    const auto [faces, levelEdges] = drawn(0);
    EXPECT_GT(faces, 0);
    EXPECT_GT(levelEdges, 0);
    EXPECT_EQ(drawn(kConfigNoInteriorWalls3D).first, 0);
    EXPECT_EQ(drawn(kConfigNoFloorLines3D), std::pair(faces, 0));
    if (auto writable = TAcDbObjectPtr<TDbWall>(id, AcDb::kForWrite)) writable->SetExternalSide(kLeftSide);
    EXPECT_EQ(drawn(kConfigNoInteriorWalls3D).first, faces);
}
