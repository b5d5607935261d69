// The grid's content and commands; grid_view.cpp shows them.
#include "package/widgets/grid.h"

#include <algorithm>

#include "host/base/number_bound.h"
#include "host/ui/menu.h"
#include "host/ui/message_box.h"
#include "host/ui/peer.h"

namespace {

// Texts only: the rows' data and levels are not copied. One successful copy replaces the whole
// list, so its rows come from one grid and have equal length.
std::vector<std::vector<CString>> g_copiedRows;

}  // namespace

void WDGridCell::SetText(const CString& text) {
    text_ = text;
    row_->GetGrid().Refresh();
}

int WDGridCell::GetRowIndex() const {
    return row_->GetIndex();
}

bool WDGridCell::IsReadOnly() const {
    const WDGrid& grid = row_->GetGrid();
    return readOnly_ || row_->IsReadOnly() || grid.GetCol(column_).IsReadOnly() || grid.IsReadOnly();
}

void WDGridCell::SetColors(std::optional<COLORREF> text, std::optional<COLORREF> background) {
    textColor_ = text;
    backColor_ = background;
}

// Gives the stored texts, not what SetShownAs makes of them, so a copied row keeps its codes.
std::vector<CString> WDGridRow::GetTexts() const {
    std::vector<CString> texts;
    for (const WDGridCell& cell : cells_)
        texts.push_back(cell.GetText());
    return texts;
}

// Rows lie in one flat list, each parent directly before its descendants, so these are the
// unbroken run of deeper rows that follows. With levels 0, 1, 2, 1, 0 the scan from row 0 stops at
// 4 and gives 4 - 0 - 1 = 3.
int WDGridRow::GetDescendantCount() const {
    int next = index_ + 1;
    while (grid_.IsValidRow(next) && grid_.GetRow(next).level_ > level_)
        ++next;
    return next - index_ - 1;
}

WDGridRow& WDGridRow::AppendChild(const std::vector<CString>& texts) {
    // The place just after the last descendant: a row at index 2 with 3 descendants gets its new
    // child at 6. InsertRow makes a row of level 0, so the level is set afterwards.
    WDGridRow& child = grid_.InsertRow(index_ + GetDescendantCount() + 1, texts);
    child.level_ = level_ + 1;
    return child;
}

void WDGridRow::Expand(bool expand) {
    expanded_ = expand;
    grid_.Synchronize();
}

WDGridCol& WDGridCol::SetName(const CString& name) {
    name_ = name;
    grid_.Synchronize();
    return *this;
}

WDGridCol& WDGridCol::SetWidth(int width) {
    width_ = width;
    grid_.Synchronize();
    return *this;
}

WDGridCol& WDGridCol::SetFitName(bool fit) {
    fitName_ = fit;
    grid_.Synchronize();
    return *this;
}

WDGridCol& WDGridCol::SetReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    grid_.Refresh();
    return *this;
}

WDGridCol& WDGridCol::SetEditor(Editor editor) {
    editor_ = editor;
    return *this;
}

WDGridCol& WDGridCol::SetComboSel(std::vector<CString> choices) {
    choices_ = std::move(choices);
    return SetEditor(Editor::Combo);
}

WDGridCol& WDGridCol::SetComboEdit(std::vector<CString> choices) {
    choices_ = std::move(choices);
    return SetEditor(Editor::ComboEdit);
}

WDGridCol& WDGridCol::SetShownAs(std::function<CString(const CString&)> shown) {
    shown_ = std::move(shown);
    return *this;
}

WDGridCol& WDGrid::AppendCol(const CString& name, int width) {
    // Goes before the push of the column, while GetColNum() is still the new column's index.
    // Growing `cells_` may move the cells, which ends references to them.
    for (const auto& row : rows_)
        row->cells_.emplace_back(*row, GetColNum());
    cols_.push_back(std::make_unique<WDGridCol>(*this, name, width));
    Synchronize();
    return *cols_.back();
}

