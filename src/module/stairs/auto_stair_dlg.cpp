/*
 * Edits an escalator or moving walk whose values live as strings in auto_ and, for the ramp and
 * display checks, in the base class's values_. Typing goes through OnValueChanged, where an
 * EscalatorParams judges the text and only accepted text reaches auto_. The buttons and checks go
 * through UpdateControls, which reads the controls, sets which of them can be used and writes the
 * fields out again. Params rebuilds the parameters from the strings, for the computed figures as
 * for SetEntityData. GetEntityData loads a placed stair and sets editing_, which OnInitDialog
 * reads, so it has to run before the dialog is shown.
 */
#include "module/stairs/auto_stair_dlg.h"

#include <cmath>

#include "host/editor/prompts.h"
#include "module/app/input.h"
#include "module/stairs/stair_command.h"
#include "package/entities/stairs/escalator.h"
#include "package/services/config.h"
#include "package/services/scoped.h"

using namespace stair_controls;
using namespace auto_stair_controls;

namespace {

// No field asks for the balustrades' handrail width.
constexpr double kHandrailWidth = 60;

}  // namespace

// Members are built in the order the header declares them: swap_ puts this kind's own rise figures
// into g_stairValues before units_ scales those figures to the drawing's units. Destruction runs
// the other way round, so the figures are millimetres again when they are swapped back.
CAutoStairDlg::CAutoStairDlg(CWnd* parent)
    : CBaseStairDlg(IDD_AUTO_STAIR, parent), swap_(g_autoStairValues.steps), auto_(g_autoStairValues) {
    OnClick({kAscent, kGround, kMiddle, kTop, kArrow, kSameDir, kSingle, kDouble, kSideBySide, kCrossing, kHole},
            [this] { UpdateControls(); });
    for (const int id : std::initializer_list<int>{kRise, kSlabDist, kStepDist, kSpace, kWidth, kWalkLength, kAngle})
        OnChange(id, [this, id] { OnValueChanged(id, false); });
    // A value that its rule refused shows the last accepted one again when the field is left.
    On({kRise, kSlabDist, kStepDist, kSpace, kWidth, kWalkLength, kAngle}, ui::Event::KillFocus,
       [this](ui::EventArgs& e) {
           if (GetText(e.id) != Kept(e.id)) SetText(e.id, Kept(e.id));
       });
    // The chosen entry is read from the list by its index and goes straight into auto_.angle,
    // without TakeAngle.
    OnSelect(kAngle, [this] {
        CComboBox combo = ComboBox(kAngle);
        if (combo.GetCurSel() < 0) return;
        auto_.angle = combo.GetText(combo.GetCurSel());
        combo.SetWindowText(auto_.angle);
        ShowMode();
        // ShowMode may just have set the distance to 0 for a moving walk without writing the
        // field, so the field is written after it.
        SetText(kStepDist, auto_.stepDist);
        // A pick from the list leaves the same-direction box to the escalators, whatever the arrow.
        ShowDirections(true);
        ComputeFigures();
        UpdatePreview();
    });
    OnClick(kPickWalkLength, [this] { PickWalkLength(); });
}

// An id that is not listed falls through to the slope. OnValueChanged leaves on an unknown id
// before it gets here, and the KillFocus handler is wired to these seven fields only.
CString& CAutoStairDlg::Kept(int id) {
    switch (id) {
        case kRise:
            return auto_.floorHeight;
        case kSlabDist:
            return auto_.slabDist;
        case kStepDist:
            return auto_.stepDist;
        case kSpace:
            return auto_.space;
        case kWidth:
            return auto_.width;
        case kWalkLength:
            return auto_.walkLength;
        default:
            return auto_.angle;
    }
}

// The slope is compared as text: it is the exact "0" of the ramp's list that makes a moving walk,
// and only while the ramp box is checked.
bool CAutoStairDlg::IsMovingWalk() const {
    return values_.ascent && auto_.angle == L"0";
}

// Built anew on each call, so OnValueChanged can try a typed value on the result and simply drop
// it on a refusal, with nothing in auto_ to undo.
EscalatorParams CAutoStairDlg::Params() const {
    EscalatorParams params(DocGetUnitFactor());
    params.SetRamp(values_.ascent != 0);
    params.SetAngle(auto_.angle.ToDouble());
    params.SetRise(auto_.floorHeight.ToDouble());
    params.SetWalkLength(auto_.walkLength.ToDouble());
    params.SetLanding(auto_.slabDist.ToDouble());
    params.SetFlatSteps(auto_.stepDist.ToDouble());
    params.SetWidth(auto_.width.ToDouble());
    params.SetGap(auto_.space.ToDouble());
    params.SetTwoUnits(auto_.twoUnits != 0);
    return params;
}

// The figures are kept as strings besides being shown, because UpdateData(false) writes these two
// fields from the strings.
void CAutoStairDlg::ComputeFigures() {
    const EscalatorParams params = Params();
    horzLength_ = FormatNumberByLuprec(params.HorizontalLength());
    totalWidth_ = FormatNumberByLuprec(params.TotalWidth());
    SetText(kHorzLength, horzLength_);
    SetText(kTotalWidth, totalWidth_);
}

