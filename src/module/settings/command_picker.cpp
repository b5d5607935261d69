/*
 * Fills one list with menu groups and another with the commands of the chosen group, from a table
 * loaded once in the constructor, and hands the choice back through two public strings. A change
 * of group refills the second list and selects its first entry. The list items carry only names,
 * so OK finds the record again by name to get its command.
 */
#include "module/settings/command_picker.h"

#include "host/ui/controls.h"

CCommandDlg::CCommandDlg()
    : ZudCAcUiDialog(IDD_COMMAND_PICKER), table_(LoadCommandTable({.groups = true, .missingCaption = L"Varnel软件"})) {
    OnSelect(kGroups, [this] {
        // Choosing the group that is already listed keeps the list and its selection.
        if (GetCurSel(kGroups) == listedGroup_) return;
        FillCommands();
        SelectCommand(0);
    });
    OnSelect(kCommands, [this] { SetText(kCurrent, ListBox(kCommands).GetText(GetCurSel(kCommands))); });
    OnDoubleClick(kCommands, [this] { OnOK(); });
}

void CCommandDlg::OnInitDialog() {
    ZudCAcUiDialog::OnInitDialog();
    CListBox groups = ListBox(kGroups);
    groups.SetItems(table_.groups);
    const CToolbarData* current = table_.FindCommand(currentCommand);
    if (current) groups.SelectString(current->type);
    FillCommands();
    const int matching = current ? ListBox(kCommands).FindString(current->name) : -1;
    // Without a current record, or when its name is not in the list, the first entry is chosen.
    SelectCommand(matching < 0 ? 0 : matching);
    Item(kCommands).SetFocus();
}

// The named commands of the chosen group, in table order, each with its icon.
void CCommandDlg::FillCommands() {
    listedGroup_ = GetCurSel(kGroups);
    CListBox commands = ListBox(kCommands);
    commands.ResetContent();
    if (listedGroup_ < 0) return;
    const CString group = ListBox(kGroups).GetText(listedGroup_);
    for (const CToolbarData& record : table_.records) {
        // Ignoring case here matches AddGroup, which folds spellings that differ only in case into
        // one group.
        if (!record.type.EqualsNoCase(group) || record.name.IsEmpty() || record.command.IsEmpty()) continue;
        commands.SetItemIcon(commands.AddString(record.name), record.icon.Utf8());
    }
}

void CCommandDlg::SelectCommand(int index) {
    SetCurSel(kCommands, index);
    SetText(kCurrent, ListBox(kCommands).GetText(GetCurSel(kCommands)));
}

void CCommandDlg::OnOK() {
    const int selected = GetCurSel(kCommands);
    // Without a selection both strings end up empty, so the caller's currentCommand is not kept.
    currentCommand = selected < 0 ? CString() : ListBox(kCommands).GetText(selected);
    const CToolbarData* chosen = selected < 0 ? nullptr : table_.FindName(currentCommand);
    chosenCommand = chosen ? chosen->command : CString();
    ZudCAcUiDialog::OnOK();
}
