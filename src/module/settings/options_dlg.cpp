#include "module/settings/options_dlg.h"

#include "host/base/path.h"
#include "host/ui/choosers.h"
#include "module/settings/commands.h"
#include "module/settings/import_xml_dlg.h"
#include "module/settings/options_redraw.h"
#include "package/services/data_files.h"
#include "package/services/globals.h"

namespace {

int g_nOptionsActiveTab = 0;

}  // namespace

CDictConfigChild::CDictConfigChild(const ConfigFiles& files, TWDict dict)
    : CDialog(IDD_DICT_PAGE), m_files(files), m_dict(std::move(dict)), m_snapshot(CollectValueTexts(m_dict)) {}

void CDictConfigChild::OnInitDialog() {
    CDialog::OnInitDialog();
    m_grid.Setup(this, kGrid, m_dict);
    OnChange(kGrid, [this] {
        if (onModified) onModified();
    });
}

bool CDictConfigChild::ApplySettings() {
    if (IsWindow()) {
        TWDict edited(m_dict.m_name, m_dict.m_description);
        m_grid.ToDict(edited);
        m_dict = std::move(edited);
    }
    const std::map<CString, CString> texts = CollectValueTexts(m_dict);
    if (texts == m_snapshot) return true;
    if (FileResult written = m_dict.WriteFile(m_files.user); !written) {
        AfxMessageBox(written.error);
        return false;
    }
    TakeSavedDictionary(m_snapshot, texts);
    m_snapshot = texts;
    return true;
}

void CDictConfigChild::Reload() {
    MergedConfig merged = ReadMergedConfig(m_files);
    if (!merged.error.IsEmpty()) return void(AfxMessageBox(merged.error));
    m_dict = std::move(merged.dict);
    if (IsWindow()) m_grid.Fill(m_dict);
}

COption::COption(const ConfigFiles& files, TWDict dict) : CDialog(IDD_OPTIONS), m_advanced(files, std::move(dict)) {
    const auto modified = [this] { Enable(kApply, true); };
    m_basic.onModified = modified;
    m_fill.onModified = modified;
    m_advanced.onModified = modified;
    OnClick(kApply, [this] {
        if (ApplyAll()) Enable(kApply, false);
    });
    OnSelect(kTabs, [this] { g_nOptionsActiveTab = Item<CTabCtrl>(kTabs).GetCurSel(); });
    OnClick(kExport, [this] { Export(); });
    OnClick(kImport, [this] { Import(); });
    OnClick(kRestoreDefaults, [this] { RestoreDefaults(); });
    OnClick(kHelp, [this] { OnHelp(); });
}

void COption::OnInitDialog() {
    CDialog::OnInitDialog();
    auto tabs = Item<CTabCtrl>(kTabs);
    tabs.AddPage(m_basic, L"基本设定");
    tabs.AddPage(m_fill, L"加粗填充");
    tabs.AddPage(m_advanced, L"高级选项");
    tabs.SetCurSel(std::clamp(g_nOptionsActiveTab, 0, tabs.GetItemCount() - 1));
}

bool COption::ApplyAll() {
    if (!m_basic.ApplySettings()) {
        Item<CTabCtrl>(kTabs).SetCurSel(0);
        return false;
    }
    if (!m_fill.ApplySettings()) {
        Item<CTabCtrl>(kTabs).SetCurSel(1);
        return false;
    }
    return m_advanced.ApplySettings();
}

void COption::ReloadAll() {
    m_basic.Reload();
    m_fill.Reload();
    m_advanced.Reload();
}

void COption::Export() {
    ExportSettingsFile();
}

void COption::Import() {
    CXMLDOMFile document;
    if (OpenSettingsFile(document)) ImportFrom(document, CImportXMLDocDlg::kUserFile);
}

void COption::RestoreDefaults() {
    CXMLDOMFile document;
    if (OpenDefaultSettings(document)) ImportFrom(document, CImportXMLDocDlg::kDefaults);
}

void COption::ImportFrom(CXMLDOMFile& document, int mode) {
    // The section of the page in front starts ticked.
    const int tab = Item<CTabCtrl>(kTabs).GetCurSel();
    const CString section = tab == 0 ? L"基本设定" : tab == 1 ? L"墙柱加粗填充" : L"高级选项";
    CImportXMLDocDlg dialog(document, section, CImportXMLDocDlg::Mode(mode));
    if (dialog.DoModal() != IDOK) return;
    TSettingsXml(document).ImportSelected(dialog.Selection());
    ReloadAll();
    if (ApplyAll()) Enable(kApply, false);
}

void COption::OnOK() {
    if (ApplyAll()) EndDialog(IDOK);
}

void TOptions() {
    const auto files = FindConfigFiles();
    if (!files) return;
    MergedConfig merged = ReadMergedConfig(*files);
    if (!merged.error.IsEmpty()) return void(AfxMessageBox(merged.error));
    COption(*files, std::move(merged.dict)).DoModal();
}
