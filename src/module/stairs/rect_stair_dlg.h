// The double-flight stair's dialog: beside the drawing while TRStair places stairs, and modal as a stair's editor. It
// keeps the steps of both flights, the widths across the stairwell and the section in step with each other.
#pragma once

#include <optional>

#include <memory>

#include "module/app/input_controls.h"
#include "module/stairs/base_stair_dlg.h"
#include "package/entities/stairs/rect_stair_params.h"

class TDbRectStair;

inline constexpr int IDD_RECT_STAIR = 5121;

namespace rect_stair_controls {
enum : int {
    kStairHeightCombo = 5113,
    kStepNum1 = 5107,
    kStepNum1Spin = 5104,
    kStepNum2 = 6034,
    kStepNum2Spin = 5103,
    kStepWidth = 5028,
    kPickSpace = 5072,
    kSpaceWidth = 6033,
    kPickWidth = 5047,
    kWidth = 5027,
    kWellWidth = 5039,
    kStartLeft = 5076,
    kStartRight = 5077,
    kGround = 5066,
    kMiddle = 5067,
    kTop = 5068,
    kLandingRect = 6092,
    kLandingArc = 5093,
    kLandingNone = 5094,
    kSlabWidth = 5051,
    kSlabWidth2 = 5211,
    kAlignLandingRadio = 5073,
    kAlignCentredRadio = 5074,
    kAlignFloorRadio = 5075,
    kAlignFreeRadio = 5417,
    kEvaRadius = 5596,
    kEvaFloor = 5598,
    kEvaLanding = 5599,
    kEvaBoth = 5600,
    kEvaGroup = 5601,
    kOtherGroup = 5186,
    kRailHeight = 6032,
    kRailWidth = 6035,
    kRailToSide = 5037,
    kRailToSideLabel = 5053,
    kRailDistMid = 5359,
    kRailDist = 5390,
    kRailJoin = 5411,
    kOuterHandrail = 5096,
    kOuterRail = 5414,
    kInnerRail = 5095,
    kArrow = 5214,
    kLength = 5162,
    kLengthLabel = 5116,
    kSectStep = 5407,
    kSectStepSpin = 5396,
    kSectStepLabel = 5418,
    kSectElev = 5231,
    kSectElevLabel = 5409,
};
}  // namespace rect_stair_controls

// As typed, in drawing units.
struct RectStairValues {
    CString spaceWidth = L"2560";
    CString slabWidth = L"1200";
    CString slabWidth2 = L"1200";
    CString railHeight = Format(L"%g", kDefaultRailHeight);
    CString railWidth = L"60";
    CString railToSide = L"0";
    CString railDistMid = L"60";
    CString railDist = L"60";
    int steps1 = 10;
    int steps2 = 0;
    int floorType = kMiddleStorey;
    int alignment = 2;
    int startSide = 0;
    int landingShape = 0;  // rectangular, arc, none
    int innerRail = 0;
    int outerHandrail = 0;
    int outerRail = 1;
    int arrow = 1;
    double sectElev = 500;
    int sectStep = 5;
    int otherGroup = 0;
    int evaRadius = 0;
    int evaSide = 0;  // floor side, landing side, both
    // The shared values that this kind keeps apart while no dialog of it is open.
    StairValues steps{.stairHeight = L"", .stepHeight = L"", .stepNum = 20};
    CString flightWidth = L"1230";
    CString stepWidth = L"270";
    CString length = L"5130";
};
inline RectStairValues g_rectStairValues;

class CRectStairCreateDlg : public CBaseStairDlg {
public:
    // What the dialog tells the command that runs it: the width that the command line is to ask for, and why the dialog
    // ended a drag.
    bool pickSpaceWidth_ = false;
    bool pickStairWidth_ = false;
    bool cancelBySpace_ = false;
    bool cancelByWidth_ = false;
    bool cancelByChange_ = false;
    explicit CRectStairCreateDlg(CWnd* parent = nullptr);
    ~CRectStairCreateDlg() override;

    std::unique_ptr<AcDbEntity> CreateEntity() override;
    void SetEntityData(AcDbEntity& entity) override;
    void GetEntityData(const AcDbEntity& entity) override;
    void UpdateControls() override;
    bool OnValueChanged(int id, bool report) override;
    // The values as the fields hold them, with their rules.
    RectStairParams Params() const;

protected:
    void DoDataExchange(CDataExchange& dx) override;
    void OnInitDialog() override;
    void OnEscape() override;
    void OnClose() override;
    int ShowMessage(const CString& text) override;

private:
    bool Differs(int id) const override;
    std::any OwnValues() const override { return rect_; }
    // The drag restarts with the values brought back, as with any change.
    void BroughtBack() override {
        UpdatePreview();
        InterruptDrag(cancelByChange_);
    }
    void SetOwnValues(const std::any& values) override { rect_ = std::any_cast<const RectStairValues&>(values); }
    // Handles one control; false when it refused a ramp length, which then needs no restart.
    bool TakeValue(int id, const CString& text, bool report);
    // Shows in the fields what follows from a value that the rules took.
    void ShowTaken(const RectStairParams& params, int id);
    // Whether the stair that a ramp of the typed length makes is valid; else the length and tread come back.
    bool TakesRampLength(const RectStairParams& params, const CString& typed);
    // The risers as the fields hold them, and a new split of them shown and kept: step height, and each run's.
    using Rise = TwoFlightRise;
    Rise CurrentRise() const;
    void ShowRise(const Rise& rise);
    // The total split anew, where an earlier dialog left runs that do not add up to it.
    void SplitSteps();
    void WriteLength();
    void SetStepRanges();
    double StairHeightValue() const;
    void ShowRampControls(bool wasRamp);
    void PickWidth(int id);

    // The evacuation radius's frame, greyed with its controls while the stair is a ramp.
    CColorGroupBox evaGroup_;
    StairValuesSwap swap_;
    RectStairValues& rect_;
    DrawingUnitsScope units_{
        {&rect_.spaceWidth, &rect_.slabWidth, &rect_.slabWidth2, &rect_.railHeight, &rect_.railWidth, &rect_.railToSide,
         &rect_.railDistMid, &rect_.railDist, &rect_.flightWidth, &rect_.stepWidth, &rect_.length},
        {&rect_.sectElev}};
    std::unique_ptr<TDbRectStair> original_;
    CString rectStairHeight_;
    CString wellWidth_;
    CString slabSize1_ = L"1200";
    CString slabSize2_ = L"1200";
    int railJoin_ = 1;
    int evaSaved_ = 0;
    int savedNeed2D_;
    int savedNeed3D_;
};
