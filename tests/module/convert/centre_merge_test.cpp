/*
 * Converts a drawing whose TDOTE layer already holds centre lines and checks the walls that come
 * out. Python writes the same plan in millimetres and in metres, with the two side widths of a
 * centre line stored as its TDOTE xdata. TConvKyv then runs on both files, and one list of
 * expected walls, scaled by the unit, serves for both.
 */
#include "support/script.h"

namespace {

// Centre lines left on TDOTE by earlier work: the conversion first makes each family of coinciding ones one line, which
// keeps its own widths, then builds the walls from them. The same in a drawing in metres.
TEST(CentreLineMerge, CoincidingCentreLinesBecomeOneThatKeepsItsOwnWidths) {
    const Desk desk;
    RunPython(R"(
import ezdxf
for units, u, name in (4, 1, 'millimetres.dxf'), (6, 0.001, 'metres.dxf'):
    doc = ezdxf.new('R2010', units=units)
    doc.appids.new('TDOTE')
    msp = doc.modelspace()
    def centre(a, b, width):
        msp.add_line((a[0] * u, a[1] * u), (b[0] * u, b[1] * u), dxfattribs={'layer': 'TDOTE'}).set_xdata(
            'TDOTE', [(1040, width * u), (1040, width * u)])
    centre((0, 0), (4000, 0), 120); centre((4000, 0), (0, 0), 100)                   # the same, drawn back
    centre((0, 3000), (2000, 3000), 50); centre((-1000, 3000), (5000, 3000), 150)     # inside a longer one
    centre((0, 6000), (3000, 6000), 100); centre((2500, 6000), (6000, 6000), 200)     # overlapping by 500
    centre((0, 9000), (3000, 9000), 100); centre((3000, 9000), (6000, 9000), 150)     # end to end
    centre((0, 12000), (4000, 12000), 100); centre((0, 12240), (4000, 12240), 100)    # side by side
    centre((0, 15000), (0.0005, 15000), 100)                                          # shorter than the tolerance
    for copy in range(2):
        msp.add_arc((20000 * u, 0), 3000 * u, 0, 90, dxfattribs={'layer': 'TDOTE'}).set_xdata(
            'TDOTE', [(1040, 100 * u), (1040, 100 * u)])
    doc.saveas(name)
)",
              desk.Folder());
    // The thickness is typed in the drawing's own unit, so 240 in millimetres becomes 0.24 in
    // metres.
    for (const auto& [file, u, thickness] :
         {std::tuple{"millimetres.dxf", 1.0, "240"}, std::tuple{"metres.dxf", 0.001, "0.24"}}) {
        const Drawing d = desk.Play(std::string("TConvKyv|:set 5068 ") + thickness + "|:click 1|", file);
        // Takes millimetres and scales them by u; a single width is enough because both sides were
        // written equal.
        const auto wall = [u](double x1, double y1, double x2, double y2, double width) {
            return AllOf(Runs(x1 * u, y1 * u, x2 * u, y2 * u), With("left", width * u), With("right", width * u));
        };
        // Of two overlapping lines the first drawn gives the width: 0 to 3000 at 100 and 2500 to
        // 6000 at 200 become 0 to 6000 at 100. A line inside a longer one yields to it, hence 150
        // at y 3000. Lines that only touch at their ends, or lie 240 apart, stay separate, and the
        // 0.0005 long one makes no wall. The two equal arcs are not merged, so their wall is
        // listed twice.
        EXPECT_THAT(d.Walls(), UnorderedElementsAre(wall(0, 0, 4000, 0, 120), wall(-1000, 3000, 5000, 3000, 150),
                                                    wall(0, 6000, 6000, 6000, 100), wall(0, 9000, 3000, 9000, 100),
                                                    wall(3000, 9000, 6000, 9000, 150), wall(0, 12000, 4000, 12000, 100),
                                                    wall(0, 12240, 4000, 12240, 100), wall(23000, 0, 20000, 3000, 100),
                                                    wall(23000, 0, 20000, 3000, 100)))
            << file;
    }
}

}  // namespace
