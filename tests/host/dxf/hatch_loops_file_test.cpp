// Hatch loops keep their types and the hatch its associativity through a file.
#include "support/script.h"

TEST(HatchLoops, TypesAndAssociativityGoThroughAFile) {
    const Desk desk;
    RunPython(R"(
import ezdxf
from ezdxf.entities.boundary_paths import BoundaryPathType
doc = ezdxf.new(units=4)
hatch = doc.modelspace().add_hatch()
hatch.paths.add_polyline_path([(0, 0), (1000, 0), (1000, 1000), (0, 1000)], flags=1)
hatch.paths.add_polyline_path([(100, 100), (300, 100), (300, 300), (100, 300)], flags=16)
edges = hatch.paths.add_edge_path(flags=4)
for a, b in [((500, 500), (700, 500)), ((700, 500), (700, 700)), ((700, 700), (500, 700)), ((500, 700), (500, 500))]:
    edges.add_line(a, b)
hatch.dxf.associative = 1
doc.saveas('hatch.dxf'))",
              desk.Folder());
    // Moved, so that it is written anew and not as it was read: the edges become a polyline.
    const Drawing d = desk.Play("MOVE|ALL||0,0|10,0|SAVEAS|:file again.dxf|", "hatch.dxf");
    ASSERT_THAT(d.OfType("HATCH"), SizeIs(1));
    EXPECT_EQ(d.OfType("HATCH")[0]["loopTypes"], Json::Parse("[3, 18, 6]"));
    EXPECT_EQ(d.OfType("HATCH")[0]["associative"], true);
    EXPECT_EQ(RunPython(R"(
import ezdxf
doc = ezdxf.readfile('again.dxf')
hatch = doc.modelspace().query('HATCH')[0]
print(len(doc.audit().errors), hatch.dxf.associative, [int(p.path_type_flags) for p in hatch.paths])
)",
                        desk.Folder()),
              "0 1 [3, 18, 6]\n");
}
