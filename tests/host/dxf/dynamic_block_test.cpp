// A dynamic block's data survives an edit and a save, and its anonymous copies know the block they come from.
#include "host/db/database.h"
#include "host/db/dynamic_blocks.h"
#include "host/dxf/dxf_file.h"
#include "support/script.h"

namespace {

// The definition keeps its parameters in its extension dictionary; the reference's anonymous copy names the
// definition in extended data, and the reference itself in the data of its representation.
void WriteDynamicBlock(const Desk& desk) {
    RunPython(R"(
import ezdxf
doc = ezdxf.new(units=4)
door = doc.blocks.new('DOOR')
door.add_line((0, 0), (900, 0))
graph = door.block_record.new_extension_dict().add_xrecord('ACAD_ENHANCEDBLOCK')
graph.reset([(1, 'graph'), (90, 3)])
doc.appids.new('AcDbBlockRepBTag')
copy = doc.blocks.new_anonymous_block('U')
copy.add_line((0, 0), (1200, 0))
copy.block_record.set_xdata('AcDbBlockRepBTag', [(1070, 1), (1005, door.block_record.dxf.handle)])
ref = doc.modelspace().add_blockref(copy.name, (0, 0))
data = ref.new_extension_dict().dictionary.add_new_dict('AcDbBlockRepresentation').add_xrecord('AcDbRepData')
data.reset([(70, 1), (340, door.block_record.dxf.handle)])
doc.modelspace().add_blockref('DOOR', (0, 2000))
doc.saveas('dynamic.dxf'))",
              desk.Folder());
}

}  // namespace

TEST(DynamicBlocks, AnAnonymousCopyNamesItsBlock) {
    const Desk desk;
    WriteDynamicBlock(desk);
    AcDbDatabase drawing;
    ASSERT_FALSE(ReadDxfFile(drawing, CString::FromUtf8(desk.File("dynamic.dxf"))));
    const AcDbObjectIdArray references = drawing.entities();
    ASSERT_EQ(references.size(), 2u);
    const TAcDbObjectPtr<AcDbBlockReference> stretched(references[0]);
    const TAcDbObjectPtr<AcDbBlockReference> plain(references[1]);
    EXPECT_EQ(DynamicBlockOf(*stretched), drawing.blockId(L"DOOR"));
    EXPECT_EQ(EffectiveName(*stretched), L"DOOR");
    EXPECT_FALSE(DynamicBlockOf(*plain));
    EXPECT_EQ(EffectiveName(*plain), L"DOOR");
}

TEST(DynamicBlocks, TheirDataIsKeptThroughAnEdit) {
    const Desk desk;
    WriteDynamicBlock(desk);
    desk.Play("MOVE|ALL||0,0|0,100|SAVEAS|:file again.dxf|", "dynamic.dxf");
    EXPECT_EQ(RunPython(R"(
import ezdxf
doc = ezdxf.readfile('again.dxf')
door = doc.blocks.get('DOOR').block_record
graph = door.get_extension_dict()['ACAD_ENHANCEDBLOCK']
stretched = doc.modelspace().query('INSERT')[0]
data = stretched.get_extension_dict()['AcDbBlockRepresentation']['AcDbRepData']
copy = doc.blocks.get(stretched.dxf.name).block_record
print(len(doc.audit().errors), stretched.dxf.insert, [t.value for t in graph.tags],
      data.tags[1].value == door.dxf.handle, copy.get_xdata('AcDbBlockRepBTag')[1].value == door.dxf.handle)
)",
                        desk.Folder()),
              "0 (0.0, 100.0, 0.0) ['graph', 3] True True\n");
}
