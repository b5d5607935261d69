/*
 * Runs the customisation sheet: four pages report their changes to it, and it decides when and in
 * what order they are applied. Apply handles only the pages that changed, OK goes through all of
 * them and may refuse to close, and Cancel undoes previewed colours. An import goes the other way:
 * the selected sections are stored first, the pages reload from them, and then the pages concerned
 * are applied. Two globals outlive the sheet, so that the next one opens on the tab last used.
 */
#include "module/settings/customize_dlg.h"

#include "host/base/path.h"
#include "host/editor/commands.h"
#include "host/ui/choosers.h"
#include "host/ui/controls.h"
#include "host/ui/message_box.h"
#include "module/app/module_settings.h"
#include "module/settings/import_xml_dlg.h"
#include "module/settings/settings_sections.h"
#include "package/services/data_files.h"
#include "package/services/edition.h"
#include "package/widgets/screen_menu.h"

namespace {

constexpr wchar_t kCustomFolder[] = L"自定义";

int g_nCustomizeActiveTab = 0;
// Set by OnCancel for OnDestroy, which cannot tell by itself how the sheet was closed.
bool g_bCustomizeCancelled = false;

// The section that the import starts with ticked, for the tab in front.
CString SectionOfTab(int tab, const CXMLDOMFile& document) {
    // The three tabs named here map to one section each; the first tab has to look into the
    // document.
    switch (tab) {
        case COptionSheet::kScreenMenuTab:
            return kScreenMenuSection;
        case COptionSheet::kToolbarTab:
            return kToolbarSection;
        case COptionSheet::kShortcutTab:
            return kShortcutSection;
        default:
            break;
    }
    // A file whose 自定义 has no 基本设置 starts with all of 自定义 ticked.
    const auto isFolder = [](const CXMLDOMNode& node, const wchar_t* name) {
        return node.GetNodeName() == kFolderElement && node.GetAttributeValue(L"name") == name;
    };
    for (const CXMLDOMNode& folder : document.GetRoot().GetChildrenNodes()) {
        if (!isFolder(folder, kCustomFolder)) continue;
        for (const CXMLDOMNode& inner : folder.GetChildrenNodes())
            if (isFolder(inner, kInterfaceSection)) return kInterfaceSection;
        return kCustomFolder;
    }
    // A document without a 自定义 folder gets the same section as one that has 基本设置 in it.
    return kInterfaceSection;
}

}  // namespace

COptionSheet::COptionSheet() : CDialog(IDD_CUSTOMIZE) {
    // The global still holds the outcome of the previous sheet.
    g_bCustomizeCancelled = false;
    // Any change on a page enables 应用; Apply disables it again once it has run to its end.
    const auto modified = [this] { Enable(kApply, true); };
    interface_.onModified = modified;
    screenMenu_.onModified = modified;
    toolbar_.onModified = modified;
    shortcuts_.onModified = modified;
    OnClick(kApply, [this] { Apply(); });
    OnClick(kExport, [this] { Export(); });
    OnClick(kImport, [this] { Import(); });
    OnClick(kRestoreDefaults, [this] { RestoreDefaults(); });
    OnClick(kHelp, [this] { OnHelp(); });
}

void COptionSheet::OnInitDialog() {
    CDialog::OnInitDialog();
    auto tabs = Item<CTabCtrl>(kTabs);
    // The pages must be added in the order of the enum Tab, because its values serve as tab
    // indices in SectionOfTab and SetCurSel.
    tabs.AddPage(interface_, L"基本设置");
    tabs.AddPage(screenMenu_, L"屏幕菜单");
    tabs.AddPage(toolbar_, L"工具条");
    tabs.AddPage(shortcuts_, L"快捷键");
    tabs.SetCurSel(std::clamp(g_nCustomizeActiveTab, 0, tabs.GetItemCount() - 1));
}

void COptionSheet::OnDestroy() {
    // A cancelled sheet leaves the remembered tab as it was.
    if (!g_bCustomizeCancelled) g_nCustomizeActiveTab = Item<CTabCtrl>(kTabs).GetCurSel();
}

void COptionSheet::ApplyPage(Tab page) {
    switch (page) {
        case kScreenMenuTab:
            screenMenu_.ApplySettings();
            break;
        case kInterfaceTab:
            interface_.ApplySettings();
            SaveModuleSettings();
            break;
        case kToolbarTab:
            // The menu is rewritten only after the flags are in the command table; if they cannot
            // be written, it stays as it is.
            if (toolbar_.WriteFlags()) {
                toolbar_.menuChanged = true;
                toolbar_.RewriteCustomMenu();
            }
            break;
        case kShortcutTab:
            shortcuts_.ApplyShortcutKeys(true);
            shortcuts_.WriteAliases();
            break;
    }
    SaveModuleSettings();
}

