/*
 * Turns the boxes of the corner stair dialog into a RectCornerStairParams and back. A typed value
 * goes from its event handler to OnValueChanged and TakeValue, where a rule of a fresh Params()
 * copy accepts or refuses it; Keep then stores what the rule changed, and the preview is redrawn.
 * Check boxes and radio buttons go through UpdateControls instead, which reads the whole dialog,
 * derives the dependent values and writes them back. The values live in c_, a reference to the
 * global g_cornerStairValues, so the next dialog starts from them. GetEntityData has to come
 * before OnInitDialog when a stair is edited, and inChange_ must be set around code that writes
 * boxes itself.
 */
#include "module/stairs/corner_stair_dlg.h"

#include <cmath>

#include "host/editor/prompts.h"
#include "host/editor/reader.h"
#include "module/app/input.h"
#include "module/app/number_fields.h"
#include "module/stairs/stair_command.h"
#include "package/entities/stairs/corner_stairs.h"
#include "package/services/config.h"
#include "package/services/scoped.h"

using namespace stair_controls;
using namespace corner_stair_controls;

namespace {

constexpr double kLandingDefault = 1200;
constexpr int kStepIds[4] = {kStepNum1, kStepNum2, kStepNum3, kStepNum4};
constexpr int kWidthIds[4] = {kWidth1, kWidth2, kWidth3, kWidth4};
constexpr int kStepSpinIds[4] = {kStepNum1Spin, kStepNum2Spin, kStepNum3Spin, kStepNum4Spin};

}  // namespace

// Wires each control to its rule. Number boxes are taken twice: quietly on every change, and with
// a message when the focus leaves them. Step height and stair height are left out of the edits
// list, so they are taken only on leaving, not at each digit.
CRectCornerStairDlg::CRectCornerStairDlg(CWnd* parent)
    : CBaseStairDlg(IDD_RECT_CORNER_STAIR, parent), swap_(g_cornerStairValues.steps3), c_(g_cornerStairValues) {
    // The flag sits in the shared values, so the landings are filled once and later dialogs keep
    // what the last one left. The factor puts the 1200 into the drawing's units.
    if (!c_.slabsSet) {
        const double landing = kLandingDefault * DocGetUnitFactor();
        c_.slabLengths.fill(landing);
        c_.slabSizes.fill(landing);
        c_.slabsSet = true;
    }
    const std::initializer_list<int> edits{kStepNum1, kStepNum2,   kStepNum3,     kStepNum4,   kWidth1,
                                           kWidth2,   kWidth3,     kWidth4,       kStepWidth,  kLength,
                                           kWidth,    kRailHeight, kRailWidth,    kRailToSide, kRailDistE,
                                           kRailDist, kSectStep,   kLandingWidth, kSpaceWidth};
    for (const int id : edits) {
        // An emptied box is skipped because it is usually a step on the way to a new number.
        OnChange(id, [this, id] {
            if (!GetText(id).IsEmpty()) OnValueChanged(id, false);
        });
        // Leaving for Cancel must not raise a refusal, and a box whose number equals the kept one
        // has nothing to take. A value already taken while typing therefore passes quietly here,
        // while a refused one still differs and gets its message.
        On(id, ui::Event::KillFocus, [this](ui::EventArgs& e) {
            if (closing_ || e.otherId == IDCANCEL || !Differs(e.id)) return;
            OnValueChanged(e.id, true);
        });
    }
    // A new step height can change the step counts, so the stairwell's length and width are put
    // through their rules again, quietly, against the new flights.
    On(kStepHeight, ui::Event::KillFocus, [this](ui::EventArgs& e) {
        if (closing_ || e.otherId == IDCANCEL || !Differs(kStepHeight)) return;
        OnValueChanged(kStepHeight, true);
        OnValueChanged(kLength, false);
        OnValueChanged(kWidth, false);
    });
    On(kStepNum, ui::Event::KillFocus, [this](ui::EventArgs&) { OnValueChanged(kStepNum, false); });
    RememberOnEntry(edits);
    RememberOnEntry({kStepHeight, kStairHeightCombo});
    On(kStairHeightCombo, ui::Event::KillFocus, [this](ui::EventArgs& e) {
        if (closing_ || e.otherId == IDCANCEL || !Differs(kStairHeightCombo)) return;
        OnValueChanged(kStairHeightCombo, true);
    });
    OnSelect(kStairHeightCombo, [this] { OnHeightChosen(); });
    OnSelect(kFlightCount, [this] { OnFlightCount(); });
    OnClick({kInnerRail,     kLandingRect, kLandingArc,    kLandingNone,  kShowSlab,     kLeftBeam,   kRightBeam,
             kGround,        kMiddle,      kTop,           kAlignLanding, kAlignCentred, kAlignFloor, kClockwise,
             kAnticlockwise, kArrow,       kAscent,        kSlant,        kOnGround,     kOuterRail,  kOuterHandrail,
             kConnectRail,   kOpenRail,    kInnerHandrail, kSymmetric,    kNeed2D,       kNeed3D},
            [this] { UpdateControls(); });
    const std::pair<int, int> picks[] = {{kPickWidth1, kWidth1},   {kPickWidth2, kWidth2}, {kPickWidth3, kWidth3},
                                         {kPickWidth4, kWidth4},   {kPickLength, kLength}, {kPickWidth, kWidth},
                                         {kPickSpace, kSpaceWidth}};
    // The handler copies the field id, since the picks table is gone once the constructor returns.
    for (const auto& [button, field] : picks) {
        OnClick(button, [this, field] {
            BeginEditorCommand();
            PickCornerStairValue(*this, field);
            CompleteEditorCommand();
        });
    }
}

