/*
 * Writes layers and layer filters from one database to a DXF file in a temporary folder and reads
 * them into a second, fresh database, so whatever the second holds came through the file. Between
 * the two, ezdxf opens the file as an independent reader. In the first test it also adds a layer
 * and saves over the file, so the read back covers its output as well as ours.
 */
#include <gmock/gmock.h>

#include "host/db/database.h"
#include "host/db/layer_filters.h"
#include "host/dxf/dxf_file.h"
#include "support/places.h"

namespace {

using Layer = TAcDbObjectPtr<AcDbLayerTableRecord>;

}  // namespace

TEST(LayerRecords, PropertiesRoundTripAndOtherProgramsReadThem) {
    const TempDir folder;
    const CString path = CString::FromUtf8(folder / "layers.dxf");
    {
        AcDbDatabase drawing;
        Layer layer(drawing.ensureLayer(L"承重墙"), AcDb::kForWrite);
        layer->setDescription(L"外墙 240");
        layer->isFrozenInNewViewports = true;
        layer->color = AcCmColor::fromRGB(12, 34, 56);
        layer->lineWeight = 35;
        // Ends the open for write before the drawing is saved.
        layer.close();
        ASSERT_FALSE(WriteDxfFile(drawing, path));
    }
    // An independent reader, which also changes the layer as another program would.
    EXPECT_EQ(RunPython(R"(
import ezdxf
doc = ezdxf.readfile('layers.dxf')
layer = doc.layers.get('承重墙')
print(layer.description, layer.dxf.flags & 2, hex(layer.dxf.true_color), layer.dxf.lineweight)
doc.layers.add('其他', true_color=0x102030).description = '新'
doc.saveas('layers.dxf')
)",
                        folder.Path()),
              "外墙 240 2 0xc2238 35\n");
    AcDbDatabase drawing;
    ASSERT_FALSE(ReadDxfFile(drawing, path));
    const Layer ours(drawing.layerId(L"承重墙"));
    EXPECT_EQ(ours->description(), L"外墙 240");
    EXPECT_TRUE(ours->isFrozenInNewViewports);
    // The top byte 0xC2 marks a true colour; the rest is 12, 34, 56 as 0C, 22, 38. Python's hex
    // above drops the leading zero and prints 0xc2238.
    EXPECT_EQ(ours->color.color(), 0xC20C2238);
    EXPECT_EQ(ours->lineWeight, 35);
    const Layer theirs(drawing.layerId(L"其他"));
    EXPECT_EQ(theirs->description(), L"新");
    EXPECT_EQ(theirs->color.rgb(), 0x102030u);
    EXPECT_FALSE(theirs->isFrozenInNewViewports);
}

TEST(LayerRecords, TheFilterTreeIsSavedWithItsGroups) {
    const TempDir folder;
    const CString path = CString::FromUtf8(folder / "filters.dxf");
    {
        AcDbDatabase drawing;
        AcLyLayerFilterManager& manager = *aclyGetLayerFilterManager(&drawing);
        AcLyLayerFilter* root = nullptr;
        AcLyLayerFilter* current = nullptr;
        manager.getFilters(root, current);
        EXPECT_EQ(root->name(), L"全部");
        EXPECT_EQ(current, root);
        auto* walls = new AcLyLayerGroup(L"墙体");
        walls->addLayerId(drawing.ensureLayer(L"WALL"));
        // The repeat is deliberate: a group holds a layer once, so one id is expected after
        // reading.
        walls->addLayerId(drawing.ensureLayer(L"WALL"));
        auto* outer = new AcLyLayerGroup(L"外墙");
        outer->addLayerId(drawing.ensureLayer(L"EWALL"));
        walls->addNested(outer);
        root->addNested(walls);
        root->addNested(new AcLyLayerGroup(L"墙体"));  // a second of the same name stays a second
        // The current filter is a nested one, so the file must tell which filter of the tree it
        // was, not just one under the root.
        manager.setFilters(root, outer);
        // Renamed after the group took its id: the group must follow the layer to its new name.
        // The temporary pointer closes at the end of this statement, before the save.
        TAcDbObjectPtr<AcDbLayerTableRecord>(drawing.layerId(L"EWALL"), AcDb::kForWrite)->setName(L"外墙线");
        ASSERT_FALSE(WriteDxfFile(drawing, path));
    }
    EXPECT_EQ(RunPython("import ezdxf\nprint(ezdxf.readfile('filters.dxf').audit().has_errors)", folder.Path()),
              "False\n");
    AcDbDatabase drawing;
    ASSERT_FALSE(ReadDxfFile(drawing, path));
    AcLyLayerFilter* root = nullptr;
    AcLyLayerFilter* current = nullptr;
    aclyGetLayerFilterManager(&drawing)->getFilters(root, current);
    ASSERT_EQ(root->getNestedFilters().size(), 2u);
    const auto* walls = static_cast<const AcLyLayerGroup*>(root->getNestedFilters()[0]);
    // The static_cast checks nothing, so this must hold before layerIds is called.
    ASSERT_TRUE(walls->isIdFilter());
    EXPECT_EQ(walls->layerIds(), AcDbObjectIdArray{drawing.layerId(L"WALL")});
    ASSERT_EQ(walls->getNestedFilters().size(), 1u);
    const auto* outer = static_cast<const AcLyLayerGroup*>(walls->getNestedFilters()[0]);
    EXPECT_EQ(outer->name(), L"外墙");
    EXPECT_EQ(outer->layerIds(), AcDbObjectIdArray{drawing.layerId(L"外墙线")});
    // Compares pointers: the current filter must be the very object in the tree, not an equal
    // copy.
    EXPECT_EQ(current, outer);
    EXPECT_EQ(root->getNestedFilters()[1]->name(), L"墙体");
    EXPECT_TRUE(root->getNestedFilters()[1]->getNestedFilters().empty());
}
