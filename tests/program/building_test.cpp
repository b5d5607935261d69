#include <filesystem>

#include "support/script.h"

namespace {

// The example project of a block of flats, drawn from nothing by its script in an empty folder.
TEST(Building, TheScriptDrawsEachFloorAndTheRoof) {
    const Desk desk;
    desk.Play(ReadFile(SourcePath("examples/building/build.scr")));
    const Drawing d = desk.Play("", "ground.dxf");
    // Two mirrored households of six rooms, the hall, the stair hall and the shaft, and the building's outline.
    EXPECT_THAT(d.Rooms(), SizeIs(16));
    EXPECT_THAT(d.Rooms(), Contains(With("name", "卧室")).Times(4));
    EXPECT_THAT(d.Rooms(),
                AllOf(Contains(AllOf(With("name", "门厅"), With("area", 33.1236))), Contains(With("name", "楼梯间")),
                      Contains(With("name", "电梯井")), Not(Contains(With("name", "房间")))));
    EXPECT_THAT(d.OfType("KYV_RECTSTAIR"), ElementsAre(AllOf(With("stairwellWidth", 2460), With("storey", 0))));
    EXPECT_THAT(d.Openings(), Contains(With("subKind", "电梯门")));
    EXPECT_THAT(d.OfType("KYV_STEP"), ElementsAre(With("stepNum", 3)));
    EXPECT_THAT(d.OfType("KYV_ASCENT"), ElementsAre(AllOf(With("height", 450), With("width", 900))));
    EXPECT_TRUE(std::filesystem::file_size(desk.File("ground.png")) > 0);
    EXPECT_EQ(RunPython("import ezdxf\ndoc = ezdxf.readfile('ground.dxf')\naudit = doc.audit()\n"
                        "print(len(audit.errors), len(doc.modelspace().query('INSERT')))",
                        desk.Folder()),
              "0 86\n");

    // The standard floor: no entrance, balconies before the living rooms, and a stair of both flights.
    const Drawing standard = desk.Play("", "standard.dxf");
    EXPECT_THAT(standard.OfType("KYV_STEP"), IsEmpty());
    EXPECT_THAT(standard.OfType("KYV_ASCENT"), IsEmpty());
    EXPECT_THAT(standard.OfType("KYV_BALCONY"), SizeIs(2));
    EXPECT_THAT(standard.OfType("KYV_RECTSTAIR"), ElementsAre(With("storey", 1)));
    EXPECT_THAT(standard.Openings(),
                AllOf(Contains(AllOf(With("label", "C1515"), With("position", IsPoint(10200, 0, 900)))),
                      Contains(AllOf(With("label", "M1524"), With("position", IsPoint(5700, 0, 0))))));
    EXPECT_THAT(standard.Rooms(), Contains(With("name", "电梯厅")));
    EXPECT_THAT(standard.OfType("LINE"), SizeIs(d.OfType("LINE").size()));  // the axes and the car stay

    // The top floor: the stair goes down only, under a roof of four slopes with two dormers.
    const Drawing top = desk.Play("", "top.dxf");
    EXPECT_THAT(top.OfType("KYV_RECTSTAIR"), ElementsAre(With("storey", 2)));
    EXPECT_THAT(top.OfType("KYV_SLOPEROOF"), ElementsAre(With("elevation", 3000)));
    EXPECT_THAT(top.OfType("KYV_DORMER"), SizeIs(2));
}

}  // namespace
