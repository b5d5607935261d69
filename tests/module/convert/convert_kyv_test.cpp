#include <cmath>

#include "module/convert/line_plans.h"
#include "support/script.h"

namespace {

constexpr char kConvert[] = "TConvKyv|:set 5068 240|:click 1|";

// The plain lines and arcs of a layer.
Entities OnLayer(const Drawing& drawing, const std::string& layer) {
    Entities found;
    for (const Json& entity : drawing.entities)
        if (entity["layer"].Text() == layer && (entity["type"].Text() == "LINE" || entity["type"].Text() == "ARC"))
            found.push_back(entity);
    return found;
}

TEST(ConvertOldPlan, TheLineApartmentBecomesWallsColumnsAndOpenings) {
    const Desk desk;
    RunPython(kLineApartment, desk.Folder());
    const Drawing d = desk.Play(std::string(kConvert) + "SAVEAS|:file converted.dxf|", "line_apartment.dxf");

    const auto wall = [](double x1, double y1, double x2, double y2) {
        return AllOf(HasEndAt(x1, y1), HasEndAt(x2, y2), With("left", 120), With("right", 120), With("height", 3000));
    };
    EXPECT_THAT(d.Walls(), UnorderedElementsAre(wall(0, 0, 3600, 0), wall(3600, 0, 7200, 0), wall(0, 6000, 3600, 6000),
                                                wall(3600, 6000, 7200, 6000), wall(0, 0, 0, 6000),
                                                wall(7200, 0, 7200, 6000), wall(3600, 0, 3600, 6000)));
    EXPECT_THAT(d.Openings(), UnorderedElementsAre(AllOf(With("kind", 1), With("label", "C1818"), IsAt(1800, 0),
                                                         With("width", 1800), With("height", 1500)),
                                                   AllOf(With("kind", 0), With("label", "M0921"), IsAt(3600, 3450),
                                                         With("width", 900), With("height", 2100))));
    EXPECT_THAT(d.Columns(), UnorderedElementsAre((HasCorners({{-200, -200}, {200, -200}, {200, 200}, {-200, 200}})),
                                                  IsAt(7200, 0), IsAt(7200, 6000), IsAt(0, 6000)));
    EXPECT_THAT(d.Columns(), Each(AllOf(With("shape", 1), With("height", 3000))));
    EXPECT_THAT(d.OfType("KYV_TEXT"), ElementsAre(AllOf(With("text", "卧室"), With("layer", "PUB_TEXT"))));
    // The axes stay; nothing of the work is left, nor any wall line or block.
    EXPECT_THAT(OnLayer(d, "DOTE"), SizeIs(5));
    EXPECT_THAT(OnLayer(d, "TDOTE"), IsEmpty());
    EXPECT_THAT(OnLayer(d, "TDWALL"), IsEmpty());
    EXPECT_THAT(OnLayer(d, "WALL"), IsEmpty());
    EXPECT_THAT(d.OfType("INSERT"), IsEmpty());

    // The sheet keeps its text where it was.
    EXPECT_EQ(RunPython(R"(
import ezdxf
doc = ezdxf.readfile('converted.dxf')
print([e.dxftype() for e in doc.layout('Layout1') if e.dxftype() == 'TEXT'])
)",
                        desk.Folder()),
              "['TEXT']\n");
}

// Python that adds blocks of one kind beside the apartment.
std::string WithBlocks(const std::string& code) {
    return kLineApartment + R"(
doc = ezdxf.readfile('line_apartment.dxf')
msp = doc.modelspace()
)" + code + "\ndoc.saveas('line_apartment.dxf')\n";
}

