// The tree of the check window: the scope at the top, floors, kinds and labels below, and the labels in conflict.
#include <algorithm>

#include "module/doorwin_check/check_frame.h"
#include "module/doorwin_check/check_settings.h"
#include "module/doorwin_check/gather.h"
#include "module/doorwin_check/grouping.h"

namespace NDoorWinCheck {
namespace {

// What a root stands for.
enum Situation {
    kNone = -1,
    kAllProject = 0,
    kProjectThisDrawing = 1,
    kPicked = 2,
    kThisDrawing = 3,
    kAllProjectConflicts = 5,
    kThisDrawingFloorConflicts = 6,
    kPickedConflicts = 7,
    kThisDrawingConflicts = 8,
    kOutsideFloors = 10,
    kOutsideFloorConflicts = 11,
};

// Places 0 and 1 are the main scope and its conflicts, 2 and 3 the same pair for openings outside
// the floors. BuildTree relies on these positions.
struct Roots {
    std::array<Situation, 4> situations{kNone, kNone, kNone, kNone};
};

// The first match wins: a picked selection goes before every setting, and without a project only
// the drawing is left, whatever the scope switches say.
Roots PlanRoots(const CDataTable& table) {
    const CheckSettings& settings = Settings();
    const bool open = !NoProjectOpen();
    const bool floorFile = !IsCurrentDrawingOutsideProject();
    if (table.pickedSelection) return {{kPicked, kPickedConflicts, kNone, kNone}};
    if (!open) return {{kThisDrawing, kThisDrawingConflicts, kNone, kNone}};
    if (!settings.thisDrawing) return {{kAllProject, kAllProjectConflicts, kNone, kNone}};
    if (settings.project) {
        if (floorFile) return {{kProjectThisDrawing, kThisDrawingFloorConflicts, kNone, kNone}};
        // Both scopes together mean the project's floors in this drawing. A drawing that is no
        // floor file has none, so each place stays kNone and BuildTree adds no node.
        return {};
    }
    // With the drawing scope alone, a floor file also gets the second pair, for what lies outside
    // its floors.
    if (floorFile) return {{kProjectThisDrawing, kThisDrawingFloorConflicts, kOutsideFloors, kOutsideFloorConflicts}};
    return {{kThisDrawing, kThisDrawingConflicts, kNone, kNone}};
}

CString RootText(Situation situation) {
    const CString project = CurrentProjectTitle();
    switch (situation) {
        case kAllProject:
            return Format(L"%s全部门窗", project);
        case kProjectThisDrawing:
            return Format(L"%s本DWG门窗", project);
        case kPicked:
            return L"框选门窗";
        case kThisDrawing:
            return L"本DWG全部门窗";
        case kAllProjectConflicts:
            return Format(L"%s全部冲突门窗", project);
        case kThisDrawingFloorConflicts:
            return Format(L"%s本DWG冲突门窗", project);
        case kPickedConflicts:
            return L"冲突门窗";
        case kThisDrawingConflicts:
            return L"本DWG冲突门窗";
        case kOutsideFloors:
            return L"本DWG未创建工程门窗";
        case kOutsideFloorConflicts:
            return L"本DWG未创建工程冲突门窗";
        case kNone:
            break;
    }
    return {};
}

// Situations that gather the same openings share an item type: a picked selection and the openings
// outside the floors both live in table->current. The item keeps the bare table pointer, so the
// table must outlive the node.
std::unique_ptr<TreeItemData> RootItem(Situation situation, CDataTable* table) {
    const bool byFloor = Settings().byFloor;
    switch (situation) {
        case kAllProject:
            return std::make_unique<TreeItemProj>(table, byFloor);
        case kProjectThisDrawing:
            return std::make_unique<TreeItemDWG>(table, byFloor, true);
        case kThisDrawing:
            return std::make_unique<TreeItemDWG>(table, byFloor, false);
        case kPicked:
        case kOutsideFloors:
            return std::make_unique<TreeItemNoProj>(table);
        case kPickedConflicts:
        case kOutsideFloorConflicts:
            return std::make_unique<TreeItemConflict>(table, kSelectionConflicts);
        case kThisDrawingConflicts:
            return std::make_unique<TreeItemConflict>(table, kDrawingConflicts);
        case kThisDrawingFloorConflicts:
            return std::make_unique<TreeItemConflict>(table, kFloorConflicts);
        case kAllProjectConflicts:
            return std::make_unique<TreeItemConflict>(table, kProjectConflicts);
        case kNone:
            break;
    }
    return nullptr;
}

// Keys that differ only in case compare equal, and the stable sort leaves them in the order in
// which they were gathered.
void SortByKey(std::vector<std::unique_ptr<CWidItem>>& list) {
    std::ranges::stable_sort(list, [](const auto& a, const auto& b) { return a->key.CompareNoCase(b->key) < 0; });
}

// Copies the groups but not the openings: the CItem pointers inside still lead to the same
// records, so a style set through a node reaches them.
std::vector<CWidItem> Copies(const std::vector<std::unique_ptr<CWidItem>>& list) {
    std::vector<CWidItem> copies;
    for (const auto& collection : list)
        copies.push_back(*collection);
    return copies;
}

// Openings, not label texts, in the groups; nested ones only while they are checked.
int CountConflicting(const Collections& collections) {
    // An item with one text, one nested opening and one plain opening adds 2 while blocks are
    // checked and 1 while they are not.
    int count = 0;
    for (const auto& list : collections)
        for (const auto& collection : list)
            for (const CItem* item : collection->items)
                count += int(std::ranges::count_if(item->props, [](const SOpeningProp& prop) {
                    return !prop.isText && (!prop.nested || Settings().blocks);
                }));
    return count;
}

}  // namespace

// The collections of a root, or of a floor.
Collections CollectionsOf(const TreeItemData& item) {
    switch (item.GetType()) {
        case kProjectRoot:
            return Collect(*static_cast<const TreeItemProj&>(item).table, GroupScope::AllFloors, false);
        case kDrawingRoot: {
            const auto& root = static_cast<const TreeItemDWG&>(item);
            // A floor drawing gives its floors only, since the openings outside them have a root
            // of their own; any other drawing is taken whole.
            return Collect(*root.table, root.asFloor ? GroupScope::FloorsHere : GroupScope::CurrentAndFloorsHere,
                           false);
        }
        case kSelectionRoot:
            return CollectSingly(static_cast<const TreeItemNoProj&>(item).table->current);
        case kConflictRoot: {
            const auto& root = static_cast<const TreeItemConflict&>(item);
            // Indexed by the value of ConflictScope, so the order must follow that enum:
            // kSelectionConflicts is 1 and picks CurrentOnly.
            constexpr std::array<GroupScope, 4> kScopes{GroupScope::AllFloors, GroupScope::CurrentOnly,
                                                        GroupScope::CurrentAndFloorsHere, GroupScope::FloorsHere};
            return Collect(*root.table, kScopes[root.scope], true);
        }
        case kFloorItem:
            return CollectSingly(*static_cast<const TreeItemFloor&>(item).floor);
        default:
            // Kind, label and opening items carry their own groups or record and get empty
            // collections here.
            return {};
    }
}

namespace {

// Kind nodes, and beneath them a node for each label group that shows an opening.
void AddKindNodes(CDoorWinFrame& frame, HTREEITEM parent, Collections collections, bool unnamed) {
    for (int kind = 0; kind < kKindCount; ++kind) {
        auto& list = collections[kind];
        // A kind without a visible opening gets no node, not even an empty one.
        if (!AnyShows(list)) continue;
        SortByKey(list);
        // The kind node takes the whole sorted list, including groups that the loop below skips as
        // not visible.
        const HTREEITEM kindNode =
            frame.AddNode(GetKindName(kind), parent, std::make_unique<TreeItemSameStyle>(Copies(list)));
        for (const auto& collection : list) {
            if (!CollectionShows(*collection)) continue;
            CString text = CollectionCaption(*collection, Settings().texts, Settings().blocks);
            // A group of one item is captioned by that item instead of by the group.
            if (collection->items.size() == 1)
                text = ItemCaption(*collection->items.front(), Settings().texts, Settings().blocks);
            // For an empty key, what stands before the bracket is dropped: a caption of the form
            // "x[2]" becomes "[2]". With unnamed set, as for floors and a picked selection, the
            // caption stays whole.
            if (!unnamed && collection->key.IsEmpty()) text = text.Mid(text.Find(L'['));
            frame.AddNode(text, kindNode, std::make_unique<TreeItemSameName>(*collection));
        }
    }
}

}  // namespace

void CDoorWinFrame::BuildTree() {
    CDataTable& table = *table_;
    const Roots roots = PlanRoots(table);
    // Count and flag are cleared before the early return, so a scope without roots does not keep
    // the conflicts of the tree before it.
    conflictCount = 0;
    SetStatusFlag(kConflicts, false);
    if (roots.situations[0] == kNone) return;
    MarkDifferingLabels(table);
    const bool withOutside = roots.situations[2] != kNone && HasVisibleCurrentItems(table);
    std::array<HTREEITEM, 4> nodes{};
    for (int place = 0; place < 4; ++place) {
        const Situation situation = roots.situations[place];
        // Places 2 and 3 come and go together, depending on whether the current group has anything
        // visible. A skipped place keeps a null node, which the steps below test for.
        if (situation == kNone || (place >= 2 && !withOutside)) continue;
        nodes[place] = AddNode(RootText(situation), 0, RootItem(situation, &table));
    }

    // Root 0: everything in scope.
    const auto* root = static_cast<const TreeItemData*>(NodeData(nodes[0]));
    const Situation first = roots.situations[0];
    // Floor nodes exist only under the two project roots; elsewhere the setting has no effect.
    const bool byFloor = Settings().byFloor && (first == kAllProject || first == kProjectThisDrawing);
    if (byFloor) {
        for (const auto& floor : table.floors) {
            // Entries of the floor list can be null, and under the root of this drawing the floors
            // of other drawings are passed over.
            if (!floor || (first == kProjectThisDrawing && !floor->inCurrentDrawing)) continue;
            const HTREEITEM floorNode =
                AddNode(FloorCaption(*floor), nodes[0], std::make_unique<TreeItemFloor>(floor.get()));
            AddKindNodes(*this, floorNode, CollectSingly(*floor), true);
        }
    } else {
        AddKindNodes(*this, nodes[0], CollectionsOf(*root), first == kPicked);
    }

    // The conflicts.
    for (const int place : {1, 3}) {
        if (!nodes[place]) continue;
        Collections conflicts = CollectionsOf(*static_cast<const TreeItemData*>(NodeData(nodes[place])));
        // Counted before the collections are moved into the nodes. The total covers both conflict
        // roots: 3 in the first and 2 in the second give 5.
        conflictCount += CountConflicting(conflicts);
        AddKindNodes(*this, nodes[place], std::move(conflicts), false);
    }
    // Filled straight from the current group, which holds just the openings that LoadFromProject
    // found on no floor.
    if (nodes[2]) AddKindNodes(*this, nodes[2], CollectSingly(table.current), false);
    SetStatusFlag(kConflicts, conflictCount != 0);
    // The roots are expanded last, once their children are in place.
    for (const HTREEITEM node : nodes)
        if (node) Tree().Expand(node);
}

void CDoorWinFrame::SelectFirstRoot() {
    const std::vector<HTREEITEM> roots = Tree().GetChildren();
    if (!roots.empty()) Tree().SelectItem(roots.front());
}

void CDoorWinFrame::OnSelChanged() {
    const HTREEITEM selected = Tree().GetSelectedItem();
    // The cast yields null for a node without data, and the grid then keeps its rows, as it does
    // when the table is no longer current.
    auto* item = dynamic_cast<TreeItemData*>(NodeData(selected));
    if (!IsTableCurrent() || !item) return;
    grid_.FillGrid(item);
    // Only a label node makes its first row current, and the count is tested because the fill can
    // leave the grid without rows.
    if (item->GetType() == kLabelItem && grid_.GetRowNum() > 0) grid_.SetCurRowIndex(0);
}

}  // namespace NDoorWinCheck
