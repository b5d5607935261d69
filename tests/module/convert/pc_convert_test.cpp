#include <cmath>
#include <fstream>
#include <regex>

#include "module/convert/line_plans.h"
#include "support/script.h"

namespace {

TEST(ConvertExportedPlan, TheSelectionConvertsByTheShippedSettingsAndTheRestStaysShown) {
    const Desk desk;
    RunPython(kLineApartment + R"(
doc = ezdxf.readfile('line_apartment.dxf')
msp = doc.modelspace()
# a coupling beam 240 by 5000 beside the flat, and wall lines far away that are not picked
msp.add_lwpolyline([(10000, 0), (15000, 0), (15000, 240), (10000, 240)], close=True, dxfattribs={'layer': '连梁'})
for y in (-120, 120):
    msp.add_line((30000, y), (34000, y), dxfattribs={'layer': 'WALL'})
doc.saveas('exported.dxf')
)",
              desk.Folder());
    const Drawing d = desk.Play("PC2z73|-2000,-2000|16000,8000||", "exported.dxf");
    EXPECT_THAT(d.Walls(), SizeIs(8));
    EXPECT_THAT(d.Walls(), Contains(AllOf(HasEndAt(10000, 120), HasEndAt(15000, 120), With("left", 120),
                                          With("right", 120), With("height", 3000))));
    EXPECT_THAT(d.Columns(), AllOf(SizeIs(4), Each(AllOf(With("height", 3000), With("shape", 1)))));
    EXPECT_THAT(d.Openings(), SizeIs(2));
    // The beam stays as it was drawn; the lines outside the selection stay where and as they were, and show.
    EXPECT_THAT(d.OfType("LWPOLYLINE"), ElementsAre(With("layer", "连梁")));
    EXPECT_THAT(d.OfType("LINE"), Contains(AllOf(Runs(30000, -120, 34000, -120), With("layer", "WALL"))));
    EXPECT_THAT(d.entities, Each(With("visible", true)));
}

// Polylines and blocks on the column layers, a rotated one too, become columns that cover their extents, from the
// lower corner; a beam block becomes the rectangle of its extents on the beam layer, and its long sides a wall.
TEST(ConvertExportedPlan, ColumnsCoverTheirExtentsAndABeamBlockLeavesItsRectangle) {
    const Desk desk;
    RunPython(kLineApartment + R"(
import math
doc = ezdxf.readfile('line_apartment.dxf')
msp = doc.modelspace()
beam = doc.blocks.new('BEAM')
beam.add_lwpolyline([(0, 0), (1, 0), (1, 1), (0, 1)], close=True)
msp.add_blockref('BEAM', (10000, 0), dxfattribs={'layer': '连梁', 'xscale': 5000, 'yscale': 240})
r = 200 * math.sqrt(2)
diamond = [(20000 + r * math.cos(math.radians(a)), r * math.sin(math.radians(a))) for a in (0, 90, 180, 270)]
msp.add_lwpolyline(diamond, close=True, dxfattribs={'layer': 'COLUMN-2'})
msp.add_lwpolyline([(22000, 0), (22500, 0), (22500, 300), (22000, 300)], close=True, dxfattribs={'layer': 'COLUMN'})
doc.saveas('exported.dxf')
)",
              desk.Folder());
    const Drawing d = desk.Play("PC2z73|-2000,-2000|24000,8000||", "exported.dxf");
    const double r = 200 * std::sqrt(2.0);
    EXPECT_THAT(d.Columns(),
                testing::IsSupersetOf(
                    {AllOf(IsAt(20000 - r, -r),
                           (HasCorners({{20000 - r, r}, {20000 + r, r}, {20000 + r, -r}, {20000 - r, -r}}))),
                     AllOf(IsAt(22000, 0), (HasCorners({{22000, 300}, {22500, 300}, {22500, 0}, {22000, 0}})))}));
    EXPECT_THAT(d.Columns(), AllOf(SizeIs(6), Each(AllOf(With("shape", 1), With("height", 3000)))));
    EXPECT_THAT(d.Walls(), Contains(AllOf(HasEndAt(10000, 120), HasEndAt(15000, 120), With("left", 120))));
    EXPECT_THAT(
        d.OfType("LWPOLYLINE"),
        ElementsAre(AllOf(With("layer", "连梁"), (HasCorners({{10000, 240}, {15000, 240}, {15000, 0}, {10000, 0}})))));
    EXPECT_THAT(d.OfType("INSERT"), IsEmpty());
}

