#include "module/stairs/split_stair_dlg.h"

#include <cmath>

#include "host/editor/prompts.h"
#include "module/app/input.h"
#include "package/entities/stairs/split_stairs.h"
#include "package/services/config.h"
#include "package/services/scoped.h"

using namespace stair_controls;
using namespace split_stair_controls;

namespace {

// The shared step count holds the flights' sum after the dialog, as it held the kind's total while it was open.
SplitStairValues& WithSharedTotal(SplitStairValues& kind) {
    g_stairValues.stepNum = kind.sideSteps + kind.midSteps;
    return kind;
}

}  // namespace

const wchar_t* CSplitStairDlg::FlightStepsRefusal(bool side, bool few) {
    if (side) return few ? L"边梯踏步数太少!" : L"边梯踏步数太多!，请重新输入或先增大总踏步数。";
    return few ? L"中梯踏步数太少!" : L"中梯踏步数太多!，请重新输入或先增大总踏步数。";
}

CSplitStairDlg::CSplitStairDlg(int templateId, SplitStairValues& kind)
    : CBaseStairDlg(templateId, nullptr), kind_(WithSharedTotal(kind)), swap_(kind.steps) {
    OnClick({kLeftBeam, kRightBeam, kGround, kMiddle, kTop, kStartMiddle, kStartSides, kLandingRect, kLandingArc,
             kLandingNone, kAlignLandingRadio, kAlignCentredRadio, kAlignFloorRadio, kAlignFreeRadio, kOuterHandrail,
             kOuterRail, kInnerRail, kInnerHandrail, kArrow},
            [this] { UpdateControls(); });
    OnClick(kEvaRadius, [this] { UpdatePreview(); });
    WireRule(kStairHeightCombo);
    OnSelect(kStairHeightCombo, [this] { OnHeightChosen(); });
    Count(kSideSteps, kind_.sideSteps);
    Count(kMidSteps, kind_.midSteps);
    Field(kSideWidth, kind_.sideWidth);
    Field(kMidWidth, kind_.midWidth);
    Field(kStepWidth, kind_.stepWidth);
    Field(kRailHeight, kind_.railHeight);
    Field(kRailWidth, kind_.railWidth);
    Field(kRailToSide, kind_.railToSide);
}

void CSplitStairDlg::DoDataExchange(CDataExchange& dx) {
    CBaseStairDlg::DoDataExchange(dx);
    DDX_Radio(dx, kGround, kind_.floorType);
    DDX_Radio(dx, kStartMiddle, kind_.startSide);
    DDX_Radio(dx, kAlignLandingRadio, kind_.alignment);
    DDX_Radio(dx, kLandingRect, kind_.landingShape);
    DDX_Check(dx, kLeftBeam, kind_.innerBeam);
    DDX_Check(dx, kRightBeam, kind_.outerBeam);
    DDX_Check(dx, kInnerRail, kind_.innerRail);
    DDX_Check(dx, kInnerHandrail, kind_.innerHandrail);
    DDX_Check(dx, kOuterHandrail, kind_.outerHandrail);
    DDX_Check(dx, kOuterRail, kind_.outerRail);
    DDX_Check(dx, kArrow, kind_.arrow);
    DDX_Check(dx, kEvaRadius, kind_.evaRadius);
    if (dx.IsSaving()) return;
    DDX_Text(dx, kStairHeightCombo, values_.stairHeight);
    LoadRuleFields();
}

void CSplitStairDlg::OnInitDialog() {
    CBaseStairDlg::OnInitDialog();
    DigitsOnly({kStepNum, kSideSteps, kMidSteps, kSecondSteps});
    Item<CSpinButtonCtrl>(kStepNumSpin).SetRange(LeastTotal(), kMostSpunSteps);
    SetFlightRanges();
    Item<CSpinButtonCtrl>(SectStepSpinId()).SetRange(1, values_.stepNum);
    initDone_ = true;
    UpdateControls();
}