// Only _FZH makes a rectangular column; _YZH, _FZHK and _YZHK make round ones, whose outline is a circle only for a
// _YZH of equal scales.
TEST(ConvertOldPlan, EveryColumnBlockButTheSquareOneMakesARoundColumn) {
    const Desk desk;
    RunPython(WithBlocks(R"(
for name in ('_FZHK', '_YZHK'):
    if name not in doc.blocks: doc.blocks.new(name)
for name, at, x, y in [('_YZH', (20000, 0), 600, 600), ('_YZH', (22000, 0), 600, 400), ('_FZHK', (24000, 0), 500, 500),
                       ('_YZHK', (26000, 0), 500, 300)]:
    msp.add_blockref(name, at, dxfattribs={'layer': 'COLUMN', 'xscale': x, 'yscale': y})
# inside the column made just before: no second column
msp.add_blockref('_FZH', (24100, 0), dxfattribs={'layer': 'COLUMN', 'xscale': 100, 'yscale': 100})
)"),
              desk.Folder());
    const Drawing d = desk.Play(kConvert, "line_apartment.dxf");
    const Entities columns = d.Columns();
    ASSERT_THAT(columns, SizeIs(8));
    // The apartment's four _FZH.
    EXPECT_THAT(Entities(columns.begin(), columns.begin() + 4), Each(With("shape", 1)));
    EXPECT_THAT(columns[4], AllOf(IsAt(20000, 0), With("shape", 2)));
    EXPECT_EQ(columns[4]["outline"].Items().size(), 2u);  // two half circles
    EXPECT_THAT(columns[5],
                AllOf(With("shape", 2), (HasCorners({{21700, -200}, {22300, -200}, {22300, 200}, {21700, 200}}))));
    EXPECT_THAT(columns[6],
                AllOf(With("shape", 2), (HasCorners({{23750, -250}, {24250, -250}, {24250, 250}, {23750, 250}}))));
    EXPECT_THAT(columns[7],
                AllOf(With("shape", 2), (HasCorners({{25750, -150}, {26250, -150}, {26250, 150}, {25750, 150}}))));
    EXPECT_THAT(d.OfType("INSERT"), IsEmpty());
}

TEST(ConvertOldPlan, AWindowBlockWithoutAWallThicknessStays) {
    const Desk desk;
    RunPython(WithBlocks(R"(
msp.add_blockref('WIN', (30000, 0), dxfattribs={'layer': 'WINDOW', 'xscale': 900, 'yscale': 240})
)"),
              desk.Folder());
    const Drawing d = desk.Play(kConvert, "line_apartment.dxf");
    EXPECT_THAT(d.Openings(), SizeIs(2));
    EXPECT_THAT(d.OfType("INSERT"), ElementsAre(AllOf(IsAt(30000, 0), With("layer", "WINDOW"))));
}

// A window block is a window when its Y scale is its wall's thickness, else a door; _LIFTD, in any case, is an elevator
// door without a sill, whatever its kind. Free-standing, far from the flat.
TEST(ConvertOldPlan, WindowBlocksBecomeDoorsWindowsAndElevatorDoorsByTheirScales) {
    const Desk desk;
    RunPython(WithBlocks(R"(
doc.blocks.new('_LIFTD').add_line((-0.5, 0), (0.5, 0))
for name, x, xscale, yscale, thickness in [('WIN', 30000, 1800, 240, 240), ('DOOR', 32000, 900, 900, 240),
                                           ('WIN', 34000, 900, 240.0005, 240), ('_liftd', 36000, 900, 900, 240),
                                           ('_LiftD', 38000, 900, 240, 240), ('WIN', 40000, -900, 240, 240),
                                           ('WIN', 42000, 900, 240, 0)]:
    reference = msp.add_blockref(name, (x, 20000), dxfattribs={'layer': 'WINDOW', 'xscale': xscale, 'yscale': yscale})
    reference.set_xdata('WTHICK', [(1040, float(thickness))])
)"),
              desk.Folder());
    const Drawing d = desk.Play(std::string(kConvert) + "SAVEAS|:file converted.dxf|", "line_apartment.dxf");
    const auto opening = [](double x, int kind, double width, double height, double sill, double depth, int flags,
                            const char* style) {
        return AllOf(IsAt(x, 20000), With("kind", kind), With("width", width), With("height", height),
                     With("sill", sill), With("depth", depth), With("flags", flags), With("style3d", style));
    };
    const Entities openings = d.Openings();
    ASSERT_THAT(openings, SizeIs(9));
    EXPECT_THAT(Entities(openings.begin() + 2, openings.end()),
                ElementsAre(opening(30000, 1, 1800, 1500, 800, 120, 0, "$KYVSYS$WIN3D"),
                            opening(32000, 0, 900, 2100, 0, 120, 0, "$KYVSYS$DOOR3D"),
                            opening(34000, 1, 900, 1500, 800, 120, 0, "$KYVSYS$WIN3D"),
                            opening(36000, 0, 900, 2100, 0, 120, 0x40, "$KYVSYS$LDOOR3D"),
                            opening(38000, 1, 900, 1500, 0, 120, 0x40, "$KYVSYS$LDOOR3D"),
                            opening(40000, 1, 900, 1500, 800, 120, 0, "$KYVSYS$WIN3D"),
                            // no thickness: a door of the default depth
                            opening(42000, 0, 900, 2100, 0, 100, 0, "$KYVSYS$DOOR3D")));
    EXPECT_THAT(d.OfType("INSERT"), IsEmpty());
    // Each opening keeps the scales and the rotation of its block as they were, signs too.
    EXPECT_THAT(RunPython(R"(
import ezdxf
for e in ezdxf.readfile('converted.dxf').modelspace():
    if e.has_xdata('TDOTE'):
        print(tuple(round(v, 4) for v in e.get_xdata('TDOTE')[0].value))
)",
                          desk.Folder()),
                HasSubstr("(-900.0, 240.0, 0.0)\n(900.0, 240.0, 0.0)\n"));
}

