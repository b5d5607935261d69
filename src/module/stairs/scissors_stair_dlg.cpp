/*
 * Runs the scissors stair's dialog: it checks what is typed, picked or clicked and carries the
 * result to and from a TDbScissorsStair. The current values are kept as text and counts in
 * scissors_ and values_; a rule works on a fresh ScissorsStairParams built from them by Params(),
 * so a refusal leaves the kept values alone. Typed fields go through OnValueChanged to TakeField,
 * and whatever changes the risers ends in ShowRisers. Radio buttons and check boxes go through
 * UpdateControls instead, which reads them, sets what is enabled, writes the fields back and
 * renews the preview. To edit a stair, GetEntityData has to load it first, since that fills
 * prototype_ and sets editing_, on which CreateEntity and SetEntityData depend.
 */
#include "module/stairs/scissors_stair_dlg.h"

#include <cmath>

#include "host/editor/prompts.h"
#include "host/editor/reader.h"
#include "module/app/input.h"
#include "module/app/number_fields.h"
#include "package/entities/stairs/cross_stairs.h"
#include "package/services/config.h"

using namespace stair_controls;
using namespace scissors_stair_controls;

namespace {

// The shared step count holds the flights' sum while the dialog is open and after it.
ScissorsStairValues& WithSharedTotal() {
    // This runs from the constructor's initializer list, so the total already matches the flights
    // before the constructor body or OnInitDialog uses it; flights of 10 and 8 give 18.
    g_stairValues.stepNum = g_scissorsStairValues.steps1 + g_scissorsStairValues.steps2;
    return g_scissorsStairValues;
}

}  // namespace

CScissorsStairDlg::CScissorsStairDlg(CWnd* parent)
    : CBaseStairDlg(IDD_SCISSORS_STAIR, parent), scissors_(WithSharedTotal()), swap_(g_scissorsStairValues.steps) {
    // One handler serves all of these because UpdateControls reads every radio button and check
    // box afresh and need not know which one was clicked.
    OnClick(
        {kInnerRail, kLandingRect, kLandingArc,        kLandingNone,       kLeftBeam,        kRightBeam, kGround,
         kMiddle,    kTop,         kAlignLandingRadio, kAlignCentredRadio, kAlignFloorRadio, kStartLeft, kStartRight,
         kArrow,     kOuterRail,   kOuterHandrail,     kInnerHandrail,     kNeed2D,          kNeed3D,    kEvaRadius},
        [this] { UpdateControls(); });
    // Both picks hand over the same pair of widths and the same two messages, because either width
    // can make the pair impossible; only the field that receives the distance differs.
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
    // An accepted height or step height reworks the step counts through ShowRisers, so a
    // half-typed number must not be taken: the flights would be split for a height that nobody
    // meant.
    TakeWhenLeft({kStepHeight, kStairHeightCombo});
    OnSelect(kStairHeightCombo, [this] { OnHeightChosen(); });
}

void CScissorsStairDlg::SetFlightRanges() {
    // Each flight keeps at least 2 steps, so the other can have at most the total less 2: with 20
    // steps both spins run from 2 to 18. The ranges depend on values_.stepNum and must be set
    // again whenever it changes.
    Item<CSpinButtonCtrl>(kStepNum1Spin).SetRange(2, values_.stepNum - 2);
    Item<CSpinButtonCtrl>(kStepNum2Spin).SetRange(2, values_.stepNum - 2);
}

// The chosen entry, not the text that the combo still shows; one too low for the step height is ignored.
void CScissorsStairDlg::OnHeightChosen() {
    CComboBox combo = ComboBox(kStairHeightCombo);
    const int index = combo.GetCurSel();
    // GetCurSel gives a negative index when no entry is selected, and there is then nothing to
    // take.
    if (index < 0) return;
    const CString item = combo.GetText(index);
    ScissorsStairParams params = Params();
    // A returned refusal counts as true. The rule worked on a local copy, so putting the last
    // accepted text back in the combo is enough, and no message is shown.
    if (params.TakeHeight(item.ToDouble())) {
        combo.SetWindowText(values_.stairHeight);
        return;
    }
    values_.stairHeight = item;
    combo.SetWindowText(item);
    ShowRisers(params, true);
    UpdatePreview();
}

