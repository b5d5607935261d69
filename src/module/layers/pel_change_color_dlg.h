// The small dialog beside the drawing while TPelChangeColor picks: the colour to give, and whether a picked block
// reference changes every reference of its block or gets a copy of the block of its own.
#pragma once

#include "host/ui/choosers.h"
#include "package/widgets/dialog_bases.h"

inline constexpr int IDD_PEL_CHANGE_COLOR = 2128;

class CPelChangeColorDlg : public CModelessDialog {
public:
    enum Control { kColor = 2129, kSameBlock = 2130 };

    CPelChangeColorDlg();
    ~CPelChangeColorDlg() override;

    AcCmColor GetColor() const { return color_.GetColor(); }
    bool ChangesEveryReference() const { return IsChecked(kSameBlock); }

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnClose() override;

private:
    CAcUiTrueColorComboBox color_;
};