// A wall lower than the openings keeps the dialog open; a window height of 0 is refused as it is left.
TEST(ConvertOldPlan, TheDialogRefusesWallsLowerThanTheOpenings) {
    const Desk desk;
    RunPython(kLineApartment, desk.Folder());
    const Drawing refused =
        desk.Play("TConvKyv|:set 1020 2300|:click 1|:get 1020|:set 5070 0|:get 5070|:click 2|", "line_apartment.dxf");
    EXPECT_THAT(refused.transcript, HasSubstr("[1020] 2300\n[box] 请输入>0的数值！\n[5070] 1500\n"));
    EXPECT_THAT(refused.Walls(), IsEmpty());
    EXPECT_THAT(desk.Play("TConvKyv|:set 1020 2400|:click 1|", "line_apartment.dxf").Walls(),
                Each(With("height", 2400)));
}

// Centre lines already on TDOTE become walls wherever they lie, outside the part converted too, unless they have no
// width or both their ends lie in one new column; none of them is left.
TEST(ConvertOldPlan, CentreLinesBecomeWallsUnlessTheyAreNarrowOrWithinAColumn) {
    const Desk desk;
    RunPython(WithBlocks(R"(
doc.appids.new('TDOTE')
for a, b, left, right in [((20000, 20000), (24000, 20000), 120, 120), ((20000, 22000), (24000, 22000), 0, 0),
                          ((29800, 0), (30200, 0), 120, 120)]:
    msp.add_line(a, b, dxfattribs={'layer': 'TDOTE'}).set_xdata('TDOTE', [(1040, left), (1040, right)])
msp.add_blockref('_FZH', (30000, 0), dxfattribs={'layer': 'COLUMN', 'xscale': 1000, 'yscale': 1000})
)"),
              desk.Folder());
    const Drawing d =
        desk.Play("TConvKyv|:set 5068 240|:check 5118 on|:click 1|-2000,-2000|31000,8000||", "line_apartment.dxf");
    EXPECT_THAT(d.Walls(), AllOf(SizeIs(8), Contains(AllOf(Runs(20000, 20000, 24000, 20000), With("left", 120)))));
    EXPECT_THAT(d.Columns(), SizeIs(5));
    EXPECT_THAT(OnLayer(d, "TDOTE"), IsEmpty());
}

