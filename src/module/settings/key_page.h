// CShortCutKeyPage, the page 快捷键 of the customisation: the one-key shortcuts of KeyMap.txt in one grid, the command
// aliases of kyv.pgp in the other, one shown at a time.
#pragma once

#include <optional>

#include "module/app/key_map.h"
#include "module/settings/aliases.h"
#include "module/settings/aliases_grid.h"
#include "module/settings/settings_page.h"

inline constexpr int IDD_SHORTCUT_PAGE = 5065;

// The grid of one-key shortcuts: a key of one lower-case character, its command with a button that picks it, and
// the command's name.
class TKeyGrid : public WDGrid {
public:
    enum Column { kKey, kCommand, kRemark };

    TKeyGrid();
    void Fill(const TKeyMapTable& table);
    // The rows that make a shortcut; a row left wholly empty makes none.
    std::vector<TKeyMap> Bindings() const;
    // The first row with a key and no command, or a command and no key; -1 when there is none.
    int FirstHalfRow() const;

protected:
    bool OnModified(WDGridCell& cell, CString& text) override;
    // A key typed again over itself is taken by its own row, and refused as any key in use.
    bool AsksAgainForSameText(const WDGridCell& cell) const override {
        return cell.GetColIndex() == kKey && !cell.GetText().IsEmpty();
    }
    void OnCellButton(WDGridCell& cell) override;
    // Pasting is off: a pasted key would go round the checks of a typed one. New rows come in empty.
    bool TakesPastedRows() const override { return false; }
    bool OnBeforeInsertRow(int index, const WDGridRow& row) override;
};

class CShortCutKeyPage : public CSettingsPage {
public:
    enum Control {
        kKeyGrid = 5142,
        kEnabled = 5149,
        kAddCategory = 5189,
        kOneKey = 5191,
        kAliasMode = 5192,
        kAliasGrid = 5193,
        kAddAlias = 5197,
        kDeleteAlias = 5198,
    };

    // Reads the command table and the alias file; a missing table is told.
    CShortCutKeyPage();

    bool KeysModified() const { return keyGrid_.IsModified(); }
    // The switch of one-key shortcuts, the keys when their grid changed (also into KeyMap.txt), and kyv.pgp when its
    // grid changed. `readControls` takes the check box from the page first.
    void ApplyShortcutKeys(bool readControls);
    void WriteAliases();
    // False, with a word and the row selected, when the changed key grid holds a row that makes no shortcut.
    bool KeyRowsComplete();
    void Reload();

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    void ShowMode();
    void FillKeys();
    void FillAliases();

    CommandTable commands_;
    TKeyGrid keyGrid_;
    WDGridPgp aliasGrid_;
    std::optional<CString> aliasPath_;
    std::vector<CString> keptLines_;
    int enabled_ = 1;
    int mode_ = 0;  // 一键快捷, 普通快捷键(PGP)
};
