// Two table dialogs of the sheet list that no command opens: 图纸目录, which lists the chosen sheets for editing
// and builds a sheet-list table of its own, and 表格内容, which edits the cell texts of a table.
#pragma once

#include "module/blocks/sheet_records.h"
#include "package/widgets/dialog_bases.h"
#include "package/widgets/grid.h"

class TDbSheet;

// One sheet with the file that holds it.
struct TListedSheet {
    TDrawing sheet;
    CString file;  // as the file grid shows it
};

// 序号 follows the rows after every edit, and 图号 sorts as drawing numbers do.
class DrawingListWDGrid : public WDGrid {
public:
    enum Column { kSerial, kNumber, kName, kSize, kFile, kRemark };
    void SortByNumber();
    std::vector<std::vector<CString>> Texts() const;
    void RenumberSerials();

protected:
    void OnDataChanged() override;
};

class CDrawingListNext : public ZudCAcUiDialog {
public:
    enum { IDD = 5058, kGrid = 5159, kSortByNumber = 5160, kBack = 5161 };
    // The code with which <<返回 ends the dialog.
    static constexpr int kBackCode = 1000;

    explicit CDrawingListNext(std::vector<TListedSheet> sheets);

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    DrawingListWDGrid grid_;
    std::vector<TListedSheet> sheets_;
};

// Rows of the grid's texts, column by column, as a table of 序号, 图号, 图纸名称, 图幅 and 备注; ";" in a name breaks
// its line. Null, having said why, when the text style cannot be made.
std::unique_ptr<TDbSheet> BuildDrawingListTable(const std::vector<std::vector<CString>>& rows);

// Rows before the fixed count can be neither deleted nor moved apart by an insertion.
class TSheetGrid : public WDGrid {
public:
    int fixedRows = 1;

protected:
    bool OnBeforeDeleteRow() override;
    bool OnBeforeInsertRow(int index, const WDGridRow&) override { return index >= fixedRows; }
};

class CGridSheetDlg : public ZudCAcUiDialog {
public:
    enum { IDD = 5156, kGrid = 5157 };
    // The table must stay open for write while the dialog runs.
    explicit CGridSheetDlg(TDbSheet& table);

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    TDbSheet& table_;
    TSheetGrid grid_;
};
