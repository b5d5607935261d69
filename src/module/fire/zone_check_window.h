// 分区校核: the compartment check window beside the drawing. The tree lists the compartments of the check table by
// number (and by floor); the grid shows the selected node's compartments with one row for each object, checks each
// number's pieces against each other, and zooms to the object of the current row; 标注结果 turns the grid into a table
// in the drawing. The window outlives its command: closing it only hides it, and the next TFireZoneCheck shows it.
#pragma once

#include <unordered_map>

#include <memory>

#include "module/fire/check_table.h"
#include "package/widgets/check_window.h"

inline constexpr int IDD_FIRE_ZONE_CHECK = 2103;

namespace NFireZoneCheck {

enum NodeKind : int { kNodeProject = 0, kNodeDwg = 1, kNodeFloor = 4, kNodeSameName = 6, kNodeOneItem = 7 };

// What a tree node or a grid row stands for.
struct TreeItemData : WRowData {
    virtual int GetType() const = 0;
};
struct TreeItemProj : TreeItemData {
    bool byFloor = false;
    int GetType() const override { return kNodeProject; }
};
struct TreeItemDWG : TreeItemData {
    bool byFloor = false;
    bool inProject = false;
    int GetType() const override { return kNodeDwg; }
};
struct TreeItemFloor : TreeItemData {
    CGroup* floor = nullptr;
    int GetType() const override { return kNodeFloor; }
};
struct TreeItemSameName : TreeItemData {
    CWidItem group;
    unsigned bits = 0;  // CheckBit
    int GetType() const override { return kNodeSameName; }
};
struct GridItemOneItem : TreeItemData {
    CItem* item = nullptr;
    int index = 0;
    const SFireZoneProp& Prop() const { return item->props[index]; }
    AcDbObjectId Id() const { return item->ids[index]; }
    int GetType() const override { return kNodeOneItem; }
};

// What the check of one number finds.
enum CheckBit : unsigned {
    kNumberMissing = 1,   // a piece with sub-zones has no sub-zone number
    kSystemConflict = 2,  // extinguishing systems that cannot be told as 局部
    kTotalsDiffer = 4,    // the pieces' labels carry different totals
    kSumDiffers = 8,      // the total is not the sum of the sub-zones' areas
    kLimitConflict = 16,  // two limits differ
    kLimitMissing = 32,   // a piece has no limit, and no two limits differ
};

struct GroupCheck {
    unsigned bits = 0;
    SFireZoneProp reference;  // the first piece's values, with local sprinklers and the first limit taken over
    double spraySum = 0;
    double subSum = 0;         // of the pieces, every piece of the number when wholeNumber
    bool wholeNumber = false;  // else the listed pieces may be one floor's share of the number
};
// The areas of all pieces of each number, by the number in capitals.
using NumberAreas = std::unordered_map<CString, double>;
NumberAreas SumAreasByNumber(const CDataTable& table);
// Checks the listed pieces of the number together. A list of one floor holds only part of a number that spans
// floors: with the areas of the whole table, its total is checked against all of the number's pieces.
GroupCheck CheckGroup(const CWidItem& group, const NumberAreas* wholeAreas = nullptr);
// The summary of the number in the grid's columns.
std::vector<CString> GroupRowTexts(const CWidItem& group, const GroupCheck& check);
// A piece's cell: 面积 shows the sub-zone's own area when it has sub-zones, and a missing limit reads 无规范限值.
CString ObjectCellText(const SFireZoneProp& prop, int column);
// The status lines of the set bits for the number.
CString StatusText(const CString& name, unsigned bits);

inline constexpr wchar_t kConflict[] = L"冲突";
inline constexpr wchar_t kNoCodeLimit[] = L"无规范限值";

class CFireZoneFrame;

class CPropGrid : public WDGrid {
public:
    explicit CPropGrid(CFireZoneFrame& frame) : frame_(frame) {}

protected:
    bool OnBeforeEdit(WDGridCell& cell) override;
    void OnCellComboString(const WDGridCell& cell, std::vector<CString>& choices) override;
    bool OnModified(WDGridCell& cell, CString& text) override;
    void OnDataChanged() override;
    void OnCurChanged() override;
    void OnBeforeRefresh(WDGridCell& cell) override;

private:
    CFireZoneFrame& frame_;
};

class CFireZoneFrame : public CCheckWindow {
public:
    enum Control { kTree = 2112, kGrid = 2113, kSettings = 2114, kExtract = 2115, kAnnotate = 2116, kStatus = 2117 };

    CFireZoneFrame();
    ~CFireZoneFrame() override;

    // Makes and shows the window; false, after a message, when it cannot be made.
    bool CreateFrame();
    // Reads the table at the first call; later, reads a fresh one and keeps it when something changed.
    void RefreshData();
    bool HasFireZones() const { return !noneInScope_; }
    // The table still belongs to the current drawing and project.
    bool IsCheckDataCurrent() const;

    CDataTable& Table() { return *table_; }
    CPropGrid& Grid() { return grid_; }
    void RewriteStatus();
    void RebuildTree();

protected:
    void OnInitDialog() override;
    void OnFocusRegained() override;

private:
    friend class CPropGrid;

    void BuildTree();
    // A node for each group that lists a compartment, by name.
    void AddGroupNodes(WidItems& groups, HTREEITEM parent);
    void SelectRoot();
    void OnTreeSelected();
    void ShowNode(const TreeItemData* node);
    void FillGroups(WidItems& groups, bool top = true);
    void FillGroup(const CWidItem& group);
    void AddFloorRow(const CGroup& floor);
    void RefreshTexts();
    void UpdateStatus();
    void ReadAgain();
    void RedrawListed();
    void RunSettings();
    void PlaceSummaryTable();
    void ZoomTo(AcDbObjectId id);

    std::unique_ptr<CDataTable> table_;
    NumberAreas areas_;  // of the table, taken when the tree is built from it
    CPropGrid grid_;
    CString groupName_;
    unsigned groupBits_ = 0;
    bool noneInScope_ = false;
    bool redrawn_ = false;
    std::pair<int, bool> builtFor_;  // the root's kind and 分层显示 that the tree shows
};

}  // namespace NFireZoneCheck

// While a window exists; null before the first TFireZoneCheck.
inline NFireZoneCheck::CFireZoneFrame* g_pFireZoneFrame = nullptr;
