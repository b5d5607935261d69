#include "module/stairs/cross_stair_dlg.h"

#include <cmath>

#include "host/editor/prompts.h"
#include "module/app/input.h"
#include "package/entities/stairs/cross_stairs.h"
#include "package/services/config.h"

using namespace stair_controls;
using namespace cross_stair_controls;

CCrossStairDlg::CCrossStairDlg(CWnd* parent)
    : CBaseStairDlg(IDD_CROSS_STAIR, parent),
      swap_(g_crossStairValues.steps),
      cross_(g_crossStairValues),
      slabSize_(1200 * DocGetUnitFactor()),
      slabSizeLR_(slabSize_) {
    OnClick({kGround,        kMiddle,    kTop,       kStartLeft, kStartRight, kArrow,    kInnerHandrail, kInnerRail,
             kOuterHandrail, kOuterRail, kNeed2D,    kNeed3D,    kEvaRadius,  kFireWall, kLeftBeam,      kRightBeam,
             kBasement,      kDownLeft,  kDownRight, kRoofExit,  kUpLeft,     kUpRight},
            [this] { UpdateControls(); });
    OnClick(kPickSpace, [this] {
        PickWidthOfTwo(kSpaceWidth, kSpaceWidth, cross_.spaceWidth, cross_.width, L"梯间宽度不正确", L"梯段宽度不正确");
    });
    OnClick(kPickWidth, [this] {
        PickWidthOfTwo(kWidth, kSpaceWidth, cross_.spaceWidth, cross_.width, L"梯间宽度不正确", L"梯段宽度不正确");
    });
    Count(kSectStep, cross_.sectStep);
    Field(kRailToSide, cross_.railToSide);
    Field(kRailHeight, cross_.railHeight);
    Field(kRailDist, cross_.railDist);
    Field(kRailWidth, cross_.railWidth);
    Field(kSpaceWidth, cross_.spaceWidth);
    Field(kWidth, cross_.width);
    Field(kStepWidth, cross_.stepWidth);
    TakeWhenLeft({kStepHeight, kStairHeightCombo});
    // The chosen entry, not the text that the combo still shows.
    OnSelect(kStairHeightCombo, [this] {
        CComboBox combo = ComboBox(kStairHeightCombo);
        const int index = combo.GetCurSel();
        if (index < 0) return;
        combo.SetWindowText(combo.GetText(index));
        OnValueChanged(kStairHeightCombo, true);
    });
}

void CCrossStairDlg::WriteLength() {
    const int treads = values_.ascent ? values_.stepNum : values_.stepNum - 1;
    cross_.length = FormatNumberByLuprec(cross_.stepWidth.ToDouble() * treads);
    SetText(kLength, cross_.length);
}

void CCrossStairDlg::DoDataExchange(CDataExchange& dx) {
    CBaseStairDlg::DoDataExchange(dx);
    DDX_Radio(dx, kGround, cross_.floorType);
    DDX_Radio(dx, kStartLeft, cross_.startSide);
    DDX_Check(dx, kInnerHandrail, cross_.innerHandrail);
    DDX_Check(dx, kInnerRail, cross_.innerRail);
    DDX_Check(dx, kOuterHandrail, cross_.outerHandrail);
    DDX_Check(dx, kOuterRail, cross_.outerRail);
    DDX_Check(dx, kArrow, arrow_);
    DDX_Check(dx, kLeftBeam, innerBeam_);
    DDX_Check(dx, kRightBeam, outerBeam_);
    DDX_Check(dx, kBasement, cross_.basement);
    DDX_Radio(dx, kDownLeft, cross_.downSide);
    DDX_Check(dx, kRoofExit, cross_.roofExit);
    DDX_Radio(dx, kUpLeft, cross_.upSide);
    DDX_Check(dx, kEvaRadius, cross_.evaRadius);
    DDX_Check(dx, kFireWall, cross_.fireWall);
    // The fields with rules change only through OnValueChanged, so that a refused value is never read back.
    if (!dx.IsSaving()) {
        DDX_Text(dx, kStairHeightCombo, values_.stairHeight);
        DDX_Text(dx, kSpaceWidth, cross_.spaceWidth);
        DDX_Text(dx, kWidth, cross_.width);
        DDX_Text(dx, kStepWidth, cross_.stepWidth);
        DDX_Text(dx, kLength, cross_.length);
        DDX_Text(dx, kRailHeight, cross_.railHeight);
        DDX_Text(dx, kRailWidth, cross_.railWidth);
        DDX_Text(dx, kRailToSide, cross_.railToSide);
        DDX_Text(dx, kRailDist, cross_.railDist);
        DDX_Text(dx, kWellWidth, wellWidth_);
        SetText(kSectStep, Format(L"%d", cross_.sectStep));
    }
}

