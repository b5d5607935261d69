// The package's toolbar in the menu source kyv.mns: the buttons that the customisation chose are its custom lines,
// written after the anchor lines; every other line of the file stays as it is.
//
//     RewriteCustomMenu(table.records);   // after the toolbar flags changed
#pragma once

#include <vector>

#include "module/settings/command_table.h"
#include "module/settings/commands.h"

inline constexpr wchar_t kPackageMenuGroup[] = L"Varnel快捷菜单";
inline constexpr wchar_t kPackageMenuFile[] = L"kyv.mns";

// The records with a toolbar flag, in the toolbar's order.
std::vector<const CToolbarData*> ToolbarButtons(const std::vector<CToolbarData>& records);

// The lines of the menu source with its custom lines dropped and made again from the buttons: their button lines after
// the button line of the last standard button, their help lines after the header of the help strings.
std::vector<CString> WithCustomLines(const std::vector<CString>& lines,
                                     const std::vector<const CToolbarData*>& buttons);

// Rewrites kyv.mns from the records' flags and loads its menu group again, so that the window shows the new buttons.
// False, after a message and with the file and the toolbar as they were, when the table or the file is missing or the
// file cannot be written.
bool RewriteCustomMenu(const std::vector<CToolbarData>& records);
