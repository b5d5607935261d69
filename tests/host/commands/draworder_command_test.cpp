#include "support/script.h"

namespace {

// Two overlapping squares in the model space, red drawn over blue though it comes first, and a block TILES placed at
// 3000,0 whose green square is drawn over its yellow one.
void WriteSquares(const Desk& desk) {
    RunPython(R"(
import ezdxf
doc = ezdxf.new(units=4)
msp = doc.modelspace()
def square(space, x, y, color):
    hatch = space.add_hatch(color=color)
    hatch.paths.add_polyline_path([(x, y), (x + 1000, y), (x + 1000, y + 1000), (x, y + 1000)])
    return hatch
red = square(msp, 0, 0, 1)
blue = square(msp, 500, 500, 5)
msp.set_redraw_order([(red.dxf.handle, 'FF'), (blue.dxf.handle, 'FE')])
tiles = doc.blocks.new('TILES')
green = square(tiles, 0, 0, 3)
yellow = square(tiles, 500, 500, 2)
tiles.set_redraw_order([(green.dxf.handle, 'FF0'), (yellow.dxf.handle, 'FE0')])
msp.add_blockref('TILES', (3000, 0))
doc.saveas('squares.dxf')
)",
              desk.Folder());
}

// The colours of the model space and of TILES, bottom first, as an independent reader sees the order.
std::string ColoursInOrder(const Desk& desk, const std::string& file) {
    return RunPython(R"(
import ezdxf
doc = ezdxf.readfile(')" +
                         file + R"(')
print([e.dxf.color for e in doc.modelspace().entities_in_redraw_order() if e.dxftype() == 'HATCH'],
      [e.dxf.color for e in doc.blocks['TILES'].entities_in_redraw_order()], doc.audit().has_errors)
)",
                     desk.Folder());
}

std::vector<int> HatchColours(const Drawing& drawing) {
    std::vector<int> colours;
    for (const Json& hatch : drawing.OfType("HATCH"))
        colours.push_back(static_cast<int>(hatch["color"].Number()));
    return colours;
}

const std::string kOverlap = "750,750";       // where blue and red overlap
const std::string kTileOverlap = "3750,750";  // where green and yellow do

}  // namespace

TEST(DrawOrder, PicksTakeTheTopAndTheOrderSurvivesSaving) {
    const Desk desk;
    WriteSquares(desk);
    // A pick at the overlap takes red, the top one; the one inside the block takes green.
    const Drawing moved = desk.Play("ZOOM|E|:shot " + desk.File("before.png") + "|DRAWORDER|" + kOverlap +
                                        "||B|DRAWORDER|N|" + kTileOverlap + "||B|:shot " + desk.File("after.png") +
                                        "|SAVEAS|:file moved.dxf|ERASE|" + kOverlap + "||",
                                    "squares.dxf");
    EXPECT_THAT(HatchColours(moved), ElementsAre(1));
    EXPECT_EQ(ColoursInOrder(desk, "moved.dxf"), "[1, 5] [3, 2] False\n");
    // Opened again, the order holds for painting and picking.
    EXPECT_THAT(HatchColours(desk.Play("ERASE|" + kOverlap + "||", "moved.dxf")), ElementsAre(1));
    EXPECT_EQ(ColoursInOrder(desk, "squares.dxf"), "[5, 1] [2, 3] False\n");
}

TEST(DrawOrder, AboveUnderAndExplodeFollowTheOrder) {
    const Desk desk;
    WriteSquares(desk);
    // Blue goes above red, so the pick at the overlap erases blue; TILES explodes bottom first.
    const Drawing drawing =
        desk.Play("DRAWORDER|1250,1250||A|250,250||ERASE|" + kOverlap + "||EXPLODE|3250,250||", "squares.dxf");
    EXPECT_THAT(HatchColours(drawing), ElementsAre(1, 2, 3));
    const Drawing under = desk.Play("DRAWORDER|250,250||U|1250,1250||ERASE|" + kOverlap + "||", "squares.dxf");
    EXPECT_THAT(HatchColours(under), ElementsAre(1));
    const Drawing undone = desk.Play("DRAWORDER|250,250||U|1250,1250||U|ERASE|" + kOverlap + "||", "squares.dxf");
    EXPECT_THAT(HatchColours(undone), ElementsAre(5));
}

