// TExtractEntFromBlock: objects copied out of references, nested ones and an external reference inside a block.
#include "module/blocks/block_extraction.h"
#include "host/db/database.h"
#include "support/script.h"

using testing::IsSupersetOf;

namespace {

// O holds a line on L1, a reference of N (a circle on L1, a line on L2) and the external reference "ref" (a line on
// its layer WALL); O is placed at (1000, 0) turned a quarter, so its (x, y) is seen at (1000 - y, x).
std::string Blocks(const Desk& desk) {
    RunPython(R"(
import ezdxf
ref = ezdxf.new(units=4); ref.layers.add("WALL", color=3)
ref.modelspace().add_line((0, 0), (0, 300), dxfattribs={"layer": "WALL"})
ref.saveas("ref.dxf")
doc = ezdxf.new(units=4)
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

// Clearing the last of 相同对象类型 and 相同图层 is refused, and the settings stay for the next run.
TEST(BlockExtraction, ABatchKeepsOneCriterionAndTheSettingsStay) {
    const Desk desk;
    const Drawing d = desk.Play(
        "TExtractEntFromBlock|:click 56432|:check 56433 "
        "off|1000,500||10000,0|:esc|TExtractEntFromBlock|1000,500|||:esc",
        Blocks(desk));
    // The first run's copies were moved from their lower left corner (500, 0) to (10000, 0).
    EXPECT_THAT(Copies(d), ElementsAre("LINE L1 1000,0", "LINE L1 10500,0", "LINE L2 10000,500", "LINE L2 500,500",
                                       "LINE WALL 10300,800", "LINE WALL 800,800"));
}

TEST(BlockExtraction, TheBindPrincipleAndPlacingTheCopies) {
    const Desk desk;
    WriteFile(desk.HomeFile("SYS/DlgDefaultData.ini"), "[ExtractEntFromBlock]\r\nExterInsert=0\r\n");
    const Drawing d = desk.Play("TExtractEntFromBlock|:click 56431|650,800||0,0|:esc", Blocks(desk));
    // Moved from the lower left corner of the copies (500, 800) to the origin.
    EXPECT_THAT(Copies(d), ElementsAre("LINE $ref$WALL 300,0"));
}

// Changing the base point: Esc there goes back to the drag, a reference point is taken from where the base is given,
// and a reference point not given ends the command without the copies. The copy's lower left corner is (500, 800).
TEST(BlockExtraction, ChangingTheBasePoint) {
    const Desk desk;
    const std::string blocks = Blocks(desk);
    const struct {
        std::string steps;
        std::vector<std::string> copies;
    } cases[] = {
        {"T|:esc||", {"LINE WALL 800,800"}},
        {"T|R|500,800|600,800|0,0", {"LINE WALL 200,0"}},
        {"T|R||", {}},
    };
    for (const auto& [steps, copies] : cases) {
        const Drawing d = desk.Play("TExtractEntFromBlock|:click 56431|650,800||" + steps + "|:esc", blocks);
        EXPECT_EQ(Copies(d), copies) << steps;
    }
}

// Enter or the key T at the first pick of a cycle ends the command and keeps what earlier cycles made: the point
// after it no longer picks.
TEST(BlockExtraction, EnterOrTAtTheFirstPickEndsTheCommand) {
    const Desk desk;
    const std::string blocks = Blocks(desk);
    for (const char* end : {"", "T"}) {
        const Drawing d =
            desk.Play(std::string("TExtractEntFromBlock|:click 56431|1000,500|||") + end + "|650,800|:esc", blocks);
        EXPECT_THAT(Copies(d), ElementsAre("LINE L1 1000,0")) << end;
    }
}

// Esc at the placing takes back the earlier cycles too; Esc while picking with the originals deleted gives them back.
TEST(BlockExtraction, EscapeTakesTheWholeRunBack) {
    const Desk desk;
    const std::string blocks = Blocks(desk);
    for (const char* steps : {"1000,500|||650,800||:esc|:esc", ":check 56435 on|1000,500|||650,800|:esc"}) {
        const Drawing d =
            desk.Play(std::string("TExtractEntFromBlock|:click 56431|") + steps + "|SAVEAS|:file out.dxf", blocks);
        EXPECT_THAT(Copies(d), IsEmpty()) << steps;
        EXPECT_EQ(RunPython("import ezdxf\nprint(len(ezdxf.readfile('out.dxf').blocks['O']))", desk.Folder()), "3\n")
            << steps;
    }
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

// The copies' records come from the dependent ones that stand for the reference here, whose colour, transparency,
// description and freezing in new viewports were changed here;
// layer 0 is shared, a line type keeps its own name by either principle, and a style that the drawing has is taken
// as it is. The reference placed in the drawing itself gives nothing and the pick is asked again; the one held by H
// gives its objects.
TEST(BlockExtraction, CopiesTakeTheRecordsThatStandForTheReferenceHere) {
    const Desk desk;
    RunPython(R"(
import ezdxf
ref = ezdxf.new(units=4); ref.layers.add("WALL", color=3); ref.styles.add("ST", font="txt.shx").dxf.width = 1
ref.linetypes.add("DASHED", pattern=[15, 10, -5])
ref.modelspace().add_line((0, -500), (300, -500), dxfattribs={"linetype": "DASHED"})
ref.modelspace().add_text("AB", height=100, dxfattribs={"layer": "WALL", "style": "ST", "insert": (0, 500)})
ref.saveas("ref.dxf")
doc = ezdxf.new(units=4)
doc.header["$VISRETAIN"] = 1
wall = doc.layers.add("ref|WALL", color=5)
wall.transparency = 0.5; wall.description = "held"; wall.dxf.flags |= 2  # frozen in new viewports
doc.styles.add("ST", font="txt.shx").dxf.width = 0.7
doc.add_xref_def("ref.dxf", "ref")
doc.blocks.new("H").add_blockref("ref", (0, 0))
doc.modelspace().add_blockref("H", (0, 0))
doc.modelspace().add_blockref("ref", (5000, 0))
doc.saveas("x.dxf")
)",
              desk.Folder());
    const std::string read = R"(
import ezdxf
doc = ezdxf.readfile("out.dxf")
for e in doc.modelspace():
    if e.dxftype() != "INSERT": print(e.dxftype(), e.dxf.layer, e.dxf.style if e.dxftype() == "TEXT" else e.dxf.linetype)
for name in ("WALL", "$ref$WALL"):
    if name in doc.layers:
        layer = doc.layers.get(name)
        print(name, layer.color, round(layer.transparency, 1), layer.description, layer.dxf.flags & 2)
for name in ("ST", "$ref$ST"):
    if name in doc.styles: print(name, doc.styles.get(name).dxf.width)
)";
    const std::string picks = "TExtractEntFromBlock|5150,-500|150,-500|30,530|||:esc|SAVEAS|:file out.dxf";
    desk.Play(picks, "x.dxf");
    EXPECT_EQ(RunPython(read, desk.Folder()), "LINE 0 DASHED\nTEXT WALL ST\nWALL 5 0.5 held 2\nST 0.7\n");
    WriteFile(desk.HomeFile("SYS/DlgDefaultData.ini"), "[ExtractEntFromBlock]\r\nExterInsert=0\r\n");
    desk.Play(picks, "x.dxf");
    EXPECT_EQ(RunPython(read, desk.Folder()),
              "LINE 0 DASHED\nTEXT $ref$WALL $ref$ST\n$ref$WALL 5 0.5 held 2\nST 0.7\n$ref$ST 1.0\n");
}

TEST(BlockExtraction, BindingDependentSymbolsGivesOrdinaryNames) {
    AcDbDatabase drawing;
    acdbSetWorkingDatabase(&drawing);
    for (const wchar_t* name : {L"R|L", L"R|M", L"R$0$M", L"S$0$N", L"PLAIN"})
        drawing.ensureLayer(name);
    auto style = std::make_unique<AcDbTextStyleTableRecord>();
    style->name = L"R|Standard";
    drawing.addRecord(std::move(style));
    EXPECT_TRUE(BindDependentSymbols());
    std::vector<std::string> layers;
    for (const AcDbObjectId id : drawing.records(SymbolTable::Layer))
        layers.push_back(SymbolName(id).Utf8());
    // R|M binds as R$1$M beside the R$0$M that was there, which becomes $R$M.
    EXPECT_THAT(layers, IsSupersetOf({"$R$L", "$R$M", "R$1$M", "$S$N", "PLAIN"}));
    EXPECT_FALSE(drawing.textStyleId(L"$R$Standard").isNull());
    acdbSetWorkingDatabase(nullptr);
    EXPECT_FALSE(BindDependentSymbols());
}

// An attribute of the picked reference leaves it as a text on its layer; in a batch the other attributes go too, and
// deleting the originals takes them off the reference.
TEST(BlockExtraction, AttributesLeaveAsTexts) {
    const Desk desk;
    RunPython(R"(
import ezdxf
doc = ezdxf.new(units=4)
doc.layers.add("ATT")
t = doc.blocks.new("T")
t.add_line((0, 0), (1000, 0))
t.add_attdef("NO", (0, 300), dxfattribs={"height": 100})
t.add_attdef("NAME", (0, 600), dxfattribs={"height": 100})
ref = doc.modelspace().add_blockref("T", (0, 0))
ref.add_attrib("NO", "A-1", (0, 300), dxfattribs={"height": 100, "layer": "ATT", "rotation": 10})
ref.add_attrib("NAME", "HALL", (0, 600), dxfattribs={"height": 100, "layer": "ATT"})
doc.saveas("t.dxf")
)",
              desk.Folder());
    const std::string read = R"(
import ezdxf
doc = ezdxf.readfile("out.dxf")
for e in doc.modelspace():
    if e.dxftype() == "TEXT": print(e.dxf.text, e.dxf.layer, round(e.dxf.insert[1]), e.dxf.height, round(e.dxf.rotation))
    else: print(e.dxftype(), [a.dxf.text for a in e.attribs])
)";
    desk.Play("TExtractEntFromBlock|:click 56431|30,330|||:esc|SAVEAS|:file out.dxf", "t.dxf");
    EXPECT_EQ(RunPython(read, desk.Folder()), "INSERT ['A-1', 'HALL']\nA-1 ATT 300 100.0 10\n");
    desk.Play("TExtractEntFromBlock|:click 56432|:check 56435 on|30,330||||SAVEAS|:file out.dxf", "t.dxf");
    EXPECT_EQ(RunPython(read, desk.Folder()), "INSERT []\nA-1 ATT 300 100.0 10\nHALL ATT 600 100.0 0\n");
}

