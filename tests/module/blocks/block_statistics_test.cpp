// TBlkStatistics and its window: counts by block name with nested occurrences, samples and ranges, groups by
// attribute, the filter and the statistics table with its legend.
#include "host/base/picture_file.h"
#include "support/script.h"

namespace {

// A twice (once on a frozen layer), C three times holding two B each, D three times with 型号 X, Y, X.
std::string Blocks(const Desk& desk) {
    RunPython(R"(
import ezdxf
doc = ezdxf.new(units=4)
doc.layers.add("FROZEN").freeze()
a = doc.blocks.new("A"); a.add_lwpolyline([(0, 0), (1000, 0), (1000, 600), (0, 600)], close=True)
b = doc.blocks.new("B"); b.add_circle((0, 0), 100)
c = doc.blocks.new("C"); c.add_lwpolyline([(0, 0), (800, 0), (800, 800), (0, 800)], close=True)
c.add_blockref("B", (200, 200)); c.add_blockref("B", (600, 600))
d = doc.blocks.new("D"); d.add_lwpolyline([(0, 0), (300, 0), (300, 300), (0, 300)], close=True)
d.add_attdef("型号", (0, 0), dxfattribs={"height": 50})
msp = doc.modelspace()
msp.add_blockref("A", (0, 0)); msp.add_blockref("A", (0, 2000), dxfattribs={"layer": "FROZEN"})
for i in range(3): msp.add_blockref("C", (2000 + i * 1000, 0))
for i, v in enumerate("XYX"):
    r = msp.add_blockref("D", (i * 500, -1000)); r.add_attrib("型号", v, (i * 500, -1000))
doc.saveas("blocks.dxf")
)",
              desk.Folder());
    return "blocks.dxf";
}

int Occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Two look-alike drawings: in nested.dxf, C stands twice inside B, and B twice in the model space, turned, and once
// inside E, turned again; in placed.dxf, B is empty and the six C stand in the model space where those of nested.dxf
// are seen, worked out here. Far from all of them, a stroke keeps the blocks' own origin in view.
constexpr char kLookAlikes[] = R"(
import ezdxf, math
def drawing(nested, name):
    doc = ezdxf.new(units=4)
    c = doc.blocks.new("C"); c.add_circle((0, 0), 150); c.add_line((-150, 0), (150, 0))
    b = doc.blocks.new("B"); b.add_lwpolyline([(0, 0), (2000, 0), (2000, 1000), (0, 1000)], close=True)
    e = doc.blocks.new("E"); e.add_blockref("B", (1000, 0), dxfattribs={"rotation": 30})
    msp = doc.modelspace()
    msp.add_line((-1000, -1000), (-900, -1000))
    msp.add_blockref("B", (3000, 0)); msp.add_blockref("B", (8000, 0), dxfattribs={"rotation": 90})
    msp.add_blockref("E", (3000, 4000))
    for x, y in ((500, 500), (1500, 500)):
        if nested:
            b.add_blockref("C", (x, y))
            continue
        for (bx, by), turn in (((3000, 0), 0), ((8000, 0), 90), ((4000, 4000), 30)):
            a = math.radians(turn)
            at = (bx + x * math.cos(a) - y * math.sin(a), by + x * math.sin(a) + y * math.cos(a))
            msp.add_blockref("C", at, dxfattribs={"rotation": turn})
    doc.saveas(name)
drawing(True, "nested.dxf"); drawing(False, "placed.dxf")
)";

// Pixels of a shot in the highlight's colour, 4DA3FF, leaving out the blends at the edges of strokes.
std::vector<bool> Highlighted(const std::string& shot) {
    const std::optional<Picture> picture = ReadPicture(CString::FromUtf8(shot));
    std::vector<bool> lit;
    if (!picture) return lit;
    const auto near = [](std::uint32_t pixel, int shift, int value) {
        return std::abs(int(pixel >> shift & 0xFF) - value) <= 24;
    };
    for (const std::uint32_t pixel : picture->pixels)
        lit.push_back(near(pixel, 16, 0x4D) && near(pixel, 8, 0xA3) && near(pixel, 0, 0xFF));
    return lit;
}

long Count(const std::vector<bool>& lit) {
    return std::ranges::count(lit, true);
}

// Pixels lit in one shot and not in the other.
long Differing(const std::vector<bool>& one, const std::vector<bool>& other) {
    if (one.size() != other.size()) return std::max(Count(one), Count(other)) + 1;
    long differing = 0;
    for (size_t i = 0; i < one.size(); ++i)
        differing += one[i] != other[i];
    return differing;
}

}  // namespace

