/*
 * Runs the dialog of a three-flight triangular stair, turning its fields into a stair and back.
 * Typed values go through OnValueChanged and TakeField, which hold them to their rules before they
 * reach tri_, while boxes and radio buttons are read by UpdateData. Stair height, steps of a
 * flight and step height depend on one another: EqualFlightsRise tries a change, and
 * TakeFlightSteps stores its result in the fields. For editing, GetEntityData must come before the
 * dialog opens, because it loads the fields and the prototype that CreateEntity works from. tri_
 * refers to g_triangleStairValues, so the values outlive the dialog.
 */
#include "module/stairs/triangle_stair_dlg.h"

#include "host/editor/prompts.h"
#include "module/app/input.h"
#include "module/stairs/split_stair_dlg.h"
#include "package/entities/stairs/corner_stairs.h"
#include "package/services/config.h"
#include "package/services/scoped.h"

using namespace stair_controls;
using namespace triangle_stair_controls;

namespace {

// The stair climbs in three equal flights.
constexpr int kFlights = 3;

}  // namespace

CTriangleStairDlg::CTriangleStairDlg(CWnd* parent)
    : CBaseStairDlg(IDD_TRIANGLE_STAIR, parent), tri_(g_triangleStairValues), swap_(g_triangleStairValues.steps) {
    OnClick({kInnerRail, kLeftBeam, kRightBeam, kGround, kMiddle, kTop, kClockwise, kAnticlockwise, kArrow, kOuterRail,
             kOuterHandrail, kOpenRail, kConnectRail, kInnerHandrail},
            [this] { UpdateControls(); });
    OnClick(kShowSlab, [this] {
        // The box is read first, since Enable and the preview work from tri_, which still holds
        // the state before the click.
        UpdateData();
        Enable({kSlabWidth, kSlabThick}, tri_.showSlab != 0);
        UpdatePreview();
    });
    OnClick(kEvaRadius, [this] {
        UpdateData();
        UpdatePreview();
    });
    OnClick(kPickWell, [this] { PickWidth(kWellWidth); });
    OnClick(kPickWidth, [this] { PickWidth(kWidth); });
    Field(kWidth, tri_.width);
    Field(kRailHeight, tri_.railHeight);
    Field(kRailWidth, tri_.railWidth);
    Field(kStepWidth, tri_.stepWidth);
    Field(kRailToSide, tri_.railToSide);
    Field(kSlabWidth, tri_.slabWidth);
    Field(kWellWidth, tri_.wellWidth);
    Field(kRailDist, tri_.railDist);
    Field(kSlabThick, tri_.slabThick);
    Count(kFlightSteps, tri_.flightSteps);
    Count(kSectStep, tri_.sectStep);
    WireRule(kStairHeightCombo);
    OnSelect(kStairHeightCombo, [this] { OnHeightChosen(); });
}

// The chosen entry; one that leaves a flight under two steps is ignored.
void CTriangleStairDlg::OnHeightChosen() {
    CComboBox combo = ComboBox(kStairHeightCombo);
    const int index = combo.GetCurSel();
    if (index < 0) return;
    EqualFlightsRise rise = FlightsRise();
    if (rise.TakeHeight(combo.GetText(index).ToDouble())) {
        combo.SetWindowText(values_.stairHeight);
        return;
    }
    const TPushValue<bool> guard(inChange_, true);
    values_.stairHeight = combo.GetText(index);
    combo.SetWindowText(values_.stairHeight);
    TakeFlightSteps(rise.FlightSteps());
    UpdatePreview();
}

void CTriangleStairDlg::DoDataExchange(CDataExchange& dx) {
    CBaseStairDlg::DoDataExchange(dx);
    DDX_Radio(dx, kGround, tri_.floorType);
    DDX_Radio(dx, kClockwise, tri_.startSide);
    DDX_Check(dx, kShowSlab, tri_.showSlab);
    DDX_Check(dx, kConnectRail, tri_.connectRail);
    DDX_Check(dx, kOpenRail, tri_.openRail);
    DDX_Check(dx, kInnerRail, tri_.innerRail);
    DDX_Check(dx, kOuterHandrail, tri_.outerHandrail);
    DDX_Check(dx, kOuterRail, tri_.outerRail);
    DDX_Check(dx, kLeftBeam, tri_.innerBeam);
    DDX_Check(dx, kRightBeam, tri_.outerBeam);
    DDX_Check(dx, kEvaRadius, tri_.evaRadius);
    DDX_Check(dx, kInnerHandrail, tri_.innerHandrail);
    DDX_Check(dx, kArrow, arrow_);
    // The fields with rules change only through OnValueChanged, so that a refused value is never read back.
    if (dx.IsSaving()) return;
    DDX_Text(dx, kStairHeightCombo, values_.stairHeight);
    LoadRuleFields();
}

