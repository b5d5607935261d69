// How the window looks and answers, as the package's customisation sets it. The window reads these each time it
// refreshes; the module keeps them in the user's settings.
#pragma once

#include <functional>
#include <vector>

#include "host/base/wide_string.h"

inline int g_bDwgTabBar = 1;  // the drawings' tab bar is shown

// The in-place text editor: colours 0x00BBGGRR and the font's height in pixels, 1 to 40.
inline int g_colorInPlaceText = 0x000000;
inline int g_colorInPlaceGround = 0xFFFFFF;
inline int g_iInPlaceFontHeight = 16;

// The package's menu on a right click into an empty selection: 0 off (the click is Enter), 1 a right click,
// 2 Ctrl + right click, 3 a click held longer than g_nRBtnMenuTime milliseconds, a shorter one staying Enter.
enum SpeedMenu { kSpeedMenuOff, kSpeedMenuRightClick, kSpeedMenuCtrlRightClick, kSpeedMenuSlowClick };
inline int g_nSpeedMenu = kSpeedMenuOff;
inline int g_nRBtnMenuTime = 250;

// The commands of the package's menu by their groups, as the screen menu lists them; set by whoever shows that menu.
struct SpeedMenuCommand {
    CString group;
    CString name;
    CString command;
};
inline std::function<std::vector<SpeedMenuCommand>()> g_speedMenuCommands;

// What the status bar tells of the current drawing (its scale and unit); set by the package.
inline std::function<CString()> g_docStatus;

inline int g_bZoomKey = 1;    // Tab zooms in and ~ out at the pointer while nothing is typed
inline int g_bAutoFocus = 0;  // leaving a package dialog gives the keyboard back to the drawing during a command

// Ctrl++ turns the screen menu on and off; set by whoever shows the menu.
inline std::function<void()> g_toggleScreenMenu;

// 启动时显示平台界面: the program opens with its start window. The package takes it from kyv.ini when it loads.
inline int g_bShowStartDlg = 1;
// The projects opened last, most recent first, and the opening of one of them with the project palette; set by the
// package for the start window.
inline std::function<std::vector<CString>()> g_recentProjects;
inline std::function<void(int index)> g_openRecentProject;

// 1 hides the drawings' tab bar, 0 shows it.
inline void HideTabBar(int hide) {
    g_bDwgTabBar = hide ? 0 : 1;
}
