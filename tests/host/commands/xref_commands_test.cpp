#include <filesystem>
#include <regex>

#include "support/script.h"

namespace {

// plan.dxf holds a wall outline and a label, and references inner.dxf, which holds a pipe and a note.
void WriteReferencedDrawings(const Desk& desk) {
    // A third file, overlay.dxf, references the same inner.dxf, but as an overlay, so that nested
    // references of both kinds can be tested.
    RunPython(R"(
import ezdxf
inner = ezdxf.new(units=4)
inner.layers.add('PIPE', color=3)
inner.styles.add('NOTE', font='simsun.ttf')
inner.modelspace().add_line((0, 0), (500, 500), dxfattribs={'layer': 'PIPE'})
inner.modelspace().add_text('内', dxfattribs={'layer': 'PIPE', 'style': 'NOTE', 'height': 200})
inner.saveas('inner.dxf')
plan = ezdxf.new(units=4)
plan.layers.add('WALL', color=1, linetype='DASHED')
plan.styles.add('LABEL', font='simsun.ttf')
plan.modelspace().add_lwpolyline([(0, 0), (3000, 0), (3000, 2000), (0, 2000)], close=True,
                                 dxfattribs={'layer': 'WALL'})
plan.modelspace().add_text('房间', dxfattribs={'layer': 'WALL', 'style': 'LABEL', 'height': 300})
plan.add_xref_def('inner.dxf', 'inner')
plan.modelspace().add_blockref('inner', (1000, 1000))
plan.saveas('plan.dxf')
overlay = ezdxf.new(units=4)
overlay.add_xref_def('inner.dxf', 'inner', flags=ezdxf.const.BLK_XREF_OVERLAY | ezdxf.const.BLK_EXTERNAL)
overlay.modelspace().add_blockref('inner', (0, 0))
overlay.saveas('overlay.dxf')
)",
              desk.Folder());
}

// For each record name: its flags; for each block: its flags and its entities as TYPE/layer/style or TYPE/layer/block.
const char* const kListNames = R"(
import ezdxf, sys
doc = ezdxf.readfile(sys.argv[1] if len(sys.argv) > 1 else FILE)
for table in doc.layers, doc.linetypes, doc.styles:
    print(' '.join(sorted(f'{r.dxf.name}:{r.dxf.flags}' for r in table if r.dxf.name)))
for block in doc.blocks:
    if block.name.startswith('*'): continue
    parts = [f'{e.dxftype()}/{e.dxf.layer}/' + (e.dxf.get('style', '') if e.dxftype() == 'TEXT' else
             e.dxf.get('name', '') if e.dxftype() == 'INSERT' else '') for e in block]
    print(block.name, block.block.dxf.flags, ' '.join(parts))
print('audit', doc.audit().has_errors)
)";

// FILE has to be defined ahead of the listing, which falls back on it when the script gets no
// argument.
std::string ListNames(const Desk& desk, const std::string& file) {
    return RunPython("FILE = '" + file + "'\n" + kListNames, desk.Folder());
}

// The answers after the name are the insertion point, the two scales and the rotation. The closing
// bar lets further commands be appended directly.
const std::string kAttachPlan = "XREF|A|plan|0,0|1|1|0|";

}  // namespace

