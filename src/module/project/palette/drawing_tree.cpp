/*
 * Shows the project's drawing group as a tree and applies adding, removing, moving and renaming
 * there to the project's own items. Menu choices, keys and the double click end in Run, which acts
 * on the selected tree item. Each tree handle has an entry in records_ that links it to its
 * project item and to the group holding that item. The groups own the items and the records only
 * point at them, so a record must be dropped when its item or its handle goes. Fill has to build
 * the tree before the other operations find anything to act on.
 */
#include "module/project/palette/drawing_tree.h"

#include <algorithm>

#include "host/base/path.h"
#include "host/commands/file_commands.h"
#include "host/editor/document.h"
#include "host/editor/prompts.h"
#include "host/ui/dialog.h"
#include "host/ui/menu.h"
#include "package/floors/project_drawings.h"
#include "package/widgets/select_files.h"

namespace {

// Indexed by the integer value of Kind, so the order here must follow that enum.
constexpr const char* kIcons[] = {"project_root", "project_category", "project_drawing"};

bool IsDrawingOpen() {
    return curDoc() != nullptr;
}

// Compares by identity, not by name, and looks only at direct members: an item inside a nested
// group gives -1.
int IndexIn(const TProjectGroupItem& group, const TProjectItem* item) {
    for (int i = 0; i < group.GetLength(); ++i)
        if (group.GetAt(i).get() == item) return i;
    return -1;
}

// The group deletes at its cursor, so the cursor is moved to the item first. The group owns its
// members, so pointers to the item are dead afterwards.
void DeleteFrom(TProjectGroupItem& group, const TProjectItem* item) {
    if (const int index = IndexIn(group, item); index >= 0) {
        group.MoveTo(index);
        group.DelCur();
    }
}

}  // namespace

TFileManager::TFileManager(CDialog& page, int treeId, std::function<void(const CString&)> preview)
    : page_(page), treeId_(treeId), preview_(std::move(preview)) {
    page_.On(treeId_, ui::Event::ContextMenu, [this](ui::EventArgs& args) { ShowMenu(args.item); });
    page_.On(treeId_, ui::Event::EndRename, [this](ui::EventArgs& args) { EndRename(args); });
    page_.On(treeId_, ui::Event::DoubleClick, [this](ui::EventArgs&) { Run(kOpen); });
    page_.On(treeId_, ui::Event::Select, [this](ui::EventArgs& args) {
        const Record* record = RecordOf(args.item);
        const bool drawing = record && record->kind == Kind::Drawing;
        // The root and the categories send an empty path, so the callback is told when no drawing
        // is selected.
        preview_(drawing ? g_project.GetDwgFullName(record->projectItem->GetName()) : CString());
    });
    page_.OnKey(treeId_, VK_DELETE, [this] {
        const Record* record = RecordOf(Tree().GetSelectedItem());
        if (record && record->kind == Kind::Drawing) Run(kRemoveDrawing);
        if (record && record->kind == Kind::Category) Run(kRemoveCategory);
    });
    page_.OnKey(treeId_, VK_F2, [this] {
        const Record* record = RecordOf(Tree().GetSelectedItem());
        if (record && record->kind == Kind::Category) Run(kRename);
    });
}

CTreeCtrl TFileManager::Tree() const {
    return page_.Item<CTreeCtrl>(treeId_);
}

// Null for an unknown handle, including 0, under which no record is ever stored. The pointer leads
// into records_ and must not be used once that entry is erased.
const TFileManager::Record* TFileManager::RecordOf(HTREEITEM item) const {
    const auto found = records_.find(item);
    return found == records_.end() ? nullptr : &found->second;
}

// Rebuilds the whole tree from the project. The old handles become void, so their records are
// cleared along with the items. Without a floor group the tree is disabled; without a drawing
// group it stays empty.
void TFileManager::Fill() {
    CTreeCtrl tree = Tree();
    EnableTreeDrag(tree,
                   {[this](HTREEITEM target, int y, int height) { return ClassifyDrop(target, y, height); },
                    [this](HTREEITEM dragged, HTREEITEM target, DropPlace place) { Drop(dragged, target, place); }});
    tree.DeleteAllItems();
    records_.clear();
    page_.Enable(treeId_, g_project.GetGroup(kFloorGroup) != nullptr);
    TProjectGroupItem* drawings = g_project.GetGroup(kDrawingGroup);
    if (!drawings) return;
    // The root bears the project's name.
    const CString name = drawings->GetName();
    // InsertItem takes the label from the item's name, so the group bears the project's title just
    // for the insertion and then gets its stored name back.
    drawings->SetName(PathTitle(g_project.GetFileFullName()));
    const HTREEITEM root = InsertSubtree(*drawings, 0, 0);
    drawings->SetName(name);
    tree.Expand(root);
}