void CAutoStairDlg::DoDataExchange(CDataExchange& dx) {
    CBaseStairDlg::DoDataExchange(dx);
    DDX_Radio(dx, kGround, auto_.floorType);
    DDX_Check(dx, kArrow, auto_.arrow);
    DDX_Check(dx, kSameDir, auto_.sameDir);
    DDX_Radio(dx, kSingle, auto_.twoUnits);
    DDX_Radio(dx, kSideBySide, auto_.cross);
    // hole_ belongs to this dialog and not to the remembered auto_, so the choice does not pass
    // from one run to the next.
    DDX_Check(dx, kHole, hole_);
    // The fields with rules change only through OnValueChanged, so that a refused value is never read back.
    if (!dx.IsSaving()) {
        DDX_Text(dx, kHorzLength, horzLength_);
        DDX_Text(dx, kTotalWidth, totalWidth_);
        DDX_Text(dx, kRise, auto_.floorHeight);
        DDX_Text(dx, kStepDist, auto_.stepDist);
        DDX_Text(dx, kSlabDist, auto_.slabDist);
        DDX_Text(dx, kAngle, auto_.angle);
        DDX_Text(dx, kSpace, auto_.space);
        DDX_Text(dx, kWidth, auto_.width);
        DDX_Text(dx, kWalkLength, auto_.walkLength);
    }
}

std::unique_ptr<AcDbEntity> CAutoStairDlg::CreateEntity() {
    return CopyOrNewStair(original_.get());
}

// Choices that do not apply in the present mode are written as fixed values, while auto_ keeps
// what the user chose. With one unit, for example, a cross of 1 is stored as 0, and choosing two
// units again brings the crossing back.
void CAutoStairDlg::SetEntityData(AcDbEntity& entity) {
    auto& stair = static_cast<TDbAutoStair&>(entity);
    const bool walk = IsMovingWalk();
    stair.Set(Params());
    stair.SetCross(auto_.twoUnits ? auto_.cross : 0);
    // The storey buttons are disabled for a moving walk, so it gets a fixed storey instead of the
    // last one chosen.
    stair.SetStairFlag(walk ? kTopStorey : auto_.floorType);
    stair.SetDispMode(dispMode_);
    stair.SetArrow(auto_.arrow);
    stair.SetSameDir(auto_.arrow ? auto_.sameDir : 0);
    // The hole is written only while its box may be used.
    stair.SetHasHole(!walk && HoleAllowed() ? hole_ : 0);
    // Only a new stair gets the handrail width; an edited one keeps its own. At a unit factor of
    // 0.001 the 60 becomes 0.06.
    if (!editing_) stair.SetRailWidth(kHandrailWidth * DocGetUnitFactor());
    // The copy follows what was last written, so a later CreateEntity in the editor starts from
    // this state and not from the one first loaded.
    if (editing_) original_ = std::make_unique<TDbAutoStair>(stair);
}

void CAutoStairDlg::GetEntityData(const AcDbEntity& entity) {
    const auto& stair = static_cast<const TDbAutoStair&>(entity);
    editing_ = true;
    original_ = std::make_unique<TDbAutoStair>(stair);
    const EscalatorParams params = stair.Params();
    auto_.stepDist = FormatNumberByLuprec(params.FlatSteps());
    auto_.slabDist = FormatNumberByLuprec(params.Landing());
    auto_.floorType = stair.GetStairFlag();
    auto_.sameDir = stair.IsSameDir();
    auto_.twoUnits = params.HasTwoUnits();
    hole_ = stair.IsHasHole();
    auto_.space = FormatNumberByLuprec(params.Gap());
    values_.ascent = params.IsRamp();
    auto_.cross = stair.IsCross();
    dispMode_ = stair.GetDispMode();
    // Turns the stair's mode into the two checks. UpdateControls later computes dispMode_ from
    // those checks again, so without this step the editor would replace the stair's mode with that
    // of the last dialog.
    LoadDisplayMode(dispMode_);
    // Whole degrees without decimals, in the form of the list's entries: a slope of 30 reads "30",
    // and 0 reads "0", which IsMovingWalk looks for.
    auto_.angle = Format(L"%.0f", params.Angle());
    // Only the length that fits the mode is loaded. The other field keeps its remembered value and
    // appears when the mode is switched.
    if (params.IsMovingWalk())
        auto_.walkLength = FormatNumberByLuprec(params.WalkLength());
    else
        auto_.floorHeight = FormatNumberByLuprec(params.Rise());
    auto_.width = FormatNumberByLuprec(params.Width());
    auto_.arrow = stair.IsArrow();
}

void CAutoStairDlg::OnInitDialog() {
    // A new escalator makes no hole until asked.
    if (!editing_) hole_ = 0;
    CBaseStairDlg::OnInitDialog();
    UpdateControls();
}