// The window is destroyed while this class's members still exist. The handlers capture this and
// use c_ and original_, which are gone by the time the base destructor runs.
CRectCornerStairDlg::~CRectCornerStairDlg() {
    DestroyWindow();
}

// The text is forced into the range of 2 to 4, so "1" counts as 2 and "7" as 4. Code that loops
// over flights relies on this bound.
int CRectCornerStairDlg::Flights() const {
    return std::clamp(c_.flights.ToInt(), 2, 4);
}

int CRectCornerStairDlg::TotalSteps() const {
    return Params().Total();
}

// Derives the step height from the kept stair height and counts, so both must be stored before the
// call. For example, 3000 over 18 steps shows as 166.67. With no steps there is nothing to divide
// by, and the old text stays.
void CRectCornerStairDlg::FollowStepHeight() {
    const RectCornerStairParams params = Params();
    if (params.Total() <= 0) return;
    values_.stepNum = params.Total();
    values_.stepHeight = FormatLength(params.StepHeight());
    SetText(kStepHeight, values_.stepHeight);
}

// Writing a box raises its change event, so callers hold inChange_ while this runs; otherwise each
// count would be taken again halfway through the update.
void CRectCornerStairDlg::WriteCounts() {
    for (int i = 0; i < 4; ++i)
        SetText(kStepIds[i], Format(L"%d", c_.steps[i]));
}

void CRectCornerStairDlg::WriteWidths() {
    for (int i = 0; i < 4; ++i)
        SetText(kWidthIds[i], c_.widths[i]);
}