// Gives the category 平面图 the drawing of each named floor it does not list yet, first creating the
// category if the root has no child of that name. It only adds: a drawing whose floor is gone
// stays listed.
void TFileManager::SyncPlanDrawings() {
    CTreeCtrl tree = Tree();
    TProjectGroupItem* drawings = g_project.GetGroup(kDrawingGroup);
    const std::vector<HTREEITEM> roots = tree.GetChildren(0);
    if (!drawings || roots.empty()) return;
    const HTREEITEM root = roots.front();
    HTREEITEM plans = tree.FindChild(root, L"平面图");
    if (!plans) {
        auto category = std::make_unique<TProjectGroupItem>(L"平面图");
        // The reference stays valid after the move below, because only the pointer changes hands
        // and the object stays where it is.
        TProjectItem& added = *category;
        drawings->AddTail(std::move(category));
        plans = InsertItem(added, root, 0);
    }
    const Record* record = RecordOf(plans);
    // The child found by name could be a drawing; the cast then gives null and nothing is added.
    auto* group = record ? dynamic_cast<TProjectGroupItem*>(record->projectItem) : nullptr;
    if (!group) return;
    for (const TProjectFloor* floor : g_project.GetFloors()) {
        const CString& name = floor->GetName();
        if (name.IsEmpty() || group->FindItem(name)) continue;
        // The project is written into the drawing before the drawing is listed. If that fails the
        // floor is left out, and since it is still absent from the group, the next call tries it
        // again.
        if (!WritePrjToDwg(g_project.GetFileFullName(), g_project.GetDwgFullName(name))) continue;
        auto file = std::make_unique<TProjectFile>(name);
        TProjectItem& added = *file;
        group->AddTail(std::move(file));
        InsertItem(added, plans, 0);
    }
    tree.Expand(plans);
}

// Works depth first. Passing 0 as the place puts each member behind the ones before it, so the
// tree keeps the group's order. If a group gets no tree item, its members are skipped too, as they
// would have no parent.
HTREEITEM TFileManager::InsertSubtree(TProjectItem& item, HTREEITEM parent, HTREEITEM after) {
    const HTREEITEM inserted = InsertItem(item, parent, after);
    if (auto* group = dynamic_cast<TProjectGroupItem*>(&item); group && inserted)
        for (const auto& member : *group)
            InsertSubtree(*member, inserted, 0);
    return inserted;
}

// The kind follows from place and type: no parent makes a Project, a group below a parent a
// Category, and the rest are Drawings. The parent needs its record beforehand, because parentGroup
// is read from it. For the root parentGroup stays null, and by this Drop and EndRename refuse it.
// An item with an empty name gets no tree item and the result is 0.
HTREEITEM TFileManager::InsertItem(TProjectItem& item, HTREEITEM parent, HTREEITEM after) {
    if (item.GetName().IsEmpty()) return 0;
    const bool group = dynamic_cast<TProjectGroupItem*>(&item) != nullptr;
    const Kind kind = !parent ? Kind::Project : group ? Kind::Category : Kind::Drawing;
    const Record* above = RecordOf(parent);
    CTreeCtrl tree = Tree();
    const HTREEITEM inserted = tree.InsertItem(item.GetName(), parent, after);
    if (!inserted) return 0;
    tree.SetItemIcon(inserted, kIcons[int(kind)]);
    records_[inserted] = {kind, &item, above ? dynamic_cast<TProjectGroupItem*>(above->projectItem) : nullptr};
    return inserted;
}