// The cross setting counts only with two units. A single escalator on the top floor may have its
// hole although cross is 1 by default.
bool CAutoStairDlg::HoleAllowed() const {
    return !IsMovingWalk() && auto_.floorType == kTopStorey && (!auto_.twoUnits || auto_.cross == 0);
}

void CAutoStairDlg::ShowMode() {
    const bool walk = IsMovingWalk();
    Show({kPickWalkLength, kWalkLength}, walk);
    Show({kRiseLabel, kRise}, !walk);
    Enable({kGround, kMiddle, kTop}, !walk);
    Enable(kHole, HoleAllowed());
    Enable(kStepDist, !walk);
    // This changes the value only. The callers write the field afterwards, one with SetText and
    // the other with UpdateData(false).
    if (walk) auto_.stepDist = L"0";
}

// The arrow argument stands in for the arrow box, so that a caller can leave that box out of
// account. The same-direction box also needs two units or the middle storey: a single escalator on
// the ground floor cannot use it.
void CAutoStairDlg::ShowDirections(bool arrow) {
    if (auto_.twoUnits && auto_.floorType == kGroundStorey)
        SetText(kSameDir, L"两梯都是上楼");
    else if (auto_.twoUnits && auto_.floorType == kTopStorey)
        SetText(kSameDir, L"两梯都是下楼");
    else
        SetText(kSameDir, L"层间同向运行");
    const bool runs = values_.ascent && auto_.angle.ToDouble() == 0;
    SetText(kArrow, runs ? L"标注运行方向" : L"标注上楼方向");
    Enable(kSameDir, !runs && arrow && (auto_.twoUnits || auto_.floorType == kMiddleStorey));
}

void CAutoStairDlg::UpdateControls() {
    CBaseStairDlg::UpdateControls();
    UpdateData();
    Enable({kSideBySide, kCrossing, kSpace}, auto_.twoUnits != 0);
    ShowMode();
    CComboBox combo = ComboBox(kAngle);
    combo.SetItems(values_.ascent ? std::vector<CString>{L"0", L"10", L"12"} : std::vector<CString>{L"30", L"35"});
    // 0 is a slope for ramps only, so unchecking the ramp box turns it into 30. Another slope,
    // such as 12, stays although the new list does not hold it.
    if (!values_.ascent && auto_.angle.ToDouble() == 0) auto_.angle = L"30";
    ShowDirections(auto_.arrow != 0);
    dispMode_ = DisplayMode();
    ComputeFigures();
    // Shows what the steps above changed in auto_, such as the slope or the zeroed step distance.
    // A refused text still standing in a field is replaced by the accepted value here.
    UpdateData(false);
    UpdatePreview();
}

// Tries the text on a copy of the parameters and stores it only if its rule takes it. The result
// is false either way, and the report argument is not used because refusals are silent here.
bool CAutoStairDlg::OnValueChanged(int id, bool) {
    if (!Item(kPreview).IsWindow() || !IsWindow() || !Item(id).IsWindow() || inChange_) return false;
    const TPushValue<bool> guard(inChange_, true);
    const CString text = GetText(id);
    // An empty field is passed as no value, so that a rule can tell it from a typed 0. The gap and
    // the rise take a plain number, with no refusal read from them.
    const std::optional<double> typed = text.IsEmpty() ? std::nullopt : std::optional(text.ToDouble());
    EscalatorParams params = Params();
    StairRefusal refusal;
    switch (id) {
        case kSlabDist:
            refusal = params.TakeLanding(typed);
            break;
        case kStepDist:
            refusal = params.TakeFlatSteps(typed);
            break;
        case kSpace:
            params.TakeGap(text.ToDouble());
            break;
        case kRise:
            params.TakeRise(text.ToDouble());
            break;
        case kAngle:
            refusal = params.TakeAngle(typed);
            break;
        case kWidth:
            refusal = params.TakeWidth(typed);
            break;
        case kWalkLength:
            refusal = params.TakeWalkLength(typed);
            break;
        default:
            return false;
    }
    // The escalator's refusals go unsaid: the field keeps what was typed until it is left.
    if (refusal) return false;
    // The text is kept as typed and not reformatted, so the field is not rewritten under the
    // caret.
    Kept(id) = text;
    ComputeFigures();
    UpdatePreview();
    return false;
}

void CAutoStairDlg::PickWalkLength() {
    BeginEditorCommand();
    acutPrintf(L"\n直接键入坡道长度或给出两点定义坡道长度：<" + FormatNumberByLuprec(auto_.walkLength.ToDouble()) +
               L">:");
    double length = 0;
    // These flags hold for the next acedGet call only, so they must directly precede it. They rule
    // out zero and negative lengths and measure points in the plane.
    acedInitGet(RSG_NOZERO | RSG_NONEG | RSG_2D);
    const int status = acedGetDist(nullptr, L"", length);
    // Called before the status is looked at, so that the dialog also comes back after Enter or
    // Esc, which leave the length as it was.
    CompleteEditorCommand();
    if (status != RTNORM) return;
    auto_.walkLength = FormatNumberByLuprec(length);
    SetText(kWalkLength, auto_.walkLength);
    UpdatePreview();
}
