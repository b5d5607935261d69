// TCustomize and its sheet COptionSheet: the pages 基本设置, 屏幕菜单, 工具条 and 快捷键, applied at once with 应用,
// together with 确定 or not at all with 取消; the settings file is exported and imported from here too.
#pragma once

#include "module/settings/commands.h"
#include "module/settings/interface_page.h"
#include "module/settings/key_page.h"
#include "module/settings/menu_page.h"
#include "module/settings/toolbar_page.h"
#include "package/services/xml.h"

inline constexpr int IDD_CUSTOMIZE = 5185;

class COptionSheet : public CDialog {
public:
    enum Control { kImport = 5189, kExport = 5198, kHelp = 5242, kRestoreDefaults = 5425, kApply = 5426, kTabs = 5447 };
    enum Tab { kInterfaceTab, kScreenMenuTab, kToolbarTab, kShortcutTab };

    COptionSheet();

    void ApplyPage(Tab page);

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnDestroy() override;

private:
    void Apply();
    // False, on the page 快捷键, while a row of its keys makes no shortcut.
    bool ShortcutsComplete();
    void Export();
    void Import();
    void RestoreDefaults();
    void ImportFrom(CXMLDOMFile& document, int mode);
    void ReloadPages();

    CFontPropertyPage interface_;
    CSetToolbarPage toolbar_;
    CShortCutKeyPage shortcuts_;
    CScreenMenuPage screenMenu_;
};
