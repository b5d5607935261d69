// Blocks changed while the drawing keeps its look: draw order inside blocks, base points, new blocks and renaming.
// The look is compared by an independent reader, which places every reference's contents in the world.
#include "support/script.h"

namespace {

// X (base point 100,100) placed plainly, turned and stretched, mirrored, upside down, upright, and inside Y.
constexpr char kReferences[] = R"(
import ezdxf
doc = ezdxf.new(units=4)
x = doc.blocks.new("X", base_point=(100, 100))
x.add_lwpolyline([(0, 0), (400, 0), (400, 200), (0, 200)], close=True)
x.add_line((0, 0), (400, 200))
y = doc.blocks.new("Y")
y.add_circle((0, 0), 50)
y.add_blockref("X", (500, 0), dxfattribs={"rotation": 45})
msp = doc.modelspace()
msp.add_blockref("X", (0, 0))
msp.add_blockref("X", (2000, 0), dxfattribs={"rotation": 30, "xscale": 2, "yscale": 1})
msp.add_blockref("X", (4000, 0), dxfattribs={"xscale": -1})
msp.add_blockref("X", (6000, 0), dxfattribs={"extrusion": (0, 0, -1)})
msp.add_blockref("X", (8000, 0), dxfattribs={"extrusion": (1, 0, 0), "rotation": 20})
msp.add_blockref("Y", (0, 3000))
doc.saveas("x.dxf")
)";

// Whether two drawings show the same lines, polylines and circles in the world, and the model space's references.
constexpr char kCompare[] = R"(
import ezdxf, json
def shown(path):
    out = []
    def walk(e):
        if e.dxftype() == "INSERT":
            for v in e.virtual_entities(): walk(v)
        elif e.dxftype() == "LINE":
            out.append(("L",) + tuple(round(c, 3) for c in (*e.dxf.start, *e.dxf.end)))
        elif e.dxftype() == "LWPOLYLINE":
            out.append(("P",) + tuple(sorted(tuple(round(c, 3) for c in p) for p in e.vertices_in_wcs())))
        elif e.dxftype() == "CIRCLE":
            out.append(("C",) + tuple(round(c, 3) for c in (*e.dxf.center, e.dxf.radius)))
    for e in ezdxf.readfile(path).modelspace(): walk(e)
    return sorted(out)
after = ezdxf.readfile("out.dxf")
print(json.dumps({"same": shown("x.dxf") == shown("out.dxf"),
                  "inserts": [[e.dxf.name, *e.dxf.insert, e.dxf.rotation] for e in after.modelspace().query("INSERT")],
                  "inY": [e.dxf.name for e in after.blocks["Y"].query("INSERT")] if "Y" in after.blocks else []},
                 ensure_ascii=False))
)";

Json PlayOnReferences(const std::string& script, Drawing* played = nullptr) {
    const Desk desk;
    RunPython(kReferences, desk.Folder());
    const Drawing d = desk.Play(script + "|SAVEAS|:file out.dxf|", "x.dxf");
    if (played) *played = d;
    return Json::Parse(RunPython(kCompare, desk.Folder()));
}

std::vector<std::string> Names(const Json& list) {
    std::vector<std::string> names;
    for (const Json& item : list.Items())
        names.push_back(item.Items().empty() ? item.Text() : item[0].Text());
    return names;
}

}  // namespace

TEST(BlockTools, ANewBasePointMovesNothing) {
    const Json result = PlayOnReferences("TBlkBasePt|-100,-100|300,0");
    EXPECT_TRUE(result["same"].Number());
    const Json& picked = result["inserts"][0];
    EXPECT_EQ(picked[0], "X");
    EXPECT_EQ(picked[1], 300);
    EXPECT_EQ(picked[2], 0);
}

// Locked layers hold the second reference and a line inside the block: both stay where they were.
TEST(BlockTools, ANewBasePointMovesNothingOnLockedLayers) {
    const Desk desk;
    RunPython(R"(
import ezdxf
doc = ezdxf.new(units=4)
doc.layers.add("LOCKED").lock()
x = doc.blocks.new("X"); x.add_line((0, 0), (1000, 0)); x.add_line((0, 0), (0, 1000), dxfattribs={"layer": "LOCKED"})
doc.modelspace().add_blockref("X", (0, 0))
doc.modelspace().add_blockref("X", (3000, 0), dxfattribs={"layer": "LOCKED"})
doc.saveas("l.dxf")
)",
              desk.Folder());
    desk.Play("TBlkBasePt|500,0|-100,-100|SAVEAS|:file out.dxf|", "l.dxf");
    EXPECT_EQ(RunPython(R"(
import ezdxf
for e in ezdxf.readfile("out.dxf").modelspace():
    ends = lambda p: tuple(round(c) for c in (p.dxf.start.x, p.dxf.start.y, p.dxf.end.x, p.dxf.end.y))
    print(sorted(ends(p) for p in e.virtual_entities()))
)",
                        desk.Folder()),
              "[(0, 0, 0, 1000), (0, 0, 1000, 0)]\n[(3000, 0, 3000, 1000), (3000, 0, 4000, 0)]\n");
}

