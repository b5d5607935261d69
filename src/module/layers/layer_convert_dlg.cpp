/*
 * Lets the user pick a source and a target standard and converts the drawing between them.
 * CLayerChangeDlg does the work in OnOK: it reads both standards, makes the plan, opens
 * CLayerNameDlg when there are clashes, adds the choices made there to the plan and applies it.
 * The table and its dialog refer to the plan's own list of clashes, and row n of the grid stands
 * for clash n.
 */
#include "module/layers/layer_convert_dlg.h"

#include "host/db/database.h"
#include "host/editor/commands.h"
#include "module/layers/commands.h"
#include "package/services/layers.h"

namespace {

constexpr const wchar_t* kUnchosen = L"请选择";

// The positions last chosen, kept while the module is loaded.
int g_sourceEntry = 0;
int g_targetEntry = 0;

CString CurrentStandardEntry() {
    return L"当前标准(" + CurrentLayerStandard().name + L")";
}

}  // namespace

CLayerChangeDlg::CLayerChangeDlg(CWnd* parent) : ZudDialog(IDD_LAYER_CHANGE, parent) {}

void CLayerChangeDlg::OnInitDialog() {
    ZudDialog::OnInitDialog();
    named_ = NamedLayerStandards();
    std::vector<CString> entries{CurrentStandardEntry()};
    entries.insert(entries.end(), named_.begin(), named_.end());
    for (const int id : {kSource, kTarget})
        ComboBox(id).SetItems(entries);

    // The standard recorded in the drawing wins over the last choice. A match at named_[2] gives
    // entry 3, because entry 0 is the current standard.
    int source = g_sourceEntry;
    if (const CString recorded = GetDrawingLayerStandard(); !recorded.IsEmpty())
        for (size_t index = 0; index < named_.size(); ++index)
            if (named_[index].EqualsNoCase(recorded)) source = int(index) + 1;
    const int count = int(entries.size());
    // The list may be shorter than when the position was stored: a stored 4 with three entries
    // falls back to 0.
    SetCurSel(kSource, source < count ? source : 0);
    SetCurSel(kTarget, g_targetEntry < count ? g_targetEntry : 0);
}

CString CLayerChangeDlg::StandardName(int entry) const {
    return entry == 0 ? CurrentLayerStandard().name : named_[entry - 1];
}

CString CLayerChangeDlg::GetStandardPath(int entry) const {
    return LayerStandardPath(entry == 0 ? CString(L"layerdef.dat") : named_[entry - 1]);
}

void CLayerChangeDlg::OnOK() {
    const int source = GetCurSel(kSource);
    const int target = GetCurSel(kTarget);
    const CString sourceText = GetText(kSource);
    if (source < 0 || target < 0 || sourceText.IsEmpty() || sourceText.EqualsNoCase(GetText(kTarget))) {
        EndDialog(IDOK);
        return;
    }
    g_sourceEntry = source;
    g_targetEntry = target;

    std::vector<CLayerData1> sourceRows;
    std::vector<CLayerData1> targetRows;
    if (!ReadStandardLayerData(GetStandardPath(source), sourceRows) ||
        !ReadStandardLayerData(GetStandardPath(target), targetRows)) {
        EndDialog(IDOK);
        return;
    }
    LayerConversionPlan plan = PlanLayerConversion(sourceRows, targetRows);
    bool settled = true;
    if (!plan.clashes.empty()) {
        // The dialog keeps a reference to plan.clashes, so that vector must stay untouched while
        // the dialog exists; the loop below adds to plan.moves alone.
        CLayerNameDlg clashes(plan.clashes, this);
        settled = clashes.DoModal() == IDOK;
        if (settled)
            for (const LayerMove& choice : clashes.Choices())
                plan.moves.push_back(choice);
    }
    // Cancelling the table drops only the conflicts: the other moves are still made, but the
    // target is not recorded as the drawing's standard. OK counts as settled even when rows are
    // left unchosen.
    ApplyLayerMoves(plan.moves);
    if (settled) {
        SetDrawingLayerStandard(StandardName(target));
        acedCommandS(L"REGEN");
    }
    EndDialog(IDOK);
}

CLayerGrid::CLayerGrid(const std::vector<ClashLayer>& clashes) : clashes_(clashes) {
    // The columns must be appended in the order of the Column enumeration, by which the cells are
    // addressed later.
    AppendCol(L"原图层名(冲突项)", 120).SetReadOnly();
    AppendCol(L"图层关键字", 100).SetComboEdit();
    AppendCol(L"目标图层名", 100).SetReadOnly();
    AppendCol(L"图层描述", 250).SetReadOnly();
    FitLastCol();
    SetRowFixLength();
    SetAppendLine(false);
    SetNoDefaultMenu();
    for (const ClashLayer& clash : clashes_)
        AppendRow({clash.name, kUnchosen, {}, {}});
}

const CLayerData1* CLayerGrid::ChosenCandidate(int row) const {
    if (!IsValidRow(row) || row >= int(clashes_.size())) return nullptr;
    const CString& key = GetCell(row, kKey).GetText();
    for (const CLayerData1& candidate : clashes_[row].candidates)
        if (candidate.key == key) return &candidate;
    return nullptr;
}

void CLayerGrid::OnCellComboString(const WDGridCell& cell, std::vector<CString>& choices) {
    const int row = cell.GetRowIndex();
    if (cell.GetColIndex() != kKey || row >= int(clashes_.size())) return;
    for (const CLayerData1& candidate : clashes_[row].candidates)
        choices.push_back(candidate.key);
}

void CLayerGrid::OnDataChanged() {
    // All rows are gone through, because the call does not tell which cell has changed.
    for (int row = 0; row < GetRowNum(); ++row)
        if (const CLayerData1* chosen = ChosenCandidate(row)) {
            GetCell(row, kTargetLayer).SetText(chosen->layer);
            GetCell(row, kDescription).SetText(chosen->description);
        }
    Refresh();
    WDGrid::OnDataChanged();
}

CLayerNameDlg::CLayerNameDlg(const std::vector<ClashLayer>& clashes, CWnd* parent)
    : ZudCAcUiDialog(IDD_LAYER_NAME, parent), clashes_(clashes), grid_(clashes) {}

void CLayerNameDlg::OnInitDialog() {
    ZudCAcUiDialog::OnInitDialog();
}

void CLayerNameDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Control(dx, kGrid, grid_);
}

// The moves made here carry an empty line type and no stair part, so a renamed layer keeps its own
// line type and the stairs are not redirected.
void CLayerNameDlg::OnOK() {
    // A row left at 请选择, or holding a typed key that no candidate has, changes nothing.
    for (int row = 0; row < int(clashes_.size()); ++row)
        if (const CLayerData1* chosen = grid_.ChosenCandidate(row))
            choices_.push_back({clashes_[row].layer, chosen->layer, chosen->color, {}});
    ZudCAcUiDialog::OnOK();
}

void TLayerConvert() {
    CLayerChangeDlg dialog;
    // The result is not needed: OnOK has already done the conversion when DoModal returns.
    dialog.DoModal();
}
