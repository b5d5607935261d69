// 图块统计: the counted block references in a tree of block names and counts, beside the drawing. A selected row's
// references are highlighted and stepped through; a row is split into groups by attribute values; ticked rows make a
// statistics table.
#pragma once

#include <map>

#include "host/ui/column_tree.h"
#include "module/blocks/block_statistics.h"
#include "package/widgets/dialog_bases.h"

class CBlkStatisticsDlg : public CModelessDialog {
public:
    enum {
        IDD = 6245,
        kFilter = 5705,
        kClearFilter = 66560,
        kPrevious = 6236,
        kNext = 6238,
        kTableMode = 6237,
        kBrowseMode = 6235,
        kTree = 6304,
        kShowNested = 6305,
        kReextract = 6232,
        kLegend = 5667,
        kInsertTable = 6230,
    };
    enum class Mode { Samples = 0, AllBlocks = 1 };

    explicit CBlkStatisticsDlg(Mode mode);
    ~CBlkStatisticsDlg() override;

    // The blocks, in step with the references, spare opening them again to count them; they may be left empty.
    void SetTopLevelList(ReferenceList references, BlockList blocks = {}) {
        topLevel_ = std::move(references);
        topLevelBlocks_ = std::move(blocks);
    }
    void SetNestedList(ReferenceList references, BlockList blocks = {}) {
        nested_ = std::move(references);
        nestedBlocks_ = std::move(blocks);
    }
    void FillTree();

protected:
    void OnInitDialog() override;
    void OnClose() override;

private:
    struct MenuEntry {
        int id;
        CString text;
        bool checked = false;
    };
    struct ItemRecord {
        CString text;
        CString count;
        bool checked = false;
    };

    CColumnTreeCtrl Tree() const { return Item<CColumnTreeCtrl>(kTree); }
    CString KeyOf(HTREEITEM item) const;
    HTREEITEM AddRow(const CString& text, const CString& count, HTREEITEM parent, HTREEITEM after = 0);
    void ApplyMode();
    void OnSelChanged();
    void ShowHighlight(const ReferenceList& references);
    void ClearSelectionHighlight();
    void Step(int direction);
    void ShowGroupMenu();
    void RegroupItem(HTREEITEM item, std::optional<int> command);
    void OnBoxClicked(HTREEITEM item);
    void SetTableMode(bool table);
    void ReextractBlocks();
    void InsertStatisticsTable();
    void OnFilterChanged();
    void RestoreFromSnapshot();
    void LoadLayout();
    void SaveLayout() const;

    Mode mode_;
    ReferenceList topLevel_;
    ReferenceList nested_;
    BlockList topLevelBlocks_;
    BlockList nestedBlocks_;
    CountMap counts_;
    std::map<CString, std::vector<MenuEntry>> menus_;  // by the block row's name
    std::vector<std::pair<ItemRecord, std::vector<ItemRecord>>> snapshot_;
    bool snapshotTaken_ = false;
    bool browseBeforeFilter_ = true;
    bool tableMode_ = false;
    HTREEITEM highlighted_ = 0;
    HighlightCopies copies_;               // of the highlighted row's occurrences inside other blocks
    std::vector<AcDbExtents> navigation_;  // what A and B zoom to
    int position_ = -1;
    int nextCommand_ = kClearFilter + 1;
};

// The open window, or null.
extern CBlkStatisticsDlg* g_blockStatisticsDlg;

void TBlkStatistics();
