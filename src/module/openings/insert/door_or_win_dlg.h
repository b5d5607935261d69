// The parameter dialog of doors and of windows.
#pragma once

#include "module/openings/insert/sub_kind_dlg.h"

inline CString g_sDoorSubKind = L"普通门";
inline CString g_sWindowSubKind = L"普通窗";
inline CString g_sOpeningCount = L"1";

// Other kinds offer these too.
inline const std::vector<int> kWindowWidths{600, 900, 1200, 1500, 1800, 2100, 2400, 2700, 3000, 3300, 3600};
inline const std::vector<int> kWindowHeights{600, 900, 1200, 1400, 1500, 1800, 2100, 2400, 2700, 3000};
inline const std::vector<int> kWindowSills{0, 300, 400, 500, 600, 700, 800, 900, 1000, 1200};
inline const std::vector<int> kDoorSills{0, 50, 60, 100, 150, 200, 300, 600};

class CDoorOrWinDlg : public CSubKindOpeningDlg {
public:
    // OpeningKind::Door or OpeningKind::Window.
    explicit CDoorOrWinDlg(OpeningKind kind, CWnd* parent = nullptr);

protected:
    void OnInitDialog() override;
};
