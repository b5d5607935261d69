// EXPLODE, SCALE and TRIM through the real program.
#include <cmath>

#include "support/script.h"

namespace {

// A horizontal line crossed by two upright ones at 300 and 700.
const std::string kLadder = "LINE|0,0|1000,0||LINE|300,-500|300,500||LINE|700,-500|700,500||";

// Writes a drawing with a block of a line and an attribute of height 100, placed once at the origin.
void WriteBlockDrawing(const Desk& desk) {
    RunPython(R"(
import ezdxf
doc = ezdxf.new(units=4)
block = doc.blocks.new('TAG')
block.add_line((0, 0), (400, 0))
block.add_attdef('NO', (0, 100), dxfattribs={'height': 100})
ref = doc.modelspace().add_blockref('TAG', (0, 0))
ref.add_auto_attribs({'NO': 'A1'})
doc.saveas('block.dxf'))",
              desk.Folder());
}

}  // namespace

TEST(Trim, RemovesThePickedPartBetweenCuttingEdges) {
    const std::pair<std::string, testing::Matcher<const Entities&>> cases[] = {
        // All objects cut when the edges are left to Enter.
        {"TRIM||100,0||", Contains(Runs(300, 0, 1000, 0))},
        {"TRIM||500,0||", AllOf(Contains(Runs(0, 0, 300, 0)), Contains(Runs(700, 0, 1000, 0)))},
        // Only the chosen edge cuts: the pick between the edges goes to the line's end.
        {"TRIM|300,400||500,0||", AllOf(SizeIs(3), Contains(Runs(0, 0, 300, 0)))},
        {"TRIM||300,-400|300,400||", AllOf(SizeIs(3), Contains(Runs(300, 0, 300, 500)))},
    };
    for (const auto& [lines, expected] : cases)
        EXPECT_THAT(Play(kLadder + lines).entities, expected) << lines;
}

TEST(Trim, AllObjectsOfTheSheetCutInPaperSpace) {
    const Desk desk;
    desk.Play("TILEMODE|0|" + kLadder + "TRIM||500,0||SAVEAS|:file sheet.dxf");
    EXPECT_EQ(RunPython(R"(
import ezdxf
lines = ezdxf.readfile('sheet.dxf').layouts.get('Layout1').query('LINE')
print(sorted((line.dxf.start.x, line.dxf.end.x) for line in lines if line.dxf.start.y == 0))
)",
                        desk.Folder()),
              "[(0.0, 300.0), (700.0, 1000.0)]\n");
}

TEST(Trim, CirclesBecomeArcsAndPolylinesKeepTheirWidth) {
    const Drawing circle = Play("CIRCLE|0,0|300|LINE|-500,0|500,0||TRIM|0,0||0,300||");
    EXPECT_THAT(circle.OfType("ARC"),
                ElementsAre(AllOf(With("radius", 300), With("startAngle", M_PI), With("endAngle", 0))));
    EXPECT_THAT(circle.OfType("CIRCLE"), IsEmpty());

    const Drawing square =
        Play("PLINE|0,0|W|20|1000,0|1000,1000|0,1000|C|LINE|500,-100|500,1100||TRIM|500,-50||1000,500||");
    const Entities polylines = square.OfType("LWPOLYLINE");
    ASSERT_THAT(polylines, SizeIs(1));
    EXPECT_THAT(polylines[0], With("closed", false));
    EXPECT_THAT(polylines[0]["outline"].Items(), SizeIs(4));
    EXPECT_THAT(polylines[0]["vertices"].Items(), Each(With("startWidth", 20)));
}

TEST(Trim, TaperedPolylinesKeepTheWidthsWhereTheyAreCut) {
    const Desk desk;
    // Tapering from 10 to 20 along the bottom, round an arc, and from 5 to 0 along the top.
    RunPython(R"(
import ezdxf
doc = ezdxf.new(units=4)
doc.modelspace().add_lwpolyline([(0, 0, 10, 20, 0), (1000, 0, 20, 20, 1), (1000, 1000, 5, 0, 0), (0, 1000, 0, 0, 0)],
                                format='xyseb')
doc.modelspace().add_line((500, -500), (500, 1500))
doc.saveas('taper.dxf'))",
              desk.Folder());
    const Entities polylines = desk.Play("TRIM|500,0||750,0||", "taper.dxf").OfType("LWPOLYLINE");
    ASSERT_THAT(polylines, SizeIs(2));
    const auto widths = [](const Json& polyline) {
        std::vector<std::pair<double, double>> at;
        for (const Json& vertex : polyline["vertices"].Items())
            at.emplace_back(vertex["startWidth"].Number(), vertex["endWidth"].Number());
        return at;
    };
    using W = std::vector<std::pair<double, double>>;
    EXPECT_EQ(widths(polylines[0]), (W{{10, 15}, {15, 15}}));
    EXPECT_EQ(widths(polylines[1]), (W{{2.5, 0}, {0, 0}}));
}