// Choosing C highlights its occurrences inside B where the drawing shows them, whatever the UCS, as its references in
// placed.dxf are highlighted, and nothing where B's own coordinates put them. The highlight is not part of the
// drawing: neither while it is shown, nor after it ends, nor in the undo.
TEST(BlockStatistics, NestedOccurrencesAreHighlightedWhereTheyStand) {
    // Each drawing at a desk of its own: the window keeps its size and place in the home.
    const Desk desk;
    const Desk other;
    RunPython(kLookAlikes, desk.Folder());
    RunPython(kLookAlikes, other.Folder());
    const std::string chooseC = "ZOOM|E|TBlkStatistics||:choose 6304 C|";
    const Drawing d = desk.Play(
        "UCS|Z|30|:shot plain.png|:dump before.json|" + chooseC +
            ":shot nested.png|:dump during.json|:click 6238|:shot stepped.png|:choose 6304 B|:choose 6304 C|:close|"
            ":shot cleared.png|UNDO|1|:dump after.json|SAVEAS|:file out.dxf",
        "nested.dxf");
    other.Play(chooseC + ":shot placed.png", "placed.dxf");

    const auto placed = Highlighted(other.File("placed.png"));
    const auto plain = Highlighted(desk.File("plain.png"));
    // Six circles of some 100 pixels round.
    ASSERT_GT(Count(placed) - Count(plain), 600);
    EXPECT_LT(Differing(Highlighted(desk.File("nested.png")), placed), (Count(placed) - Count(plain)) / 20);
    // "B" zooms to the first occurrence, which stays highlighted, larger than all six were.
    EXPECT_GT(Count(Highlighted(desk.File("stepped.png"))), Count(placed));
    EXPECT_EQ(Differing(Highlighted(desk.File("cleared.png")), plain), 0);

    // The last step to undo is the UCS's.
    const std::string before = ReadFile(desk.File("before.json"));
    EXPECT_EQ(ReadFile(desk.File("during.json")), before);
    EXPECT_EQ(ReadFile(desk.File("after.json")), before);
    EXPECT_EQ(
        RunPython("import ezdxf; print(len(ezdxf.readfile('out.dxf').modelspace().query('INSERT')))", desk.Folder()),
        "3\n");
}

TEST(BlockStatistics, AllBlocksAreCountedWithTheirNestedOccurrences) {
    const Desk desk;
    const Drawing d = desk.Play(
        "TBlkStatistics||:items 6304|:check 6305 off|:items 6304|:check 6305 on|"
        ":choose 6304 B|SAVEAS|:file out.dxf|TBlkStatistics|:items 6304",
        Blocks(desk));
    EXPECT_THAT(d.transcript, HasSubstr("[6304] A/1|B/6|C/3|D/3\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[6304] A/1|C/3|D/3\n"));
    // A second run while the window is open asks nothing.
    EXPECT_EQ(Occurrences(d.transcript, "请选择需统计的图块样例"), 1);
    // The highlight of the nested occurrences is not part of the drawing.
    EXPECT_THAT(d.OfType("INSERT"), SizeIs(8));
}

TEST(BlockStatistics, SamplesAndARangeReportWhatTheyCouldNotTake) {
    const Desk desk;
    const Drawing d =
        desk.Play("TBlkStatistics|0,-1000|0,-1000||-500,-1500|1500,700||:items 6304|:state 6232", Blocks(desk));
    EXPECT_THAT(d.transcript, HasSubstr("找到 1 个,共1个"));
    EXPECT_THAT(d.transcript, HasSubstr("找到 1 个(重复 1 个),共1个"));
    EXPECT_THAT(d.transcript, HasSubstr("找到 4 个(无效 1 个),共3个"));
    EXPECT_THAT(d.transcript, HasSubstr("[6304] D/3\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[6232] disabled\n"));
}

