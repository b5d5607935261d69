#include "module/settings/interface_page.h"

#include "host/base/home.h"
#include "host/base/ini_file.h"
#include "host/base/path.h"
#include "host/base/unreadable_files.h"
#include "host/db/color.h"
#include "host/ui/choosers.h"
#include "host/ui/message_box.h"
#include "host/ui/window_settings.h"
#include "package/services/data_files.h"

namespace {

constexpr wchar_t kIniFile[] = L"kyv.ini";
constexpr wchar_t kStartup[] = L"Startup";
constexpr wchar_t kShowStartDlg[] = L"ShowStartDlg";
// Short enough to fit the preview at the greatest height.
constexpr wchar_t kSample[] = L"Varnel软件";
constexpr wchar_t kIniMissing[] = L"\n找不到'kyv.ini'文件！";

}  // namespace

int ReadShowStartDlg() {
    const auto path = KyvExport::FindFileOrLink(kIniFile);
    if (!path) return 1;
    if (const CString damage = TextFileDamage(*path); !damage.IsEmpty()) {
        NoteUnreadableFile(*path, damage);
        return 1;
    }
    return IniFile(*path).GetInt(kStartup, kShowStartDlg, 1);
}

bool WriteShowStartDlg(int show) {
    const auto path = KyvExport::FindFileOrLink(kIniFile);
    if (!path) {
        AfxMessageBox(kIniMissing);
        return false;
    }
    const CString target = MissingLinkedFile(*path).value_or(*path);
    // A file that cannot be read is saved as the shipped one with the page's value.
    const auto shipped =
        TextFileDamage(*path).IsEmpty() ? std::nullopt : ReadWholeFile(ShippedDataDir() + L"SYS/" + kIniFile);
    if (FileResult written = shipped ? WriteWholeFile(target, *shipped) : FileResult(); !written) {
        AfxMessageBox(written.error);
        return false;
    }
    IniFile ini(target);
    ini.Set(kStartup, kShowStartDlg, show ? L"1" : L"0");
    if (FileResult saved = ini.Save(); !saved) {
        AfxMessageBox(saved.error);
        return false;
    }
    return true;
}

CFontPropertyPage::CFontPropertyPage() : CSettingsPage(IDD_INTERFACE_PAGE) {
    // Every value is loaded here, so that OK from another tab stores what the globals held.
    Load();
    OnClick(kTextButton, [this] { ChooseColour(values_.textColor); });
    OnClick(kGroundButton, [this] { ChooseColour(values_.groundColor); });
    OnChange(kFontHeight, [this] {
        const auto height = GetText(kFontHeight).Trimmed().ParseInt();
        if (!height || *height < kLowestFontHeight || *height > kHighestFontHeight) {
            SetText(kFontHeight, Format(L"%d", previousHeight_));
            return;
        }
        values_.fontHeight = previousHeight_ = *height;
        Item(kPreview).Invalidate();
        Modified();
    });
    OnClick(kMenuOn, [this] {
        UpdateData();
        values_.trigger = values_.menuOn ? 0 : -1;
        UpdateData(false);
        EnableMenuControls();
        Modified();
    });
    OnClick({kRightClick, kCtrlRightClick, kSlowRightClick, kAutoFocus}, [this] {
        UpdateData();
        EnableMenuControls();
        Modified();
    });
    OnClick({kTabBar, kZoomKey, kStartWindow}, [this] { Modified(); });
    OnChange(kMenuTime, [this] { Modified(); });
    OnDraw(kTextSwatch, [this](CDC& dc) { dc.FillRect(dc.Bounds(), COLORREF(values_.textColor)); });
    OnDraw(kGroundSwatch, [this](CDC& dc) { dc.FillRect(dc.Bounds(), COLORREF(values_.groundColor)); });
    OnDraw(kPreview, [this](CDC& dc) {
        dc.FillRect(dc.Bounds(), COLORREF(values_.groundColor));
        dc.SetPen(COLORREF(values_.textColor));
        dc.SetFontHeight(values_.fontHeight);
        dc.DrawText(kSample, dc.Bounds());
    });
}

