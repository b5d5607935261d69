// The screen menu: the package's commands in folding groups under their Chinese names, docked at the window's left.
// Its look follows the values below, which the customisation edits and the module keeps in the user's settings.
#pragma once

#include <cstdint>
#include <functional>

#include "host/base/wide_string.h"

inline int g_iMenuType = 0;     // 标准菜单, 经典菜单, 旧版菜单
inline int g_nRunMode = 0;      // 1 with 旧版菜单
inline int g_bLimitHeight = 0;  // 0 折叠风格: one group open at a time; 1 推拉风格: groups open and close freely
inline int g_bScrollBar = 1;    // a scroll bar when the menu is higher than the window, else the wheel alone
inline int g_bDefaultOpenFirst = 1;  // the first group starts open
// The background of the menu's levels, 0x00BBGGRR: groups, their commands, and the two levels below.
inline int g_menuColors[4] = {0xECE3DD, 0xFFFFFF, 0xF4F4F4, 0xE8E8E8};
inline int g_iMenuRowHeight = 20;  // pixels
inline int g_bScreenMenuShown = 1;

// Reads SYS/ScreenMenu.txt and lists the commands that pass the test, then keeps the test for later rebuilds. Shows
// the menu when g_bScreenMenuShown is set. Does nothing without a main window.
void InstallScreenMenu(const std::function<bool(const CString& command)>& isAvailable);
// Builds the menu again from the file and the values above ("tmnload").
void ReloadScreenMenu();
void ShowScreenMenu(bool show);
bool IsScreenMenuVisible();
void RemoveScreenMenu();