TEST(BlockStatistics, GroupsFilterAndATableWithALegend) {
    const Desk desk;
    const Drawing d = desk.Play(
        "TBlkStatistics||:rclick 6304 D|:menu 型号|:items 6304|"
        ":click 6237|:check 6304 A on|:check 6304 D on|:set 5705 C|:items 6304|"
        ":check 6304 C on|:set 5705 \"\"|:items 6304|:check 5667 on|:click 6230|0,-5000|:close|"
        "SAVEAS|:file out.dxf",
        Blocks(desk));
    EXPECT_THAT(d.transcript, HasSubstr("[6304] A/1|B/6|C/3|D/3(X/2|Y/1)\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[6304] C/3=off\n"));
    // Ticks made while filtering are dropped when the filter is cleared.
    EXPECT_THAT(d.transcript, HasSubstr("[6304] A/1=on|B/6=off|C/3=off|D/3=on(X/2=on|Y/1=on)\n"));
    ASSERT_THAT(d.OfType("KYV_SHEET"), SizeIs(1));
    const Json rows = d.OfType("KYV_SHEET").front()["rows"];
    std::vector<std::string> listed;
    for (const Json& row : rows.Items())
        listed.push_back(row["texts"][0].Text() + "=" + row["texts"][1].Text());
    EXPECT_THAT(listed, ElementsAre("名称=数量", "A=1", "D=3", "D:X=2", "D:Y=1"));
    // A legend for the plain block and each group, none for the block with attributes: three pictures, drawn by the
    // table in its cells, so that they move and scale with it.
    EXPECT_THAT(d.OfType("INSERT"), SizeIs(8));
    const std::string pictures = RunPython(R"(
import ezdxf
doc = ezdxf.readfile("out.dxf")
for insert in doc.modelspace().query("INSERT"):
    if not any(e.dxftype() == "TEXT" and e.dxf.text == "图例" for e in doc.blocks[insert.dxf.name]): continue
    for e in doc.blocks[insert.dxf.name].query("LWPOLYLINE"):
        xs = [p[0] for p in e.get_points()]; ys = [p[1] for p in e.get_points()]
        print(round((max(xs) - min(xs)) / (max(ys) - min(ys)), 2))
    print(sorted(e.dxf.text for e in doc.blocks[insert.dxf.name].query("TEXT") if e.dxf.text in ("X", "Y")))
)",
                                           desk.Folder());
    // The table's frame, then A (1000 by 600) and D (300 by 300) twice, fitted into their cells, D with the
    // attribute of the group's first reference.
    EXPECT_THAT(pictures, testing::EndsWith("\n1.67\n1.0\n1.0\n['X', 'Y']\n"));
}

// Enter at the range counts the samples' blocks over the whole drawing, without the nested occurrences; the groups
// read the attributes of the very references counted.
TEST(BlockStatistics, SamplesWithoutARangeCountTheirBlocksInTheWholeDrawing) {
    const Desk desk;
    const Drawing d =
        desk.Play("TBlkStatistics|2000,0|0,-1000|||:items 6304|:rclick 6304 D|:menu 型号|:items 6304", Blocks(desk));
    EXPECT_THAT(d.transcript, HasSubstr("找到 1 个,共2个"));
    EXPECT_THAT(d.transcript, HasSubstr("[6304] C/3|D/3\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[6304] C/3|D/3(X/2|Y/1)\n"));
}

// Occurrences two levels deep, in blocks that hold references of several blocks: E holds C, which holds two B, and
// one B of its own; E is placed twice and C once.
TEST(BlockStatistics, NestedOccurrencesAtEveryDepthAreCounted) {
    const Desk desk;
    RunPython(R"(
import ezdxf
doc = ezdxf.new(units=4)
b = doc.blocks.new("B"); b.add_circle((0, 0), 100)
c = doc.blocks.new("C"); c.add_blockref("B", (200, 200)); c.add_blockref("B", (600, 600))
e = doc.blocks.new("E"); e.add_blockref("C", (0, 0)); e.add_blockref("B", (1000, 0)); e.add_line((0, 0), (1200, 0))
msp = doc.modelspace()
msp.add_blockref("E", (0, 0)); msp.add_blockref("E", (0, 2000)); msp.add_blockref("C", (3000, 0))
doc.saveas("deep.dxf")
)",
              desk.Folder());
    const Drawing d = desk.Play("TBlkStatistics||:items 6304|:check 6305 off|:items 6304", "deep.dxf");
    EXPECT_THAT(d.transcript, HasSubstr("[6304] B/8|C/3|E/2\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[6304] C/1|E/2\n"));
}

// The window keeps its place and size, its columns, 显示嵌套块 and 输出图例 from one opening to the next.
TEST(BlockStatistics, TheWindowComesBackAsItWasLeft) {
    const Desk desk;
    const Drawing d = desk.Play(
        "TBlkStatistics||:check 6305 off|:click 6237|:check 5667 on|:close|"
        "TBlkStatistics||:get 6305|:items 6304|:click 6237|:get 5667|:close|",
        Blocks(desk));
    EXPECT_THAT(d.transcript, HasSubstr("[6305] off\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[5667] on\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[6304] A/1|C/3|D/3\n"));
    const std::string layout = ReadFile(desk.HomeFile("SYS/DlgDefaultData.ini"));
    for (const char* key : {"MainWinRectL=", "MainWinRectT=", "MainWinRectR=", "MainWinRectB=", "TreeColumnWidth0=",
                            "TreeColumnWidth1=", "ChkShowNest=0", "ChkOutputLegend=1"})
        EXPECT_THAT(layout, HasSubstr(key));
    const auto value = [&](const std::string& key) {
        const size_t at = layout.find(key + "=");
        return at == std::string::npos ? 0 : std::stoi(layout.substr(at + key.size() + 1));
    };
    // The count keeps its width, and the names take all the rest.
    EXPECT_EQ(value("TreeColumnWidth1"), 100);
    EXPECT_GT(value("TreeColumnWidth0"), 150);
    // The window is never smaller than 350 by 500 pixels.
    EXPECT_GE(value("MainWinRectR") - value("MainWinRectL"), 350);
    EXPECT_GE(value("MainWinRectB") - value("MainWinRectT"), 500);
}