// An associative hatch inside the block moves with its boundary and lets go of it, as the boundary is moved by hand.
TEST(BlockTools, ANewBasePointLeavesAHatchInPlaceAndFree) {
    const Desk desk;
    RunPython(R"(
import ezdxf
doc = ezdxf.new(units=4)
block = doc.blocks.new("H")
outline = [(0, 0), (1000, 0), (1000, 500), (0, 500)]
boundary = block.add_lwpolyline(outline, close=True)
hatch = block.add_hatch(color=2)
hatch.paths.add_polyline_path(outline, is_closed=True)
hatch.dxf.associative = 1
hatch.paths.paths[0].source_boundary_objects = [boundary.dxf.handle]
doc.modelspace().add_blockref("H", (0, 0))
doc.saveas("h.dxf")
)",
              desk.Folder());
    desk.Play("TBlkBasePt|500,0|500,250|SAVEAS|:file out.dxf|", "h.dxf");
    EXPECT_EQ(RunPython(R"(
import ezdxf
doc = ezdxf.readfile("out.dxf")
reference = doc.modelspace().query("INSERT")[0]
hatch = doc.blocks["H"].query("HATCH")[0]
shown = [e for e in reference.virtual_entities() if e.dxftype() == "HATCH"][0]
print(hatch.dxf.associative, [round(c) for c in reference.dxf.insert],
      [[round(c) for c in v] for v in shown.paths.paths[0].vertices])
)",
                        desk.Folder()),
              "0 [500, 250, 0] [[0, 0, 0], [1000, 0, 0], [1000, 500, 0], [0, 500, 0]]\n");
}

// The objects of an external reference lie in its own file, which keeps its base point: the reference stays put.
TEST(BlockTools, AnExternalReferenceKeepsItsBasePoint) {
    const Desk desk;
    RunPython(R"(
import ezdxf
part = ezdxf.new(units=4); part.modelspace().add_line((0, 0), (300, 300)); part.saveas("part.dxf")
doc = ezdxf.new(units=4)
doc.add_xref_def("part.dxf", "part")
doc.modelspace().add_blockref("part", (5000, 0))
doc.saveas("h.dxf")
)",
              desk.Folder());
    desk.Play("TBlkBasePt|5150,150|5100,100|SAVEAS|:file out.dxf|", "h.dxf");
    EXPECT_EQ(RunPython(R"(
import ezdxf
print([tuple(e.dxf.insert) for e in ezdxf.readfile("out.dxf").modelspace().query("INSERT")])
)",
                        desk.Folder()),
              "[(5000.0, 0.0, 0.0)]\n");
}

TEST(BlockTools, ANewBlockTakesThePicksWhereTheyAre) {
    // In a turned UCS, with the centre of the picks as base point.
    const Json result = PlayOnReferences("UCS|Z|30|TBlkBuild|-200,-200|7000,5000||");
    EXPECT_TRUE(result["same"].Number());
    const Json& built = result["inserts"].Items().back();
    EXPECT_EQ(built[0].Text().size(), 17u);
    EXPECT_EQ(built[4], 30);
}

// The new block draws the picks in their former stacking, the red square over the green one that was drawn after it,
// and its reference carries one attribute for each attribute definition among them.
TEST(BlockTools, ANewBlockKeepsTheStackingAndTakesTheAttributes) {
    const Desk desk;
    RunPython(R"(
import ezdxf
doc = ezdxf.new(units=4)
msp = doc.modelspace()
red = msp.add_solid([(0, 0), (600, 0), (0, 400), (600, 400)], dxfattribs={"color": 1})
green = msp.add_solid([(300, 100), (900, 100), (300, 500), (900, 500)], dxfattribs={"color": 3})
msp.set_redraw_order({green.dxf.handle: "10", red.dxf.handle: "20"})
msp.add_attdef("ROOM", (0, 700), dxfattribs={"height": 100})
msp.add_attdef("AREA", (0, 900), dxfattribs={"height": 100})
doc.saveas("s.dxf")
)",
              desk.Folder());
    desk.Play("TBlkBuild|-100,-100|1000,1100|||SAVEAS|:file out.dxf|", "s.dxf");
    EXPECT_EQ(RunPython(R"(
import ezdxf
doc = ezdxf.readfile("out.dxf")
reference = doc.modelspace().query("INSERT")[0]
block = doc.blocks[reference.dxf.name]
keys = dict(block.get_redraw_order())
order = sorted(block, key=lambda e: keys.get(e.dxf.handle, e.dxf.handle))
print([e.dxf.color for e in order if e.dxftype() == "SOLID"], sorted(a.dxf.tag for a in reference.attribs))
)",
                        desk.Folder()),
              "[3, 1] ['AREA', 'ROOM']\n");
}