void CFontPropertyPage::Load() {
    values_.tabBar = g_bDwgTabBar;
    values_.textColor = g_colorInPlaceText;
    values_.groundColor = g_colorInPlaceGround;
    values_.fontHeight = previousHeight_ = g_iInPlaceFontHeight;
    values_.menuOn = g_nSpeedMenu != kSpeedMenuOff;
    values_.trigger = g_nSpeedMenu - 1;
    values_.menuTime = g_nRBtnMenuTime;
    values_.zoomKey = g_bZoomKey;
    values_.autoFocus = g_bAutoFocus;
    values_.showStartDlg = g_bShowStartDlg;
}

void CFontPropertyPage::OnInitDialog() {
    CDialog::OnInitDialog();
    Item<CSpinButtonCtrl>(kFontHeightSpin).SetRange(kLowestFontHeight, kHighestFontHeight);
    if (const auto path = KyvExport::FindFileOrLink(kIniFile); !path) {
        AfxMessageBox(kIniMissing);
    } else if (const CString damage = TextFileDamage(*path); !damage.IsEmpty()) {
        TellShownDefaults(Format(L"%s：%s", *path, damage));
    }
    EnableMenuControls();
}

void CFontPropertyPage::DoDataExchange(CDataExchange& dx) {
    DDX_Check(dx, kTabBar, values_.tabBar);
    DDX_Check(dx, kStartWindow, values_.showStartDlg);
    DDX_Text(dx, kFontHeight, values_.fontHeight);
    DDX_Check(dx, kMenuOn, values_.menuOn);
    DDX_Radio(dx, kRightClick, values_.trigger);
    DDX_Text(dx, kMenuTime, values_.menuTime);
    // Only the slow click uses the delay: a wrong one left in its closed field would keep the page from closing, and
    // gives the stored one back instead.
    if (Item(kMenuTime).IsWindowEnabled())
        DDV_MinMax(dx, values_.menuTime, 0, kLongestMenuTime);
    else if (values_.menuTime < 0 || values_.menuTime > kLongestMenuTime)
        values_.menuTime = g_nRBtnMenuTime;
    DDX_Check(dx, kZoomKey, values_.zoomKey);
    DDX_Check(dx, kAutoFocus, values_.autoFocus);
}

void CFontPropertyPage::EnableMenuControls() {
    Enable({kRightClick, kCtrlRightClick, kSlowRightClick}, values_.menuOn);
    Enable(kMenuTime, values_.menuOn && values_.trigger == kSpeedMenuSlowClick - 1);
}

void CFontPropertyPage::ChooseColour(int& colour) {
    AcCmColor chosen = AcCmColor::fromRGB(GetRValue(colour), GetGValue(colour), GetBValue(colour));
    if (!acedSetTrueColorDialog(chosen, false)) return;
    colour = int(RGB(chosen.red(), chosen.green(), chosen.blue()));
    for (const int id : {kTextSwatch, kGroundSwatch, kPreview})
        Item(id).Invalidate();
    Modified();
}

bool CFontPropertyPage::ApplySettings() {
    if (IsWindow() && !UpdateData()) return false;
    if (values_.tabBar != g_bDwgTabBar) HideTabBar(!values_.tabBar);
    g_colorInPlaceText = values_.textColor;
    g_colorInPlaceGround = values_.groundColor;
    g_iInPlaceFontHeight = values_.fontHeight;
    g_nSpeedMenu = values_.menuOn ? values_.trigger + 1 : kSpeedMenuOff;
    g_bZoomKey = values_.zoomKey;
    g_nRBtnMenuTime = values_.menuTime;
    g_bAutoFocus = values_.autoFocus;
    g_bShowStartDlg = values_.showStartDlg;
    WriteShowStartDlg(values_.showStartDlg);
    modified = false;
    return true;
}

void CFontPropertyPage::Reload() {
    Load();
    if (!IsWindow()) return;
    UpdateData(false);
    EnableMenuControls();
    for (const int id : {kTextSwatch, kGroundSwatch, kPreview})
        Item(id).Invalidate();
}