// The wall height becomes the floor height, which the next run offers rounded to the millimetre; the other fields
// start from their defaults again.
TEST(ConvertOldPlan, TheNextRunOffersTheFloorHeightRoundedAndTheDefaults) {
    const Desk desk;
    RunPython(kLineApartment, desk.Folder());
    const Drawing d =
        desk.Play("TConvKyv|:set 5068 240|:set 1020 2999.5|:click 1|TConvKyv|:get 1020|:get 5068|:get 5072|:click 2|",
                  "line_apartment.dxf");
    EXPECT_THAT(d.transcript, HasSubstr("[1020] 3000\n[5068] 500\n[5072] 2100\n"));
    EXPECT_THAT(d.Walls(), Each(With("height", 2999.5)));
}

TEST(ConvertOldPlan, APartConvertsAndTheRestStaysAsItWasAndShows) {
    const Desk desk;
    RunPython(WithBlocks(R"(
for y in (-120, 120):
    msp.add_line((20000, y), (24000, y), dxfattribs={'layer': 'WALL'})
)"),
              desk.Folder());
    const Drawing d =
        desk.Play("TConvKyv|:set 5068 240|:check 5118 on|:click 1|-2000,-2000|9000,8000||", "line_apartment.dxf");
    EXPECT_THAT(d.Walls(), SizeIs(7));
    EXPECT_THAT(d.Openings(), SizeIs(2));
    EXPECT_THAT(OnLayer(d, "WALL"), ElementsAre(Runs(20000, -120, 24000, -120), Runs(20000, 120, 24000, 120)));
    EXPECT_THAT(d.entities, Each(With("visible", true)));
}

}  // namespace

namespace {

TEST(ConvertOldPlan, ConcentricWallArcsBecomeOneCurvedWall) {
    const Desk desk;
    RunPython(R"(
import ezdxf
doc = ezdxf.new('R2010', units=4)
msp = doc.modelspace()
msp.add_arc((0, 0), 5000, 0, 90, dxfattribs={'layer': 'WALL'})
msp.add_arc((0, 0), 5240, 10, 45, dxfattribs={'layer': 'WALL'})
msp.add_arc((0, 0), 5240, 45, 80, dxfattribs={'layer': 'WALL'})  # the outer face in two pieces
doc.saveas('arcs.dxf')
)",
              desk.Folder());
    const Drawing d = desk.Play("TConvKyv|:set 5068 250|:click 1|", "arcs.dxf");
    // The common range of both faces, 10 to 80 degrees, on the middle circle.
    const double r = 5120, rad = 3.14159265358979 / 180;
    EXPECT_THAT(d.Walls(), ElementsAre(AllOf(HasEndAt(r * std::cos(10 * rad), r * std::sin(10 * rad)),
                                             HasEndAt(r * std::cos(80 * rad), r * std::sin(80 * rad)),
                                             With("left", 120), With("right", 120))));
    EXPECT_THAT(d.OfType("ARC"), IsEmpty());
}

// Faces farther apart than the greatest thickness make no wall, arcs as lines; those within it still pair.
TEST(ConvertOldPlan, ArcFacesObeyTheGreatestThicknessAsLinesDo) {
    const Desk desk;
    RunPython(R"(
import ezdxf
doc = ezdxf.new('R2010', units=4)
msp = doc.modelspace()
for r in (3000, 4500):
    msp.add_arc((0, 0), r, 0, 180, dxfattribs={'layer': 'WALL'})
for y in (-3000, -1500):
    msp.add_line((-3000, y), (3000, y), dxfattribs={'layer': 'WALL'})
for r in (8000, 8120):
    msp.add_arc((0, 0), r, 0, 180, dxfattribs={'layer': 'WALL'})
doc.saveas('far.dxf')
)",
              desk.Folder());
    const Drawing d = desk.Play("TConvKyv|:set 5068 150|:click 1|", "far.dxf");
    EXPECT_THAT(d.Walls(),
                ElementsAre(AllOf(HasEndAt(8060, 0), HasEndAt(-8060, 0), With("left", 60), With("right", 60))));
    EXPECT_THAT(OnLayer(d, "WALL"), SizeIs(4));
}

