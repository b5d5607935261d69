#include "module/stairs/scissors_stair_dlg.h"

#include <cmath>

#include "host/editor/prompts.h"
#include "module/app/input.h"
#include "package/entities/stairs/cross_stairs.h"
#include "package/services/config.h"

using namespace stair_controls;
using namespace scissors_stair_controls;

namespace {

// Two flights of two steps at least.
constexpr int kLeastTotal = 2 * kLeastFlightSteps;

// The shared step count holds the flights' sum while the dialog is open and after it.
ScissorsStairValues& WithSharedTotal() {
    g_stairValues.stepNum = g_scissorsStairValues.steps1 + g_scissorsStairValues.steps2;
    return g_scissorsStairValues;
}

}  // namespace

CScissorsStairDlg::CScissorsStairDlg(CWnd* parent)
    : CBaseStairDlg(IDD_SCISSORS_STAIR, parent), scissors_(WithSharedTotal()), swap_(g_scissorsStairValues.steps) {
    OnClick(
        {kInnerRail, kLandingRect, kLandingArc,        kLandingNone,       kLeftBeam,        kRightBeam, kGround,
         kMiddle,    kTop,         kAlignLandingRadio, kAlignCentredRadio, kAlignFloorRadio, kStartLeft, kStartRight,
         kArrow,     kOuterRail,   kOuterHandrail,     kInnerHandrail,     kNeed2D,          kNeed3D,    kEvaRadius},
        [this] { UpdateControls(); });
    OnClick(kPickSpace, [this] {
        PickWidthOfTwo(kSpaceWidth, kSpaceWidth, scissors_.spaceWidth, scissors_.width, L"梯间宽度过小，请重新输入",
                       L"梯段宽度过大，请重新输入");
    });
    OnClick(kPickWidth, [this] {
        PickWidthOfTwo(kWidth, kSpaceWidth, scissors_.spaceWidth, scissors_.width, L"梯间宽度过小，请重新输入",
                       L"梯段宽度过大，请重新输入");
    });
    Field(kWidth, scissors_.width);
    Field(kRailHeight, scissors_.railHeight);
    Field(kRailWidth, scissors_.railWidth);
    Field(kStepWidth, scissors_.stepWidth);
    Count(kStepNum1, scissors_.steps1);
    Count(kStepNum2, scissors_.steps2);
    Field(kRailToSide, scissors_.railToSide);
    Field(kSlabWidth, scissors_.slabWidth);
    Field(kSpaceWidth, scissors_.spaceWidth);
    Field(kRailDist, scissors_.railDist);
    Field(kRailDistMid, scissors_.railDistMid);
    Count(kSectStep, scissors_.sectStep);
    TakeWhenLeft({kStepHeight, kStairHeightCombo});
    OnSelect(kStairHeightCombo, [this] { OnHeightChosen(); });
}

void CScissorsStairDlg::SplitSteps() {
    scissors_.steps1 = values_.stepNum / 2;
    scissors_.steps2 = values_.stepNum - scissors_.steps1;
    SetText(kStepNum1, Format(L"%d", scissors_.steps1));
    SetText(kStepNum2, Format(L"%d", scissors_.steps2));
}

void CScissorsStairDlg::SetFlightRanges() {
    Item<CSpinButtonCtrl>(kStepNum1Spin).SetRange(2, values_.stepNum - 2);
    Item<CSpinButtonCtrl>(kStepNum2Spin).SetRange(2, values_.stepNum - 2);
}

// A new total: the step height follows, the flights share it and the section stays on the stair.
void CScissorsStairDlg::TakeTotal(int steps) {
    values_.stepNum = steps;
    values_.stepHeight = FormatLength(values_.stairHeight.ToDouble() / steps);
    SetText(kStepNum, Format(L"%d", steps));
    SetText(kStepHeight, values_.stepHeight);
    if (scissors_.sectStep > steps) {
        scissors_.sectStep = steps / 2 + 1;
        SetText(kSectStep, Format(L"%d", scissors_.sectStep));
    }
    SetFlightRanges();
    SplitSteps();
    Item<CSpinButtonCtrl>(kSectStepSpin).SetRange(1, steps);
}

// The chosen entry, not the text that the combo still shows; one too low for the step height is ignored.
void CScissorsStairDlg::OnHeightChosen() {
    CComboBox combo = ComboBox(kStairHeightCombo);
    const int index = combo.GetCurSel();
    if (index < 0) return;
    const CString item = combo.GetText(index);
    const double h = values_.stepHeight.ToDouble();
    if (item.ToDouble() < kLeastTotal * h - KyvGeLib::_DIST_SNAP) {
        combo.SetWindowText(values_.stairHeight);
        return;
    }
    values_.stairHeight = item;
    combo.SetWindowText(item);
    TakeTotal(RisersIn(item.ToDouble(), h));
    UpdatePreview();
}

