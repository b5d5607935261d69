#include "support/script.h"

namespace {

// A title bar with two values, beside a block without any.
constexpr const char* kTitleBar = R"(
import ezdxf
doc = ezdxf.new(units=4)
bar = doc.blocks.new('BAR')
bar.add_lwpolyline([(0, 0), (1800, 0), (1800, 400), (0, 400)], close=True)
bar.add_attdef('图号', (100, 100), dxfattribs={'height': 100})
bar.add_attdef('图名', (100, 250), dxfattribs={'height': 100})
plain = doc.blocks.new('PLAIN')
plain.add_line((0, 0), (1000, 0))
space = doc.modelspace()
space.add_blockref('PLAIN', (0, -1000))
reference = space.add_blockref('BAR', (0, 0))
reference.add_auto_attribs({'图号': '建施-1', '图名': '图名'})
doc.saveas('bar.dxf'))";

constexpr const char* kValues = R"(
import ezdxf
for e in ezdxf.readfile('bar.dxf').modelspace().query('INSERT[name=="BAR"]'):
    print([(a.dxf.tag, a.dxf.text) for a in e.attribs]))";

}  // namespace

TEST(AttributeCommands, TheDialogChangesTheValuesOfThePickedReference) {
    const Desk desk;
    RunPython(kTitleBar, desk.Folder());
    // The block without values is passed over; the dialog shows the values in the reference's order.
    const Drawing d = desk.Play(
        "ATTEDIT|500,-1000|0,0|:get 1101|:get 1102|:set 1101 建施-2|:set 1102 首层平面图|:click 1|QSAVE", "bar.dxf");
    EXPECT_THAT(d.transcript, HasSubstr("没有选中带属性的块参照"));
    EXPECT_THAT(d.transcript, HasSubstr("[1101] 建施-1\n[1102] 图名"));
    EXPECT_EQ(RunPython(kValues, desk.Folder()), "[('图号', '建施-2'), ('图名', '首层平面图')]\n");
    // Cancelled, nothing changes; undone, the values come back.
    desk.Play("ATTEDIT|0,0|:set 1102 别的|:click 2|QSAVE", "bar.dxf");
    EXPECT_EQ(RunPython(kValues, desk.Folder()), "[('图号', '建施-2'), ('图名', '首层平面图')]\n");
    desk.Play("ATTEDIT|0,0|:set 1102 别的|:click 1|U|QSAVE", "bar.dxf");
    EXPECT_EQ(RunPython(kValues, desk.Folder()), "[('图号', '建施-2'), ('图名', '首层平面图')]\n");
}

// The dialog names the block as people know it: by its description, else by its name, unless that was made up.
TEST(AttributeCommands, TheDialogNamesTheBlockAsPeopleKnowIt) {
    const Desk desk;
    RunPython(R"(
import ezdxf
doc = ezdxf.new(units=4)
described = doc.blocks.new('$LIB$00000001', dxfattribs={'description': '标准标题栏'})
anonymous = doc.blocks.new_anonymous_block()
named = doc.blocks.new('BAR')
for x, block in enumerate((described, anonymous, named)):
    block.add_line((0, 0), (500, 0))
    block.add_attdef('图号', (0, 100), dxfattribs={'height': 100})
    doc.modelspace().add_blockref(block.name, (x * 1000, 0)).add_auto_attribs({'图号': '建施-1'})
doc.saveas('bars.dxf'))",
              desk.Folder());
    const Drawing d = desk.Play(
        "ATTEDIT|250,0|:get 1100|:click 2|ATTEDIT|1250,0|:get 1100|:click 2|"
        "ATTEDIT|2250,0|:get 1100|:click 2|SAVEAS|:file again.dxf",
        "bars.dxf");
    EXPECT_THAT(d.transcript, HasSubstr("[1100] 标准标题栏\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[1100] 匿名块\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[1100] BAR\n"));
    // The description goes back into the file.
    EXPECT_EQ(
        RunPython("import ezdxf\nprint(ezdxf.readfile('again.dxf').blocks.get('$LIB$00000001').block.dxf.description)",
                  desk.Folder()),
        "标准标题栏\n");
}
