// TResDefault: the drawing's layers get back the colour, line type, weight and plotting of the current standard.
#include "host/db/database.h"
#include "host/editor/commands.h"
#include "module/layers/commands.h"
#include "module/layers/layer_attributes.h"
#include "module/layers/layer_standard_files.h"
#include "module/layers/layer_states.h"

namespace {

// A colour or line type that cannot be resolved leaves the layer's present one. Weight and
// plotting are written in any case, and any plot text other than 是 makes the layer non-plotting.
void ResetLayer(AcDbLayerTableRecord& layer, const std::vector<CString>& row) {
    if (const auto color = LayerColorFromText(row[kRowColor])) layer.color = *color;
    if (const AcDbObjectId linetype = LoadedLinetype(row[kRowLinetype])) layer.linetype = linetype;
    layer.lineWeight = LineWeightFromString(row[kRowLineWeight]);
    layer.isPlottable = row[kRowPlot] == L"是";
}

}  // namespace

// One row can reset several layers: the one of its name and the copies in external references.
// Layers that match no row are left alone, and where two rows match one layer the later row
// stands.
void TResDefault() {
    const auto rows = GetDefaultLayerRows();
    const AcDbObjectIdArray layers = acdbCurDwg()->records(SymbolTable::Layer);
    for (const auto& row : rows)
        for (const AcDbObjectId id : layers)
            if (IsLayerOrReferenceCopy(SymbolName(id), row[kRowLayer]))
                if (TLayerPtr layer(id, AcDb::kForWrite); layer) ResetLayer(*layer, row);
    acedCommandS(L"REGEN");
}
