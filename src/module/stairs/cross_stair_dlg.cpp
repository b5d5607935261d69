/*
 * Keeps the scissor stair's modal dialog and its values in step. Typed text goes from
 * OnValueChanged to TakeField, where a rule of CrossStairParams accepts or refuses it, and
 * ShowDerived then shows what else the rule changed. Radio buttons and check boxes go through
 * UpdateData instead, and UpdateControls works out from them which boxes are enabled and which
 * side flag the stair gets. Params() gathers the kept strings for each check and for
 * SetEntityData, which writes the stair; LoadFromEntity is the way back and has to run before the
 * dialog opens, because OnInitDialog reads editing_ and the step count.
 */
#include "module/stairs/cross_stair_dlg.h"

#include <cmath>

#include "host/editor/prompts.h"
#include "host/editor/reader.h"
#include "module/app/input.h"
#include "module/app/number_fields.h"
#include "package/entities/stairs/cross_stairs.h"
#include "package/services/config.h"

using namespace stair_controls;
using namespace cross_stair_controls;

// The order of the members in the class matters here: units_ takes addresses through cross_, and
// slabSizeLR_ copies slabSize_, so each has to stay declared after the one that it reads.
CCrossStairDlg::CCrossStairDlg(CWnd* parent)
    : CBaseStairDlg(IDD_CROSS_STAIR, parent),
      swap_(g_crossStairValues.steps),
      cross_(g_crossStairValues),
      slabSize_(1200 * DocGetUnitFactor()),
      slabSizeLR_(slabSize_) {
    // None of these buttons has a rule of its own. UpdateControls reads them all at once, so a new
    // button that enables others or changes the side flag belongs in this list.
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
        // Without a selected entry there is no text to take.
        if (index < 0) return;
        combo.SetWindowText(combo.GetText(index));
        // Comes after SetWindowText because TakeField reads the box's text again and would
        // otherwise check the old one.
        OnValueChanged(kStairHeightCombo, true);
    });
}

// A stepped flight has one tread fewer than risers, a ramp as many as its steps: 20 steps of 270
// give 270 * 19 = 5130 for a stair and 270 * 20 = 5400 for a ramp. Call it after a change of step
// count, step width or ascent.
void CCrossStairDlg::WriteLength() {
    const int treads = values_.ascent ? values_.stepNum : values_.stepNum - 1;
    cross_.length = FormatNumberByLuprec(cross_.stepWidth.ToDouble() * treads);
    SetText(kLength, cross_.length);
}

void CCrossStairDlg::DoDataExchange(CDataExchange& dx) {
    CBaseStairDlg::DoDataExchange(dx);
    // A radio group is kept as the index of its checked button, counted from the id given here:
    // kDownLeft gives 0 and kDownRight 1. The buttons of a group therefore have to stay in the
    // order that the code expects of the numbers.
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

// While editing, the new stair is a copy of the prototype, so properties that the dialog does not
// show survive the edit. A new stair starts from the defaults and is prepared instead.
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
    CrossStairParams params = Params();
    // Replaces the rise that Params() took from the height text. The exact step height times the
    // count, 150 * 20 = 3000 with the starting values, keeps the rounding of the shown text out of
    // the stair.
    params.SetRise(ExactStepHeight() * values_.stepNum, values_.stepNum);
    stair.Set(params);
    stair.SetStairFlag(cross_.floorType);
    stair.SetOutRail(cross_.outerHandrail);
    stair.SetStartSide(cross_.startSide);
    // A tick in the rail box outlives the handrail's, since UpdateControls merely disables the
    // box. With outerHandrail 0 and outerRail 1 the stair therefore gets 0. The inner rail follows
    // the same rule below.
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
    // The next CreateEntity copies the stair as it was just written, not as it was first loaded.
    // This stays last so that the copy holds all the values set above.
    if (editing_) prototype_ = std::make_unique<TDbCrossStair>(stair);
}

