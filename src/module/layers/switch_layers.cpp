// Turning layers on, thawing, unlocking and switching them; none of these touches the first-state records.
#include "host/db/database.h"
#include "host/editor/commands.h"
#include "host/editor/graphics.h"
#include "host/editor/prompts.h"
#include "module/app/selection_helpers.h"
#include "module/layers/commands.h"
#include "module/layers/layer_states.h"
#include "module/layers/open_layer_dlg.h"
#include "package/services/layers.h"
#include "package/services/pick_sets.h"

namespace {

void ForEachLayer(const std::function<void(AcDbLayerTableRecord&)>& change) {
    for (const AcDbObjectId id : acdbCurDwg()->records(SymbolTable::Layer))
        if (TLayerPtr layer(id, AcDb::kForWrite); layer) change(*layer);
}

// The objects whose layers are to be unlocked; Enter at once takes every locked layer. Nothing after Esc.
std::optional<TWCStringList> AskLayersToUnlock(TWCStringList& unlocked) {
    TPickEntSet kept;
    CString prompt = L"请选择要解锁图层上的对象(ESC退出) <全部>:";
    while (true) {
        TPickEntSet picked;
        const int status = PickSingleWithKeywords(prompt, picked);
        if (status == RTNORM) {
            kept.Add(picked);
            Highlight(picked);
            prompt = L"请选择要解锁图层上的对象<退出>:";
            continue;
        }
        if (status == RTERROR) continue;  // a pick on nothing
        Highlight(kept, false);
        if (status != RTNONE) return std::nullopt;
        break;
    }
    TWCStringList locked;
    if (kept.empty()) {
        for (const CString& name : DrawingLayerNames())
            if (IsLayerLocked(name)) locked.Append(name);
        return locked;
    }
    for (const AcDbObjectId id : kept)
        if (const TAcDbObjectPtr<AcDbEntity> entity(id); entity) {
            const CString name = entity->layer();
            if (locked.Index(name, true) >= 0 || unlocked.Index(name, true) >= 0) continue;
            (IsLayerLocked(name) ? locked : unlocked).Append(name);
        }
    return locked;
}

}  // namespace

void TUnLockLayer() {
    TWCStringList notLocked;
    const auto locked = AskLayersToUnlock(notLocked);
    if (!locked) return;
    if (!locked->empty()) {
        // Each name is its layer's own: a "," or a wildcard in a name reaches no other layer.
        for (const CString& name : TSymbolStringList(SymbolTable::Layer, *locked))
            if (TLayerPtr layer(acdbCurDwg()->layerId(name), AcDb::kForWrite); layer) layer->isLocked = false;
        // Their objects lose the fading of a locked layer.
        UpdateGraphic(SelectAll(LiteralLayerFilter(*locked)));
        acutPrintf(L"\n%s层已经解锁! ", JoinLayerNames(*locked));
    }
    if (!notLocked.empty()) acutPrintf(L"\n%s层本身就没有锁定! ", JoinLayerNames(notLocked));
}

void TUnfreezeAllLayer() {
    ForEachLayer([](AcDbLayerTableRecord& layer) { layer.isFrozen = false; });
    acedCommandS(L"REGEN");
}

void TSwitchAllLayer() {
    ForEachLayer([](AcDbLayerTableRecord& layer) { layer.isOff = !layer.isOff; });
    acedCommandS(L"REGEN");
}

void TOpenAllLayer() {
    ForEachLayer([](AcDbLayerTableRecord& layer) {
        if (layer.isOff) layer.isOff = false;
    });
}

void TOnLayer() {
    COpenLayer dialog;
    dialog.mode = COpenLayer::kTurnOn;
    dialog.DoModal();
}

void TUnFreezeLayer() {
    COpenLayer dialog;
    dialog.mode = COpenLayer::kThaw;
    dialog.DoModal();
}
