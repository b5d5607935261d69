/*
 * Runs the dialog of a two-flight stair, both while a new stair is being dragged and while an
 * existing one is edited. Control events pass through OnValueChanged to TakeValue, which tries the
 * value on a fresh RectStairParams; an accepted value is stored, ShowTaken updates the fields that
 * depend on it, and the preview is redrawn. The kept texts in rect_ and values_ are the shared
 * state: Params reads them, SetEntityData writes them to a stair and GetEntityData loads them from
 * one. Nothing typed is taken before OnInitDialog has filled the boxes and set initDone_.
 */
#include "module/stairs/rect_stair_dlg.h"

#include <cmath>

#include "host/editor/prompts.h"
#include "host/editor/reader.h"
#include "host/geometry/point.h"
#include "module/app/input.h"
#include "module/stairs/stair_command.h"
#include "package/entities/stairs/rect_stair.h"
#include "package/services/config.h"
#include "package/services/scoped.h"

using namespace stair_controls;
using namespace rect_stair_controls;

namespace {

// The combo entry that stands for the drawing's current floor height. It is matched as text, and
// must be turned into a number before a rule sees it.
constexpr wchar_t kFloorHeightEntry[] = L"当前层高";

// The well between two flights of that width: "0" once they fill the stairwell.
CString WellWidthText(double stairwell, double flight) {
    // A stairwell of 2600 with flights of 1200 leaves 200; with flights of 1300 or more the answer
    // is 0 and not a negative width.
    return stairwell > 2 * flight ? FormatLength(stairwell - 2 * flight) : CString(L"0");
}

}  // namespace

// Starts from the values in g_rectStairValues, but takes the height from the drawing's floor
// height and derives the step height from it: 3000 in 20 steps gives 150. The rest ties each
// control to the path that its value takes.
CRectStairCreateDlg::CRectStairCreateDlg(CWnd* parent)
    : CBaseStairDlg(IDD_RECT_STAIR, parent), swap_(g_rectStairValues.steps), rect_(g_rectStairValues) {
    SetInterruptFlags({&cancelBySpace_, &cancelByWidth_, &cancelByChange_});
    const double floorHeight = GetCurDwgFloorHeight();
    rectStairHeight_ = FormatStairHeight(floorHeight);
    // Both flags are forced on while the dialog exists, and the destructor puts the saved ones
    // back.
    savedNeed2D_ = values_.need2D;
    savedNeed3D_ = values_.need3D;
    values_.need2D = values_.need3D = 1;
    values_.stairHeight = rectStairHeight_;
    // The lower bound of 1 keeps a step count of zero from dividing the height by zero.
    values_.stepHeight = FormatLength(floorHeight / std::max(values_.stepNum, 1));
    WriteLength();

    // These fields are taken at each keystroke, without reports. An empty box is passed over,
    // since clearing it is a normal stage of typing a new number.
    for (const int id : std::initializer_list<int>{kStepNum, kStepNum1, kStepNum2, kRailDistMid, kRailDist, kSectElev,
                                                   kSectStep, kRailToSide}) {
        OnChange(id, [this, id] {
            if (!GetText(id).IsEmpty()) OnValueChanged(id, false);
        });
    }
    // Leaving a box takes its text with reports. A value already accepted while it was typed no
    // longer differs from the kept one, so it is not taken twice.
    On({kWidth, kStepWidth, kStepHeight, kStepNum, kWellWidth, kSlabWidth, kStepNum1, kLength, kSectElev, kRailDistMid,
        kRailDist, kSectStep, kRailHeight, kSpaceWidth, kStepNum2, kRailWidth, kRailToSide},
       ui::Event::KillFocus, [this](ui::EventArgs& e) {
           // Moving to Cancel takes nothing. While the dialog closes, the step count alone is
           // still taken.
           if ((closing_ && e.id != kStepNum) || e.otherId == IDCANCEL || !Differs(e.id)) return;
           OnValueChanged(e.id, true);
       });
    RememberOnEntry({kStepNum, kStepNum1, kStepNum2, kRailDistMid, kRailDist, kSectElev, kSectStep, kRailToSide});
    On(kStairHeightCombo, ui::Event::KillFocus, [this](ui::EventArgs& e) {
        if (closing_ || e.otherId == IDCANCEL) return;
        const CString text = GetText(kStairHeightCombo);
        // Differs reports the floor height entry as changed every time, so without this test
        // merely leaving the combo would take the same entry again. The kept text can be the entry
        // itself, because a saving exchange reads the combo as it stands.
        if (text == kFloorHeightEntry && text == rectStairHeight_) return;
        if (Differs(kStairHeightCombo)) OnValueChanged(kStairHeightCombo, true);
    });
    // The chosen entry, not the text that the combo showed before.
    OnSelect(kStairHeightCombo, [this] {
        CComboBox combo = ComboBox(kStairHeightCombo);
        if (combo.GetCurSel() < 0) return;
        // Differs and TakeValue read the combo's text, so the chosen entry has to be there before
        // either is called.
        combo.SetWindowText(combo.GetText(combo.GetCurSel()));
        if (Differs(kStairHeightCombo)) OnValueChanged(kStairHeightCombo, true);
    });
    OnClick(kPickWidth, [this] { PickWidth(kWidth); });
    OnClick(kPickSpace, [this] { PickWidth(kSpaceWidth); });
    OnClick(kAscent, [this] {
        // Read before UpdateData overwrites it: ShowRampControls needs the former state to tell a
        // switch to a ramp from a repeated call.
        const bool wasRamp = values_.ascent != 0;
        UpdateData();
        ShowRampControls(wasRamp);
        UpdatePreview();
        // This click does not go through OnValueChanged, so the running drag is interrupted here.
        InterruptDrag(cancelByChange_);
    });
    OnClick(kEvaRadius, [this] {
        UpdateData();
        Enable({kEvaFloor, kEvaLanding, kEvaBoth}, rect_.evaRadius != 0);
        OnValueChanged(kEvaRadius, false);
        UpdatePreview();
    });
    OnClick({kLandingRect, kLandingArc, kLandingNone}, [this] {
        UpdateData();
        Enable({kSlabWidth, kSlabWidth2}, rect_.landingShape != 2);
        UpdatePreview();
        // One id speaks for the whole radio group. No rule in TakeValue matches it, so the call
        // just redraws the preview and reports the change.
        OnValueChanged(kLandingRect, true);
    });
    OnClick(kOuterHandrail, [this] {
        UpdateData();
        UpdatePreview();
        Enable(kOuterRail, rect_.outerHandrail != 0);
        OnValueChanged(kOuterHandrail, true);
    });
    // Plain switches with no rule to fail. UpdateData stores the new state, and OnValueChanged
    // then passes the change on.
    for (const int id : std::initializer_list<int>{
             kLeftBeam,          kRightBeam,       kGround,         kMiddle,    kTop,        kAlignLandingRadio,
             kAlignCentredRadio, kAlignFloorRadio, kAlignFreeRadio, kStartLeft, kStartRight, kSlant,
             kOnGround,          kInnerRail,       kArrow,          kRailJoin,  kOuterRail,  kEvaFloor,
             kEvaLanding,        kEvaBoth}) {
        OnClick(id, [this, id] {
            UpdateData();
            UpdatePreview();
            OnValueChanged(id, true);
        });
    }
}