void COptionSheet::Apply() {
    if (screenMenu_.modified) ApplyPage(kScreenMenuTab);
    if (interface_.modified) ApplyPage(kInterfaceTab);
    if (toolbar_.modified) {
        ApplyPage(kToolbarTab);
        toolbar_.modified = false;
    }
    if (shortcuts_.modified || shortcuts_.KeysModified()) {
        // An incomplete key row stops here with its tab in front. The other pages are already
        // applied by then, and 应用 stays enabled for another try.
        if (!ShortcutsComplete()) return;
        ApplyPage(kShortcutTab);
    }
    Enable(kApply, false);
}

bool COptionSheet::ShortcutsComplete() {
    if (shortcuts_.KeyRowsComplete()) return true;
    Item<CTabCtrl>(kTabs).SetCurSel(kShortcutTab);
    return false;
}

void COptionSheet::OnOK() {
    // The two steps that can refuse come first: the key rows are checked before anything is
    // applied, and the interface page is applied before the others. A refusal therefore keeps the
    // sheet open with the toolbar, shortcuts and screen menu not yet written.
    if (!ShortcutsComplete()) return;
    if (!interface_.ApplySettings()) {
        Item<CTabCtrl>(kTabs).SetCurSel(kInterfaceTab);
        return;
    }
    // The page keeps its buttons in the command table when it closes, in every edition.
    const bool writesFiles = Edition::WritesCustomisationOnOk(g_nProductId);
    // The order of the operands matters: WriteFlags runs before writesFiles is tested, so the
    // flags are stored in every edition and only the menu depends on the edition.
    if (toolbar_.menuChanged && toolbar_.WriteFlags() && writesFiles) toolbar_.RewriteCustomMenu();
    if (writesFiles) {
        shortcuts_.ApplyShortcutKeys(true);
        shortcuts_.WriteAliases();
    }
    screenMenu_.ApplySettings();
    SaveModuleSettings();
    EndDialog(IDOK);
}

void COptionSheet::OnCancel() {
    g_bCustomizeCancelled = true;
    // A preview has already changed the colours, so leaving without OK has to put them back.
    if (screenMenu_.previewed) screenMenu_.RestoreColors();
    CDialog::OnCancel();
}

void COptionSheet::ReloadPages() {
    interface_.Reload();
    screenMenu_.LoadSettings();
    toolbar_.Reload();
    shortcuts_.Reload();
}

void COptionSheet::Export() {
    ExportSettingsFile();
}

void COptionSheet::Import() {
    CXMLDOMFile document;
    if (OpenSettingsFile(document)) ImportFrom(document, CImportXMLDocDlg::kUserFile);
}

void COptionSheet::RestoreDefaults() {
    CXMLDOMFile document;
    if (OpenDefaultSettings(document)) ImportFrom(document, CImportXMLDocDlg::kDefaults);
}

void COptionSheet::ImportFrom(CXMLDOMFile& document, int mode) {
    const int tab = Item<CTabCtrl>(kTabs).GetCurSel();
    CImportXMLDocDlg dialog(document, SectionOfTab(tab, document), CImportXMLDocDlg::Mode(mode));
    if (dialog.DoModal() != IDOK) return;
    const ImportSelection& selection = dialog.Selection();
    // The order matters: the import stores the values, ReloadPages brings them into the pages, and
    // ApplyPage then works from the pages. Without the reload, the pages would apply the values
    // they held before the import.
    TSettingsXml(document).ImportSelected(selection);
    ReloadPages();
    const auto has = [&](const wchar_t* section) { return selection.contains(section); };
    if (has(kScreenMenuSection)) ApplyPage(kScreenMenuTab);
    // Either section name, the present or the old one, leads to the same page.
    if (has(kInterfaceSection) || has(kOldInterfaceSection)) ApplyPage(kInterfaceTab);
    if (has(kToolbarSection)) ApplyPage(kToolbarTab);
    if (has(kShortcutSection)) ApplyPage(kShortcutTab);
}

// REGEN runs only after OK; a sheet closed with 取消 does not cause it, even if 应用 was used before.
void TCustomize() {
    COptionSheet sheet;
    // The drawing shows the changed look.
    if (sheet.DoModal() == IDOK) acedCommandS(L"REGEN");
}
