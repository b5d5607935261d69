/*
 * Gives the stair dialogs their common fields, the rule tying stair height, step height and step
 * count together, and the undoing of refused entries. OnValueChanged passes a typed value to a
 * Take method, which tries it on a StairRise made from values_ and either stores the result or
 * returns a message for Refuse. Entering a field makes Remember store a snapshot, from which
 * Refuse undoes what prefixes of the refused text had changed. inChange_ keeps texts written by
 * the handlers from being taken as typing. DrawingUnitsScope converts between the millimetres kept
 * between runs and the drawing's units.
 */
#include "module/stairs/base_stair_dlg.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "host/editor/prompts.h"
#include "host/editor/reader.h"
#include "host/geometry/point.h"
#include "host/ui/template.h"
#include "module/app/input.h"
#include "module/app/number_fields.h"
#include "module/stairs/stair_command.h"
#include "package/entities/stairs/cross_stair_params.h"
#include "package/entities/stairs/flights.h"
#include "package/services/config.h"
#include "package/services/layers.h"
#include "package/services/scoped.h"

using namespace stair_controls;

namespace {

// The decimals that a whole millimetre takes in the drawing's units.
int MillimetreDecimals() {
    // A factor of 0.001 gives 3 decimals and 0.1 gives 1. A factor of 1 or more needs none.
    const double factor = DocGetUnitFactor();
    return factor < 1 ? static_cast<int>(std::lround(-std::log10(factor))) : 0;
}

CString FormatFixed(double value, int decimals) {
    return Format(CString(L"%.") + Format(L"%d", decimals) + L"f", value);
}

// Drops the trailing zeros of the decimals, and the point when none is left.
CString TrimZeros(CString text) {
    // Without a point the zeros are significant: "3000" must not become "3". With one, the loop
    // stops at the point at the latest, as in "150.00", which ends as "150".
    if (text.Find(L'.') >= 0) {
        while (text.Right(1) == L"0")
            text = text.Left(text.GetLength() - 1);
        if (text.Right(1) == L".") text = text.Left(text.GetLength() - 1);
    }
    // A tiny negative value is printed as "-0.00" and trimmed to "-0", which is shown as a plain
    // zero.
    return text == L"-0" ? CString(L"0") : text;
}

// A length as short as it can be written, rounded to a hundredth of a millimetre.
CString FormatShort(double value, double factor) {
    // At a factor of 0.001 the step is 0.00001, so 0.15 is printed with five decimals as "0.15000"
    // and trimmed to "0.15".
    const double step = 0.01 * factor;
    const double rounded = std::round(value / step) * step;
    return TrimZeros(FormatFixed(rounded, 2 + MillimetreDecimals()));
}

// In a drawing counted in larger units than the millimetre, the decimals that keep hundredths of a millimetre are
// mostly zeros: there a length shows the fewest that keep its value.
CString FormatInUnits(double value, int decimals) {
    // With millimetres nothing is trimmed, so FormatLength shows 150 as "150.00". At a factor of
    // 0.001 it prints 0.15 as "0.15000" and trims that to "0.15".
    const int extra = MillimetreDecimals();
    const CString text = FormatFixed(value, decimals + extra);
    return extra > 0 ? TrimZeros(text) : text;
}

}  // namespace

CString FormatLength(double length) {
    return FormatInUnits(length, 2);
}

CString FormatWholeMillimetres(double length) {
    return FormatInUnits(length, 0);
}

double LeastStairwell(int flights) {
    return LeastStairwell(flights, DocGetUnitFactor());
}

CString FormatStepHeight(double height) {
    return FormatLength(height);
}

CString FormatStairHeight(double height) {
    return MillimetreDecimals() > 0 ? FormatLength(height) : FormatNumberByLuprec(height);
}

// The short form is used only if the step height worked out from it reads the same as the real
// one. If 3000.4 is shortened to "3000" over 20 risers, the steps would read 150.00 instead of
// 150.02, so "3000.40" is returned.
CString FormatStairHeight(double height, int risers) {
    const CString shown = FormatStairHeight(height);
    if (risers > 0 && FormatStepHeight(shown.ToDouble() / risers) != FormatStepHeight(height / risers))
        return FormatLength(height);
    return shown;
}

