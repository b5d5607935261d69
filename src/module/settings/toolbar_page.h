// CSetToolbarPage, the page 工具条 of the customisation: the commands of the command table group by group, and the
// buttons of the package's toolbar in their order, which the user adds, removes and moves. The order is kept in the
// records' toolbar flags; writing them and rewriting kyv.mns shows the new toolbar.
#pragma once

#include <vector>

#include "module/settings/command_table.h"
#include "module/settings/settings_page.h"

inline constexpr int IDD_TOOLBAR_PAGE = 5066;

class CSetToolbarPage : public CSettingsPage {
public:
    enum Control {
        kUp = 2001,
        kDown = 2002,
        kAdd = 6194,
        kRemove = 6195,
        kGroups = 6013,
        kCommands = 6218,
        kToolbar = 6219
    };

    CSetToolbarPage();
    // Set by every change of the toolbar: the menu file is then written again.
    bool menuChanged = false;

    // The names of the toolbar's buttons, in order.
    std::vector<CString> Buttons() const;
    // Writes the flags into the command table; false after a message.
    bool WriteFlags();
    // Rewrites kyv.mns and loads it again when the toolbar changed.
    void RewriteCustomMenu();
    // Takes the records again from the table, and shows the toolbar they give.
    void Reload();

protected:
    void OnInitDialog() override;

private:
    void FillCommands();
    void FillToolbar();
    void Add();
    void Remove();
    void Move(int step);
    // The toolbar's rows dragged before the row `before` of the toolbar, or shown in the command list there.
    void Drop(const std::vector<int>& rows, int targetId, int before);
    void CopyToCommands(const std::vector<int>& rows, int before);
    // Gives every record the flag of its name's place on the toolbar, shows it, and selects the names.
    void Renumber(const std::vector<CString>& toolbar, const std::vector<CString>& selected);
    void Changed();

    CommandTable table_;
};