// The window goes first, and the flags are restored after it: a saving exchange sets both to 1 and
// would undo the restoring.
CRectStairCreateDlg::~CRectStairCreateDlg() {
    DestroyWindow();
    values_.need2D = savedNeed2D_;
    values_.need3D = savedNeed3D_;
}

// Works the length out from the kept step width, step counts and ramp state, so it must follow any
// change to these. It overwrites the box as well as the kept text.
void CRectStairCreateDlg::WriteLength() {
    rect_.length = FormatNumberByLuprec(Params().FlightLength());
    SetText(kLength, rect_.length);
}

// Moves values between boxes and members, but not evenly in both directions: some fields are
// written to the box and never read back here.
void CRectStairCreateDlg::DoDataExchange(CDataExchange& dx) {
    CBaseStairDlg::DoDataExchange(dx);
    DDX_Text(dx, kSlabWidth2, rect_.slabWidth2);
    DDX_Text(dx, kRailHeight, rect_.railHeight);
    DDX_Text(dx, kRailWidth, rect_.railWidth);
    DDX_Check(dx, kInnerRail, rect_.innerRail);
    DDX_Check(dx, kOuterRail, rect_.outerRail);
    DDX_Check(dx, kOuterHandrail, rect_.outerHandrail);
    DDX_Radio(dx, kGround, rect_.floorType);
    DDX_Radio(dx, kStartLeft, rect_.startSide);
    DDX_Radio(dx, kAlignLandingRadio, rect_.alignment);
    DDX_Radio(dx, kLandingRect, rect_.landingShape);
    // The hidden height field is only shown: read back, its rounded text would undo a height of hundredths.
    DDX_Text(dx, kStairHeightCombo, rectStairHeight_);
    DDX_GroupStatus(dx, kOtherGroup, rect_.otherGroup);
    DDX_Text(dx, kRailDistMid, rect_.railDistMid);
    DDX_Text(dx, kRailDist, rect_.railDist);
    DDX_Text(dx, kSectElev, rect_.sectElev);
    DDX_Text(dx, kSectStep, rect_.sectStep);
    DDX_Check(dx, kRailJoin, railJoin_);
    DDX_Check(dx, kArrow, rect_.arrow);
    // A save leaves out the fields of the other branch. Their text comes in through TakeValue,
    // which may refuse it; read here, a half-typed flight width would become the kept one whenever
    // a check box is clicked.
    if (dx.IsSaving()) {
        values_.need2D = values_.need3D = 1;
    } else {
        DDX_Text(dx, kSpaceWidth, rect_.spaceWidth);
        DDX_Text(dx, kSlabWidth, rect_.slabWidth);
        DDX_Text(dx, kRailToSide, rect_.railToSide);
        DDX_Text(dx, kWidth, rect_.flightWidth);
        DDX_Text(dx, kStepNum1, rect_.steps1);
        DDX_Text(dx, kStepNum2, rect_.steps2);
        DDX_Text(dx, kStepWidth, rect_.stepWidth);
        DDX_Text(dx, kLength, rect_.length);
        // The well has no stored value to load, so it is derived from the two widths just before
        // it is shown.
        wellWidth_ = WellWidthText(rect_.spaceWidth.ToDouble(), rect_.flightWidth.ToDouble());
        DDX_Text(dx, kWellWidth, wellWidth_);
    }
    DDX_Check(dx, kEvaRadius, rect_.evaRadius);
    // The choice is 0, 1 or 2 in the order of the buttons; SetEntityData turns it into two
    // separate flags.
    DDX_Radio(dx, kEvaFloor, rect_.evaSide);
    DDX_Control(dx, kEvaGroup, evaGroup_);
}

