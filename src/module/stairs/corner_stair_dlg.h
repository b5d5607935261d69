// The rectangular corner stair's dialog: beside the drawing while TDrawRectCornerStair places stairs, and modal as a
// stair's editor. It keeps the flights, their widths, the landings and the stairwell in step with each other.
#pragma once

#include <array>
#include <memory>

#include "module/stairs/base_stair_dlg.h"
#include "package/entities/stairs/rect_corner_params.h"

class TDbRectCornerStair;

inline constexpr int IDD_RECT_CORNER_STAIR = 5141;

namespace corner_stair_controls {
enum : int {
    kStairHeightCombo = 5339,
    kFlightCount = 5370,
    kSymmetric = 5285,
    kStepNum1 = 5107,
    kStepNum2 = 6034,
    kStepNum3 = 5362,
    kStepNum4 = 5363,
    kStepNum1Spin = 5104,
    kStepNum2Spin = 5103,
    kStepNum3Spin = 5368,
    kStepNum4Spin = 5176,
    kWidth1 = 5027,
    kWidth2 = 5364,
    kWidth3 = 5359,
    kWidth4 = 5360,
    kPickWidth1 = 5189,
    kPickWidth2 = 5242,
    kPickWidth3 = 5198,
    kPickWidth4 = 5367,
    kStepWidth = 5028,
    kLength = 5390,
    kPickLength = 5391,
    kWidth = 5231,
    kPickWidth = 5392,
    kGround = 5066,
    kMiddle = 5067,
    kTop = 5068,
    kClockwise = 5311,
    kAnticlockwise = 5312,
    kRailHeight = 6032,
    kRailWidth = 6035,
    kRailToSide = 5037,
    kRailDistE = 5267,
    kRailDist = 5329,
    kConnectRail = 5361,
    kOuterHandrail = 5252,
    kOuterRail = 5095,
    kInnerRail = 5355,
    kSectStep = 5332,
    kSectStepSpin = 5330,
    kShowSlab = 5393,
    kArrow = 5331,
    kOtherGroup = 5179,
    kOpenRail = 5369,
    kInnerHandrail = 5408,
    kLandingRect = 6092,
    kLandingArc = 5093,
    kLandingNone = 5094,
    kLandingWidth = 5314,
    kAlignLanding = 5073,
    kAlignCentred = 5074,
    kAlignFloor = 5075,
    kSpaceWidth = 6033,
    kPickSpace = 5317,
};
}  // namespace corner_stair_controls

// As typed, in drawing units; the landings are kept as numbers.
struct CornerStairValues {
    CString flights = L"2";
    int symmetric = 1;
    std::array<int, 4> steps{9, 9, 9, 9};
    std::array<CString, 4> widths{L"1200", L"1200", L"1200", L"1200"};
    CString stepWidth = L"270";
    CString length = L"3600";
    CString width = L"3600";
    int floorType = kMiddleStorey;
    int startSide = 0;
    int innerBeam = 0;
    int outerBeam = 0;
    CString railHeight = Format(L"%g", kDefaultRailHeight);
    CString railWidth = L"60";
    CString railToSide = L"0";
    CString railDistE = L"60";
    CString railDist = L"60";
    int connectRail = 1;
    int outerHandrail = 0;
    int outerRail = 0;
    int innerRail = 1;
    int sectStep = 5;
    int showSlab = 1;
    int arrow = 1;
    int openRail = 0;
    int innerHandrail = 1;
    int landingShape = 0;
    CString landingWidth = L"1200";
    int alignment = 0;
    CString spaceWidth = L"2600";
    // Landing lengths along L and sizes across, along W; set on first use to the drawing's units.
    std::array<double, 3> slabLengths{0, 0, 0};
    std::array<double, 3> slabSizes{0, 0, 0};
    bool slabsSet = false;
    // The shared values that this kind keeps apart while no dialog of it is open.
    StairValues steps3{.stairHeight = L"3000", .stepHeight = L"166.67", .stepNum = 20};
};
inline CornerStairValues g_cornerStairValues;

// Asks on the command line for the value of field `id` and gives it to the field's rule; Enter or Esc change nothing.
void PickCornerStairValue(class CRectCornerStairDlg& dialog, int id);

class CRectCornerStairDlg : public CBaseStairDlg {
public:
    explicit CRectCornerStairDlg(CWnd* parent = nullptr);
    ~CRectCornerStairDlg() override;

    std::unique_ptr<AcDbEntity> CreateEntity() override;
    void SetEntityData(AcDbEntity& entity) override;
    void GetEntityData(const AcDbEntity& entity) override;
    void UpdateControls() override;
    bool OnValueChanged(int id, bool report) override;

    // The stair's values as the fields hold them.
    RectCornerStairParams Params() const;
    // After a third flight's width picked too wide: the width it had, shown to the hundredth.
    void RestoreThirdWidth();

protected:
    void DoDataExchange(CDataExchange& dx) override;
    void OnInitDialog() override;
    int ShowMessage(const CString& text) override;
    // The close box and Esc are Cancel: the box being typed into is left for Cancel, which takes nothing and says
    // nothing.
    void OnClose() override;
    void OnEscape() override;

private:
    bool Differs(int id) const override;
    std::any OwnValues() const override { return c_; }
    void SetOwnValues(const std::any& values) override { c_ = std::any_cast<const CornerStairValues&>(values); }
    bool TakeValue(int id, const CString& text, bool report);
    // What a rule changed in the stair's values, kept and shown; field `id` is being typed in and keeps its text.
    void Keep(const RectCornerStairParams& params, int id);
    // A railing value: its refusal, and the value to show again.
    StairRefusal TakeRailValue(RectCornerStairParams& params, int id, const CString& text, CString& kept);
    void OnFlightCount();
    void OnHeightChosen();
    int Flights() const;
    int TotalSteps() const;
    void FollowStepHeight();
    void WriteCounts();
    void WriteWidths();
    double A() const { return c_.stepWidth.ToDouble(); }
    double L() const { return c_.length.ToDouble(); }
    double W() const { return c_.width.ToDouble(); }
    double Wd(int flight) const { return c_.widths[flight - 1].ToDouble(); }
    int& S(int flight) { return c_.steps[flight - 1]; }
    int S(int flight) const { return c_.steps[flight - 1]; }
    double& Len(int landing) { return c_.slabLengths[landing - 1]; }
    double& Size(int landing) { return c_.slabSizes[landing - 1]; }

    StairValuesSwap swap_;
    CornerStairValues& c_;
    DrawingUnitsScope units_{
        {&c_.widths[0], &c_.widths[1], &c_.widths[2], &c_.widths[3], &c_.stepWidth, &c_.length, &c_.width,
         &c_.railHeight, &c_.railWidth, &c_.railToSide, &c_.railDistE, &c_.railDist, &c_.landingWidth, &c_.spaceWidth},
        {&c_.slabLengths[0], &c_.slabLengths[1], &c_.slabLengths[2], &c_.slabSizes[0], &c_.slabSizes[1],
         &c_.slabSizes[2]}};
    std::unique_ptr<TDbRectCornerStair> original_;
    int dispMode_ = 0;
    int groupStatus_ = 1;
};