// One host.dxf serves all the stages: it is saved once after attaching, and each later play opens
// it again and saves under another name. Both ways of binding therefore start from the same state,
// with the layers of plan frozen.
TEST(Xref, AttachedFrozenMissingReloadedAndBoundInBothModes) {
    const Desk desk;
    WriteReferencedDrawings(desk);
    // The host starts without the standard's layers, so that the bound WALL makes a layer of its own.
    WriteFile(desk.HomeFile("SYS/OrmakNotCreat.txt"),
              "\xca\xc7\xb7\xf1\xd0\xe8\xd2\xaa\xc9\xfa\xb3\xc9\xcd\xbc\xb2\xe3_No\r\n");
    // A bar would end the script line, so the wildcard ? stands in for the one inside the layer
    // names.
    desk.Play(kAttachPlan + "-LAYER|F|plan?*||ZOOM|E|:shot " + desk.File("attached.png") + "|SAVEAS|:file host.dxf");
    const std::string attached = ListNames(desk, "host.dxf");
    // Records of the reference and of the one nested in it depend on them (16) and are resolved (32); the wildcard
    // froze (1) the layers of the outer one only.
    EXPECT_THAT(attached, HasSubstr("plan|WALL:49"));
    // Without the freeze the flags are 16 + 32 = 48; the frozen layer above adds 1 and has 49.
    EXPECT_THAT(attached, HasSubstr("inner|PIPE:48"));
    EXPECT_THAT(attached, HasSubstr("plan|DASHED:48"));
    EXPECT_THAT(attached, HasSubstr("plan|LABEL:48"));
    EXPECT_THAT(attached, HasSubstr("inner|NOTE:48"));
    // Flag 4 marks the block as an external reference. Nothing follows it, so the entities of plan
    // are not written into the host.
    EXPECT_THAT(attached, HasSubstr("\nplan 4 \naudit False"));

    // Moving the file away makes the reference missing, both on opening and on reload. It must be
    // back in place before the next play, which reloads and binds it.
    std::filesystem::rename(desk.File("plan.dxf"), desk.File("plan.away"));
    const std::string missing = desk.Play("XREF|?|XREF|R|plan", "host.dxf").transcript;
    EXPECT_THAT(missing, HasSubstr("外部参照文件 plan 未找到。"));
    EXPECT_THAT(missing, HasSubstr("未找到    附着   plan"));
    std::filesystem::rename(desk.File("plan.away"), desk.File("plan.dxf"));

    const Drawing bound = desk.Play("XREF|R|plan|XREF|B|plan|B|SAVEAS|:file bound.dxf", "host.dxf");
    EXPECT_THAT(bound.transcript, HasSubstr("“plan”已载入。"));
    // Binding takes 16 and 32 off the flags, so a frozen 49 becomes 1 and a plain 48 becomes 0.
    // The nested block is named after plan, while its layers and styles keep inner in front.
    const std::string boundNames = ListNames(desk, "bound.dxf");
    EXPECT_THAT(boundNames, Not(HasSubstr("|")));
    EXPECT_THAT(boundNames, HasSubstr("plan$0$WALL:1"));  // still frozen
    EXPECT_THAT(boundNames, HasSubstr("inner$0$PIPE:0"));
    EXPECT_THAT(boundNames, HasSubstr("plan$0$DASHED:0"));
    EXPECT_THAT(boundNames, HasSubstr("inner$0$NOTE:0"));
    EXPECT_THAT(boundNames, HasSubstr("\nplan 0 LWPOLYLINE/plan$0$WALL/ TEXT/plan$0$WALL/plan$0$LABEL "
                                      "INSERT/0/plan$0$inner\n"));
    EXPECT_THAT(boundNames, HasSubstr("\nplan$0$inner 0 LINE/inner$0$PIPE/ TEXT/inner$0$PIPE/inner$0$NOTE\n"));
    EXPECT_THAT(boundNames, HasSubstr("audit False"));

    // Inserting drops the prefixes. The host has no WALL of its own, so the layer arrives under
    // that name and is still frozen.
    desk.Play("XREF|B|plan|I|SAVEAS|:file merged.dxf", "host.dxf");
    const std::string merged = ListNames(desk, "merged.dxf");
    EXPECT_THAT(merged, Not(HasSubstr("$")));
    EXPECT_THAT(merged, Not(HasSubstr("|")));
    EXPECT_THAT(merged, HasSubstr("WALL:1"));
    EXPECT_THAT(merged, HasSubstr("\nplan 0 LWPOLYLINE/WALL/ TEXT/WALL/LABEL INSERT/0/inner\n"));
    EXPECT_THAT(merged, HasSubstr("\ninner 0 LINE/PIPE/ TEXT/PIPE/NOTE\naudit False"));
}

TEST(Xref, RefusalsAndOverlays) {
    const Desk desk;
    WriteReferencedDrawings(desk);
    // Nothing is attached in this drawing, so binding and reloading plan fail as well, and the
    // count at the end must be 0.
    const Drawing refused = desk.Play("XREF|A|nothing|XREF|A|x=y|XREF|B|plan|B|XREF|R|plan|XREF|?");
    EXPECT_THAT(refused.transcript, HasSubstr("外部参照文件 nothing 未找到。"));
    EXPECT_THAT(refused.transcript, HasSubstr("“x=y”不能用作外部参照名。"));
    EXPECT_THAT(refused.transcript, HasSubstr("找不到外部参照“plan”。"));
    EXPECT_THAT(refused.transcript, HasSubstr("外部参照总数: 0"));
    EXPECT_THAT(refused.entities, IsEmpty());

    // An overlaid reference inside a referenced drawing stays out; attached directly, it is loaded.
    desk.Play("XREF|A|overlay|0,0|1|1|0|SAVEAS|:file host.dxf");
    // The record overlay|Standard proves that the outer drawing was loaded, so the lack of inner
    // names is due to the overlay.
    EXPECT_THAT(ListNames(desk, "host.dxf"), AllOf(HasSubstr("overlay|Standard"), Not(HasSubstr("inner|"))));
    // The two empty answers take the default scales. The unload comes before the save, so the file
    // records that state.
    const Drawing overlaid = desk.Play("XREF|O|plan|0,0|||0|XREF|U|plan|XREF|?|SAVEAS|:file host.dxf");
    EXPECT_THAT(overlaid.transcript, HasSubstr("plan                 已卸载    覆盖"));
    // The flags are 4 for an external reference plus 8 for an overlay.
    EXPECT_THAT(ListNames(desk, "host.dxf"), HasSubstr("\nplan 12 \n"));
    // The unloaded state is kept through saving and opening, until the reference is reloaded.
    EXPECT_THAT(
        desk.Play("XREF|?|XREF|R|plan|XREF|?|SAVEAS|:file host.dxf", "host.dxf").transcript,
        AllOf(HasSubstr("plan                 已卸载    覆盖"), HasSubstr("plan                 已载入    覆盖")));
    // The play before saved the reference after its reload, so opening the file again must list it
    // as loaded.
    EXPECT_THAT(desk.Play("XREF|?", "host.dxf").transcript, HasSubstr("plan                 已载入    覆盖"));
}