// A plan in metres converts as it does in millimetres: the dialog offers and takes metres, and faces pair within the
// greatest thickness, as do arcs. The same plan is drawn in millimetres and converted to metres by TUnionScale.
TEST(ConvertOldPlan, APlanInMetresConvertsInMetres) {
    const Desk desk;
    RunPython(R"(
import ezdxf
doc = ezdxf.new('R2010', units=4)
msp = doc.modelspace()
for r in (3000, 4500, 8000, 8120):
    msp.add_arc((0, 0), r, 0, 180, dxfattribs={'layer': 'WALL'})
for y in (-3000, -1500, -8000, -8240):
    msp.add_line((-3000, y), (3000, y), dxfattribs={'layer': 'WALL'})
doc.saveas('plan.dxf')
)",
              desk.Folder());
    const auto walls = [](double unit) {
        return UnorderedElementsAre(
            AllOf(HasEndAt(8060 * unit, 0), HasEndAt(-8060 * unit, 0), With("left", 60 * unit),
                  With("right", 60 * unit), With("height", 3000 * unit)),
            AllOf(HasEndAt(-3000 * unit, -8120 * unit), HasEndAt(3000 * unit, -8120 * unit), With("left", 120 * unit),
                  With("right", 120 * unit), With("height", 3000 * unit)));
    };
    EXPECT_THAT(desk.Play("TConvKyv|:set 5068 250|:click 1|", "plan.dxf").Walls(), walls(1));
    const Drawing d =
        desk.Play("TUnionScale|B||TConvKyv|:get 1020|:get 5068|:get 5070|:get 5071|:get 5072|:set 5068 0.25|:click 1|",
                  "plan.dxf");
    EXPECT_THAT(d.transcript, HasSubstr("[1020] 3\n[5068] 0.5\n[5070] 1.5\n[5071] 0.8\n[5072] 2.1\n"));
    EXPECT_THAT(d.Walls(), walls(0.001));
}

// The openings of the line apartment drawn in metres take the heights typed in metres.
TEST(ConvertOldPlan, OpeningsOfAPlanInMetresTakeMetres) {
    const Desk desk;
    RunPython(kLineApartment + R"(
from ezdxf.math import Matrix44
doc = ezdxf.readfile('line_apartment.dxf')
for e in doc.modelspace():
    e.transform(Matrix44.scale(0.001))
    if e.has_xdata('WTHICK'):
        e.set_xdata('WTHICK', [(1040, e.get_xdata('WTHICK')[0].value * 0.001)])
doc.saveas('line_apartment.dxf')
)",
              desk.Folder());
    const Drawing d = desk.Play("TUnitSet|:choose 40213 #2|:click 1|TConvKyv|:set 1020 3|:set 5068 0.24|:click 1|",
                                "line_apartment.dxf");
    EXPECT_THAT(d.Walls(), AllOf(SizeIs(7), Each(AllOf(With("left", 0.12), With("right", 0.12), With("height", 3)))));
    EXPECT_THAT(d.Openings(),
                UnorderedElementsAre(
                    AllOf(With("kind", 1), IsAt(1.8, 0), With("width", 1.8), With("height", 1.5), With("sill", 0.8)),
                    AllOf(With("kind", 0), IsAt(3.6, 3.45), With("width", 0.9), With("height", 2.1))));
    EXPECT_THAT(d.Columns(), AllOf(SizeIs(4), Each(With("height", 3))));
}

}  // namespace