// Moves the values both ways: UpdateData() reads the boxes into c_ and values_, UpdateData(false)
// writes them out. A value changed in c_ but not written out is lost at the next read.
void CRectCornerStairDlg::DoDataExchange(CDataExchange& dx) {
    CBaseStairDlg::DoDataExchange(dx);
    DDX_Check(dx, kLeftBeam, c_.innerBeam);
    DDX_Check(dx, kRightBeam, c_.outerBeam);
    DDX_Text(dx, kStairHeightCombo, values_.stairHeight);
    DDX_Text(dx, kFlightCount, c_.flights);
    DDX_Check(dx, kSymmetric, c_.symmetric);
    for (int i = 0; i < 4; ++i) {
        DDX_Text(dx, kStepIds[i], c_.steps[i]);
        DDX_Text(dx, kWidthIds[i], c_.widths[i]);
    }
    DDX_Text(dx, kStepWidth, c_.stepWidth);
    DDX_Text(dx, kLength, c_.length);
    DDX_Text(dx, kWidth, c_.width);
    DDX_Radio(dx, kGround, c_.floorType);
    DDX_Radio(dx, kClockwise, c_.startSide);
    DDX_Text(dx, kRailHeight, c_.railHeight);
    DDX_Text(dx, kRailWidth, c_.railWidth);
    DDX_Text(dx, kRailToSide, c_.railToSide);
    DDX_Text(dx, kRailDistE, c_.railDistE);
    DDX_Text(dx, kRailDist, c_.railDist);
    DDX_Check(dx, kConnectRail, c_.connectRail);
    DDX_Check(dx, kOuterHandrail, c_.outerHandrail);
    DDX_Check(dx, kOuterRail, c_.outerRail);
    DDX_Check(dx, kInnerRail, c_.innerRail);
    DDX_Text(dx, kSectStep, c_.sectStep);
    DDX_Check(dx, kShowSlab, c_.showSlab);
    DDX_Check(dx, kArrow, c_.arrow);
    DDX_GroupStatus(dx, kOtherGroup, groupStatus_);
    DDX_Check(dx, kOpenRail, c_.openRail);
    DDX_Check(dx, kInnerHandrail, c_.innerHandrail);
    DDX_Radio(dx, kLandingRect, c_.landingShape);
    DDX_Text(dx, kLandingWidth, c_.landingWidth);
    DDX_Radio(dx, kAlignLanding, c_.alignment);
    DDX_Text(dx, kSpaceWidth, c_.spaceWidth);
}

// An edited stair serves as the pattern for its replacement; a null pattern stands for a new
// stair.
std::unique_ptr<AcDbEntity> CRectCornerStairDlg::CreateEntity() {
    return CopyOrNewStair(editing_ ? original_.get() : nullptr);
}

// Builds the parameters from the fields, lets the landing and repeat rules settle them, and hands
// them to the stair together with the flags. An entity of another type is left unchanged.
void CRectCornerStairDlg::SetEntityData(AcDbEntity& entity) {
    auto* cast = dynamic_cast<TDbRectCornerStair*>(&entity);
    if (!cast) return;
    TDbRectCornerStair& stair = *cast;
    // The landings follow the stairwell, and the repeated flights their originals.
    RectCornerStairParams params = Params();
    params.FitLandings();
    params.Repeat();
    // The settled steps and landings go back into the shared values, so the dialog agrees with the
    // stair it has just filled.
    for (int flight = 1; flight <= 4; ++flight)
        S(flight) = params.Steps(flight);
    for (int landing = 1; landing <= 3; ++landing) {
        Len(landing) = params.LandingLength(landing);
        Size(landing) = params.LandingSize(landing);
    }
    // Total is read after Repeat, so the height covers the flights as they are stored. The exact
    // step height is used because the rounded text would drift: 18 times 166.67 is 3000.06, not
    // 3000.
    params.SetHeight(ExactStepHeight() * params.Total());
    stair.Set(params);
    stair.SetArrow(c_.arrow);
    // A connected rail rules out an open one. Only the stair gets the 0; c_.openRail keeps its
    // tick for when the connection is switched off.
    stair.SetOpenRail(c_.connectRail ? 0 : c_.openRail);
    stair.SetConnectRail(c_.connectRail);
    stair.SetStairFlag(c_.floorType);
    stair.Set(TDbRectCornerStair::kCornerInnerBeam, c_.innerBeam != 0);
    stair.Set(TDbRectCornerStair::kCornerOuterBeam, c_.outerBeam != 0);
    stair.SetStartSide(c_.startSide);
    // The ramp boxes are hidden here: a new stair is never a ramp, whatever another kind's dialog left; an edited one
    // keeps what it had.
    stair.SetAscent(editing_ ? values_.ascent : 0);
    stair.SetSlant(editing_ ? values_.slant : 0);
    stair.SetOnGround(editing_ ? values_.onGround : 0);
    stair.SetDispMode(dispMode_);
    // The automatic outer rail counts only together with the outer handrail, and here too the
    // field keeps its own tick.
    stair.SetAutoOutRail(c_.outerHandrail ? c_.outerRail : 0);
    stair.SetOutRail(c_.outerHandrail);
    stair.SetAutoRail(c_.innerRail);
    stair.SetShowSlab(c_.showSlab);
    // The next CreateEntity then copies the stair as last applied, not as it was when the dialog
    // opened.
    if (editing_) original_ = std::make_unique<TDbRectCornerStair>(stair);
}

