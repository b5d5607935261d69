// An object's 3D form as 3D faces and polyface meshes, and those read back as faces.
#include "package/services/model3d.h"

#include <gmock/gmock.h>

#include "host/db/database.h"
#include "host/db/polygon_mesh.h"
#include "host/db/tables.h"

namespace {

// A box of 4 by 2 by 3 as a polyface mesh whose faces run any way round, its top cut in two.
std::unique_ptr<AcDbPolyFaceMesh> ScrambledBox() {
    auto mesh = std::make_unique<AcDbPolyFaceMesh>();
    mesh->vertices = {{0, 0, 0}, {4, 0, 0}, {4, 2, 0}, {0, 2, 0}, {0, 0, 3},
                      {4, 0, 3}, {4, 2, 3}, {0, 2, 3}, {2, 0, 3}, {2, 2, 3}};
    mesh->faces = {{1, 2, 3, 4}, {1, 2, 6, 5},  {2, 3, 7, 6}, {4, 3, 7, 8},
                   {1, 4, 8, 5}, {5, 9, 10, 8}, {9, 6, 7, 10}};  // the last three each turn the wrong way
    std::ranges::reverse(mesh->faces[3]);
    std::ranges::reverse(mesh->faces[4]);
    return mesh;
}

class Model3d : public testing::Test {
protected:
    void SetUp() override { acdbSetWorkingDatabase(&database); }
    void TearDown() override { acdbSetWorkingDatabase(nullptr); }
    AcDbDatabase database;
};

TEST_F(Model3d, PolyfaceAndFacesAreReadBackAsFaces) {
    const Mesh3d box = RecordMesh(*ScrambledBox());
    EXPECT_EQ(box.Faces().size(), 7u);
    AcDbFace triangle;
    triangle.corners = {AcGePoint3d(0, 0, 0), {5, 0, 0}, {5, 5, 5}, {5, 5, 5}};
    triangle.hiddenEdges = 0b1000;  // the closing edge
    const Mesh3d face = RecordMesh(triangle);
    ASSERT_EQ(face.Faces().size(), 1u);
    EXPECT_THAT(face.Faces()[0].outline.hidden, testing::ElementsAre(false, false, true));

    // A polygon mesh of two rows closed round: the four sides of a square tube.
    const AcDbPolygonMesh tube(
        2, 4, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 2}, {1, 0, 2}, {1, 1, 2}, {0, 1, 2}});
    AcDbPolygonMesh closed = tube;
    closed.closedInN = true;
    const Mesh3d sides = RecordMesh(closed);
    ASSERT_EQ(sides.Faces().size(), 4u);
    double area = 0;
    for (const MeshFace& side : sides.Faces())
        area += side.Area();
    EXPECT_DOUBLE_EQ(area, 8);
}

TEST_F(Model3d, FacesRunAnticlockwiseAboutTheOutsideWithTheCutHidden) {
    auto box = ScrambledBox();
    box->setLayer(database.ensureLayer(L"BODY"));
    EntityList pieces;
    // The front and back take the seam's corner into their top edges, so that the faces meet edge to edge: five
    // corners make two 3D faces each.
    ASSERT_EQ(KyvExport2::InitModel(*box, {}, nullptr, pieces), 9);
    const AcGePoint3d centre(2, 1, 1.5);
    int hiddenOnTop = 0;
    for (const auto& piece : pieces) {
        const auto& face = static_cast<const AcDbFace&>(*piece);
        EXPECT_EQ(SymbolName(face.layerId()), L"BODY");
        const TGGe3DFace flat(face.corners[0], face.corners[1], face.corners[2], face.corners[3]);
        EXPECT_GT(flat.Normal().dotProduct(face.corners[0] - centre), 0);
        const bool onTop = std::ranges::all_of(face.corners, [](const AcGePoint3d& p) { return p.z == 3; });
        if (onTop) hiddenOnTop += std::popcount(face.hiddenEdges);
    }
    EXPECT_EQ(hiddenOnTop, 2);  // the seam between the two halves of the top, in each

    // Given properties win over the drawn layer; a matrix moves the pieces.
    TMasterProperties properties;
    AcDbLine source;
    source.setLayer(database.ensureLayer(L"SOURCE"));
    properties.SetFrom(source);
    const AcGeMatrix3d up = AcGeMatrix3d::translation({0, 0, 1000});
    EntityList moved;
    KyvExport2::InitModel(*box, properties, &up, moved);
    EXPECT_EQ(SymbolName(moved.front()->layerId()), L"SOURCE");
    EXPECT_GE(static_cast<const AcDbFace&>(*moved.front()).corners[0].z, 1000);
}

TEST_F(Model3d, BodiesAreClosedPolyfacesPerLayer) {
    auto box = ScrambledBox();
    EntityList pieces;
    ASSERT_EQ(KyvExport2::InitBodies(*box, {}, nullptr, pieces), 1);
    const auto& mesh = static_cast<const AcDbPolyFaceMesh&>(*pieces.front());
    Mesh3d faces = RecordMesh(mesh);
    WeldedMesh welded = faces.Weld();
    EXPECT_TRUE(welded.IsClosed());
    EXPECT_TRUE(welded.IsConsistentlyOriented());
    EXPECT_NEAR(welded.Volume(), 24, 1e-9);

    // Faces that cannot be welded into a mesh still make one, open.
    const std::optional<TGGePface> open = ConstructPolyFace(RecordMesh(AcDbFace()));
    EXPECT_FALSE(open);
    EntityList faces3d;
    KyvExport2::InitModel(*box, {}, nullptr, faces3d);
    faces3d.pop_back();
    const std::optional<TGGePface> merged = ConstructPolyFace(faces3d);
    ASSERT_TRUE(merged);
    EXPECT_FALSE(merged->IsClosed());
    EXPECT_TRUE(ConstructPolyFace(pieces)->IsClosed());
}

}  // namespace