std::unique_ptr<AcDbEntity> CCrossStairDlg::CreateEntity() {
    if (prototype_) return std::make_unique<TDbCrossStair>(*prototype_);
    auto stair = std::make_unique<TDbCrossStair>();
    PrepareNewStair(*stair);
    // The ramp boxes are hidden here: a new scissor stair is a stair, whatever the last stair of another kind was.
    stair->SetAscent(0);
    stair->SetSlant(0);
    stair->SetOnGround(0);
    return stair;
}

void CCrossStairDlg::SetEntityData(AcDbEntity& entity) {
    auto& stair = static_cast<TDbCrossStair&>(entity);
    stair.SetStepHeight(ExactStepHeight());
    stair.SetStepWidth(cross_.stepWidth.ToDouble());
    stair.SetFlightSteps(values_.stepNum);
    stair.SetStairWidth(cross_.width.ToDouble());
    stair.SetRailWidth(cross_.railWidth.ToDouble());
    stair.SetRailHeight(cross_.railHeight.ToDouble());
    stair.SetRailDistToSide(cross_.railToSide.ToDouble());
    stair.SetRailDist(cross_.railDist.ToDouble());
    stair.SetStairFlag(cross_.floorType);
    stair.SetSpaceWidth(cross_.spaceWidth.ToDouble());
    stair.SetOutRail(cross_.outerHandrail);
    stair.SetSectStepNum(cross_.sectStep);
    stair.SetStartSide(cross_.startSide);
    stair.SetAutoOutRail(cross_.outerHandrail ? cross_.outerRail : 0);
    stair.SetArrow(arrow_);
    stair.SetAutoRail(cross_.innerHandrail ? cross_.innerRail : 0);
    stair.SetInRail(cross_.innerHandrail);
    stair.SetSlabSize(slabSize_);
    stair.SetSlabSizeLR(slabSizeLR_);
    stair.SetHasEvaRadius(cross_.evaRadius);
    stair.Set(kRectWellBeam, innerBeam_ != 0);
    stair.Set(kRectWallBeam, outerBeam_ != 0);
    stair.SetSideFlag(cross_.sideFlag);
    stair.SetDispMode(displayKind_);
    if (editing_) prototype_ = std::make_unique<TDbCrossStair>(stair);
}