std::vector<int> WDGrid::GetColWidths() const {
    std::vector<int> widths;
    for (const auto& column : cols_)
        widths.push_back(column->width_);
    return widths;
}

void WDGrid::SetColWidths(const std::vector<int>& widths) {
    if (widths.size() != cols_.size()) return;
    for (std::size_t i = 0; i < widths.size(); ++i)
        cols_[i]->SetWidth(widths[i]);
}

void WDGrid::SetColFixLength(bool fixed) {
    fixedWidths_ = fixed;
    Synchronize();
}

void WDGrid::FitLastCol() {
    fitLastCol_ = true;
    Synchronize();
}

WDGridRow& WDGrid::AppendRow(const std::vector<CString>& texts) {
    return InsertRow(GetRowNum(), texts);
}

WDGridRow& WDGrid::InsertRow(int index, const std::vector<CString>& texts) {
    return Place(index, MakeRow(texts, {}));
}

std::unique_ptr<WDGridRow> WDGrid::MakeRow(const std::vector<CString>& texts, std::unique_ptr<WRowData> data) {
    auto row = std::make_unique<WDGridRow>(*this);
    // Gives the row one cell for each column: missing texts become empty, surplus ones are
    // dropped. The row is not in `rows_` yet, and its index means nothing until Place numbers it.
    for (int column = 0; column < GetColNum(); ++column)
        row->cells_.emplace_back(*row, column).SetText(column < int(texts.size()) ? texts[column] : CString());
    row->data_ = std::move(data);
    return row;
}

WDGridRow& WDGrid::Place(int index, std::unique_ptr<WDGridRow> row) {
    index = std::clamp(index, 0, GetRowNum());
    WDGridRow& placed = **rows_.insert(rows_.begin() + index, std::move(row));
    // Keeps the same row current, not the same index: with row 3 current, an insertion at 1 or at
    // 3 makes it 4. OnCurChanged is not called for this.
    if (currentRow_ >= index) ++currentRow_;
    Renumber(index);
    return placed;
}

WDGridRow* WDGrid::TryInsertRow(int index, const std::vector<CString>& texts, std::unique_ptr<WRowData> data) {
    std::unique_ptr<WDGridRow> row = MakeRow(texts, std::move(data));
    // Clamped before the hook is asked, so that the hook sees the index where the row will really
    // go. On refusal the row and its data are destroyed here.
    index = std::clamp(index, 0, GetRowNum());
    if (!OnBeforeInsertRow(index, *row)) return nullptr;
    WDGridRow& placed = Place(index, std::move(row));
    OnInsertRow(placed);
    return &placed;
}

WDGridRow* WDGrid::TryInsertChild(WDGridRow& parent, int index, const std::vector<CString>& texts,
                                  std::unique_ptr<WRowData> data) {
    std::unique_ptr<WDGridRow> row = MakeRow(texts, std::move(data));
    // Set before the hook and Place, so that both meet the row at its final depth.
    row->level_ = parent.level_ + 1;
    // Walk the parent's children to the one that the new row goes before.
    const int end = parent.index_ + parent.GetDescendantCount() + 1;
    // Each step skips a child with its whole subtree. For a parent at 2 with children at 3 (two
    // descendants) and 6, index 1 moves `at` from 3 to 6. Past the last child, `at` stops at `end`
    // and `child` is the number of children, which the hook is then given.
    int at = parent.index_ + 1, child = 0;
    for (; at < end && child < index; ++child)
        at += rows_[at]->GetDescendantCount() + 1;
    if (!OnBeforeInsertChild(parent, child, *row)) return nullptr;
    WDGridRow& placed = Place(at, std::move(row));
    OnInsertRow(placed);
    return &placed;
}

