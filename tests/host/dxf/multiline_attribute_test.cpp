// A multi-line attribute keeps its paragraphs through an edit and a save.
#include "support/script.h"

// The first attribute embeds a multi-line text, the second is a plain single line that must not
// gain one on the way.
TEST(MultiLineAttributes, KeepTheirParagraphsWhenMovedAndScaled) {
    const Desk desk;
    RunPython(R"(
import ezdxf
doc = ezdxf.new('R2018', units=4)
msp = doc.modelspace()
doc.blocks.new('TAG').add_attdef('NOTE', (0, 0), dxfattribs={'height': 100})
reference = msp.add_blockref('TAG', (0, 0))
note = reference.add_attrib('NOTE', 'x', (0, 0), dxfattribs={'height': 100})
paragraphs = msp.add_mtext('第一行\P第二行', dxfattribs={'char_height': 100, 'width': 2000, 'insert': (0, 0)})
note.embed_mtext(paragraphs)
msp.add_blockref('TAG', (0, 3000)).add_attrib('NOTE', '单行', (0, 3000), dxfattribs={'height': 100})
doc.saveas('notes.dxf'))",
              desk.Folder());
    // The order matters: scaling by 2 about the origin leaves the insertion at 0,0 and makes the
    // height 200, then the move puts it at 0,500. Moved first, it would end at 0,1000.
    const Drawing d = desk.Play("SCALE|ALL||0,0|2|MOVE|ALL||0,0|0,500|SAVEAS|:file again.dxf|", "notes.dxf");
    ASSERT_THAT(d.entities, SizeIs(2));
    const Json& note = d.entities[0]["attributes"][0];
    // The paragraph code \P shows as a line break here, while the saved file below must still hold
    // the code itself.
    EXPECT_THAT(note["mtext"].Items(), ElementsAre(AllOf(With("text", "第一行\n第二行"), With("height", 200),
                                                         With("position", IsPoint(0, 500, 0)))));
    EXPECT_THAT(d.entities[1]["attributes"][0]["mtext"].Items(), IsEmpty());
    EXPECT_EQ(RunPython(R"(
import ezdxf
doc = ezdxf.readfile('again.dxf')
first, second = [r.attribs[0] for r in doc.modelspace().query('INSERT')]
text = first.virtual_mtext_entity()
print(len(doc.audit().errors), first.has_embedded_mtext_entity, text.text, text.dxf.char_height,
      second.has_embedded_mtext_entity, second.dxf.text)
)",
                        desk.Folder()),
              "0 True 第一行\\P第二行 200.0 False 单行\n");
}
