// Switching layers by objects picked inside one block or external reference.
#include "host/db/block_reference.h"
#include "host/db/database.h"
#include "host/editor/prompts.h"
#include "host/editor/sysvars.h"
#include "module/app/coordinates.h"
#include "module/layers/by_object_layers.h"
#include "module/layers/layer_states.h"
#include "module/layers/nested_layers.h"
#include "package/services/config.h"

namespace {

// In millimetres; DocGetUnitFactor turns it into the drawing's unit before use.
constexpr double kNestedMarginMm = 50;  // round a nested reference, for an object on layer 0 in its block

constexpr const wchar_t* kNotInReference = L"\n该对象非选中块参照中对象！";

// Every object of a block, nested blocks flattened.
void CollectBlockEntityIds(AcDbObjectId block, std::vector<AcDbObjectId>& ids) {
    // The nested references themselves are not listed, only what they hold. A block inserted twice
    // gives its objects twice, which does not matter to the all_of test this serves.
    for (const AcDbObjectId id : acdbCurDwg()->entities(block)) {
        if (const TAcDbObjectPtr<AcDbBlockReference> nested(id); nested)
            CollectBlockEntityIds(nested->blockTableRecord, ids);
        else
            ids.push_back(id);
    }
}

// True for an external reference, and also for an ordinary block whose objects all lie on
// reference layers. ShowOnlyKept uses the answer to decide which kind of layer it may turn off.
bool IsXrefLikeReference(AcDbObjectId id) {
    const TAcDbObjectPtr<AcDbBlockReference> reference(id);
    if (!reference) return false;
    const TAcDbObjectPtr<AcDbBlockTableRecord> block(reference->blockTableRecord);
    if (!block) return false;
    if (block->isFromExternalReference()) return true;
    std::vector<AcDbObjectId> ids;
    CollectBlockEntityIds(block->objectId(), ids);
    // Members that cannot be opened do not count against the block, and all_of is true for a block
    // without objects.
    return std::ranges::all_of(ids, [](AcDbObjectId member) {
        const TAcDbObjectPtr<AcDbEntity> entity(member);
        return !entity || IsXrefDependentName(entity->layer());
    });
}

// The layer of the reference to `owner` in the chosen reference's block that shows the pick point.
CString GetNestedInsertLayer(const AcDbBlockReference& chosen, const AcGePoint3d& point, AcDbObjectId owner) {
    // Otherwise the block is searched for references to `owner`, at its top level only. When
    // `owner` is nested deeper there is no match and the name comes back empty, which
    // SwitchLayersInReference skips.
    if (owner == chosen.blockTableRecord) return chosen.layer();  // on 0 directly in the chosen block
    const double margin = kNestedMarginMm * DocGetUnitFactor();
    CString layer;
    for (const AcDbObjectId id : acdbCurDwg()->entities(chosen.blockTableRecord)) {
        const TAcDbObjectPtr<AcDbBlockReference> nested(id);
        if (!nested || nested->blockTableRecord != owner) continue;
        AcDbExtents box = acdbCurDwg()->extentsOf(id);
        // The extents are in the chosen block's coordinates, the pick point in world coordinates.
        // The margin is added after the transform, so the reference's scale does not change it.
        box.transformBy(chosen.blockTransform());
        // Set before the test on purpose: when no grown box holds the point, the layer of the last
        // matching reference stands. When several references to `owner` match, the first box that
        // holds the point wins.
        layer = nested->layer();
        if (box.Grown(margin).Contains2d(point)) break;
    }
    return layer;
}

// RTNORM when the user ended the picking, with the names; RTERROR or RTCAN without.
int PickObjectsInReference(const CString& prompt, AcDbObjectId chosenId, std::vector<CString>& names) {
    const TAcDbObjectPtr<AcDbBlockReference> chosen(chosenId);
    std::vector<AcDbObjectId> picked;
    while (true) {
        NestedPick pick;
        const int status = acedNEntSelP(prompt, pick);
        if (status != RTNORM) {
            // An empty answer and a missed pick both come as RTERROR; ERRNO tells them apart.
            // Enter keeps the names gathered so far, while the other ways out clear them.
            if (status == RTERROR && SysVarInt(L"ERRNO") == kErrnoEmptyAnswer) return RTNORM;
            names.clear();
            return status == RTERROR ? RTERROR : RTCAN;
        }
        // The containers run from the innermost reference to the outermost, so the last must be
        // the chosen one. A pick elsewhere prints the message and the loop asks again.
        if (pick.containers.empty() || pick.containers.back() != chosenId) {
            acutPrintf(kNotInReference);
            continue;
        }
        // `picked` serves only the count in the messages. A repeated object still goes on to add
        // its layer again, and the caller drops the double.
        if (std::ranges::find(picked, pick.id) == picked.end()) {
            picked.push_back(pick.id);
            acutPrintf(L"\n找到1个，总计%d个", static_cast<int>(picked.size()));
        } else {
            acutPrintf(L"\n找到1个，重复1个，总计%d个", static_cast<int>(picked.size()));
        }
        const TAcDbObjectPtr<AcDbEntity> entity(pick.id);
        if (!entity) continue;
        const CString layer = DrawingLayerOf(*entity, pick.containers);
        // An object on a layer other than 0 shows on that layer whatever holds it, so the name is
        // final here.
        if (!layer.EqualsNoCase(L"0")) {
            names.push_back(layer);
            continue;
        }
        // On layer 0 the object shows on the layer of the reference that holds it.
        if (pick.containers.size() == 1 || !chosen) {
            if (chosen) names.push_back(chosen->layer());
            continue;
        }
        const TAcDbObjectPtr<AcDbBlockReference> holder(pick.containers.front());
        // The pick point is in the user coordinate system, but GetNestedInsertLayer compares it
        // with boxes in world coordinates.
        if (holder) names.push_back(GetNestedInsertLayer(*chosen, UcsToWcs(pick.point), holder->blockTableRecord));
    }
}

// The companions of the kept layers join them first, because the loop turns off what is left in
// `others`. For a block like an external reference only reference layers go off, so the drawing's
// own stay as they are; for an ordinary block it is the other way round.
void ShowOnlyKept(PickedAndOtherLayers& layers, bool xrefLike) {
    KeepCompanions(layers, true);
    for (const CString& name : layers.others) {
        if (xrefLike) {
            if (IsXrefDependentName(name)) TurnOffLayerWithCompanions(name, layers.picked);
            continue;
        }
        // The current layer is replaced by a kept one before it goes off. Its name is read anew in
        // each pass, as the replacement changes it.
        if (name.EqualsNoCase(CurrentLayerName())) ReplaceCurrentLayer(layers.picked);
        if (!IsXrefDependentName(name)) TurnOffLayerWithCompanions(name, layers.picked);
    }
}

}  // namespace

// Nothing is changed until the picking has ended with at least one name; Enter without a pick
// leaves the layers alone.
void SwitchLayersInReference(AcDbObjectId reference, PickedAndOtherLayers& layers, ByObjectMode mode) {
    if (!TAcDbObjectPtr<AcDbBlockReference>(reference)) return;
    const bool xrefLike = IsXrefLikeReference(reference);
    std::vector<CString> names;
    const CString prompt =
        mode == ByObjectMode::TurnOff ? L"\n选择参照中要关闭的对象<退出>:" : L"\n选择参照中要显示的对象<退出>:";
    if (PickObjectsInReference(prompt, reference, names) != RTNORM || names.empty()) return;
    for (const CString& name : names)
        if (!name.IsEmpty()) layers.picked.AppendUnique(name, true);
    // Has to come after all picked names are in, as ShowOnlyKept turns off what this puts into
    // `others`.
    FillOtherLayers(layers);
    RegisterLayerManageApp();
    if (mode == ByObjectMode::TurnOff)
        TurnOffPicked(layers.picked);
    else
        ShowOnlyKept(layers, xrefLike);
}
