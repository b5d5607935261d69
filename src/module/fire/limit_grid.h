// What the pickers of code limits share: the read-only tree grid of rows grouped by the code that they come from, and
// the memory of the row taken last.
#pragma once

#include <vector>

#include "host/ui/dialog.h"
#include "module/fire/limit_pickers.h"
#include "package/services/sqlite_reader.h"
#include "package/widgets/grid.h"

// The row last taken, and its group row, while the module is loaded.
struct KeptRow {
    int row = 0;
    int group = 0;
};

// The column's text, empty when the row has none.
CString RowValue(const SqliteRow& row, const wchar_t* column);

// One folded group row for each key of the records, titled by FireCodeGroupTitle, with a child row for each record.
template <class Records, class Cells>
void FillGrid(WDGrid& grid, const Records& records, Cells cells) {
    for (auto group = records.begin(); group != records.end(); group = records.upper_bound(group->first)) {
        WDGridRow& parent = grid.AppendRow({FireCodeGroupTitle(group->first)});
        const auto [first, last] = records.equal_range(group->first);
        for (auto record = first; record != last; ++record)
            parent.AppendChild(cells(record->second));
        parent.Expand(false);
    }
}

using GridColumns = std::vector<std::pair<const wchar_t*, int>>;
// Makes the grid in the slot of the picker's template, with fixed columns of these titles and widths.
void SetUpGrid(WDGrid& grid, CDialog& dialog, int slotId, const GridColumns& columns);

// The columns of the pickers of evacuation distances, indoors and along walkways.
enum DistanceColumn : int { kDistanceFunction, kDistanceResistance, kDistanceValue };
const GridColumns& DistanceColumns();
// Opens the group of the row taken last and makes that row current again.
void RestoreRow(WDGrid& grid, const KeptRow& kept);
// Remembers the current row when it is a record's.
void KeepRow(const WDGrid& grid, KeptRow& kept);
// A cell's number, or kNothingPicked for an empty one.
double CellValue(const WDGrid& grid, int row, int column);