void TFileManager::RemoveItem(HTREEITEM item) {
    CTreeCtrl tree = Tree();
    // Children go first: deleting a group destroys its members, and the children's records would
    // then point at dead items.
    for (const HTREEITEM child : tree.GetChildren(item))
        RemoveItem(child);
    if (const Record* record = RecordOf(item)) {
        // The project path in the drawing is overwritten with an empty one while the item still
        // exists to give its name; DeleteFrom destroys it.
        if (record->kind == Kind::Drawing) WritePrjToDwg(L"", g_project.GetDwgFullName(record->projectItem->GetName()));
        if (record->parentGroup) DeleteFrom(*record->parentGroup, record->projectItem);
        records_.erase(item);
    }
    tree.DeleteItem(item);
}

void TFileManager::ShowMenu(HTREEITEM item) {
    CTreeCtrl tree = Tree();
    CMenu menu;
    // A click beside the items offers only the commands that concern the whole tree.
    if (!item) {
        menu.AppendMenu(kExpandAll, L"全部展开");
        menu.AppendMenu(kCollapseAll, L"全部收拢");
    } else {
        const Record* record = RecordOf(item);
        if (!record || !record->projectItem) return;
        tree.SetFocus();
        // Run works on the selection, so the clicked item has to be selected before a command is
        // chosen.
        tree.SelectItem(item);
        const bool open = IsDrawingOpen();
        switch (record->kind) {
            case Kind::Project:
                if (open) menu.AppendMenu(kAddInto, L"添加图纸...");
                menu.AppendMenu(kAddSubCategory, L"添加子类别");
                break;
            case Kind::Category: {
                const bool hasChildren = !tree.GetChildren(item).empty();
                if (hasChildren && tree.IsExpanded(item))
                    menu.AppendMenu(kCollapse, L"收拢");
                else
                    menu.AppendMenu(kExpand, L"展开", hasChildren);
                menu.AppendSeparator();
                if (open) menu.AppendMenu(kAddInto, L"添加图纸...");
                menu.AppendMenu(kAddCategoryAfter, L"添加类别");
                menu.AppendMenu(kAddSubCategory, L"添加子类别");
                menu.AppendSeparator();
                menu.AppendMenu(kRename, L"重命名");
                if (open) menu.AppendMenu(kRemoveCategory, L"移除");
                break;
            }
            case Kind::Drawing:
                menu.AppendMenu(kOpen, L"打开");
                if (open) {
                    menu.AppendSeparator();
                    menu.AppendMenu(kAddAfter, L"添加图纸...");
                    menu.AppendMenu(kRemoveDrawing, L"移除");
                }
                break;
        }
    }
    if (const int chosen = menu.TrackPopupMenu()) Run(Command(chosen));
}

void TFileManager::Run(Command command) {
    CTreeCtrl tree = Tree();
    const HTREEITEM item = tree.GetSelectedItem();
    // These two need no selected item, so they are handled before the record is looked up.
    if (command == kExpandAll || command == kCollapseAll) {
        for (const HTREEITEM root : tree.GetChildren(0))
            SetAllExpanded(root, command == kExpandAll);
        // Collapsed, the project itself is selected: a drawing hidden under it must not be the one the Delete key
        // removes.
        if (const std::vector<HTREEITEM> roots = tree.GetChildren(0); command == kCollapseAll && !roots.empty())
            tree.SelectItem(roots.front());
        return;
    }
    const Record* record = RecordOf(item);
    if (!record) return;
    switch (command) {
        case kAddAfter:
            return AddDrawings(item, true);
        case kAddInto:
            return AddDrawings(item, false);
        case kRemoveDrawing:
            if (IsDrawingOpen() && record->kind == Kind::Drawing) RemoveItem(item);
            return;
        case kRemoveCategory:
            if (record->kind == Kind::Category) RemoveItem(item);
            return;
        case kOpen:
            if (record->kind == Kind::Drawing) OpenProjectDwg(g_project.GetDwgFullName(tree.GetItemText(item)));
            return;
        case kRename:
            return StartRename(item);
        case kExpand:
        case kCollapse:
            return tree.Expand(item, command == kExpand);
        case kAddSubCategory:
            return AddCategory(item, false);
        case kAddCategoryAfter:
            return AddCategory(item, true);
        default:
            return;
    }
}

