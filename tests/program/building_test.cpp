#include <filesystem>

#include "support/script.h"

namespace {

// The example project of a block of flats, drawn from nothing by its script in an empty folder.
TEST(Building, TheScriptDrawsTheGroundFloorWithItsCore) {
    const Desk desk;
    const Drawing d = desk.Play(ReadFile(SourcePath("examples/building/build.scr")));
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
}

}  // namespace