// Converts the shared elevation and rise figures as well as the kind's own lengths, so a
// StairValuesSwap has to be in place before it. With a factor of 1 nothing is recorded and the
// destructor has nothing to do.
DrawingUnitsScope::DrawingUnitsScope(std::initializer_list<CString*> lengths, std::initializer_list<double*> numbers)
    : factor_(DocGetUnitFactor()) {
    if (factor_ == 1) return;
    Keep(&g_stairValues.elevation);
    Keep(&g_stairValues.stairHeight);
    Keep(&g_stairValues.stepHeight);
    for (CString* value : lengths)
        Keep(value);
    numbers_ = numbers;
    for (double* number : numbers_)
        *number *= factor_;
}

// For lengths of the kind alone: the shared g_stairValues are left unconverted.
DrawingUnitsScope::DrawingUnitsScope(OwnOnly, std::initializer_list<CString*> lengths) : factor_(DocGetUnitFactor()) {
    if (factor_ == 1) return;
    for (CString* value : lengths)
        Keep(value);
}

// Remembers the millimetre text beside the converted one, for the destructor to compare. An empty
// text stays empty and is not recorded.
void DrawingUnitsScope::Keep(CString* value) {
    if (value->IsEmpty()) return;
    const CString shown = FormatShort(value->ToDouble() * factor_, factor_);
    texts_.push_back({value, *value, shown});
    *value = shown;
}

// A text that still reads as it was shown gets its old millimetres back digit for digit, so
// opening and closing a dialog does not wear values down by rounding. A changed one is divided by
// the factor: "0.175" at 0.001 becomes "175". An emptied one stays empty.
DrawingUnitsScope::~DrawingUnitsScope() {
    for (const Kept& kept : texts_) {
        if (*kept.value == kept.shown)
            *kept.value = kept.millimetres;
        else if (!kept.value->IsEmpty())
            *kept.value = FormatShort(kept.value->ToDouble() / factor_, 1);
    }
    for (double* number : numbers_)
        *number /= factor_;
}

CBaseStairDlg::CBaseStairDlg(int templateId, CWnd* parent)
    : CObjPreviewDlg(templateId, parent), values_(g_stairValues), templateId_(templateId) {
    OnClick({kNoCut, kLowerCut, kDoubleCut, kUpperCut, kLeftBeam, kRightBeam}, [this] { UpdatePreview(); });
    // UpdateControls is virtual, so these clicks run the kind's own version where it has one.
    OnClick({kNeed2D, kNeed3D, kSlant, kAscent}, [this] { UpdateControls(); });
    // Typing in either box updates the other at once; a refusal waits until the box is left.
    for (const int id : {kStepHeight, kStepNum})
        OnChange(id, [this, id] {
            if (CanTakeChange(id) && TakesWhileTyped(id, GetText(id))) OnValueChanged(id, false);
        });
    TakeWhenLeft({kStairHeight, kStepHeight, kStepNum});
    // Enter takes the step height with its messages while the caret stays in the box.
    OnKey(kStepHeight, VK_RETURN, [this] { OnValueChanged(kStepHeight, true); });
}

void CBaseStairDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Control(dx, kPreview, preview_);
    DDX_Text(dx, kElevation, values_.elevation);
    DDX_Check(dx, kNeed2D, values_.need2D);
    DDX_Check(dx, kNeed3D, values_.need3D);
    DDX_Check(dx, kLeftBeam, values_.leftBeam);
    DDX_Check(dx, kRightBeam, values_.rightBeam);
    DDX_Radio(dx, kNoCut, values_.sectionType);
    DDX_Check(dx, kAscent, values_.ascent);
    DDX_Check(dx, kSlant, values_.slant);
    DDX_Check(dx, kOnGround, values_.onGround);
    // These three change only through OnValueChanged.
    if (!dx.IsSaving()) {
        DDX_Text(dx, kStairHeight, values_.stairHeight);
        DDX_Text(dx, kStepHeight, values_.stepHeight);
        DDX_Text(dx, kStepNum, values_.stepNum);
    }
}

