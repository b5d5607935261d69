/*
 * Flattens the check table into rows, one for each record that passes the scope, and answers
 * questions from those rows or from items merged by key. MarkDifferingLabels writes its verdict
 * into the items, and Collect reads that flag when asked for differing items, so marking has to
 * come first. CompareEntries sets two readings side by side by object id. Rows and collections
 * hold plain pointers into the table, so they last only while its groups, items and records stay
 * unchanged.
 */
#include "module/doorwin_check/grouping.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "module/doorwin_check/check_settings.h"
#include "module/doorwin_check/gather.h"

namespace NDoorWinCheck {
namespace {

void RowsOf(const CGroup& group, const RowScope& scope, std::vector<DataRow>& rows) {
    for (const auto& list : group.items)
        for (const auto& item : list)
            for (std::size_t i = 0; i < item->props.size(); ++i) {
                // The ids and the records of an item run in parallel: ids[i] is the object that
                // props[i] was read from.
                SOpeningProp& prop = item->props[i];
                if (Passes(prop, scope.includeTexts, scope.includeNested))
                    rows.push_back({item->ids[i], &prop, item->kind});
            }
}

// What RecordsDiffer compares, as one text: records with equal signatures never differ.
CString Signature(EEntType kind, const SOpeningProp& prop) {
    CString signature;
    const int shown = Settings().shown[kind];
    for (const EShowItem item : kColumnOrder) {
        // Sill height and labels stay out, so two windows that differ only in sill height count as
        // equal under one label.
        if (!(shown & item) || item == kSill || item == kLabel || item == kNewLabel) continue;
        CString text = GetItemText(prop, item);
        // Uppercase because RecordsDiffer ignores case in column texts. The separator keeps "12",
        // "3" apart from "1", "23". The styles below keep their case, since they are compared
        // exactly.
        signature += text.MakeUpper() + L"\x1f";
    }
    return signature + L"\x1e" + prop.style2d + L"\x1e" + prop.style3d;
}

struct NoCase {
    bool operator()(const CString& a, const CString& b) const { return a.CompareNoCase(b) < 0; }
};

}  // namespace

// Floors come first and the current group last; empty floor slots are passed over. An opening held
// by both a floor and the current group gives two rows unless skipCurrentGroup is set.
std::vector<DataRow> CollectRows(const CDataTable& table, const RowScope& scope) {
    std::vector<DataRow> rows;
    for (const auto& floor : table.floors)
        if (floor && (floor->inCurrentDrawing || !scope.onlyCurrentDrawingFloors)) RowsOf(*floor, scope, rows);
    if (!scope.skipCurrentGroup) RowsOf(table.current, scope, rows);
    return rows;
}

RowScope SettingsScope(const CDataTable& table, bool forComparison) {
    const CheckSettings& settings = Settings();
    // With the project setting on and a project open, the floors stand in for the current group. A
    // picked selection brings the current group back for display, but not for a comparison.
    const bool projectChecked = settings.project && !NoProjectOpen();
    return {.onlyCurrentDrawingFloors = settings.thisDrawing,
            .skipCurrentGroup = projectChecked && (forComparison || !table.pickedSelection),
            .includeTexts = settings.texts,
            .includeNested = settings.blocks};
}

bool RecordsDiffer(EEntType kind, const SOpeningProp& a, const SOpeningProp& b) {
    if (a.isText || b.isText) return false;
    const int shown = Settings().shown[kind];
    for (const EShowItem item : kColumnOrder) {
        if (!(shown & item) || item == kSill || item == kLabel || item == kNewLabel) continue;
        if (!GetItemText(a, item).EqualsNoCase(GetItemText(b, item))) return true;
    }
    return a.style2d != b.style2d || a.style3d != b.style3d;
}

// A run of one key differs when two of its rows are of different kinds, or two openings differ. Texts differ from
// nothing of their own kind, and records of equal signature from nothing, so one pass over the run decides.
void MarkDifferingLabels(CDataTable& table) {
    // Keys group without regard to case, so "m1" and "M1" share one run. The runs point into
    // `rows`, which must not grow while they are in use.
    std::map<CString, std::vector<const DataRow*>, NoCase> runs;
    const std::vector<DataRow> rows = CollectRows(table, SettingsScope(table, false));
    for (const DataRow& row : rows)
        runs[row.prop->item->key].push_back(&row);
    for (const auto& [key, run] : runs) {
        std::set<int> kinds;
        std::set<CString> signatures;
        for (const DataRow* row : run) {
            kinds.insert(row->prop->item->kind);
            if (!row->prop->isText) signatures.insert(Signature(row->kind, *row->prop));
        }
        // Three doors under one key, two 900 wide and one 1000, give one kind but two signatures
        // when the width is shown, so they differ. A door and a label text of window kind differ
        // by kind alone.
        const bool differs = kinds.size() > 1 || signatures.size() > 1;
        // Only items with a row in scope are written; the rest keep the flag they had.
        for (const DataRow* row : run)
            row->prop->item->differs = differs;
    }
}

// Returns ChangeFlag bits joined by OR, 0 when nothing compared has changed.
int CompareEntries(const CDataTable& oldTable, const CDataTable& newTable) {
    int flags = 0;
    const SProjectInfo& a = oldTable.project;
    const SProjectInfo& b = newTable.project;
    bool projectDiffers =
        !a.name.EqualsNoCase(b.name) || !a.file.EqualsNoCase(b.file) || a.floors.size() != b.floors.size();
    // Indexing b.floors is in range because unequal floor counts have already set projectDiffers,
    // which stops the loop. Frame ranges count only for floors bounded by a frame.
    for (std::size_t i = 0; !projectDiffers && i < a.floors.size(); ++i) {
        const SFloorInfo& x = a.floors[i];
        const SFloorInfo& y = b.floors[i];
        projectDiffers = !x.floorNumber.EqualsNoCase(y.floorNumber) || !x.drawingFile.EqualsNoCase(y.drawingFile) ||
                         x.byFrame != y.byFrame ||
                         (x.byFrame && (x.rangeMin != y.rangeMin || x.rangeMax != y.rangeMax));
    }
    if (projectDiffers) flags |= kProjectChanged;
    if (!oldTable.drawingName.EqualsNoCase(newTable.drawingName)) flags |= kDrawingChanged;
    // A change of project or drawing ends the comparison here, so these two flags never appear
    // together with those for openings.
    if (flags) return flags;

    const std::vector<DataRow> oldRows = CollectRows(oldTable, SettingsScope(oldTable, true));
    const std::vector<DataRow> newRows = CollectRows(newTable, SettingsScope(newTable, true));
    std::unordered_map<AcDbObjectId, const DataRow*> newById;
    // The first row of an id wins, which makes a floor's row take precedence over the current
    // group's.
    for (const DataRow& row : newRows)
        newById.try_emplace(row.id, &row);
    std::unordered_set<AcDbObjectId> oldIds;
    for (const DataRow& row : oldRows) {
        // Noted before the drawing test, so that an id known from any old row is not reported as
        // added below.
        oldIds.insert(row.id);
        if (!row.prop->item->owner->inCurrentDrawing) continue;
        const auto found = newById.find(row.id);
        if (found == newById.end()) {
            flags |= kOpeningRemoved;
            continue;
        }
        const SOpeningProp& now = *found->second->prop;
        // An opening without a label is compared by the automatic label that the old table's rules
        // give it.
        const CString oldKey =
            row.prop->label.IsEmpty() ? MakeAutoLabel(oldTable.Rules(), row.kind, *row.prop) : row.prop->label;
        if (!now.item->key.EqualsNoCase(oldKey)) {
            flags |= kLabelChanged;
            // A changed label hides other changes of the same opening: one both relabelled and
            // widened yields kLabelChanged only.
            continue;
        }
        const SOpeningProp& was = *row.prop;
        // The column texts, compared as the values they are written from.
        const bool valuesDiffer = !was.label.EqualsNoCase(now.label) || !was.subKind.EqualsNoCase(now.subKind) ||
                                  was.width != now.width || was.height != now.height ||
                                  was.sillHeight != now.sillHeight || was.shape != now.shape ||
                                  was.projection != now.projection || was.trapezoidWidth != now.trapezoidWidth;
        if (valuesDiffer || !row.prop->style2d.EqualsNoCase(now.style2d) ||
            !row.prop->style3d.EqualsNoCase(now.style3d))
            flags |= kValueChanged;
    }
    for (const DataRow& row : newRows)
        if (row.prop->item->owner->inCurrentDrawing && !oldIds.contains(row.id)) flags |= kOpeningAdded;
    // Catches what the id lookups cannot see, such as an id read twice before and once now, or a
    // changed row count on floors outside the current drawing.
    if (oldRows.size() != newRows.size() && !flags) flags |= kOpeningRemoved;
    return flags;
}

namespace {

void AddTo(std::vector<std::unique_ptr<CWidItem>>& list, CItem* item, std::unordered_map<CString, CWidItem*>& byKey) {
    CString key = item->key;
    key.MakeUpper();
    // A reference to the map's slot, so the assignment below also registers the new collection.
    // The pointer survives growth of the list because each collection is allocated separately.
    CWidItem*& collection = byKey[key];
    if (!collection) collection = list.emplace_back(std::make_unique<CWidItem>()).get();
    collection->Add(item);
}

std::vector<const CGroup*> GroupsOf(const CDataTable& table, GroupScope scope) {
    std::vector<const CGroup*> groups;
    const bool withCurrent = scope == GroupScope::CurrentAndFloorsHere || scope == GroupScope::CurrentOnly;
    // CurrentOnly takes the current group wherever it was read; CurrentAndFloorsHere takes it only
    // if it belongs to the current drawing.
    if (withCurrent && (scope == GroupScope::CurrentOnly || table.current.inCurrentDrawing))
        groups.push_back(&table.current);
    if (scope == GroupScope::CurrentOnly) return groups;
    for (const auto& floor : table.floors)
        if (floor && (scope == GroupScope::AllFloors || floor->inCurrentDrawing)) groups.push_back(floor.get());
    return groups;
}

}  // namespace

Collections Collect(const CDataTable& table, GroupScope scope, bool differing) {
    Collections collections;
    const std::vector<const CGroup*> groups = GroupsOf(table, scope);
    for (int kind = 0; kind < kKindCount; ++kind) {
        // A fresh map for each kind keeps a door "A1" and a window "A1" in separate collections.
        // Collections stand in the order in which their keys are first met.
        std::unordered_map<CString, CWidItem*> byKey;
        for (const CGroup* group : groups)
            for (const auto& item : group->items[kind])
                if (!differing || item->differs) AddTo(collections[kind], item.get(), byKey);
    }
    return collections;
}

// No merging by key: two items with the same key give two collections.
Collections CollectSingly(const CGroup& group) {
    Collections collections;
    for (int kind = 0; kind < kKindCount; ++kind)
        for (const auto& item : group.items[kind]) {
            auto& collection = collections[kind].emplace_back(std::make_unique<CWidItem>());
            collection->Add(item.get());
        }
    return collections;
}

// Counts distinct objects, so an id recorded twice in the item counts once here but twice in
// RecordListSummary.
int CountItemOpenings(const CItem& item) {
    std::unordered_set<AcDbObjectId> distinct;
    for (std::size_t i = 0; i < item.props.size(); ++i)
        if (Passes(item.props[i], Settings().texts, Settings().blocks)) distinct.insert(item.ids[i]);
    return int(distinct.size());
}

bool ItemShows(const CItem& item) {
    return std::ranges::any_of(
        item.props, [](const SOpeningProp& prop) { return Passes(prop, Settings().texts, Settings().blocks); });
}

int RecordListSummary(const CWidItem& collection) {
    int count = 0;
    for (const CItem* item : collection.items)
        count += int(std::ranges::count_if(
            item->props, [](const SOpeningProp& prop) { return Passes(prop, Settings().texts, Settings().blocks); }));
    return count;
}

bool CollectionShows(const CWidItem& collection) {
    return std::ranges::any_of(collection.items, [](const CItem* item) { return ItemShows(*item); });
}

bool AnyShows(const std::vector<std::unique_ptr<CWidItem>>& list) {
    return std::ranges::any_of(list, [](const auto& collection) { return CollectionShows(*collection); });
}

std::vector<int> UsedKinds(const Collections& collections) {
    std::vector<int> kinds;
    for (int kind = 0; kind < kKindCount; ++kind)
        if (AnyShows(collections[kind])) kinds.push_back(kind);
    return kinds;
}

bool HasVisibleCurrentItems(const CDataTable& table) {
    for (const auto& list : table.current.items)
        for (const auto& item : list)
            if (CountItemOpenings(*item) > 0) return true;
    return false;
}

// Filters by the caller's scope, not by the settings, and counts rows, so an opening with two rows
// counts twice.
int CountUnlabeledRows(const CDataTable& table, const RowScope& scope) {
    const std::vector<DataRow> rows = CollectRows(table, scope);
    return int(std::ranges::count_if(rows, [](const DataRow& row) { return row.prop->label.IsEmpty(); }));
}

// Empty also when there are no records or when the shared style is itself empty; the caller cannot
// tell these cases from a mismatch.
CString CommonStyleText(const std::vector<CItem*>& items, bool twoD) {
    std::optional<CString> common;
    for (const CItem* item : items)
        for (const SOpeningProp& prop : item->props) {
            const CString& style = twoD ? prop.style2d : prop.style3d;
            if (common && !common->EqualsNoCase(style)) return {};
            // Takes the latest spelling: "Door1" followed by "DOOR1" returns "DOOR1".
            common = style;
        }
    return common.value_or(CString());
}

}  // namespace NDoorWinCheck
