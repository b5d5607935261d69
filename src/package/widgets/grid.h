// WDGrid, the package's table control, with its columns, rows and cells. Indices start at 0; -1 is none.
#pragma once

#include <functional>

#include <memory>
#include <optional>
#include <vector>

#include "host/ui/window.h"

class GridView;
class WDGrid;
class WDGridRow;

// Base of what a dialog attaches to a row.
class WRowData {
public:
    virtual ~WRowData() = default;
};

class WDGridCell {
public:
    WDGridCell(WDGridRow& row, int column) : row_(&row), column_(column) {}

    const CString& GetText() const { return text_; }
    // Shows at once; calls no hook and leaves the modified mark alone.
    void SetText(const CString& text);
    int ToInt() const { return text_.ToInt(); }
    double ToDouble() const { return text_.ToDouble(); }

    WDGridRow& GetRow() const { return *row_; }
    int GetRowIndex() const;
    int GetColIndex() const { return column_; }

    void SetReadOnly(bool readOnly = true) { readOnly_ = readOnly; }
    // Also true when its row, its column or the grid is.
    bool IsReadOnly() const;
    // No colour is the usual one. Outside OnBeforeRefresh, follow with WDGrid::Refresh.
    void SetColors(std::optional<COLORREF> text, std::optional<COLORREF> background);

private:
    friend class GridView;

    WDGridRow* row_;
    int column_;
    CString text_;
    bool readOnly_ = false;
    std::optional<COLORREF> textColor_;
    std::optional<COLORREF> backColor_;
};

// A reference to a row or a cell holds until the row is deleted or a column is added.
class WDGridRow {
public:
    explicit WDGridRow(WDGrid& grid) : grid_(grid) {}
    WDGridRow(const WDGridRow&) = delete;

    // Throws std::out_of_range for a column that the grid lacks.
    WDGridCell& operator[](int column) { return cells_.at(column); }
    const WDGridCell& operator[](int column) const { return cells_.at(column); }
    std::vector<CString> GetTexts() const;
    int GetIndex() const { return index_; }
    WDGrid& GetGrid() const { return grid_; }

    void SetReadOnly(bool readOnly = true) { readOnly_ = readOnly; }
    bool IsReadOnly() const { return readOnly_; }
    void SetExtendData(std::unique_ptr<WRowData> data) { data_ = std::move(data); }
    template <class Data = WRowData>
    Data* GetExtendData() const {
        return dynamic_cast<Data*>(data_.get());
    }

    // Tree rows. A child is a row of the grid like any other, placed after its parent's earlier descendants, indented,
    // hidden while its parent is folded, and deleted with it.
    WDGridRow& AppendChild(const std::vector<CString>& texts = {});
    int GetLevel() const { return level_; }
    int GetDescendantCount() const;
    void Expand(bool expand = true);

private:
    friend class GridView;
    friend class WDGrid;

    WDGrid& grid_;
    std::vector<WDGridCell> cells_;
    std::unique_ptr<WRowData> data_;
    int index_ = 0;
    int level_ = 0;
    bool readOnly_ = false;
    bool selected_ = false;
    bool expanded_ = true;
};
using WDGridTreeRow = WDGridRow;

class WDGridCol {
public:
    enum class Editor {
        Text,
        Number,      // refuses what is no number
        Combo,       // one of the choices
        ComboEdit,   // typed text, or one of the choices
        Button,      // a click calls WDGrid::OnCellButton
        TextButton,  // typed text, and a click at its right end calls WDGrid::OnCellButton
    };

    WDGridCol(WDGrid& grid, CString name, int width) : grid_(grid), name_(std::move(name)), width_(width) {}

    const CString& GetName() const { return name_; }
    int GetWidth() const { return width_; }  // pixels
    bool IsReadOnly() const { return readOnly_; }
    Editor GetEditor() const { return editor_; }

    WDGridCol& SetName(const CString& name);
    WDGridCol& SetWidth(int width);
    // Shown at least as wide as its heading needs, whatever its width.
    WDGridCol& SetFitName(bool fit = true);
    bool IsFitName() const { return fitName_; }
    WDGridCol& SetReadOnly(bool readOnly = true);
    WDGridCol& SetEditor(Editor editor);
    // Makes it a combo column. WDGrid::OnCellComboString may add to the choices.
    WDGridCol& SetComboSel(std::vector<CString> choices = {});
    // The same, but the user may also type a text of his own.
    WDGridCol& SetComboEdit(std::vector<CString> choices = {});
    // Shows each cell's text through this, as a code by its name; the cells keep their texts.
    WDGridCol& SetShownAs(std::function<CString(const CString& text)> shown);

private:
    friend class GridView;
    friend class WDGrid;

