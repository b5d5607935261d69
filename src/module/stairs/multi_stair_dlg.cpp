/*
 * Keeps the values of a multi-flight stair or ramp consistent while the user edits them, and
 * carries them between the controls, the remembered g_multiStairValues and a TDbMultiStair. A box
 * with a rule passes through OnValueChanged to TakeStepField or TakeSizeField, which take or
 * refuse the value before the drag is refreshed. Step height and step number follow one another,
 * as do cut height and cut step. Beside the drawing, a new mode or a width request ends the
 * running prompt through a flag; the modal editor asks for the width itself. For an edited stair,
 * editMode_ and LoadFromEntity must come before OnInitDialog, which reads what they set.
 */
#include "module/stairs/multi_stair_dlg.h"

#include <cmath>

#include "host/editor/jig.h"
#include "host/editor/prompts.h"
#include "host/geometry/point.h"
#include "module/app/input.h"
#include "package/entities/stairs/multi_stair.h"
#include "package/services/config.h"
#include "package/services/layers.h"
#include "package/services/scoped.h"

using namespace stair_controls;
using namespace multi_stair_controls;

namespace {

// This combo entry is a word, not a number, so StairHeightValue compares against it before
// converting the text.
constexpr wchar_t kFloorHeightEntry[] = L"当前层高";

}  // namespace

// multi_ refers to the global values, not to a copy, so what is taken here is still there when the
// next dialog opens.
CMultiStairCreateDlg::CMultiStairCreateDlg(CWnd* parent)
    : CBaseStairDlg(IDD_MULTI_STAIR, parent), multi_(g_multiStairValues), swap_(g_multiStairValues.steps) {
    SetInterruptFlags({&cancelByWidth_, &cancelByMode_});
    // Each new dialog starts from the drawing's floor height divided by the remembered step
    // number: 3000 over 20 steps gives 150. The max keeps a step number of zero from dividing.
    const double floorHeight = GetCurDwgFloorHeight();
    values_.stairHeight = FormatStairHeight(floorHeight);
    values_.stepHeight = FormatLength(floorHeight / std::max(values_.stepNum, 1));
    // Both views are forced on for as long as this dialog lives; the destructor puts the saved
    // choices back.
    saved2D_ = values_.need2D;
    saved3D_ = values_.need3D;
    values_.need2D = values_.need3D = 1;

    OnClick({kDragMode, kMatchMode}, [this] {
        // While a path is dragged the mode may not change, and writing the stored values back
        // undoes the click on the radio button.
        if (!idle_) return (void)UpdateData(false);
        const int mode = IsChecked(kMatchMode) ? kAlongPolylines : kDragFlights;
        // A click on the mode already chosen must not end the running prompt.
        if (mode == multi_.drawMode) return;
        multi_.drawMode = mode;
        if (!editMode_) InterruptDrag(cancelByMode_);
    });
    // The flag picks the direction: true saves the controls into the values, false writes the
    // values back over the click once the first segment has fixed them.
    OnClick({kGround, kMiddle, kTop, kBaseLeft, kBaseRight, kLeftWall, kRightWall, kLeftBeam, kRightBeam, kSlant,
             kOnGround, kRailings},
            [this] { UpdateData(paramsEditable_); });
    OnClick({kLeftHandrail, kRightHandrail}, [this] {
        if (!paramsEditable_) return (void)UpdateData(false);
        UpdateData();
        // Railings can be chosen only while at least one side has a handrail.
        Enable(kRailings, multi_.leftHandrail || multi_.rightHandrail);
    });
    OnClick(kAscent, [this] {
        if (!paramsEditable_) return (void)UpdateData(false);
        UpdateData();
        ShowRampControls();
        // Changing between ramp and stair swaps the cut field shown, so the newly shown one is
        // worked out from the other. Cut step 5 at a step height of 150 becomes 150 * 4.5 = 675,
        // the middle of that step.
        const double stepHeight = values_.stepHeight.ToDouble();
        if (values_.ascent) {
            multi_.cutHeight = FormatNumberByLuprec(stepHeight * (multi_.cutStep - 0.5));
            SetText(kCutHeight, multi_.cutHeight);
        } else if (stepHeight > 0) {
            // Adding 0.5 before the cast rounds to the nearest step: 675 / 150 + 0.5 gives 5
            // again, so switching to a ramp and back keeps the cut.
            multi_.cutStep = static_cast<int>(multi_.cutHeight.ToDouble() / stepHeight + 0.5);
            SetText(kCutStep, Format(L"%d", multi_.cutStep));
        }
    });
    OnClick(kMarkAscent, [this] {
        if (!paramsEditable_) return (void)UpdateData(false);
        // The check box goes through OnValueChanged, unlike the plain ones above, so that the
        // dragged stair is refreshed too.
        OnValueChanged(kMarkAscent, false);
    });
    OnClick(kPickWidth, [this] { PickWidth(); });
    Keep(kWidth, multi_.flightWidth);
    Keep(kStepWidth, multi_.stepWidth);
    Keep(kRailHeight, multi_.railHeight);
    Keep(kRailWidth, multi_.railWidth);
    Keep(kRailOffset, multi_.railOffset);
    Keep(kRailStartExt, multi_.railStartExt);
    Keep(kRailEndExt, multi_.railEndExt);
    Keep(kCutHeight, multi_.cutHeight);
    KeepCount(kCutStep, multi_.cutStep);
    On({kRailHeight, kRailWidth, kRailOffset, kWidth, kStepWidth, kStepHeight, kStepNum, kRailStartExt, kRailEndExt,
        kCutHeight, kCutStep, kStairHeightCombo},
       ui::Event::KillFocus, [this](ui::EventArgs& e) {
           // When the focus moves to Cancel, the half-typed value is neither taken nor reported.
           if (closing_ || e.otherId == IDCANCEL) return;
           if (!paramsEditable_) return (void)UpdateData(false);
           // Leaving a box unchanged does nothing, so merely tabbing through the fields neither
           // recalculates the steps nor shows a message.
           if (Differs(e.id)) OnValueChanged(e.id, true);
       });
    // The chosen entry, not the text that the combo showed before.
    OnSelect(kStairHeightCombo, [this] {
        if (closing_) return;
        if (!paramsEditable_) return (void)UpdateData(false);
        CComboBox combo = ComboBox(kStairHeightCombo);
        if (combo.GetCurSel() < 0) return;
        combo.SetWindowText(combo.GetText(combo.GetCurSel()));
        // Too low a height is reported when the list is left, as a typed one is.
        if (Differs(kStairHeightCombo)) OnValueChanged(kStairHeightCombo, false);
    });
}