// Reading takes only the choices and check marks of this kind; writing also fills the text fields.
// An UpdateData(false) therefore replaces text that was typed but not taken with the last accepted
// value.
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
    // This kind's own beams, whatever the last stair of another kind had.
    DDX_Check(dx, kLeftBeam, scissors_.innerBeam);
    DDX_Check(dx, kRightBeam, scissors_.outerBeam);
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
    // prototype_ is null until GetEntityData has loaded a stair, so a dialog that places new
    // stairs passes null here.
    return CopyOrNewStair(prototype_.get());
}

// The entity must be a TDbScissorsStair, since the cast does not check it.
void CScissorsStairDlg::SetEntityData(AcDbEntity& entity) {
    auto& stair = static_cast<TDbScissorsStair&>(entity);
    ScissorsStairParams params = Params();
    // Params() took the height from the combo's text. This second SetRise replaces it with the
    // exact step height times the step count and leaves the flights as they were, so it has to
    // come before the parameters go to the stair.
    params.SetRise(ExactStepHeight() * values_.stepNum, scissors_.steps1, scissors_.steps2);
    stair.Set(params);
    stair.SetArrow(arrow_);
    stair.SetAlignment(scissors_.alignment);
    stair.SetStairFlag(scissors_.floorType);
    stair.Set(kRectWellBeam, scissors_.innerBeam != 0);
    stair.Set(kRectWallBeam, scissors_.outerBeam != 0);
    stair.SetStartSide(scissors_.startSide);
    // This needs the stair as it was before this change, so it must run before prototype_ is
    // replaced at the end.
    KeepRampOf(stair, prototype_.get());
    // Without an outer handrail the stair gets 0 here, while the check mark stays in scissors_ and
    // counts again once the handrail is switched back on.
    stair.SetAutoOutRail(scissors_.outerHandrail ? scissors_.outerRail : 0);
    stair.SetOutRail(scissors_.outerHandrail);
    stair.SetAutoRail(scissors_.innerRail);
    stair.SetHasEvaRadius(scissors_.evaRadius);
    stair.SetDispMode(displayKind_);
    // While editing, the stair just filled becomes the new prototype, so the next CreateEntity
    // starts from the latest state and not from the one first loaded.
    if (editing_) prototype_ = std::make_unique<TDbScissorsStair>(stair);
}

void CScissorsStairDlg::GetEntityData(const AcDbEntity& entity) {
    const auto& stair = static_cast<const TDbScissorsStair&>(entity);
    editing_ = true;
    // A copy of its own, so later changes in the dialog do not touch the stair that was passed in.
    prototype_ = std::make_unique<TDbScissorsStair>(stair);
    const ScissorsStairParams params = stair.Params();
    values_.stairHeight = FormatStairHeight(params.Height(), params.Total());
    scissors_.width = FormatNumberByLuprec(params.Flights().Width());
    scissors_.spaceWidth = FormatLength(params.Flights().Stairwell());
    values_.stepHeight = FormatLength(params.StepHeight());
    scissors_.stepWidth = FormatNumberByLuprec(params.StepWidth());
    scissors_.steps1 = params.First();
    scissors_.steps2 = params.Second();
    values_.stepNum = params.Total();
    scissors_.railHeight = FormatLength(params.RailHeight());
    scissors_.railWidth = FormatNumberByLuprec(params.RailWidth());
    scissors_.railToSide = FormatNumberByLuprec(params.RailToSide());
    // This dialog has three alignment buttons, numbered 0 to 2, so a larger stored value selects
    // the last of them; 3 becomes 2.
    scissors_.alignment = std::min(stair.GetAlignment(), 2);
    scissors_.floorType = stair.GetStairFlag();
    values_.ascent = stair.IsAscent();
    values_.slant = stair.HasSlant();
    values_.onGround = stair.IsOnGround();
    scissors_.startSide = stair.GetStartSide();
    scissors_.landingShape = stair.IsArcPlatform() ? 1 : 0;
    scissors_.slabWidth = FormatNumberByLuprec(params.Landing());
    scissors_.outerRail = stair.IsAutoOutRail();
    scissors_.outerHandrail = stair.IsOutRail();
    scissors_.innerBeam = stair.Has(kRectWellBeam);
    scissors_.outerBeam = stair.Has(kRectWallBeam);
    arrow_ = stair.IsArrow();
    scissors_.railDist = FormatNumberByLuprec(params.RailExtension());
    scissors_.railDistMid = FormatNumberByLuprec(params.RailExtensionAtTurn());
    scissors_.sectStep = params.SectionStep();
    scissors_.innerRail = stair.IsAutoRail();
    scissors_.evaRadius = stair.IsHasEvaRadius();
    displayKind_ = stair.GetDispMode();
    LoadDisplayMode(displayKind_);
}

