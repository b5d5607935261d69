// The scissor stair's dialog, modal: before TDrawCrossStair drags a new stair, optionally with the fire wall between
// its flights, and as a scissor stair's editor.
#pragma once

#include <memory>

#include "module/stairs/base_stair_dlg.h"
#include "package/entities/stairs/cross_stair_params.h"

class TDbCrossStair;

inline constexpr int IDD_CROSS_STAIR = 5118;

namespace cross_stair_controls {
enum : int {
    kStairHeightCombo = 5339,
    kPickSpace = 5189,
    kSpaceWidth = 6033,
    kPickWidth = 5242,
    kWidth = 5027,
    kStepWidth = 5028,
    kLength = 5162,
    kWellWidth = 5413,
    kRailHeight = 6032,
    kRailWidth = 6035,
    kRailToSide = 5037,
    kRailDist = 5262,
    kSectStep = 5263,
    kSectStepSpin = 5282,
    kGround = 5066,
    kMiddle = 5067,
    kTop = 5068,
    kStartLeft = 5259,
    kStartRight = 5260,
    kInnerHandrail = 5408,
    kInnerRail = 5355,
    kOuterHandrail = 5096,
    kOuterRail = 5285,
    kArrow = 5320,
    kEvaRadius = 5624,
    kFireWall = 5625,
    kBasement = 5267,
    kDownLeft = 5255,
    kDownRight = 5256,
    kRoofExit = 5268,
    kUpLeft = 5269,
    kUpRight = 5270,
};
}  // namespace cross_stair_controls

// As typed, in drawing units.
struct CrossStairValues {
    CString spaceWidth = L"2560";
    CString width = L"1200";
    CString stepWidth = L"270";
    CString length = L"5130";
    CString railHeight = Format(L"%g", kDefaultRailHeight);
    CString railWidth = L"60";
    CString railToSide = L"0";
    CString railDist = L"0";
    int sectStep = 10;
    int floorType = kMiddleStorey;
    int startSide = 1;
    int innerHandrail = 1;
    int innerRail = 0;
    int outerHandrail = 0;
    int outerRail = 0;
    int evaRadius = 0;
    int fireWall = 0;
    // A flight down to a basement from the ground floor or up to the roof from the top floor, on the left (0) or the
    // right (1); the side flag that they give the stair: 0 none, 1 left, 2 right.
    int basement = 0;
    int downSide = 0;
    int roofExit = 0;
    int upSide = 0;
    int sideFlag = 0;
    // The shared values that this kind keeps apart while no dialog of it is open.
    StairValues steps{.stairHeight = L"3000", .stepHeight = L"150", .stepNum = 20};
};
inline CrossStairValues g_crossStairValues;

class CCrossStairDlg : public CBaseStairDlg {
public:
    explicit CCrossStairDlg(CWnd* parent = nullptr);

    std::unique_ptr<AcDbEntity> CreateEntity() override;
    void SetEntityData(AcDbEntity& entity) override;
    void UpdateControls() override;
    bool OnValueChanged(int id, bool report) override;
    // The editor's loading: every field that SetEntityData writes.
    void LoadFromEntity(const TDbCrossStair& stair);
    bool IsEvaRadiusOn() const { return cross_.evaRadius != 0; }
    bool IsFireWallOn() const { return !editing_ && cross_.fireWall != 0; }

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
    CrossStairParams Params() const;
    // Whether the field's value was taken; false for the fields without a rule.
    bool TakeField(int id, bool report);
    void ShowDerived(int id, const CrossStairParams& old, const CrossStairParams& params, bool report);
    void WriteLength();

    StairValuesSwap swap_;
    CrossStairValues& cross_;
    DrawingUnitsScope units_{&cross_.spaceWidth, &cross_.width,     &cross_.stepWidth,  &cross_.length,
                             &cross_.railHeight, &cross_.railWidth, &cross_.railToSide, &cross_.railDist};
    std::unique_ptr<TDbCrossStair> prototype_;
    CString wellWidth_;
    int arrow_ = 1;
    // The landings that no field asks for: 1200 mm in the drawing's units.
    double slabSize_;
    double slabSizeLR_;
    int innerBeam_ = 0;
    int outerBeam_ = 0;
    int displayKind_ = 0;
};