void CCrossStairDlg::LoadFromEntity(const TDbCrossStair& stair) {
    editing_ = true;
    prototype_ = std::make_unique<TDbCrossStair>(stair);
    values_.stepNum = stair.GetFlightSteps();
    values_.stepHeight = FormatStepHeight(stair.GetStepHeight());
    values_.stairHeight = FormatStairHeight(stair.GetStepHeight() * stair.GetFlightSteps());
    values_.ascent = stair.IsAscent();
    cross_.stepWidth = FormatNumberByLuprec(stair.GetStepWidth());
    cross_.width = FormatNumberByLuprec(stair.GetStairWidth());
    cross_.spaceWidth = FormatNumberByLuprec(stair.GetSpaceWidth());
    cross_.railWidth = FormatNumberByLuprec(stair.GetRailWidth());
    cross_.railHeight = FormatNumberByLuprec(stair.GetRailHeight());
    cross_.railToSide = FormatNumberByLuprec(stair.GetRailDistToSide());
    cross_.railDist = FormatNumberByLuprec(stair.GetRailDist());
    cross_.floorType = stair.GetStairFlag();
    cross_.sectStep = static_cast<int>(stair.GetSectStepNum());
    cross_.startSide = stair.GetStartSide();
    cross_.outerHandrail = stair.IsOutRail();
    cross_.outerRail = stair.IsAutoOutRail();
    cross_.innerHandrail = stair.IsInRail();
    cross_.innerRail = stair.IsAutoRail();
    cross_.evaRadius = stair.IsHasEvaRadius();
    arrow_ = stair.IsArrow();
    slabSize_ = stair.GetSlabSize();
    slabSizeLR_ = stair.GetSlabSizeLR();
    innerBeam_ = stair.Has(kRectWellBeam);
    outerBeam_ = stair.Has(kRectWallBeam);
    // The flight beyond the storey; without one the basement and roof exit stay as last chosen.
    cross_.sideFlag = stair.GetSideFlag();
    if (cross_.sideFlag != 0 && cross_.floorType == kGroundStorey) {
        cross_.basement = 1;
        cross_.downSide = cross_.sideFlag - 1;
    }
    if (cross_.sideFlag != 0 && cross_.floorType == kTopStorey) {
        cross_.roofExit = 1;
        cross_.upSide = cross_.sideFlag - 1;
    }
    displayKind_ = stair.GetDispMode();
    LoadDisplayMode(displayKind_);
    WriteLength();
}

void CCrossStairDlg::OnInitDialog() {
    CBaseStairDlg::OnInitDialog();
    DigitsOnly({kStepNum});
    Show(kFireWall, !editing_);
    initDone_ = true;
    UpdateControls();
}

void CCrossStairDlg::UpdateControls() {
    CBaseStairDlg::UpdateControls();
    UpdateData();
    Enable(kOuterRail, cross_.outerHandrail != 0);
    Enable(kInnerRail, cross_.innerHandrail != 0);
    Enable(kArrow, values_.need2D != 0);
    displayKind_ = DisplayMode();
    // A basement only below the ground floor, a roof exit only above the top floor.
    const bool ground = cross_.floorType == kGroundStorey, top = cross_.floorType == kTopStorey;
    Enable(kBasement, ground);
    Enable({kDownLeft, kDownRight}, ground && cross_.basement);
    Enable(kRoofExit, top);
    Enable({kUpLeft, kUpRight}, top && cross_.roofExit);
    cross_.sideFlag = ground && cross_.basement ? cross_.downSide + 1 : top && cross_.roofExit ? cross_.upSide + 1 : 0;
    WriteWellOfTwo(kWellWidth, cross_.spaceWidth, cross_.width, wellWidth_);
    WriteLength();
    UpdateData(false);
    UpdatePreview();
}

bool CCrossStairDlg::OnValueChanged(int id, bool report) {
    return TakeChange(id, [&] { return TakeStepField(id, report) || TakeSizeField(id, report); });
}

bool CCrossStairDlg::TakeStepField(int id, bool report) {
    const CString text = GetText(id);
    switch (id) {
        case kStairHeightCombo:
            TakeTypedHeight(text, report);
            return true;
        case kStepHeight:
            TakeTypedStepHeight(text, report);
            return true;
        case kStepNum:
            TakeTypedTotal(GetInt(id), report);
            return true;
        case kSectStep:
            if (text.ToDouble() < 1 || text.ToDouble() > values_.stepNum)
                RefuseCount(id, L"剖切步数不正确", cross_.sectStep, report);
            else
                cross_.sectStep = text.ToInt();
            return true;
        default:
            return false;
    }
}