// Loads a stair for editing. The cast is unchecked, so the entity must be a TDbRectCornerStair.
// Setting editing_ before OnInitDialog matters, because that method recomputes the stair height
// when it is not set.
void CRectCornerStairDlg::GetEntityData(const AcDbEntity& entity) {
    const auto& stair = static_cast<const TDbRectCornerStair&>(entity);
    editing_ = true;
    original_ = std::make_unique<TDbRectCornerStair>(stair);
    const RectCornerStairParams params = stair.Params();
    c_.symmetric = stair.IsSymmetry();
    values_.stepHeight = FormatLength(stair.GetStepHeight());
    values_.stairHeight = FormatStairHeight(params.Height(), params.Total());
    c_.stepWidth = FormatNumberByLuprec(params.StepWidth());
    c_.railHeight = FormatNumberByLuprec(params.RailHeight());
    c_.railWidth = FormatNumberByLuprec(params.RailWidth());
    c_.railToSide = FormatNumberByLuprec(params.RailToSide());
    c_.floorType = stair.GetStairFlag();
    values_.ascent = stair.IsAscent();
    values_.slant = stair.HasSlant();
    values_.onGround = stair.IsOnGround();
    dispMode_ = stair.GetDispMode();
    LoadDisplayMode(dispMode_);
    c_.startSide = stair.GetStartSide();
    c_.outerRail = stair.IsAutoOutRail();
    c_.outerHandrail = stair.IsOutRail();
    c_.innerBeam = stair.Has(TDbRectCornerStair::kCornerInnerBeam);
    c_.outerBeam = stair.Has(TDbRectCornerStair::kCornerOuterBeam);
    c_.arrow = stair.IsArrow();
    c_.railDist = FormatNumberByLuprec(params.RailExtension());
    c_.railDistE = FormatNumberByLuprec(params.RailExtensionUp());
    c_.sectStep = params.SectionStep();
    c_.innerRail = stair.IsAutoRail();
    // All four flights are loaded even if the stair has fewer, so raising the flight count later
    // finds values for them.
    for (int flight = 1; flight <= 4; ++flight) {
        S(flight) = params.Steps(flight);
        c_.widths[flight - 1] = FormatNumberByLuprec(params.Width(flight));
    }
    c_.openRail = stair.IsOpenRail();
    c_.connectRail = stair.IsConnectRail();
    c_.showSlab = stair.IsShowSlab();
    const int flights = params.Flights();
    c_.flights = Format(L"%i", flights);
    for (int landing = 1; landing <= 3; ++landing) {
        Len(landing) = params.LandingLength(landing);
        Size(landing) = params.LandingSize(landing);
    }
    values_.stepNum = params.Total();
    // A stairwell of three flights not repeating each other keeps the width of the last opening.
    c_.length = flights == 2 ? FormatNumberByLuprec(params.StairwellLength()) : FormatLength(params.StairwellLength());
    if (flights != 3 || c_.symmetric) c_.width = FormatNumberByLuprec(params.StairwellWidth());
}

int CRectCornerStairDlg::ShowMessage(const CString& text) {
    return MessageBox(text, kStairBoxCaption);
}