// An object on a locked layer stays where it is and is not doubled inside the new block.
TEST(BlockTools, ANewBlockLeavesLockedObjectsOut) {
    const Desk desk;
    RunPython(R"(
import ezdxf
doc = ezdxf.new(units=4)
doc.layers.add("LOCKED").lock()
doc.modelspace().add_line((0, 0), (1000, 0))
doc.modelspace().add_line((0, 500), (1000, 500), dxfattribs={"layer": "LOCKED"})
doc.saveas("l.dxf")
)",
              desk.Folder());
    desk.Play("TBlkBuild|-100,-100|1100,600|||SAVEAS|:file out.dxf|", "l.dxf");
    EXPECT_EQ(RunPython(R"(
import ezdxf
doc = ezdxf.readfile("out.dxf")
print([(e.dxftype(), e.dxf.layer) for e in doc.modelspace()])
for e in doc.modelspace().query("INSERT"):
    print([(p.dxftype(), p.dxf.layer) for p in doc.blocks[e.dxf.name]])
)",
                        desk.Folder()),
              "[('LINE', 'LOCKED'), ('INSERT', '0')]\n[('LINE', '0')]\n");
}

TEST(BlockTools, RenamingAllOrOnlyThePickedReference) {
    Drawing d;
    const Json all = PlayOnReferences("TBlkName|-100,-100||XX", &d);
    EXPECT_THAT(d.transcript, HasSubstr("其他5个同名的图块是否同时参与修改"));
    EXPECT_TRUE(all["same"].Number());
    EXPECT_THAT(Names(all["inserts"]), ElementsAre("XX", "XX", "XX", "XX", "XX", "Y"));
    EXPECT_THAT(Names(all["inY"]), ElementsAre("XX"));

    const Json one = PlayOnReferences("TBlkName|-100,-100|N|XX");
    EXPECT_TRUE(one["same"].Number());
    EXPECT_THAT(Names(one["inserts"]), ElementsAre("XX", "X", "X", "X", "X", "Y"));
    EXPECT_THAT(Names(one["inY"]), ElementsAre("X"));

    // A part chosen by picking: the turned and stretched reference joins; a cancelled choice changes nothing.
    const Json some = PlayOnReferences("TBlkName|-100,-100|S|1876.8,-186.6||XX");
    EXPECT_TRUE(some["same"].Number());
    EXPECT_THAT(Names(some["inserts"]), ElementsAre("XX", "XX", "X", "X", "X", "Y"));
    EXPECT_THAT(Names(some["inY"]), ElementsAre("X"));
    const Json cancelled = PlayOnReferences("TBlkName|-100,-100|S|:esc");
    EXPECT_THAT(Names(cancelled["inserts"]), ElementsAre("X", "X", "X", "X", "X", "Y"));

    const Json taken = PlayOnReferences("TBlkName|-100,-100|N|Y", &d);
    EXPECT_THAT(d.transcript, HasSubstr("[box] 更改块名失败，是否指定名称已存在？"));
    EXPECT_THAT(Names(taken["inserts"]), ElementsAre("X", "X", "X", "X", "X", "Y"));

    // A name that no symbol table takes, which a saved file could not give back.
    const Json invalid = PlayOnReferences("TBlkName|-100,-100|N|X<1", &d);
    EXPECT_THAT(d.transcript, HasSubstr("[box] 更改块名失败，是否指定名称已存在？"));
    EXPECT_THAT(Names(invalid["inserts"]), ElementsAre("X", "X", "X", "X", "X", "Y"));
}

