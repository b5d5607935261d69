// The dialog that stands beside the drawing during TBanWin, and the labels of band windows.
#pragma once

#include "package/widgets/dialog_bases.h"

class TDbBandWin;
class TDbOpening;

inline constexpr int IDD_BAND_WINDOW = 5093;

// The size label; or the label of a band window of the same size on any floor; or the prefix with the next number.
CString MakeBandWinAutoLabel(const TDbBandWin& window);

class CBanOpeningDlg : public CModelessDialog {
public:
    enum Control { kHeight = 5021, kSill = 5154, kLabel = 5370 };

    explicit CBanOpeningDlg(CWnd* parent = nullptr);

    // Each reads the controls first. Lengths are drawing units.
    double GetHeight();
    double GetSill();
    CString GetBandWinLabel(const TDbBandWin& window);
    CString GetOpeningLabel(const TDbOpening& opening);
    void SaveBandWinLabel() const;

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    bool WantsAutoLabel();
    void FillLabelList();
    void OnLabelSelChange();
};