void CScissorsStairDlg::OnInitDialog() {
    CBaseStairDlg::OnInitDialog();
    DigitsOnly({kStepNum, kStepNum1, kStepNum2});
    // The smallest total is 4 because each of the two flights needs at least 2 steps.
    Item<CSpinButtonCtrl>(kStepNumSpin).SetRange(4, kMostSpunSteps);
    SetFlightRanges();
    Item<CSpinButtonCtrl>(kSectStepSpin).SetRange(1, values_.stepNum);
    initDone_ = true;
    UpdateControls();
}

void CScissorsStairDlg::UpdateControls() {
    CBaseStairDlg::UpdateControls();
    // The controls are read before anything is decided or written. Without this the
    // UpdateData(false) below would put the old choices back over the click, and the enabling
    // would follow outdated values.
    UpdateData();
    // Choice 2 is a stair without a landing, which has no landing width to type.
    Enable(kSlabWidth, scissors_.landingShape != 2);
    displayKind_ = DisplayMode();
    Enable(kArrow, values_.need2D != 0);
    Enable(kOuterRail, scissors_.outerHandrail != 0);
    WriteWellOfTwo(kWellWidth, scissors_.spaceWidth, scissors_.width, wellWidth_);
    UpdateData(false);
    UpdatePreview();
}

bool CScissorsStairDlg::OnValueChanged(int id, bool report) {
    return TakeChange(id, [&] { return TakeField(id, report); });
}

ScissorsStairParams CScissorsStairDlg::Params() const {
    // The rules get the drawing's unit factor because the texts hold drawing units.
    ScissorsStairParams params(DocGetUnitFactor());
    params.SetRise(values_.stairHeight.ToDouble(), scissors_.steps1, scissors_.steps2);
    params.SetFlights(scissors_.spaceWidth.ToDouble(), scissors_.width.ToDouble());
    params.SetStepWidth(scissors_.stepWidth.ToDouble());
    params.SetLanding(scissors_.slabWidth.ToDouble());
    params.SetRail(scissors_.railHeight.ToDouble(), scissors_.railWidth.ToDouble(), scissors_.railToSide.ToDouble(),
                   scissors_.railDist.ToDouble(), scissors_.railDistMid.ToDouble());
    params.SetSectionStep(scissors_.sectStep);
    return params;
}

