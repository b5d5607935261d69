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

TEST(ConvertOldPlan, AColumnIsRoundOnlyWhereItsOutlineIsACircle) {
    const Desk desk;
    RunPython(WithBlocks(R"(
if '_FZHK' not in doc.blocks: doc.blocks.new('_FZHK')
for name, at, x, y in [('_YZH', (20000, 0), 600, 600), ('_YZH', (22000, 0), 600, 400), ('_FZHK', (24000, 0), 500, 500)]:
    msp.add_blockref(name, at, dxfattribs={'layer': 'COLUMN', 'xscale': x, 'yscale': y})
# inside the column made just before: no second column
msp.add_blockref('_FZH', (24100, 0), dxfattribs={'layer': 'COLUMN', 'xscale': 100, 'yscale': 100})
)"),
              desk.Folder());
    const Drawing d = desk.Play(kConvert, "line_apartment.dxf");
    const Entities columns = d.Columns();
    ASSERT_THAT(columns, SizeIs(7));
    EXPECT_THAT(columns[4], AllOf(IsAt(20000, 0), With("shape", 2)));
    EXPECT_EQ(columns[4]["outline"].Items().size(), 2u);  // two half circles
    EXPECT_THAT(columns[5],
                AllOf(With("shape", 1), (HasCorners({{21700, -200}, {22300, -200}, {22300, 200}, {21700, 200}}))));
    EXPECT_THAT(columns[6],
                AllOf(With("shape", 1), (HasCorners({{23750, -250}, {24250, -250}, {24250, 250}, {23750, 250}}))));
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

TEST(ConvertOldPlan, TheDialogRefusesWallsLowerThanTheOpenings) {
    const Desk desk;
    RunPython(kLineApartment, desk.Folder());
    const Drawing refused =
        desk.Play("TConvKyv|:set 1020 2300|:click 1|:get 1020|:set 5070 0|:set 1020 5000|:click 1|:get 5070|:click 2|",
                  "line_apartment.dxf");
    EXPECT_THAT(refused.transcript, AllOf(HasSubstr("[1020] 2300"), HasSubstr("[5070] 0")));
    EXPECT_THAT(refused.Walls(), IsEmpty());
    EXPECT_THAT(desk.Play("TConvKyv|:set 1020 2400|:click 1|", "line_apartment.dxf").Walls(),
                Each(With("height", 2400)));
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
doc = ezdxf.new('R2010')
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

}  // namespace