CMultiStairCreateDlg::~CMultiStairCreateDlg() {
    // The window goes first, while this class's members still exist; swap_ and units_ are
    // destroyed only after this body has run.
    DestroyWindow();
    values_.need2D = saved2D_;
    values_.need3D = saved3D_;
}

void CMultiStairCreateDlg::DoDataExchange(CDataExchange& dx) {
    CBaseStairDlg::DoDataExchange(dx);
    DDX_Text(dx, kStairHeightCombo, values_.stairHeight);
    DDX_GroupStatus(dx, kOtherGroup, multi_.otherGroup);
    DDX_Radio(dx, kGround, multi_.floorType);
    DDX_Radio(dx, kBaseLeft, multi_.baseSide);
    DDX_Radio(dx, kDragMode, multi_.drawMode);
    DDX_Check(dx, kRailings, multi_.railings);
    DDX_Check(dx, kLeftHandrail, multi_.leftHandrail);
    DDX_Check(dx, kRightHandrail, multi_.rightHandrail);
    DDX_Check(dx, kLeftWall, leftAgainstWall_);
    DDX_Check(dx, kRightWall, rightAgainstWall_);
    DDX_Check(dx, kMarkAscent, multi_.markAscent);
    // The values with rules change only through OnValueChanged.
    if (!dx.IsSaving()) {
        DDX_Text(dx, kWidth, multi_.flightWidth);
        DDX_Text(dx, kStepWidth, multi_.stepWidth);
        DDX_Text(dx, kRailHeight, multi_.railHeight);
        DDX_Text(dx, kRailWidth, multi_.railWidth);
        DDX_Text(dx, kRailOffset, multi_.railOffset);
        DDX_Text(dx, kRailStartExt, multi_.railStartExt);
        DDX_Text(dx, kRailEndExt, multi_.railEndExt);
        DDX_Text(dx, kCutHeight, multi_.cutHeight);
        DDX_Text(dx, kCutStep, multi_.cutStep);
    } else {
        // Set again after the base exchange, so that saving the controls cannot leave either view
        // off.
        values_.need2D = values_.need3D = 1;
    }
}