namespace {

// Faces of radii 5000 and 5240 round the origin from 0 to 90 degrees, broken from 40 to 50 degrees by a window 240
// thick whose caps close the faces; `curved` gives the window its arc round the origin.
std::string BrokenArcWall(bool curved) {
    return std::string(R"(
import ezdxf, math
doc = ezdxf.new('R2010', units=4)
msp = doc.modelspace()
doc.appids.new('WTHICK'); doc.appids.new('WPLINE')
unit = doc.blocks.new('CWIN')
unit.add_line((-0.5, 0), (0.5, 0))
for r in (5000, 5240):
    msp.add_arc((0, 0), r, 0, 40, dxfattribs={'layer': 'WALL'})
    msp.add_arc((0, 0), r, 50, 90, dxfattribs={'layer': 'WALL'})
for a in (40, 50):
    t = math.radians(a)
    msp.add_line((5000 * math.cos(t), 5000 * math.sin(t)), (5240 * math.cos(t), 5240 * math.sin(t)),
                 dxfattribs={'layer': 'WALL'})
# on the middle circle: its chord runs anticlockwise round the origin, and a positive bulge bends it outward
half = math.radians(5)
at = (5120 * math.cos(half) * math.cos(math.radians(45)), 5120 * math.cos(half) * math.sin(math.radians(45)))
ref = msp.add_blockref('CWIN', at, dxfattribs={'layer': 'WINDOW', 'xscale': 2 * 5120 * math.sin(half),
                                                'yscale': 240, 'rotation': -45})
ref.set_xdata('WTHICK', [(1040, 240.0)])
)") + (curved ? "ref.set_xdata('WPLINE', [(1040, math.tan(math.radians(10) / 4)), (1010, (0.5, 0, 0))])\n" : "") +
           "doc.saveas('broken.dxf')\n";
}

TEST(ConvertOldPlan, ACurvedWallRunsOnAcrossACurvedWindowAndStopsAtAStraightOne) {
    const double r = 5120, rad = 3.14159265358979 / 180;
    const auto at = [&](double degrees) { return HasEndAt(r * std::cos(degrees * rad), r * std::sin(degrees * rad)); };
    const Desk desk;
    RunPython(BrokenArcWall(true), desk.Folder());
    const Drawing curved = desk.Play("TConvKyv|:set 5068 250|:click 1|", "broken.dxf");
    EXPECT_THAT(curved.Walls(),
                ElementsAre(AllOf(at(0), at(90), With("angle", 90 * rad), With("left", 120), With("right", 120))));
    // The opening sits on the wall's circle, as wide as the window's chord.
    EXPECT_THAT(curved.Openings(),
                ElementsAre(AllOf(With("position", IsPoint(r * std::cos(45 * rad), r * std::sin(45 * rad), 800)),
                                  With("width", 2 * r * std::sin(5 * rad)))));
    EXPECT_THAT(curved.OfType("ARC"), IsEmpty());

    // A window that is no arc round the wall's centre is not crossed: each piece is a wall of its own, no longer than
    // the faces of its piece.
    RunPython(BrokenArcWall(false), desk.Folder());
    const Drawing straight = desk.Play("TConvKyv|:set 5068 250|:click 1|", "broken.dxf");
    EXPECT_THAT(straight.Walls(), UnorderedElementsAre(AllOf(at(0), at(40), With("angle", 40 * rad)),
                                                       AllOf(at(50), at(90), With("angle", 40 * rad))));
}

}  // namespace

