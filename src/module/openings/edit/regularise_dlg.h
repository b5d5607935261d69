// The panel of TWDRegul.
#pragma once

#include <utility>

#include "package/widgets/dialog_bases.h"

inline constexpr int IDD_REGULARISE = 5209;

// The lengths are kept as typed; read them with LengthOf.
struct RegulariseSettings {
    enum Reference : int { kAxes, kWallEdges };

    // What is negative or no number counts as 0.
    static double LengthOf(const CString& text);

    bool CentresOnAxes() const { return centre && reference == kAxes; }
    // Whether spacing and edge distance count.
    bool AllowsLayout() const { return centre && !closePiers && !snapPiers; }

    bool closePiers = true;
    CString closeLimit = L"100";
    bool snapPiers = true;
    CString snapLimit = L"300";
    CString snapTarget = L"120";
    bool centre = true;
    int reference = kWallEdges;
    bool useSpacing = false;
    CString spacing = L"1200";
    bool useEdge = false;
    CString edge = L"1200";
};

class CWDRegualDlg : public CModelessDialog {
public:
    enum Control {
        kSnapPiers = 5215,
        kUseSpacing = 5285,
        kSnapLimit = 5360,
        kSnapTarget = 5370,
        kSpacing = 5371,
        kEdge = 5372,
        kUseEdge = 5540,
        kClosePiers = 5541,
        kCentre = 5542,
        kCloseLimit = 5543,
        kAxes = 5544,
        kWallEdges = 5545,
    };

    // The settings follow the controls at every UpdateData, and when the window goes.
    explicit CWDRegualDlg(RegulariseSettings& settings);
    ~CWDRegualDlg() override { DestroyWindow(); }

    // True once after a change of the reference has interrupted the prompt, which is then to be asked anew.
    bool TakeInterruption() { return std::exchange(interrupted_, false); }

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnDestroy() override { UpdateData(); }

private:
    void RefreshControls();
    void InterruptPrompt();

    RegulariseSettings& settings_;
    bool interrupted_ = false;
};