TEST(DrawOrder, AForeignFileWithLayoutsSortentsAndTransparencyLosesNothing) {
    const Desk desk;
    // What an independent reader sees of a file: entities by layout with handle, type and transparency, the
    // records of every table, the objects by type, and the model space's draw order.
    const std::string survey = R"(
import ezdxf, sys
def survey(name):
    doc = ezdxf.readfile(name)
    entities = sorted((layout.name, e.dxf.handle, e.dxftype(), e.dxf.get('transparency', 0))
                      for layout in doc.layouts for e in layout)
    tables = sorted((table, r.dxf.name) for table in ('layers', 'linetypes', 'styles', 'dimstyles', 'appids',
                     'views', 'ucs', 'block_records') for r in getattr(doc, table))
    objects = sorted(o.dxftype() for o in doc.objects)
    order = [e.dxf.handle for e in doc.modelspace().entities_in_redraw_order()]
    viewports = sorted((layout.name, len(layout.viewports())) for layout in doc.layouts if layout.name != 'Model')
    return entities, tables, objects, order, viewports, doc.audit().has_errors
)";
    RunPython(survey + R"(
doc = ezdxf.new(setup=True, units=4)
msp = doc.modelspace()
for i in range(3):
    line = msp.add_line((i * 100, 0), (i * 100, 100), dxfattribs={'color': i + 1})
    line.transparency = 0.25 * i
circle = msp.add_circle((50, 50), 30)
msp.set_redraw_order([(circle.dxf.handle, '1'), (line.dxf.handle, 'FFFF')])
for name in 'A', 'B', 'C':
    layout = doc.layouts.new(name)
    layout.add_viewport(center=(100, 100), size=(150, 100), view_center_point=(50, 50), view_height=200)
    layout.add_text(name, dxfattribs={'transparency': 0x02000040})
doc.saveas('layouts.dxf')
open('before.txt', 'w').write(repr(survey('layouts.dxf')))
)",
              desk.Folder());
    desk.Play("LINE|0,200|300,200||DRAWORDER|0,50||F|SAVEAS|:file edited.dxf", "layouts.dxf");
    const std::string compared = RunPython(survey + R"(
before = eval(open('before.txt').read())
after = survey('edited.dxf')
print(set(before[0]) - set(after[0]), set(before[1]) - set(after[1]))
objects = list(after[2])
for kind in before[2]:
    if kind in objects: objects.remove(kind)
    else: print('object lost:', kind)
print('added:', objects, len(after[0]) - len(before[0]), before[4] == after[4], after[5])
kept = [h for h in after[3][:-1] if h in before[3]]
print(after[3][-1] == before[3][1], kept == before[3][:1] + before[3][2:])
)",
                                           desk.Folder());
    // Nothing lost; one line added; the first line (second in draw order), picked at 0,50, went on top of the rest,
    // which keep their order.
    EXPECT_EQ(compared, "set() set()\nadded: [] 1 True False\nTrue True\n");
}

TEST(DrawOrder, InPaperSpaceToo) {
    const Desk desk;
    // Two lines on each other on the sheet: the later, on B, is on top until it goes to the back.
    desk.Play(
        "TILEMODE|0|-LAYER|M|A||LINE|0,0|100,0||-LAYER|M|B||LINE|0,0|100,0||DRAWORDER|50,0||B|"
        "SAVEAS|:file sheet.dxf|ERASE|50,0||SAVEAS|:file erased.dxf");
    EXPECT_EQ(RunPython(R"(
import ezdxf
for name in 'sheet.dxf', 'erased.dxf':
    layout = ezdxf.readfile(name).layout('Layout1')
    print([e.dxf.layer for e in layout.entities_in_redraw_order() if e.dxftype() == 'LINE'])
)",
                        desk.Folder()),
              "['B', 'A']\n['B']\n");
}