// The settings' whole millimetres are taken in metres in a metre drawing: the same plan gives the same walls.
TEST(ConvertExportedPlan, AMetrePlanTakesTheSettingsInMetres) {
    const Desk desk;
    RunPython(kLineApartment + R"(
doc = ezdxf.readfile('line_apartment.dxf')
doc.modelspace().add_lwpolyline([(10000, 0), (15000, 0), (15000, 200), (10000, 200)], close=True,
                                dxfattribs={'layer': '连梁'})
doc.saveas('exported.dxf')
)",
              desk.Folder());
    const Drawing d = desk.Play("TUnionScale|B||PC2z73|-2,-2|16,8||", "exported.dxf");
    EXPECT_THAT(d.Walls(), SizeIs(8));
    EXPECT_THAT(d.Walls(), Contains(AllOf(HasEndAt(10, 0.1), HasEndAt(15, 0.1), With("left", 0.1), With("right", 0.1),
                                          With("height", 3))));
    EXPECT_THAT(d.Walls(), Each(With("height", 3)));
    EXPECT_THAT(d.Columns(), AllOf(SizeIs(4), Each(With("height", 3))));
}

// A thickness or floor height that a damaged file gives as no positive whole number counts as missing: no walls of no
// thickness, no storey of no or negative height.
TEST(ConvertExportedPlan, AMissingSettingIsNamedAndNothingChanges) {
    const Desk desk;
    RunPython(kLineApartment, desk.Folder());
    desk.Play("");
    const std::string shipped = ReadFile(desk.HomeFile("SYS/kyv_pc.ini"));
    const struct {
        const char *key, *value;
    } cases[] = {{"WALLT", ""}, {"WALLT", "abc"}, {"FLOORH", "abc"}, {"FLOORH", "-3000"}};
    for (const auto& [key, value] : cases) {
        SCOPED_TRACE(std::string(key) + "=" + value);
        std::ofstream(desk.HomeFile("SYS/kyv_pc.ini")) << std::regex_replace(
            shipped, std::regex(std::string("\n") + key + "=[^\r\n]*"), std::string("\n") + key + "=" + value);
        const Drawing d = desk.Play("PC2z73|-2000,-2000|8000,8000||", "line_apartment.dxf");
        EXPECT_THAT(d.transcript, HasSubstr(std::string("kyv_pc.ini的[PCINFO]中没有") + key + "!"));
        EXPECT_THAT(d.Walls(), IsEmpty());
        EXPECT_EQ(d.entities, desk.Play("", "line_apartment.dxf").entities);
    }
}

// Under a layer standard whose window layer is A-DOOR, the wall finding of an old plan reads window blocks on it and
// runs the south wall on across the window; that of an exported plan reads only WINDOW, so the wall stops at the jambs.
TEST(ConvertExportedPlan, OnlyAnOldPlanFindsWallsAcrossBlocksOnThePackagesWindowLayer) {
    const Desk desk;
    RunPython(kLineApartment + R"(
doc = ezdxf.readfile('line_apartment.dxf')
for reference in doc.modelspace().query('INSERT[layer=="WINDOW"]'):
    reference.dxf.layer = 'A-DOOR'
doc.saveas('exported.dxf')
)",
              desk.Folder());
    constexpr char kStandard[] = "TLayerManager|:choose 5157 GB18112|:click 5158|:answer no|:click 1|";
    const struct {
        const char* command;
        size_t walls;
    } cases[] = {{"TConvKyv|:set 5068 240|:click 1|", 7}, {"PC2z73|-2000,-2000|9000,8000||", 9}};
    for (const auto& [command, walls] : cases) {
        SCOPED_TRACE(command);
        const Drawing d = desk.Play(std::string(kStandard) + command, "exported.dxf");
        EXPECT_THAT(d.Walls(), SizeIs(walls));
        EXPECT_THAT(d.Openings(), SizeIs(2));
    }
}

}  // namespace