// External references are never counted, but a drawing that holds only those still opens the window, with an empty
// tree; a drawing without any reference ends the command without it.
TEST(BlockStatistics, OnlyExternalReferencesOpenAnEmptyWindow) {
    const Desk desk;
    RunPython(R"(
import ezdxf
doc = ezdxf.new(units=4); doc.modelspace().add_circle((0, 0), 500); doc.saveas("ref.dxf")
ezdxf.new(units=4).saveas("plan.dxf")
)",
              desk.Folder());
    const Drawing d =
        desk.Play("XREF|A|ref.dxf|0,0|1|1|0|ZOOM|E|TBlkStatistics||:items 6304|:shot external.png", "plan.dxf");
    EXPECT_THAT(d.transcript, HasSubstr("[6304] \n"));
    EXPECT_EQ(desk.Try("TBlkStatistics||:items 6304", "plan.dxf").status, 1);
}

// A dynamic block's row gets no legend, whether or not its references show it as it is; a plain block's row does.
TEST(BlockStatistics, ADynamicBlockGetsNoLegend) {
    const Desk desk;
    RunPython(R"(
import ezdxf
doc = ezdxf.new(units=4)
door = doc.blocks.new("DOOR"); door.add_line((0, 0), (900, 0))
door.block_record.new_extension_dict().add_xrecord('ACAD_ENHANCEDBLOCK').reset([(1, 'graph')])
p = doc.blocks.new("P"); p.add_circle((0, 0), 100)
msp = doc.modelspace()
msp.add_blockref("DOOR", (0, 0)); msp.add_blockref("P", (2000, 0))
doc.saveas("dyn.dxf")
)",
              desk.Folder());
    const Drawing d = desk.Play(
        "TBlkStatistics||:click 6237|:check 6304 DOOR on|:check 6304 P on|:check 5667 on|:click 6230|0,-5000|:close",
        "dyn.dxf");
    ASSERT_THAT(d.OfType("KYV_SHEET"), SizeIs(1));
    const Json rows = d.OfType("KYV_SHEET").front()["rows"];
    std::vector<std::string> legends;
    for (const Json& row : rows.Items())
        legends.push_back(row["texts"][0].Text() + (row["texts"][2].Text().empty() ? "" : "+legend"));
    EXPECT_THAT(legends, ElementsAre("名称+legend", "DOOR", "P+legend"));
}

// "上一个" on the first reference wraps to the last, and a row chosen anew starts again at its first reference.
TEST(BlockStatistics, StepsWrapRoundAndStartAgainOnANewRow) {
    const Desk desk;
    RunPython(R"(
import ezdxf
doc = ezdxf.new(units=4); msp = doc.modelspace()
d = doc.blocks.new("D"); d.add_lwpolyline([(0, 0), (300, 0), (300, 300), (0, 300)], close=True)
for i in range(3): msp.add_blockref("D", (i * 2000, -1000))
p = doc.blocks.new("P"); p.add_circle((0, 0), 100); msp.add_blockref("P", (0, 3000))
doc.saveas("steps.dxf")
)",
              desk.Folder());
    const Drawing d = desk.Play(
        "TBlkStatistics||:choose 6304 D|:click 6236|VIEWCTR||:click 6236|VIEWCTR||:click 6236|VIEWCTR||"
        ":choose 6304 P|:choose 6304 D|:click 6238|VIEWCTR||",
        "steps.dxf");
    std::vector<double> centres;
    for (size_t at = d.transcript.find("VIEWCTR = "); at != std::string::npos;
         at = d.transcript.find("VIEWCTR = ", at + 1))
        centres.push_back(std::stod(d.transcript.substr(at + 10)));
    // Each answer is echoed once more as the prompt's default is taken.
    ASSERT_EQ(centres.size(), 8u);
    EXPECT_NEAR(centres[2] - centres[0], 4000, 1e-6);  // the last reference
    EXPECT_NEAR(centres[4] - centres[0], 2000, 1e-6);  // the one before it
    EXPECT_NEAR(centres[6] - centres[0], 0, 1e-6);     // the first again
}