void CSplitStairDlg::UpdateControls() {
    CBaseStairDlg::UpdateControls();
    UpdateData();
    displayMode_ = DisplayMode();
    Enable(kArrow, values_.need2D != 0);
    Enable(kOuterRail, kind_.outerHandrail != 0);
    UpdateData(false);
    UpdatePreview();
}

void CSplitStairDlg::SetFlightRanges() {
    for (const int spin : {int{kSideStepsSpin}, int{kMidStepsSpin}, int{kSecondStepsSpin}})
        Item<CSpinButtonCtrl>(spin).SetRange(2, std::max(2, values_.stepNum - 2));
}

SplitRise CSplitStairDlg::FlightsRise() const {
    return {values_.stairHeight.ToDouble(), values_.stepNum, Flights()};
}

void CSplitStairDlg::Split(int total) {
    const SplitRise rise(values_.stairHeight.ToDouble(), total, Flights());
    kind_.sideSteps = rise.Share();
    kind_.midSteps = rise.Last();
    WriteField(kSideSteps);
    WriteField(kMidSteps);
}

void CSplitStairDlg::TakeTotal(int total) {
    values_.stepNum = total;
    values_.stepHeight = FormatStepHeight(values_.stairHeight.ToDouble() / total);
    SetText(kStepNum, Format(L"%d", total));
    SetText(kStepHeight, values_.stepHeight);
    if (kind_.sectStep > total) {
        kind_.sectStep = total / 2 + 1;
        SetText(SectStepId(), Format(L"%d", kind_.sectStep));
    }
    Split(total);
    SetFlightRanges();
    Item<CSpinButtonCtrl>(SectStepSpinId()).SetRange(1, total);
}

bool CSplitStairDlg::TakeRunSteps(int id, int steps, bool report) {
    const bool side = id == kSideSteps;
    const int total = values_.stepNum;
    if (steps < 2 || steps >= total - 1 || steps > kMaxFlightSteps || total - steps > kMaxFlightSteps) {
        const bool few = steps < 2 || total - steps > kMaxFlightSteps;
        RefuseCount(id, FlightStepsRefusal(side, few), side ? kind_.sideSteps : kind_.midSteps, report);
        return false;
    }
    (side ? kind_.sideSteps : kind_.midSteps) = steps;
    (side ? kind_.midSteps : kind_.sideSteps) = total - steps;
    WriteField(side ? kMidSteps : kSideSteps);
    return true;
}

std::optional<bool> CSplitStairDlg::TakeRiserField(int id, bool report, const RiserRefusals& refusals) {
    const CString text = GetText(id);
    SplitRise rise = FlightsRise();
    switch (id) {
        case kStairHeightCombo:
            if (rise.TakeHeight(text.ToDouble())) {
                if (report && refusals.heightFromSteps)
                    values_.stairHeight = FormatStepHeight(rise.StepHeight() * FlightsTotal());
                Refuse(id, refusals.height, values_.stairHeight, report);
                return false;
            }
            values_.stairHeight = text;
            TakeTotal(rise.Total());
            return true;
        case kStepNum:
            Item<CSpinButtonCtrl>(kStepNumSpin).SetRange(rise.LeastTotal(), kMostSpunSteps);
            if (const StairRefusal refusal = rise.TakeTotal(text.ToInt())) {
                RefuseCount(id, *refusal, values_.stepNum, report);
                return false;
            }
            TakeTotal(rise.Total());
            return true;
        case kStepHeight:
            if (const StairRefusal refusal = rise.TakeStepHeight(text.ToDouble())) {
                Refuse(id, *refusal, values_.stepHeight, report);
                return false;
            }
            TakeTotal(rise.Total());
            return true;
        default:
            return std::nullopt;
    }
}

bool CSplitStairDlg::OnValueChanged(int id, bool report) {
    return TakeChange(id, [&] {
        const std::optional<bool> risers = TakeRiserField(id, report, HeightRefusals());
        return risers ? *risers : TakeKindField(id, report);
    });
}