// Reads all the boxes, settles what depends on the flight count and the ticks, and writes
// everything back. Changes to c_ belong between the two UpdateData calls: earlier they would be
// overwritten, later they would not show.
void CRectCornerStairDlg::UpdateControls() {
    CBaseStairDlg::UpdateControls();
    UpdateData();
    c_.floorType = IsChecked(kGround) ? kGroundStorey : IsChecked(kMiddle) ? kMiddleStorey : kTopStorey;
    Enable(kConnectRail, c_.floorType != kGroundStorey);
    dispMode_ = DisplayMode();
    Enable(kArrow, values_.need2D != 0);
    Enable(kOuterRail, c_.outerHandrail != 0);
    const int flights = Flights();
    // Repeating starts at flight 3, which copies flight 1, so two flights have nothing to repeat.
    if (flights == 2) c_.symmetric = 0;
    const bool symmetric = c_.symmetric != 0;
    // Only flights with values of their own can be edited. With four symmetric flights both 3 and
    // 4 are greyed; with three unsymmetric ones only flight 3 is open.
    const bool third = flights >= 3 && !symmetric;
    const bool fourth = flights == 4 && !symmetric;
    Enable({kStepNum3, kStepNum3Spin, kPickWidth3, kWidth3}, third);
    Enable({kStepNum4, kStepNum4Spin, kPickWidth4, kWidth4}, fourth);
    Enable({kPickLength, kLength}, true);
    // Three flights that do not repeat leave the stairwell width unused as input; GetEntityData
    // skips it in the same case.
    Enable({kPickWidth, kWidth}, !(flights == 3 && !symmetric));
    Enable(kSymmetric, flights != 2);
    if (symmetric) {
        RectCornerStairParams params = Params();
        params.Repeat();
        // The repeated flights show the texts of the flights that they repeat.
        for (int flight = 3; flight <= flights; ++flight) {
            S(flight) = params.Steps(flight);
            // Flight 3 takes the text at index 0 and flight 4 the text at index 1. Copying the
            // text, not the number, keeps the way it was typed.
            c_.widths[flight - 1] = c_.widths[flight - 3];
        }
    }
    Enable(kOpenRail, c_.connectRail == 0);
    Enable(kInnerRail, c_.innerHandrail != 0);
    UpdateData(false);
    // OnValueChanged reads the box, not c_, so this has to follow the write above.
    if (symmetric && flights == 3) {
        OnValueChanged(kLength, false);
        OnValueChanged(kWidth, false);
    }
    UpdatePreview();
}

// Fills the boxes and sets the first spinner ranges. For a new stair the height is worked out from
// the steps: 18 steps of 166.67 give 3000.06, which whole millimetres bring back to 3000.
void CRectCornerStairDlg::OnInitDialog() {
    CBaseStairDlg::OnInitDialog();
    // This wide range is only a start; TakeValue narrows it for a flight once a count is entered
    // there.
    for (const int spin : {kStepNum1Spin, kStepNum2Spin, kStepNum3Spin, kStepNum4Spin})
        Item<CSpinButtonCtrl>(spin).SetRange(2, kMostSpunSteps);
    Item<CSpinButtonCtrl>(kSectStepSpin).SetRange(1, kMostSpunSteps);
    UpdateData();
    // A new stair's height follows its flights; an edited one keeps its own, which the rounded step height would lose.
    if (!editing_) values_.stairHeight = FormatWholeMillimetres(TotalSteps() * values_.stepHeight.ToDouble());
    values_.stepNum = TotalSteps();
    if (Flights() == 2) Enable(kSymmetric, false);
    UpdateData(false);
    // Until this is set OnValueChanged drops every call, so filling the boxes takes nothing.
    // UpdateControls needs it set, as it may take the length and width again.
    initDone_ = true;
    UpdateControls();
    UpdatePreview();
}

