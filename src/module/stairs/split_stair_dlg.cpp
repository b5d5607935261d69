/*
 * Runs the common part of the split-stair dialogs: it binds controls to the kind's stored values
 * and passes edits through a SplitStairParams before anything is kept. An edit enters at
 * OnValueChanged and goes to the kind's TakeField, which can use TakeRiserField for heights and
 * counts and ShowLengths for widths. The params object settles the dependent values, and the Show
 * methods copy them back into the stored text and the boxes. Stored values change only after a
 * rule accepts the input, so a refusal still has the last good value to show. SetSplitData and
 * GetSplitData carry the remaining settings to and from the entity.
 */
#include "module/stairs/split_stair_dlg.h"

#include <cmath>

#include "host/editor/prompts.h"
#include "host/editor/reader.h"
#include "module/app/input.h"
#include "module/app/number_fields.h"
#include "package/entities/stairs/split_stairs.h"
#include "package/services/config.h"
#include "package/services/scoped.h"

using namespace stair_controls;
using namespace split_stair_controls;

namespace {

// Before the kind's own heights and steps are swapped in, the shared step count takes the kind's flights' sum and the
// shared height the rise of that many steps: the other stairs' dialogs find them after this one, agreeing.
SplitStairValues& WithSharedTotal(SplitStairValues& kind, int otherSteps) {
    // With flights of 10, 10 and 10 and a shared step height of 150, the shared values become 30
    // steps and a height of 4500.
    const int total = kind.sideSteps + kind.midSteps + otherSteps;
    g_stairValues.stepNum = total;
    g_stairValues.stairHeight = FormatStairHeight(g_stairValues.stepHeight.ToDouble() * total);
    return kind;
}

}  // namespace

// WithSharedTotal runs while kind_ is initialised, and swap_ is built after it because the class
// declares it later. Declaring swap_ before kind_ would swap the kind's values in first, and the
// shared total would then overwrite them.
CSplitStairDlg::CSplitStairDlg(int templateId, SplitStairValues& kind, int otherSteps)
    : CBaseStairDlg(templateId, nullptr), kind_(WithSharedTotal(kind, otherSteps)), swap_(kind.steps) {
    OnClick({kLeftBeam, kRightBeam, kGround, kMiddle, kTop, kStartMiddle, kStartSides, kLandingRect, kLandingArc,
             kLandingNone, kAlignLandingRadio, kAlignCentredRadio, kAlignFloorRadio, kAlignFreeRadio, kOuterHandrail,
             kOuterRail, kInnerRail, kInnerHandrail, kArrow},
            [this] { UpdateControls(); });
    OnClick(kEvaRadius, [this] { UpdatePreview(); });
    WireRule(kStairHeightCombo);
    // A pick from the list has its own handler, because the combo's edit text does not yet hold
    // the chosen item when the selection changes.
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
    // Saving stops here, so the height typed in the combo does not reach values_ by this exchange.
    // It gets there through TakeRiserField, which can refuse it.
    if (dx.IsSaving()) return;
    DDX_Text(dx, kStairHeightCombo, values_.stairHeight);
    LoadRuleFields();
}

void CSplitStairDlg::OnInitDialog() {
    CBaseStairDlg::OnInitDialog();
    DigitsOnly({kStepNum, kSideSteps, kMidSteps, kSecondSteps});
    // secondSteps_ decides between two and three flights, so a kind with second runs has to set it
    // before the dialog is initialised.
    SplitStairParams params(secondSteps_ ? 3 : 2);
    params.SetRise(values_.stairHeight.ToDouble(), kind_.sideSteps, kind_.midSteps, secondSteps_ ? *secondSteps_ : 0);
    Item<CSpinButtonCtrl>(kStepNumSpin).SetRange(params.LeastTotal(), kMostSpunSteps);
    SetFlightRanges(params);
    Item<CSpinButtonCtrl>(SectStepSpinId()).SetRange(1, values_.stepNum);
    initDone_ = true;
    UpdateControls();
}