TEST(Xref, DetachTakesTheRecordsOfNestedReferencesThatNoOtherBrings) {
    const Desk desk;
    WriteReferencedDrawings(desk);
    // Here inner is also attached directly, so detaching plan takes the records of plan but must
    // leave those of inner.
    desk.Play(kAttachPlan + "XREF|A|inner|5000,0|1|1|0|XREF|D|plan|SAVEAS|:file shared.dxf");
    EXPECT_THAT(ListNames(desk, "shared.dxf"), AllOf(Not(HasSubstr("plan|")), HasSubstr("inner|PIPE")));
    // Here inner came through plan alone, so its records go too and no name with a bar is left.
    desk.Play(kAttachPlan + "XREF|D|plan|SAVEAS|:file alone.dxf");
    EXPECT_THAT(ListNames(desk, "alone.dxf"), Not(HasSubstr("|")));
}

TEST(Xref, OneFileUnderOtherPathsIsOneReferenceThatErasingLeavesUnreferenced) {
    const Desk desk;
    WriteReferencedDrawings(desk);
    // The same file is given by bare name, with its extension and by full path. All three must
    // lead to one reference with three insertions, so the total is 1. Erasing the insertions
    // changes its state to unreferenced but does not remove it from the list.
    const Drawing d = desk.Play(kAttachPlan + "XREF|A|plan.dxf|5000,0|1|1|0|XREF|A|" + desk.File("plan.dxf") +
                                "|0,5000|1|1|0|XREF|?|ERASE|ALL||XREF|?");
    EXPECT_THAT(d.transcript, Not(HasSubstr("已存在")));
    EXPECT_THAT(d.transcript, HasSubstr("plan                 已载入    附着   plan\n外部参照总数: 1"));
    EXPECT_THAT(d.transcript, HasSubstr("plan                 未参照    附着   plan\n外部参照总数: 1"));
}

TEST(Xref, AReferenceIsNeitherReorderedInsideNorExploded) {
    const Desk desk;
    WriteReferencedDrawings(desk);
    // The pick at 0,0 finds the outline of plan.
    const Drawing d = desk.Play(kAttachPlan + "DRAWORDER|N|0,0||EXPLODE|0,0||");
    EXPECT_THAT(d.transcript, HasSubstr("对象在外部参照中，已忽略。"));
    // With the picked object ignored, nothing is left to reorder, so the command must end before
    // it asks for an order.
    EXPECT_THAT(d.transcript, Not(HasSubstr("输入对象排序选项")));
    EXPECT_THAT(d.transcript, HasSubstr("1 个对象无法分解。"));
    EXPECT_THAT(d.OfType("INSERT"), SizeIs(1));
    EXPECT_THAT(d.entities, SizeIs(1));
}

TEST(Xref, ARingOfReferencesBoundByInsertingHoldsNoBlockInItself) {
    const Desk desk;
    // a.dxf references b.dxf, which references a.dxf again.
    RunPython(R"(
import ezdxf
for name, other in (('a', 'b'), ('b', 'a')):
    doc = ezdxf.new(units=4)
    doc.modelspace().add_line((0, 0), (100, 0))
    doc.add_xref_def(other + '.dxf', other)
    doc.modelspace().add_blockref(other, (0, 100))
    doc.saveas(name + '.dxf')
)",
              desk.Folder());
    // Binding by inserting would use plain names throughout, but then b would insert a while a
    // inserts b. The inner reference back to a becomes b$0$a instead, which breaks the ring.
    desk.Play("XREF|A|a|0,0|1|1|0|XREF|B|a|I|SAVEAS|:file host.dxf");
    EXPECT_THAT(ListNames(desk, "host.dxf"),
                AllOf(HasSubstr("\na 0 LINE/0/ INSERT/0/b\n"), HasSubstr("\nb 0 LINE/0/ INSERT/0/b$0$a\n")));
    EXPECT_EQ(RunPython("import ezdxf\nprint(len(ezdxf.readfile('host.dxf').audit().errors))", desk.Folder()), "0\n");
}