std::unique_ptr<AcDbEntity> CMultiStairCreateDlg::CreateEntity() {
    auto stair = std::make_unique<TDbMultiStair>();
    stair->setLayer(InitLayer(LAY_STAIR));
    return stair;
}

// The cast is unchecked: the entity must be a TDbMultiStair, such as CreateEntity makes.
void CMultiStairCreateDlg::SetEntityData(AcDbEntity& entity) {
    auto& stair = static_cast<TDbMultiStair&>(entity);
    stair.Set(kMultiRamp, values_.ascent != 0);
    // Slant and on-ground belong to ramps only; for a stair the entity's own flags are left as
    // they are, and LoadFromEntity likewise skips them.
    if (values_.ascent) {
        stair.Set(kMultiSlant, values_.slant != 0);
        stair.Set(kMultiOnGround, values_.onGround != 0);
    }
    stair.m_dElevation = values_.elevation.ToDouble();
    stair.m_dStairHeight = StairHeightValue();
    stair.m_dWidth = multi_.flightWidth.ToDouble();
    stair.m_dStepWidth = multi_.stepWidth.ToDouble();
    // The box holds a rounded text, so the step height is not read from it as the other sizes are.
    stair.m_dStepHeight = ExactStepHeight();
    stair.m_dRailHeight = multi_.railHeight.ToDouble();
    stair.m_dRailWidth = multi_.railWidth.ToDouble();
    stair.m_dRailOffset = multi_.railOffset.ToDouble();
    stair.Set(kMultiRailings, multi_.railings != 0);
    stair.m_nBaseSide = multi_.baseSide;
    stair.Set(kMultiLeftHandrail, multi_.leftHandrail != 0);
    stair.Set(kMultiRightHandrail, multi_.rightHandrail != 0);
    stair.Set(kMultiLeftBeam, values_.leftBeam != 0);
    stair.Set(kMultiRightBeam, values_.rightBeam != 0);
    stair.m_nFloorType = multi_.floorType;
    stair.Set(kMultiLeftAgainstWall, leftAgainstWall_ != 0);
    stair.Set(kMultiRightAgainstWall, rightAgainstWall_ != 0);
    stair.m_dRailStartExt = multi_.railStartExt.ToDouble();
    stair.m_dRailEndExt = multi_.railEndExt.ToDouble();
    // A ramp stores its cut as a height, a stair as a step number, matching whichever field
    // ShowRampControls shows.
    if (values_.ascent)
        stair.m_dCutHeight = multi_.cutHeight.ToDouble();
    else
        stair.SetSectStepNum(multi_.cutStep);
    stair.Set(kMultiAscentMark, multi_.markAscent != 0);
}

// Fills only the values, not the controls; they reach the window through the UpdateData(false) in
// OnInitDialog.
void CMultiStairCreateDlg::LoadFromEntity(const TDbMultiStair& stair) {
    values_.ascent = stair.Has(kMultiRamp);
    if (values_.ascent) {
        values_.slant = stair.Has(kMultiSlant);
        values_.onGround = stair.Has(kMultiOnGround);
    }
    values_.elevation = FormatNumberByLuprec(stair.m_dElevation);
    values_.stairHeight = FormatStairHeight(stair.m_dStairHeight, stair.GetTotalStepNum());
    multi_.flightWidth = FormatNumberByLuprec(stair.m_dWidth);
    multi_.railHeight = FormatNumberByLuprec(stair.m_dRailHeight);
    multi_.railWidth = FormatNumberByLuprec(stair.m_dRailWidth);
    multi_.stepWidth = FormatNumberByLuprec(stair.m_dStepWidth);
    // With the two decimals the dialog shows, so that the stair takes back its exact step height on OK.
    values_.stepHeight = FormatStepHeight(stair.m_dStepHeight);
    multi_.railOffset = FormatNumberByLuprec(stair.m_dRailOffset);
    multi_.railings = stair.Has(kMultiRailings);
    multi_.baseSide = stair.m_nBaseSide;
    multi_.leftHandrail = stair.Has(kMultiLeftHandrail);
    multi_.rightHandrail = stair.Has(kMultiRightHandrail);
    values_.leftBeam = stair.Has(kMultiLeftBeam);
    values_.rightBeam = stair.Has(kMultiRightBeam);
    multi_.floorType = stair.m_nFloorType;
    values_.stepNum = stair.GetTotalStepNum();
    leftAgainstWall_ = stair.Has(kMultiLeftAgainstWall);
    rightAgainstWall_ = stair.Has(kMultiRightAgainstWall);
    multi_.railStartExt = FormatNumberByLuprec(stair.m_dRailStartExt);
    multi_.railEndExt = FormatNumberByLuprec(stair.m_dRailEndExt);
    multi_.cutHeight = FormatNumberByLuprec(stair.m_dCutHeight);
    // With a step height of practically zero the division is skipped and the remembered cut step
    // stays.
    if (stair.m_dStepHeight > KyvGeLib::_DIST_SNAP)
        multi_.cutStep = static_cast<int>(stair.m_dCutHeight / stair.m_dStepHeight + 0.5);
    multi_.markAscent = stair.Has(kMultiAscentMark);
}