void CSplitStairDlg::UpdateControls() {
    CBaseStairDlg::UpdateControls();
    // The controls are read first, since the display mode and the enabling below depend on what
    // was just clicked. The values are then written back before the preview is drawn.
    UpdateData();
    displayMode_ = DisplayMode();
    Enable(kArrow, values_.need2D != 0);
    Enable(kOuterRail, kind_.outerHandrail != 0);
    UpdateData(false);
    UpdatePreview();
}

// Sets one range for the flights' spins. With three flights, a total of 30 and a minimum of 2
// each, the upper end is 30 - 6 + 2 = 26. The max keeps the range from turning upside down when
// the total is below the least one.
void CSplitStairDlg::SetFlightRanges(const SplitStairParams& params) {
    // Each flight leaves the others two risers apiece.
    const int most = std::max(kLeastFlightSteps, params.Total() - params.LeastTotal() + kLeastFlightSteps);
    for (const int spin : {int{kSideStepsSpin}, int{kMidStepsSpin}, int{kSecondStepsSpin}})
        Item<CSpinButtonCtrl>(spin).SetRange(kLeastFlightSteps, most);
}

void CSplitStairDlg::FillParams(SplitStairParams& params) const {
    params.SetRise(values_.stairHeight.ToDouble(), kind_.sideSteps, kind_.midSteps, secondSteps_ ? *secondSteps_ : 0);
    params.SetWidths(kind_.sideWidth.ToDouble(), kind_.midWidth.ToDouble());
    params.SetStepWidth(kind_.stepWidth.ToDouble());
    params.SetRail(kind_.railHeight.ToDouble(), kind_.railWidth.ToDouble(), kind_.railToSide.ToDouble(),
                   kind_.railDist.ToDouble(), kind_.railDistMid.ToDouble());
    params.SetSectionStep(kind_.sectStep);
}

// Reads back what FillParams passes on, apart from the two rail distances, which keep their text
// here. Lengths are rounded to the drawing's linear precision, while heights have formats of their
// own.
void CSplitStairDlg::LoadParams(const SplitStairParams& params) {
    kind_.sideWidth = FormatNumberByLuprec(params.SideWidth());
    kind_.midWidth = FormatNumberByLuprec(params.MiddleWidth());
    kind_.sideSteps = params.Steps(SplitFlight::kSide);
    kind_.midSteps = params.Steps(SplitFlight::kMiddle);
    if (secondSteps_) *secondSteps_ = params.Steps(SplitFlight::kSecond);
    values_.stepNum = params.Total();
    values_.stepHeight = FormatStepHeight(params.StepHeight());
    values_.stairHeight = FormatStairHeight(params.Height(), params.Total());
    kind_.stepWidth = FormatNumberByLuprec(params.StepWidth());
    kind_.sectStep = params.SectionStep();
    kind_.railHeight = FormatNumberByLuprec(params.RailHeight());
    kind_.railWidth = FormatNumberByLuprec(params.RailWidth());
    kind_.railToSide = FormatNumberByLuprec(params.RailToSide());
}

// `id` is the field that the user changed. If it is a flight's count, its box is left alone so
// that the typing is not disturbed.
void CSplitStairDlg::ShowRisers(const SplitStairParams& params, int id) {
    const struct {
        int field;
        int* kept;
        SplitFlight flight;
    } counts[] = {{kSideSteps, &kind_.sideSteps, SplitFlight::kSide},
                  {kMidSteps, &kind_.midSteps, SplitFlight::kMiddle},
                  {kSecondSteps, secondSteps_, SplitFlight::kSecond}};
    for (const auto& count : counts) {
        // Kinds with two flights have no second count to keep.
        if (!count.kept) continue;
        *count.kept = params.Steps(count.flight);
        // WriteField gets only the id, so the new count must already be stored.
        if (count.field != id) WriteField(count.field);
    }
    // A flight's count is traded against the other flights within the same total: with 20 risers
    // in two flights, 12 on one leaves 8 on the other. The total, the step height and the ranges
    // that depend on them therefore stay as they are.
    if (id == kSideSteps || id == kMidSteps || id == kSecondSteps) return;
    values_.stepNum = params.Total();
    values_.stepHeight = FormatStepHeight(params.StepHeight());
    SetText(kStepNum, Format(L"%d", values_.stepNum));
    SetText(kStepHeight, values_.stepHeight);
    if (kind_.sectStep != params.SectionStep()) {
        kind_.sectStep = params.SectionStep();
        SetText(SectStepId(), Format(L"%d", kind_.sectStep));
    }
    SetFlightRanges(params);
    Item<CSpinButtonCtrl>(SectStepSpinId()).SetRange(1, values_.stepNum);
}