// The field's text goes through its rule; what the rule derives from it is shown, a typed size itself kept.
bool CScissorsStairDlg::TakeField(int id, bool report) {
    const CString text = GetText(id);
    const double x = text.ToDouble();
    ScissorsStairParams params = Params();
    StairRefusal refusal;
    // True means that the change was dealt with, refusals included: the cases below hand Refuse or
    // RefuseCount the last accepted value and still return true. The fields that go through the
    // table further down return false when Check fails.
    switch (id) {
        case kStairHeightCombo:
            if ((refusal = params.TakeHeight(x))) return Refuse(id, *refusal, values_.stairHeight, report), true;
            values_.stairHeight = text;
            return ShowRisers(params, true), true;
        case kStepHeight:
            if ((refusal = params.TakeStepHeight(x))) return Refuse(id, *refusal, values_.stepHeight, report), true;
            // The typed step height is not kept as it stands: ShowRisers replaces it with the one
            // that the rule arrived at, and the height's text stays unchanged.
            return ShowRisers(params, true), true;
        case kStepNum:
            if ((refusal = params.TakeTotal(text.ToInt())))
                return RefuseCount(id, *refusal, values_.stepNum, report), true;
            return ShowRisers(params, true), true;
        case kStepNum1:
        case kStepNum2: {
            const bool first = id == kStepNum1;
            if ((refusal = params.TakeFlight(first ? 0 : 1, text.ToInt())))
                return RefuseCount(id, *refusal, first ? scissors_.steps1 : scissors_.steps2, report), true;
            // The total stays, so only the two flight counts are shown again; the step height, the
            // spin ranges and the plan cut do not depend on how the steps are split.
            return ShowRisers(params, false), true;
        }
        case kSectStep:
            if ((refusal = params.TakeSectionStep(text.ToInt())))
                return RefuseCount(id, *refusal, scissors_.sectStep, report), true;
            Item<CSpinButtonCtrl>(kSectStepSpin).SetRange(1, values_.stepNum);
            scissors_.sectStep = params.SectionStep();
            return true;
        default:
            break;
    }
    using P = ScissorsStairParams;
    static const FieldRules<P> rules{{{kSpaceWidth, &P::TakeStairwell},
                                      {kWidth, &P::TakeWidth},
                                      {kStepWidth, &P::TakeStepWidth},
                                      {kSlabWidth, &P::TakeLanding},
                                      {kRailHeight, &P::TakeRailHeight},
                                      {kRailWidth, &P::TakeRailWidth},
                                      {kRailToSide, &P::TakeRailToSide}},
                                     {{kRailDist, &P::TakeRailExtension}, {kRailDistMid, &P::TakeRailExtensionAtTurn}}};
    const std::optional<StairRefusal> ruled = ApplyRule(id, text, params, rules);
    // The outer optional tells whether the field has a rule at all, the inner one whether that
    // rule refused the value. A control without a rule is left to the caller.
    if (!ruled) return false;
    refusal = *ruled;
    // A stairwell that narrows the flights waits until its box is left: 12000 typed passes through 1200.
    const bool narrows = id == kSpaceWidth && params.Flights().Width() != scissors_.width.ToDouble();
    // With flights of 1230, a stairwell passing through 1200 on its way to 12000 stops here before
    // anything is stored, so the flights are still 1230 when the last zero arrives.
    if (!refusal && !report && narrows) return false;
    if (!Check(id, !refusal, refusal ? refusal->GetString() : L"", report)) return false;
    // Reached only after Check has passed, so a refused stairwell never changes the flight width.
    if (narrows) {
        scissors_.width = FormatLength(params.Flights().Width());
        SetText(kWidth, scissors_.width);
    }
    if (id == kSpaceWidth || id == kWidth)
        WriteWellOfTwo(kWellWidth, scissors_.spaceWidth, scissors_.width, wellWidth_);
    return true;
}

// The risers of a taken height, step height or count: the flights, and with a new total the step height, the
// flights' spins and the plan cut.
void CScissorsStairDlg::ShowRisers(const ScissorsStairParams& params, bool newTotal) {
    scissors_.steps1 = params.First();
    scissors_.steps2 = params.Second();
    SetText(kStepNum1, Format(L"%d", scissors_.steps1));
    SetText(kStepNum2, Format(L"%d", scissors_.steps2));
    if (!newTotal) return;
    values_.stepNum = params.Total();
    values_.stepHeight = FormatLength(params.StepHeight());
    SetText(kStepNum, Format(L"%d", values_.stepNum));
    SetText(kStepHeight, values_.stepHeight);
    // A new total can move the plan cut, as when the stair now has fewer steps than the cut's
    // number; the field is rewritten only if the rule did change it.
    if (scissors_.sectStep != params.SectionStep()) {
        scissors_.sectStep = params.SectionStep();
        SetText(kSectStep, Format(L"%d", scissors_.sectStep));
    }
    // This must follow the new values_.stepNum, from which the ranges are worked out: going from
    // 20 to 16 steps lowers the flights' upper limit from 18 to 14 and the plan cut's from 20 to
    // 16.
    SetFlightRanges();
    Item<CSpinButtonCtrl>(kSectStepSpin).SetRange(1, values_.stepNum);
}