std::unique_ptr<AcDbEntity> CTriangleStairDlg::CreateEntity() {
    return CopyOrNewStair(prototype_.get());
}

void CTriangleStairDlg::SetEntityData(AcDbEntity& entity) {
    // The cast is not checked: the entity must be a TDbTriangleStair.
    auto& stair = static_cast<TDbTriangleStair&>(entity);
    stair.SetStairWidth(tri_.width.ToDouble());
    stair.SetSpaceWidth(tri_.wellWidth.ToDouble());
    stair.SetArrow(arrow_);
    stair.SetStepWidth(tri_.stepWidth.ToDouble());
    stair.SetRailHeight(tri_.railHeight.ToDouble());
    stair.SetRailWidth(tri_.railWidth.ToDouble());
    stair.SetRailDistToSide(tri_.railToSide.ToDouble());
    stair.SetSectStepNum(tri_.sectStep);
    stair.SetRailDist(tri_.railDist.ToDouble());
    stair.SetStairFlag(tri_.floorType);
    stair.Set(TDbWindingStair::kCornerInnerBeam, tri_.innerBeam != 0);
    stair.Set(TDbWindingStair::kCornerOuterBeam, tri_.outerBeam != 0);
    stair.SetStartSide(tri_.startSide);
    // Height and count go over together as one rise; at 6 steps a flight the step height is
    // multiplied by 3 * 6 = 18, the number of steps in the whole stair.
    stair.SetRise(EqualFlightsRise(ExactStepHeight() * kFlights * tri_.flightSteps, kFlights, tri_.flightSteps));
    stair.SetDispMode(displayKind_);
    stair.SetSlabSize(tri_.slabWidth.ToDouble());
    // The outer rail needs its handrail: with outerHandrail 0 the stair gets 0 even when outerRail
    // is 1, while tri_ keeps the box's own state for when the handrail returns.
    stair.SetAutoOutRail(tri_.outerHandrail ? tri_.outerRail : 0);
    stair.SetOutRail(tri_.outerHandrail);
    stair.SetConnectRail(tri_.connectRail);
    // A connected rail rules out an open one, so the defaults of 1 and 1 give a stair whose rail
    // is connected and not open.
    stair.SetOpenRail(tri_.connectRail ? 0 : tri_.openRail);
    stair.SetSlabThick(tri_.slabThick.ToDouble());
    stair.SetShowSlab(tri_.showSlab);
    stair.SetAutoRail(tri_.innerRail);
    stair.SetHasEvaRadius(tri_.evaRadius);
    // While editing, the prototype follows the last stair filled, so the next entity made starts
    // from these values.
    if (editing_) prototype_ = std::make_unique<TDbTriangleStair>(stair);
}

void CTriangleStairDlg::GetEntityData(const AcDbEntity& entity) {
    const auto& stair = static_cast<const TDbTriangleStair&>(entity);
    editing_ = true;
    // The dialog owns a copy, so the entity passed in is not tied to it.
    prototype_ = std::make_unique<TDbTriangleStair>(stair);
    // The linked fields are all taken from one rise, so they agree from the start; a flight of 6
    // steps gives a total of 18.
    const EqualFlightsRise rise = stair.Rise();
    tri_.flightSteps = rise.FlightSteps();
    values_.stepNum = rise.Total();
    values_.stairHeight = FormatStairHeight(rise.Height(), rise.Total());
    values_.stepHeight = FormatStepHeight(rise.StepHeight());
    tri_.width = FormatNumberByLuprec(stair.GetStairWidth());
    tri_.wellWidth = FormatNumberByLuprec(stair.GetSpaceWidth());
    tri_.stepWidth = FormatNumberByLuprec(stair.GetStepWidth());
    tri_.railHeight = FormatNumberByLuprec(stair.GetRailHeight());
    tri_.railWidth = FormatNumberByLuprec(stair.GetRailWidth());
    tri_.railToSide = FormatNumberByLuprec(stair.GetRailDistToSide());
    tri_.floorType = stair.GetStairFlag();
    values_.ascent = stair.IsAscent();
    values_.slant = stair.HasSlant();
    values_.onGround = stair.IsOnGround();
    tri_.startSide = stair.GetStartSide();
    tri_.slabWidth = FormatNumberByLuprec(stair.GetSlabSize());
    tri_.outerRail = stair.IsAutoOutRail();
    tri_.outerHandrail = stair.IsOutRail();
    tri_.innerBeam = stair.Has(TDbWindingStair::kCornerInnerBeam);
    tri_.outerBeam = stair.Has(TDbWindingStair::kCornerOuterBeam);
    arrow_ = stair.IsArrow();
    tri_.railDist = FormatNumberByLuprec(stair.GetRailDist());
    tri_.sectStep = static_cast<int>(stair.GetSectStepNum());
    tri_.innerRail = stair.IsAutoRail();
    tri_.slabThick = FormatNumberByLuprec(stair.GetSlabThick());
    tri_.connectRail = stair.IsConnectRail();
    tri_.openRail = stair.IsOpenRail();
    tri_.evaRadius = stair.IsHasEvaRadius();
    // What the stair draws and whether it shows its landings are its own, not the last dialog's.
    tri_.showSlab = stair.IsShowSlab();
    displayKind_ = stair.GetDispMode();
    LoadDisplayMode(displayKind_);
}

