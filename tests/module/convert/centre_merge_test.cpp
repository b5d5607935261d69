#include "support/script.h"

namespace {

// Centre lines left on TDOTE by earlier work: the conversion first makes each family of coinciding ones one line, which
// keeps its own widths, then builds the walls from them.
TEST(CentreLineMerge, CoincidingCentreLinesBecomeOneThatKeepsItsOwnWidths) {
    const Desk desk;
    RunPython(R"(
import ezdxf
doc = ezdxf.new('R2010', units=4)
doc.appids.new('TDOTE')
msp = doc.modelspace()
def centre(a, b, width):
    msp.add_line(a, b, dxfattribs={'layer': 'TDOTE'}).set_xdata('TDOTE', [(1040, width), (1040, width)])
centre((0, 0), (4000, 0), 120); centre((4000, 0), (0, 0), 100)                   # the same, drawn back
centre((0, 3000), (2000, 3000), 50); centre((-1000, 3000), (5000, 3000), 150)     # inside a longer one
centre((0, 6000), (3000, 6000), 100); centre((2500, 6000), (6000, 6000), 200)     # overlapping by 500
centre((0, 9000), (3000, 9000), 100); centre((3000, 9000), (6000, 9000), 150)     # end to end
centre((0, 12000), (4000, 12000), 100); centre((0, 12240), (4000, 12240), 100)    # side by side
centre((0, 15000), (0.0005, 15000), 100)                                          # shorter than the tolerance
for copy in range(2):
    msp.add_arc((20000, 0), 3000, 0, 90, dxfattribs={'layer': 'TDOTE'}).set_xdata('TDOTE', [(1040, 100), (1040, 100)])
doc.saveas('centres.dxf')
)",
              desk.Folder());
    const Drawing d = desk.Play("TConvKyv|:set 5068 240|:click 1|", "centres.dxf");
    const auto wall = [](double x1, double y1, double x2, double y2, double width) {
        return AllOf(Runs(x1, y1, x2, y2), With("left", width), With("right", width));
    };
    EXPECT_THAT(d.Walls(), UnorderedElementsAre(wall(0, 0, 4000, 0, 120), wall(-1000, 3000, 5000, 3000, 150),
                                                wall(0, 6000, 6000, 6000, 100), wall(0, 9000, 3000, 9000, 100),
                                                wall(3000, 9000, 6000, 9000, 150), wall(0, 12000, 4000, 12000, 100),
                                                wall(0, 12240, 4000, 12240, 100), wall(23000, 0, 20000, 3000, 100),
                                                wall(23000, 0, 20000, 3000, 100)));
}

}  // namespace