// The parent is the nearest row above with a lower level. An index that is no row, such as the one
// past the end, also gives -1, so callers treat it as top level.
int WDGrid::ParentIndexOf(int row) const {
    if (!IsValidRow(row)) return -1;
    int parent = row - 1;
    while (parent >= 0 && rows_[parent]->level_ >= rows_[row]->level_)
        --parent;
    return parent;
}

void WDGrid::SetRowNum(int count) {
    while (GetRowNum() < count)
        AppendRow();
    // Cuts from the end, so the remaining rows keep their indices and need no Renumber. A negative
    // count empties the grid.
    rows_.resize(std::max(count, 0));
    if (!IsValidRow(currentRow_)) currentRow_ = -1;
    Synchronize();
}

void WDGrid::ClearAll() {
    rows_.clear();
    cols_.clear();
    currentRow_ = -1;
    Synchronize();
}

void WDGrid::DelRowEx(int row) {
    if (!IsValidRow(row)) return;
    const int count = rows_[row]->GetDescendantCount() + 1;
    rows_.erase(rows_.begin() + row, rows_.begin() + row + count);
    // A current row inside the deleted block becomes none, and one below it moves up. With rows 2
    // to 4 deleted, 3 becomes -1 and 6 becomes 3.
    if (currentRow_ >= row) currentRow_ = currentRow_ < row + count ? -1 : currentRow_ - count;
    Renumber(row);
}

void WDGrid::MoveRow(int from, int to) {
    if (!IsValidRow(from) || !IsValidRow(to)) return;
    // The rows are held by pointer, so this one stays valid through the erase and insert, and its
    // new index can be read after Renumber.
    const WDGridRow* current = IsValidRow(currentRow_) ? rows_[currentRow_].get() : nullptr;
    std::unique_ptr<WDGridRow> moved = std::move(rows_[from]);
    rows_.erase(rows_.begin() + from);
    // `to` counts in the list without the moved row, which makes it the final index in both
    // directions.
    rows_.insert(rows_.begin() + to, std::move(moved));
    Renumber(std::min(from, to));
    if (current) currentRow_ = current->index_;
}

// Restores the rule that `index_` equals the position in `rows_`. Call it after a change in the
// middle of the list, with the lowest index affected.
void WDGrid::Renumber(int from) {
    for (int row = from; row < GetRowNum(); ++row)
        rows_[row]->index_ = row;
    Synchronize();
}

void WDGrid::SetCurRowIndex(int row) {
    if (!IsValidRow(row)) row = -1;
    // Stores the new row and compares it with the old one in one step; setting the same row again
    // stops here, without calling the hook.
    if (std::exchange(currentRow_, row) == row) return;
    Synchronize();
    OnCurChanged();
}

void WDGrid::SelectRow(int row, bool select) {
    if (!IsValidRow(row)) return;
    rows_[row]->selected_ = select;
    Synchronize();
    // The selected mark and the current row are separate: deselecting a row leaves it current.
    if (select) SetCurRowIndex(row);
}

void WDGrid::UnSelect() {
    for (const auto& row : rows_)
        row->selected_ = false;
    Synchronize();
}

// With an invalid row this only clears the selection, and the current row stays.
void WDGrid::SelectOnly(int row) {
    UnSelect();
    SelectRow(row);
}

// The result is in ascending order, which DeleteSelection needs.
std::vector<int> WDGrid::GetSelectedRows() const {
    std::vector<int> selected;
    for (const auto& row : rows_) {
        if (row->selected_) selected.push_back(row->index_);
    }
    return selected;
}

void WDGrid::SetReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    Synchronize();
}

void WDGrid::SetRowFixLength(bool fixed) {
    fixedLength_ = fixed;
    Synchronize();
}

void WDGrid::SetRowSel(bool shown) {
    rowButtons_ = shown;
    Synchronize();
}

void WDGrid::SetAppendLine(bool shown) {
    appendLine_ = shown;
    Synchronize();
}

