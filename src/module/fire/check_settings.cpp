#include "module/fire/check_settings.h"

#include "host/base/home.h"
#include "host/base/ini_file.h"
#include "host/base/path.h"
#include "host/ui/message_box.h"
#include "module/fire/check_table.h"

namespace {

constexpr wchar_t kByFloorSection[] = L"AccordFloor";
constexpr wchar_t kZoomSection[] = L"ZoomFireZone";
constexpr wchar_t kKey[] = L"value";

}  // namespace

CString FireZoneCheckSettingsPath() {
    return SystemDir() + L"FireZoneCheckSet.ini";
}

void LoadCheckSettings() {
    if (!FileExists(FireZoneCheckSettingsPath())) return;
    const IniFile file(FireZoneCheckSettingsPath());
    g_bAccordFloor = file.GetInt(kByFloorSection, kKey, 0);
    g_bZoomFireZone = file.GetInt(kZoomSection, kKey, 0);
}

FileResult SaveCheckSettings() {
    IniFile file(FireZoneCheckSettingsPath());
    file.Set(kByFloorSection, kKey, g_bAccordFloor);
    file.Set(kZoomSection, kKey, g_bZoomFireZone);
    return file.Save();
}

void SetDwgCheckMode(bool dwgMode) {
    g_bCheckCurrentDwg = dwgMode;
    g_bCheckProject = !dwgMode;
}

namespace NFireZoneCheck {

CFireZoneSetDlg::CFireZoneSetDlg(CWnd* parent)
    : ZudCAcUiDialog(IDD_FIRE_ZONE_CHECK_SET, parent),
      dwgModeBefore_(g_bCheckCurrentDwg != 0),
      byFloorBefore_(g_bAccordFloor) {
    LoadCheckSettings();
    OnClick(kDwgMode, [this] {
        SetDwgCheckMode(true);
        g_bAccordFloor = 0;
        UpdateData(false);
    });
    OnClick(kProjectMode, [this] {
        SetDwgCheckMode(false);
        UpdateData(false);
    });
}

void CFireZoneSetDlg::OnInitDialog() {
    ZudCAcUiDialog::OnInitDialog();
    if (IsNoProject()) {
        SetDwgCheckMode(true);
        g_bAccordFloor = 0;
        Enable({kProjectMode, kByFloor}, false);
    }
    UpdateData(false);
}

void CFireZoneSetDlg::DoDataExchange(CDataExchange& dx) {
    int mode = g_bCheckCurrentDwg ? 0 : 1;
    DDX_Radio(dx, kDwgMode, mode);
    if (dx.IsSaving()) SetDwgCheckMode(mode == 0);
    DDX_Check(dx, kByFloor, g_bAccordFloor);
    DDX_Check(dx, kZoom, g_bZoomFireZone);
}

void CFireZoneSetDlg::OnOK() {
    if (!UpdateData()) return;
    treeChanged_ = (g_bCheckCurrentDwg != 0) != dwgModeBefore_ || g_bAccordFloor != byFloorBefore_;
    // The settings hold until the program ends even when the file cannot take them.
    if (const FileResult saved = SaveCheckSettings(); !saved) AfxMessageBox(saved.error, MB_ICONEXCLAMATION);
    EndDialog(IDOK);
}

}  // namespace NFireZoneCheck