void TFileManager::SetAllExpanded(HTREEITEM item, bool expand) {
    CTreeCtrl tree = Tree();
    for (const HTREEITEM child : tree.GetChildren(item))
        SetAllExpanded(child, expand);
    tree.Expand(item, expand);
}

// Turns the height of the pointer within the target's row into a drop place. For a category 16
// high, 0-3 is before, 4-11 into and 12-15 after. A drawing holds nothing, so it has only the two
// halves; at a height of 17 the middle line, 8, belongs to neither. The project accepts only drops
// into it, having no siblings.
std::optional<DropPlace> TFileManager::ClassifyDrop(HTREEITEM target, int y, int height) const {
    const Record* record = RecordOf(target);
    if (!record) return std::nullopt;
    switch (record->kind) {
        case Kind::Project:
            return DropPlace::Into;
        case Kind::Category:
            if (y < height / 4) return DropPlace::Before;
            return y >= height - height / 4 ? DropPlace::After : DropPlace::Into;
        case Kind::Drawing:
            if (y < height / 2) return DropPlace::Before;
            return y >= height - height / 2 ? std::optional(DropPlace::After) : std::nullopt;
    }
    return std::nullopt;
}

// Drops the records alone and leaves the project items and the drawing files untouched. A move
// needs just that, whereas RemoveItem would delete the items.
void TFileManager::ForgetSubtree(HTREEITEM item) {
    for (const HTREEITEM child : Tree().GetChildren(item))
        ForgetSubtree(child);
    records_.erase(item);
}

// Moves the item within the project first and then rebuilds its part of the tree. The checks come
// before the first change, so a refused drop leaves the project as it was. The root has no
// parentGroup and cannot be dragged.
void TFileManager::Drop(HTREEITEM dragged, HTREEITEM target, DropPlace place) {
    const Record* moved = RecordOf(dragged);
    const Record* onto = RecordOf(target);
    if (!moved || !onto || dragged == target || !moved->parentGroup) return;
    CTreeCtrl tree = Tree();
    const bool into = place == DropPlace::Into;
    const HTREEITEM parent = into ? target : tree.GetParentItem(target);
    const Record* above = RecordOf(parent);
    auto* group = above ? dynamic_cast<TProjectGroupItem*>(above->projectItem) : nullptr;
    if (!group) return;
    // The group that receives the item may not hold another of its name.
    for (const auto& member : *group)
        if (member.get() != moved->projectItem && member->GetName() == moved->projectItem->GetName()) return;
    tree.Expand(target);
    // Walks from the receiving parent up to the root. Meeting the dragged item on the way means it
    // would land inside itself, and taking it out would cut the receiving group off from the
    // project.
    for (HTREEITEM up = parent; up; up = tree.GetParentItem(up))
        if (up == dragged) return;

    TProjectGroupItem& from = *moved->parentGroup;
    const int index = IndexIn(from, moved->projectItem);
    from.MoveTo(index);
    // The item is moved out of its slot before DelCur removes the slot; otherwise it would be
    // destroyed with it.
    std::unique_ptr<TProjectItem> item = std::move(from.GetCurData());
    from.DelCur();
    // The index is taken after the removal, so a move within one group comes out right. Dragging A
    // behind C in A, B, C leaves B, C; C is at 1, the item goes in at 2, and the order is B, C, A.
    const int at = into ? group->GetLength() : IndexIn(*group, onto->projectItem) + (place == DropPlace::After ? 1 : 0);
    TProjectItem& kept = *item;
    group->Insert(at, std::move(item));

    HTREEITEM after = 0;
    if (place == DropPlace::After) after = target;
    if (place == DropPlace::Before) {
        const std::vector<HTREEITEM> siblings = tree.GetChildren(parent);
        const auto found = std::find(siblings.begin(), siblings.end(), target);
        after = found == siblings.begin() ? CTreeCtrl::kFirst : *(found - 1);
        // The dragged item is about to be deleted and cannot serve as the predecessor, so the one
        // before it is used. Dragging B before C in A, B, C goes behind A; dragging A before B
        // goes to the front.
        if (after == dragged) after = found - 1 == siblings.begin() ? CTreeCtrl::kFirst : *(found - 2);
    }
    // The old handles go before the new subtree is made. The project items did not change address,
    // so InsertSubtree can record them anew under new handles.
    ForgetSubtree(dragged);
    tree.DeleteItem(dragged);
    const HTREEITEM copy = InsertSubtree(kept, parent, after);
    tree.SelectItem(copy);
}