std::vector<CString> WDGrid::ChoicesFor(const WDGridCell& cell) {
    // A copy, so what the hook adds holds for this cell only and does not pile up in the column.
    std::vector<CString> choices = GetCol(cell.GetColIndex()).choices_;
    OnCellComboString(cell, choices);
    return choices;
}

bool WDGrid::Commit(int row, int column, const CString& typed) {
    CString text = typed;
    const bool appending = row == GetRowNum();
    if (row > GetRowNum()) return false;
    // Unchanged text succeeds without a hook or the modified mark, and leaving the append line
    // blank adds no row. The append line has no cell to read, hence the tests of `appending`
    // first.
    if (text == (appending ? CString() : GetCell(row, column).GetText()) &&
        (appending || !AsksAgainForSameText(GetCell(row, column))))
        return true;
    // A column of numbers refuses one beyond the bound of every number, as a dialog's field does. A column of texts
    // may hold names that read as numbers (a floor called 1e12); its own rules judge them.
    if (GetCol(column).GetEditor() == WDGridCol::Editor::Number && IsNumberBeyondBound(text)) {
        AfxMessageBox(kNumberTooLarge, MB_ICONEXCLAMATION);
        return false;
    }
    if (GetCol(column).GetEditor() == WDGridCol::Editor::Number && !text.ParseDouble()) {
        AfxMessageBox(L"请输入一个数。", MB_ICONEXCLAMATION);
        return false;
    }
    // OnModified needs a real cell, so the row is added first and removed again if the hook
    // refuses. The number checks come earlier and have nothing to undo.
    if (appending) AppendRow();
    if (!OnModified(GetCell(row, column), text)) {
        if (appending) DelRowEx(row);
        return false;
    }
    // The hook may have deleted rows, so the index is checked again.
    if (IsValidRow(row)) GetCell(row, column).SetText(text);
    if (appending) SelectOnly(row);
    Changed();
    return true;
}

void WDGrid::Changed() {
    modified_ = true;
    OnDataChanged();
}

bool WDGrid::CanPaste() const {
    // The first copied row can speak for all, as they come from one grid.
    return CanChangeRows() && TakesPastedRows() && !g_copiedRows.empty() && g_copiedRows.front().size() == cols_.size();
}

bool WDGrid::CopySelection() {
    const std::vector<int> selected = GetSelectedRows();
    // On failure the previously copied rows stay, and the false result keeps a cut from deleting.
    if (selected.empty() || !OnBeforeClip()) return false;
    g_copiedRows.clear();
    for (const int row : selected)
        g_copiedRows.push_back(GetRow(row).GetTexts());
    return true;
}

bool WDGrid::DeleteSelection() {
    const std::vector<int> selected = GetSelectedRows();
    if (selected.empty() || !OnBeforeDeleteRow()) return false;
    const int before = GetRowNum();
    // From the bottom up, so that a deletion, which also takes the descendants, does not shift the
    // selected rows still to come.
    for (auto row = selected.rbegin(); row != selected.rend(); ++row) {
        if (IsValidRow(*row)) DelRowEx(*row);
    }
    // Selects the row that moved into the first gap, or else the last one. With rows 3 and 4 of 5
    // deleted, min(3, 2) selects row 2; in an emptied grid the index is -1 and nothing is
    // selected.
    SelectOnly(std::min(selected.front(), GetRowNum() - 1));
    return GetRowNum() != before;
}

// The copied rows go before the current row as its siblings, as inserted rows do, and through the same hooks: the
// first one refused ends the paste.
void WDGrid::Paste() {
    // A copy of its own, so that the loop holds even if a hook copies other rows meanwhile.
    const std::vector<std::vector<CString>> copied = g_copiedRows;
    // With no current row the paste goes to the end, where ParentIndexOf gives -1 and the rows go
    // in at the top level.
    const int at = IsValidRow(currentRow_) ? currentRow_ : GetRowNum();
    const int parent = ParentIndexOf(at);
    int child = parent < 0 ? 0 : ChildNumber(parent, at);
    int next = at;
    int first = -1;
    for (const std::vector<CString>& texts : copied) {
        const WDGridRow* row = parent < 0 ? TryInsertRow(next, texts) : TryInsertChild(GetRow(parent), child++, texts);
        if (!row) break;
        if (first < 0) first = row->GetIndex();
        next = row->GetIndex() + 1;
    }
    // With nothing inserted the grid is not marked as modified. After a refusal partway, the rows
    // already inserted stay and are reported.
    if (first < 0) return;
    SelectOnly(first);
    Changed();
    OnEndPaste();
}