void CScissorsStairDlg::DoDataExchange(CDataExchange& dx) {
    CBaseStairDlg::DoDataExchange(dx);
    DDX_Radio(dx, kGround, scissors_.floorType);
    DDX_Radio(dx, kStartLeft, scissors_.startSide);
    DDX_Radio(dx, kAlignLandingRadio, scissors_.alignment);
    DDX_Radio(dx, kLandingRect, scissors_.landingShape);
    DDX_Check(dx, kInnerRail, scissors_.innerRail);
    DDX_Check(dx, kInnerHandrail, scissors_.innerHandrail);
    DDX_Check(dx, kOuterHandrail, scissors_.outerHandrail);
    DDX_Check(dx, kOuterRail, scissors_.outerRail);
    DDX_Check(dx, kEvaRadius, scissors_.evaRadius);
    DDX_Check(dx, kArrow, arrow_);
    // The fields with rules change only through OnValueChanged, so that a refused value is never read back.
    if (!dx.IsSaving()) {
        DDX_Text(dx, kStairHeightCombo, values_.stairHeight);
        DDX_Text(dx, kSpaceWidth, scissors_.spaceWidth);
        DDX_Text(dx, kWidth, scissors_.width);
        DDX_Text(dx, kStepWidth, scissors_.stepWidth);
        DDX_Text(dx, kSlabWidth, scissors_.slabWidth);
        DDX_Text(dx, kRailHeight, scissors_.railHeight);
        DDX_Text(dx, kRailWidth, scissors_.railWidth);
        DDX_Text(dx, kRailToSide, scissors_.railToSide);
        DDX_Text(dx, kRailDist, scissors_.railDist);
        DDX_Text(dx, kRailDistMid, scissors_.railDistMid);
        DDX_Text(dx, kWellWidth, wellWidth_);
        SetText(kStepNum1, Format(L"%d", scissors_.steps1));
        SetText(kStepNum2, Format(L"%d", scissors_.steps2));
        SetText(kSectStep, Format(L"%d", scissors_.sectStep));
    }
}

std::unique_ptr<AcDbEntity> CScissorsStairDlg::CreateEntity() {
    return CopyOrNewStair(prototype_.get());
}

void CScissorsStairDlg::SetEntityData(AcDbEntity& entity) {
    auto& stair = static_cast<TDbScissorsStair&>(entity);
    stair.SetStairWidth(scissors_.width.ToDouble());
    stair.SetSpaceWidth(scissors_.spaceWidth.ToDouble());
    stair.SetStepNum1(scissors_.steps1);
    stair.SetStepNum2(scissors_.steps2);
    stair.SetArrow(arrow_);
    stair.SetStepWidth(scissors_.stepWidth.ToDouble());
    stair.SetStepHeight(ExactStepHeight());
    stair.SetRailHeight(scissors_.railHeight.ToDouble());
    stair.SetRailWidth(scissors_.railWidth.ToDouble());
    stair.SetRailDistToSide(scissors_.railToSide.ToDouble());
    stair.SetSectStepNum(scissors_.sectStep);
    stair.SetRailDistMid(scissors_.railDistMid.ToDouble());
    stair.SetRailDist(scissors_.railDist.ToDouble());
    stair.SetAlignment(scissors_.alignment);
    stair.SetStairFlag(scissors_.floorType);
    stair.Set(kRectWellBeam, values_.leftBeam != 0);
    stair.Set(kRectWallBeam, values_.rightBeam != 0);
    stair.SetStartSide(scissors_.startSide);
    // The ramp boxes are hidden here: a new crossing stair is a stair, an edited one keeps what it was.
    const bool keep = editing_ && prototype_;
    stair.SetAscent(keep ? prototype_->IsAscent() : 0);
    stair.SetSlant(keep ? prototype_->HasSlant() : 0);
    stair.SetOnGround(keep ? prototype_->IsOnGround() : 0);
    stair.SetSlabSize(scissors_.slabWidth.ToDouble());
    stair.SetAutoOutRail(scissors_.outerHandrail ? scissors_.outerRail : 0);
    stair.SetOutRail(scissors_.outerHandrail);
    stair.SetAutoRail(scissors_.innerRail);
    stair.SetHasEvaRadius(scissors_.evaRadius);
    stair.SetDispMode(displayKind_);
    if (editing_) prototype_ = std::make_unique<TDbScissorsStair>(stair);
}

