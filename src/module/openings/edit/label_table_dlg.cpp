/*
 * Shows the entries of a label table as rows and hands back an opening of the row chosen at OK. A
 * row is tied to its entry by position alone, so whatever rebuilds or sorts the table must call
 * FillGrid before the current row is read again. The table and the side databases belong to the
 * caller, and a change of scope replaces their contents there, even if the dialog is then
 * cancelled.
 */
#include "module/openings/edit/label_table_dlg.h"

#include <algorithm>

#include "host/base/home.h"

namespace {

using Entry = TOpeningValidation;

struct TableColumn {
    const wchar_t* name;
    int width;
    // It is 0 for a column that cannot conflict, so the test against the entry's bits fails and
    // the text is shown.
    int conflict;  // the bit that replaces its text
    CString (*text)(const Entry&);
};

CString Whole(double value) {
    // Rounding first takes halves away from zero: 900.5 gives "901", where the format alone would
    // give "900".
    return Format(L"%.0f", std::round(value));
}

CString CountInDrawing(const Entry& entry) {
    // The ids of one entry may lie in several databases. With three openings here and five in
    // another floor, the total column shows 8 and this one 3.
    const auto isHere = [](AcDbObjectId id) { return id.database() == acdbCurDwg(); };
    return Format(L"%d", static_cast<int>(std::ranges::count_if(entry.ids, isHere)));
}

const TableColumn kColumns[] = {
    {L"编号", 80, 0, [](const Entry& entry) { return entry.label; }},
    {L"总数", 45, 0, [](const Entry& entry) { return Format(L"%d", static_cast<int>(entry.ids.size())); }},
    {L"数量", 45, 0, CountInDrawing},
    {L"类型", 85, Entry::kType, [](const Entry& entry) { return entry.type; }},
    {L"宽度", 60, Entry::kWidth, [](const Entry& entry) { return Whole(entry.width); }},
    {L"高度", 60, Entry::kHeight, [](const Entry& entry) { return Whole(entry.height); }},
    {L"2D样式", 150, Entry::kStyle2d, [](const Entry& entry) { return entry.style2d; }},
    {L"3D样式", 150, Entry::kStyle3d, [](const Entry& entry) { return entry.style3d; }},
};

CString SlideOf(const CString& style) {
    // The conflict text stands in the place of a style name and must not be made into a file path.
    return style.IsEmpty() || style == kConflictText ? CString() : LibraryDir() + style;
}

}  // namespace

COpeningValidateWDGrid::COpeningValidateWDGrid() {
    for (const TableColumn& column : kColumns)
        AppendCol(column.name, column.width);
    FitLastCol();
    SetReadOnly();
    SetNoDefaultMenu();
}

void COpeningValidateWDGrid::ShowTable(const TOpeningValidateTable& table) {
    Clear();
    for (const Entry& entry : table.Entries()) {
        std::vector<CString> texts;
        for (const TableColumn& column : kColumns)
            texts.push_back(entry.conflicts & column.conflict ? CString(kConflictText) : column.text(entry));
        AppendRow(texts);
    }
    SelectRow(0);
}

COpeningValidateNewDlg::COpeningValidateNewDlg(TOpeningValidateTable& table, SideDatabases& floors, OpeningKind kind,
                                               CWnd* parent)
    : ZudCAcUiDialog(IDD_LABEL_TABLE, parent), table_(table), floors_(floors), kind_(kind) {
    OnSelect(kGrid, [this] { ShowPreviews(); });
    OnClick(kCurrentDrawingOnly, [this] { OnScope(); });
}

void COpeningValidateNewDlg::OnInitDialog() {
    // Ties the grid and the previews to their controls, which FillGrid needs.
    UpdateData(false);
    FillGrid();
}

void COpeningValidateNewDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Control(dx, kGrid, grid_);
    DDX_Control(dx, kPlanPreview, planPreview_);
    DDX_Control(dx, kSolidPreview, solidPreview_);
    DDX_Check(dx, kCurrentDrawingOnly, g_bValidateCurDwgOnly);
}

void COpeningValidateNewDlg::OnOK() {
    const Entry* entry = CurrentEntry();
    if (!entry) return;
    // A single conflict bit is enough to refuse the entry, since its openings do not agree on what
    // the label means.
    if (entry->kind != kind_ || entry->conflicts != 0) {
        AfxMessageBox(L"类别不匹配，请选择同类门窗编号!");
        return;
    }
    // AddOpening creates each entry with its first id, so the list is not empty.
    selected_ = entry->ids.front();
    EndDialog(IDOK);
}

const Entry* COpeningValidateNewDlg::CurrentEntry() const {
    const int row = grid_.GetCurRowIndex();
    // Null when no row is current or the table is empty; the callers test for it.
    return row >= 0 && row < std::ssize(table_.Entries()) ? &table_.Entries()[row] : nullptr;
}

void COpeningValidateNewDlg::FillGrid() {
    grid_.ShowTable(table_);
    ShowPreviews();
}

void COpeningValidateNewDlg::ShowPreviews() {
    const Entry* entry = CurrentEntry();
    planPreview_.PaintSlide(entry ? SlideOf(entry->style2d) : CString());
    solidPreview_.PaintSlide(entry ? SlideOf(entry->style3d) : CString());
}

void COpeningValidateNewDlg::OnScope() {
    // Stores the check box in g_bValidateCurDwgOnly, which the collection below reads.
    UpdateData();
    // Collected into a local first, so that when nothing is found the old table keeps the floors
    // its ids come from.
    SideDatabases floors;
    const AcDbObjectIdArray ids = CollectOpeningIds(g_bValidateCurDwgOnly, floors);
    if (ids.empty()) return;
    // The new ids may point into these databases, so the floors and the table are replaced
    // together.
    floors_ = std::move(floors);
    table_ = TableOfListedOpenings(ids);
    table_.Sort();
    FillGrid();
}