void TFileManager::AddDrawings(HTREEITEM target, bool after) {
    // Run has already made sure that the record exists. A copy is kept because InsertItem adds to
    // records_ during the loop.
    const Record record = *RecordOf(target);
    TProjectGroupItem* group = after ? record.parentGroup : dynamic_cast<TProjectGroupItem*>(record.projectItem);
    if (!group) return;
    std::vector<CString> paths;
    if (!SelectDwgFiles(paths, nullptr, g_project.GetFilePath(), L"选择图纸")) return;

    CTreeCtrl tree = Tree();
    const HTREEITEM parent = after ? tree.GetParentItem(target) : target;
    HTREEITEM previous = after ? target : 0;
    // The place in the group comes from the group itself, not from the tree, since members with
    // empty names have no tree item and would shift the count.
    int index = after ? IndexIn(*group, record.projectItem) + 1 : group->GetLength();
    for (const CString& path : paths) {
        const CString name = g_project.GetDwgRelativeName(path);
        // A name the group already holds is reported and skipped, and the remaining paths are
        // still added.
        if (group->FindItem(name)) {
            acutPrintf(L"\n%s 项已存在\n", name);
            continue;
        }
        // A drawing open but not yet saved, such as a new 3D model, records the project too.
        if ((FileExists(path) || DocumentAt(path)) && !WritePrjToDwg(g_project.GetFileFullName(), path)) {
            AfxMessageBox(Format(L"无法将文件:%s加入工程!请检查文件是否只读.", path));
            continue;
        }
        auto file = std::make_unique<TProjectFile>(name);
        TProjectItem& added = *file;
        group->Insert(index++, std::move(file));
        const HTREEITEM inserted = InsertItem(added, parent, previous);
        // Moving the predecessor along keeps several new drawings in the order chosen. When adding
        // into a group, previous stays 0 and each one goes to the end.
        if (after) previous = inserted;
    }
    tree.SelectItem(target);
    if (!after) tree.Expand(target);
}

void TFileManager::AddCategory(HTREEITEM target, bool after) {
    const Record record = *RecordOf(target);
    TProjectGroupItem* group = after ? record.parentGroup : dynamic_cast<TProjectGroupItem*>(record.projectItem);
    if (!group) return;
    CTreeCtrl tree = Tree();
    const HTREEITEM parent = after ? tree.GetParentItem(target) : target;
    CString name;
    // The empty name forces the first pass, and counting goes on until no child of the parent
    // bears the name: with (1) and (2) taken, the result is (3).
    for (int number = 1; name.IsEmpty() || tree.FindChild(parent, name); ++number)
        name = Format(L"新建项目 (%d)", number);

    auto category = std::make_unique<TProjectGroupItem>(name);
    TProjectItem& added = *category;
    group->Insert(after ? IndexIn(*group, record.projectItem) + 1 : group->GetLength(), std::move(category));
    const HTREEITEM inserted = InsertItem(added, parent, after ? target : 0);
    tree.Expand(parent);
    tree.SelectItem(inserted);
    // The category is already in the project under its generated name, so a refused rename simply
    // leaves it with that name.
    StartRename(inserted);
}

void TFileManager::StartRename(HTREEITEM item) {
    const Record* record = RecordOf(item);
    if (!record || record->kind != Kind::Category) return;
    Tree().EditLabel(item);
}

void TFileManager::EndRename(ui::EventArgs& args) {
    const Record* record = RecordOf(args.item);
    // An empty text is vetoed, and so is renaming the root, which has no parent group.
    if (!record || !record->projectItem || !record->parentGroup || args.text.IsEmpty()) {
        args.veto = true;
        return;
    }
    for (const auto& sibling : *record->parentGroup) {
        const bool category = dynamic_cast<const TProjectGroupItem*>(sibling.get()) != nullptr;
        // Only other categories of the same group block a name. The item itself is left out of the
        // comparison, so confirming an unchanged name passes.
        if (sibling.get() != record->projectItem && category && sibling->GetName() == args.text) {
            args.veto = true;
            return;
        }
    }
    record->projectItem->SetName(args.text);
}