// Compares numbers, not texts, so "1200" and "1200.0" are the same and leaving the box does
// nothing.
bool CRectCornerStairDlg::Differs(int id) const {
    const double typed = GetText(id).ToDouble();
    const auto differs = [typed](double kept) { return std::abs(typed - kept) >= KyvGeLib::_DIST_SNAP; };
    for (int i = 0; i < 4; ++i) {
        if (id == kStepIds[i]) return GetInt(id) != c_.steps[i];
        if (id == kWidthIds[i]) return differs(c_.widths[i].ToDouble());
    }
    switch (id) {
        case kSectStep:
            return GetInt(id) != c_.sectStep;
        case kStairHeightCombo:
            return differs(values_.stairHeight.ToDouble());
        case kStepHeight:
            return differs(values_.stepHeight.ToDouble());
        case kStepWidth:
            return differs(A());
        case kLength:
            return differs(L());
        case kWidth:
            return differs(W());
        case kRailHeight:
            return differs(c_.railHeight.ToDouble());
        case kRailWidth:
            return differs(c_.railWidth.ToDouble());
        case kRailToSide:
            return differs(c_.railToSide.ToDouble());
        case kRailDistE:
            return differs(c_.railDistE.ToDouble());
        case kRailDist:
            return differs(c_.railDist.ToDouble());
        // Fields without a case here, such as the landing width, count as changed each time they
        // are left.
        default:
            return true;
    }
}

// Takes the text now in the box of field id; report says whether a refusal may show a message. The
// result is false on every path, so it does not tell whether the value was taken.
bool CRectCornerStairDlg::OnValueChanged(int id, bool report) {
    if (!Item(kPreview).IsWindow() || !IsWindow() || !Item(id).IsWindow() || inChange_ || !initDone_) return false;
    {
        // TakeValue writes other boxes, whose change events lead back here; the guard makes those
        // nested calls return at once.
        const TPushValue<bool> guard(inChange_, true);
        if (!TakeValue(id, GetText(id), report)) return false;
    }
    UpdatePreview();
    // Reached only when a value was taken, so a refusal leaves the message flag alone.
    msgShown_ = false;
    return false;
}

// Builds a new copy each time. A rule applied to it changes nothing in the dialog until Keep, or
// the caller, stores the result.
RectCornerStairParams CRectCornerStairDlg::Params() const {
    RectCornerStairParams params(DocGetUnitFactor());
    params.SetFlights(Flights(), c_.symmetric != 0);
    // Flights beyond the current count are passed along too, so that Keep does not lose their
    // values.
    for (int flight = 1; flight <= 4; ++flight) {
        params.SetSteps(flight, c_.steps[flight - 1]);
        params.SetWidth(flight, Wd(flight));
    }
    for (int landing = 1; landing <= 3; ++landing)
        params.SetLanding(landing, c_.slabLengths[landing - 1], c_.slabSizes[landing - 1]);
    params.SetStepWidth(A());
    params.SetStairwell(L(), W());
    params.SetHeight(values_.stairHeight.ToDouble());
    params.SetSectionStep(c_.sectStep);
    params.SetRail(c_.railHeight.ToDouble(), c_.railWidth.ToDouble(), c_.railToSide.ToDouble(), c_.railDistE.ToDouble(),
                   c_.railDist.ToDouble());
    return params;
}

void CRectCornerStairDlg::OnClose() {
    // Moving the focus first makes the KillFocus handlers see IDCANCEL as the next control and
    // return without taking the text.
    Item(IDCANCEL).SetFocus();
    CBaseStairDlg::OnClose();
}

void CRectCornerStairDlg::OnEscape() {
    Item(IDCANCEL).SetFocus();
    CBaseStairDlg::OnEscape();
}

void CRectCornerStairDlg::RestoreThirdWidth() {
    // Without the guard the write below would count as typing and take the width again.
    const TPushValue<bool> guard(inChange_, true);
    c_.widths[2] = FormatLength(Wd(3));
    SetText(kWidth3, c_.widths[2]);
}

