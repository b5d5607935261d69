// What the layer commands share: the first state a layer had before they changed it, the drawing's layer names, and
// the refreshes after a switch.
#pragma once

#include <functional>

#include "host/db/object_ptr.h"
#include "host/db/tables.h"
#include "host/db/typed_value.h"
#include "package/containers/string_list.h"

class AcApDocument;

using TLayerPtr = TAcDbObjectPtr<AcDbLayerTableRecord>;

// The application whose extended data on a layer holds its first state: off, frozen and locked, as 1070 values.
inline constexpr const wchar_t* kLayerManageApp = L"_LayerManage";

// The layer's first state; null when it has none (an emptied record counts as none).
const TypedValues* FirstStateRecord(const AcDbLayerTableRecord& layer);
// Records the layer's current state unless it already carries one, and leaves the layer open for read. False when
// there is no such layer.
bool RecordLayerFirstState(const CString& name, TLayerPtr& layer);
// Records the first state, then changes the layer. False when there is no such layer or it cannot be written.
bool ChangeRecordedLayer(const CString& name, const std::function<void(AcDbLayerTableRecord&)>& change);
// Makes the application of the first-state records known to the drawing.
void RegisterLayerManageApp();

// Every layer of the current drawing, in table order (TSymbolStringList over "LAYER").
TWCStringList DrawingLayerNames();
CString CurrentLayerName();
bool IsCurrentLayer(const AcDbLayerTableRecord& layer);
// The current layer cannot be frozen: false, and no change, for it.
bool FreezeLayer(AcDbLayerTableRecord& layer);

// A layer of an external reference, attached ("plan|WALL") or bound ("plan$0$WALL").
bool IsXrefDependentName(const CString& name);
bool IsLayerLocked(const CString& name);
// The names joined with ",".
CString JoinLayerNames(const TWCStringList& names);

// Locks the current document for write while it lives, for layer changes made outside a command's own steps.
class TLockedCurrentDocument {
public:
    TLockedCurrentDocument();
    ~TLockedCurrentDocument();
    TLockedCurrentDocument(const TLockedCurrentDocument&) = delete;
    TLockedCurrentDocument& operator=(const TLockedCurrentDocument&) = delete;

private:
    AcApDocument* document_;
};

// Has every object painted anew after layers were switched.
void RefreshLayerDisplay();
// Starts and cancels -LAYER, then regenerates, so that objects of unlocked layers lose their fading.
void RefreshLockedLayerDisplay();
