// The triangular stair's dialog, modal: before TDrawTriangleStair drags a new stair, and as a triangular stair's
// editor. Three equal flights share the stair height, so it keeps the steps of a flight and the step height in step
// with it.
#pragma once

#include <memory>

#include "module/stairs/base_stair_dlg.h"

class TDbTriangleStair;

inline constexpr int IDD_TRIANGLE_STAIR = 5139;

namespace triangle_stair_controls {
enum : int {
    kStairHeightCombo = 5339,
    kPickWell = 5317,
    kWellWidth = 6033,
    kPickWidth = 5189,
    kWidth = 5027,
    kFlightSteps = 5107,
    kFlightStepsLabel = 5372,
    kStepWidth = 5028,
    kShowSlab = 5285,
    kSlabWidth = 5314,
    kSlabThick = 5359,
    kGround = 5066,
    kMiddle = 5067,
    kTop = 5068,
    kClockwise = 5311,
    kAnticlockwise = 5312,
    kRailHeight = 6032,
    kRailWidth = 6035,
    kRailToSide = 5037,
    kRailDist = 5329,
    kConnectRail = 5360,
    kOpenRail = 5361,
    kInnerRail = 5355,
    kOuterHandrail = 5252,
    kOuterRail = 5095,
    kEvaRadius = 25074,
    kSectStep = 5332,
    kSectStepSpin = 5330,
    kArrow = 5331,
    kOtherGroup = 5179,
    kInnerHandrail = 5408,
};
}  // namespace triangle_stair_controls

// As typed, in drawing units.
struct TriangleStairValues {
    CString wellWidth = L"300";
    CString width = L"1200";
    int flightSteps = 6;
    CString stepWidth = L"270";
    int showSlab = 1;
    CString slabWidth = L"1200";
    CString slabThick = L"120";
    int floorType = kMiddleStorey;
    int startSide = 0;
    CString railHeight = Format(L"%g", kDefaultRailHeight);
    CString railWidth = L"60";
    CString railToSide = L"0";
    CString railDist = L"60";
    int connectRail = 1;
    int openRail = 1;
    int innerRail = 1;
    int outerHandrail = 0;
    int outerRail = 0;
    int innerBeam = 0;
    int outerBeam = 0;
    int evaRadius = 0;
    int sectStep = 5;
    int innerHandrail = 1;
    // The shared values that this kind keeps apart while no dialog of it is open.
    StairValues steps{.stairHeight = L"3000", .stepHeight = L"150", .stepNum = 18};
};
inline TriangleStairValues g_triangleStairValues;

class CTriangleStairDlg : public CBaseStairDlg {
public:
    explicit CTriangleStairDlg(CWnd* parent = nullptr);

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
    // Steps of a flight: the step height follows the stair height, and the plan cut stays on the stair.
    void TakeFlightSteps(int steps);
    // The rules of the fields: whether the value was taken.
    bool TakeField(int id, bool report);
    // The stair's rise as the fields hold it.
    EqualFlightsRise FlightsRise() const;
    bool TakeTypedHeight(const CString& text, bool report);
    bool TakeTypedStepHeight(const CString& text, bool report);
    bool TakeSizeField(int id, double x, bool report);
    void OnHeightChosen();
    void PickWidth(int id);

    TriangleStairValues& tri_;
    StairValuesSwap swap_;
    DrawingUnitsScope units_{&tri_.wellWidth,  &tri_.width,     &tri_.stepWidth,  &tri_.slabWidth, &tri_.slabThick,
                             &tri_.railHeight, &tri_.railWidth, &tri_.railToSide, &tri_.railDist};
    std::unique_ptr<TDbTriangleStair> prototype_;
    int arrow_ = 1;
    int displayKind_ = 0;
};
