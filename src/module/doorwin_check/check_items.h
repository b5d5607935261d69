// What the nodes of the check tree and the rows of the check grid stand for.
#pragma once

#include "module/doorwin_check/check_data.h"
#include "package/widgets/grid.h"

namespace NDoorWinCheck {

enum ItemType {
    kProjectRoot = 0,
    kDrawingRoot = 1,
    kSelectionRoot = 2,  // a range selection, or the openings of this drawing outside the project's floors
    kConflictRoot = 3,
    kFloorItem = 4,
    kKindItem = 5,
    kLabelItem = 6,
    kOpeningItem = 7,
};

// What a conflict root gathers.
enum ConflictScope { kProjectConflicts = 0, kSelectionConflicts = 1, kDrawingConflicts = 2, kFloorConflicts = 3 };

struct TreeItemData : WRowData {
    virtual int GetType() const = 0;
    virtual int GetKind() const { return kNoKind; }
    // The record of every opening that the item covers takes the style; the drawing takes it at the next write-back.
    virtual void Set2DStyle(const CString& /*style*/) {}
    virtual void Set3DStyle(const CString& /*style*/) {}
};

struct TreeItemProj : TreeItemData {
    TreeItemProj(CDataTable* table, bool byFloor) : table(table), byFloor(byFloor) {}
    int GetType() const override { return kProjectRoot; }
    CDataTable* table;
    bool byFloor;
};

struct TreeItemDWG : TreeItemData {
    TreeItemDWG(CDataTable* table, bool byFloor, bool asFloor) : table(table), byFloor(byFloor), asFloor(asFloor) {}
    int GetType() const override { return kDrawingRoot; }
    CDataTable* table;
    bool byFloor;
    bool asFloor;  // the drawing is a floor drawing of the project
};

struct TreeItemNoProj : TreeItemData {
    explicit TreeItemNoProj(CDataTable* table) : table(table) {}
    int GetType() const override { return kSelectionRoot; }
    CDataTable* table;
};

struct TreeItemConflict : TreeItemData {
    TreeItemConflict(CDataTable* table, ConflictScope scope) : table(table), scope(scope) {}
    int GetType() const override { return kConflictRoot; }
    CDataTable* table;
    ConflictScope scope;
};

struct TreeItemFloor : TreeItemData {
    explicit TreeItemFloor(CGroup* floor) : floor(floor) {}
    int GetType() const override { return kFloorItem; }
    CGroup* floor;
};

// Applies a style to the records of these items.
void ApplyStyle(const std::vector<CItem*>& items, const CString& style, bool twoD);

struct TreeItemSameStyle : TreeItemData {
    explicit TreeItemSameStyle(std::vector<CWidItem> groups = {}) : groups(std::move(groups)) {}
    int GetType() const override { return kKindItem; }
    int GetKind() const override;
    void Set2DStyle(const CString& style) override;
    void Set3DStyle(const CString& style) override;
    std::vector<CWidItem> groups;
};

struct TreeItemSameName : TreeItemData {
    explicit TreeItemSameName(CWidItem group) : group(std::move(group)) {}
    int GetType() const override { return kLabelItem; }
    int GetKind() const override { return group.items.empty() ? kNoKind : group.items.front()->kind; }
    void Set2DStyle(const CString& style) override { ApplyStyle(group.items, style, true); }
    void Set3DStyle(const CString& style) override { ApplyStyle(group.items, style, false); }
    CWidItem group;
};

struct GridItemOneItem : TreeItemData {
    GridItemOneItem(EEntType kind, CItem* item, int index) : kind(kind), item(item), index(index) {}
    int GetType() const override { return kOpeningItem; }
    int GetKind() const override { return kind; }
    void Set2DStyle(const CString& style) override { Prop().style2d = style; }
    void Set3DStyle(const CString& style) override { Prop().style3d = style; }
    SOpeningProp& Prop() const { return item->props.at(index); }
    AcDbObjectId Id() const { return item->ids.at(index); }
    EEntType kind;
    CItem* item;
    int index;
};

}  // namespace NDoorWinCheck
