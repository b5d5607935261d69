// TOptions and its dialog COption: the pages 基本设定, 加粗填充 and 高级选项 over the current drawing and the settings
// dictionary.
#pragma once

#include <optional>

#include "module/settings/basic_page.h"
#include "module/settings/config_files.h"
#include "module/settings/dict_grid.h"
#include "module/settings/fill_page.h"

inline constexpr int IDD_OPTIONS = 5158;
inline constexpr int IDD_DICT_PAGE = 5159;

// The page 高级选项: the dictionary's values; its apply saves config.ini, reads the dictionary into the program and
// draws anew the objects that a changed item concerns.
class CDictConfigChild : public CDialog {
public:
    enum Control { kGrid = 1059 };

    explicit CDictConfigChild(const ConfigFiles& files, TWDict dict);
    std::function<void()> onModified;
    // False after a message when the file could not be written.
    bool ApplySettings();

protected:
    void OnInitDialog() override;

private:
    ConfigFiles m_files;
    TWDict m_dict;  // as last loaded or applied
    TDictGrid m_grid{false};
    std::map<CString, CString> m_snapshot;
};

class COption : public CDialog {
public:
    enum Control { kHelp = 5242, kTabs = 5424, kApply = 5426 };

    COption(const ConfigFiles& files, TWDict dict);
    bool ApplyAll();

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    CKyvInitSet1Dlg m_basic;
    CKyvInitSet2Dlg m_fill;
    CDictConfigChild m_advanced;
};

void TOptions();
