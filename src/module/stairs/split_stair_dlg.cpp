#include "module/stairs/split_stair_dlg.h"

#include <cmath>

#include "host/editor/prompts.h"
#include "module/app/input.h"
#include "package/entities/stairs/split_stairs.h"
#include "package/services/config.h"
#include "package/services/layers.h"
#include "package/services/text_styles.h"

using namespace stair_controls;
using namespace split_stair_controls;

namespace {

// The shared step count holds the flights' sum after the dialog, as it held the kind's total while it was open.
SplitStairValues& WithSharedTotal(SplitStairValues& kind) {
    g_stairValues.stepNum = kind.sideSteps + kind.midSteps;
    return kind;
}

}  // namespace

CSplitStairDlg::CSplitStairDlg(int templateId, SplitStairValues& kind)
    : CBaseStairDlg(templateId, nullptr), kind_(WithSharedTotal(kind)), swap_(kind.steps) {
    OnClick({kLeftBeam, kRightBeam, kGround, kMiddle, kTop, kStartMiddle, kStartSides, kLandingRect, kLandingArc,
             kLandingNone, kAlignLandingRadio, kAlignCentredRadio, kAlignFloorRadio, kAlignFreeRadio, kOuterHandrail,
             kOuterRail, kInnerRail, kInnerHandrail, kArrow},
            [this] { UpdateControls(); });
    OnClick(kEvaRadius, [this] { UpdatePreview(); });
    // The base already takes the step number and the step height when they are left.
    OnChange(kStepNum, [this] {
        if (!GetText(kStepNum).IsEmpty()) OnValueChanged(kStepNum, false);
    });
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

// Typing applies the rule quietly; leaving the field with a changed value applies it and says what it refuses.
void CSplitStairDlg::WireRule(int id) {
    OnChange(id, [this, id] {
        if (!GetText(id).IsEmpty()) OnValueChanged(id, false);
    });
    On(id, ui::Event::KillFocus, [this](ui::EventArgs& e) {
        if (e.otherId != IDCANCEL && Differs(e.id)) OnValueChanged(e.id, true);
    });
}

void CSplitStairDlg::Field(int id, CString& value) {
    texts_[id] = &value;
    WireRule(id);
}

void CSplitStairDlg::Count(int id, int& value) {
    counts_[id] = &value;
    WireRule(id);
}

void CSplitStairDlg::WriteField(int id) {
    if (const auto text = texts_.find(id); text != texts_.end()) SetText(id, *text->second);
    if (const auto count = counts_.find(id); count != counts_.end()) SetText(id, Format(L"%d", *count->second));
}

bool CSplitStairDlg::Check(int id, bool valid, const wchar_t* message, bool report) {
    CString& kept = *texts_.at(id);
    if (!valid) {
        Refuse(id, message, kept, report);
        return false;
    }
    kept = GetText(id);
    return true;
}

void CSplitStairDlg::RefuseCount(int id, const wchar_t* message, int kept, bool report) {
    Refuse(id, message, Format(L"%d", kept), report);
}

bool CSplitStairDlg::Differs(int id) const {
    const double typed = GetText(id).ToDouble();
    const auto differs = [typed](const CString& kept) {
        return std::abs(typed - kept.ToDouble()) >= KyvGeLib::_DIST_SNAP;
    };
    if (const auto text = texts_.find(id); text != texts_.end()) return differs(*text->second);
    if (const auto count = counts_.find(id); count != counts_.end()) return GetInt(id) != *count->second;
    switch (id) {
        case kStepNum:
            return GetInt(id) != values_.stepNum;
        case kStepHeight:
            return differs(values_.stepHeight);
        case kStairHeightCombo:
            return differs(values_.stairHeight);
        default:
            return true;
    }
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
    for (const auto& [id, text] : texts_)
        DDX_Text(dx, id, *text);
    for (const auto& [id, count] : counts_)
        SetText(id, Format(L"%d", *count));
}

void CSplitStairDlg::OnInitDialog() {
    CBaseStairDlg::OnInitDialog();
    for (const int id : {int{kStepNum}, int{kSideSteps}, int{kMidSteps}, int{kSecondSteps}})
        Item<CEdit>(id).SetCharFilter(
            [](const CString&, int, wchar_t typed) { return typed >= L'0' && typed <= L'9'; });
    Item<CSpinButtonCtrl>(kStepNumSpin).SetRange(LeastTotal(), 10000);
    SetFlightRanges();
    Item<CSpinButtonCtrl>(SectStepSpinId()).SetRange(1, values_.stepNum);
    m_bInitDone = true;
    UpdateControls();
}

void CSplitStairDlg::UpdateControls() {
    CBaseStairDlg::UpdateControls();
    UpdateData();
    m_nDisplayMode = values_.need2D && values_.need3D ? 0 : values_.need2D ? 1 : values_.need3D ? 2 : 0;
    Enable(kArrow, values_.need2D != 0);
    Enable(kOuterRail, kind_.outerHandrail != 0);
    UpdateData(false);
    UpdatePreview();
}

void CSplitStairDlg::SetFlightRanges() {
    for (const int spin : {int{kSideStepsSpin}, int{kMidStepsSpin}, int{kSecondStepsSpin}})
        Item<CSpinButtonCtrl>(spin).SetRange(2, std::max(2, values_.stepNum - 2));
}

void CSplitStairDlg::Split(int total) {
    kind_.sideSteps = total / 2;
    kind_.midSteps = total - kind_.sideSteps;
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

void CSplitStairDlg::OnHeightChosen() {
    CComboBox combo = ComboBox(kStairHeightCombo);
    const int index = combo.GetCurSel();
    if (index < 0) return;
    const CString item = combo.GetText(index);
    const double h = values_.stepHeight.ToDouble();
    const int total = h > 0 ? static_cast<int>(item.ToDouble() / h + 0.5) : 0;
    if (total < LeastTotal() || !FitsFlights(total)) {
        combo.SetWindowText(values_.stairHeight);
        return;
    }
    const SplitChangeGuard guard(m_bInChange);
    values_.stairHeight = item;
    combo.SetWindowText(item);
    TakeTotal(total);
    UpdatePreview();
}

std::optional<double> CSplitStairDlg::PickDistance(const wchar_t* prompt, const CString& current) {
    BeginEditorCommand();
    double distance = 0;
    acedInitGet(RSG_NOZERO | RSG_NONEG | RSG_2D);
    const int status =
        acedGetDist(nullptr, CString(prompt) + L"<" + FormatNumberByLuprec(current.ToDouble()) + L">:", distance);
    CompleteEditorCommand();
    if (status != RTNORM) return std::nullopt;
    return distance;
}

std::unique_ptr<AcDbEntity> CSplitStairDlg::CreateEntity() {
    std::unique_ptr<TDbSplitStair> stair = NewStair();
    if (m_pOrigStair) return stair;
    stair->setLayer(InitLayer(LAY_STAIR));
    stair->SetLayerHand3d(InitLayer(LAY_HANDRAIL));
    stair->SetLayerRail3d(InitLayer(LAY_RAIL));
    stair->SetLayerText(InitLayer(LAY_TEXT));
    stair->SetTextStyle(InitTextStyle(kTextStyleStair));
    stair->SetLayerArrow(InitLayer(LAY_OTHER_DIM));
    stair->SetTextHeight(GetTextHeightByTs(kTextStyleStair));
    stair->SetLayoutRotation(0);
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
    stair.SetStepHeight(values_.stepHeight.ToDouble());
    stair.SetRailHeight(kind_.railHeight.ToDouble());
    stair.SetRailWidth(kind_.railWidth.ToDouble());
    stair.SetRailDistToSide(kind_.railToSide.ToDouble());
    stair.SetStairFlag(kind_.floorType);
    stair.Set(kRectWellBeam, kind_.innerBeam != 0);
    stair.Set(kRectWallBeam, kind_.outerBeam != 0);
    stair.SetStartSide(kind_.startSide);
    // The ramp boxes are hidden here: a new stair is a stair, an edited one keeps what it was.
    const bool keep = m_bEditing && m_pOrigStair;
    stair.SetAscent(keep && m_pOrigStair->IsAscent());
    stair.SetSlant(keep && m_pOrigStair->HasSlant());
    stair.SetOnGround(keep && m_pOrigStair->IsOnGround());
    stair.SetDispMode(m_nDisplayMode);
    stair.SetAutoOutRail(kind_.outerHandrail ? kind_.outerRail : 0);
    stair.SetOutRail(kind_.outerHandrail);
    stair.SetAutoRail(kind_.innerRail);
    stair.SetHasEvaRadius(kind_.evaRadius);
}

void CSplitStairDlg::GetSplitData(const TDbSplitStair& stair) {
    m_bEditing = true;
    kind_.sideWidth = FormatNumberByLuprec(stair.GetStairWidth());
    kind_.midWidth = FormatNumberByLuprec(stair.GetMStairWidth());
    kind_.sideSteps = stair.GetStepNum1();
    kind_.midSteps = stair.GetStepNum2();
    values_.stepNum = FlightsTotal();
    values_.stepHeight = FormatStepHeight(stair.GetStepHeight());
    values_.stairHeight = FormatNumberByLuprec(stair.GetStepHeight() * values_.stepNum);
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
    m_nDisplayMode = stair.GetDispMode();
    values_.need2D = m_nDisplayMode != 2;
    values_.need3D = m_nDisplayMode != 1;
    kind_.outerRail = stair.IsAutoOutRail();
    kind_.outerHandrail = stair.IsOutRail();
    kind_.innerRail = stair.IsAutoRail();
    kind_.evaRadius = stair.IsHasEvaRadius();
}
