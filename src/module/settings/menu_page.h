// CScreenMenuPage, the page 屏幕菜单 of the customisation: whether the screen menu shows, its style, scrolling, the
// first group opened, the colours of its four levels and its row height. A preview shows the colours at once.
#pragma once

#include <array>

#include "module/settings/settings_page.h"

inline constexpr int IDD_SCREEN_MENU_PAGE = 5098;
inline constexpr int kScreenMenuLevels = 4;  // each with a colour of its own

struct ScreenMenuSettings {
    int variant = 0;  // 标准菜单, 经典菜单, 旧版菜单: passes through the page unchanged
    int style = 0;    // 折叠风格, 推拉风格
    int openFirst = 1;
    int scrollBar = 1;
    int shown = 1;
    std::array<int, kScreenMenuLevels> colors{};
    CString rowHeight;
};

class CScreenMenuPage : public CSettingsPage {
public:
    enum Control {
        kShown = 1023,
        kFolding = 1029,
        kPushPull = 1030,
        kPreview = 5080,
        kVariant = 5147,
        kScrollBar = 5148,
        kOpenFirst = 5149,
        kVariantLabel = 5153,
        kRowHeight = 5701,
    };
    // The colour buttons and samples of levels 1 to 4.
    static constexpr std::array<int, kScreenMenuLevels> kLevelButtons{5189, 5206, 5198, 5210};
    static constexpr std::array<int, kScreenMenuLevels> kLevelSamples{5205, 5208, 5209, 5211};

    CScreenMenuPage();
    // Set by 预览: the sheet's Cancel then puts back the colours that the menu had when the page was built.
    bool previewed = false;

    // The globals take the page's values; the menu is built again when one changed.
    void ApplySettings();
    // The page takes the globals, and builds the menu again when one changed.
    void LoadSettings();
    // Puts back the colours of the page's start into the menu.
    void RestoreColors() const;
    const ScreenMenuSettings& Values() const { return values_; }

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    void ChooseColour(int level);
    void CheckRowHeight();
    void Rebuild();

    ScreenMenuSettings values_;
    std::array<int, 4> savedColors_{};
    // Once set, every later apply or reload builds the menu again.
    bool changed_ = false;
};