void CBaseStairDlg::SetEntityData(AcDbEntity& entity) {
    auto& stair = static_cast<TDbStair&>(entity);
    if (values_.need2D) {
        // The radio index counts from 0 and the flag from 1: the first button, no cut, is stored
        // as 1. GetEntityData subtracts the 1 again.
        stair.Set2DFlag(values_.sectionType + 1);
        stair.SetSectionPos(0, sectionPos0_);
        stair.SetSectionPos(1, sectionPos1_);
    } else {
        stair.Set2DFlag(kStairNo2D);
    }
    stair.Set3DFlag(values_.need3D ? kStairHas3D : 0);
    stair.SetSideBeam(0, values_.leftBeam);
    stair.SetSideBeam(1, values_.rightBeam);
    stair.SetElevation(values_.elevation.ToDouble());
    stair.SetOnGround(values_.onGround);
    stair.SetAscent(values_.ascent);
    stair.SetSlant(values_.slant);
    // The rise is rebuilt from the exact step height. With 3000 over 18 risers the field shows
    // 166.67, and multiplying that would give 3000.06; the unrounded 166.666... gives 3000 again.
    stair.SetRise(StairRise(ExactStepHeight() * values_.stepNum, values_.stepNum));
}

void CBaseStairDlg::GetEntityData(const AcDbEntity& entity) {
    const auto& stair = static_cast<const TDbStair&>(entity);
    values_.need2D = stair.Get2DFlag() != kStairNo2D;
    // A stair without a plan has no cut to load, so the last chosen one stays.
    if (values_.need2D) values_.sectionType = stair.Get2DFlag() - 1;
    values_.need3D = stair.Has3D();
    values_.leftBeam = stair.GetSideBeam(0);
    values_.rightBeam = stair.GetSideBeam(1);
    values_.elevation = FormatNumberByLuprec(stair.GetElevation());
    values_.stairHeight = FormatStairHeight(stair.GetStairHeight(), stair.Rise().Steps());
    sectionPos0_ = stair.GetSectionPos(0);
    sectionPos1_ = stair.GetSectionPos(1);
    values_.ascent = stair.IsAscent();
    values_.onGround = stair.IsOnGround();
    values_.slant = stair.HasSlant();
    // A ramp's steps are not loaded here, so the remembered ones stay. A kind that wants them
    // calls LoadRampSteps as well.
    if (!stair.IsAscent()) {
        const StairRise rise = stair.Rise();
        values_.stepNum = rise.Steps();
        values_.stepHeight = FormatStepHeight(rise.StepHeight());
    }
}

void CBaseStairDlg::LoadRampSteps(const TDbStair& stair) {
    if (!stair.IsAscent()) return;
    const StairRise rise = stair.Rise();
    values_.stepNum = rise.Steps();
    values_.stepHeight = FormatStepHeight(rise.StepHeight());
}

bool CBaseStairDlg::TakesWhileTyped(int, const CString& text) const {
    return !text.IsEmpty();
}

// Typing "12" passes through "1", which is too few steps, so "1" waits until the text grows or the
// box is left. The step height is not taken while typing under this rule.
bool CBaseStairDlg::StepCountWhileTyped(int id, const CString& text) {
    return id == kStepNum && !text.IsEmpty() && text != L"1";
}

int CBaseStairDlg::ShowMessage(const CString& text) {
    return AfxMessageBox(text);
}

void CBaseStairDlg::UpdateControls() {
    // Saved before UpdateData overwrites them, so that clearing the last of the two checks can be
    // undone in the values and on the screen.
    const int need2D = values_.need2D;
    const int need3D = values_.need3D;
    UpdateData();
    Enable({kSlant, kOnGround}, values_.ascent != 0);
    if (!values_.need2D && !values_.need3D) {
        ShowMessage(L"三维和二维至少选其一!");
        values_.need2D = need2D;
        values_.need3D = need3D;
        SetCheck(kNeed2D, need2D);
        SetCheck(kNeed3D, need3D);
    }
    Enable({kNoCut, kLowerCut, kDoubleCut, kUpperCut}, values_.need2D != 0);
    UpdatePreview();
}