TEST(Trim, SaysWhatItCannotTrim) {
    const Drawing d = Play(kLadder + "TEXT|0,2000|200|0|甲||CIRCLE|0,5000|100|TRIM||100,2050|0,5100|100,0||");
    EXPECT_THAT(d.transcript, HasSubstr("无法修剪此对象。"));
    EXPECT_THAT(d.transcript, HasSubstr("对象未与剪切边相交。"));
    EXPECT_THAT(d.entities, AllOf(SizeIs(5), Contains(Runs(300, 0, 1000, 0))));
}

TEST(Scale, WidthsAndAttributeHeightsFollow) {
    const Desk desk;
    WriteBlockDrawing(desk);
    const Drawing d = desk.Play("PLINE|1000,0|W|10|2000,0||SCALE|ALL||0,0|2|", "block.dxf");
    const Entities inserts = d.OfType("INSERT");
    ASSERT_THAT(inserts, ElementsAre(With("scale", IsPoint(2, 2, 2))));
    EXPECT_THAT(inserts[0]["attributes"].Items(), ElementsAre(With("height", 200)));
    EXPECT_THAT(d.OfType("LWPOLYLINE"), ElementsAre(With("outline", Json::Parse("[[2000, 0, 0], [4000, 0, 0]]"))));
    EXPECT_THAT(d.OfType("LWPOLYLINE")[0]["vertices"].Items(), Each(With("startWidth", 20)));
}

TEST(Scale, TakesAReferenceAndRefusesZeroOrNegative) {
    EXPECT_THAT(Play("LINE|0,0|100,0||SCALE|L||0,0|R|100|250|").entities, ElementsAre(Runs(0, 0, 250, 0)));
    EXPECT_THAT(Play("LINE|0,0|100,0||SCALE|L||0,0|@200,0|").entities, ElementsAre(Runs(0, 0, 20000, 0)));
    // A typed factor of -2 is refused, not taken as a distance of 2 from the base.
    for (const char* refused : {"0", "-2"}) {
        const Drawing d = Play(std::string("LINE|0,0|100,0||SCALE|L||0,0|") + refused + "|3|");
        EXPECT_THAT(d.transcript, HasSubstr("值必须为正且非零。")) << refused;
        EXPECT_THAT(d.entities, ElementsAre(Runs(0, 0, 300, 0))) << refused;
    }
}

TEST(Explode, PolylinesAndBlockReferencesComeApart) {
    EXPECT_THAT(Play("PLINE|0,0|1000,0|A|1000,1000||EXPLODE|L||").entities,
                ElementsAre(Runs(0, 0, 1000, 0), With("type", "ARC")));
    const Desk desk;
    WriteBlockDrawing(desk);
    const Drawing block = desk.Play("EXPLODE|200,0||", "block.dxf");
    EXPECT_THAT(block.entities, UnorderedElementsAre(Runs(0, 0, 400, 0), With("text", "A1")));
    const Drawing plain = Play("LINE|0,0|100,0||CIRCLE|500,0|50|EXPLODE|ALL||");
    EXPECT_THAT(plain.transcript, HasSubstr("2 个对象无法分解。"));
    EXPECT_THAT(plain.entities, SizeIs(2));
}

TEST(Explode, AWallSeenInSpaceGivesItsFaces) {
    const Desk desk;
    const Drawing flat = desk.Play("TWALL|0,0|6000,0|||EXPLODE|L||SAVEAS|:file plan.dxf|");
    EXPECT_THAT(flat.Walls(), IsEmpty());
    EXPECT_THAT(flat.OfType("3DFACE"), IsEmpty());
    desk.Play("TWALL|0,0|6000,0|||VPOINT|-1,-1,1|EXPLODE|L||SAVEAS|:file space.dxf|");
    // A box of 6000 by 240 by 3000 has six faces, all on the wall's layer.
    EXPECT_EQ(RunPython(R"(
import ezdxf
msp = ezdxf.readfile('space.dxf').modelspace()
faces = msp.query('3DFACE')
print(len(faces), len(msp) - len(faces), sorted({f.dxf.layer for f in faces}),
      max(v.z for f in faces for v in f.wcs_vertices()))
)",
                        desk.Folder()),
              "6 0 ['WALL'] 3000.0\n");
}

// In a 3D view a face is picked anywhere inside, not only on its edges: of the wall's faces the one drawn last that
// covers the point goes, and one that the point misses by far more than the pick box stays.
TEST(Pick, InsideAFaceInSpace) {
    const std::string faces = "TWALL|0,0|6000,0|||VPOINT|-1,-1,1|EXPLODE|L||";
    EXPECT_THAT(Play(faces + "ERASE|3000,0||").OfType("3DFACE"), SizeIs(5));
    EXPECT_THAT(Play(faces + "ERASE|3000,-5000|3001,-5001||").OfType("3DFACE"), SizeIs(6));
}
