// The escalator's dialog, modal: before TDrawAutoStair drags a new escalator, and as an escalator's editor. With
// "作为坡道" and a slope of 0 the same object is a moving walk, and the dialog shows its length instead of the rise.
#pragma once

#include <memory>

#include "module/stairs/base_stair_dlg.h"
#include "package/entities/stairs/escalator_params.h"

class TDbAutoStair;

inline constexpr int IDD_AUTO_STAIR = 5145;

namespace auto_stair_controls {
enum : int {
    kHorzLength = 5376,
    kTotalWidth = 5377,
    kRise = 5383,
    kRiseLabel = 5388,
    kWalkLength = 5407,
    kPickWalkLength = 5189,
    kWidth = 5390,
    kStepDist = 5231,
    kSlabDist = 5211,
    kAngle = 5370,
    kSpace = 5359,
    kSingle = 5378,
    kDouble = 5379,
    kSideBySide = 5381,
    kCrossing = 5382,
    kArrow = 5386,
    kSameDir = 5387,
    kGround = 5066,
    kMiddle = 5067,
    kTop = 5068,
    kHole = 5389,
};
}  // namespace auto_stair_controls

struct AutoStairValues {
    CString floorHeight = L"3000";
    CString walkLength = L"12000";
    CString width = L"800";
    CString stepDist = L"900";
    CString slabDist = L"2200";
    CString angle = L"30";
    CString space = L"100";
    int twoUnits = 0;
    int cross = 1;
    int arrow = 1;
    int sameDir = 0;
    int floorType = kMiddleStorey;
    StairValues steps{.stairHeight = L"3000", .stepHeight = L"150", .stepNum = 20};
};
inline AutoStairValues g_autoStairValues;

class CAutoStairDlg : public CBaseStairDlg {
public:
    explicit CAutoStairDlg(CWnd* parent = nullptr);

    std::unique_ptr<AcDbEntity> CreateEntity() override;
    void SetEntityData(AcDbEntity& entity) override;
    void GetEntityData(const AcDbEntity& entity) override;
    void UpdateControls() override;
    bool OnValueChanged(int id, bool report) override;

protected:
    void DoDataExchange(CDataExchange& dx) override;
    void OnInitDialog() override;

private:
    bool IsMovingWalk() const;
    // The captions of the arrow and same-direction boxes, and whether the second can be used, from the mode.
    void ShowDirections(bool arrow);
    // A hole in the slab on the top floor, where no second escalator crosses the first.
    bool HoleAllowed() const;
    // The escalator's values as the fields hold them.
    EscalatorParams Params() const;
    void ComputeFigures();
    void ShowMode();
    void PickWalkLength();
    // The field's text when its rule took it; the last accepted value otherwise.
    CString& Kept(int id);

    StairValuesSwap swap_;
    AutoStairValues& auto_;
    DrawingUnitsScope units_{&auto_.floorHeight, &auto_.walkLength, &auto_.width,
                             &auto_.stepDist,    &auto_.slabDist,   &auto_.space};
    std::unique_ptr<TDbAutoStair> original_;
    int hole_ = 0;
    CString horzLength_;
    CString totalWidth_;
    int dispMode_ = 0;
};