// A silent refusal changes nothing, so a half-typed text stays in the field. A reported one shows
// the message, puts back the accepted state and leaves the field focused and selected for a new
// entry.
void CBaseStairDlg::Refuse(int id, const CString& message, const CString& kept, bool report) {
    if (!report) return;
    // Tells the next ChangeDone that this entry ended in a message, so that it does not interrupt
    // the drag.
    msgShown_ = true;
    ShowMessage(message);
    // What its prefixes changed on the way goes back with the field's text as it was entered; a value refused with
    // nothing taken before it shows what the kind keeps.
    const auto entered = entered_.find(id);
    const bool restore = entered != entered_.end() && TakenSince(entered->second, id);
    // Copied now because RestoreEntered erases the snapshot this text comes from, and because kept
    // may refer to a value that the restoring overwrites.
    const CString shown = restore && entered->second.shown.contains(id) ? entered->second.shown.at(id) : kept;
    if (restore) RestoreEntered(id);
    // RestoreEntered leaves out the field itself, so its text is written here.
    SetText(id, shown);
    if (restore) BroughtBack();
    // The field is entered again.
    Remember(id);
    Item(id).SetFocus();
    Item<CEdit>(id).SetSel(0, -1);
    // Read by OnOK: leaving the field for the OK button brings up the refusal first, and the click
    // must not then close the dialog.
    refusedId_ = id;
}

void CBaseStairDlg::OnOK() {
    // The mark is cleared as it is read, so one refusal holds back one OK at most, and only while
    // the refused field still has the focus.
    const int refused = std::exchange(refusedId_, 0);
    if (refused && Item(refused).IsWindow() && Item(refused).HasFocus()) return;
    CObjPreviewDlg::OnOK();
}

StairRise CBaseStairDlg::Rise() const {
    return {values_.stairHeight.ToDouble(), values_.stepNum, RiseTexts()};
}

double CBaseStairDlg::ExactStepHeight() const {
    // The field shows the step height rounded; a stair takes it as its height over its risers when that is what
    // is shown, and as typed otherwise.
    const double exact = Rise().StepHeight();
    return FormatStepHeight(exact) == values_.stepHeight ? exact : values_.stepHeight.ToDouble();
}

// While the step height is being typed writeStepHeight is false: values_ gets the resulting
// height, but the box is not rewritten under the caret.
void CBaseStairDlg::ShowRise(const StairRise& rise, bool writeStepHeight) {
    values_.stepNum = rise.Steps();
    values_.stepHeight = FormatStepHeight(rise.StepHeight());
    SetText(kStepNum, Format(L"%d", values_.stepNum));
    if (writeStepHeight) SetText(kStepHeight, values_.stepHeight);
}

// The value is tried on a local StairRise, so a refusal leaves values_ untouched. The other Take
// methods work the same way.
StairRefusal CBaseStairDlg::TakeStairHeight(const CString& text) {
    StairRise rise = Rise();
    if (StairRefusal refusal = rise.TakeHeight(text.ToDouble())) return refusal;
    values_.stairHeight = text;
    ShowRise(rise, true);
    return std::nullopt;
}

StairRefusal CBaseStairDlg::TakeStepHeight(double height, bool writeBack) {
    StairRise rise = Rise();
    if (StairRefusal refusal = rise.TakeStepHeight(height)) return refusal;
    ShowRise(rise, writeBack);
    return std::nullopt;
}

StairRefusal CBaseStairDlg::TakeStepNum(int steps) {
    StairRise rise = Rise();
    if (StairRefusal refusal = rise.TakeSteps(steps)) return refusal;
    // A count beyond the most is shown as the most; one that is taken as typed is left as it is typed.
    const bool clipped = rise.Steps() != steps;
    values_.stepNum = rise.Steps();
    values_.stepHeight = FormatStepHeight(rise.StepHeight());
    if (clipped) SetText(kStepNum, Format(L"%d", values_.stepNum));
    SetText(kStepHeight, values_.stepHeight);
    return std::nullopt;
}

// For dialogs that do not offer the ramp choices: an edited stair keeps those of its original, and
// a new one, or one with no original, gets all three off.
void CBaseStairDlg::KeepRampOf(TDbStairBase& stair, const TDbStairBase* original) const {
    const bool keep = editing_ && original;
    stair.SetAscent(keep && original->IsAscent());
    stair.SetSlant(keep && original->HasSlant());
    stair.SetOnGround(keep && original->IsOnGround());
}