void CScissorsStairDlg::GetEntityData(const AcDbEntity& entity) {
    const auto& stair = static_cast<const TDbScissorsStair&>(entity);
    editing_ = true;
    prototype_ = std::make_unique<TDbScissorsStair>(stair);
    values_.stairHeight = FormatStairHeight(stair.GetStepHeight() * (stair.GetStepNum1() + stair.GetStepNum2()));
    scissors_.width = FormatNumberByLuprec(stair.GetStairWidth());
    scissors_.spaceWidth = FormatLength(stair.GetSpaceWidth());
    values_.stepHeight = FormatLength(stair.GetStepHeight());
    scissors_.stepWidth = FormatNumberByLuprec(stair.GetStepWidth());
    scissors_.steps1 = stair.GetStepNum1();
    scissors_.steps2 = stair.GetStepNum2();
    values_.stepNum = scissors_.steps1 + scissors_.steps2;
    scissors_.railHeight = FormatLength(stair.GetRailHeight());
    scissors_.railWidth = FormatNumberByLuprec(stair.GetRailWidth());
    scissors_.railToSide = FormatNumberByLuprec(stair.GetRailDistToSide());
    scissors_.alignment = std::min(stair.GetAlignment(), 2);
    scissors_.floorType = stair.GetStairFlag();
    values_.ascent = stair.IsAscent();
    values_.slant = stair.HasSlant();
    values_.onGround = stair.IsOnGround();
    scissors_.startSide = stair.GetStartSide();
    scissors_.landingShape = stair.IsArcPlatform() ? 1 : 0;
    scissors_.slabWidth = FormatNumberByLuprec(stair.GetSlabSize());
    scissors_.outerRail = stair.IsAutoOutRail();
    scissors_.outerHandrail = stair.IsOutRail();
    values_.leftBeam = stair.Has(kRectWellBeam);
    values_.rightBeam = stair.Has(kRectWallBeam);
    arrow_ = stair.IsArrow();
    scissors_.railDist = FormatNumberByLuprec(stair.GetRailDist());
    scissors_.railDistMid = FormatNumberByLuprec(stair.GetRailDistMid());
    scissors_.sectStep = static_cast<int>(stair.GetSectStepNum());
    scissors_.innerRail = stair.IsAutoRail();
    scissors_.evaRadius = stair.IsHasEvaRadius();
    displayKind_ = stair.GetDispMode();
    LoadDisplayMode(displayKind_);
}

void CScissorsStairDlg::OnInitDialog() {
    CBaseStairDlg::OnInitDialog();
    DigitsOnly({kStepNum, kStepNum1, kStepNum2});
    Item<CSpinButtonCtrl>(kStepNumSpin).SetRange(4, kMostSpunSteps);
    SetFlightRanges();
    Item<CSpinButtonCtrl>(kSectStepSpin).SetRange(1, values_.stepNum);
    initDone_ = true;
    UpdateControls();
}

void CScissorsStairDlg::UpdateControls() {
    CBaseStairDlg::UpdateControls();
    UpdateData();
    Enable(kSlabWidth, scissors_.landingShape != 2);
    displayKind_ = DisplayMode();
    Enable(kArrow, values_.need2D != 0);
    Enable(kOuterRail, scissors_.outerHandrail != 0);
    WriteWellOfTwo(kWellWidth, scissors_.spaceWidth, scissors_.width, wellWidth_);
    UpdateData(false);
    UpdatePreview();
}

bool CScissorsStairDlg::OnValueChanged(int id, bool report) {
    return TakeChange(id, [&] { return TakeStepField(id, report) || TakeSizeField(id, report); });
}

bool CScissorsStairDlg::TakeStepField(int id, bool report) {
    const CString text = GetText(id);
    switch (id) {
        case kStairHeightCombo:
            TakeTypedHeight(text, report);
            return true;
        case kStepHeight:
            TakeTypedStepHeight(text.ToDouble(), report);
            return true;
        case kStepNum:
            TakeTypedTotal(text.ToInt(), report);
            return true;
        case kStepNum1:
        case kStepNum2:
            TakeFlightSteps(id, text.ToInt(), report);
            return true;
        case kSectStep:
            TakeSectStep(text.ToInt(), report);
            return true;
        default:
            return false;
    }
}