std::unique_ptr<AcDbEntity> CRectStairCreateDlg::CreateEntity() {
    // While editing, the new entity is a copy of the stair, which carries over whatever
    // SetEntityData does not set.
    return CopyOrNewStair(editing_ ? original_.get() : nullptr);
}

// Writes the kept values to a stair, which must be a TDbRectStair because the cast is unchecked.
// The boxes are not read here, so callers store their text first.
void CRectStairCreateDlg::SetEntityData(AcDbEntity& entity) {
    auto& stair = static_cast<TDbRectStair&>(entity);
    RectStairParams params = Params();
    // The step height as computed, not as its field shows it.
    params.SetRise(TwoFlightRise(ExactStepHeight() * (rect_.steps1 + rect_.steps2), rect_.steps1, rect_.steps2));
    stair.Set(params);
    const bool eva = rect_.evaRadius != 0;
    // Choice 0 sets the single flag, 1 the double flag and 2 both. With the box off both are
    // cleared, whatever the choice.
    stair.SetSingleEvaRadius(eva && rect_.evaSide != 1);
    stair.SetDoubleEvaRadius(eva && rect_.evaSide != 0);
    stair.SetArcPlatform(rect_.landingShape == 1);
    stair.Set(kRectHasLanding, rect_.landingShape != 2);
    stair.SetStartSide(rect_.startSide);
    stair.SetAlignment(rect_.alignment);
    // Two separate landing depths matter to free alignment alone; for the other alignments the
    // stair's own are not touched.
    if (rect_.alignment == kAlignFree) {
        const auto [first, second] =
            RectStairParams::FreeLandings(params.Landing(), slabSize1_.ToDouble(), slabSize2_.ToDouble());
        stair.SetSlabSize1(first);
        stair.SetSlabSize2(second);
    }
    stair.SetStairFlag(rect_.floorType);
    stair.Set(kRectWellBeam, values_.leftBeam != 0);
    stair.Set(kRectWallBeam, values_.rightBeam != 0);
    stair.SetAscent(values_.ascent);
    stair.SetSlant(values_.slant);
    stair.SetOnGround(values_.onGround);
    stair.SetAutoRail(rect_.innerRail);
    stair.SetOutRail(rect_.outerHandrail);
    stair.SetArrow(rect_.arrow);
    stair.Set(kRectRailJoin, railJoin_ != 0);
    // Without an outer handrail the stair gets no automatic outer rail, even if that box is still
    // ticked; the tick itself stays in rect_.
    stair.SetAutoOutRail(rect_.outerHandrail ? rect_.outerRail : 0);
    // The stair just written becomes the base of the next copy in CreateEntity.
    if (editing_) original_ = std::make_unique<TDbRectStair>(stair);
}