// The modeless dialog does not close itself while its command runs. It sets closed_ and sends Esc
// to end the drag; the command that owns the dialog reads closed_ and stops.
void CBaseStairDlg::OnClose() {
    if (editing_ || !IsModeless()) return CObjPreviewDlg::OnClose();
    closing_ = true;
    closed_ = true;
    SendCommandToExecute(L"\x1b");
}

bool CBaseStairDlg::IsInterruptPending() const {
    return std::ranges::any_of(interrupts_, [](const bool* flag) { return *flag; });
}

// Raises the flag that tells the command why its drag ends, then sends Esc. While one flag is up
// no second Esc is sent, since that could cancel more than the drag. In the editor, or between two
// drags, there is nothing to interrupt.
void CBaseStairDlg::InterruptDrag(bool& flag) {
    if (editing_ || !IsModeless() || betweenDrags_ || IsInterruptPending()) return;
    flag = true;
    SendCommandToExecute(L"\x1b");
}

void CBaseStairDlg::TakePicked(int id, const CString& text) {
    // The command calls this with no drag running, so the change must not send an Esc.
    // OnValueChanged may reach InterruptDrag, which this flag holds back.
    betweenDrags_ = true;
    SetText(id, text);
    OnValueChanged(id, true);
    betweenDrags_ = false;
}

// A change that ended in a message was not taken, so the drag goes on with the old values. The
// mark covers one change and is cleared here.
void CBaseStairDlg::ChangeDone(bool& flag) {
    if (msgShown_) {
        msgShown_ = false;
        return;
    }
    InterruptDrag(flag);
}

// True means that the id belongs to the base class, whether or not the value was taken. The guard
// is needed because taking one box writes the others, and their change events come back here.
bool CBaseStairDlg::OnValueChanged(int id, bool report) {
    if (!Item(id).IsWindow() || inChange_) return false;
    const TPushValue<bool> guard(inChange_, true);
    const CString text = GetText(id);
    switch (id) {
        case kStairHeight:
            if (const StairRefusal refusal = TakeStairHeight(text))
                Refuse(id, *refusal, values_.stairHeight, report);
            else
                UpdatePreview();
            return true;
        case kStepHeight:
            // report also serves as writeBack: on leaving the box or pressing Enter the step
            // height is rewritten as it came out, but not during typing.
            if (const StairRefusal refusal = TakeStepHeight(text.ToDouble(), report))
                Refuse(id, *refusal, values_.stepHeight, report);
            else
                UpdatePreview();
            return true;
        case kStepNum:
            if (const StairRefusal refusal = TakeStepNum(GetInt(id)))
                Refuse(id, *refusal, Format(L"%d", values_.stepNum), report);
            else
                UpdatePreview();
            return true;
        default:
            return false;
    }
}

// Lends the kind's own rise figures to g_stairValues for the dialog's lifetime. The same three
// swaps in the destructor store the edited figures with the kind and give the other kinds theirs
// back. Elevation, cuts and checks stay shared.
StairValuesSwap::StairValuesSwap(StairValues& kept) : kept_(kept) {
    std::swap(kept_.stairHeight, g_stairValues.stairHeight);
    std::swap(kept_.stepHeight, g_stairValues.stepHeight);
    std::swap(kept_.stepNum, g_stairValues.stepNum);
}

StairValuesSwap::~StairValuesSwap() {
    std::swap(kept_.stairHeight, g_stairValues.stairHeight);
    std::swap(kept_.stepHeight, g_stairValues.stepHeight);
    std::swap(kept_.stepNum, g_stairValues.stepNum);
}

void CBaseStairDlg::OnInitDialog() {
    CObjPreviewDlg::OnInitDialog();
    // An entry chosen from a combo's list is taken at once: a value typed after it and refused brings it back. Here,
    // after the kinds' own handlers, which take the chosen entry.
    if (!selectRemembers_) {
        selectRemembers_ = true;
        On(std::vector<int>(remembered_.begin(), remembered_.end()), ui::Event::Select,
           [this](ui::EventArgs& e) { Remember(e.id); });
    }
    Item<CSpinButtonCtrl>(kStepNumSpin).SetRange(2, kMostSpunSteps);
    UpdateControls();
    UpdatePreview();
    // Comes last because a kind's UpdateControls may write the fields from values_ again, which
    // would bring the elevation back.
    if (noElevation_) {
        SetText(kElevation, L"");
        Enable(kElevation, false);
    }
}