int CMultiStairCreateDlg::ShowMessage(const CString& text) {
    return MessageBox(text, kStairBoxCaption);
}

void CMultiStairCreateDlg::UpdateControls() {
    // Once the first segment is fixed, the controls are only rewritten from the values, so nothing
    // clicked or typed gets in.
    if (!paramsEditable_) return (void)UpdateData(false);
    CBaseStairDlg::UpdateControls();
}

void CMultiStairCreateDlg::ShowRampControls() {
    const bool ramp = values_.ascent != 0;
    Enable({kSlant, kOnGround}, ramp);
    Show({kCutStepLabel, kCutStep}, !ramp);
    Show({kCutHeightLabel, kCutHeight}, ramp);
}

void CMultiStairCreateDlg::OnInitDialog() {
    CBaseStairDlg::OnInitDialog();
    // Needed here because the click handler that otherwise swaps the ramp and stair controls has
    // not run yet.
    ShowRampControls();
    // A new stair's cut follows the kind's last cut step; an edited stair keeps its own cut.
    const double stepHeight = values_.stepHeight.ToDouble();
    // Only a new ramp gets its height from the step. A stair, new or edited, gets its step from
    // the height: 750 / 150 + 0.5 = 5.5, cut down to 5.
    if (values_.ascent && !editMode_)
        multi_.cutHeight = FormatNumberByLuprec(stepHeight * (multi_.cutStep - 0.5));
    else if (!values_.ascent && stepHeight > 0)
        multi_.cutStep = static_cast<int>(multi_.cutHeight.ToDouble() / stepHeight + 0.5);
    Item<CSpinButtonCtrl>(kCutStepSpin).SetRange(1, values_.stepNum);
    Enable(kRailings, multi_.leftHandrail || multi_.rightHandrail);
    if (editMode_) {
        // An edited stair already has its path, so there is no placing mode to choose.
        Show({kDragMode, kMatchMode}, false);
        Enable(kElevation, true);
    } else {
        Show({IDOK, IDCANCEL}, false);
    }
    UpdateData(false);
    // Stays last: until it is set OnValueChanged ignores every call, so filling the controls does
    // not count as input.
    initDone_ = true;
}

// Calculations with the stair height go through here, since the stored text may be the floor
// height entry; that entry is looked up at each call.
double CMultiStairCreateDlg::StairHeightValue() const {
    return values_.stairHeight == kFloorHeightEntry ? GetCurDwgFloorHeight() : values_.stairHeight.ToDouble();
}

bool CMultiStairCreateDlg::Differs(int id) const {
    if (id != kStairHeightCombo) return CBaseStairDlg::Differs(id);
    // Compared as numbers within the snap distance, so another spelling of the same height, such
    // as 3000.0 for 3000, is no change.
    return std::abs(GetText(id).ToDouble() - values_.stairHeight.ToDouble()) >= KyvGeLib::_DIST_SNAP;
}

// True means that the id has a rule here, not that the value was accepted: a refused value also
// returns true and refreshes the drag.
bool CMultiStairCreateDlg::OnValueChanged(int id, bool report) {
    if (!initDone_ || !Item(id).IsWindow() || inChange_) return false;
    // Rewriting a box or showing a message can move the focus and raise KillFocus again; the guard
    // turns such nested calls away and is lifted on return.
    const TPushValue<bool> guard(inChange_, true);
    if (!TakeStepField(id, report) && !TakeSizeField(id, report)) return false;
    msgShown_ = false;
    RefreshDrag();
    return true;
}