// Loads an existing stair and switches the dialog to editing, which from then on decides how
// picks, Esc and CreateEntity behave. The values kept from the last drawn stair are overwritten.
void CRectStairCreateDlg::GetEntityData(const AcDbEntity& entity) {
    const auto& stair = static_cast<const TDbRectStair&>(entity);
    editing_ = true;
    original_ = std::make_unique<TDbRectStair>(stair);
    const RectStairParams params = stair.Params();
    rect_.railWidth = FormatNumberByLuprec(params.RailWidth());
    rect_.railToSide = FormatNumberByLuprec(params.RailToSide());
    rect_.railHeight = FormatNumberByLuprec(params.RailHeight());
    rect_.spaceWidth = FormatNumberByLuprec(params.Stairwell());
    rect_.flightWidth = FormatNumberByLuprec(params.FlightWidth());
    rect_.stepWidth = FormatNumberByLuprec(params.StepWidth());
    rect_.startSide = stair.GetStartSide();
    rect_.alignment = stair.GetAlignment();
    rect_.floorType = stair.GetStairFlag();
    // The landing flag is asked before the arc flag: 2 is no landing, 1 an arc, 0 a rectangle.
    rect_.landingShape = !stair.Has(kRectHasLanding) ? 2 : stair.IsArcPlatform() ? 1 : 0;
    rect_.slabWidth = FormatNumberByLuprec(params.Landing());
    values_.leftBeam = stair.Has(kRectWellBeam);
    values_.rightBeam = stair.Has(kRectWallBeam);
    rect_.innerRail = stair.IsAutoRail();
    rect_.outerHandrail = stair.IsOutRail();
    values_.ascent = stair.IsAscent();
    values_.slant = stair.HasSlant();
    values_.onGround = stair.IsOnGround();
    slabSize1_ = FormatNumberByLuprec(stair.GetSlabSize1());
    slabSize2_ = FormatNumberByLuprec(stair.GetSlabSize2());
    // The step counts, their total and the step height come from one rise, so they agree with each
    // other from the start.
    const TwoFlightRise& rise = params.Rise();
    rect_.steps1 = rise.First();
    rect_.steps2 = rise.Second();
    values_.stepNum = rise.Total();
    values_.stepHeight = FormatLength(rise.StepHeight());
    // Params reads the step width, counts and ramp state that were loaded above, so the length can
    // be written only now.
    WriteLength();
    values_.stairHeight = FormatStairHeight(rise.Height(), rise.Total());
    rectStairHeight_ = values_.stairHeight;
    rect_.railDistMid = FormatNumberByLuprec(params.RailExtensionAtTurn());
    rect_.railDist = FormatNumberByLuprec(params.RailExtension());
    rect_.outerRail = stair.IsAutoOutRail();
    rect_.arrow = stair.IsArrow();
    railJoin_ = stair.Has(kRectRailJoin);
    rect_.sectElev = params.SectionHeight();
    rect_.sectStep = params.SectionStep();
    // A stair without the radius leaves evaSide alone, so the earlier choice is still marked when
    // the box is ticked again. Otherwise the two flags are turned back into the choice that
    // SetEntityData would have written.
    if (!stair.IsEvaRadius()) {
        rect_.evaRadius = 0;
    } else {
        rect_.evaRadius = 1;
        if (stair.IsSingleEvaRadius() && stair.IsDoubleEvaRadius())
            rect_.evaSide = 2;
        else
            rect_.evaSide = stair.IsSingleEvaRadius() ? 0 : 1;
    }
}

int CRectStairCreateDlg::ShowMessage(const CString& text) {
    return MessageBox(text, kStairBoxCaption);
}

void CRectStairCreateDlg::UpdateControls() {
    // Remembered before the base class call, so that the preview is redrawn at the end only if the
    // shape changed during it.
    const int shape = rect_.landingShape;
    CBaseStairDlg::UpdateControls();
    Enable({kSlabWidth, kSlabWidth2}, rect_.landingShape != 2);
    WriteLength();
    if (shape != rect_.landingShape) UpdatePreview();
}

// Each flight keeps at least 2 steps, so with 20 in all either one may run from 2 to 18, and the
// section step from 1 to 20. Call this again whenever the total changes.
void CRectStairCreateDlg::SetStepRanges() {
    Item<CSpinButtonCtrl>(kStepNum1Spin).SetRange(2, values_.stepNum - 2);
    Item<CSpinButtonCtrl>(kStepNum2Spin).SetRange(2, values_.stepNum - 2);
    Item<CSpinButtonCtrl>(kSectStepSpin).SetRange(1, values_.stepNum);
}

