// TSetting and TSettingEx, and their dialog.
#include "module/settings/dict_config_dlg.h"

#include "host/editor/prompts.h"
#include "module/settings/commands.h"
#include "module/settings/config_files.h"

CDictConfig::CDictConfig(TWDict& dict, bool structureMode)
    : CDialog(IDD_DICT_CONFIG), dict_(dict), grid_(structureMode) {
    OnClick(kRestoreDefaults, [this] { RestoreDefaults(); });
}

void CDictConfig::OnInitDialog() {
    CDialog::OnInitDialog();
    grid_.Setup(this, kGrid, dict_);
}

void CDictConfig::OnOK() {
    TWDict edited(dict_.name, dict_.description);
    edited.headComments = dict_.headComments;
    grid_.ToDict(edited);
    dict_ = std::move(edited);
    CDialog::OnOK();
}

void CDictConfig::RestoreDefaults() {
    const auto path = FindConfigDefaults();
    if (!path) return;
    const DefaultConfig defaults = ReadDefaultConfig(*path);
    if (!defaults.error.IsEmpty()) AfxMessageBox(defaults.error);
    if (!defaults.dict.Items().empty()) grid_.Fill(defaults.dict);
}

void TSetting() {
    const auto files = FindConfigFiles();
    if (!files) return;
    MergedConfig merged = ReadMergedConfig(*files);
    // A file that did not read is written over only by OK.
    if (!TellEditedOnDefaults(merged.error, merged.dict)) return;
    if (CDictConfig(merged.dict, false).DoModal() != IDOK) return;
    if (FileResult written = merged.dict.WriteFile(files->user); !written) return void(AfxMessageBox(written.error));
    LoadConfig();
}

namespace {

// The version of a saved tree: one more than the one it was read with, so that a user file of the last version shows
// the new tree with its values instead of hiding what was added.
CString NextVersion(const CString& version) {
    const std::optional<int> number = version.ParseInt();
    return Format(L"%d", number && *number > 0 ? *number + 1 : 1);
}

}  // namespace

void TSettingEx() {
    const auto path = FindConfigDefaults();
    if (!path) return;
    DefaultConfig defaults = ReadDefaultConfig(*path);
    if (!TellEditedOnDefaults(defaults.error, defaults.dict)) return;
    TWDict& dict = defaults.dict;
    if (CDictConfig(dict, true).DoModal() != IDOK) return;
    dict.name = L"系统参数配置";
    dict.description = NextVersion(dict.description);
    if (FileResult written = dict.WriteFile(*path); !written) AfxMessageBox(written.error);
}
