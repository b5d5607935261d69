/*
 * Loads the limit tables into multimaps keyed by source, shows them as folded groups and gives the
 * double-clicked row's values out through getters. Both dialogs end with IDCANCEL even when a row
 * was taken, so the values alone tell: they stay kNothingPicked until TakeRow reads a record row.
 * The kept rows live in this file's globals, while the choice of system goes through
 * DataLoadAndSave.
 */
#include "module/fire/limit_pickers.h"

#include "host/editor/prompts.h"
#include "module/fire/limit_grid.h"
#include "package/services/data_files.h"
#include "package/services/user_settings.h"

using namespace limit_picker_controls;

namespace {

constexpr wchar_t kBuildingCode[] = L"建筑设计防火规范";
constexpr wchar_t kGarageCode[] = L"汽车库、修车库、停车场设计防火规范";
// Holds 1 for no extinguishing system and 0 for one, the reverse of what the key's text suggests.
constexpr wchar_t kNoSystemKey[] = L"AutoExtinguishingSys";

KeptRow g_compartmentRow;
KeptRow g_distanceRow;

}  // namespace

std::unique_ptr<SqliteReader> OpenFireCodeDatabase() {
    std::unique_ptr<SqliteReader> database;
    if (const auto path = KyvExport::FindFile(kFireCodeDatabase)) database = SqliteReader::Open(*path);
    if (!database) acutPrintf(L"\n数据库:%s ，初始化失败！\n", kFireCodeDatabase);
    return database;
}

// One statement reads the whole table: no value of the file becomes part of an SQL text.
std::vector<SqliteRow> ReadDbTableRows(const SqliteReader& database, const CString& table) {
    return database.ReadTable(table);
}

// The multimap's order is the order of the groups, so the letter in front is what moves the two
// known codes ahead. Only the start of the source is compared: two sources that add different text
// after the same code name stay two groups.
CString FireCodeGroupKey(const CString& source) {
    if (source.StartsWith(kBuildingCode)) return L"A" + source;
    if (source.StartsWith(kGarageCode)) return L"B" + source;
    return source;
}

// Takes off the letter only where FireCodeGroupKey put it, so another source that itself begins
// with A or B is shown whole.
CString FireCodeGroupTitle(const CString& key) {
    if (key.StartsWith(CString(L"A") + kBuildingCode) || key.StartsWith(CString(L"B") + kGarageCode)) return key.Mid(1);
    return key;
}

bool ReadFireCompartmentLimits(FireZoneLimits& limits) {
    const auto database = OpenFireCodeDatabase();
    constexpr wchar_t kTable[] = L"tbl_FireCompartment";
    if (!database || !database->HasTable(kTable)) return false;
    for (const SqliteRow& row : ReadDbTableRows(*database, kTable))
        limits.emplace(FireCodeGroupKey(RowValue(row, L"NormativeSource")),
                       SFireZoneRecord{RowValue(row, L"RoomFunction"), RowValue(row, L"BuildCategoryId"),
                                       RowValue(row, L"FireResistanceId"), RowValue(row, L"Level"),
                                       RowValue(row, L"AreaNoSprinkling"), RowValue(row, L"AreaWithSprinkling")});
    return true;
}

bool ReadIndoorEvacuationLimits(EvacuationLimits& limits, bool withoutSystem) {
    const auto database = OpenFireCodeDatabase();
    constexpr wchar_t kTable[] = L"tbl_IndoorEvacuationDistance";
    if (!database || !database->HasTable(kTable)) return false;
    // Only one of the two distance columns is loaded, so a change of system needs a new read.
    const wchar_t* distance = withoutSystem ? L"EvacuationValueNofireExtinguisher" : L"EvacuationValuefireExtinguisher";
    for (const SqliteRow& row : ReadDbTableRows(*database, kTable))
        limits.emplace(FireCodeGroupKey(RowValue(row, L"NormativeSource")),
                       SIndoorEvacuationRecord{RowValue(row, L"BuildNameId"), RowValue(row, L"FireResistanceId"),
                                               RowValue(row, distance)});
    return true;
}