int WDGrid::ChildNumber(int parent, int row) const {
    int child = 0;
    // Jumps from sibling to sibling over their subtrees. For parent 0 with children at 1, 4 and 5,
    // row 5 is reached by 1, 4, 5 and gets number 2.
    for (int sibling = parent + 1; sibling < row; sibling += rows_[sibling]->GetDescendantCount() + 1)
        ++child;
    return child;
}

void WDGrid::RunCommand(int command) {
    if (command == kCopy) CopySelection();
    if (command == kPaste && CanPaste()) Paste();
    // Moving keeps the number of rows, so only a read-only grid forbids it, not a fixed length.
    if ((command == kMoveUp || command == kMoveDown) && !readOnly_) {
        const int to = currentRow_ + (command == kMoveUp ? -1 : 1);
        // Both are checked: with no current row, moving down would give `to` = 0, which may be
        // valid.
        if (!IsValidRow(currentRow_) || !IsValidRow(to)) return;
        MoveRow(currentRow_, to);
        Changed();
    }
    // Copying and moving stand above this gate, so a read-only grid can still be copied from.
    if (!CanChangeRows()) return;
    if (command == kInsertRow) InsertBeforeCurrent();
    if (command == kNewRow) {
        if (WDGridRow* row = TryInsertRow(GetRowNum())) {
            SelectOnly(row->GetIndex());
            Changed();
        }
    }
    // A cut deletes only once its copy has succeeded.
    const bool deletes = command == kDeleteRows || (command == kCut && CopySelection());
    if (deletes && DeleteSelection()) {
        OnEndDeleteRow();
        Changed();
    }
}

void WDGrid::InsertBeforeCurrent() {
    // With no current row the new one goes to the top; this also serves an empty grid.
    const int at = std::max(currentRow_, 0);
    const int parent = ParentIndexOf(at);
    const WDGridRow* row = parent < 0 ? TryInsertRow(at) : TryInsertChild(*rows_[parent], ChildNumber(parent, at));
    if (!row) return;
    SelectOnly(row->GetIndex());
    Changed();
}

void WDGrid::OnDataChanged() {
    // A grid can be filled and changed before it has a window, and then there is no dialog to
    // tell.
    if (IsWindow()) ui::Raise(*peer_, {ui::Event::Change});
}

void WDGrid::OnCurChanged() {
    if (IsWindow()) ui::Raise(*peer_, {ui::Event::Select});
}

void WDGrid::OnRClickRow(int row) {
    if (noMenu_ || !CanChangeRows()) return;
    CMenu menu;
    menu.AppendMenu(kInsertRow, L"插入行(Ins)");
    menu.AppendMenu(kDeleteRows, L"删除行(Del)");
    menu.AppendMenu(kNewRow, L"新建行(N)");
    if (!fixedOrder_) {
        // Moving up is off for the first row, moving down for the last.
        menu.AppendMenu(kMoveUp, L"上移", row > 0);
        menu.AppendMenu(kMoveDown, L"下移", IsValidRow(row + 1));
    }
    if (TakesPastedRows()) {
        menu.AppendSeparator();
        menu.AppendMenu(kCopy, L"复制(C)");
        menu.AppendMenu(kCut, L"剪切(X)");
        menu.AppendMenu(kPaste, L"粘贴(V)", CanPaste());
    }
    RunCommand(menu.TrackPopupMenu());
}
