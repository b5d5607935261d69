// The pickers of code limits over the fire-code database: the largest compartment areas, and the largest distances
// from a point of a room to its door. Each lists its table grouped by the code the rows come from, and a double click
// on a row takes its value.
#pragma once

#include <map>

#include "package/services/sqlite_reader.h"
#include "package/widgets/dialog_bases.h"
#include "package/widgets/grid.h"

inline constexpr int IDD_STANDARD_RANGE = 5258;
inline constexpr int IDD_BUILDING_STANDARD_RANGE = 40273;

namespace limit_picker_controls {
enum : int { kGrid = 40235, kWithSystem = 40282, kWithoutSystem = 40284 };
}

inline constexpr wchar_t kFireCodeDatabase[] = L"FireProofStandardOrmak.db";
// What a picker gives when no row, or a row with an empty cell, was taken.
inline constexpr double kNothingPicked = -1;

// The shipped database, or null after the message on the command line.
std::unique_ptr<SqliteReader> OpenFireCodeDatabase();
// Every row of the table in its order.
std::vector<SqliteRow> ReadDbTableRows(const SqliteReader& database, const CString& table);
// The building code sorts first, the garage code next, the others after them.
CString FireCodeGroupKey(const CString& source);
CString FireCodeGroupTitle(const CString& key);

struct SFireZoneRecord {
    CString function, category, resistance, level, areaWithout, areaWith;
};
struct SIndoorEvacuationRecord {
    CString function, resistance, distance;
};
using FireZoneLimits = std::multimap<CString, SFireZoneRecord>;
using EvacuationLimits = std::multimap<CString, SIndoorEvacuationRecord>;

// False when the database or the table is missing.
bool ReadFireCompartmentLimits(FireZoneLimits& limits);
bool ReadIndoorEvacuationLimits(EvacuationLimits& limits, bool withoutSystem);

// Opened by 规范限值 of the compartment dialog.
class CStandardRangeDlg : public CModelessDialog {
public:
    explicit CStandardRangeDlg(bool editing, CWnd* parent = nullptr);

    // In square metres; kNothingPicked when nothing was picked.
    double GetAreaWithoutSprinklers() const { return without_; }
    double GetAreaWithSprinklers() const { return with_; }

protected:
    void OnInitDialog() override;
    void OnClose() override;

private:
    void TakeRow();

    bool editing_;
    WDGrid grid_;
    double without_ = kNothingPicked;
    double with_ = kNothingPicked;
};

// Opened by the room evacuation dialog.
class CBuildingStandardRangeDlg : public CModelessDialog {
public:
    explicit CBuildingStandardRangeDlg(CWnd* parent = nullptr);

    // In metres; kNothingPicked when nothing was picked.
    double GetDistance() const { return distance_; }

protected:
    void OnInitDialog() override;
    void OnClose() override;

private:
    void Fill();
    void TakeRow();

    WDGrid grid_;
    double distance_ = kNothingPicked;
    int system_ = 1;  // 0 有, 1 无
};
