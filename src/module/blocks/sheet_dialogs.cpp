#include "module/blocks/sheet_dialogs.h"

#include <algorithm>
#include <cmath>

#include "host/editor/prompts.h"
#include "module/app/coordinates.h"
#include "package/entities/annotation/sheet.h"
#include "package/services/drawing.h"
#include "package/services/layers.h"
#include "package/services/pick_sets.h"
#include "package/services/text_styles.h"

namespace {

struct ListColumn {
    const wchar_t* name;
    int width;          // pixels in the grid
    double tableWidth;  // millimetres in the table; 0 for a column that the table leaves out
};
constexpr ListColumn kListColumns[] = {{L"序号", 30, 15}, {L"图号", 60, 20},     {L"图纸名称", 270, 90},
                                       {L"图幅", 60, 15}, {L"所在文件", 100, 0}, {L"备注", 120, 40}};

// Millimetres of paper.
constexpr double kRowHeight = 7;
constexpr double kColumnWidth = 14;
constexpr double kTitleHeight = 4;
constexpr double kCellTextHeight = 3.5;
constexpr double kGridPixelsPerMillimetre = 3;

}  // namespace

// ---- 图纸目录

std::vector<std::vector<CString>> DrawingListWDGrid::Texts() const {
    std::vector<std::vector<CString>> rows;
    for (int row = 0; row < GetRowNum(); ++row) {
        std::vector<CString> texts;
        for (int column = 0; column < GetColNum(); ++column)
            texts.push_back(GetCell(row, column).GetText());
        rows.push_back(std::move(texts));
    }
    return rows;
}

void DrawingListWDGrid::SortByNumber() {
    std::vector<std::vector<CString>> rows = Texts();
    std::ranges::stable_sort(
        rows, [](const auto& a, const auto& b) { return KyvExport::UCmpLabel(a[kNumber], b[kNumber]) < 0; });
    for (int row = 0; row < GetRowNum(); ++row)
        for (int column = 0; column < GetColNum(); ++column)
            GetCell(row, column).SetText(rows[row][column]);
    RenumberSerials();
}

void DrawingListWDGrid::RenumberSerials() {
    for (int row = 0; row < GetRowNum(); ++row)
        GetCell(row, kSerial).SetText(Format(L"%d", row + 1));
    Refresh();
}

void DrawingListWDGrid::OnDataChanged() {
    RenumberSerials();
    WDGrid::OnDataChanged();
}

CDrawingListNext::CDrawingListNext(std::vector<TListedSheet> sheets) : ZudCAcUiDialog(IDD), sheets_(std::move(sheets)) {
    OnClick(kSortByNumber, [this] { grid_.SortByNumber(); });
    OnClick(kBack, [this] { EndDialog(kBackCode); });
}

void CDrawingListNext::OnInitDialog() {
    grid_.Create(this, kGrid);
    for (const ListColumn& column : kListColumns)
        grid_.AppendCol(column.name, column.width);
    grid_.GetCol(DrawingListWDGrid::kSerial).SetReadOnly();
    grid_.GetCol(DrawingListWDGrid::kFile).SetReadOnly();
    for (const TListedSheet& listed : sheets_)
        grid_.AppendRow({{}, listed.sheet.number, listed.sheet.name, listed.sheet.size, listed.file, {}});
    grid_.RenumberSerials();
    ZudCAcUiDialog::OnInitDialog();
}

std::unique_ptr<TDbSheet> BuildDrawingListTable(const std::vector<std::vector<CString>>& rows) {
    const AcDbObjectId style = InitTextStyle(kTextStyleSheet);
    if (style.isNull()) {
        acutPrintf(L"\n初始化文字样式失败！");
        return nullptr;
    }
    auto table = std::make_unique<TDbSheet>();
    std::vector<int> shown;
    for (int column = 0; column < static_cast<int>(std::size(kListColumns)); ++column)
        if (kListColumns[column].tableWidth > 0) shown.push_back(column);
    table->InitSheet(static_cast<int>(rows.size()) + 1, static_cast<int>(shown.size()), kRowHeight, kColumnWidth);
    table->SetTitle({.text = L"图纸目录", .textHeight = kTitleHeight});
    table->SetGridStyle({.textHeight = kCellTextHeight, .textStyle = style, .wrap = true});
    for (int at = 0; at < static_cast<int>(shown.size()); ++at) {
        const ListColumn& column = kListColumns[shown[at]];
        table->SetColumnWidth(at, column.tableWidth);
        table->SetCellText(0, at, column.name);
        for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
            CString text = shown[at] < static_cast<int>(rows[row].size()) ? rows[row][shown[at]] : CString();
            if (shown[at] == DrawingListWDGrid::kName) text.Replace(L";", L"\n");
            table->SetCellText(row + 1, at, text);
        }
    }
    return table;
}

// Placing closes the dialog; Enter brings it back, and a cancel ends it.
void CDrawingListNext::OnOK() {
    auto table = BuildDrawingListTable(grid_.Texts());
    if (!table) return;
    if (!table->IsValid()) {
        acutPrintf(L"\n不能生成图纸目录！");
        return;
    }
    const AcGePoint3d origin = UcsToWcs({});
    table->SetLocation(origin);
    table->SetRotation(UcsAngleToWcs(0));
    table->setLayer(InitLayer(table->GetDefaultLayer()));
    int placed = RTNONE;
    {
        const XPushAutoHide hidden(this);
        const TPickEntSet set({KyvExport::AddToCurrentSpace(std::move(table))});
        placed = KyvExport::DragPickSet(set, origin, L"\n请点取插入位置<返回>: ");
        if (placed != RTNORM) EraseEntities(set);
    }
    if (placed == RTNORM) EndDialog(IDOK);
    if (placed == RTCAN) EndDialog(IDCANCEL);
}

// ---- 表格内容

bool TSheetGrid::OnBeforeDeleteRow() {
    const std::vector<int> rows = GetSelectedRows();
    return std::ranges::none_of(rows, [this](int row) { return row < fixedRows; });
}

CGridSheetDlg::CGridSheetDlg(TDbSheet& table) : ZudCAcUiDialog(IDD), table_(table) {}

void CGridSheetDlg::OnInitDialog() {
    grid_.Create(this, kGrid);
    for (int column = 0; column < table_.ColumnCount(); ++column)
        grid_.AppendCol(Format(L"%d", column + 1),
                        static_cast<int>(std::lround(kGridPixelsPerMillimetre * table_.GetColumnWidth(column))));
    for (int row = 0; row < table_.RowCount(); ++row) {
        std::vector<CString> texts;
        for (int column = 0; column < table_.ColumnCount(); ++column)
            texts.push_back(table_.GetCellText(row, column));
        grid_.AppendRow(texts);
    }
    grid_.Refresh();
    ZudCAcUiDialog::OnInitDialog();
}

// The table takes the grid's rows and columns, added or removed at the end, and every text.
void CGridSheetDlg::OnOK() {
    if (grid_.IsModified()) {
        while (table_.RowCount() > grid_.GetRowNum())
            table_.RemoveRow(table_.RowCount() - 1);
        while (table_.RowCount() < grid_.GetRowNum())
            table_.AddRowAt(table_.RowCount());
        for (int row = 0; row < grid_.GetRowNum(); ++row)
            for (int column = 0; column < std::min(grid_.GetColNum(), table_.ColumnCount()); ++column)
                table_.SetCellText(row, column, grid_.GetCell(row, column).GetText());
    }
    EndDialog(IDOK);
}
