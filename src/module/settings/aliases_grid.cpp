/*
 * Shows an AliasFile as a tree of two levels and turns the edited rows back into one. Fill builds
 * the rows and ToFile reads them; in between, the grid itself holds the data. A category is known
 * by the mark attached to its row, not by its text or level, so a category row must carry the mark
 * from the moment it is inserted. The On... overrides keep the tree in this shape and check edits,
 * while the insert functions find their place through CategoryOf.
 */
#include "module/settings/aliases_grid.h"

#include "host/ui/menu.h"
#include "host/ui/message_box.h"
#include "module/settings/command_picker.h"

namespace {

constexpr int kColumnWidth = 160;  // pixels

}  // namespace

// The columns must be appended in the order of the Column enum, whose values index the cells
// everywhere else.
WDGridPgp::WDGridPgp(const CommandTable& commands) : commands_(commands) {
    AppendCol(L"快捷键", kColumnWidth);
    AppendCol(L"命令名", kColumnWidth).SetEditor(WDGridCol::Editor::TextButton);
    AppendCol(L"备注", kColumnWidth).SetReadOnly();
    FitLastCol();
    SetColFixLength();
    SetAppendLine(false);
}

void WDGridPgp::Fill(const AliasFile& file) {
    Clear();
    for (const AliasCategory& category : file.categories) {
        WDGridRow& row = AppendRow({category.name});
        row.SetExtendData(std::make_unique<CategoryMark>());
        for (const CommandAlias& alias : category.aliases)
            row.AppendChild({alias.alias, alias.command, commands_.NameOf(alias.command)});
    }
    // Cleared after the rows are in, so that IsModified tells only of later edits.
    SetModify(false);
    Refresh();
}

// Rows are numbered through both levels, so an alias goes to the category row last passed. The
// remark is not returned; Fill looks it up again from the command.
AliasFile WDGridPgp::ToFile(std::vector<CString> keptLines) const {
    AliasFile file{std::move(keptLines), {}};
    for (int row = 0; row < GetRowNum(); ++row) {
        const WDGridRow& line = GetRow(row);
        if (IsCategory(line)) {
            file.categories.push_back({line[kAlias].GetText(), {}});
            continue;
        }
        if (!IsAlias(line)) continue;
        const CString alias = line[kAlias].GetText().Trimmed(), command = line[kCommand].GetText().Trimmed();
        if (!file.categories.empty() && !alias.IsEmpty() && !command.IsEmpty())
            file.categories.back().aliases.push_back({alias, command});
    }
    return file;
}

// Walks upwards from the row. An invalid start and a walk that runs off the top both end at -1.
int WDGridPgp::CategoryOf(int row) const {
    while (IsValidRow(row) && !IsCategory(GetRow(row)))
        --row;
    return IsValidRow(row) ? row : -1;
}

void WDGridPgp::Changed() {
    SetModify();
    Refresh();
    OnDataChanged();
}

void WDGridPgp::InsertCategory() {
    const int category = CategoryOf(GetCurRowIndex());
    // Steps over the category's aliases: a category at row 4 with 3 of them gives 8.
    const int at = category < 0 ? GetRowNum() : category + GetRow(category).GetDescendantCount() + 1;
    // The mark goes in with the row, because OnBeforeInsertRow turns away a top-level row without
    // one.
    if (!TryInsertRow(at, {L"新类别"}, std::make_unique<CategoryMark>())) return;
    SelectRow(at);
    Changed();
}

void WDGridPgp::InsertAlias() {
    // Without a current row, at the end of the last category.
    const int current = IsValidRow(GetCurRowIndex()) ? GetCurRowIndex() : CategoryOf(GetRowNum() - 1);
    const int category = CategoryOf(current);
    if (category < 0) {
        AfxMessageBox(L"没有指定插入位置!");
        return;
    }
    // After the current alias, among its category's; on the category, at its end.
    const int child = current == category ? GetRow(category).GetDescendantCount() : current - category;
    // With the category at row 4 and the current alias at row 6, its second, child is 2 and the
    // new row becomes the third. This holds because aliases have no children of their own.
    WDGridRow* added = TryInsertChild(GetRow(category), child);
    if (!added) return;
    SelectRow(added->GetIndex());
    Changed();
}