// A multi-line attribute leaves as its multi-line text.
TEST(BlockExtraction, AMultiLineAttributeLeavesAsAMultiLineText) {
    const Desk desk;
    RunPython(R"(
import ezdxf
from ezdxf.entities import MText
doc = ezdxf.new("R2018", units=4)
doc.layers.add("ATT")
t = doc.blocks.new("T")
t.add_line((0, 0), (1000, 0))
t.add_attdef("NOTE", (0, 300), dxfattribs={"height": 100})
note = doc.modelspace().add_blockref("T", (0, 0)).add_attrib("NOTE", "", (0, 300))
paragraphs = MText.new(dxfattribs={"insert": (0, 300), "char_height": 100, "width": 2000})
paragraphs.text = "FIRST\\PSECOND"
note.embed_mtext(paragraphs)
note.dxf.layer = "ATT"
doc.saveas("m.dxf")
)",
              desk.Folder());
    const Drawing d = desk.Play("TExtractEntFromBlock|:click 56431|30,280|||:esc", "m.dxf");
    ASSERT_EQ(d.entities.size(), 2u);
    EXPECT_EQ(d.entities[1]["type"], "MTEXT");
    EXPECT_EQ(d.entities[1]["layer"], "ATT");
    EXPECT_EQ(d.entities[1]["contents"], "FIRST\\PSECOND");
}

