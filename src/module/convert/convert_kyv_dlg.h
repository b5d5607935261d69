// The values of an old plan's conversion: the thickest wall to find, the heights, and whether only a part converts.
#pragma once

#include "host/ui/dialog.h"
#include "module/app/number_fields.h"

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

    // In drawing units.
    CString doorHeight_;
    CString maxThickness_;
    CString wallHeight_;
    CString windowHeight_;
    CString windowSill_;
    int partOnly_ = 0;

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    // Each length is refused, with a message and its last good value, when it is left or on OK.
    TNumberFields fields_;
};
