// TChangeLayer and TUniteLayer: objects onto another layer, and whole layers merged into one.
#include <algorithm>

#include "host/db/database.h"
#include "host/editor/graphics.h"
#include "host/editor/prompts.h"
#include "host/ui/controls.h"
#include "host/ui/message_box.h"
#include "module/app/selection_helpers.h"
#include "module/layers/change_layer_dlgs.h"
#include "module/layers/commands.h"
#include "module/layers/layer_attributes.h"
#include "module/layers/layer_standard_files.h"
#include "module/layers/layer_states.h"
#include "package/services/layers.h"
#include "package/widgets/dialog_bases.h"

namespace {

constexpr const wchar_t* kCaption = L"Varnel软件";

AcDbDatabase& Drawing() {
    return *acdbCurDwg();
}

bool IsListed(const std::vector<CString>& layers, const CString& name) {
    return std::ranges::find(layers, name) != layers.end();
}

// A row: the layer's name and the key that the current standard gives it.
std::vector<CString> Rows(const std::vector<CString>& layers) {
    // The standard's pairs are fetched once for the whole list. A layer may have more than one
    // pair, and the first non-empty key wins; one without a pair keeps an empty second column.
    const auto pairs = GetStandardLayerPairs(layers);
    std::vector<CString> rows;
    for (const CString& name : layers) {
        CString key;
        for (const auto& [its, layer] : pairs)
            if (layer == name && key.IsEmpty()) key = its;
        // One row is added for each layer, in the same order, so row n of a list filled from here
        // is layers[n]. The dialogs index layers_ by row number and would act on the wrong layer
        // if rows were sorted or skipped.
        rows.push_back(name + L"\t" + key);
    }
    return rows;
}

// Puts the entity on the layer; false when it cannot be opened or the layer is gone.
bool MoveToLayer(AcDbObjectId id, AcDbObjectId layer) {
    TAcDbObjectPtr<AcDbEntity> entity(id, AcDb::kForWrite);
    if (!entity || !layer) return false;
    entity->setLayer(layer, true);
    // The result is read back from the entity, so an object that did not take the layer counts as
    // not moved.
    return entity->layerId() == layer;
}

}  // namespace

std::vector<CString> OwnLayers() {
    std::vector<CString> layers;
    // A bar marks a layer of an attached reference, a dollar sign one that came in by binding:
    // "plan|WALL" and "plan$0$WALL" are both left out, "WALL" stays. This judges the name alone,
    // while IsOwnLayer asks the record.
    for (const CString& name : TSymbolStringList(SymbolTable::Layer))
        if (name.Find(L'|') < 0 && name.Find(L'$') < 0) layers.push_back(name);
    return layers;
}

// A layer of an external reference is that drawing's: objects put on it would lose their layer when the reference
// goes. Only the drawing's own layers take objects.
bool IsOwnLayer(const CString& name) {
    // A name without a record fails on the null pointer, and a reference's layer on isDependent.
    const TLayerPtr layer(Drawing().layerId(name));
    return layer && !layer->isDependent();
}

bool MakeLayerIfAsked(const CString& name, const CString& question) {
    if (MessageBox(question, kCaption, MB_YESNO | MB_ICONQUESTION) != IDYES) return false;
    CreateLayerRecord(name);
    // CreateLayerRecord returns nothing and leaves silently when it cannot make the layer, so
    // success is judged by looking the name up again. A name that belongs to a reference's layer
    // ends in the warning too.
    if (IsOwnLayer(name)) return true;
    MessageBox(Format(L"无法创建图层“%s”：名称无效或已被其他图层使用！", name), kCaption, MB_OK | MB_ICONWARNING);
    return false;
}

CGoalLayerDlg::CGoalLayerDlg() : CDialog(IDD_GOAL_LAYER) {
    OnClick(kOk, [this] { OnOK(); });
    OnDoubleClick(kLayers, [this] {
        // A double click with no row selected gives a negative index, which must not reach
        // layers_.
        if (const int row = GetCurSel(kLayers); row >= 0) SetText(kName, layers_[row]);
    });
}

void CGoalLayerDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    layers_ = OwnLayers();
    auto list = ListBox(kLayers);
    for (const CString& row : Rows(layers_))
        list.AddString(row);
    // The first layer is filled in as the default, so OK without any choice takes that one.
    if (!layers_.empty()) SetText(kName, layers_.front());
}

void CGoalLayerDlg::OnOK() {
    name_ = GetText(kName);
    // A listed name passes without a question. If the user declines, or the layer cannot be made,
    // the dialog stays open with the typed text.
    if (!IsListed(layers_, name_) && !MakeLayerIfAsked(name_, L"图层不存在，是否创建？")) return;
    EndDialog(IDOK);
}

CUniteLayer::CUniteLayer() : CDialog(IDD_UNITE_LAYER) {
    OnClick(kOk, [this] { OnOK(); });
    OnClick(kPickLayers, [this] { PickLayersToMerge(); });
    OnClick(kPickTarget, [this] { PickTarget(); });
}

void CUniteLayer::OnInitDialog() {
    CDialog::OnInitDialog();
    layers_ = OwnLayers();
    auto list = Item<CCheckListBox>(kLayers);
    for (const CString& row : Rows(layers_))
        list.AddString(row);
    auto target = ComboBox(kTarget);
    for (const CString& name : layers_)
        target.AddString(name);
}