// Each non-empty text is tried silently as it is typed, and the final one is judged with messages
// when the field is left. An emptied field is thus judged only on leaving.
void CBaseStairDlg::WireRule(int id) {
    OnChange(id, [this, id] {
        if (!GetText(id).IsEmpty()) OnValueChanged(id, false);
    });
    TakeWhenLeft(id);
}

void CBaseStairDlg::TakeWhenLeft(const ui::Ids& ids) {
    On(ids, ui::Event::KillFocus, [this](ui::EventArgs& e) {
        // Moving to Cancel takes nothing and shows no message. A field that was only passed
        // through is not taken either, so the rounded text of a step height does not replace the
        // exact one.
        if (e.otherId != IDCANCEL && Differs(e.id)) OnValueChanged(e.id, true);
    });
    RememberOnEntry(ids);
}

// Only the address is stored, so the value has to live as long as the dialog's handlers.
void CBaseStairDlg::Keep(int id, CString& value) {
    texts_[id] = &value;
    RememberOnEntry(id);
}

void CBaseStairDlg::KeepCount(int id, int& value) {
    counts_[id] = &value;
    RememberOnEntry(id);
}

void CBaseStairDlg::RememberOnEntry(const ui::Ids& ids) {
    On(ids, ui::Event::SetFocus, [this](ui::EventArgs& e) { Remember(e.id); });
    // OnInitDialog wires the Select handlers from this set, once, so fields have to be registered
    // before it runs.
    for (const int id : ids)
        remembered_.insert(id);
}

namespace {
void EditsOf(const ui::Node& node, std::vector<int>& ids) {
    // Labels count too, as a rule may show a result in one, and a refusal has to put that back as
    // well.
    const bool shows = node.kind == ui::Kind::Edit || node.kind == ui::Kind::Combo || node.kind == ui::Kind::Label;
    if (shows && node.id != ui::kNoId) ids.push_back(node.id);
    for (const ui::Node& child : node.children)
        EditsOf(child, ids);
}
}  // namespace

// Stores the state before the field is edited: the shared values, the kind's own, the registered
// texts and counts, and what the controls show. The ids come from the dialog template and are
// collected once. A new entry into the same field replaces its older snapshot.
void CBaseStairDlg::Remember(int id) {
    if (shownIds_.empty())
        if (const ui::Template* layout = ui::FindTemplate(templateId_)) EditsOf(layout->content, shownIds_);
    Entered entered{values_, {}, {}, {}, OwnValues()};
    for (const auto& [field, text] : texts_)
        entered.texts[field] = *text;
    for (const auto& [field, count] : counts_)
        entered.counts[field] = *count;
    for (const int field : shownIds_)
        if (Item(field).IsWindow()) entered.shown[field] = GetText(field);
    entered_[id] = std::move(entered);
}

bool CBaseStairDlg::TakenSince(const Entered& entered, int id) const {
    // A refused value shows again what the kind keeps for the field, unless a prefix was taken on the way, or
    // changed what follows from the field.
    if (entered.prefixTaken) return true;
    if (entered.values.stepHeight != values_.stepHeight || entered.values.stepNum != values_.stepNum) return true;
    // The field itself is skipped here and below, because its own text differs merely by being
    // typed. What counts is whether something else moved with it.
    for (const auto& [field, text] : entered.texts)
        if (field != id && *texts_.at(field) != text) return true;
    for (const auto& [field, count] : entered.counts)
        if (field != id && *counts_.at(field) != count) return true;
    for (const auto& [field, text] : entered.shown)
        if (field != id && Item(field).IsWindow() && GetText(field) != text) return true;
    return false;
}

