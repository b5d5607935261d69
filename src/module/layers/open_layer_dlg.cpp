/*
 * Lists the layers of the drawing that are off or frozen, as mode says, and turns on or thaws the
 * ticked ones. Mode has to be set before the dialog opens, because OnInitDialog builds the lists
 * from it. Names with a reference separator go to a second list. Apply and OK take the same path
 * through ApplyChecked and Refresh, Apply leaving the dialog open with its rows unchanged.
 */
#include "module/layers/open_layer_dlg.h"

#include "host/db/database.h"
#include "host/editor/commands.h"
#include "host/editor/graphics.h"
#include "host/ui/controls.h"
#include "module/layers/layer_standard_files.h"
#include "module/layers/layer_states.h"

namespace {

// The key of the last pair that names the layer.
CString KeyOf(const std::vector<std::pair<CString, CString>>& pairs, const CString& name) {
    // A layer that no pair names keeps an empty key, and its row ends with the tab.
    CString key;
    for (const auto& [its, layer] : pairs)
        if (layer == name) key = its;
    return key;
}

// The row of a layer: its name, and its role in the current standard.
CString EntryText(const CString& name, const CString& key) {
    return name + L"\t" + key;
}

}  // namespace

COpenLayer::COpenLayer(CWnd* parent) : CDialog(IDD_OPEN_LAYER, parent) {
    OnClick(kSelectAll, [this] { CheckAll(true); });
    OnClick(kClearAll, [this] { CheckAll(false); });
    OnClick(kApply, [this] {
        ApplyChecked();
        Refresh(false);
    });
}

void COpenLayer::OnInitDialog() {
    CDialog::OnInitDialog();
    std::vector<CString> found;
    for (const AcDbObjectId id : acdbCurDwg()->records(SymbolTable::Layer))
        if (const TLayerPtr layer(id); layer && (mode == kTurnOn ? layer->isOff : layer->isFrozen))
            found.push_back(layer->name);
    for (const CString& name : found)
        (IsXrefDependentName(name) ? xrefNames_ : drawingNames_).push_back(name);

    const auto pairs = GetStandardLayerPairs(drawingNames_);
    auto drawing = Item<CCheckListBox>(kDrawingLayers);
    // Rows are added in the order of drawingNames_, because ApplyChecked uses the row number as
    // the index into that vector.
    for (const CString& name : drawingNames_)
        drawing.AddString(EntryText(name, KeyOf(pairs, name)));
    if (mode == kThaw) {
        SetWindowText(L"解冻图层");
        SetText(kDrawingTitle, L"本图已冻结图层：");
        SetText(kXrefTitle, L"外部参照已冻结图层：");
    }
    if (!xrefNames_.empty()) {
        Show(kXrefColumn);
        const auto xrefPairs = GetXrefStandardLayerPairs(xrefNames_);
        auto xrefs = Item<CCheckListBox>(kXrefLayers);
        for (const CString& name : xrefNames_)
            xrefs.AddString(EntryText(name, KeyOf(xrefPairs, name)));
    }
}

void COpenLayer::CheckAll(bool checked) {
    for (const int id : {kDrawingLayers, kXrefLayers}) {
        auto list = Item<CCheckListBox>(id);
        for (int row = 0; row < list.GetCount(); ++row)
            list.SetCheck(row, checked);
    }
}

void COpenLayer::ApplyChecked() {
    for (const auto& [id, names] : {std::pair{kDrawingLayers, &drawingNames_}, std::pair{kXrefLayers, &xrefNames_}}) {
        const auto list = Item<CCheckListBox>(id);
        for (int row = 0; row < static_cast<int>(names->size()); ++row) {
            if (!list.GetCheck(row)) continue;
            TLayerPtr layer(acdbCurDwg()->layerId((*names)[row]), AcDb::kForWrite);
            // A layer that has gone since the list was filled, or cannot be written, is passed
            // over.
            if (!layer) continue;
            if (mode == kTurnOn)
                layer->isOff = false;
            else
                layer->isFrozen = false;
        }
    }
}

void COpenLayer::Refresh(bool closing) {
    // Objects on frozen layers are left out of a regeneration, so thawed layers need a new one
    // before their objects appear; for layers turned on a lighter refresh is used.
    if (mode == kThaw)
        acedCommandS(L"REGEN");
    else if (closing)
        acedRedraw();
    else
        acedUpdateDisplay();
}

void COpenLayer::OnOK() {
    ApplyChecked();
    Refresh(true);
    CDialog::OnOK();
}