void CUniteLayer::PickLayersToMerge() {
    // The guard lasts until the method returns, on the early exit as well.
    const XPushAutoHide hidden(this);
    picked_.Clear();
    // A cancelled pick drops its objects but leaves the rows ticked earlier as they are; picking
    // only ever adds ticks.
    if (SelectEntities(L"\n请选择要合并图层上的任意对象<返回>:", picked_) != RTNORM) {
        picked_.Clear();
        return;
    }
    auto list = Item<CCheckListBox>(kLayers);
    bool locked = false;
    for (const AcDbObjectId id : picked_) {
        const TAcDbObjectPtr<AcDbEntity> entity(id);
        if (!entity) continue;
        const CString layer = entity->layer();
        // An object on a layer that is not listed, such as one of a reference, ticks nothing.
        for (int row = 0; row < int(layers_.size()); ++row)
            if (layers_[row].CompareNoCase(layer) == 0) list.SetCheck(row, true);
        // The row of a locked layer is ticked all the same, but MergeCheckedLayers passes over it
        // unless it has been unlocked by then.
        locked = locked || IsLayerLocked(layer);
    }
    if (locked) acutPrintf(L"\n锁定图层请解锁后再操作!");
    Highlight(picked_, false);
    acedRedraw();
}

void CUniteLayer::PickTarget() {
    const XPushAutoHide hidden(this);
    AcDbObjectId picked;
    if (SelectEntity(L"\n请选择目标图层的对象<返回>:", picked) != RTNORM) return;
    // Any layer is accepted here, even a reference's. OnOK turns that one away, because it is not
    // listed and MakeLayerIfAsked does not find it to be the drawing's own.
    if (const TAcDbObjectPtr<AcDbEntity> entity(picked); entity) SetText(kTarget, entity->layer());
}

void CUniteLayer::OnOK() {
    const auto list = Item<CCheckListBox>(kLayers);
    // The ticks and the target are checked before anything changes, and each failure leaves the
    // dialog open for another try.
    bool anyTicked = false;
    for (int row = 0; row < list.GetCount(); ++row)
        anyTicked = anyTicked || list.GetCheck(row);
    if (!anyTicked) {
        MessageBox(L"未设置需合并图层！", kCaption);
        return;
    }
    const CString target = GetText(kTarget);
    if (target.IsEmpty()) {
        MessageBox(L"未设置目标图层！", kCaption);
        return;
    }
    if (!IsListed(layers_, target) && !MakeLayerIfAsked(target, L"该图层不存在，是否创建?")) return;
    // The merge reads the ticks from the list control, so it has to run before the dialog ends.
    MergeCheckedLayers(target);
    picked_.Clear();
    EndDialog(IDOK);
}

// Only the objects move: the emptied layers stay in the layer table. OnOK has already made sure
// that the target exists.
void CUniteLayer::MergeCheckedLayers(const CString& target) {
    const auto list = Item<CCheckListBox>(kLayers);
    const AcDbObjectId targetLayer = Drawing().layerId(target);
    for (int row = 0; row < int(layers_.size()); ++row) {
        const CString& source = layers_[row];
        if (!list.GetCheck(row) || IsLayerLocked(source) || source == target) continue;
        // The source is this one layer: "A#" or "A*" names no other.
        for (const AcDbObjectId id : SelectAll(LiteralLayerFilter(TWCStringList({source}))))
            MoveToLayer(id, targetLayer);
    }
}

void TChangeLayer() {
    TPickEntSet first;
    if (PickSingleWithKeywords(L"\n请选择要改层的对象<退出>:", first) != RTNORM) {
        Highlight(first, false);
        return;
    }
    Highlight(first);
    TPickEntSet objects;
    // The status is not looked at: ending this prompt without a choice still leaves the first
    // object to be moved.
    SelectEntities(L"\n请选择要改层的对象:", objects);
    Highlight(first, false);
    objects.Add(first);

    CString target;
    int status = RTNORM;
    // An object on a layer of an external reference gives no target: the pick is asked again.
    while (status == RTNORM && !IsOwnLayer(target)) {
        AcDbObjectId picked;
        status = SelectEntity(L"\n请选择目标图层的对象或[输入图层名(N)]<退出>:", picked, {}, L"N");
        if (status == RTNORM) target = TAcDbObjectPtr<AcDbEntity>(picked)->layer();
    }
    // The highlight goes before the dialog opens and before any return below, so no way out leaves
    // objects marked.
    Highlight(objects, false);
    if (status == RTKWORD) {
        CGoalLayerDlg dialog;
        if (dialog.DoModal() != IDOK) return;
        // The keyword ends the loop whatever target holds by then, even a reference's layer from
        // an earlier pick; the dialog's name replaces it.
        target = dialog.GetLayerName();
    } else if (status != RTNORM) {
        return;
    }
    const AcDbObjectId layer = Drawing().layerId(target);
    int moved = 0;
    for (const AcDbObjectId id : objects) {
        const TAcDbObjectPtr<AcDbEntity> entity(id);
        // Objects on locked layers stay and are not counted: of five picked with two on a locked
        // layer, the message reports three.
        if (entity && !IsLayerLocked(entity->layer()) && MoveToLayer(id, layer)) ++moved;
    }
    acutPrintf(L"\n%d个对象被转换到%s图层!", moved, target);
}

void TUniteLayer() {
    CUniteLayer dialog;
    dialog.DoModal();
}