// The kept values are put right before the base class fills the dialog, and the boxes are written
// once more at the end, when the derived values are known.
void CRectStairCreateDlg::OnInitDialog() {
    // Fewer than 4 steps cannot make two flights of 2. The count then becomes 20, and the height
    // follows from the step height: 150 * 20 = 3000.
    if (values_.stepNum < 4) {
        values_.stepNum = 20;
        rect_.steps1 = rect_.steps2 = 10;
        values_.stairHeight = FormatStairHeight(values_.stepHeight.ToDouble() * 20);
    } else if (rect_.steps1 + rect_.steps2 != values_.stepNum || rect_.steps1 < 2 || rect_.steps2 < 2) {
        // A split that does not add up to the total, or that leaves a flight with fewer than 2
        // steps, is replaced by an even one.
        SplitSteps();
    }
    CBaseStairDlg::OnInitDialog();
    // The template serves the double flight as a single flight's variant; the dialog names the stair.
    SetWindowText(L"双跑楼梯");
    CComboBox combo = ComboBox(kStairHeightCombo);
    // A height that the list lacks is added, so it can be chosen again after another entry was
    // tried.
    if (combo.FindStringExact(rectStairHeight_) < 0) combo.AddString(rectStairHeight_);
    combo.SetWindowText(rectStairHeight_);
    SetStepRanges();
    Item<CSpinButtonCtrl>(kStepNumSpin).SetRange(4, kMostSpunSteps);
    evaGroup_.SetFrameColor(RGB(0xDC, 0xDC, 0xDC));
    ShowRampControls(values_.ascent != 0);
    // The section is kept both as a step and as an elevation, and one is derived from the other.
    // For a ramp, step 10 at 150 gives 150 * 9.5 = 1425; for steps, 1425 / 150 + 0.5 gives 10
    // again. A step height of zero leaves the section step as it is.
    const double stepHeight = values_.stepHeight.ToDouble();
    if (values_.ascent)
        rect_.sectElev = stepHeight * (rect_.sectStep - 0.5);
    else if (stepHeight > 0)
        rect_.sectStep = static_cast<int>(rect_.sectElev / stepHeight + 0.5);
    Enable(kOuterRail, rect_.outerHandrail != 0);
    // While a new stair is drawn there is nothing to confirm, so OK and Cancel are hidden.
    if (!editing_) Show({IDOK, IDCANCEL}, false);
    Enable({kEvaFloor, kEvaLanding, kEvaBoth}, rect_.evaRadius != 0);
    Enable({kSlabWidth, kSlabWidth2}, rect_.landingShape != 2);
    UpdateData(false);
    // Set after the boxes are filled: until then OnValueChanged ignores the change events that the
    // filling itself causes.
    initDone_ = true;
    UpdatePreview();
}

// An odd count gives the extra step to the second flight: 21 becomes 10 + 11.
void CRectStairCreateDlg::SplitSteps() {
    rect_.steps1 = values_.stepNum / 2;
    rect_.steps2 = values_.stepNum - rect_.steps1;
}

// Swaps the controls of steps and ramp. A ramp has no evacuation radius here, so the tick is put
// aside on the way in and restored on the way out.
void CRectStairCreateDlg::ShowRampControls(bool wasRamp) {
    const bool ramp = values_.ascent != 0;
    Enable({kSlant, kOnGround, kLength}, ramp);
    Show({kSectStep, kSectStepLabel}, !ramp);
    Show({kSectElev, kSectElevLabel}, ramp);
    if (ramp) {
        // The box is enabled only before the first call for a ramp. A later call finds it disabled
        // and so does not replace the saved tick with the cleared one.
        if (Item(kEvaRadius).IsWindowEnabled()) {
            evaSaved_ = rect_.evaRadius;
            rect_.evaRadius = 0;
            // The box is cleared together with the member; otherwise the next saving exchange
            // would read the tick back.
            SetCheck(kEvaRadius, false);
        }
        Enable({kEvaRadius, kEvaFloor, kEvaLanding, kEvaBoth, kStepNum1, kStepNum2}, false);
        // The length is derived only on the switch to a ramp. On a repeated call the length
        // already in the box stays.
        if (!wasRamp) WriteLength();
    } else {
        Enable({kEvaRadius, kStepNum1, kStepNum2}, true);
        if (evaSaved_) {
            rect_.evaRadius = 1;
            SetCheck(kEvaRadius, true);
        }
        Enable({kEvaFloor, kEvaLanding, kEvaBoth}, rect_.evaRadius != 0);
    }
    // After the box, whose state is kept only while it can still be clicked.
    Enable(kEvaGroup, !ramp);
    evaGroup_.SetCaptionColor(ramp ? RGB(0x80, 0x80, 0x76) : RGB(0, 0, 0));
}

double CRectStairCreateDlg::StairHeightValue() const {
    // The floor height is looked up at each call, so the entry follows the drawing if that height
    // changes.
    return rectStairHeight_ == kFloorHeightEntry ? GetCurDwgFloorHeight() : rectStairHeight_.ToDouble();
}

