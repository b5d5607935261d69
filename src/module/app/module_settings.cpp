#include "module/app/module_settings.h"

#include "package/services/globals.h"
#include "package/services/user_settings.h"

namespace {

template <class Visit>
void ForEachSetting(Visit visit) {
    const TRegProperty projectBar(GetRegLocation() + L"\\Settings", L"ProjectBar");
    visit(TRegProperty(GetRegLocation(), L"Settings"), L"SectWinBlock", g_sSectWinBlock);
    visit(TRegProperty(GetRegLocation(), L"Settings"), L"ShowAll", g_bShowAll);
    visit(projectBar, L"Visible", g_bProjectBarVisible);
    visit(projectBar, L"Width", g_nProjectBarWidth);
    visit(projectBar, L"DockLeft", g_bProjectBarDockLeft);
    visit(projectBar, L"UnFoldStatus", g_nProjectBarUnFoldStatus);
}

}  // namespace

void LoadModuleSettings() {
    ForEachSetting([](const TRegProperty& key, const CString& name, auto& value) { key.GetValue(name, value); });
}

void SaveModuleSettings() {
    ForEachSetting([](const TRegProperty& key, const CString& name, auto& value) { key.SetValue(name, value); });
}