// A dynamic block takes the new name itself, whether the picked reference shows a stretched copy of it or the block
// as it is: no copy is made, the block keeps its parameters and its stretched copy keeps naming it.
TEST(BlockTools, RenamingADynamicBlockRenamesItInPlace) {
    for (const char* pick : {"600,0", "600,2000"}) {
        SCOPED_TRACE(pick);
        const Desk desk;
        RunPython(R"(
import ezdxf
doc = ezdxf.new(units=4)
door = doc.blocks.new('DOOR')
door.add_line((0, 0), (900, 0))
door.block_record.new_extension_dict().add_xrecord('ACAD_ENHANCEDBLOCK').reset([(1, 'graph')])
doc.appids.new('AcDbBlockRepBTag')
copy = doc.blocks.new_anonymous_block('U')
copy.add_line((0, 0), (1200, 0))
copy.block_record.set_xdata('AcDbBlockRepBTag', [(1070, 1), (1005, door.block_record.dxf.handle)])
doc.modelspace().add_blockref(copy.name, (0, 0))
doc.modelspace().add_blockref('DOOR', (0, 2000))
doc.saveas('dynamic.dxf')
)",
                  desk.Folder());
        desk.Play(std::string("TBlkName|") + pick + "|GATE|SAVEAS|:file out.dxf|", "dynamic.dxf");
        EXPECT_EQ(RunPython(R"(
import ezdxf
doc = ezdxf.readfile("out.dxf")
gate = doc.blocks.get("GATE")
copy = doc.blocks.get(doc.modelspace()[0].dxf.name).block_record
print("DOOR" in doc.blocks, "ACAD_ENHANCEDBLOCK" in gate.block_record.get_extension_dict(),
      copy.get_xdata("AcDbBlockRepBTag")[1].value == gate.block_record.dxf.handle,
      [e.dxf.name for e in doc.modelspace()][1])
)",
                            desk.Folder()),
                  "False True True GATE\n");
    }
}

// P holds a square and then a circle; Q holds a line and then a reference of P.
TEST(BlockTools, OrderInsideABlockAndInsideANestedOne) {
    const Desk desk;
    RunPython(R"(
import ezdxf
doc = ezdxf.new(units=4)
p = doc.blocks.new("P")
p.add_lwpolyline([(0, 0), (400, 0), (400, 400), (0, 400)], close=True)
p.add_circle((200, 200), 100)
q = doc.blocks.new("Q"); q.add_line((0, 0), (100, 0)); q.add_blockref("P", (1000, 0))
doc.modelspace().add_blockref("P", (0, 0))
doc.modelspace().add_blockref("Q", (0, 1000))
doc.saveas("p.dxf")
)",
              desk.Folder());
    const Drawing d = desk.Play(
        "TEntOrderInBlk|0,200||TEntOrderInBlk|Q|1000,1200||TEntOrderInBlk|:esc|"
        "SAVEAS|:file out.dxf",
        "p.dxf");
    EXPECT_THAT(d.transcript, HasSubstr("[改为后置操作(Q),当前:前置]"));
    EXPECT_THAT(d.transcript, HasSubstr("[改为前置操作(Q),当前:后置]<退出>：1000,1200"));
    // The next run starts with the last operation.
    EXPECT_EQ(d.transcript.rfind("当前:后置"), d.transcript.rfind("当前:"));
    const std::string order = RunPython(R"(
import ezdxf
doc = ezdxf.readfile("out.dxf")
for name in "PQ":
    kinds = {e.dxf.handle: e.dxftype() for e in doc.blocks[name]}
    print(name, [kinds[handle] for handle, key in sorted(doc.blocks[name].get_redraw_order(), key=lambda p: p[1])])
)",
                                        desk.Folder());
    EXPECT_EQ(order, "P ['CIRCLE', 'LWPOLYLINE']\nQ ['INSERT', 'LINE']\n");
}

// A door taken into a block leaves its wall, and shows where the wall had seated it, also off the wall's base line.
TEST(BlockTools, ADoorInANewBlockStaysWhereItWas) {
    constexpr char kDoorShapes[] = R"(
import ezdxf, json
from ezdxf import bbox
def door(path):
    out = []
    def walk(e):
        if e.dxftype() == "INSERT":
            for v in e.virtual_entities(): walk(v)
        elif e.dxf.layer != "WALL":
            box = bbox.extents([e])
            out.append([e.dxftype(), *(round(c) for c in (*box.extmin, *box.extmax))])
    for e in ezdxf.readfile(path).modelspace(): walk(e)
    return sorted(out)
print(json.dumps({"same": door("before.dxf") == door("out.dxf"), "shapes": len(door("out.dxf"))}))
)";
    for (const char* widths : {":set 5109 120|:set 5110 120", ":set 5109 200|:set 5110 40"}) {
        const Desk desk;
        const Drawing d = desk.Play(std::string("TWALL|") + widths +
                                    "|0,0|6000,0|||TOpening|3000,30|:esc|SAVEAS|:file before.dxf|"
                                    "TBlkBuild|2550,500||2400,1000|SAVEAS|:file out.dxf|");
        const Json result = Json::Parse(RunPython(kDoorShapes, desk.Folder()));
        EXPECT_TRUE(result["same"].Number()) << widths;
        EXPECT_GE(result["shapes"].Number(), 3) << widths;  // the leaf, its swing and the label
        ASSERT_THAT(d.Walls(), SizeIs(1));
        EXPECT_THAT(d.Walls()[0]["openings"].Items(), IsEmpty()) << widths;
    }
}
