/*
 * Runs the options dialog over three pages, two for the drawing's settings and one for the
 * settings dictionary. TOptions reads the merged files, picks the tab to open on and shows
 * COption, whose pages report changes that enable the apply button. ApplyAll saves the pages in
 * tab order and stops at the first that refuses. An import writes to the drawing and the files
 * behind the pages' backs, so they are reloaded before they are applied.
 */
#include "module/settings/options_dlg.h"

#include "host/base/path.h"
#include "host/ui/choosers.h"
#include "module/settings/commands.h"
#include "module/settings/import_xml_dlg.h"
#include "module/settings/options_redraw.h"
#include "package/services/data_files.h"
#include "package/services/globals.h"
#include "package/services/user_settings.h"

namespace {

// Lives as long as the program, so each new dialog opens on the tab used last.
int g_nOptionsActiveTab = 0;
constexpr int kFillTab = 1;  // 加粗填充

std::vector<CString> LeafValues(const TWDict& dict) {
    std::vector<CString> values;
    dict.ForEachLeaf([&values](const TWDictItem& item) { values.push_back(item.ValueText()); });
    return values;
}

}  // namespace

// snapshot_ and savedValues_ are computed from dict_, not from the parameter, which has been moved
// from by then; this relies on dict_ being declared before them.
CDictConfigChild::CDictConfigChild(const ConfigFiles& files, TWDict dict)
    : CSettingsPage(IDD_DICT_PAGE),
      files_(files),
      dict_(std::move(dict)),
      snapshot_(CollectValueTexts(dict_)),
      savedValues_(LeafValues(dict_)) {}

void CDictConfigChild::OnInitDialog() {
    CDialog::OnInitDialog();
    grid_.Setup(this, kGrid, dict_);
    OnChange(kGrid, [this] { Modified(); });
}

bool CDictConfigChild::ApplySettings() {
    // The grid is set up only in OnInitDialog. A page without a window keeps dict_ as it was
    // loaded.
    if (IsWindow()) {
        // The grid writes into a fresh dictionary, which is given the name, description and head
        // comments first so that they outlive the replacement of dict_.
        TWDict edited(dict_.name, dict_.description);
        edited.headComments = dict_.headComments;
        grid_.ToDict(edited);
        dict_ = std::move(edited);
    }
    std::vector<CString> values = LeafValues(dict_);
    // Unchanged values leave the file unwritten and nothing is redrawn.
    if (values == savedValues_) return true;
    const std::map<CString, CString> texts = CollectValueTexts(dict_);
    // On failure snapshot_ and savedValues_ stay as they were, so the next apply sees the same
    // difference and tries the write again.
    if (FileResult written = dict_.WriteFile(files_.user); !written) {
        AfxMessageBox(written.error);
        return false;
    }
    // Must run before snapshot_ is replaced, as it compares the old texts with the new ones.
    TakeSavedDictionary(snapshot_, texts);
    snapshot_ = texts;
    savedValues_ = std::move(values);
    return true;
}

void CDictConfigChild::Reload() {
    // TOptions has told of a file that did not read.
    MergedConfig merged = ReadMergedConfig(files_);
    // With nothing read, the page keeps the dictionary it has. In either case savedValues_ is left
    // alone, so after an import that changed a value the following apply writes the file once
    // more.
    if (merged.dict.Items().empty()) return;
    dict_ = std::move(merged.dict);
    if (IsWindow()) grid_.Fill(dict_);
}

COption::COption(const ConfigFiles& files, TWDict dict) : CDialog(IDD_OPTIONS), advanced_(files, std::move(dict)) {
    const auto modified = [this] { Enable(kApply, true); };
    basic_.onModified = modified;
    fill_.onModified = modified;
    advanced_.onModified = modified;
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
    tabs.AddPage(basic_, L"基本设定");
    tabs.AddPage(fill_, L"加粗填充");
    tabs.AddPage(advanced_, L"高级选项");
    // The pages must be added first, since their count is the upper bound: with three tabs a
    // remembered 5 becomes 2.
    tabs.SetCurSel(std::clamp(g_nOptionsActiveTab, 0, tabs.GetItemCount() - 1));
}

// Pages before the refusing one stay applied. A refusal by either of the first two brings that
// page to the front.
bool COption::ApplyAll() {
    if (!basic_.ApplySettings()) {
        Item<CTabCtrl>(kTabs).SetCurSel(0);
        return false;
    }
    if (!fill_.ApplySettings()) {
        Item<CTabCtrl>(kTabs).SetCurSel(1);
        return false;
    }
    return advanced_.ApplySettings();
}

void COption::ReloadAll() {
    basic_.Reload();
    fill_.Reload();
    advanced_.Reload();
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
    // The names are those of the file's sections, and the fill page's differs from its tab label.
    const CString section = tab == 0 ? L"基本设定" : tab == 1 ? L"墙柱加粗填充" : L"高级选项";
    CImportXMLDocDlg dialog(document, section, CImportXMLDocDlg::Mode(mode));
    if (dialog.DoModal() != IDOK) return;
    TSettingsXml(document).ImportSelected(dialog.Selection());
    // Without the reload the pages would apply their old values over what was just imported.
    ReloadAll();
    if (ApplyAll()) Enable(kApply, false);
}

void COption::OnOK() {
    // A page that refuses keeps the dialog open.
    if (ApplyAll()) EndDialog(IDOK);
}

void TOptions() {
    const auto files = FindConfigFiles();
    if (!files) return;
    MergedConfig merged = ReadMergedConfig(*files);
    if (!TellEditedOnDefaults(merged.error, merged.dict)) return;
    // Whoever asks for the fill page sets this; the dialog then opens there once, and the next opens where the user
    // last left it.
    const TRegProperty screenMenu(GetRegLocation() + L"\\Settings", L"ScreenMenu");
    const int remembered = g_nOptionsActiveTab;
    int fillPageAsked = 0;
    // A value that cannot be read counts as not asked.
    const bool toFillPage = screenMenu.GetValue(L"PaneCallOption", fillPageAsked) && fillPageAsked != 0;
    if (toFillPage) {
        g_nOptionsActiveTab = kFillTab;
        // Cleared before the dialog opens, so one request serves one opening.
        screenMenu.SetValue(L"PaneCallOption", 0);
    }
    COption(*files, std::move(merged.dict)).DoModal();
    // Overrides the tab clicks made in this dialog, but only when it was opened by request.
    if (toFillPage) g_nOptionsActiveTab = remembered;
}