void CTriangleStairDlg::OnInitDialog() {
    CBaseStairDlg::OnInitDialog();
    Item<CEdit>(kFlightSteps).SetCharFilter([](const CString&, int, wchar_t typed) {
        return typed >= L'0' && typed <= L'9';
    });
    // The spin button stops at the stair's last step, 18 for 6 steps a flight; TakeFlightSteps
    // sets the range anew when that number changes.
    Item<CSpinButtonCtrl>(kSectStepSpin).SetRange(2, kFlights * tri_.flightSteps);
    Enable({kSlabWidth, kSlabThick}, tri_.showSlab != 0);
    initDone_ = true;
    UpdateControls();
}

// Reads the controls, settles the values and enabled states that depend on them, then writes the
// values back. The writing has to follow the height's correction, or the remade height would not
// show.
void CTriangleStairDlg::UpdateControls() {
    CBaseStairDlg::UpdateControls();
    UpdateData();
    // The stair height follows the steps; one that they already climb is kept as typed, not remade from the rounded
    // step height, which would turn a stair of 2999.6 into one of 2999.64 at a click on any box.
    if (FormatStepHeight(Rise().StepHeight()) != values_.stepHeight)
        values_.stairHeight = FormatStairHeight(values_.stepHeight.ToDouble() * kFlights * tri_.flightSteps);
    displayKind_ = DisplayMode();
    Enable(kArrow, values_.need2D != 0);
    Enable(kOuterRail, tri_.outerHandrail != 0);
    Enable(kOpenRail, tri_.connectRail == 0);
    UpdateData(false);
    UpdatePreview();
}

// Makes the dependent fields follow a new number of steps while the stair height stays as taken.
// The height is divided by steps, so steps must be above zero.
void CTriangleStairDlg::TakeFlightSteps(int steps) {
    tri_.flightSteps = steps;
    values_.stepNum = kFlights * steps;
    WriteField(kFlightSteps);
    // A height of 3300 with 6 steps a flight gives 3300 / 18, shown as 183.33.
    values_.stepHeight = FormatStepHeight(values_.stairHeight.ToDouble() / (kFlights * steps));
    SetText(kStepHeight, values_.stepHeight);
    Item<CSpinButtonCtrl>(kSectStepSpin).SetRange(2, kFlights * steps);
    // A cut beyond the stair moves to the end of the second flight.
    if (kFlights * steps < tri_.sectStep) {
        // For example, with a cut at 17, going from 6 to 5 steps a flight leaves 15 steps, so the
        // cut goes to 10.
        tri_.sectStep = 2 * steps;
        WriteField(kSectStep);
    }
}

bool CTriangleStairDlg::OnValueChanged(int id, bool report) {
    return TakeChange(id, [&] { return TakeField(id, report); });
}

bool CTriangleStairDlg::TakeField(int id, bool report) {
    const CString text = GetText(id);
    switch (id) {
        case kStairHeightCombo:
            return TakeTypedHeight(text, report);
        case kStepHeight:
            return TakeTypedStepHeight(text, report);
        case kFlightSteps: {
            EqualFlightsRise rise = FlightsRise();
            if (const StairRefusal refusal = rise.TakeFlightSteps(text.ToInt())) {
                RefuseCount(id, *refusal, tri_.flightSteps, report);
                return false;
            }
            TakeFlightSteps(rise.FlightSteps());
            return true;
        }
        case kSectStep:
            if (text.ToInt() < 1 || text.ToInt() > kFlights * tri_.flightSteps) {
                RefuseCount(id, L"剖切步数不正确", tri_.sectStep, report);
                return false;
            }
            tri_.sectStep = text.ToInt();
            return true;
        default:
            return TakeSizeField(id, text.ToDouble(), report);
    }
}

