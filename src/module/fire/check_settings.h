// The options of the compartment check: what it checks (the current drawing or the whole project), whether its tree
// is divided by floors, and whether choosing a compartment zooms in on it. The last two are kept in the user's
// SYS/FireZoneCheckSet.ini.
#pragma once

#include "host/base/file.h"
#include "package/widgets/dialog_bases.h"

inline constexpr int IDD_FIRE_ZONE_CHECK_SET = 5259;

CString FireZoneCheckSettingsPath();
// Reads 分层显示 and 放大显示; a missing key reads as off, a missing file changes nothing.
void LoadCheckSettings();
[[nodiscard]] FileResult SaveCheckSettings();

// DWG mode checks the current drawing; project mode, which needs an open project, all of its floor drawings.
void SetDwgCheckMode(bool dwgMode);

namespace NFireZoneCheck {

class CFireZoneSetDlg : public ZudCAcUiDialog {
public:
    enum Control { kDwgMode = 5626, kProjectMode = 5627, kByFloor = 5629, kZoom = 5631 };

    explicit CFireZoneSetDlg(CWnd* parent = nullptr);

    // Whether the check mode or 分层显示 changed, which rebuilds the check's tree.
    bool TreeChanged() const { return treeChanged_; }

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;

private:
    bool dwgModeBefore_;
    int byFloorBefore_;
    bool treeChanged_ = false;
};

}  // namespace NFireZoneCheck