bool CMultiStairCreateDlg::TakeStepField(int id, bool report) {
    const CString text = GetText(id);
    switch (id) {
        case kStairHeightCombo:
            TakeTypedHeight(text, report);
            return true;
        case kStepHeight:
            TakeTypedStepHeight(text.ToDouble(), report);
            return true;
        case kStepNum:
            TakeTypedTotal(GetInt(id), report);
            return true;
        case kCutHeight:
            TakeCutHeight(text, report);
            return true;
        case kCutStep:
            TakeCutStep(GetInt(id), report);
            return true;
        default:
            return false;
    }
}

// A refused value shows its message and the field its previous value again. Beside the drawing the focus stays
// where the user took it; only the modal editor puts it back into a refused step field.
void CMultiStairCreateDlg::Restore(int id, const CString& message, const CString& kept, bool report, bool focus) {
    if (focus) return Refuse(id, message, kept, report);
    // Without a report the refused text stays in its box, and the stored value is untouched either
    // way.
    if (!report) return;
    msgShown_ = true;
    ShowMessage(message);
    SetText(id, kept);
}

void CMultiStairCreateDlg::RefuseStep(int id, const CString& message, const CString& kept, bool report) {
    Restore(id, message, kept, report, editMode_);
}

// The stair keeps its step number in a byte.
void CMultiStairCreateDlg::TakeTypedHeight(const CString& text, bool report) {
    const double stepHeight = values_.stepHeight.ToDouble();
    // The count is checked before TakeStairHeight, so a height that needs too many steps is
    // refused before anything is stored. With no step height yet there is nothing to count.
    if (stepHeight > 0 && RisersIn(text.ToDouble(), stepHeight) > kMaxFlightSteps)
        RefuseStep(kStairHeightCombo, L"踏步数太多!", values_.stairHeight, report);
    else if (const StairRefusal refusal = TakeStairHeight(text))
        RefuseStep(kStairHeightCombo, *refusal, values_.stairHeight, report);
}

void CMultiStairCreateDlg::TakeTypedStepHeight(double stepHeight, bool report) {
    const double height = StairHeightValue();
    // A step height of about zero is never divided by; it counts as 0 steps and falls to the
    // refusal for too few.
    const int n = std::abs(stepHeight) > KyvGeLib::_DIST_SNAP ? RisersIn(height, stepHeight) : 0;
    if (n > kMaxFlightSteps) return RefuseStep(kStepHeight, L"踏步数太多!", values_.stepHeight, report);
    if (n < kLeastFlightSteps)
        return RefuseStep(kStepHeight, L"新踏步高度将造成踏步数小于2，请重新输入或先增大梯段高度!", values_.stepHeight,
                          report);
    values_.stepNum = n;
    // The typed step height only decides the number of steps; the height is then divided evenly
    // among them. Typing 160 for 3000 means 18.75 steps, so with 19 the box would show about
    // 157.89.
    values_.stepHeight = FormatLength(height / n);
    SetText(kStepNum, Format(L"%d", n));
    SetText(kStepHeight, values_.stepHeight);
}

void CMultiStairCreateDlg::TakeTypedTotal(int n, bool report) {
    if (n > kMaxFlightSteps) return RefuseStep(kStepNum, L"踏步数太多!", Format(L"%d", values_.stepNum), report);
    if (n < kLeastFlightSteps) return RefuseStep(kStepNum, L"总踏步数至少为2!", Format(L"%d", values_.stepNum), report);
    values_.stepNum = n;
    // Here the stair height stands and the step height gives way: 25 steps in 3000 make it 120.
    // The range checks above also keep n from being zero.
    values_.stepHeight = FormatLength(StairHeightValue() / n);
    SetText(kStepHeight, values_.stepHeight);
}

// The plan cut, as a height within the stair or as the step it crosses; each follows the other.
void CMultiStairCreateDlg::TakeCutHeight(const CString& text, bool report) {
    const double height = text.ToDouble(), stepHeight = values_.stepHeight.ToDouble();
    // The cut must lie strictly inside the stair, neither at its foot nor at its top.
    if (height <= KyvGeLib::_DIST_SNAP || height >= StairHeightValue())
        return Restore(kCutHeight, L"剖切高度不正确!", multi_.cutHeight, report, false);
    multi_.cutHeight = text;
    // The step box needs no new text: it is hidden while the height is shown, and the ramp switch
    // fills it when it appears.
    if (stepHeight > 0) multi_.cutStep = RisersIn(height, stepHeight);
}

