// TLayerManager: the manager of the layer standards, and afterwards the drawing's layers brought in line with the
// current standard.
#include <memory>

#include "host/db/database.h"
#include "host/editor/document.h"
#include "module/layers/commands.h"
#include "module/layers/layer_attributes.h"
#include "module/layers/layer_groups.h"
#include "module/layers/layer_manager_dlg.h"
#include "module/layers/layer_standard_files.h"
#include "module/layers/layer_states.h"
#include "package/services/layers.h"

namespace {

using Rows = std::vector<std::vector<CString>>;

// UpdateStandardLayers cuts a longer description to this length before it sets it.
constexpr int kDescriptionLength = 255;

// The old standard's layers that no object uses.
void EraseUnusedStandardLayers(const Rows& rows) {
    const TLockedCurrentDocument lock;
    AcDbDatabase& drawing = *acdbCurDwg();
    // isInUse answers from the data gathered here, so this must run before the loop asks it.
    GenerateLayerUsageData(drawing);
    for (const auto& row : rows)
        if (TLayerPtr layer(drawing.layerId(row[kRowLayer]), AcDb::kForWrite); layer && !layer->isInUse())
            layer->erase();
}

// Adds just the layers that the drawing lacks; one that is already there keeps its properties.
void CreateMissingStandardLayers(const Rows& rows) {
    const TLockedCurrentDocument lock;
    AcDbDatabase& drawing = *acdbCurDwg();
    for (const auto& row : rows) {
        // A name that stands on several rows is created once, from the first of them, since the
        // later rows then find it in the drawing.
        if (drawing.layerId(row[kRowLayer]) || !IsValidSymbolName(row[kRowLayer])) continue;
        auto layer = std::make_unique<AcDbLayerTableRecord>();
        layer->name = row[kRowLayer];
        layer->linetype = LoadedLinetype(row[kRowLinetype]);
        SetLayerFromStandardRow(*layer, row);
        drawing.addRecord(std::move(layer));
    }
}

// Rows whose layer the drawing lacks are passed over, so nothing is created here. A colour or
// linetype that cannot be resolved leaves the layer's own, whereas description, line weight and
// plot flag are overwritten each time: an empty description clears the old one, and a plot text
// other than 是 turns plotting off.
void UpdateStandardLayers(const Rows& rows) {
    const TLockedCurrentDocument lock;
    for (const auto& row : rows) {
        TLayerPtr layer(acdbCurDwg()->layerId(row[kRowLayer]), AcDb::kForWrite);
        if (!layer) continue;
        if (const auto color = LayerColorFromText(row[kRowColor])) layer->color = *color;
        if (const AcDbObjectId linetype = GetLinetypeIdByName(row[kRowLinetype])) layer->linetype = linetype;
        layer->setDescription(row[kRowDescription].Left(kDescriptionLength));
        layer->lineWeight = LineWeightFromString(row[kRowLineWeight]);
        layer->isPlottable = row[kRowPlot] == L"是";
    }
}

// "unchanged" speaks of the standard's name, not its contents: edits saved under the same name
// take the update branch, and with nothing saved the drawing stays as it is.
void ApplyCurrentStandard(bool unchanged, const Rows& oldRows) {
    const Rows rows = GetDefaultLayerRows();
    if (!unchanged) {
        // Erasing comes before creating. The other way round, an unused layer that both standards
        // name would be erased just after the create step had made or accepted it.
        EraseUnusedStandardLayers(oldRows);
        CreateMissingStandardLayers(rows);
        TLayerGroupBuilder(*acdbCurDwg()).Build();
    } else if (LayerStandardSaved()) {
        UpdateStandardLayers(rows);
    }
}

}  // namespace

void TLayerManager() {
    if (!IsLayerCreationEnabled()) {
        CLayerManager().DoModal();
        return;
    }
    // Name and rows must be taken before the dialog opens, because it can replace the current
    // standard's file and the old rows could then no longer be read.
    const CString before = CurrentLayerStandard().name;
    const Rows oldRows = GetDefaultLayerRows();
    CLayerManager().DoModal();
    ApplyCurrentStandard(before.EqualsNoCase(CurrentLayerStandard().name), oldRows);
}