// Fills the kept strings from the stair, formatted as the boxes show them. The stair is also
// copied whole, for what no box holds.
void CCrossStairDlg::LoadFromEntity(const TDbCrossStair& stair) {
    editing_ = true;
    prototype_ = std::make_unique<TDbCrossStair>(stair);
    const CrossStairParams params = stair.Params();
    values_.stepNum = params.Steps();
    values_.stepHeight = FormatStepHeight(params.StepHeight());
    values_.stairHeight = FormatStairHeight(params.Height(), params.Steps());
    values_.ascent = params.IsRamp();
    cross_.stepWidth = FormatNumberByLuprec(params.StepWidth());
    cross_.width = FormatNumberByLuprec(params.Flights().Width());
    cross_.spaceWidth = FormatNumberByLuprec(params.Flights().Stairwell());
    cross_.railWidth = FormatNumberByLuprec(params.RailWidth());
    cross_.railHeight = FormatNumberByLuprec(params.RailHeight());
    cross_.railToSide = FormatNumberByLuprec(params.RailToSide());
    cross_.railDist = FormatNumberByLuprec(params.RailExtension());
    cross_.floorType = stair.GetStairFlag();
    cross_.sectStep = params.SectionStep();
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
    // The flight beyond the storey is the stair's own: a stair without one keeps none when OK leaves it unchanged. The
    // side stays as last chosen for a stair without such a flight.
    cross_.sideFlag = stair.GetSideFlag();
    // Undoes the + 1 of UpdateControls: a side flag of 2 on the ground storey ticks the basement
    // and sets downSide to 1, the right side. A flag of 0 clears the tick.
    if (cross_.floorType == kGroundStorey) {
        cross_.basement = cross_.sideFlag != 0;
        if (cross_.sideFlag != 0) cross_.downSide = cross_.sideFlag - 1;
    }
    if (cross_.floorType == kTopStorey) {
        cross_.roofExit = cross_.sideFlag != 0;
        if (cross_.sideFlag != 0) cross_.upSide = cross_.sideFlag - 1;
    }
    displayKind_ = stair.GetDispMode();
    LoadDisplayMode(displayKind_);
    // The length is not read from the stair but worked out from step count, ascent and step width,
    // so it comes after all three are loaded.
    WriteLength();
}

void CCrossStairDlg::OnInitDialog() {
    CBaseStairDlg::OnInitDialog();
    DigitsOnly({kStepNum});
    // The section step is one of the stair's steps, so its spin button ends at the step count.
    // ShowDerived moves this limit whenever it renews the count.
    Item<CSpinButtonCtrl>(kSectStepSpin).SetRange(1, values_.stepNum);
    // The fire wall is a separate entity made together with a new stair, so the editor does not
    // offer it; IsFireWallOn answers false there as well, whatever the kept tick says.
    Show(kFireWall, !editing_);
    initDone_ = true;
    UpdateControls();
}

void CCrossStairDlg::UpdateControls() {
    CBaseStairDlg::UpdateControls();
    // Reads the radio buttons and check boxes first, because everything enabled or derived below
    // depends on their new state.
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
    // The side is counted from 1 so that 0 can mean no such flight: a ground floor with basement
    // and downSide 1 gives 2. On a middle storey the result is 0 even when basement or roofExit is
    // still ticked from before.
    cross_.sideFlag = ground && cross_.basement ? cross_.downSide + 1 : top && cross_.roofExit ? cross_.upSide + 1 : 0;
    WriteWellOfTwo(kWellWidth, cross_.spaceWidth, cross_.width, wellWidth_);
    WriteLength();
    // Writes the derived values out, and with them the kept text of the ruled boxes. Text that has
    // not been accepted by now is replaced.
    UpdateData(false);
    UpdatePreview();
}

bool CCrossStairDlg::OnValueChanged(int id, bool report) {
    return TakeChange(id, [&] { return TakeField(id, report); });
}

// Built from the kept strings, not from the boxes, so it describes the last accepted state.
// TakeField tries a typed value on such a copy, and a refusal leaves the kept values as they were.
CrossStairParams CCrossStairDlg::Params() const {
    CrossStairParams params(DocGetUnitFactor());
    params.SetRise(values_.stairHeight.ToDouble(), values_.stepNum);
    params.SetFlights(cross_.spaceWidth.ToDouble(), cross_.width.ToDouble());
    params.SetStepWidth(cross_.stepWidth.ToDouble());
    params.SetRamp(values_.ascent != 0);
    params.SetRail(cross_.railHeight.ToDouble(), cross_.railWidth.ToDouble(), cross_.railToSide.ToDouble(),
                   cross_.railDist.ToDouble());
    params.SetSectionStep(cross_.sectStep);
    return params;
}