namespace {

// A plan as a general drafting program writes it: faces as plain lines and arcs, a door block of its own library
// without a wall thickness, a column as a hatched outline, texts of both kinds, a dimension and a line of furniture.
constexpr char kForeignPlan[] = R"(import ezdxf, math
doc = ezdxf.new('R2010', setup=True, units=4)
msp = doc.modelspace()
# a door as another program keeps it: a leaf and its swing, no wall thickness
door = doc.blocks.new('door_900')
door.add_line((0, 0), (0, 900))
door.add_arc((0, 0), 900, 0, 90)

def face(*points, layer='WALL'):
    for a, b in zip(points[::2], points[1::2]):
        msp.add_line(a, b, dxfattribs={'layer': layer})

# two rooms of 3000 by 4000 between centre lines, walls 200 thick; faces broken at every joint and at the door,
# some in overlapping pieces, one drawn twice
face((-100, -100), (2000, -100), (2000, -100), (6100, -100))
face((100, 100), (1500, 100), (1200, 100), (2900, 100), (3100, 100), (5900, 100))
face((-100, 4100), (6100, 4100), (-100, 4100), (6100, 4100))
face((100, 3900), (2900, 3900), (3100, 3900), (5900, 3900))
face((-100, -100), (-100, 4100), (100, 100), (100, 3900))
face((6100, -100), (6100, 4100), (5900, 100), (5900, 3900))
# the middle wall, broken at a door from 1500 to 2400
face((2900, 100), (2900, 1500), (2900, 2400), (2900, 3900))
face((3100, 100), (3100, 1500), (3100, 2400), (3100, 3900))
face((2900, 1500), (3100, 1500), (2900, 2400), (3100, 2400))
msp.add_blockref('door_900', (3000, 1500), dxfattribs={'layer': 'WINDOW', 'rotation': 90})
# a curved wall north of the rooms, each face in two arcs
for r in (2000, 2200):
    msp.add_arc((3000, 7000), r, 0, 100, dxfattribs={'layer': 'WALL'})
    msp.add_arc((3000, 7000), r, 100, 180, dxfattribs={'layer': 'WALL'})
# a column as a hatched closed outline
outline = [(-200, -200), (200, -200), (200, 200), (-200, 200)]
msp.add_lwpolyline(outline, close=True, dxfattribs={'layer': 'COLUMN'})
msp.add_hatch(color=7, dxfattribs={'layer': 'COLUMN'}).paths.add_polyline_path(outline, is_closed=True)
msp.add_text('客厅', dxfattribs={'layer': 'TEXT', 'height': 300, 'insert': (1000, 2000)})
msp.add_mtext('卧室', dxfattribs={'layer': 'TEXT', 'char_height': 300, 'insert': (4000, 2000)})
msp.add_linear_dim(base=(0, -1000), p1=(0, -100), p2=(6000, -100), dxfattribs={'layer': 'DIM'}).render()
msp.add_line((500, 500), (1000, 1000), dxfattribs={'layer': 'FURNITURE'})
doc.saveas('foreign.dxf')
)";

TEST(ConvertOldPlan, AForeignPlanGetsItsWallsAndKeepsWhatDoesNotConvert) {
    const Desk desk;
    RunPython(kForeignPlan, desk.Folder());
    const Drawing before = desk.Play("", "foreign.dxf");
    const Drawing d = desk.Play("TConvKyv|:set 5068 250|:click 1|", "foreign.dxf");
    const auto wall = [](double x1, double y1, double x2, double y2) {
        return AllOf(HasEndAt(x1, y1), HasEndAt(x2, y2), With("left", 100), With("right", 100));
    };
    // On the centre lines, split where walls meet and at the door, the two faces of each within the thickness.
    EXPECT_THAT(d.Walls(),
                UnorderedElementsAre(wall(0, 0, 3000, 0), wall(3000, 0, 6000, 0), wall(0, 4000, 3000, 4000),
                                     wall(3000, 4000, 6000, 4000), wall(0, 0, 0, 4000), wall(6000, 0, 6000, 4000),
                                     wall(3000, 0, 3000, 1500), wall(3000, 2400, 3000, 4000),
                                     AllOf(wall(900, 7000, 5100, 7000), With("angle", 3.14159265358979))));
    EXPECT_THAT(d.OfType("LINE"), ElementsAre(With("layer", "FURNITURE")));
    EXPECT_THAT(d.OfType("ARC"), IsEmpty());
    // The door, the column's outline and hatch, the paragraph text and the furniture stay exactly as they were.
    std::vector<Json> kept;
    for (const Json& entity : before.entities)
        for (const char* type : {"INSERT", "LWPOLYLINE", "HATCH", "MTEXT"})
            if (entity["type"].Text() == type) kept.push_back(entity);
    kept.push_back(before.OfType("LINE").back());
    ASSERT_THAT(kept, SizeIs(5));
    for (const Json& entity : kept)
        EXPECT_THAT(d.entities, Contains(entity)) << entity["type"].Text();
    EXPECT_THAT(d.OfType("KYV_TEXT"), ElementsAre(With("text", "客厅")));
    EXPECT_THAT(d.OfType("KYV_DIMENSION"), SizeIs(1));
}

}  // namespace