TEST(Xref, OpeningNamesTheMissingFileOfANestedReference) {
    const Desk desk;
    WriteReferencedDrawings(desk);
    desk.Play(kAttachPlan + "SAVEAS|:file host.dxf");
    std::filesystem::remove(desk.File("inner.dxf"));
    // The script is empty, so the message comes from opening alone. The host names just plan, yet
    // the missing file is the one that plan references.
    EXPECT_THAT(desk.Play("", "host.dxf").transcript, HasSubstr("外部参照文件 inner.dxf 未找到。"));
}

TEST(Xref, AHostFromElsewhereGetsTheLayersOfItsReferencesWhenOpened) {
    const Desk desk;
    WriteReferencedDrawings(desk);
    RunPython(R"(
import ezdxf
doc = ezdxf.new(units=4)
doc.add_xref_def('plan.dxf', 'plan')
doc.modelspace().add_blockref('plan', (0, 0))
doc.saveas('foreign.dxf')
)",
              desk.Folder());
    // The foreign file defines the reference but has no layers for it. The freeze can succeed only
    // if opening has already loaded plan and added them.
    desk.Play("-LAYER|F|plan?W*||SAVEAS|:file host.dxf", "foreign.dxf");
    EXPECT_THAT(ListNames(desk, "host.dxf"), AllOf(HasSubstr("plan|WALL:49"), HasSubstr("inner|PIPE:48")));
}

TEST(Xref, AReloadKeepsTheLayersSetHereOnlyWhileVisretainIsOne) {
    const Desk desk;
    WriteReferencedDrawings(desk);
    // Colour 5 is set in the host, while plan.dxf itself says 1. The first reload runs with
    // VISRETAIN at its starting value and must keep 5; the second, after it is set to 0, must
    // bring back 1.
    const Drawing d =
        desk.Play(kAttachPlan + "-LAYER|C|5|plan?WALL||XREF|R|plan|-LAYER|?||" + "VISRETAIN|0|XREF|R|plan|-LAYER|?||");
    // The class [^] matches line breaks as well, which a dot would not, so the pattern finds 5 in
    // the first list and 1 in a later one.
    EXPECT_TRUE(std::regex_search(d.transcript, std::regex(R"(plan\|WALL +颜色 5[^]*plan\|WALL +颜色 1)")));
}

// A reference that cannot be loaded says why: it is the drawing itself, or what stands at its path is no drawing.
TEST(Xref, AReferenceThatCannotBeLoadedSaysWhy) {
    const Desk desk;
    RunPython(R"(
import ezdxf
for name, other in (('self', 'self'),):
    doc = ezdxf.new(units=4)
    doc.modelspace().add_line((0, 0), (100, 0))
    doc.add_xref_def(other + '.dxf', other)
    doc.modelspace().add_blockref(other, (0, 100))
    doc.saveas(name + '.dxf')
)",
              desk.Folder());
    // The reference is present in the opened file but was refused, so both the list and the
    // attempt to bind it must give the reason.
    const std::string itself = desk.Play("XREF|?|XREF|B|self|B|", "self.dxf").transcript;
    EXPECT_THAT(itself, HasSubstr("未融入    附着   self.dxf  (不能参照图形自身)"));
    EXPECT_THAT(itself, HasSubstr("外部参照“self”未载入，不能绑定：不能参照图形自身。"));
    // Saving first gives the drawing the name host.dxf, so attaching host points back at the
    // drawing itself.
    EXPECT_THAT(desk.Play("SAVEAS|:file host.dxf|XREF|A|host|").transcript,
                HasSubstr("外部参照文件 host 未载入：不能参照图形自身。"));

    // A text file, a folder and a device all exist, so none may be reported as not found. The
    // device supplies bytes without end, so it has to be refused by its kind and not read to the
    // end.
    const std::string elsewhere = desk.Play("XREF|A|/etc/passwd|XREF|A|/tmp|XREF|A|/dev/zero|").transcript;
    EXPECT_THAT(elsewhere, Not(HasSubstr("未找到")));
    EXPECT_THAT(elsewhere, HasSubstr("外部参照文件 /etc/passwd 未载入：这不是 DXF 文件。"));
    EXPECT_THAT(elsewhere, HasSubstr("外部参照文件 /tmp 未载入：无法读取文件 /tmp：这是一个文件夹。"));
    EXPECT_THAT(elsewhere, HasSubstr("外部参照文件 /dev/zero 未载入：无法读取文件 /dev/zero：这是设备或其他特殊文件"));
}
