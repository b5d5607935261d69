/*
 * Gives the layer commands one way to change a layer and still find the state it had before. The
 * first change writes the off, frozen and locked flags, in that order, as extended data on the
 * layer, and a record already there is left alone, so repeated commands keep the earliest state.
 * The application name has to be registered in the drawing before such a record is written. The
 * other functions answer questions about the current drawing's layers, hold the document lock for
 * the life of an object and refresh the display after a switch.
 */
#include "module/layers/layer_states.h"

#include "host/db/database.h"
#include "host/db/typed_value.h"
#include "host/editor/document.h"
#include "host/editor/graphics.h"
#include "host/editor/sysvars.h"
#include "module/app/input.h"
#include "package/services/layers.h"
#include "package/services/pick_sets.h"

namespace {

AcDbDatabase& Drawing() {
    return *acdbCurDwg();
}

}  // namespace

const TypedValues* FirstStateRecord(const AcDbLayerTableRecord& layer) {
    const TypedValues* record = layer.xData(kLayerManageApp);
    return record && !record->empty() ? record : nullptr;
}

bool RecordLayerFirstState(const CString& name, TLayerPtr& layer) {
    if (name.IsEmpty() || !layer.open(Drawing().layerId(name))) return false;
    if (FirstStateRecord(*layer)) return true;
    TLayerPtr writable(layer->objectId(), AcDb::kForWrite);
    // The layer exists but cannot be written, so it goes without a record and still counts as
    // found; ChangeRecordedLayer finds out by its own attempt to write.
    if (!writable) return true;
    writable->setXData(kLayerManageApp, {{AcDb::kDxfXdInteger16, std::int64_t{layer->isOff}},
                                         {AcDb::kDxfXdInteger16, std::int64_t{layer->isFrozen}},
                                         {AcDb::kDxfXdInteger16, std::int64_t{layer->isLocked}}});
    return true;
}

bool ChangeRecordedLayer(const CString& name, const std::function<void(AcDbLayerTableRecord&)>& change) {
    TLayerPtr layer;
    if (!RecordLayerFirstState(name, layer)) return false;
    TLayerPtr writable(layer->objectId(), AcDb::kForWrite);
    if (!writable) return false;
    change(*writable);
    return true;
}

void RegisterLayerManageApp() {
    if (Drawing().findRecord(SymbolTable::RegApp, kLayerManageApp)) return;
    auto app = std::make_unique<AcDbRegAppTableRecord>();
    app->name = kLayerManageApp;
    Drawing().addRecord(std::move(app));
}

TWCStringList DrawingLayerNames() {
    return TSymbolStringList(SymbolTable::Layer);
}

CString CurrentLayerName() {
    return SysVarText(L"CLAYER");
}

bool IsCurrentLayer(const AcDbLayerTableRecord& layer) {
    return layer.objectId() == Drawing().clayer();
}

bool FreezeLayer(AcDbLayerTableRecord& layer) {
    if (IsCurrentLayer(layer)) return false;
    layer.isFrozen = true;
    return true;
}

bool IsXrefDependentName(const CString& name) {
    // One separator anywhere is enough: "plan|WALL" has the bar at 4, while "WALL" gives a
    // negative result for both searches.
    return name.Find(L'|') >= 0 || name.Find(L'$') >= 0;
}

bool IsLayerLocked(const CString& name) {
    const TLayerPtr layer(Drawing().layerId(name));
    return layer && layer->isLocked;
}

CString JoinLayerNames(const TWCStringList& names) {
    CString joined;
    for (const CString& name : names)
        joined += (joined.IsEmpty() ? L"" : L",") + name;
    return joined;
}

void RefreshLayerDisplay() {
    UpdateGraphic(SelectAll());
    acedUpdateDisplay();
}

void RefreshLockedLayerDisplay() {
    SendCommandToExecute(L"-layer\n");
    // The escape cancels the prompt that -layer has opened; it has to go out before re, which
    // would otherwise be taken as an answer to that prompt.
    SendCommandToExecute(L"\x1b");
    SendCommandToExecute(L"re\n");
}

TLockedCurrentDocument::TLockedCurrentDocument() : document_(curDoc()) {
    acDocManagerPtr()->lockDocument(document_);
}

TLockedCurrentDocument::~TLockedCurrentDocument() {
    acDocManagerPtr()->unlockDocument(document_);
}