// The field's text goes through its rule; what the rule derives from it is shown, a typed size itself kept.
bool CCrossStairDlg::TakeField(int id, bool report) {
    const CString text = GetText(id);
    const double x = text.ToDouble();
    CrossStairParams params = Params();
    // Kept so that ShowDerived can tell which other sizes the rule has moved.
    const CrossStairParams old = params;
    StairRefusal refusal;
    switch (id) {
        case kStairHeightCombo:
            // A refusal carries its message, and an empty one means that the value was taken. The
            // comma makes the result true in both cases, so for these first four ids true says
            // that the field was dealt with, not that its value was accepted.
            if ((refusal = params.TakeHeight(x))) return Refuse(id, *refusal, values_.stairHeight, report), true;
            values_.stairHeight = text;
            return ShowDerived(id, old, params, report), true;
        case kStepHeight:
            // An empty box gets its own refusal here instead of reaching the rule as a number.
            if ((refusal = text.IsEmpty() ? StairRefusal(L"踏步高不正确！") : params.TakeStepHeight(x)))
                return Refuse(id, *refusal, values_.stepHeight, report), true;
            return ShowDerived(id, old, params, report), true;
        case kStepNum:
            if ((refusal = params.TakeSteps(GetInt(id))))
                return RefuseCount(id, *refusal, values_.stepNum, report), true;
            return ShowDerived(id, old, params, report), true;
        case kSectStep:
            if ((refusal = params.TakeSectionStep(x))) return RefuseCount(id, *refusal, cross_.sectStep, report), true;
            return ShowDerived(id, old, params, report), true;
        default:
            break;
    }
    using P = CrossStairParams;
    // Holds nothing but ids and member pointers, so one table serves all dialogs. Each rule is
    // applied to the params passed to ApplyRule.
    static const FieldRules<P> rules{{{kSpaceWidth, &P::TakeStairwell},
                                      {kWidth, &P::TakeWidth},
                                      {kStepWidth, &P::TakeStepWidth},
                                      {kRailHeight, &P::TakeRailHeight},
                                      {kRailWidth, &P::TakeRailWidth},
                                      {kRailToSide, &P::TakeRailToSide}},
                                     {{kRailDist, &P::TakeRailExtension}}};
    const std::optional<StairRefusal> ruled = ApplyRule(id, text, params, rules);
    // No result at all means that the id is in neither list. That differs from a result with an
    // empty refusal, which means that the value was accepted.
    if (!ruled) return false;
    refusal = *ruled;
    // A stairwell that narrows the flights waits until its box is left: 12000 typed passes through 1200.
    if (!refusal && !report && id == kSpaceWidth && params.Flights().Width() != old.Flights().Width()) return false;
    if (!Check(id, !refusal, refusal ? refusal->GetString() : L"", report)) return false;
    ShowDerived(id, old, params, report);
    return true;
}

// What a taken value changed besides itself.
void CCrossStairDlg::ShowDerived(int id, const CrossStairParams& old, const CrossStairParams& params, bool report) {
    if (params.Steps() != old.Steps() || id == kStepNum || (id == kStepHeight && report) || id == kStairHeightCombo) {
        values_.stepNum = params.Steps();
        values_.stepHeight = FormatLength(params.StepHeight());
        if (id != kStepNum) SetText(kStepNum, Format(L"%d", values_.stepNum));
        // With report false the step height is still being typed, so its box keeps the typed text;
        // once the box is left it shows the formatted value.
        if (id != kStepHeight || report) SetText(kStepHeight, values_.stepHeight);
        Item<CSpinButtonCtrl>(kSectStepSpin).SetRange(1, values_.stepNum);
    }
    // Compared with the kept number, not with old, so this serves two cases: a section step just
    // typed, whose box already shows it, and one that the rule moved because of another field.
    if (params.SectionStep() != cross_.sectStep) {
        cross_.sectStep = params.SectionStep();
        if (id != kSectStep) WriteField(kSectStep);
    }
    // A narrower stairwell halves the flights; a width being typed is left as it stands.
    if (id != kWidth && params.Flights().Width() != old.Flights().Width()) {
        cross_.width = FormatLength(params.Flights().Width());
        SetText(kWidth, cross_.width);
    }
    // Follows the width above, because the well is worked out from the two kept strings and would
    // otherwise use the flight width from before the change.
    if (id == kSpaceWidth || id == kWidth) WriteWellOfTwo(kWellWidth, cross_.spaceWidth, cross_.width, wellWidth_);
    WriteLength();
}
