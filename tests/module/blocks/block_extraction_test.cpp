// TExtractEntFromBlock: objects copied out of references, nested ones and an external reference inside a block.
#include "support/script.h"

namespace {

// O holds a line on L1, a reference of N (a circle on L1, a line on L2) and the external reference "ref" (a line on
// its layer WALL); O is placed at (1000, 0) turned a quarter, so its (x, y) is seen at (1000 - y, x).
std::string Blocks(const Desk& desk) {
    RunPython(R"(
import ezdxf
ref = ezdxf.new(); ref.layers.add("WALL", color=3)
ref.modelspace().add_line((0, 0), (0, 300), dxfattribs={"layer": "WALL"})
ref.saveas("ref.dxf")
doc = ezdxf.new()
doc.layers.add("L1"); doc.layers.add("L2")
n = doc.blocks.new("N")
n.add_circle((0, 0), 50, dxfattribs={"layer": "L1"}); n.add_line((0, 0), (100, 0), dxfattribs={"layer": "L2"})
doc.add_xref_def("ref.dxf", "ref")
o = doc.blocks.new("O")
o.add_line((0, 0), (1000, 0), dxfattribs={"layer": "L1"})
o.add_blockref("N", (500, 500))
o.add_blockref("ref", (800, 200))
doc.modelspace().add_blockref("O", (1000, 0), dxfattribs={"rotation": 90})
doc.saveas("o.dxf")
)",
              desk.Folder());
    return "o.dxf";
}

std::vector<std::string> Copies(const Drawing& d) {
    std::vector<std::string> copies;
    for (const Json& e : d.entities) {
        if (e["type"] == "INSERT") continue;
        const Json& at = e.Has("center") ? e["center"] : e["start"];
        copies.push_back(e["type"].Text() + " " + e["layer"].Text() + " " +
                         std::to_string(int(std::round(at[0].Number()))) + "," +
                         std::to_string(int(std::round(at[1].Number()))));
    }
    std::ranges::sort(copies);
    return copies;
}

}  // namespace

TEST(BlockExtraction, OneObjectABatchAndAnObjectOfANestedExternalReference) {
    const Desk desk;
    const Drawing d = desk.Play(
        "TExtractEntFromBlock|1000,500|650,800|||"
        ":click 56432|:check 56434 on|:check 56433 off|550,500|||:esc",
        Blocks(desk));
    // The reference's layer comes in by the insert principle.
    EXPECT_THAT(Copies(d), ElementsAre("CIRCLE L1 500,500", "LINE L1 1000,0", "LINE L1 1000,0", "LINE WALL 800,800"));
}

TEST(BlockExtraction, TheBindPrincipleAndPlacingTheCopies) {
    const Desk desk;
    WriteFile(desk.HomeFile("SYS/DlgDefaultData.ini"), "[ExtractEntFromBlock]\r\nExterInsert=0\r\n");
    const Drawing d = desk.Play("TExtractEntFromBlock|:click 56431|650,800||0,0|:esc", Blocks(desk));
    // Moved from the lower left corner of the copies (500, 800) to the origin.
    EXPECT_THAT(Copies(d), ElementsAre("LINE $ref$WALL 300,0"));
}

// Deleting the originals takes the object out of the block; Esc at the placing takes the whole run back.
TEST(BlockExtraction, DeletedOriginalsAndEscapeTakesTheRunBack) {
    const Desk desk;
    const Drawing d = desk.Play(
        "TExtractEntFromBlock|:click 56431|:check 56435 on|1000,500|||1000,500||:esc|"
        "SAVEAS|:file out.dxf",
        Blocks(desk));
    EXPECT_THAT(Copies(d), ElementsAre("LINE L1 1000,0"));
    const std::string held =
        RunPython("import ezdxf\nprint(len(ezdxf.readfile('out.dxf').blocks['O']))", desk.Folder());
    EXPECT_EQ(held, "2\n");
}
