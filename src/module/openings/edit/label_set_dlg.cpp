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

bool TLabelEditGrid::KeepsSubTypeWithout(const std::vector<int>& rows) const {
    for (int row = 0; row < GetRowNum(); ++row)
        if (std::ranges::count(rows, row) == 0 && !IsBlank(GetCell(row, kTypeColumn).GetText())) return true;
    MessageBox(L"请至少保留一种门窗类型", {}, MB_ICONEXCLAMATION);
    return false;
}

bool TLabelEditGrid::OnModified(WDGridCell& cell, CString& text) {
    if (cell.GetColIndex() != kTypeColumn || !IsBlank(text)) return true;
    if (!KeepsSubTypeWithout({cell.GetRowIndex()})) return false;
    m_emptiedRow = cell.GetRowIndex();
    return true;
}

void TLabelEditGrid::OnDataChanged() {
    if (const auto row = std::exchange(m_emptiedRow, std::nullopt)) DelRowEx(*row);
    WDGrid::OnDataChanged();
}

bool TLabelEditGrid::OnBeforeDeleteRow() {
    return KeepsSubTypeWithout(GetSelectedRows());
}

CLabelSetDlg::CLabelSetDlg() : CModelessDialog(IDD_LABEL_SET) {
    OnClick({kBySize, kBySequence}, [this] { RefreshControls(); });
    OnSelect(kClass, [this] {
        KeepShownClass();
        ShowClass(GetCurSel(kClass));
    });
    // The two lists word one setting in two ways.
    OnSelect(kCornerWidthRule, [this] { SetCurSel(kBandWidthRule, GetCurSel(kCornerWidthRule)); });
    OnSelect(kBandWidthRule, [this] { SetCurSel(kCornerWidthRule, GetCurSel(kBandWidthRule)); });
}

void CLabelSetDlg::OnInitDialog() {
    if (TOpeningLabelData stored; !stored.Read(m_table)) MessageBox(stored.Message(), L"ZariDOD", MB_ICONEXCLAMATION);
    for (const OpeningLabelClass& labelClass : g_aOpeningLabelClass)
        ComboBox(kClass).AddString(labelClass.name);
    UpdateData(false);
    SetCurSel(kClass, g_nLabelClassIndex);
    ShowClass(g_nLabelClassIndex);
}

void CLabelSetDlg::DoDataExchange(CDataExchange& dx) {
    int rule = m_table.bySequence;
    int codeLength = m_table.sixDigits;
    int widthRule = static_cast<int>(m_table.widthRule);
    DDX_Control(dx, kGrid, m_grid);
    DDX_Radio(dx, kBySize, rule);
    DDX_Check(dx, kHyphen, m_table.hyphen);
    DDX_Check(dx, kRounding, m_table.rounding);
    DDX_Index(dx, kCodeLength, codeLength);
    DDX_Index(dx, kCornerWidthRule, widthRule);
    DDX_Index(dx, kBandWidthRule, widthRule);
    m_table.bySequence = rule != 0;
    m_table.sixDigits = codeLength != 0;
    m_table.widthRule = static_cast<WidthRule>(widthRule);
}

void CLabelSetDlg::OnOK() {
    if (!UpdateData()) return;
    KeepShownClass();
    g_nLabelClassIndex = m_shownClass;
    TOpeningLabelData().Write(m_table);
    EndDialog(IDOK);
}

void CLabelSetDlg::KeepShownClass() {
    m_table.CoverLabelData(g_aOpeningLabelClass[m_shownClass].key, m_grid.Pairs());
}

void CLabelSetDlg::ShowClass(int index) {
    const OpeningLabelClass& labelClass = g_aOpeningLabelClass.at(index);
    m_shownClass = index;
    m_grid.ShowPairs(m_table.GetLabelData(labelClass.key), labelClass.editable);
    RefreshControls();
}

void CLabelSetDlg::RefreshControls() {
    const auto shown = static_cast<LabelClass>(m_shownClass);
    const bool bySize = IsChecked(kBySize);
    const bool band = bySize && shown == LabelClass::BandWin;
    const bool corner = bySize && shown == LabelClass::CornerWin;
    Enable({kRounding, kCodeLength, kCodeLengthLabel}, bySize);
    Enable({kWidthRuleLabel, kCornerWidthRule, kBandWidthRule}, band || corner);
    Show(kCornerWidthRule, !band);
    Show(kBandWidthRule, band);
}

void EditLabelRules() {
    CLabelSetDlg().DoModal();
}