// A wall comes out of its block without the door that stands in it, which stays in the block alone.
TEST(BlockExtraction, AWallLeavesWithoutItsOpenings) {
    const Drawing d = Play(
        "TWALL|0,0|6000,0|||TOpening|3000,30|:esc|TBlkBuild|-1000,-1000|7000,1000|||"
        "TExtractEntFromBlock|:click 56431|1000,0||0,3000|:esc");
    ASSERT_THAT(d.Walls(), SizeIs(1));
    EXPECT_THAT(d.Walls()[0]["openings"].Items(), IsEmpty());
    std::vector<std::string> types;
    for (const Json& e : d.entities)
        types.push_back(e["type"].Text());
    EXPECT_THAT(types, ElementsAre("INSERT", "KYV_WALL"));
}

// A wall that leaves its block for good takes the door that stands in it along, which would be lost with it otherwise.
TEST(BlockExtraction, AWallTakenOutOfItsBlockKeepsItsOpenings) {
    const Desk desk;
    const Drawing d = desk.Play(
        "TWALL|0,0|6000,0|||TOpening|3000,30|:esc|TBlkBuild|-1000,-1000|7000,1000|||"
        "TExtractEntFromBlock|:click 56431|:check 56435 on|1000,0||0,3000||SAVEAS|:file out.dxf");
    ASSERT_THAT(d.Walls(), SizeIs(1));
    const Entities openings = d.Openings();
    ASSERT_THAT(openings, SizeIs(1));
    EXPECT_THAT(d.Walls()[0]["openings"].Items(), ElementsAre(openings[0]["handle"]));
    EXPECT_EQ(openings[0]["wall"], d.Walls()[0]["handle"]);
    // The door stands where it stood in the wall: 3000 along it, from its start moved with it.
    EXPECT_NEAR(openings[0]["position"][0].Number() - d.Walls()[0]["start"][0].Number(), 3000, 1);
    EXPECT_EQ(RunPython("import ezdxf\n"
                        "print(sum(len(b) for b in ezdxf.readfile('out.dxf').blocks if b.name[0] not in '*$'))",
                        desk.Folder()),
              "0\n");
}
