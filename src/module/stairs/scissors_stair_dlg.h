// The crossing stair's dialog, modal: before TDrawScissorsStair drags a new stair, and as a crossing stair's editor.
// It keeps the steps of both flights in step with the total.
#pragma once

#include <memory>

#include "module/stairs/base_stair_dlg.h"
#include "package/entities/stairs/cross_stair_params.h"

class TDbScissorsStair;

inline constexpr int IDD_SCISSORS_STAIR = 5131;

namespace scissors_stair_controls {
enum : int {
    kStairHeightCombo = 5339,
    kPickSpace = 5317,
    kSpaceWidth = 6033,
    kPickWidth = 5189,
    kWidth = 5027,
    kStepNum1 = 5107,
    kStepNum1Spin = 5104,
    kStepNum2 = 6034,
    kStepNum2Spin = 5103,
    kStepWidth = 5028,
    kSlabWidth = 5314,
    kWellWidth = 5413,
    kRailHeight = 6032,
    kRailWidth = 6035,
    kRailToSide = 5037,
    kRailDist = 5329,
    kRailDistMid = 5267,
    kSectStep = 5332,
    kSectStepSpin = 5330,
    kGround = 5066,
    kMiddle = 5067,
    kTop = 5068,
    kStartLeft = 5311,
    kStartRight = 5312,
    kAlignLandingRadio = 5073,
    kAlignCentredRadio = 5074,
    kAlignFloorRadio = 5075,
    kLandingRect = 6092,
    kLandingArc = 5093,
    kLandingNone = 5094,
    kInnerRail = 5355,
    kInnerHandrail = 5408,
    kOuterHandrail = 5252,
    kOuterRail = 5095,
    kEvaRadius = 25074,
    kArrow = 5331,
};
}  // namespace scissors_stair_controls

// As typed, in drawing units.
struct ScissorsStairValues {
    CString spaceWidth = L"2600";
    CString width = L"1200";
    int steps1 = 10;
    int steps2 = 10;
    CString stepWidth = L"270";
    CString slabWidth = L"1200";
    CString railHeight = Format(L"%g", kDefaultRailHeight);
    CString railWidth = L"60";
    CString railToSide = L"0";
    CString railDist = L"60";
    CString railDistMid = L"60";
    int sectStep = 5;
    int floorType = kMiddleStorey;
    int startSide = 1;
    int alignment = 0;
    int landingShape = 0;
    int innerRail = 1;
    int innerHandrail = 1;
    int outerHandrail = 0;
    int outerRail = 0;
    int innerBeam = 0;
    int outerBeam = 0;
    int evaRadius = 0;
    // The shared values that this kind keeps apart while no dialog of it is open.
    StairValues steps{.stairHeight = L"3000", .stepHeight = L"150", .stepNum = 20};
};
inline ScissorsStairValues g_scissorsStairValues;

class CScissorsStairDlg : public CBaseStairDlg {
public:
    explicit CScissorsStairDlg(CWnd* parent = nullptr);

    std::unique_ptr<AcDbEntity> CreateEntity() override;
    void SetEntityData(AcDbEntity& entity) override;
    void GetEntityData(const AcDbEntity& entity) override;
    void UpdateControls() override;
    bool OnValueChanged(int id, bool report) override;

protected:
    void DoDataExchange(CDataExchange& dx) override;
    // The close box is Cancel: the box being typed into is left for Cancel, which takes nothing.
    void OnClose() override {
        Item(IDCANCEL).SetFocus();
        CBaseStairDlg::OnClose();
    }
    // The step height is taken when its box is left or Enter is pressed, not at each key.
    bool TakesWhileTyped(int id, const CString& text) const override { return StepCountWhileTyped(id, text); }
    void OnInitDialog() override;

private:
    // The stair's values as the fields hold them.
    ScissorsStairParams Params() const;
    // Whether the field's value was taken; false for the fields without a rule.
    bool TakeField(int id, bool report);
    void ShowRisers(const ScissorsStairParams& params, bool newTotal);
    void OnHeightChosen();
    void SetFlightRanges();

    ScissorsStairValues& scissors_;
    StairValuesSwap swap_;
    DrawingUnitsScope units_{&scissors_.spaceWidth, &scissors_.width,      &scissors_.stepWidth,
                             &scissors_.slabWidth,  &scissors_.railHeight, &scissors_.railWidth,
                             &scissors_.railToSide, &scissors_.railDist,   &scissors_.railDistMid};
    std::unique_ptr<TDbScissorsStair> prototype_;
    CString wellWidth_;
    int arrow_ = 1;
    int displayKind_ = 0;
};
