// The door and window check window, which TValidOp shows beside the drawing: the tree of the check at the left, the
// grid of openings at the right, the status of the check below, and the buttons that read, pick and write back.
#pragma once

#include <array>

#include "module/doorwin_check/check_items.h"
#include "package/widgets/check_window.h"
#include "package/widgets/preview.h"

namespace NDoorWinCheck {

class CDoorWinFrame;

// The grid of the check window.
class CPropGrid : public WDGrid {
public:
    explicit CPropGrid(CDoorWinFrame& frame) : frame_(frame) {}

    void FillGrid(TreeItemData* item);
    void ClearGrid();
    void RefreshRows();
    void WriteBackRows();
    bool HasPendingEdits() const;
    // The column that shows a property, or -1.
    int ColumnOf(EShowItem item) const;
    EShowItem ItemOf(int column) const { return columns_.at(column); }

protected:
    bool OnBeforeEdit(WDGridCell& cell) override;
    void OnCellComboString(const WDGridCell& cell, std::vector<CString>& choices) override;
    bool OnModified(WDGridCell& cell, CString& text) override;
    void OnDataChanged() override;
    void OnCurChanged() override;
    void OnBeforeRefresh(WDGridCell& cell) override;

private:
    void SetUpColumns(const std::vector<int>& kinds);
    void AddKindLists(const Collections& collections, WDGridRow* parent, bool headers);
    void AddGroup(const CWidItem& group, WDGridRow* parent);
    void FillOpeningRow(WDGridRow& row, const GridItemOneItem& item);
    void MergeIntoGroup(WDGridRow& group);
    void Relabel(WDGridRow& row, EShowItem edited, const CString& text, bool isGroup);
    void SetTrapezoidEditable(WDGridRow& row, bool editable, bool empty);
    void ZoomTo(const GridItemOneItem& item);
    bool IsOpeningRowEditable(const GridItemOneItem& item) const;

    CDoorWinFrame& frame_;
    std::vector<EShowItem> columns_;
    int mask_ = 0;
};

class CDoorWinFrame : public CCheckWindow {
public:
    enum Id {
        IDD = 2098,
        kUpdate = 1,  // 更新原图
        kExtract = 2,
        kPickRange = 3,
        kSettings = 4,
        kPreview2D = 5,
        kPreview3D = 6,
        kStatus = 7,
        kGrid = 2113,
        kTree = 2114,
    };
    enum StatusCode {
        kConflicts = 0,
        kNoFloorTable = 1,
        kNoOpening = 2,
        kOtherDrawingRow = 3,
        kUnlabelled = 4,
        kPendingEdits = 5,
        kSharedBlock = 6,
        kOutsideProject = 7,
    };

    CDoorWinFrame();
    ~CDoorWinFrame() override;

    bool CreateFrame();
    void RefreshData();
    void UpdateStatusFlags();
    void SetStatusFlag(int code, bool on);
    void ShowStatusText();
    void ResetFrameState();
    bool IsTableCurrent() const;
    void DropStaleTable();
    void ApplyDisplaySettings();
    // After the settings dialog: rebuilds the tree, or refills the grid.
    void ApplySettings(bool scopeChanged, bool columnsChanged);
    void SetPreview2D(const CString& style);
    void SetPreview3D(const CString& style);
    void ClearPreviews();

    CDataTable* Table() const { return table_.get(); }
    CPropGrid& Grid() { return grid_; }

    // ---- The tree
    void BuildTree();
    void SelectFirstRoot();
    void OnSelChanged();

    TreeItemData* currentRowItem = nullptr;
    int conflictCount = 0;
    int unlabelledCount = 0;

protected:
    void OnInitDialog() override;
    void OnFocusRegained() override;
    void OnUndone() override;

private:
    void Extract();
    void PickRange();
    void WriteBack();
    void PickStyle(bool twoD);
    void ReplaceTable(std::unique_ptr<CDataTable> fresh);
    // Reads the drawings again into a fresh table.
    void ReadAgain();
    // The status of a table just read or written: no edits are pending.
    void ShowFreshStatus();
    void PaintPreview(CGsPreviewCtrl& preview, const CString& style);

    std::unique_ptr<CDataTable> table_;
    CPropGrid grid_;
    CGsPreviewCtrl preview2D_;
    CGsPreviewCtrl preview3D_;
    CString style2D_;
    CString style3D_;
    std::array<bool, 8> flags_{};
};

// What a root or a floor of the tree stands for, by kind and label.
Collections CollectionsOf(const TreeItemData& item);

}  // namespace NDoorWinCheck

// The one check window, or null before the first TValidOp.
extern NDoorWinCheck::CDoorWinFrame* g_pDoorWinFrame;