    WDGrid& grid_;
    CString name_;
    int width_;
    bool fitName_ = false;
    bool readOnly_ = false;
    Editor editor_ = Editor::Text;
    std::vector<CString> choices_;
    std::function<CString(const CString&)> shown_;
};

// Holds its content with or without a window; Create or DDX_Control shows it in a ui::Slot. The user can resize columns
// and fit one by a double click on its edge, but never adds, moves or sorts them.
// Its dialog hears OnChange after the user changed the content, OnSelect when the current row moved, and OnDoubleClick.
class WDGrid : public CWnd {
public:
    // The entries of the row menu.
    enum Command { kInsertRow = 1, kDeleteRows, kNewRow, kCopy = 5, kCut, kPaste, kMoveUp, kMoveDown };
    static constexpr int kDefaultColWidth = 100;

    WDGrid() = default;
    ~WDGrid() override;
    WDGrid(const WDGrid&) = delete;
    WDGrid& operator=(const WDGrid&) = delete;

    bool Create(const CWnd* dialog, int slotId) { return SubclassDlgItem(slotId, dialog); }
    void Refresh();

    // ---- Columns and rows. An index that does not exist throws std::out_of_range in a getter, and is ignored
    // elsewhere.

    WDGridCol& AppendCol(const CString& name, int width = kDefaultColWidth);
    int GetColNum() const { return int(cols_.size()); }
    WDGridCol& GetCol(int column) const { return *cols_.at(column); }
    std::vector<int> GetColWidths() const;
    // Only when there is one width for each column.
    void SetColWidths(const std::vector<int>& widths);
    // From now on the last column takes the rest of the width.
    void FitLastCol();
    // The user may not resize the columns.
    void SetColFixLength(bool fixed = true);

    WDGridRow& AppendRow(const std::vector<CString>& texts = {});
    WDGridRow& InsertRow(int index, const std::vector<CString>& texts = {});
    // Insert as the user does: OnBeforeInsertRow or OnBeforeInsertChild may refuse, and then nothing is inserted and
    // the result is null. A child's index counts among its parent's children; past the last one it is appended.
    WDGridRow* TryInsertRow(int index, const std::vector<CString>& texts = {}, std::unique_ptr<WRowData> data = {});
    WDGridRow* TryInsertChild(WDGridRow& parent, int index, const std::vector<CString>& texts = {},
                              std::unique_ptr<WRowData> data = {});
    void SetRowNum(int count);
    int GetRowNum() const { return int(rows_.size()); }
    bool IsValidRow(int row) const { return row >= 0 && row < GetRowNum(); }
    WDGridRow& GetRow(int row) const { return *rows_.at(row); }
    WDGridCell& GetCell(int row, int column) const { return GetRow(row)[column]; }
    void DelRowEx(int row);
    // The row ends up at index `to`, and stays current and selected if it was.
    void MoveRow(int from, int to);
    // Deletes the rows; the columns and the modified mark stay.
    void Clear() { SetRowNum(0); }
    // Deletes the rows and the columns.
    void ClearAll();

    // Set by every change that the user makes.
    bool IsModified() const { return modified_; }
    void SetModify(bool modified = true) { modified_ = modified; }

    // ---- Selection

    int GetCurRowIndex() const { return currentRow_; }
    // Calls OnCurChanged when the row is another.
    void SetCurRowIndex(int row);
    // Selecting also makes the row current.
    void SelectRow(int row, bool select = true);
    void UnSelect();
    bool IsRowSelected(int row) const { return IsValidRow(row) && rows_[row]->selected_; }
    std::vector<int> GetSelectedRows() const;
    // Opens the cell's editor, once the running handler has returned.
    void AutoEditCell(const WDGridCell& cell);

    // ---- What the user may do; at first everything but moving rows

    void SetReadOnly(bool readOnly = true);
    bool IsReadOnly() const { return readOnly_; }
    // No adding, deleting or pasting of rows.
    void SetRowFixLength(bool fixed = true);
    bool IsRowFixLength() const { return fixedLength_; }
    // False offers "上移" and "下移" in the row menu.
    void SetRowPosFix(bool fixed = true) { fixedOrder_ = fixed; }
    // The numbered buttons that select whole rows.
    void SetRowSel(bool shown = true);
    // The blank last line, in which typing adds a row.
    void SetAppendLine(bool shown = true);
    void SetNoDefaultMenu(bool none = true) { noMenu_ = none; }
    bool IsNoDefaultMenu() const { return noMenu_; }

