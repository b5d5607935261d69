// Menu groups read from menu source files: each loaded group is a toolbar of the window, whose buttons run commands.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "host/base/wide_string.h"

struct MenuButton {
    CString id;
    CString name;
    CString icon;
    CString command;  // as typed at the command prompt
    CString help;     // shown as the button's tip
};

struct MenuGroup {
    CString name;
    CString file;
    CString toolbar;  // the title of the toolbar; the group's name when the file gives none
    std::vector<MenuButton> buttons;
};

// A menu source file: "***MENUGROUP=" names the group, a line with "[_Toolbar(" titles the toolbar, each line
// "ID [_Button("name","icon","icon")]command" is a button, and the lines "ID [text]" after "***HELPSTRINGS" are the
// buttons' tips. Nothing when the file cannot be read or names no group.
std::optional<MenuGroup> ReadMenuSource(const CString& path);

// MENULOAD's work: the file's group is loaded. False, and told at the command line, when the file cannot be read or
// its group is loaded already.
bool LoadMenuFile(const CString& path);

// In the order of loading.
const std::vector<MenuGroup>& LoadedMenuGroups();
// False, and no change, when a group of that name is loaded.
bool LoadMenuGroup(MenuGroup group);
// False when no group of that name is loaded. Names are compared in any case.
bool UnloadMenuGroup(const CString& name);
// Grows with each change, so that the window knows when to build its toolbars again.
std::uint64_t MenuGroupsRevision();
