// The page 图纸 of the project palette: the project's drawings by category, as a tree. Every change is made in the
// project at once; a drawing added records the project in its file, and one removed clears that record.
#pragma once

#include <functional>
#include <map>

#include "host/ui/controls.h"
#include "host/ui/tree_drag.h"
#include "package/floors/project.h"

class CDialog;

class TFileManager {
public:
    enum class Kind { Project, Category, Drawing };
    // What each tree item shows.
    struct Record {
        Kind kind;
        TProjectItem* projectItem;       // the group "图纸" for the root
        TProjectGroupItem* parentGroup;  // null for the root
    };
    // Context menu commands.
    enum Command {
        kAddAfter = 1,
        kRemoveDrawing = 2,
        kOpen = 3,
        kAddInto = 4,
        kRemoveCategory = 6,
        kRename = 7,
        kExpand = 8,
        kCollapse = 9,
        kAddSubCategory = 10,
        kAddCategoryAfter = 11,
        kExpandAll = 12,
        kCollapseAll = 13,
    };

    TFileManager(CDialog& page, int treeId, std::function<void(const CString&)> preview);

    // Shows the open project's drawing group; disables the page without a project.
    void Fill();
    // Adds the floor table's drawings to the category "平面图", which is made when missing.
    void SyncPlanDrawings();
    CTreeCtrl Tree() const;

private:
    void ShowMenu(HTREEITEM item);
    void Run(Command command);
    HTREEITEM InsertSubtree(TProjectItem& item, HTREEITEM parent, HTREEITEM after);
    HTREEITEM InsertItem(TProjectItem& item, HTREEITEM parent, HTREEITEM after);
    void RemoveItem(HTREEITEM item);
    void AddDrawings(HTREEITEM target, bool after);
    void AddCategory(HTREEITEM target, bool after);
    void StartRename(HTREEITEM item);
    void EndRename(ui::EventArgs& args);
    void SetAllExpanded(HTREEITEM item, bool expand);
    // Dragging: where a drop may land, and the move in the tree and the project.
    std::optional<DropPlace> ClassifyDrop(HTREEITEM target, int y, int height) const;
    void Drop(HTREEITEM dragged, HTREEITEM target, DropPlace place);
    void ForgetSubtree(HTREEITEM item);
    const Record* RecordOf(HTREEITEM item) const;

    CDialog& page_;
    int treeId_;
    std::function<void(const CString&)> preview_;
    std::map<HTREEITEM, Record> records_;
};