void CBaseStairDlg::RestoreEntered(int id) {
    const auto found = entered_.find(id);
    if (found == entered_.end()) return;
    // Moved out before erasing, as the erase would destroy the snapshot still being read.
    const Entered entered = std::move(found->second);
    entered_.erase(found);
    // The texts written below raise change events, which would otherwise be taken as new entries
    // and alter the values just restored.
    const TPushValue<bool> quiet(inChange_, true);
    values_ = entered.values;
    if (entered.own.has_value()) SetOwnValues(entered.own);
    for (const auto& [field, text] : entered.texts)
        *texts_.at(field) = text;
    for (const auto& [field, count] : entered.counts)
        *counts_.at(field) = count;
    for (const auto& [field, text] : entered.shown)
        if (field != id && GetText(field) != text) SetText(field, text);
}

// Texts written while the dialog is still being set up are not typing, so nothing is taken until
// the windows exist and initDone_ is set.
bool CBaseStairDlg::CanTakeChange(int id) const {
    return Item(kPreview).IsWindow() && IsWindow() && initDone_ && Item(id).IsWindow();
}

void CBaseStairDlg::Field(int id, CString& value) {
    Keep(id, value);
    WireRule(id);
}

void CBaseStairDlg::Count(int id, int& value) {
    KeepCount(id, value);
    WireRule(id);
}

void CBaseStairDlg::LoadRuleFields() {
    for (const auto& [id, text] : texts_)
        SetText(id, *text);
    for (const auto& [id, count] : counts_)
        SetText(id, Format(L"%d", *count));
}

void CBaseStairDlg::WriteField(int id) {
    if (const auto text = texts_.find(id); text != texts_.end()) SetText(id, *text->second);
    if (const auto count = counts_.find(id); count != counts_.end()) SetText(id, Format(L"%d", *count->second));
}

// The field must have been registered with Keep, or at() throws. Suppose it held 900 and a typed
// "5" was taken silently, which marks the snapshot: if "5x" is refused on leaving, Refuse goes
// back to the 900 of the snapshot and not to the 5.
bool CBaseStairDlg::Check(int id, bool valid, const wchar_t* message, bool report) {
    CString& kept = *texts_.at(id);
    if (!valid) {
        Refuse(id, message, kept, report);
        return false;
    }
    kept = GetText(id);
    if (!report) PrefixTaken(id);
    return true;
}

void CBaseStairDlg::PrefixTaken(int id) {
    if (const auto entered = entered_.find(id); entered != entered_.end()) entered->second.prefixTaken = true;
}

bool CBaseStairDlg::CheckRailExtension(int id, const CString& text, double least, const wchar_t* tooShort,
                                       bool report) {
    // What is no number, or a number beyond any building, is refused as every guarded field refuses it.
    if (const CString fault = NumberFault(text, NumberRange::Any); !fault.IsEmpty())
        return Check(id, false, fault.GetString(), report);
    const StairRefusal refusal = RailExtensionRefusal(ParseNumber(text.Trimmed()), least, tooShort);
    return Check(id, !refusal, refusal ? refusal->GetString() : L"", report);
}

// Returns the refusal instead of showing it, for callers that store the value themselves. The take
// rule runs only on a text in which NumberFault finds nothing wrong.
StairRefusal CBaseStairDlg::ExtensionRefusal(const CString& text,
                                             const std::function<StairRefusal(std::optional<double>)>& take) {
    const CString fault = NumberFault(text, NumberRange::Any);
    return fault.IsEmpty() ? take(ParseNumber(text.Trimmed())) : StairRefusal(fault);
}

void CBaseStairDlg::RefuseCount(int id, const CString& message, int kept, bool report) {
    Refuse(id, message, Format(L"%d", kept), report);
}

// Lengths are compared as numbers within the snap distance, so "150.0" over a kept "150" is no
// change. An id not known here counts as changed, so its value is taken again.
bool CBaseStairDlg::Differs(int id) const {
    const double typed = GetText(id).ToDouble();
    const auto differs = [typed](const CString& kept) {
        return std::abs(typed - kept.ToDouble()) >= KyvGeLib::_DIST_SNAP;
    };
    // A text that is no number was never taken, whatever number it reads as.
    if (const auto text = texts_.find(id); text != texts_.end())
        return !ParseNumber(GetText(id).Trimmed()) || differs(*text->second);
    if (const auto count = counts_.find(id); count != counts_.end()) return GetInt(id) != *count->second;
    switch (id) {
        case kStepNum:
            return GetInt(id) != values_.stepNum;
        case kStepHeight:
            return differs(values_.stepHeight);
        case kStairHeightList:
            return differs(values_.stairHeight);
        default:
            return true;
    }
}