// The compartment picker's columns, as its records fill them.
enum AreaColumn : int { kAreaFunction, kAreaCategory, kAreaResistance, kAreaLevel, kAreaWithout, kAreaWith };

CStandardRangeDlg::CStandardRangeDlg(bool editing, CWnd* parent)
    : CModelessDialog(IDD_STANDARD_RANGE, parent), editing_(editing) {
    OnDoubleClick(kGrid, [this] { TakeRow(); });
}

void CStandardRangeDlg::OnInitDialog() {
    CModelessDialog::OnInitDialog();
    SetUpGrid(grid_, *this, kGrid,
              {{L"功能分类\\参考依据", 210},
               {L"建筑类别", 80},
               {L"耐火等级", 80},
               {L"楼层", 80},
               {L"无喷淋最大面积", 100},
               {L"有喷淋最大面积", 100}});
    FireZoneLimits limits;
    // The result is not needed here: on failure the map stays empty and the grid shows its titles
    // alone.
    ReadFireCompartmentLimits(limits);
    // The cells must stand in the order of AreaColumn, by which TakeRow reads them back.
    FillGrid(grid_, limits, [](const SFireZoneRecord& r) {
        return std::vector<CString>{r.function, r.category, r.resistance, r.level, r.areaWithout, r.areaWith};
    });
    // When editing, the groups stay folded and no row is preselected, though OnClose still
    // remembers the row.
    if (!editing_) RestoreRow(grid_, g_compartmentRow);
    grid_.Refresh();
}

// The two areas are read separately: cells "2500" and "" give 2500 and kNothingPicked. A double
// click on a group row closes the picker without a value.
void CStandardRangeDlg::TakeRow() {
    const int row = grid_.GetCurRowIndex();
    if (grid_.IsValidRow(row) && grid_.GetRow(row).GetLevel() > 0) {
        without_ = CellValue(grid_, row, kAreaWithout);
        with_ = CellValue(grid_, row, kAreaWith);
    }
    OnClose();
}

void CStandardRangeDlg::OnClose() {
    KeepRow(grid_, g_compartmentRow);
    EndDialog(IDCANCEL);
}

CBuildingStandardRangeDlg::CBuildingStandardRangeDlg(CWnd* parent)
    : CModelessDialog(IDD_BUILDING_STANDARD_RANGE, parent) {
    DataLoadAndSave(L"Building").GetValue(kNoSystemKey, system_);
    OnDoubleClick(kGrid, [this] { TakeRow(); });
    OnClick({kWithSystem, kWithoutSystem}, [this] {
        system_ = IsChecked(kWithSystem) ? 0 : 1;
        Fill();
    });
}

void CBuildingStandardRangeDlg::OnInitDialog() {
    CModelessDialog::OnInitDialog();
    SetUpGrid(grid_, *this, kGrid, DistanceColumns());
    SetCheck(kWithSystem, system_ == 0);
    SetCheck(kWithoutSystem, system_ != 0);
    Fill();
    // Comes after Fill, since the kept indexes mean nothing in an empty grid.
    RestoreRow(grid_, g_distanceRow);
}

void CBuildingStandardRangeDlg::Fill() {
    // FillGrid only appends, so without this a switch of system would list the records of both
    // choices.
    grid_.Clear();
    EvacuationLimits limits;
    ReadIndoorEvacuationLimits(limits, system_ != 0);
    FillGrid(grid_, limits, [](const SIndoorEvacuationRecord& r) {
        return std::vector<CString>{r.function, r.resistance, r.distance};
    });
    grid_.Refresh();
}

void CBuildingStandardRangeDlg::TakeRow() {
    const int row = grid_.GetCurRowIndex();
    // The cell holds the distance for the system chosen at the last Fill.
    if (grid_.IsValidRow(row) && grid_.GetRow(row).GetLevel() > 0) distance_ = CellValue(grid_, row, kDistanceValue);
    OnClose();
}

void CBuildingStandardRangeDlg::OnClose() {
    // TakeRow ends here too, so the choice of system is saved whether or not a row was taken.
    DataLoadAndSave(L"Building").SetValue(kNoSystemKey, system_);
    KeepRow(grid_, g_distanceRow);
    EndDialog(IDCANCEL);
}
