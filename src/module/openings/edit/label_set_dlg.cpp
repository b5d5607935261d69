/*
 * Edits the sub-types and prefixes of the opening classes, together with the settings that turn a
 * size into a label, in a working table. The table is read when the dialog opens and written back
 * only by OK, so leaving any other way drops the edits. The grid holds the rows of one class at a
 * time. KeepShownClass moves them into the table and ShowClass replaces them, and shownClass_
 * tells both sides which class the rows belong to.
 */
#include "module/openings/edit/label_set_dlg.h"

#include <algorithm>
#include <utility>

#include "module/openings/edit/commands.h"

namespace {

enum Column { kTypeColumn, kPrefixColumn };

// The class that was shown at the last OK.
int g_nLabelClassIndex = 0;

bool IsBlank(const CString& text) {
    return text.Trimmed().IsEmpty();
}

}  // namespace

TLabelEditGrid::TLabelEditGrid() {
    AppendCol(L"类型", 130);
    AppendCol(L"编号");
    FitLastCol();
    SetRowPosFix(false);
}

void TLabelEditGrid::ShowPairs(const std::vector<SOpeningLabelPair>& pairs, bool editable) {
    Clear();
    SetNoDefaultMenu(!editable);
    SetRowFixLength(!editable);
    GetCol(kTypeColumn).SetReadOnly(!editable);
    for (const auto& [subType, prefix] : pairs)
        AppendRow({subType, prefix});
}

std::vector<SOpeningLabelPair> TLabelEditGrid::Pairs() const {
    std::vector<SOpeningLabelPair> pairs;
    for (int row = 0; row < GetRowNum(); ++row)
        if (const CString& subType = GetCell(row, kTypeColumn).GetText(); !IsBlank(subType))
            pairs.push_back({subType, GetCell(row, kPrefixColumn).GetText()});
    return pairs;
}

// A row without a type name does not count as kept. With a named row 0 and a blank row 1, removing
// row 0 is refused, though a row would be left.
bool TLabelEditGrid::KeepsSubTypeWithout(const std::vector<int>& rows) const {
    for (int row = 0; row < GetRowNum(); ++row)
        if (std::ranges::count(rows, row) == 0 && !IsBlank(GetCell(row, kTypeColumn).GetText())) return true;
    MessageBox(L"请至少保留一种门窗类型", {}, MB_ICONEXCLAMATION);
    return false;
}

bool TLabelEditGrid::OnModified(WDGridCell& cell, CString& text) {
    if (cell.GetColIndex() != kTypeColumn || !IsBlank(text)) return true;
    if (!KeepsSubTypeWithout({cell.GetRowIndex()})) return false;
    // The row is only noted here, because `cell` still refers to it; OnDataChanged deletes it.
    emptiedRow_ = cell.GetRowIndex();
    return true;
}

void TLabelEditGrid::OnDataChanged() {
    // The mark is cleared before the deletion, so a further call of this method does not delete a
    // second row.
    if (const auto row = std::exchange(emptiedRow_, std::nullopt)) DelRowEx(*row);
    WDGrid::OnDataChanged();
}

bool TLabelEditGrid::OnBeforeDeleteRow() {
    return KeepsSubTypeWithout(GetSelectedRows());
}

CLabelSetDlg::CLabelSetDlg() : CModelessDialog(IDD_LABEL_SET) {
    OnClick(kBySize, [this] { RefreshControls(); });
    // Greys the size settings out and leaves the wording of the width list as the class showed it.
    OnClick(kBySequence, [this] { RefreshControls(false); });
    OnSelect(kClass, [this] {
        // This must come first: ShowClass changes shownClass_ and clears the grid, and the rows
        // would be lost or filed under the new class.
        KeepShownClass();
        ShowClass(GetCurSel(kClass));
    });
    // The two lists word one setting in two ways.
    OnSelect(kCornerWidthRule, [this] { SetCurSel(kBandWidthRule, GetCurSel(kCornerWidthRule)); });
    OnSelect(kBandWidthRule, [this] { SetCurSel(kCornerWidthRule, GetCurSel(kBandWidthRule)); });
}

void CLabelSetDlg::OnInitDialog() {
    if (TOpeningLabelData stored; !stored.Read(table_)) MessageBox(stored.Message(), L"ZariDOD", MB_ICONEXCLAMATION);
    // The entries go in array order, because the selected position is later used as an index into
    // the same array.
    for (const OpeningLabelClass& labelClass : g_aOpeningLabelClass)
        ComboBox(kClass).AddString(labelClass.name);
    // This also ties grid_ to its control, so it has to run before ShowClass fills the grid.
    UpdateData(false);
    SetCurSel(kClass, g_nLabelClassIndex);
    ShowClass(g_nLabelClassIndex);
}

void CLabelSetDlg::DoDataExchange(CDataExchange& dx) {
    // The controls exchange whole numbers, so the flags and the enum pass through locals. The
    // assignments at the end run in both directions; on loading they put back what was there.
    int rule = table_.bySequence;
    int codeLength = table_.sixDigits;
    int widthRule = static_cast<int>(table_.widthRule);
    DDX_Control(dx, kGrid, grid_);
    DDX_Radio(dx, kBySize, rule);
    DDX_Check(dx, kHyphen, table_.hyphen);
    DDX_Check(dx, kRounding, table_.rounding);
    DDX_Index(dx, kCodeLength, codeLength);
    DDX_Index(dx, kCornerWidthRule, widthRule);
    // Both lists fill the same local, so on saving the later one decides. That does no harm, as
    // the handlers set in the constructor keep their selections equal.
    DDX_Index(dx, kBandWidthRule, widthRule);
    table_.bySequence = rule != 0;
    table_.sixDigits = codeLength != 0;
    table_.widthRule = static_cast<WidthRule>(widthRule);
}

void CLabelSetDlg::OnOK() {
    if (!UpdateData()) return;
    // The rows of the class shown exist only in the grid until now.
    KeepShownClass();
    g_nLabelClassIndex = shownClass_;
    TOpeningLabelData().Write(table_);
    EndDialog(IDOK);
}

void CLabelSetDlg::KeepShownClass() {
    table_.CoverLabelData(g_aOpeningLabelClass[shownClass_].key, grid_.Pairs());
}

void CLabelSetDlg::ShowClass(int index) {
    // The checked access throws on an index outside the array, before shownClass_ or the grid has
    // changed.
    const OpeningLabelClass& labelClass = g_aOpeningLabelClass.at(index);
    shownClass_ = index;
    grid_.ShowPairs(table_.GetLabelData(labelClass.key), labelClass.editable);
    RefreshControls();
}

void CLabelSetDlg::RefreshControls(bool rewordWidthRule) {
    // The cast relies on g_aOpeningLabelClass being in the order of LabelClass.
    const auto shown = static_cast<LabelClass>(shownClass_);
    const bool bySize = IsChecked(kBySize);
    const bool band = bySize && shown == LabelClass::BandWin;
    const bool corner = bySize && shown == LabelClass::CornerWin;
    Enable({kRounding, kCodeLength, kCodeLengthLabel}, bySize);
    Enable({kWidthRuleLabel, kCornerWidthRule, kBandWidthRule}, band || corner);
    if (!rewordWidthRule) return;
    Show(kCornerWidthRule, !band);
    Show(kBandWidthRule, band);
}

void EditLabelRules() {
    CLabelSetDlg().DoModal();
}