void WDGridPgp::DeleteSelected() {
    RunCommand(kDeleteRows);
    SetModify();
}

bool WDGridPgp::OnBeforeInsertRow(int, const WDGridRow& row) {
    if (IsCategory(row)) return true;
    AfxMessageBox(L"不允许插入行!");
    return false;
}

// Refuses an alias as parent and a category as child, which keeps the tree at two levels.
bool WDGridPgp::OnBeforeInsertChild(WDGridRow& parent, int, const WDGridRow& row) {
    if (!IsAlias(parent) && !IsCategory(row)) return true;
    AfxMessageBox(L"不允许在子行插入类别!");
    return false;
}

void WDGridPgp::OnEndDeleteRow() {
    // Runs from the bottom, as a deletion moves up the rows below it, which have been checked by
    // then.
    for (int row = GetRowNum() - 1; row >= 0; --row) {
        const WDGridRow& line = GetRow(row);
        if (line.GetLevel() == 0 && !IsCategory(line)) DelRowEx(row);
    }
}

void WDGridPgp::OnBeforeRefresh(WDGridCell& cell) {
    if (IsCategory(cell.GetRow()) && cell.GetColIndex() != kAlias) cell.SetReadOnly();
}

bool WDGridPgp::OnBeforeEdit(WDGridCell& cell) {
    return !IsCategory(cell.GetRow()) || cell.GetColIndex() == kAlias;
}

// An alias that another row has already is taken only when the user confirms it; otherwise the cell is emptied and
// edited again.
bool WDGridPgp::OnModified(WDGridCell& cell, CString& text) {
    if (IsCategory(cell.GetRow()) || cell.GetColIndex() != kAlias || text.Trimmed().IsEmpty()) return true;
    for (int row = 0; row < GetRowNum(); ++row) {
        const WDGridRow& other = GetRow(row);
        // Case does not count, so w clashes with W. Category rows are skipped because their names
        // stand in the same column as the aliases.
        if (IsCategory(other) || row == cell.GetRowIndex() || !other[kAlias].GetText().EqualsNoCase(text.Trimmed()))
            continue;
        const CString question = Format(L"与目录%s下的%s命令冲突,是否设置?", GetRow(CategoryOf(row))[kAlias].GetText(),
                                        other[kCommand].GetText());
        if (AfxMessageBox(question, MB_OKCANCEL) != IDOK) {
            text.Empty();
            AutoEditCell(cell);
        }
        // Only the first clash is asked about, even if more rows have the alias.
        break;
    }
    return true;
}

void WDGridPgp::OnCellButton(WDGridCell& cell) {
    if (cell.GetColIndex() != kCommand || IsCategory(cell.GetRow())) return;
    CCommandDlg picker;
    picker.currentCommand = cell.GetText();
    // Cancelling or choosing nothing leaves the row and the modified state as they were.
    if (picker.DoModal() != IDOK || picker.chosenCommand.IsEmpty()) return;
    cell.SetText(picker.chosenCommand);
    cell.GetRow()[kRemark].SetText(picker.currentCommand);
    Changed();
}

void WDGridPgp::OnRClickRow(int row) {
    if (IsReadOnly()) return;
    CMenu menu;
    const std::vector<int> selected = GetSelectedRows();
    // A click inside a multiple selection keeps it, for deleting all of it; any other click first
    // selects the clicked row alone, so the commands act on that one.
    if (selected.size() > 1 && IsRowSelected(row)) {
        menu.AppendMenu(kDeleteRows, L"删除(Del)");
    } else {
        UnSelect();
        SelectRow(row);
        if (IsCategory(GetRow(row)))
            menu.AppendMenu(kInsertCategory, L"插入类别");
        else
            menu.AppendMenu(kInsertRow, L"插入行(Ins)");
        menu.AppendMenu(kDeleteRows, L"删除行(Del)");
    }
    const int chosen = menu.TrackPopupMenu();
    // Inserting a category is this class's own entry; the other choices are passed to the grid's
    // RunCommand.
    if (chosen == kInsertCategory)
        InsertCategory();
    else
        RunCommand(chosen);
}
