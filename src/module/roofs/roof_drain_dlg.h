// The roof drainage dialog beside the drawing during TRoofOutLet: the kind of mark, the slope, the arrows and their
// text. Its values outlive it, until the module is unloaded.
#pragma once

#include <vector>

#include "package/widgets/dialog_bases.h"
#include "package/widgets/preview.h"

inline constexpr int IDD_ROOF_DRAIN = 40395;

enum RoofDrainKind : int { kOutletDrain = 0, kSlopeDrain = 1 };

struct RoofDrainValues {
    int kind = kOutletDrain;
    // The slope heights and the spacing in millimetres; the dialog shows them in the drawing's unit.
    CString slopeHeight;                // empty until the dialog first opens
    std::vector<CString> slopeHeights;  // remembered, picks included
    int heightOrAngle = 0;              // 0 the slope height, 1 the angle
    CString angle = L"12";
    std::vector<CString> angles;
    CString spacing = L"8000";
    bool slopeTextShown = true;
    CString slopeText = L"2";
    CString arrowLength = L"10.0";
    CString arrowSize = L"3.0";
    int arrowStyle = 0;  // 0 full, 1 half
    CString textHeight;
    CString textStyle;
    int alignment = 1;  // 0 "齐线端", 1 "齐线中", 2 "在线端"
};
RoofDrainValues& RoofDrainSettings();

class CRoofFoutletDlg : public CModelessDialog {
public:
    enum Control {
        kOutlet = 40414,
        kSlope = 40415,
        kSlopeHeight = 40396,
        kPickLength = 40393,
        kByHeight = 56392,
        kByAngle = 56393,
        kAngleLabel = 56394,
        kAngle = 56391,
        kSpacing = 40416,
        kSlopeTextShown = 40412,
        kSlopeText = 40417,
        kPercent = 40420,
        kArrowLength = 40397,
        kArrowSize = 40411,
        kArrowStyle = 40399,
        kTextHeight = 40410,
        kPickTextHeight = 40394,
        kTextStyle = 40413,
        kTextStyleLabel = 40418,
        kAlignment = 40398,
        kAlignmentLabel = 40419,
        kPreview = 56390,
    };
    enum PickMode { kNoPick = -1, kPickSlopeHeight = 0, kPickSpacing = 1, kPickOfTextHeight = 2 };

    CRoofFoutletDlg();
    ~CRoofFoutletDlg() override;

    // What the marks read; those that read the controls first say so.
    double GetArrowSpacing();  // reads
    double GetArrowLength() const;
    double GetArrowSize() const;
    bool IsFullArrow() const { return RoofDrainSettings().arrowStyle != 1; }
    double GetAngle();  // reads; radians
    bool UsesAngle() const { return RoofDrainSettings().heightOrAngle == 1; }
    CString GetSlopeText();  // reads
    bool IsSlopeTextShown() const { return RoofDrainSettings().slopeTextShown; }
    double GetSlopeHeight() const;
    // The arrows' text alignment, as TDbSymbArrow keeps it.
    int GetAlignCode() const;
    double GetTextHeight() const;
    CString GetTextStyleName() const { return RoofDrainSettings().textStyle; }
    int Kind() const { return RoofDrainSettings().kind; }

    // Runs the pick that a button asked for, while the command waits, and clears the request.
    void DoPick();
    bool pickPending = false;

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnClose() override;

private:
    // Asks the waiting command to run a pick for a field.
    void RequestPick(int mode);
    void LayOutKind();
    void EnableHeightOrAngle();
    void EnableTextControls();
    void ShowSlide();
    void TakeSizeCombo(int id, CString& value);
    void RefuseNumber(int id, const CString& previous, const CString& message = L"请输入大于0的数");

    int pickMode_ = kNoPick;
    CGsPreviewCtrl preview_;
};