void CMultiStairCreateDlg::TakeCutStep(int step, bool report) {
    // The last step cannot be cut: with 20 steps, 1 to 19 are accepted.
    if (step <= 0 || step >= values_.stepNum)
        return Restore(kCutStep, L"剖切步数不正确!", Format(L"%d", multi_.cutStep), report, false);
    multi_.cutStep = step;
    // The cut runs through the middle of the step, as in the ramp switch, so converting back finds
    // the same step.
    multi_.cutHeight = FormatNumberByLuprec((step - 0.5) * values_.stepHeight.ToDouble());
}

bool CMultiStairCreateDlg::TakeSizeField(int id, bool report) {
    const CString text = GetText(id);
    const double v = text.ToDouble(), snap = KyvGeLib::_DIST_SNAP;
    switch (id) {
        case kWidth:
            Check(id, v > 0, L"梯段宽度太小!", report);
            return true;
        case kStepWidth:
            Check(id, v > snap, L"踏步宽度太小!", report);
            return true;
        case kRailHeight:
            Check(id, v > snap, L"输入的扶手高度不正确，请正确填写!", report);
            return true;
        case kRailWidth:
            Check(id, v > snap, L"输入的扶手宽度不正确，请正确填写!", report);
            return true;
        case kRailOffset:
            // Zero is a valid offset, so an empty box has to be refused by its own test. The upper
            // limit keeps the rail in its own half of the flight: below 600 for a width of 1200.
            Check(id, !text.IsEmpty() && v >= 0 && v < multi_.flightWidth.ToDouble() * 0.5,
                  L"输入的扶手距边不正确，请正确填写!", report);
            return true;
        // The two rail extensions have no range: the text is stored as typed.
        case kRailStartExt:
            multi_.railStartExt = text;
            return true;
        case kRailEndExt:
            multi_.railEndExt = text;
            return true;
        case kMarkAscent:
            multi_.markAscent = IsChecked(kMarkAscent);
            return true;
        default:
            return false;
    }
}

void CMultiStairCreateDlg::PickWidth() {
    // A modal editor has to hand control to the drawing for the prompt and take it back
    // afterwards, whatever the prompt returned; hence the pair of calls around it, completed
    // before the status is looked at.
    if (editMode_) {
        BeginEditorCommand();
        double width = 0;
        const int status = acedGetDist(nullptr, L"请输入楼梯的宽度：", width);
        CompleteEditorCommand();
        // A distance of nothing leaves the width as it was.
        if (status == RTNORM && width > 0) {
            // The picked width is put into the box and taken like a typed one, so the same rule
            // and message apply.
            SetText(kWidth, FormatLength(width));
            OnValueChanged(kWidth, true);
        }
        return;
    }
    if (!idle_) return (void)UpdateData(false);
    // The request is set before the prompt is interrupted, so that the command finds it as soon as
    // the prompt ends.
    pickWidth_ = true;
    ShowWindow(false);
    InterruptDrag(cancelByWidth_);
}

void CMultiStairCreateDlg::OnCancel() {
    if (editMode_) return CBaseStairDlg::OnCancel();
    // Beside the drawing the window is only marked as closed here; the destructor destroys it.
    closed_ = true;
}

void CMultiStairCreateDlg::OnEscape() {
    if (editMode_) {
        // Moving the focus to Cancel first makes the KillFocus handler see IDCANCEL and drop the
        // text being typed.
        Item(IDCANCEL).SetFocus();
        return CBaseStairDlg::OnEscape();
    }
    OnClose();
}

// Beside the drawing both interrupt flags are cleared before closing, so that the end of the
// prompt is not mistaken for a width request or a change of mode.
void CMultiStairCreateDlg::OnClose() {
    // In the editor the close box and Esc are Cancel: the box being typed into is left for Cancel, which takes nothing.
    if (editMode_)
        Item(IDCANCEL).SetFocus();
    else
        cancelByWidth_ = cancelByMode_ = false;
    CBaseStairDlg::OnClose();
}