// The step height follows, the plan cut stays on the stair and the run is as long as the treads.
void CCrossStairDlg::TakeTypedHeight(const CString& text, bool report) {
    const double height = text.ToDouble(), h = values_.stepHeight.ToDouble();
    if (height < kLeastFlightSteps * h - KyvGeLib::_DIST_SNAP || height > kHighestStair ||
        RisersIn(height, h) > kMaxFlightSteps)
        return Refuse(kStairHeightCombo, L"楼梯高度不正确", values_.stairHeight, report);
    values_.stairHeight = text;
    values_.stepNum = RisersIn(height, h);
    values_.stepHeight = FormatLength(height / values_.stepNum);
    SetText(kStepNum, Format(L"%d", values_.stepNum));
    SetText(kStepHeight, values_.stepHeight);
    if (cross_.sectStep > values_.stepNum) {
        cross_.sectStep = values_.stepNum / 2;
        WriteField(kSectStep);
    }
    WriteLength();
}

// While the height is typed the field keeps the typed text; the rounded height shows when it is left.
void CCrossStairDlg::TakeTypedStepHeight(const CString& text, bool report) {
    const double height = text.ToDouble(), stairHeight = values_.stairHeight.ToDouble();
    if (text.IsEmpty() || height < KyvGeLib::_DIST_SNAP || std::trunc(stairHeight / height) < kLeastFlightSteps ||
        RisersIn(stairHeight, height) > kMaxFlightSteps)
        return Refuse(kStepHeight, L"踏步高不正确！", values_.stepHeight, report);
    values_.stepNum = RisersIn(stairHeight, height);
    values_.stepHeight = FormatLength(stairHeight / values_.stepNum);
    SetText(kStepNum, Format(L"%d", values_.stepNum));
    if (report) SetText(kStepHeight, values_.stepHeight);
    WriteLength();
}

// A new total puts the plan cut in the middle of the stair.
void CCrossStairDlg::TakeTypedTotal(int steps, bool report) {
    if (steps < kLeastFlightSteps || steps > kMaxFlightSteps)
        return RefuseCount(kStepNum, L"踏步数目不正确！", values_.stepNum, report);
    values_.stepNum = steps;
    values_.stepHeight = FormatLength(values_.stairHeight.ToDouble() / steps);
    SetText(kStepHeight, values_.stepHeight);
    cross_.sectStep = steps / 2;
    WriteField(kSectStep);
    WriteLength();
}

bool CCrossStairDlg::TakeSizeField(int id, bool report) {
    const CString text = GetText(id);
    const double x = text.ToDouble(), tol = KyvGeLib::_DIST_SNAP;
    const double stairwell = cross_.spaceWidth.ToDouble(), width = cross_.width.ToDouble();
    switch (id) {
        case kSpaceWidth:
            if (!TakeStairwellOfTwo(id, x, L"梯间宽不正确！", cross_.width, kWidth, report)) return false;
            WriteWellOfTwo(kWellWidth, cross_.spaceWidth, cross_.width, wellWidth_);
            return true;
        case kWidth:
            if (!Check(id, !text.IsEmpty() && 2 * x - stairwell <= tol && x > tol, L"梯段宽不正确！", report))
                return false;
            WriteWellOfTwo(kWellWidth, cross_.spaceWidth, cross_.width, wellWidth_);
            return true;
        case kStepWidth:
            if (!Check(id, !text.IsEmpty() && x > tol, L"踏步宽度不正确！", report)) return false;
            WriteLength();
            return true;
        case kRailHeight:
            return Check(id, x >= tol, L"扶手高度不正确！", report);
        case kRailWidth:
            return Check(id, x >= tol && 2 * x <= width, L"扶手宽度不正确！", report);
        case kRailToSide:
            return Check(id, IsRailBetweenTwo(x, stairwell, width), L"扶手距边不正确！", report);
        case kRailDist:
            // A handrail stops short by half the run at most.
            return CheckRailExtension(id, text, -0.5 * values_.stepNum * cross_.stepWidth.ToDouble(),
                                      L"扶手伸出距离不正确！", report);
        default:
            return false;
    }
}
