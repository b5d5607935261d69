// The dialog in which a command is picked from the command table by its menu group and name, for a cell of the
// shortcut-key or alias grid.
//
//     CCommandDlg picker;
//     picker.currentCommand = cellText;
//     if (picker.DoModal() == IDOK && !picker.chosenCommand.IsEmpty()) cellText = picker.chosenCommand;
#pragma once

#include "module/settings/command_table.h"
#include "package/widgets/dialog_bases.h"

inline constexpr int IDD_COMMAND_PICKER = 5108;

class CCommandDlg : public ZudCAcUiDialog {
public:
    enum Control { kGroups = 5203, kCommands = 5185, kCurrent = 2013 };

    // Reads the command table; a missing table is told, and leaves the lists empty.
    CCommandDlg();

    // Before: the command whose group and name are chosen at the start. After OK: the chosen command's name.
    CString currentCommand;
    // After OK: the chosen command, empty when nothing was chosen.
    CString chosenCommand;

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    void FillCommands();
    void SelectCommand(int index);

    CommandTable table_;
    int listedGroup_ = -1;
};
