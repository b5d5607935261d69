#include "support/script.h"

namespace {

// OUTER is referenced by nothing and holds INNER; KEPT is referenced from the model space. UNUSED names DASHED.
// Only the dimension style NOTES names DIMFONT; BOUND$0$WALL is an ordinary layer that nothing uses.
void WriteDrawing(const Desk& desk) {
    RunPython(R"(
import ezdxf
doc = ezdxf.new(units=4)
doc.layers.add('USED')
doc.layers.add('UNUSED', linetype='DASHED')
doc.layers.add('INBLOCK')
doc.styles.add('USEDSTYLE', font='simsun.ttf')
doc.styles.add('IDLESTYLE', font='simsun.ttf')
doc.styles.add('DIMFONT', font='simsun.ttf')
doc.dimstyles.new('NOTES').dxf.dimtxsty = 'DIMFONT'
doc.layers.add('BOUND$0$WALL')
doc.blocks.new('INNER').add_line((0, 0), (1, 1), dxfattribs={'layer': 'INBLOCK'})
doc.blocks.new('OUTER').add_blockref('INNER', (0, 0))
doc.blocks.new('KEPT').add_circle((0, 0), 5)
msp = doc.modelspace()
msp.add_line((0, 0), (100, 0), dxfattribs={'layer': 'USED'})
msp.add_text('字', dxfattribs={'style': 'USEDSTYLE'})
msp.add_blockref('KEPT', (50, 50))
doc.saveas('unused.dxf')
)",
              desk.Folder());
}

std::string Names(const Desk& desk, const std::string& file) {
    return RunPython(R"(
import ezdxf
doc = ezdxf.readfile(')" +
                         file + R"(')
for table in doc.layers, doc.linetypes, doc.styles:
    print(' '.join(sorted(r.dxf.name for r in table if r.dxf.name)))
print(' '.join(sorted(b.name for b in doc.blocks if not b.name.startswith('*'))))
)",
                     desk.Folder());
}

}  // namespace

TEST(Purge, AllGoesOnUntilNothingUnusedIsLeft) {
    const Desk desk;
    WriteDrawing(desk);
    const Drawing purged = desk.Play("PURGE|ALL||N|SAVEAS|:file purged.dxf", "unused.dxf");
    // Erasing OUTER frees INNER, and with it INBLOCK; erasing UNUSED frees DASHED.
    EXPECT_THAT(Names(desk, "purged.dxf"), HasSubstr("0 Defpoints USED\n"
                                                     "ByBlock ByLayer Continuous\n"
                                                     "DIMFONT Standard USEDSTYLE\n"
                                                     "KEPT\n"));
    EXPECT_THAT(RunPython("import ezdxf\nprint(ezdxf.readfile('purged.dxf').dimstyles.get('NOTES').dxf.dimtxsty)",
                          desk.Folder()),
                HasSubstr("DIMFONT"));
    EXPECT_THAT(purged.transcript, AllOf(HasSubstr("已清理 2 个块。"), HasSubstr("已清理 3 个图层。"),
                                         HasSubstr("已清理 1 个线型。"), HasSubstr("已清理 1 个文字样式。")));
    EXPECT_THAT(purged.entities, SizeIs(3));
}

TEST(Purge, KeepsWhatTheNamesOrTheAnswersSpare) {
    const Desk desk;
    WriteDrawing(desk);
    desk.Play("PURGE|B|OUT*|N|PURGE|LA||Y|N|N|SAVEAS|:file purged.dxf", "unused.dxf");
    // INNER does not match and keeps INBLOCK in use; the two unused layers are spared.
    EXPECT_THAT(Names(desk, "purged.dxf"), AllOf(HasSubstr("0 BOUND$0$WALL Defpoints INBLOCK UNUSED USED\n"),
                                                 HasSubstr("IDLESTYLE"), HasSubstr("INNER KEPT\n")));
    EXPECT_THAT(desk.Play("PURGE|ALL||N|PURGE|A||N", "purged.dxf").transcript, HasSubstr("没有未使用的对象可清理。"));
}