// Expects `params` filled with the current values. Each Take call returns an empty refusal on
// success; ShowRisers then stores and shows what the params settled on. The empty optional tells
// the caller to try the kind's own rules.
std::optional<bool> CSplitStairDlg::TakeRiserField(int id, bool report, SplitStairParams& params,
                                                   const wchar_t* heightRefusal, bool heightFromSteps) {
    const CString text = GetText(id);
    StairRefusal refusal;
    switch (id) {
        case kStairHeightCombo:
            if ((refusal = params.TakeHeight(text.ToDouble(), heightRefusal))) {
                // The stored height is replaced before Refuse uses it, so the box falls back to
                // the height that the steps make and not to the earlier text.
                if (report && heightFromSteps) values_.stairHeight = FormatStepHeight(params.Height());
                Refuse(id, *refusal, values_.stairHeight, report);
                return false;
            }
            // The typed text itself is kept, without reformatting.
            values_.stairHeight = text;
            break;
        case kStepNum:
            Item<CSpinButtonCtrl>(kStepNumSpin).SetRange(params.LeastTotal(), kMostSpunSteps);
            // values_.stepNum is still the old total here, which is what a refusal puts back.
            // ShowRisers stores the new one.
            if ((refusal = params.TakeTotal(text.ToInt())))
                return RefuseCount(id, *refusal, values_.stepNum, report), false;
            break;
        case kStepHeight:
            if ((refusal = params.TakeStepHeight(text.ToDouble())))
                return Refuse(id, *refusal, values_.stepHeight, report), false;
            break;
        case kSideSteps:
        case kMidSteps:
        case kSecondSteps: {
            const SplitFlight flight = id == kSideSteps  ? SplitFlight::kSide
                                       : id == kMidSteps ? SplitFlight::kMiddle
                                                         : SplitFlight::kSecond;
            if ((refusal = params.TakeFlight(flight, text.ToInt())))
                return RefuseCount(id, *refusal, params.Steps(flight), report), false;
            break;
        }
        default:
            return std::nullopt;
    }
    ShowRisers(params, id);
    return true;
}

void CSplitStairDlg::ShowLengths(std::initializer_list<Shown> lengths, int id, const CString& text,
                                 CString (*format)(double)) {
    for (const Shown& length : lengths) {
        if (length.id == id) {
            // Numbers are compared, not text: if 1200.0 was typed and the rule kept 1200, nothing
            // is reformatted. If the rule kept another value, only the stored text changes here
            // and the box is not rewritten.
            if (length.value != text.ToDouble()) length.kept = format(length.value);
        } else if (length.value != length.kept.ToDouble()) {
            length.kept = format(length.value);
            SetText(length.id, length.kept);
        }
    }
}

void CSplitStairDlg::KeepPicked(std::initializer_list<std::pair<CString*, double>> lengths) {
    // The boxes are not touched here, only the stored texts.
    for (const auto& [kept, value] : lengths)
        if (value != kept->ToDouble()) *kept = FormatNumberByLuprec(value);
}

// `show` runs only after the check has passed, so a refused value changes no other length.
bool CSplitStairDlg::Taken(int id, bool report, const StairRefusal& refusal, const CString& text,
                           const std::function<void(const CString&)>& show) {
    if (!Check(id, !refusal, refusal ? refusal->GetString() : L"", report)) return false;
    show(text);
    return true;
}