// Built anew from the stored height at each call, so a change can be tried and refused without
// touching the fields, and the rounding of the displayed step height does not enter.
EqualFlightsRise CTriangleStairDlg::FlightsRise() const {
    return EqualFlightsRise(values_.stairHeight.ToDouble(), kFlights, tri_.flightSteps);
}

// A refusal shows the height last taken: the rounded step height times the steps would make a stair of 3300 one of
// 3299.94.
bool CTriangleStairDlg::TakeTypedHeight(const CString& text, bool report) {
    EqualFlightsRise rise = FlightsRise();
    if (const StairRefusal refusal = rise.TakeHeight(text.ToDouble())) {
        Refuse(kStairHeightCombo, *refusal, values_.stairHeight, report);
        return false;
    }
    // The text is stored as typed, and before TakeFlightSteps, which derives the step height from
    // it. In the reverse order the step height would belong to the previous stair height.
    values_.stairHeight = text;
    TakeFlightSteps(rise.FlightSteps());
    return true;
}

bool CTriangleStairDlg::TakeTypedStepHeight(const CString& text, bool report) {
    EqualFlightsRise rise = FlightsRise();
    if (const StairRefusal refusal = rise.TakeStepHeight(text.ToDouble())) {
        Refuse(kStepHeight, *refusal, values_.stepHeight, report);
        return false;
    }
    // The number of steps is all that is taken from the rise. The stair height stays, so the step
    // height is remade from it and may differ from what was typed: at 3000 and 6 steps a flight it
    // becomes 166.67.
    TakeFlightSteps(rise.FlightSteps());
    return true;
}

// Whether the size was taken; true for a field without a rule.
bool CTriangleStairDlg::TakeSizeField(int id, double x, bool report) {
    const double tol = KyvGeLib::_DIST_SNAP;
    // Tested on their whole millimetres, whatever the drawing's unit: 0.5 is refused, 1.5 kept as typed.
    const int wholeMillimetres = static_cast<int>(x / DocGetUnitFactor());
    switch (id) {
        case kStepWidth:
            return Check(id, x >= tol, L"踏步宽度不正确", report);
        case kWidth:
            return Check(id, x >= tol, L"梯段宽不正确", report);
        case kRailToSide:
            // The distance may be negative, down to kRailOutsideWidths times the rail width now
            // stored, so the limit moves with that width.
            return Check(id, x >= -kRailOutsideWidths * tri_.railWidth.ToDouble(), L"扶手距边距离不正确", report);
        case kRailDist:
            // The extension may be negative down to half the flight's run: 6 steps of 270 give a
            // limit of -(5 * 270) / 2 = -675.
            return CheckRailExtension(id, GetText(id), -(tri_.flightSteps - 1) * tri_.stepWidth.ToDouble() / 2,
                                      L"扶手伸出距离不正确", report);
        case kSlabWidth:
            // Zero passes here and for the thickness, unlike the step and flight widths, which
            // need at least the snap distance.
            return Check(id, x >= 0, L"平台宽度不正确", report);
        case kSlabThick:
            return Check(id, x >= 0, L"平台厚度不正确", report);
        case kRailHeight:
            return Check(id, wholeMillimetres >= tol, L"扶手高度不正确", report);
        case kRailWidth:
            return Check(id, wholeMillimetres >= tol, L"扶手宽度不正确", report);
        case kWellWidth:
            return Check(id, wholeMillimetres >= tol, L"梯间宽度不正确", report);
        default:
            return true;
    }
}

// Takes a distance picked in the drawing for the well or the flight width, in place of a typed
// one. Without a picked distance the field and the preview stay as they are.
void CTriangleStairDlg::PickWidth(int id) {
    // Any positive distance is taken as it is.
    CString& kept = id == kWellWidth ? tri_.wellWidth : tri_.width;
    const std::optional<double> picked = PickDistance(id == kWellWidth ? L"\n楼梯间宽度" : L"\n楼梯宽度", kept);
    if (!picked) return;
    kept = FormatNumberByLuprec(*picked);
    UpdateData(false);
    UpdatePreview();
}
