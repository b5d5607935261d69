// A plain new layer, as the layer pickers make one.
#include "module/layers/layer_attributes.h"
#include "module/layers/layer_states.h"
#include "support/editor_fixture.h"

using LayerRecords = Editor;

TEST_F(LayerRecords, ANewLayerIsWhiteAndContinuousAndATakenOrInvalidNameChangesNothing) {
    AcDbDatabase& drawing = *acdbCurDwg();
    drawing.ensureLayer(L"WALL", 3);
    const size_t before = drawing.records(SymbolTable::Layer).size();
    // "wall" differs from WALL only in case and so counts as taken, while "A|B" and the empty name
    // are invalid. The unchanged count and WALL's colour 3, not the 7 of a new layer, show that
    // nothing was added or reset.
    CreateLayerRecord(L"wall");
    CreateLayerRecord(L"A|B");
    CreateLayerRecord(L"");
    EXPECT_EQ(drawing.records(SymbolTable::Layer).size(), before);
    EXPECT_EQ(TLayerPtr(drawing.layerId(L"WALL"))->color, AcCmColor(3));

    CreateLayerRecord(L"新层");
    const TLayerPtr made(drawing.layerId(L"新层"));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->color, AcCmColor(7));
    EXPECT_EQ(SymbolName(made->linetype).Upper(), L"CONTINUOUS");
}
