/*
 * Shows the walking distances for one door position in a grid grouped by fire code and hands back
 * the one the user double-clicks. The constructor restores the last choices, and LoadRows reads
 * the table and refills the grid whenever a choice changes. TakeRow stores the distance and leaves
 * through OnClose, which saves the choices and keeps the current row for the next dialog. OnClose
 * ends with IDCANCEL even after a pick, so callers must test GetDistance against kNothingPicked.
 */
#include "module/fire/walkway_limit_dlg.h"

#include "module/fire/limit_grid.h"
#include "module/fire/limit_pickers.h"
#include "package/services/user_settings.h"

namespace {

constexpr wchar_t kRecord[] = L"Walkway";
constexpr wchar_t kTable[] = L"tbl_EvacuationDistance";

// The picked row while the module is loaded.
KeptRow g_walkwayLimitRow;

}  // namespace

// Adds to limits without clearing it. A position without rows still returns true.
bool ReadEvacuationDistances(WalkwayLimits& limits, bool withoutSystem, const CString& doorPosition) {
    const auto database = OpenFireCodeDatabase();
    if (!database || !database->HasTable(kTable)) return false;
    const wchar_t* distance = withoutSystem ? L"EvacuationValueNofireExtinguisher" : L"EvacuationValuefireExtinguisher";
    for (const SqliteRow& row : ReadDbTableRows(*database, kTable))
        // The position must match to the letter: a half-width bracket is another position.
        if (RowValue(row, L"TypeOfEvacuationWalkway") == doorPosition)
            limits.emplace(FireCodeGroupKey(RowValue(row, L"NormativeSource")),
                           SWalkwayLimitRecord{RowValue(row, L"BuildNameId"), RowValue(row, L"FireResistanceId"),
                                               RowValue(row, distance)});
    return true;
}

CWalkwayStandardRangeDlg::CWalkwayStandardRangeDlg(CWnd* parent) : CModelessDialog(IDD_WALKWAY_STANDARD_RANGE, parent) {
    const DataLoadAndSave record(kRecord);
    record.GetValue(L"AutoExtinguishingSys", withoutSystem_);
    record.GetValue(L"EvacutaionDoorPathIndex", doorPosition_);
    // The saved index is used unchecked as a subscript in LoadRows. With six positions a stored 9
    // becomes 5, and a negative one 0.
    doorPosition_ = std::clamp(doorPosition_, 0, static_cast<int>(kWalkwayDoorPositions.size()) - 1);

    OnClick({kWithSystem, kWithoutSystem}, [this] {
        // The stored flag counts the other way round from its record name: 1 means without a
        // system.
        withoutSystem_ = IsChecked(kWithSystem) ? 0 : 1;
        LoadRows();
    });
    OnSelect(kDoorPosition, [this] {
        doorPosition_ = std::max(GetCurSel(kDoorPosition), 0);
        LoadRows();
        if (grid_.GetRowNum() > 0 && grid_.GetRow(0).GetLevel() == 0) {
            grid_.UnSelect();
            grid_.GetRow(0).Expand();
            grid_.Refresh();
        }
    });
    OnDoubleClick(kGrid, [this] { TakeRow(); });
}

void CWalkwayStandardRangeDlg::OnInitDialog() {
    CModelessDialog::OnInitDialog();
    ComboBox(kDoorPosition).SetItems(kWalkwayDoorPositions);
    SetCurSel(kDoorPosition, doorPosition_);
    SetCheck(kWithSystem, withoutSystem_ == 0);
    SetCheck(kWithoutSystem, withoutSystem_ != 0);
    SetUpGrid(grid_, *this, kGrid, DistanceColumns());
    LoadRows();
    // The kept row can be found again only once LoadRows has filled the grid.
    RestoreRow(grid_, g_walkwayLimitRow);
}

void CWalkwayStandardRangeDlg::LoadRows() {
    grid_.Clear();
    WalkwayLimits limits;
    // When the read fails, limits stays empty and the grid shows no rows.
    ReadEvacuationDistances(limits, withoutSystem_ != 0, kWalkwayDoorPositions[doorPosition_]);
    FillGrid(grid_, limits, [](const SWalkwayLimitRecord& r) {
        return std::vector<CString>{r.function, r.resistance, r.distance};
    });
    grid_.Refresh();
}

void CWalkwayStandardRangeDlg::TakeRow() {
    const int row = grid_.GetCurRowIndex();
    // A group row closes the dialog without a value.
    if (grid_.IsValidRow(row) && grid_.GetRow(row).GetLevel() > 0) distance_ = CellValue(grid_, row, kDistanceValue);
    OnClose();
}

void CWalkwayStandardRangeDlg::OnClose() {
    const DataLoadAndSave record(kRecord);
    record.SetValue(L"AutoExtinguishingSys", withoutSystem_);
    record.SetValue(L"EvacutaionDoorPathIndex", doorPosition_);
    KeepRow(grid_, g_walkwayLimitRow);
    EndDialog(IDCANCEL);
}
