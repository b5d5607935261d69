// The dimension-style table: read, copied into a new record, added to, and written back whole.
#include "host/db/dimension_style.h"
#include "host/db/database.h"
#include "host/dxf/dxf_file.h"
#include "support/script.h"

// PLAN comes from ezdxf with text height, scale and arrow set; it is copied to PLAN2 with one
// variable changed, and both must survive a save.
TEST(DimensionStyles, ACopiedStyleTakesEveryVariableAndTheFileKeepsThemAll) {
    const Desk desk;
    RunPython(R"(
import ezdxf
doc = ezdxf.new('R2010', setup=True, units=4)
style = doc.dimstyles.new('PLAN')
style.dxf.dimtxt = 350
style.dxf.dimscale = 100
style.set_arrows(blk='ARCHTICK')
doc.modelspace().add_linear_dim(base=(0, 500), p1=(0, 0), p2=(3000, 0), dimstyle='PLAN').render()
doc.saveas('styles.dxf'))",
              desk.Folder());
    AcDbDatabase drawing;
    ASSERT_FALSE(ReadDxfFile(drawing, CString::FromUtf8(desk.File("styles.dxf"))));
    const AcDbObjectId plan = drawing.findRecord(SymbolTable::DimStyle, L"PLAN");
    const TAcDbObjectPtr<AcDbDimStyleTableRecord> source(plan);
    ASSERT_TRUE(source);
    // Variables are looked up by DXF group code, 140 being dimtxt; the lookup is checked before
    // the next line dereferences it.
    ASSERT_TRUE(source->variable(140));
    EXPECT_EQ(source->variable(140)->ToDouble(), 350);
    EXPECT_TRUE(drawing.findRecord(SymbolTable::DimStyle, L"Standard"));

    auto copy = std::make_unique<AcDbDimStyleTableRecord>();
    copy->name = L"PLAN2";
    // Copying comes first, so that the 500 set next replaces the copied 350.
    copy->copyVariablesFrom(*source);
    copy->setVariable(140, L"500");
    // The table takes ownership here, so copy is null afterwards and must not be used.
    EXPECT_TRUE(drawing.addRecord(std::move(copy)));
    ASSERT_FALSE(WriteDxfFile(drawing, CString::FromUtf8(desk.File("again.dxf"))));

    // PLAN must still have 350, which shows that changing the copy left its source alone, while
    // PLAN2 has 500 and the copied scale of 100. The arrow is compared with the one in styles.dxf,
    // so no block name is spelled out here.
    EXPECT_EQ(RunPython(R"(
import ezdxf
doc = ezdxf.readfile('again.dxf')
plan, copy = doc.dimstyles.get('PLAN'), doc.dimstyles.get('PLAN2')
arrow = ezdxf.readfile('styles.dxf').dimstyles.get('PLAN').dxf.dimblk
print(len(doc.audit().errors), plan.dxf.dimtxt, plan.dxf.dimblk == arrow, copy.dxf.dimtxt, copy.dxf.dimscale, sorted(s.dxf.name for s in doc.dimstyles)[:3],
      doc.modelspace().query('DIMENSION')[0].dxf.dimstyle)
)",
                        desk.Folder()),
              "0 350.0 True 500.0 100.0 ['EZDXF', 'EZ_CURVED', 'EZ_M_100_H25_CM'] PLAN\n");
}

// No file is read first, so Standard has to come from the new drawing itself.
TEST(DimensionStyles, ADrawingMadeHereHasStandard) {
    const Desk desk;
    desk.Play("LINE|0,0|9,0||SAVEAS|:file new.dxf|");
    EXPECT_EQ(RunPython(R"(
import ezdxf
doc = ezdxf.readfile('new.dxf')
print(len(doc.audit().errors), [s.dxf.name for s in doc.dimstyles])
)",
                        desk.Folder()),
              "0 ['Standard']\n");
}
