/*
 * Loads and saves the module's global settings in the registry by walking one shared list.
 * ForEachSetting hands each key, value name and variable to a visitor, and the two public
 * functions differ only in whether that visitor reads or writes.
 */
#include "module/app/module_settings.h"

#include "host/ui/window_settings.h"
#include "module/app/key_map.h"
#include "package/services/globals.h"
#include "package/services/user_settings.h"
#include "package/widgets/screen_menu.h"

namespace {

// A setting added here is both loaded and saved. The names are the link to what is already stored:
// after a change of name the old value is no longer found.
template <class Visit>
void ForEachSetting(Visit visit) {
    const TRegProperty projectBar(GetRegLocation() + L"\\Settings", L"ProjectBar");
    visit(TRegProperty(GetRegLocation(), L"Settings"), L"SectWinBlock", g_sSectWinBlock);
    visit(TRegProperty(GetRegLocation(), L"Settings"), L"ShowAll", g_bShowAll);
    visit(projectBar, L"Visible", g_bProjectBarVisible);
    visit(projectBar, L"Width", g_nProjectBarWidth);
    visit(projectBar, L"DockLeft", g_bProjectBarDockLeft);
    visit(projectBar, L"UnFoldStatus", g_nProjectBarUnFoldStatus);
    const TRegProperty screenMenu(GetRegLocation(), L"ScreenMenu");
    visit(screenMenu, L"Shown", g_bScreenMenuShown);
    visit(screenMenu, L"Type", g_iMenuType);
    visit(screenMenu, L"RunMode", g_nRunMode);
    visit(screenMenu, L"LimitHeight", g_bLimitHeight);
    visit(screenMenu, L"ScrollBar", g_bScrollBar);
    visit(screenMenu, L"OpenFirst", g_bDefaultOpenFirst);
    visit(screenMenu, L"RowHeight", g_iMenuRowHeight);
    // Names count from 1 and the array from 0, so Color1 belongs to g_menuColors[0] and Color4 to
    // g_menuColors[3].
    for (int level = 0; level < 4; ++level)
        visit(screenMenu, Format(L"Color%d", level + 1), g_menuColors[level]);
    const TRegProperty face(GetRegLocation(), L"Interface");
    visit(face, L"DwgTabBar", g_bDwgTabBar);
    visit(face, L"InPlaceText", g_colorInPlaceText);
    visit(face, L"InPlaceGround", g_colorInPlaceGround);
    visit(face, L"InPlaceFontHeight", g_iInPlaceFontHeight);
    visit(face, L"SpeedMenu", g_nSpeedMenu);
    visit(face, L"RBtnMenuTime", g_nRBtnMenuTime);
    visit(face, L"ZoomKey", g_bZoomKey);
    visit(face, L"AutoFocus", g_bAutoFocus);
    visit(face, L"EnableShortCut", g_bEnableShortCut);
}

}  // namespace

void LoadModuleSettings() {
    // The variable comes by reference, so GetValue writes straight into the global; `auto&` lets
    // one lambda serve every type in the list.
    ForEachSetting([](const TRegProperty& key, const CString& name, auto& value) { key.GetValue(name, value); });
}

// Writes the globals as they stand at the call, whether or not they have changed since loading.
void SaveModuleSettings() {
    ForEachSetting([](const TRegProperty& key, const CString& name, auto& value) { key.SetValue(name, value); });
}