void CBaseStairDlg::WriteWellOfTwo(int id, const CString& stairwell, const CString& width, CString& well) {
    well = FormatNumberByLuprec(SideBySideFlights(stairwell.ToDouble(), width.ToDouble(), DocGetUnitFactor()).Well());
    SetText(id, well);
}

// Serves both pick buttons: spaceId tells the stairwell from the flight width, and each is checked
// against the present value of the other. In a stairwell of 2600 a width of 1300 fits and 1301 is
// refused, before the field is touched.
void CBaseStairDlg::PickWidthOfTwo(int id, int spaceId, const CString& stairwell, const CString& width,
                                   const wchar_t* narrowStairwell, const wchar_t* wideFlight) {
    const bool space = id == spaceId;
    const std::optional<double> picked =
        PickDistance(space ? L"\n楼梯间宽度" : L"\n梯段宽度", space ? stairwell : width);
    if (!picked) return;
    const SideBySideFlights flights(stairwell.ToDouble(), width.ToDouble(), DocGetUnitFactor());
    if (space && *picked < flights.LeastStairwell()) return (void)ShowMessage(narrowStairwell);
    if (!space && 2 * *picked > flights.Stairwell()) return (void)ShowMessage(wideFlight);
    SetText(id, FormatLength(*picked));
    OnValueChanged(id, true);
}

// Runs a kind's own rule under the shared guard, so that fields written by take do not start
// further changes. The preview is redrawn only if take accepted the value.
bool CBaseStairDlg::TakeChange(int id, const std::function<bool()>& take) {
    if (inChange_ || !CanTakeChange(id)) return false;
    const TPushValue<bool> guard(inChange_, true);
    if (take()) UpdatePreview();
    return false;
}

void CBaseStairDlg::DigitsOnly(std::initializer_list<int> ids) {
    // Neither a minus sign nor a decimal point can be typed. The controls must exist already, so
    // this belongs after their creation.
    for (const int id : ids)
        Item<CEdit>(id).SetCharFilter(
            [](const CString&, int, wchar_t typed) { return typed >= L'0' && typed <= L'9'; });
}

void CBaseStairDlg::PrepareNewStair(TDbStairBase& stair) const {
    // A new stair's own defaults are millimetres; the fields that no control of the dialog writes follow the drawing.
    if (const double factor = DocGetUnitFactor(); factor != 1) stair.transformBy(AcGeMatrix3d::scaling(factor));
    stair.setLayer(InitLayer(LAY_STAIR));
    AnnotateNewStair(stair);
    // The preview's arrows stand on the dimension layer; the command gives a placed stair its own.
    stair.SetLayerArrow(InitLayer(LAY_OTHER_DIM));
    stair.SetLayoutRotation(0);
}

// With both checks off the answer is plan and model, the same as with both on, so that there is
// always something to draw.
int CBaseStairDlg::DisplayMode() const {
    if (values_.need2D && values_.need3D) return kPlanAndModel;
    return values_.need2D ? kPlanOnly : values_.need3D ? kModelOnly : kPlanAndModel;
}

// Each check is cleared only by the mode that excludes it, so plan and model sets both and
// DisplayMode gives the same mode back.
void CBaseStairDlg::LoadDisplayMode(int mode) {
    values_.need2D = mode != kModelOnly;
    values_.need3D = mode != kPlanOnly;
}

// The current value appears in the prompt only. Enter, like Esc, returns nothing, and the caller
// leaves its value alone. The editor command is completed before the status is checked, so the
// dialog comes back in either case.
std::optional<double> CBaseStairDlg::PickDistance(const wchar_t* prompt, const CString& current) {
    BeginEditorCommand();
    double distance = 0;
    acedInitGet(RSG_NOZERO | RSG_NONEG | RSG_2D);
    const int status =
        acedGetDist(nullptr, CString(prompt) + L"<" + FormatNumberByLuprec(current.ToDouble()) + L">:", distance);
    CompleteEditorCommand();
    if (status != RTNORM) return std::nullopt;
    return distance;
}
