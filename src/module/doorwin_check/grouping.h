// What the check answers about a reading: which labels are used by openings that differ, which labels of which kinds
// lie in which part of the drawing, and what changed between two readings.
#pragma once

#include <functional>

#include "module/doorwin_check/check_data.h"

namespace NDoorWinCheck {

struct RowScope {
    bool onlyCurrentDrawingFloors = false;
    bool skipCurrentGroup = false;
    bool includeTexts = false;
    bool includeNested = false;
};
std::vector<DataRow> CollectRows(const CDataTable& table, const RowScope& scope);

// The scope of the settings: this drawing's floors, the project, label texts, nested openings.
RowScope SettingsScope(const CDataTable& table, bool forComparison);

void MarkDifferingLabels(CDataTable& table);
bool RecordsDiffer(EEntType kind, const SOpeningProp& a, const SOpeningProp& b);

enum ChangeFlag {
    kProjectChanged = 1,
    kDrawingChanged = 2,
    kLabelChanged = 4,
    kOpeningAdded = 8,
    kOpeningRemoved = 16,
    kValueChanged = 32,
};
int CompareEntries(const CDataTable& oldTable, const CDataTable& newTable);

// The groups that a collection visits.
enum class GroupScope {
    CurrentAndFloorsHere,  // the current group, then the floors of this drawing
    FloorsHere,
    CurrentOnly,
    AllFloors,
};
// The items of the groups, merged by key within each kind; only those that differ when `differing`.
Collections Collect(const CDataTable& table, GroupScope scope, bool differing);
// Each item of one group in a collection of its own.
Collections CollectSingly(const CGroup& group);

// Under the display switches of the settings.
bool ItemShows(const CItem& item);
int CountItemOpenings(const CItem& item);
int RecordListSummary(const CWidItem& collection);
bool CollectionShows(const CWidItem& collection);
bool AnyShows(const std::vector<std::unique_ptr<CWidItem>>& list);
std::vector<int> UsedKinds(const Collections& collections);
bool HasVisibleCurrentItems(const CDataTable& table);
int CountUnlabeledRows(const CDataTable& table, const RowScope& scope);

// The style shared by every record of the items, compared ignoring case; empty when two differ.
CString CommonStyleText(const std::vector<CItem*>& items, bool twoD);

}  // namespace NDoorWinCheck
