// The step editor of a double click: sizes, count, base elevation, base surface and kind of one step.
#pragma once

#include "host/ui/dialog.h"

inline constexpr int IDD_STEP_EDIT = 5009;

// Kept between edits, as texts in drawing units.
struct StepEditValues {
    CString stepWidth = L"300";
    CString stepHeight = L"150";
    int count = 3;
    CString totalHeight = L"450";
    CString elevation = L"0";
};

class CStepDlg : public CDialog {
public:
    enum Control {
        kStepWidth = 5028,
        kStepHeight = 5029,
        kCount = 5027,
        kCountSpin = 5237,
        kTotalHeight = 5030,
        kElevation = 5031,
        kPlatformFace = 5025,
        kContourFace = 5026,
        kSunken = 5177,
    };

    explicit CStepDlg(CWnd* parent = nullptr);

    // The count and the step height from the total height; a step height or total of 0 is refused and the values
    // shown before come back.
    void RecountSteps();

    StepEditValues& Values() { return values_; }
    int baseIsPlatform = 1;
    int sunken = 0;

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    StepEditValues& values_;
    StepEditValues edited_;  // the step's own values
    StepEditValues shown_;
};
