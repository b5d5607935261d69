// Dimensions and polygon meshes from other programs' files: read, drawn, changed and written back.
#include "support/script.h"

// ezdxf writes a linear and a radius dimension, the desk plays a MOVE by (100, 100) on both, and
// the result is checked twice: as the desk draws it, and as ezdxf reads the saved file.
TEST(Dimensions, TellTheirKindPointsAndTextAndFollowAMove) {
    const Desk desk;
    RunPython(R"(
import ezdxf
doc = ezdxf.new(setup=True, units=4)
msp = doc.modelspace()
msp.add_linear_dim(base=(0, 500), p1=(0, 0), p2=(3000, 0)).render()
radius = msp.add_radius_dim(center=(5000, 0), radius=800, angle=0)
radius.dimension.dxf.text = 'R=<>'
radius.render()
doc.saveas('dims.dxf'))",
              desk.Folder());
    const Drawing d = desk.Play("MOVE|ALL||0,0|100,100|SAVEAS|:file moved.dxf|", "dims.dxf");
    ASSERT_THAT(d.entities, SizeIs(2));
    // The base given at (0, 500) is the definition point of a linear dimension, so the move takes
    // it to (100, 600).
    EXPECT_THAT(d.entities[0], AllOf(With("type", "DIMENSION"), With("kind", 0), With("textOverride", "<>"),
                                     With("definitionPoint", IsPoint(100, 600, 0))));
    EXPECT_THAT(d.entities[0]["points"][0], IsPoint(100, 100, 0));
    EXPECT_THAT(d.entities[0]["points"][1], IsPoint(3100, 100, 0));
    EXPECT_THAT(d.entities[1],
                AllOf(With("kind", 4), With("textOverride", "R=<>"), With("definitionPoint", IsPoint(5100, 100, 0))));
    // The radius point starts at 5000 + 800 = 5800 and moves to 5900; the file keeps this same
    // point as defpoint4.
    EXPECT_THAT(d.entities[1]["points"][2], IsPoint(5900, 100, 0));
    EXPECT_EQ(RunPython(R"(
import ezdxf
doc = ezdxf.readfile('moved.dxf')
dims = doc.modelspace().query('DIMENSION')
print(len(doc.audit().errors), [d.dxf.text for d in dims], dims[1].dxf.defpoint4)
)",
                        desk.Folder()),
              "0 ['<>', 'R=<>'] (5900.0, 100.0, 0.0)\n");
}

// An open mesh of m by n vertices has (m - 1) * (n - 1) cells; closing it across adds the cells
// from the last column back to the first, so the ring has 1 * 4 rather than 1 * 3.
TEST(PolygonMeshes, AreDrawnAsFacesInSpaceAndWrittenBack) {
    const Desk desk;
    RunPython(R"(
import ezdxf
doc = ezdxf.new(units=4)
open_mesh = doc.modelspace().add_polymesh(size=(3, 4))
for i in range(3):
    for j in range(4):
        open_mesh.set_mesh_vertex((i, j), (j * 1000, i * 1000, 0))
ring = doc.modelspace().add_polymesh(size=(2, 4))
ring.close(False, True)
for i in range(2):
    for j, (x, y) in enumerate([(0, 0), (500, 0), (500, 500), (0, 500)]):
        ring.set_mesh_vertex((i, j), (x + 5000, y, i * 700))
doc.saveas('mesh.dxf'))",
              desk.Folder());
    // The order matters: again.dxf is saved before EXPLODE and still holds the meshes, while the
    // returned drawing shows the faces EXPLODE left.
    const Drawing d =
        desk.Play("SAVEAS|:file again.dxf|VPOINT|-1,-1,1|EXPLODE|ALL||SAVEAS|:file faces.dxf|", "mesh.dxf");
    // Two by three cells of the open mesh, four sides of the ring closed across.
    EXPECT_THAT(d.OfType("3DFACE"), SizeIs(6 + 4));
    // Vertex (1, 2) of the ring is corner (500, 500) shifted by 5000 along x and raised by 1 *
    // 700.
    EXPECT_EQ(RunPython(R"(
import ezdxf
doc = ezdxf.readfile('again.dxf')
meshes = doc.modelspace().query('POLYLINE')
print(len(doc.audit().errors), [(m.get_mode(), m.dxf.m_count, m.dxf.n_count, m.is_n_closed) for m in meshes],
      meshes[1].get_mesh_vertex((1, 2)).dxf.location)
)",
                        desk.Folder()),
              "0 [('AcDbPolygonMesh', 3, 4, False), ('AcDbPolygonMesh', 2, 4, True)] (5500.0, 500.0, 700.0)\n");
}
