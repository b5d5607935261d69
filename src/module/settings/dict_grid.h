// TDictGrid: the settings dictionary as a tree grid, one row for each item. In normal mode only values change; in
// structure mode names, types and descriptions change too, and rows may be added and removed.
#pragma once

#include "package/services/settings_dict.h"
#include "package/widgets/grid.h"

// What a row knows beyond its texts.
struct TDictRowData : WRowData {
    int type = kDictUnknown;
    std::vector<CString> options;  // of a choice, in their order
};

class TDictGrid : public WDGrid {
public:
    enum Column { kName, kValue, kType };
    // The description follows the type in structure mode, the value otherwise.
    enum DescriptionAt { kDescriptionAfterValue = kValue + 1, kDescriptionAfterType = kType + 1 };

    explicit TDictGrid(bool structureMode) : structure_(structureMode) {}

    // Makes the columns and the window in the dialog's slot, and fills it.
    void Setup(const CWnd* dialog, int slotId, const TWDict& dict);
    void Fill(const TWDict& dict);
    // Appends an item for each row that makes one; rows without a name or a type are dropped.
    void ToDict(TWDict& dict) const;

protected:
    bool OnBeforeEdit(WDGridCell& cell) override;
    void OnCellComboString(const WDGridCell& cell, std::vector<CString>& choices) override;
    bool OnModified(WDGridCell& cell, CString& text) override;
    // In structure mode a new row is typed at once: by its type cell, else as a whole number "0".
    void OnInsertRow(WDGridRow& row) override;

private:
    void TypeNewLeaf(WDGridRow& row);
    int DescriptionColumn() const { return structure_ ? kDescriptionAfterType : kDescriptionAfterValue; }
    void FillRows(WDGridRow* parent, const TWDict& dict);
    // The rows from `row` on at that level, into the folder; answers the first row after them.
    int RowsToDict(int row, int level, TWDict& dict) const;
    // A row's data; in structure mode a row that the user added gets it from its type cell.
    TDictRowData RowData(const WDGridRow& row) const;

    bool structure_;
};