// What a rule changed, kept and shown; the field being typed in keeps its text.
void CRectCornerStairDlg::Keep(const RectCornerStairParams& params, int id) {
    // The search below runs on the texts as they were before the loop, so its result does not
    // depend on which flights have already been rewritten.
    const std::array<CString, 4> widths = c_.widths;
    for (int i = 0; i < 4; ++i) {
        c_.steps[i] = params.Steps(i + 1);
        const double width = params.Width(i + 1);
        // An unchanged width keeps its text exactly as typed. The plain comparison holds because
        // the number in params came from this same text.
        if (width == widths[i].ToDouble()) continue;
        // A width that repeats another's takes its text.
        const auto same = std::ranges::find_if(widths, [width](const CString& w) { return w.ToDouble() == width; });
        c_.widths[i] = same != widths.end() ? *same : FormatNumberByLuprec(width);
        if (id != kWidthIds[i]) SetText(kWidthIds[i], c_.widths[i]);
    }
    for (int landing = 1; landing <= 3; ++landing) {
        Len(landing) = params.LandingLength(landing);
        Size(landing) = params.LandingSize(landing);
    }
    // Only the kept texts of length and width change here; their boxes follow at the next
    // UpdateData(false).
    if (params.StairwellLength() != L()) c_.length = FormatNumberByLuprec(params.StairwellLength());
    if (params.StairwellWidth() != W()) c_.width = FormatNumberByLuprec(params.StairwellWidth());
    if (params.SectionStep() != c_.sectStep) {
        c_.sectStep = params.SectionStep();
        if (id != kSectStep) SetText(kSectStep, Format(L"%d", c_.sectStep));
    }
}

// Runs the rule for one field on a copy of the parameters. On refusal the old text in kept can be
// shown again; on success Keep stores the steps, widths, landings, stairwell and section step.
// Stair height, step width and the rail values are not covered by Keep, so their branches store
// the text themselves.
bool CRectCornerStairDlg::TakeValue(int id, const CString& text, bool report) {
    const double v = text.ToDouble();
    const int n = text.ToInt();
    RectCornerStairParams params = Params();
    StairRefusal refusal;
    CString kept;
    // Whether the risers and the step height follow from what was taken.
    bool risers = true;
    for (int i = 0; i < 4; ++i) {
        if (id == kStepIds[i]) {
            // The spinner limit is renewed only for a count that is itself possible; a half-typed
            // 1 leaves it as it was.
            if (n >= 2 && n <= kMaxFlightSteps) {
                const int most = params.MostSteps(i + 1);
                Item<CSpinButtonCtrl>(kStepSpinIds[i]).SetRange(2, most);
            }
            refusal = params.TakeSteps(i + 1, v, n);
            kept = Format(L"%d", c_.steps[i]);
        } else if (id == kWidthIds[i]) {
            refusal = params.TakeWidth(i + 1, v);
            kept = c_.widths[i];
        }
    }
    switch (id) {
        case kStairHeightCombo:
            refusal = params.TakeHeight(v, values_.stepHeight.ToDouble());
            kept = values_.stairHeight;
            if (!refusal) values_.stairHeight = text;
            break;
        case kStepHeight:
            // The typed number is not stored. The counts that the rule sets are kept, and
            // FollowStepHeight then writes the step height they give, which may differ from what
            // was typed.
            refusal = params.TakeStepHeight(v);
            kept = values_.stepHeight;
            break;
        case kStepWidth:
            refusal = params.TakeStepWidth(v);
            kept = c_.stepWidth;
            if (!refusal) c_.stepWidth = text;
            risers = false;
            break;
        case kLength:
            refusal = params.TakeStairwellLength(v);
            kept = c_.length;
            // A refused length leaves the landings as it set them.
            if (refusal)
                for (int landing = 1; landing <= 3; ++landing)
                    Len(landing) = params.LandingLength(landing);
            break;
        case kWidth:
            refusal = params.TakeStairwellWidth(v);
            kept = c_.width;
            break;
        case kSectStep:
            refusal = params.TakeSectionStep(n);
            kept = Format(L"%d", c_.sectStep);
            // The section cannot lie above the last step. The lower bound of 1 keeps the range
            // valid when there are no steps.
            if (!refusal) Item<CSpinButtonCtrl>(kSectStepSpin).SetRange(1, std::max(TotalSteps(), 1));
            risers = false;
            break;
        case kRailHeight:
        case kRailWidth:
        case kRailToSide:
        case kRailDistE:
        case kRailDist:
            refusal = TakeRailValue(params, id, text, kept);
            risers = false;
            break;
        default:
            break;
    }
    if (refusal) {
        // A refusal with an empty text is silent: the value is not taken, but no message is asked
        // for.
        if (!refusal->IsEmpty()) Refuse(id, *refusal, kept, report);
        return false;
    }
    // Has to come before the counts and step height are written, since both are read from c_.
    Keep(params, id);
    if (!report) PrefixTaken(id);
    if (risers) {
        WriteCounts();
        FollowStepHeight();
    }
    return true;
}