// Tells whether a box holds something other than the kept value, so that merely passing through a
// field does not take it again. Lengths are compared within the snap distance and counts exactly.
bool CRectStairCreateDlg::Differs(int id) const {
    const CString text = GetText(id);
    const double typed = text.ToDouble();
    const auto differs = [typed](double kept) { return std::abs(typed - kept) >= KyvGeLib::_DIST_SNAP; };
    // Text that is no number is for the rule to refuse, whatever number it would read as.
    const auto differsOrNoNumber = [&](double kept) { return !ParseNumber(text.Trimmed()) || differs(kept); };
    switch (id) {
        case kWidth:
            return differs(rect_.flightWidth.ToDouble());
        case kStepWidth:
            return differs(rect_.stepWidth.ToDouble());
        case kStepHeight:
            return differs(values_.stepHeight.ToDouble());
        case kStepNum:
            return GetInt(id) != values_.stepNum;
        case kWellWidth:
            return differsOrNoNumber(wellWidth_.ToDouble());
        case kSlabWidth:
            return differsOrNoNumber(rect_.slabWidth.ToDouble());
        case kStepNum1:
            return GetInt(id) != rect_.steps1;
        case kStepNum2:
            return GetInt(id) != rect_.steps2;
        case kLength:
            return differs(rect_.length.ToDouble());
        case kSectElev:
            return differs(rect_.sectElev);
        case kSectStep:
            return GetInt(id) != rect_.sectStep;
        case kRailDistMid:
            return differs(rect_.railDistMid.ToDouble());
        case kRailDist:
            return differs(rect_.railDist.ToDouble());
        case kRailHeight:
            return differs(rect_.railHeight.ToDouble());
        case kRailWidth:
            return differs(rect_.railWidth.ToDouble());
        case kRailToSide:
            return differsOrNoNumber(rect_.railToSide.ToDouble());
        case kSpaceWidth:
            return differs(rect_.spaceWidth.ToDouble());
        case kStairHeightCombo:
            // The entry counts as a change even when the height is the same, because it has to be
            // resolved to a number.
            return text == kFloorHeightEntry || differs(StairHeightValue());
        default:
            // A control with no kept value to compare is treated as changed.
            return true;
    }
}

// The single way in for a changed control. It returns false if the event was ignored or a ramp
// length failed its trial; true does not mean accepted, since a refusal that was dealt with also
// returns true.
bool CRectStairCreateDlg::OnValueChanged(int id, bool report) {
    if (!Item(kPreview).IsWindow() || !IsWindow() || !Item(id).IsWindow() || inChange_ || !initDone_) return false;
    // A typed step height waits until its box is left: the count it gives would rewrite the box under the caret.
    if (id == kStepHeight && !report) return false;
    // ShowTaken and the refusals write to boxes, whose change events would come back here. The
    // guard stops them, and is lifted on every return.
    const TPushValue<bool> guard(inChange_, true);
    if (id == kStairHeight) return true;
    if (!TakeValue(id, GetText(id), report)) return false;
    ChangeDone(cancelByChange_);
    return true;
}

CRectStairCreateDlg::Rise CRectStairCreateDlg::CurrentRise() const {
    return {StairHeightValue(), rect_.steps1, rect_.steps2};
}

// Stores a rise and shows all of it but the total, which ShowTaken writes unless that is the box
// being typed in. The ranges depend on the new total, so they are set after it.
void CRectStairCreateDlg::ShowRise(const Rise& rise) {
    values_.stepNum = rise.Total();
    values_.stepHeight = FormatLength(rise.StepHeight());
    rect_.steps1 = rise.First();
    rect_.steps2 = rise.Second();
    SetStepRanges();
    SetText(kStepHeight, values_.stepHeight);
    SetText(kStepNum1, Format(L"%d", rect_.steps1));
    SetText(kStepNum2, Format(L"%d", rect_.steps2));
}

// Collects the kept texts into a new set on each call. TakeValue can therefore let a rule alter
// the set freely: a refused value disappears with it.
RectStairParams CRectStairCreateDlg::Params() const {
    RectStairParams params(DocGetUnitFactor());
    params.SetStairwell(rect_.spaceWidth.ToDouble(), rect_.flightWidth.ToDouble());
    params.SetRise(CurrentRise());
    params.SetStepWidth(rect_.stepWidth.ToDouble());
    params.SetRamp(values_.ascent != 0);
    params.SetLanding(rect_.slabWidth.ToDouble());
    params.SetEvacuation(rect_.evaRadius != 0);
    params.SetRail(rect_.railHeight.ToDouble(), rect_.railWidth.ToDouble(), rect_.railToSide.ToDouble(),
                   rect_.railDist.ToDouble(), rect_.railDistMid.ToDouble());
    params.SetSection(rect_.sectStep, rect_.sectElev);
    return params;
}

