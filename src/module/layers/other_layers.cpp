// Switching the other layers, and locking.
#include "module/layers/other_layers.h"

#include "host/db/entity.h"
#include "host/editor/sysvars.h"
#include "module/app/input.h"
#include "module/layers/commands.h"
#include "module/layers/layer_states.h"
#include "package/entities/entity_base.h"
#include "package/services/pick_sets.h"

namespace {

// A building object taken by its pieces does not add its own layer, only those the pieces lie on,
// so one that explodes into nothing adds no name. Without `exploded`, and for every other entity,
// the entity's own layer counts.
void AddLayersOf(const AcDbEntity& entity, TWCStringList& names, bool exploded) {
    if (exploded && TEntityBase::Cast(&entity)) {
        for (const auto& piece : entity.explode())
            names.AppendUnique(piece->layer());
        return;
    }
    names.AppendUnique(entity.layer());
}

void ChangeAll(const TWCStringList& names, const std::function<void(AcDbLayerTableRecord&)>& change) {
    for (const CString& name : names)
        ChangeRecordedLayer(name, change);
}

// Locked layers are shown faded, and the fading is held off while they are locked.
class HeldLockFading {
public:
    // Runs before the layers are locked. The old value is read first, in the initializer, because
    // the next statement overwrites it.
    HeldLockFading() : before_(SysVarInt(L"LAYLOCKFADECTL")) {
        SetSysVarInt(L"LAYLOCKFADECTL", before_ ? -before_ : 1);
    }
    // Runs at the end of the locking command, after its last ChangeAll.
    ~HeldLockFading() { SetSysVarInt(L"LAYLOCKFADECTL", before_); }
    // A copy would write the variable a second time when it is destroyed.
    HeldLockFading(const HeldLockFading&) = delete;
    HeldLockFading& operator=(const HeldLockFading&) = delete;

private:
    int before_;
};

}  // namespace

// Only `picked` grows here; FillOtherLayers has to follow before `others` is used. Objects that
// cannot be opened are passed over.
void AddLayersOfObjects(const std::vector<AcDbObjectId>& objects, PickedAndOtherLayers& layers, bool exploded) {
    for (const AcDbObjectId id : objects)
        if (const TAcDbObjectPtr<AcDbEntity> entity(id); entity) AddLayersOf(*entity, layers.picked, exploded);
}

// Needs `picked` complete, since a name missing from it lands in `others` and gets switched.
// `others` is not emptied first.
void FillOtherLayers(PickedAndOtherLayers& layers) {
    for (const CString& name : DrawingLayerNames())
        if (layers.picked.Index(name, true) < 0) layers.others.Append(name);
}

bool CollectPickedAndOtherLayers(PickedAndOtherLayers& layers, bool exploded) {
    TPickEntSet selected = PickFirstSelection();
    // The prompt comes up only when nothing was picked beforehand. Ending it returns before the
    // lists are filled, so the callers leave every layer alone.
    if (selected.empty() && SelectEntities(L"选择对象 <退出>:", selected) != RTNORM) return false;
    AddLayersOfObjects(selected.Ids(), layers, exploded);
    FillOtherLayers(layers);
    RegisterLayerManageApp();
    return true;
}

// Explodes building objects, so that the layers their pieces show on stay on too. The freeze and
// lock commands go by the object's own layer.
void TOffOtherLayer() {
    PickedAndOtherLayers layers;
    if (!CollectPickedAndOtherLayers(layers, true)) return;
    ChangeAll(layers.others, [](AcDbLayerTableRecord& layer) { layer.isOff = true; });
}

void TFreezeOtherLayer() {
    PickedAndOtherLayers layers;
    if (!CollectPickedAndOtherLayers(layers)) return;
    ChangeAll(layers.others, [](AcDbLayerTableRecord& layer) { FreezeLayer(layer); });
}

void TLockLayer() {
    PickedAndOtherLayers layers;
    if (!CollectPickedAndOtherLayers(layers)) return;
    // Declared after the selection, so a cancelled command does not touch the variable, and before
    // the change, so it covers the locking.
    const HeldLockFading fading;
    ChangeAll(layers.picked, [](AcDbLayerTableRecord& layer) { layer.isLocked = true; });
}

void TLockOtherLayer() {
    PickedAndOtherLayers layers;
    if (!CollectPickedAndOtherLayers(layers)) return;
    const HeldLockFading fading;
    ChangeAll(layers.others, [](AcDbLayerTableRecord& layer) { layer.isLocked = true; });
    // The picked layers may be locked from before. Unlocking them leaves just these open for
    // editing.
    ChangeAll(layers.picked, [](AcDbLayerTableRecord& layer) { layer.isLocked = false; });
}