// Picks the field's text through a pointer, so that the ending is shared: the old text goes to
// kept, and the new one is stored only if the rule accepts it.
StairRefusal CRectCornerStairDlg::TakeRailValue(RectCornerStairParams& params, int id, const CString& text,
                                                CString& kept) {
    const double v = text.ToDouble();
    CString* value = nullptr;
    StairRefusal refusal;
    switch (id) {
        case kRailHeight:
            value = &c_.railHeight, refusal = params.TakeRailHeight(v);
            break;
        case kRailWidth:
            value = &c_.railWidth, refusal = params.TakeRailWidth(v);
            break;
        case kRailToSide:
            value = &c_.railToSide, refusal = params.TakeRailToSide(v);
            break;
        case kRailDistE:
        case kRailDist: {
            value = id == kRailDistE ? &c_.railDistE : &c_.railDist;
            // What is no number is refused as every guarded field refuses it.
            const CString fault = NumberFault(text, NumberRange::Any);
            const std::optional<double> extension = ParseNumber(text.Trimmed());
            refusal = !fault.IsEmpty()   ? StairRefusal(fault)
                      : id == kRailDistE ? params.TakeRailExtensionUp(extension)
                                         : params.TakeRailExtension(extension);
            break;
        }
        default:
            return std::nullopt;
    }
    // The old text must be copied before the next line can replace it.
    kept = *value;
    if (!refusal) *value = text;
    return refusal;
}

void CRectCornerStairDlg::OnHeightChosen() {
    CComboBox combo = ComboBox(kStairHeightCombo);
    if (combo.GetCurSel() < 0) return;
    // The entry is read from the list because the edit part may still hold the previous text while
    // a selection is being handled.
    const CString text = combo.GetText(combo.GetCurSel());
    RectCornerStairParams params = Params();
    // Below four steps, or a flight under two: the list shows the entry and the height stays.
    if (!params.TakeChosenHeight(text.ToDouble(), values_.stepHeight.ToDouble())) return;
    {
        const TPushValue<bool> guard(inChange_, true);
        // Stored before FollowStepHeight, which divides the kept stair height by the steps.
        values_.stairHeight = text;
        combo.SetWindowText(text);
        Keep(params, kStairHeightCombo);
        WriteCounts();
        FollowStepHeight();
    }
    // These calls stand outside the guarded block, as OnValueChanged returns at once while
    // inChange_ is set.
    OnValueChanged(kLength, false);
    OnValueChanged(kWidth, false);
    UpdatePreview();
}

void CRectCornerStairDlg::OnFlightCount() {
    CComboBox list = ComboBox(kFlightCount);
    if (list.GetCurSel() < 0) return;
    RectCornerStairParams params = Params();
    // The rule runs while params still holds the old flight count, so c_.flights is changed only
    // afterwards.
    params.TakeFlights(list.GetText(list.GetCurSel()).ToInt());
    c_.flights = list.GetText(list.GetCurSel());
    const int flights = Flights();
    {
        const TPushValue<bool> guard(inChange_, true);
        Enable(kSymmetric, flights != 2);
        if (flights != 2) {
            // Choosing three or four flights ticks the repeat again, even if it was cleared
            // before. Box and value are both set, because UpdateControls reads the box.
            SetCheck(kSymmetric, true);
            c_.symmetric = 1;
        }
        Keep(params, kFlightCount);
        WriteCounts();
        FollowStepHeight();
    }
    OnValueChanged(kLength, false);
    OnValueChanged(kWidth, false);
    // Taking the length and width again may have changed the kept values, so the parameters are
    // rebuilt before the section step is capped to them.
    params = Params();
    params.CapSection();
    Keep(params, kFlightCount);
    UpdateControls();
}
