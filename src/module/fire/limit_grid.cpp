/*
 * Builds the pickers' grid, reads its cells as numbers and carries the last taken row over to the
 * next opening. KeepRow stores plain row indexes, so RestoreRow finds the same record only while
 * the grid is filled in the same order.
 */
#include "module/fire/limit_grid.h"

CString RowValue(const SqliteRow& row, const wchar_t* column) {
    const auto found = row.find(column);
    return found == row.end() ? CString() : found->second;
}

const GridColumns& DistanceColumns() {
    static const GridColumns columns{{L"功能分类\\参考依据", 210}, {L"耐火等级", 80}, {L"最大允许直线距离", 100}};
    return columns;
}

void SetUpGrid(WDGrid& grid, CDialog& dialog, int slotId, const GridColumns& columns) {
    grid.Create(&dialog, slotId);
    grid.SetReadOnly();
    grid.SetRowFixLength();
    grid.SetAppendLine(false);
    for (const auto& [title, width] : columns)
        grid.AppendCol(title, width);
    grid.SetColFixLength();
    grid.FitLastCol();
}

void RestoreRow(WDGrid& grid, const KeptRow& kept) {
    // The table may be shorter than when the row was kept; a group index past its end selects
    // nothing.
    if (kept.group >= grid.GetRowNum()) return;
    WDGridRow& group = grid.GetRow(kept.group);
    if (group.GetLevel() == 0) {
        grid.UnSelect();
        group.Expand();
    }
    if (kept.row < grid.GetRowNum()) grid.SelectRow(kept.row);
    grid.Refresh();
}

namespace {

// A group row of the row, as the tree shows it.
int GroupOf(const WDGrid& grid, int row) {
    // With levels 0, 1, 1 in rows 4 to 6, row 6 climbs to 4.
    while (row > 0 && grid.GetRow(row).GetLevel() > 0)
        --row;
    return row;
}

}  // namespace

void KeepRow(const WDGrid& grid, KeptRow& kept) {
    const int row = grid.GetCurRowIndex();
    // A group row or no row leaves the earlier memory as it was.
    if (!grid.IsValidRow(row) || grid.GetRow(row).GetLevel() == 0) return;
    kept = {row, GroupOf(grid, row)};
}

double CellValue(const WDGrid& grid, int row, int column) {
    if (!grid.IsValidRow(row) || column >= grid.GetColNum()) return kNothingPicked;
    const CString text = grid.GetCell(row, column).GetText();
    return text.IsEmpty() ? kNothingPicked : text.ToDouble();
}