void CSplitStairDlg::OnHeightChosen() {
    CComboBox combo = ComboBox(kStairHeightCombo);
    const int index = combo.GetCurSel();
    if (index < 0) return;
    const CString item = combo.GetText(index);
    SplitRise rise = FlightsRise();
    if (rise.TakeHeight(item.ToDouble())) {
        combo.SetWindowText(values_.stairHeight);
        return;
    }
    const TPushValue<bool> guard(inChange_, true);
    values_.stairHeight = item;
    combo.SetWindowText(item);
    TakeTotal(rise.Total());
    UpdatePreview();
}

std::unique_ptr<AcDbEntity> CSplitStairDlg::CreateEntity() {
    std::unique_ptr<TDbSplitStair> stair = NewStair();
    if (!original_) PrepareNewStair(*stair);
    return stair;
}

void CSplitStairDlg::SetSplitData(TDbSplitStair& stair) {
    stair.SetStairWidth(kind_.sideWidth.ToDouble());
    stair.SetMStairWidth(kind_.midWidth.ToDouble());
    stair.SetStepNum1(kind_.sideSteps);
    stair.SetStepNum2(kind_.midSteps);
    stair.SetSectStepNum(kind_.sectStep);
    stair.SetArrow(kind_.arrow);
    stair.SetStepWidth(kind_.stepWidth.ToDouble());
    stair.SetStepHeight(ExactStepHeight());
    stair.SetRailHeight(kind_.railHeight.ToDouble());
    stair.SetRailWidth(kind_.railWidth.ToDouble());
    stair.SetRailDistToSide(kind_.railToSide.ToDouble());
    stair.SetStairFlag(kind_.floorType);
    stair.Set(kRectWellBeam, kind_.innerBeam != 0);
    stair.Set(kRectWallBeam, kind_.outerBeam != 0);
    stair.SetStartSide(kind_.startSide);
    // The ramp boxes are hidden here: a new stair is a stair, an edited one keeps what it was.
    const bool keep = editing_ && original_;
    stair.SetAscent(keep && original_->IsAscent());
    stair.SetSlant(keep && original_->HasSlant());
    stair.SetOnGround(keep && original_->IsOnGround());
    stair.SetDispMode(displayMode_);
    stair.SetAutoOutRail(kind_.outerHandrail ? kind_.outerRail : 0);
    stair.SetOutRail(kind_.outerHandrail);
    stair.SetAutoRail(kind_.innerRail);
    stair.SetHasEvaRadius(kind_.evaRadius);
}

void CSplitStairDlg::GetSplitData(const TDbSplitStair& stair) {
    editing_ = true;
    kind_.sideWidth = FormatNumberByLuprec(stair.GetStairWidth());
    kind_.midWidth = FormatNumberByLuprec(stair.GetMStairWidth());
    kind_.sideSteps = stair.GetStepNum1();
    kind_.midSteps = stair.GetStepNum2();
    values_.stepNum = FlightsTotal();
    values_.stepHeight = FormatStepHeight(stair.GetStepHeight());
    values_.stairHeight = FormatStairHeight(stair.GetStepHeight() * values_.stepNum);
    kind_.stepWidth = FormatNumberByLuprec(stair.GetStepWidth());
    kind_.sectStep = static_cast<int>(stair.GetSectStepNum());
    kind_.arrow = stair.IsArrow();
    kind_.railHeight = FormatNumberByLuprec(stair.GetRailHeight());
    kind_.railWidth = FormatNumberByLuprec(stair.GetRailWidth());
    kind_.railToSide = FormatNumberByLuprec(stair.GetRailDistToSide());
    kind_.floorType = stair.GetStairFlag();
    kind_.innerBeam = stair.Has(kRectWellBeam);
    kind_.outerBeam = stair.Has(kRectWallBeam);
    kind_.startSide = stair.GetStartSide();
    values_.ascent = stair.IsAscent();
    values_.slant = stair.HasSlant();
    values_.onGround = stair.IsOnGround();
    displayMode_ = stair.GetDispMode();
    LoadDisplayMode(displayMode_);
    kind_.outerRail = stair.IsAutoOutRail();
    kind_.outerHandrail = stair.IsOutRail();
    kind_.innerRail = stair.IsAutoRail();
    kind_.evaRadius = stair.IsHasEvaRadius();
}