// Tries one value on a copy of the params. On refusal the box goes back to the text in field or
// kept; on acceptance field takes the text as typed, while values without one are stored by their
// own case or by ShowTaken.
bool CRectStairCreateDlg::TakeValue(int id, const CString& typed, bool report) {
    const double v = typed.ToDouble();
    const int n = GetInt(id);
    RectStairParams params = Params();
    StairRefusal refusal;
    CString kept;
    CString* field = nullptr;  // the text that an accepted value replaces as it was typed
    switch (id) {
        case kWidth:
            field = &rect_.flightWidth, refusal = params.TakeFlightWidth(v);
            break;
        case kWellWidth:
            // Parsing apart from v lets the rule tell text that is no number from a typed zero.
            field = &wellWidth_, refusal = params.TakeWell(ParseNumber(typed.Trimmed()));
            // A well of nothing is refused in a box of its own.
            if (refusal && !(v > 0)) {
                if (report) {
                    msgShown_ = true;
                    MessageBox(*refusal, L"系统提示");
                    SetText(id, wellWidth_);
                }
                return true;
            }
            break;
        case kSpaceWidth:
            field = &rect_.spaceWidth, refusal = params.TakeStairwell(v);
            break;
        case kStairHeightCombo: {
            // The entry becomes a number here, so the kept height is what the floor height was at
            // this moment.
            const CString text = typed == kFloorHeightEntry ? FormatStairHeight(GetCurDwgFloorHeight()) : typed;
            kept = rectStairHeight_, refusal = params.TakeHeight(text.ToDouble());
            // The two height texts change together. The field pointer is not used, because it
            // would store the entry as typed in place of its number.
            if (!refusal) values_.stairHeight = rectStairHeight_ = text;
            break;
        }
        case kStepNum:
            kept = Format(L"%d", values_.stepNum), refusal = params.TakeTotal(n);
            break;
        case kStepHeight:
            kept = values_.stepHeight, refusal = params.TakeStepHeight(v);
            break;
        case kStepNum1:
        case kStepNum2:
            kept = Format(L"%d", id == kStepNum1 ? rect_.steps1 : rect_.steps2);
            refusal = params.TakeFlight(id == kStepNum1 ? 0 : 1, n);
            break;
        case kStepWidth:
            field = &rect_.stepWidth, refusal = params.TakeStepWidth(v);
            break;
        case kLength:
            // The length is an input for a ramp alone; for steps it is a result, and nothing is
            // tried.
            if (!values_.ascent) break;
            field = &rect_.length, refusal = params.TakeRampLength(v);
            // The rule checks the number, and this trial then checks the whole stair. By the time
            // it fails it has told the user and restored the boxes, so no further refusal follows.
            if (!refusal && !TakesRampLength(params, typed)) return false;
            break;
        case kSlabWidth:
            field = &rect_.slabWidth, refusal = params.TakeLanding(ParseNumber(typed.Trimmed()));
            break;
        case kRailToSide:
            field = &rect_.railToSide, refusal = params.TakeRailToSide(ParseNumber(typed.Trimmed()));
            break;
        case kRailDistMid:
            field = &rect_.railDistMid, refusal = params.TakeRailExtensionAtTurn(ParseNumber(typed.Trimmed()));
            break;
        case kRailDist:
            field = &rect_.railDist, refusal = params.TakeRailExtension(ParseNumber(typed.Trimmed()));
            break;
        case kRailHeight:
            field = &rect_.railHeight, refusal = params.TakeRailHeight(v);
            break;
        case kRailWidth:
            field = &rect_.railWidth, refusal = params.TakeRailWidth(v);
            break;
        case kSectElev:
            kept = FormatNumberByLuprec(rect_.sectElev), refusal = params.TakeSectionHeight(v);
            break;
        case kSectStep:
            // The total may have changed since the range was last set, so the spin button is
            // brought in line before the value is judged.
            Item<CSpinButtonCtrl>(kSectStepSpin).SetRange(1, params.Total());
            kept = Format(L"%d", params.ShownSectionStep()), refusal = params.TakeSectionStep(n);
            break;
        default:
            break;
    }
    if (refusal) {
        Refuse(id, *refusal, field ? *field : kept, report);
        return true;
    }
    // Stored before ShowTaken, whose WriteLength builds new params from the kept texts: a typed
    // tread of 300 must already be there for the length to follow it.
    if (field) *field = typed;
    if (!report) PrefixTaken(id);
    ShowTaken(params, id);
    UpdatePreview();
    return true;
}

