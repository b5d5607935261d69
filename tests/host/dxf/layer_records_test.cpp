#include <gmock/gmock.h>

#include "host/db/database.h"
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
    EXPECT_EQ(ours->color.color(), 0xC20C2238);
    EXPECT_EQ(ours->lineWeight, 35);
    const Layer theirs(drawing.layerId(L"其他"));
    EXPECT_EQ(theirs->description(), L"新");
    EXPECT_EQ(theirs->color.rgb(), 0x102030u);
    EXPECT_FALSE(theirs->isFrozenInNewViewports);
}