bool CSplitStairDlg::TakeSectionStep(int id, bool report, const StairRefusal& refusal, const SplitStairParams& params) {
    if (refusal) return RefuseCount(id, *refusal, kind_.sectStep, report), false;
    kind_.sectStep = params.SectionStep();
    Item<CSpinButtonCtrl>(SectStepSpinId()).SetRange(1, values_.stepNum);
    return true;
}

void CSplitStairDlg::OnClose() {
    Item(IDCANCEL).SetFocus();
    CBaseStairDlg::OnClose();
}

void CSplitStairDlg::OnEscape() {
    Item(IDCANCEL).SetFocus();
    CBaseStairDlg::OnEscape();
}

bool CSplitStairDlg::OnValueChanged(int id, bool report) {
    return TakeChange(id, [&] { return TakeField(id, report); });
}

void CSplitStairDlg::OnHeightChosen() {
    CComboBox combo = ComboBox(kStairHeightCombo);
    const int index = combo.GetCurSel();
    // Nothing is selected in the list.
    if (index < 0) return;
    const CString item = combo.GetText(index);
    {
        // TakeRiserField reads the combo's text, so the item is put there first. The guard marks
        // this as the dialog's own change, and the value is then taken once by the explicit call
        // below.
        const TPushValue<bool> guard(inChange_, true);
        combo.SetWindowText(item);
    }
    OnValueChanged(kStairHeightCombo, false);
    // After a refusal values_.stairHeight still holds the earlier height, so the difference shows
    // that the item was not taken and the earlier text is put back.
    if (values_.stairHeight != item) {
        const TPushValue<bool> guard(inChange_, true);
        combo.SetWindowText(values_.stairHeight);
    }
}

std::unique_ptr<AcDbEntity> CSplitStairDlg::CreateEntity() {
    std::unique_ptr<TDbSplitStair> stair = NewStair();
    // Only a stair that is being drawn is prepared as new; in edit mode original_ is set and this
    // is skipped.
    if (!original_) PrepareNewStair(*stair);
    return stair;
}

void CSplitStairDlg::SetSplitData(TDbSplitStair& stair) {
    stair.SetArrow(kind_.arrow);
    stair.SetStairFlag(kind_.floorType);
    stair.Set(kRectWellBeam, kind_.innerBeam != 0);
    stair.Set(kRectWallBeam, kind_.outerBeam != 0);
    stair.SetStartSide(kind_.startSide);
    KeepRampOf(stair, original_.get());
    stair.SetDispMode(displayMode_);
    // Without the outer handrail the stair gets 0, whatever the disabled box holds.
    // kind_.outerRail keeps its value, so the tick counts again once the handrail is switched back
    // on.
    stair.SetAutoOutRail(kind_.outerHandrail ? kind_.outerRail : 0);
    stair.SetOutRail(kind_.outerHandrail);
    stair.SetAutoRail(kind_.innerRail);
    stair.SetHasEvaRadius(kind_.evaRadius);
}

void CSplitStairDlg::GetSplitData(const TDbSplitStair& stair) {
    editing_ = true;
    kind_.arrow = stair.IsArrow();
    kind_.floorType = stair.GetStairFlag();
    kind_.innerBeam = stair.Has(kRectWellBeam);
    kind_.outerBeam = stair.Has(kRectWallBeam);
    kind_.startSide = stair.GetStartSide();
    values_.ascent = stair.IsAscent();
    values_.slant = stair.HasSlant();
    values_.onGround = stair.IsOnGround();
    displayMode_ = stair.GetDispMode();
    // UpdateControls recomputes displayMode_ from the dialog's settings, so the loaded mode has to
    // be spread over them as well or the first update would replace it.
    LoadDisplayMode(displayMode_);
    kind_.outerRail = stair.IsAutoOutRail();
    kind_.outerHandrail = stair.IsOutRail();
    kind_.innerRail = stair.IsAutoRail();
    kind_.evaRadius = stair.IsHasEvaRadius();
}