void CScissorsStairDlg::TakeTypedHeight(const CString& text, bool report) {
    const double height = text.ToDouble(), h = values_.stepHeight.ToDouble();
    if (height < kLeastTotal * h - KyvGeLib::_DIST_SNAP || height > kHighestStair ||
        LongerHalf(RisersIn(height, h)) > kMaxFlightSteps)
        return Refuse(kStairHeightCombo, L"梯段高度不正确!", values_.stairHeight, report);
    values_.stairHeight = text;
    TakeTotal(RisersIn(height, h));
}

void CScissorsStairDlg::TakeTypedStepHeight(double height, bool report) {
    const int total = std::abs(height) > KyvGeLib::_DIST_SNAP ? RisersIn(values_.stairHeight.ToDouble(), height) : 0;
    if (total < kLeastTotal || LongerHalf(total) > kMaxFlightSteps)
        return Refuse(
            kStepHeight,
            total < kLeastTotal ? L"新踏步高度将造成踏步数小于4，请重新输入或先增大梯段高度!" : L"踏步数太多!",
            values_.stepHeight, report);
    TakeTotal(total);
}

void CScissorsStairDlg::TakeTypedTotal(int total, bool report) {
    if (total < kLeastTotal || LongerHalf(total) > kMaxFlightSteps)
        return RefuseCount(kStepNum, total < kLeastTotal ? L"总踏步数至少为4!" : L"踏步数太多!", values_.stepNum,
                           report);
    TakeTotal(total);
}

// One flight takes `steps`, the other the rest of the total; each keeps two or more and no more than a flight holds.
void CScissorsStairDlg::TakeFlightSteps(int id, int steps, bool report) {
    const bool first = id == kStepNum1;
    const int total = values_.stepNum, rest = total - steps;
    if (steps < kLeastFlightSteps || rest < kLeastFlightSteps || steps > kMaxFlightSteps || rest > kMaxFlightSteps) {
        const CString flight = first ? L"第一跑" : L"第二跑";
        const bool few = steps < kLeastFlightSteps || rest > kMaxFlightSteps;
        return RefuseCount(id, few ? flight + L"踏步数太少!" : flight + L"踏步数太多!，请重新输入或先增大总踏步数。",
                           first ? scissors_.steps1 : scissors_.steps2, report);
    }
    (first ? scissors_.steps1 : scissors_.steps2) = steps;
    (first ? scissors_.steps2 : scissors_.steps1) = rest;
    WriteField(kStepNum1);
    WriteField(kStepNum2);
}

void CScissorsStairDlg::TakeSectStep(int step, bool report) {
    if (step < 1) return RefuseCount(kSectStep, L"剖切步数不正确！", scissors_.sectStep, report);
    Item<CSpinButtonCtrl>(kSectStepSpin).SetRange(1, values_.stepNum);
    scissors_.sectStep = step;
}

bool CScissorsStairDlg::TakeSizeField(int id, bool report) {
    const CString text = GetText(id);
    const double x = text.ToDouble(), tol = KyvGeLib::_DIST_SNAP;
    const double stairwell = scissors_.spaceWidth.ToDouble(), width = scissors_.width.ToDouble();
    // The longer flight's run bounds how far a handrail may stop short.
    const int a = scissors_.steps1, b = scissors_.steps2;
    const double leastRailExtension = -((a > b ? a : b - 1) * scissors_.stepWidth.ToDouble()) / 2;
    switch (id) {
        case kSpaceWidth:
            if (!TakeStairwellOfTwo(id, x, L"梯间宽度不正确！", scissors_.width, kWidth, report)) return false;
            WriteWellOfTwo(kWellWidth, scissors_.spaceWidth, scissors_.width, wellWidth_);
            return true;
        case kWidth:
            if (!Check(id, x >= tol && 2 * x <= stairwell, L"梯段宽度不正确!", report)) return false;
            WriteWellOfTwo(kWellWidth, scissors_.spaceWidth, scissors_.width, wellWidth_);
            return true;
        case kStepWidth:
            return Check(id, !text.IsEmpty() && x > tol, L"踏步宽度不正确！", report);
        case kSlabWidth:
            return Check(id, x >= 0, L"平台宽度不正确！", report);
        case kRailHeight:
            return Check(id, x >= tol, L"扶手高度不正确！", report);
        case kRailWidth:
            return Check(id, x >= tol, L"扶手宽度不正确！", report);
        case kRailToSide:
            return Check(id, IsRailBetweenTwo(x, stairwell, width), L"扶手距边不正确！", report);
        case kRailDistMid:
            return CheckRailExtension(id, text, leastRailExtension, L"转角扶手伸出距离不正确！", report);
        case kRailDist:
            return CheckRailExtension(id, text, leastRailExtension, L"层间扶手伸出距离不正确！", report);
        default:
            return false;
    }
}
