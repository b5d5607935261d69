// WDGridPgp, the grid in which the command aliases are edited: a row for each category, and under it a row for each of
// its aliases with the alias, the command and the command's name.
//
//     WDGridPgp grid(commands);
//     grid.Create(this, kAliasSlot);
//     grid.Fill(*ReadAliasFile(path));
//     ...
//     if (grid.IsModified()) WriteAliasFile(path, grid.ToFile(kept));
#pragma once

#include "module/settings/aliases.h"
#include "package/widgets/grid.h"

class WDGridPgp : public WDGrid {
public:
    enum Column { kAlias, kCommand, kRemark };
    // The entry of the row menu that inserts a category.
    static constexpr int kInsertCategory = 101;

    explicit WDGridPgp(const CommandTable& commands);

    void Fill(const AliasFile& file);
    // The categories and their aliases that have both an alias and a command, after the kept lines.
    AliasFile ToFile(std::vector<CString> keptLines) const;

    // What the page's buttons do: a category after the current one's, an alias after the current row or at the end of
    // the current (else the last) category, and deleting the selected rows. Each marks the grid modified.
    void InsertCategory();
    void InsertAlias();
    void DeleteSelected();

protected:
    // A category has a name alone.
    void OnBeforeRefresh(WDGridCell& cell) override;
    bool OnBeforeEdit(WDGridCell& cell) override;
    bool OnModified(WDGridCell& cell, CString& text) override;
    void OnCellButton(WDGridCell& cell) override;
    void OnRClickRow(int row) override;
    // Only categories at the top level, and only aliases under a category.
    bool OnBeforeInsertRow(int index, const WDGridRow& row) override;
    bool OnBeforeInsertChild(WDGridRow& parent, int index, const WDGridRow& row) override;
    // Drops the top-level rows that are neither a category nor an alias.
    void OnEndDeleteRow() override;

private:
    // What marks a category's row.
    struct CategoryMark : WRowData {};

    static bool IsCategory(const WDGridRow& row) { return row.GetExtendData<CategoryMark>() != nullptr; }
    static bool IsAlias(const WDGridRow& row) { return row.GetLevel() > 0 && !IsCategory(row); }
    // The category row of a row; -1 for none.
    int CategoryOf(int row) const;
    void Changed();

    const CommandTable& commands_;
};