// Updates what depends on an accepted value. For most fields the box being typed in is left alone,
// so the caret and the typed form survive.
void CRectStairCreateDlg::ShowTaken(const RectStairParams& params, int id) {
    switch (id) {
        case kWidth:
            wellWidth_ = FormatLength(params.Well());
            SetText(kWellWidth, wellWidth_);
            break;
        case kWellWidth:
            // The reverse of the case above: in a stairwell of 2600 a well of 200 leaves 1200 for
            // each flight.
            rect_.flightWidth = FormatLength(params.FlightWidth());
            SetText(kWidth, rect_.flightWidth);
            break;
        case kSpaceWidth:
            // A narrower stairwell may have changed the flights or the landing. Texts whose value
            // is the same are kept, so their form does not change for nothing.
            if (params.FlightWidth() != rect_.flightWidth.ToDouble())
                rect_.flightWidth = FormatLength(params.FlightWidth());
            if (params.Landing() != rect_.slabWidth.ToDouble()) rect_.slabWidth = Format(L"%g", params.Landing());
            UpdateData(false);
            break;
        case kStairHeightCombo:
        case kStepNum:
        case kStepHeight:
            ShowRise(params.Rise());
            if (id != kStepNum) SetText(kStepNum, Format(L"%d", values_.stepNum));
            // A ramp keeps its length: its tread follows the count.
            if (values_.ascent && id == kStepNum) {
                // A ramp of 3000 whose first flight has 10 steps gets a tread of 300. The lower
                // bound of 1 avoids dividing by zero.
                rect_.stepWidth = FormatNumberByLuprec(rect_.length.ToDouble() / std::max(rect_.steps1, 1));
                SetText(kStepWidth, rect_.stepWidth);
            } else {
                WriteLength();
            }
            break;
        case kStepNum1:
        case kStepNum2:
            // Both counts are stored, but only the other flight's box is written, because the
            // typed one already shows its own.
            rect_.steps1 = params.Rise().First();
            rect_.steps2 = params.Rise().Second();
            SetText(id == kStepNum1 ? kStepNum2 : kStepNum1,
                    Format(L"%d", id == kStepNum1 ? rect_.steps2 : rect_.steps1));
            WriteLength();
            break;
        case kStepWidth:
            WriteLength();
            break;
        case kSectElev:
        case kSectStep:
            // Step and elevation describe the same cut, so either one, once accepted, rewrites
            // both.
            rect_.sectElev = params.SectionHeight();
            rect_.sectStep = params.SectionStep();
            SetText(kSectStep, Format(L"%d", rect_.sectStep));
            SetText(kSectElev, FormatNumberByLuprec(rect_.sectElev));
            break;
        default:
            break;
    }
}

// Puts the typed length and its tread into the kept values, builds a test stair from them and
// keeps them only if that stair is valid. Otherwise the old texts return to both members and
// boxes.
bool CRectStairCreateDlg::TakesRampLength(const RectStairParams& params, const CString& typed) {
    const CString oldLength = rect_.length;
    const CString oldStepWidth = rect_.stepWidth;
    rect_.length = typed;
    rect_.stepWidth = FormatNumberByLuprec(params.StepWidth());
    // The steps that the length gives must make a stair.
    auto test = CreateEntity();
    // Reads the kept values, which is why the trial ones had to be stored first.
    SetEntityData(*test);
    if (IsValidEntity(*test)) {
        SetText(kStepWidth, rect_.stepWidth);
        return true;
    }
    ShowMessage(L"输入的单坡长度不符合要求");
    rect_.length = oldLength;
    rect_.stepWidth = oldStepWidth;
    SetText(kLength, rect_.length);
    SetText(kStepWidth, rect_.stepWidth);
    return false;
}

// While drawing, this just marks which width is wanted, hides the dialog and interrupts the drag;
// the distance is not asked here. While editing, it asks for the distance itself and takes it like
// a typed value.
void CRectStairCreateDlg::PickWidth(int id) {
    const bool space = id == kSpaceWidth;
    if (!editing_) {
        (space ? pickSpaceWidth_ : pickStairWidth_) = true;
        ShowWindow(false);
        InterruptDrag(space ? cancelBySpace_ : cancelByWidth_);
        return;
    }
    BeginEditorCommand();
    const CString& current = space ? rect_.spaceWidth : rect_.flightWidth;
    acutPrintf(CString(space ? L"\n楼梯间宽度" : L"\n梯段宽度") + L"<" + FormatNumberByLuprec(current.ToDouble()) +
               L">:");
    double distance = 0;
    // The editor itself turns away zero and negative distances. The setting holds for the next
    // request only, so it stands directly before it.
    acedInitGet(RSG_NOZERO | RSG_NONEG);
    const int status = acedGetDist(nullptr, L"", distance);
    // Ends the command before the status is looked at, so a cancelled pick ends it too.
    CompleteEditorCommand();
    if (status != RTNORM) return;
    const RectStairParams params = Params();
    // The params are constant here: the pick is checked but not applied. OnValueChanged applies it
    // afterwards, reading the text just put in the box.
    if (const StairRefusal refusal =
            space ? params.PickStairwell(distance, true) : params.PickFlightWidth(distance, true)) {
        AfxMessageBox(*refusal);
    } else {
        SetText(id, FormatLength(distance));
        OnValueChanged(id, true);
    }
}

void CRectStairCreateDlg::OnClose() {
    // The editor's close box and Esc are its Cancel: the box being typed into is left for Cancel, which takes nothing.
    if (editing_) Item(IDCANCEL).SetFocus();
    CBaseStairDlg::OnClose();
}

// For an edited stair Esc means Cancel. While drawing it interrupts the drag as a changed value
// would, and the base class, with its own handling of Esc, is not called.
void CRectStairCreateDlg::OnEscape() {
    if (editing_) {
        Item(IDCANCEL).SetFocus();
        return CBaseStairDlg::OnEscape();
    }
    InterruptDrag(cancelByChange_);
}