    // Acts on the selected rows as the menu and the keys do, with the hooks below.
    void RunCommand(int command);
    // The copied rows are shared by all grids, and fit those with as many columns.
    bool CanPaste() const;

protected:
    // False for a grid whose pasting is off: its rows must each be typed, and its menu offers no copy, cut or paste.
    virtual bool TakesPastedRows() const { return true; }
    // The user is about to edit the cell; false forbids it.
    virtual bool OnBeforeEdit(WDGridCell&) { return true; }
    // The user entered another text; the cell still holds the old one. False refuses it; the hook may change the text
    // that the cell takes.
    virtual bool OnModified(WDGridCell&, CString& /*text*/) { return true; }
    // Whether the cell's own text, entered again, goes through OnModified too; by default it changes nothing.
    virtual bool AsksAgainForSameText(const WDGridCell&) const { return false; }
    // After any change by the user. The base tells the dialog.
    virtual void OnDataChanged();
    // The base tells the dialog.
    virtual void OnCurChanged();
    virtual void OnCellComboString(const WDGridCell&, std::vector<CString>& /*choices*/) {}
    virtual void OnCellButton(WDGridCell&) {}
    // Before a cell is painted or edited: the place to lock or colour it by its row's state.
    virtual void OnBeforeRefresh(WDGridCell&) {}
    // The row, not yet in the grid, is about to go in at the top level at `index`, or under `parent` as its child
    // number `index`; false refuses it.
    virtual bool OnBeforeInsertRow(int /*index*/, const WDGridRow& /*row*/) { return true; }
    virtual bool OnBeforeInsertChild(WDGridRow& /*parent*/, int /*index*/, const WDGridRow& /*row*/) { return true; }
    // After a row or child row was inserted by a person (insert, new row, paste).
    virtual void OnInsertRow(WDGridRow& /*row*/) {}
    // False keeps the selected rows, or keeps them from being copied.
    virtual bool OnBeforeDeleteRow() { return true; }
    // After the user deleted rows, before the dialog hears of it.
    virtual void OnEndDeleteRow() {}
    virtual bool OnBeforeClip() { return true; }
    virtual void OnEndPaste() {}
    // The row has been selected. The base shows the row menu; an override shows its own and calls RunCommand.
    virtual void OnRClickRow(int row);
    // The user resized or fitted a column.
    virtual void OnColWidthsChanged() {}
    // The tips over a row's button and over a cell's button; empty shows none.
    virtual CString OnRowTip(int /*row*/) { return {}; }
    virtual CString OnCellButtonTip(const WDGridCell&) { return {}; }

    void OnAttach() override;

private:
    friend class GridView;
    friend class WDGridCol;
    friend class WDGridRow;

    bool CanChangeRows() const { return !readOnly_ && !fixedLength_; }
    bool HasAppendLine() const { return appendLine_ && CanChangeRows(); }
    // The user's edit; `row` may be the append line. False when it was refused.
    bool Commit(int row, int column, const CString& typed);
    std::vector<CString> ChoicesFor(const WDGridCell& cell);
    bool CopySelection();
    bool DeleteSelection();
    // The user's insertion before the current row, as its sibling.
    void InsertBeforeCurrent();
    std::unique_ptr<WDGridRow> MakeRow(const std::vector<CString>& texts, std::unique_ptr<WRowData> data);
    WDGridRow& Place(int index, std::unique_ptr<WDGridRow> row);
    // The row's parent; -1 for a top-level row.
    int ParentIndexOf(int row) const;
    // How many of the parent's children come before the row, one of them.
    int ChildNumber(int parent, int row) const;
    void Paste();
    void SelectOnly(int row);
    void Changed();
    void Renumber(int from);
    void Synchronize();

    std::vector<std::unique_ptr<WDGridCol>> cols_;
    std::vector<std::unique_ptr<WDGridRow>> rows_;
    GridView* view_ = nullptr;  // owned by the slot
    int currentRow_ = -1;
    bool modified_ = false;
    bool readOnly_ = false;
    bool fixedLength_ = false;
    bool fixedOrder_ = true;
    bool rowButtons_ = true;
    bool appendLine_ = true;
    bool noMenu_ = false;
    bool fitLastCol_ = false;
    bool fixedWidths_ = false;
};
