// CFontPropertyPage, the page 基本设置 of the customisation: the drawings' tab bar, the in-place text editor's colours
// and font height, the package's right-click menu, the zoom keys, the cursor's return to the drawing and whether the
// start window opens.
#pragma once

#include "module/settings/settings_page.h"

inline constexpr int IDD_INTERFACE_PAGE = 5111;

// The values of the page, loaded from the program's globals when the page is built.
struct InterfaceSettings {
    int tabBar = 1;
    int textColor = 0;
    int groundColor = 0xFFFFFF;
    int fontHeight = 16;
    int menuOn = 0;
    int trigger = -1;  // 右键, Ctrl+右键, 慢击右键; -1 while the menu is off
    int menuTime = 250;
    int zoomKey = 1;
    int autoFocus = 0;
    int showStartDlg = 1;
};

class CFontPropertyPage : public CSettingsPage {
public:
    enum Control {
        kRightClick = 1104,
        kCtrlRightClick = 1105,
        kMenuOn = 1106,
        kSlowRightClick = 1107,
        kZoomKey = 1160,
        kTabBar = 1161,
        kStartWindow = 1162,
        kMenuTime = 1181,
        kEmptySelection = 1182,
        kGroundButton = 5230,
        kTextButton = 5231,
        kTextSwatch = 5232,
        kGroundSwatch = 5233,
        kFontHeight = 5234,
        kPreview = 5235,
        kFontHeightSpin = 5243,
        kAutoFocus = 56402,
    };
    static constexpr int kLowestFontHeight = 1;
    static constexpr int kHighestFontHeight = 40;
    static constexpr int kLongestMenuTime = 5000;  // milliseconds

    CFontPropertyPage();

    // The globals and kyv.ini take the page's values. False, with nothing stored, when the delay is out of range.
    bool ApplySettings();
    // The page shows the globals again.
    void Reload();
    const InterfaceSettings& Values() const { return values_; }

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    void Load();
    void ChooseColour(int& colour);
    void EnableMenuControls();

    InterfaceSettings values_;
    int previousHeight_ = 16;
};

// Whether the start window opens: kyv.ini's [Startup] ShowStartDlg, 1 when the file or the key is missing.
int ReadShowStartDlg();
// False, after "找不到'kyv.ini'文件！", when the file is not found.
bool WriteShowStartDlg(int show);
