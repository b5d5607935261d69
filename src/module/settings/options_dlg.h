// TOptions and its dialog COption: the pages 基本设定, 加粗填充 and 高级选项 over the current drawing and the settings
// dictionary.
#pragma once

#include <optional>
#include <vector>

#include "module/settings/basic_page.h"
#include "module/settings/config_files.h"
#include "module/settings/dict_grid.h"
#include "module/settings/fill_page.h"
#include "module/settings/settings_page.h"
#include "package/services/xml.h"

inline constexpr int IDD_OPTIONS = 5158;
inline constexpr int IDD_DICT_PAGE = 5159;

// The page 高级选项: the dictionary's values; its apply saves config.ini, reads the dictionary into the program and
// draws anew the objects that a changed item concerns.
class CDictConfigChild : public CSettingsPage {
public:
    enum Control { kGrid = 1059 };

    explicit CDictConfigChild(const ConfigFiles& files, TWDict dict);
    // False after a message when the file could not be written.
    bool ApplySettings();
    // Reads the files again; the next apply still sees what changed since the last.
    void Reload();

protected:
    void OnInitDialog() override;

private:
    ConfigFiles files_;
    TWDict dict_;  // as last loaded or applied
    TDictGrid grid_{false};
    std::map<CString, CString> snapshot_;
    // The leaves' values in tree order as last saved: by name alone two items of one name, as the walls' and the
    // openings' 拖动步长, would hide each other's change.
    std::vector<CString> savedValues_;
};

class COption : public CDialog {
public:
    enum Control { kImport = 5189, kExport = 5198, kHelp = 5242, kTabs = 5424, kRestoreDefaults = 5425, kApply = 5426 };

    COption(const ConfigFiles& files, TWDict dict);
    bool ApplyAll();
    // Every page shows again what the drawing and the files hold.
    void ReloadAll();

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    void Export();
    void Import();
    void RestoreDefaults();
    // Lets the user tick what to take from the file, takes it, and applies every page.
    void ImportFrom(CXMLDOMFile& document, int mode);

    CKyvInitSet1Dlg basic_;
    CKyvInitSet2Dlg fill_;
    CDictConfigChild advanced_;
};
