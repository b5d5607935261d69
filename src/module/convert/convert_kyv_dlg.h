// The values of an old plan's conversion: the thickest wall to find, the heights, and whether only a part converts.
#pragma once

#include "host/ui/dialog.h"

inline constexpr int IDD_CONVERT_KYV = 5023;

class CConvertKyvDlg : public CDialog {
public:
    enum Control {
        kWallHeight = 1020,
        kMaxThickness = 5068,
        kWindowHeight = 5070,
        kWindowSill = 5071,
        kDoorHeight = 5072,
        kPartOnly = 5118,
    };

    explicit CConvertKyvDlg(CWnd* parent = nullptr);

    CString doorHeight_ = L"2100";
    CString maxThickness_ = L"500";
    CString wallHeight_;
    CString windowHeight_ = L"1500";
    CString windowSill_ = L"800";
    int partOnly_ = 0;

protected:
    void DoDataExchange(CDataExchange& dx) override;
};
