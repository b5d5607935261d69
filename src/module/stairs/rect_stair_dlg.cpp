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

constexpr wchar_t kFloorHeightEntry[] = L"当前层高";

// The well between two flights of that width: "0" once they fill the stairwell.
CString WellWidthText(double stairwell, double flight) {
    return stairwell > 2 * flight ? FormatLength(stairwell - 2 * flight) : CString(L"0");
}

}  // namespace

CRectStairCreateDlg::CRectStairCreateDlg(CWnd* parent)
    : CBaseStairDlg(IDD_RECT_STAIR, parent), swap_(g_rectStairValues.steps), rect_(g_rectStairValues) {
    SetInterruptFlags({&cancelBySpace_, &cancelByWidth_, &cancelByChange_});
    const double floorHeight = GetCurDwgFloorHeight();
    rectStairHeight_ = FormatStairHeight(floorHeight);
    savedNeed2D_ = values_.need2D;
    savedNeed3D_ = values_.need3D;
    values_.need2D = values_.need3D = 1;
    values_.stairHeight = rectStairHeight_;
    values_.stepHeight = FormatLength(floorHeight / std::max(values_.stepNum, 1));
    WriteLength();

    for (const int id : std::initializer_list<int>{kStepNum, kStepNum1, kStepNum2, kRailDistMid, kRailDist, kSectElev,
                                                   kSectStep, kRailToSide}) {
        OnChange(id, [this, id] {
            if (!GetText(id).IsEmpty()) OnValueChanged(id, false);
        });
    }
    On({kWidth, kStepWidth, kStepHeight, kStepNum, kWellWidth, kSlabWidth, kStepNum1, kLength, kSectElev, kRailDistMid,
        kRailDist, kSectStep, kRailHeight, kSpaceWidth, kStepNum2, kRailWidth, kRailToSide},
       ui::Event::KillFocus, [this](ui::EventArgs& e) {
           if ((closing_ && e.id != kStepNum) || e.otherId == IDCANCEL || !Differs(e.id)) return;
           OnValueChanged(e.id, true);
       });
    On(kStairHeightCombo, ui::Event::KillFocus, [this](ui::EventArgs& e) {
        if (closing_ || e.otherId == IDCANCEL) return;
        const CString text = GetText(kStairHeightCombo);
        if (text == kFloorHeightEntry && text == rectStairHeight_) return;
        if (Differs(kStairHeightCombo)) OnValueChanged(kStairHeightCombo, true);
    });
    // The chosen entry, not the text that the combo showed before.
    OnSelect(kStairHeightCombo, [this] {
        CComboBox combo = ComboBox(kStairHeightCombo);
        if (combo.GetCurSel() < 0) return;
        combo.SetWindowText(combo.GetText(combo.GetCurSel()));
        if (Differs(kStairHeightCombo)) OnValueChanged(kStairHeightCombo, true);
    });
    OnClick(kPickWidth, [this] { PickWidth(kWidth); });
    OnClick(kPickSpace, [this] { PickWidth(kSpaceWidth); });
    OnClick(kAscent, [this] {
        const bool wasRamp = values_.ascent != 0;
        UpdateData();
        ShowRampControls(wasRamp);
        UpdatePreview();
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
        OnValueChanged(kLandingRect, true);
    });
    OnClick(kOuterHandrail, [this] {
        UpdateData();
        UpdatePreview();
        Enable(kOuterRail, rect_.outerHandrail != 0);
        OnValueChanged(kOuterHandrail, true);
    });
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

CRectStairCreateDlg::~CRectStairCreateDlg() {
    DestroyWindow();
    values_.need2D = savedNeed2D_;
    values_.need3D = savedNeed3D_;
}

void CRectStairCreateDlg::WriteLength() {
    const int treads = values_.ascent ? rect_.steps1 : rect_.steps1 - 1;
    rect_.length = FormatNumberByLuprec(rect_.stepWidth.ToDouble() * treads);
    SetText(kLength, rect_.length);
}

void CRectStairCreateDlg::DoDataExchange(CDataExchange& dx) {
    CBaseStairDlg::DoDataExchange(dx);
    DDX_Text(dx, kSlabWidth, rect_.slabWidth);
    DDX_Text(dx, kSlabWidth2, rect_.slabWidth2);
    DDX_Text(dx, kRailHeight, rect_.railHeight);
    DDX_Text(dx, kRailWidth, rect_.railWidth);
    DDX_Text(dx, kRailToSide, rect_.railToSide);
    DDX_Check(dx, kInnerRail, rect_.innerRail);
    DDX_Check(dx, kOuterRail, rect_.outerRail);
    DDX_Check(dx, kOuterHandrail, rect_.outerHandrail);
    DDX_Radio(dx, kGround, rect_.floorType);
    DDX_Radio(dx, kStartLeft, rect_.startSide);
    DDX_Radio(dx, kAlignLandingRadio, rect_.alignment);
    DDX_Radio(dx, kLandingRect, rect_.landingShape);
    DDX_Text(dx, kStairHeightCombo, rectStairHeight_);
    DDX_Text(dx, kStairHeight, values_.stairHeight);
    DDX_GroupStatus(dx, kOtherGroup, rect_.otherGroup);
    DDX_Text(dx, kRailDistMid, rect_.railDistMid);
    DDX_Text(dx, kRailDist, rect_.railDist);
    DDX_Text(dx, kSectElev, rect_.sectElev);
    DDX_Text(dx, kSectStep, rect_.sectStep);
    DDX_Check(dx, kRailJoin, railJoin_);
    DDX_Check(dx, kArrow, rect_.arrow);
    if (dx.IsSaving()) {
        values_.need2D = values_.need3D = 1;
    } else {
        DDX_Text(dx, kSpaceWidth, rect_.spaceWidth);
        DDX_Text(dx, kWidth, rect_.flightWidth);
        DDX_Text(dx, kStepNum1, rect_.steps1);
        DDX_Text(dx, kStepNum2, rect_.steps2);
        DDX_Text(dx, kStepWidth, rect_.stepWidth);
        DDX_Text(dx, kLength, rect_.length);
        wellWidth_ = WellWidthText(rect_.spaceWidth.ToDouble(), rect_.flightWidth.ToDouble());
        DDX_Text(dx, kWellWidth, wellWidth_);
    }
    DDX_Check(dx, kEvaRadius, rect_.evaRadius);
    DDX_Radio(dx, kEvaFloor, rect_.evaSide);
}

std::unique_ptr<AcDbEntity> CRectStairCreateDlg::CreateEntity() {
    return CopyOrNewStair(editing_ ? original_.get() : nullptr);
}

void CRectStairCreateDlg::SetEntityData(AcDbEntity& entity) {
    auto& stair = static_cast<TDbRectStair&>(entity);
    const bool eva = rect_.evaRadius != 0;
    stair.SetSingleEvaRadius(eva && rect_.evaSide != 1);
    stair.SetDoubleEvaRadius(eva && rect_.evaSide != 0);
    stair.SetRailHeight(rect_.railHeight.ToDouble());
    stair.SetRailWidth(rect_.railWidth.ToDouble());
    stair.SetRailDistToSide(rect_.railToSide.ToDouble());
    stair.SetSpaceWidth(rect_.spaceWidth.ToDouble());
    stair.SetArcPlatform(rect_.landingShape == 1);
    stair.Set(kRectHasLanding, rect_.landingShape != 2);
    stair.SetStairWidth(rect_.flightWidth.ToDouble());
    stair.SetStartSide(rect_.startSide);
    stair.SetAlignment(rect_.alignment);
    const double landing = rect_.slabWidth.ToDouble();
    const double first = slabSize1_.ToDouble();
    const double second = slabSize2_.ToDouble();
    stair.SetSlabSize(landing);
    if (rect_.alignment == kAlignFree) {
        stair.SetSlabSize1(first > second && first > landing ? first : landing);
        stair.SetSlabSize2(second > first && second > landing ? second : landing);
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
    stair.SetStepWidth(rect_.stepWidth.ToDouble());
    stair.SetRise(TwoFlightRise(ExactStepHeight() * (rect_.steps1 + rect_.steps2), rect_.steps1, rect_.steps2));
    stair.SetRailDist(rect_.railDist.ToDouble());
    stair.SetRailDistMid(rect_.railDistMid.ToDouble());
    stair.Set(kRectRailJoin, railJoin_ != 0);
    if (values_.ascent)
        stair.SetSectElev(rect_.sectElev);
    else
        stair.SetSectStepNum(rect_.sectStep);
    stair.SetAutoOutRail(rect_.outerHandrail ? rect_.outerRail : 0);
    if (editing_) original_ = std::make_unique<TDbRectStair>(stair);
}

void CRectStairCreateDlg::GetEntityData(const AcDbEntity& entity) {
    const auto& stair = static_cast<const TDbRectStair&>(entity);
    editing_ = true;
    original_ = std::make_unique<TDbRectStair>(stair);
    rect_.railWidth = FormatNumberByLuprec(stair.GetRailWidth());
    rect_.railToSide = FormatNumberByLuprec(stair.GetRailDistToSide());
    rect_.railHeight = FormatNumberByLuprec(stair.GetRailHeight());
    rect_.spaceWidth = FormatNumberByLuprec(stair.GetSpaceWidth());
    rect_.flightWidth = FormatNumberByLuprec(stair.GetStairWidth());
    rect_.stepWidth = FormatNumberByLuprec(stair.GetStepWidth());
    rect_.startSide = stair.GetStartSide();
    rect_.alignment = stair.GetAlignment();
    rect_.floorType = stair.GetStairFlag();
    rect_.landingShape = !stair.Has(kRectHasLanding) ? 2 : stair.IsArcPlatform() ? 1 : 0;
    rect_.slabWidth = FormatNumberByLuprec(stair.GetSlabSize());
    values_.leftBeam = stair.Has(kRectWellBeam);
    values_.rightBeam = stair.Has(kRectWallBeam);
    rect_.innerRail = stair.IsAutoRail();
    rect_.outerHandrail = stair.IsOutRail();
    values_.ascent = stair.IsAscent();
    values_.slant = stair.HasSlant();
    values_.onGround = stair.IsOnGround();
    slabSize1_ = FormatNumberByLuprec(stair.GetSlabSize1());
    slabSize2_ = FormatNumberByLuprec(stair.GetSlabSize2());
    const TwoFlightRise rise = stair.Rise();
    rect_.steps1 = rise.First();
    rect_.steps2 = rise.Second();
    values_.stepNum = rise.Total();
    values_.stepHeight = FormatLength(rise.StepHeight());
    WriteLength();
    values_.stairHeight = FormatStairHeight(rise.Height());
    rectStairHeight_ = values_.stairHeight;
    rect_.railDistMid = FormatNumberByLuprec(stair.GetRailDistMid());
    rect_.railDist = FormatNumberByLuprec(stair.GetRailDist());
    rect_.outerRail = stair.IsAutoOutRail();
    rect_.arrow = stair.IsArrow();
    railJoin_ = stair.Has(kRectRailJoin);
    rect_.sectElev = stair.GetSectElev();
    rect_.sectStep = static_cast<int>(stair.GetSectStepNum());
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
    return MessageBox(text, L"AutoCAD");
}

void CRectStairCreateDlg::UpdateControls() {
    const int shape = rect_.landingShape;
    CBaseStairDlg::UpdateControls();
    Enable({kSlabWidth, kSlabWidth2}, rect_.landingShape != 2);
    WriteLength();
    if (shape != rect_.landingShape) UpdatePreview();
}

void CRectStairCreateDlg::SetStepRanges() {
    Item<CSpinButtonCtrl>(kStepNum1Spin).SetRange(2, values_.stepNum - 2);
    Item<CSpinButtonCtrl>(kStepNum2Spin).SetRange(2, values_.stepNum - 2);
    Item<CSpinButtonCtrl>(kSectStepSpin).SetRange(1, values_.stepNum);
}

void CRectStairCreateDlg::OnInitDialog() {
    if (values_.stepNum < 4) {
        values_.stepNum = 20;
        rect_.steps1 = rect_.steps2 = 10;
        values_.stairHeight = FormatStairHeight(values_.stepHeight.ToDouble() * 20);
    } else if (rect_.steps1 + rect_.steps2 != values_.stepNum || rect_.steps1 < 2 || rect_.steps2 < 2) {
        SplitSteps();
    }
    CBaseStairDlg::OnInitDialog();
    // The template serves the double flight as a single flight's variant; the dialog names the stair.
    SetWindowText(L"双跑楼梯");
    CComboBox combo = ComboBox(kStairHeightCombo);
    if (combo.FindStringExact(rectStairHeight_) < 0) combo.AddString(rectStairHeight_);
    combo.SetWindowText(rectStairHeight_);
    SetStepRanges();
    Item<CSpinButtonCtrl>(kStepNumSpin).SetRange(4, kMostSpunSteps);
    ShowRampControls(values_.ascent != 0);
    const double stepHeight = values_.stepHeight.ToDouble();
    if (values_.ascent)
        rect_.sectElev = stepHeight * (rect_.sectStep - 0.5);
    else if (stepHeight > 0)
        rect_.sectStep = static_cast<int>(rect_.sectElev / stepHeight + 0.5);
    Enable(kOuterRail, rect_.outerHandrail != 0);
    if (!editing_) Show({IDOK, IDCANCEL}, false);
    Enable({kEvaFloor, kEvaLanding, kEvaBoth}, rect_.evaRadius != 0);
    Enable({kSlabWidth, kSlabWidth2}, rect_.landingShape != 2);
    UpdateData(false);
    initDone_ = true;
    UpdatePreview();
}

void CRectStairCreateDlg::SplitSteps() {
    rect_.steps1 = values_.stepNum / 2;
    rect_.steps2 = values_.stepNum - rect_.steps1;
}

void CRectStairCreateDlg::ShowRampControls(bool wasRamp) {
    const bool ramp = values_.ascent != 0;
    Enable({kSlant, kOnGround, kLength}, ramp);
    Show({kSectStep, kSectStepLabel}, !ramp);
    Show({kSectElev, kSectElevLabel}, ramp);
    if (ramp) {
        if (Item(kEvaRadius).IsWindowEnabled()) {
            evaSaved_ = rect_.evaRadius;
            rect_.evaRadius = 0;
            SetCheck(kEvaRadius, false);
        }
        Enable({kEvaRadius, kEvaFloor, kEvaLanding, kEvaBoth, kStepNum1, kStepNum2}, false);
        if (!wasRamp) WriteLength();
    } else {
        Enable({kEvaRadius, kStepNum1, kStepNum2}, true);
        if (evaSaved_) {
            rect_.evaRadius = 1;
            SetCheck(kEvaRadius, true);
        }
        Enable({kEvaFloor, kEvaLanding, kEvaBoth}, rect_.evaRadius != 0);
    }
}

double CRectStairCreateDlg::StairHeightValue() const {
    return rectStairHeight_ == kFloorHeightEntry ? GetCurDwgFloorHeight() : rectStairHeight_.ToDouble();
}

bool CRectStairCreateDlg::Differs(int id) const {
    const CString text = GetText(id);
    const double typed = text.ToDouble();
    const auto differs = [typed](double kept) { return std::abs(typed - kept) >= KyvGeLib::_DIST_SNAP; };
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
            return differs(wellWidth_.ToDouble());
        case kSlabWidth:
            return differs(rect_.slabWidth.ToDouble());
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
            return differs(rect_.railToSide.ToDouble());
        case kSpaceWidth:
            return differs(rect_.spaceWidth.ToDouble());
        case kStairHeightCombo:
            return text == kFloorHeightEntry || differs(StairHeightValue());
        default:
            return true;
    }
}

bool CRectStairCreateDlg::OnValueChanged(int id, bool report) {
    if (!Item(kPreview).IsWindow() || !IsWindow() || !Item(id).IsWindow() || inChange_ || !initDone_) return false;
    const TPushValue<bool> guard(inChange_, true);
    if (id == kStairHeight) return true;
    if (!TakeValue(id, GetText(id), report)) return false;
    ChangeDone(cancelByChange_);
    return true;
}

bool CRectStairCreateDlg::TakeValue(int id, const CString& typed, bool report) {
    const double v = typed.ToDouble();
    const int n = GetInt(id);
    bool accepted = true;
    switch (id) {
        case kWidth:
        case kWellWidth:
        case kSpaceWidth:
            accepted = TakeWidths(id, v, typed, report);
            break;
        case kStairHeightCombo:
            accepted = TakeStairHeight(typed, report);
            break;
        case kStepNum:
        case kStepHeight:
            accepted = TakeStepCount(id, v, n, report);
            break;
        case kStepNum1:
        case kStepNum2:
            accepted = TakeFlightSteps(id, n, report);
            break;
        case kStepWidth:
            if (v > KyvGeLib::_DIST_SNAP && !typed.IsEmpty()) {
                rect_.stepWidth = typed;
                WriteLength();
            } else {
                Refuse(id, L"踏步宽度太小!", rect_.stepWidth, report);
                accepted = false;
            }
            break;
        case kLength: {
            if (!values_.ascent) break;
            const std::optional<bool> taken = TakeRampLength(v, typed, report);
            if (!taken) return false;
            accepted = *taken;
            break;
        }
        case kSlabWidth:
            if (v >= 0)
                rect_.slabWidth = typed;
            else
                Refuse(id, L"平台宽度不正确!", rect_.slabWidth, report), accepted = false;
            break;
        case kRailToSide:
        case kRailDistMid:
        case kRailDist:
        case kRailHeight:
        case kRailWidth:
            accepted = TakeRails(id, v, typed, report);
            break;
        case kSectElev:
        case kSectStep:
            accepted = TakeSection(id, v, n, report);
            break;
        default:
            break;
    }
    if (accepted) UpdatePreview();
    return true;
}

bool CRectStairCreateDlg::TakeWidths(int id, double v, const CString& text, bool report) {
    const double flight = rect_.flightWidth.ToDouble();
    TwoFlightWidths widths(rect_.spaceWidth.ToDouble(), flight, LeastStairwell(2));
    switch (id) {
        case kWidth:
            if (const StairRefusal refusal = widths.TakeFlight(v)) {
                Refuse(id, *refusal, rect_.flightWidth, report);
                return false;
            }
            rect_.flightWidth = text;
            wellWidth_ = FormatLength(widths.Well());
            SetText(kWellWidth, wellWidth_);
            return true;
        case kWellWidth:
            if (const StairRefusal refusal = widths.TakeWell(v)) {
                if (v > 0) {
                    Refuse(id, *refusal, wellWidth_, report);
                } else if (report) {
                    msgShown_ = true;
                    MessageBox(*refusal, L"系统提示");
                    SetText(id, wellWidth_);
                }
                return false;
            }
            wellWidth_ = text;
            rect_.flightWidth = FormatLength(widths.Flight());
            SetText(kWidth, rect_.flightWidth);
            return true;
        default:  // the stairwell
            if (const StairRefusal refusal = widths.TakeStairwell(v)) {
                Refuse(id, *refusal, rect_.spaceWidth, report);
                return false;
            }
            rect_.spaceWidth = text;
            if (widths.Flight() != flight) rect_.flightWidth = FormatLength(widths.Flight());
            if (rect_.evaRadius && v / 2 > rect_.slabWidth.ToDouble()) rect_.slabWidth = Format(L"%g", v / 2);
            UpdateData(false);
            return true;
    }
}

CRectStairCreateDlg::Rise CRectStairCreateDlg::CurrentRise() const {
    return {StairHeightValue(), rect_.steps1, rect_.steps2};
}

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

bool CRectStairCreateDlg::TakeStairHeight(CString text, bool report) {
    if (text == kFloorHeightEntry) text = FormatStairHeight(GetCurDwgFloorHeight());
    Rise rise = CurrentRise();
    if (const StairRefusal refusal = rise.TakeHeight(text.ToDouble())) {
        Refuse(kStairHeightCombo, *refusal, rectStairHeight_, report);
        return false;
    }
    values_.stairHeight = rectStairHeight_ = text;
    ShowRise(rise);
    SetText(kStepNum, Format(L"%d", values_.stepNum));
    WriteLength();
    return true;
}

bool CRectStairCreateDlg::TakeStepCount(int id, double v, int n, bool report) {
    Rise rise = CurrentRise();
    if (const StairRefusal refusal = id == kStepNum ? rise.TakeTotal(n) : rise.TakeStepHeight(v)) {
        Refuse(id, *refusal, id == kStepNum ? Format(L"%d", values_.stepNum) : values_.stepHeight, report);
        return false;
    }
    ShowRise(rise);
    if (id == kStepHeight) SetText(kStepNum, Format(L"%d", values_.stepNum));
    if (values_.ascent && id == kStepNum) {
        rect_.stepWidth = FormatNumberByLuprec(rect_.length.ToDouble() / std::max(rect_.steps1, 1));
        SetText(kStepWidth, rect_.stepWidth);
    } else {
        WriteLength();
    }
    return true;
}

bool CRectStairCreateDlg::TakeFlightSteps(int id, int n, bool report) {
    const bool firstOne = id == kStepNum1;
    Rise rise = CurrentRise();
    if (const StairRefusal refusal = rise.TakeFlight(firstOne ? 0 : 1, n)) {
        Refuse(id, *refusal, Format(L"%d", firstOne ? rect_.steps1 : rect_.steps2), report);
        return false;
    }
    rect_.steps1 = rise.First();
    rect_.steps2 = rise.Second();
    SetText(firstOne ? kStepNum2 : kStepNum1, Format(L"%d", firstOne ? rect_.steps2 : rect_.steps1));
    WriteLength();
    return true;
}

std::optional<bool> CRectStairCreateDlg::TakeRampLength(double v, const CString& text, bool report) {
    if (v <= KyvGeLib::_DIST_SNAP || text.IsEmpty()) {
        Refuse(kLength, L"梯段长度太小!", rect_.length, report);
        return false;
    }
    const CString oldLength = rect_.length;
    const CString oldStepWidth = rect_.stepWidth;
    rect_.length = text;
    rect_.stepWidth = FormatNumberByLuprec(v / std::max(rect_.steps1, 1));
    // The steps that the length gives must make a stair.
    auto test = CreateEntity();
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
    return std::nullopt;
}

bool CRectStairCreateDlg::TakeRails(int id, double v, const CString& text, bool report) {
    const double space = rect_.spaceWidth.ToDouble();
    const double flight = rect_.flightWidth.ToDouble();
    switch (id) {
        case kRailToSide:
            if (v >= -(space - 2 * flight) * 0.5 && v <= flight * 0.5) {
                rect_.railToSide = text;
                return true;
            }
            Refuse(id, L"扶手距边距离不正确!", rect_.railToSide, report);
            return false;
        case kRailDistMid:
        case kRailDist: {
            const int k = rect_.steps1 > rect_.steps2 ? rect_.steps1 : rect_.steps2 - 1;
            CString& kept = id == kRailDistMid ? rect_.railDistMid : rect_.railDist;
            const StairRefusal refusal =
                RailExtensionRefusal(ParseNumber(text.Trimmed()), -(rect_.stepWidth.ToDouble() * k * 0.5),
                                     id == kRailDistMid ? L"转角扶手伸出距离不正确!" : L"层间扶手伸出距离不正确!");
            if (!refusal) {
                kept = text;
                return true;
            }
            Refuse(id, *refusal, kept, report);
            return false;
        }
        default: {  // the handrail's height and width
            CString& kept = id == kRailHeight ? rect_.railHeight : rect_.railWidth;
            if (v >= KyvGeLib::_DIST_SNAP) {
                kept = text;
                return true;
            }
            Refuse(id, id == kRailHeight ? L"扶手高度不正确!" : L"扶手宽度不正确!", kept, report);
            return false;
        }
    }
}

bool CRectStairCreateDlg::TakeSection(int id, double v, int n, bool report) {
    const double stepHeight = values_.stepHeight.ToDouble();
    const int total = values_.stepNum;
    if (id == kSectElev) {
        if (v >= stepHeight * 0.5 && v <= stepHeight * (total - 0.5)) {
            // Whole millimetres, whatever the drawing's unit.
            const double unit = DocGetUnitFactor();
            rect_.sectElev = std::trunc(v / unit) * unit;
            rect_.sectStep = static_cast<int>(rect_.sectElev / stepHeight + 0.5);
            SetText(kSectStep, Format(L"%d", rect_.sectStep));
            SetText(kSectElev, FormatNumberByLuprec(rect_.sectElev));
            return true;
        }
        Refuse(id, L"剖切高度不正确!", FormatNumberByLuprec(rect_.sectElev), report);
        return false;
    }
    Item<CSpinButtonCtrl>(kSectStepSpin).SetRange(1, total);
    if (n > 0 && n <= total) {
        rect_.sectStep = n;
        rect_.sectElev = stepHeight * (n - 0.5);
        SetText(kSectStep, Format(L"%d", n));
        SetText(kSectElev, FormatNumberByLuprec(rect_.sectElev));
        return true;
    }
    const int shown = rect_.sectStep < 0 || rect_.sectStep > total ? total / 2 : rect_.sectStep;
    Refuse(id, L"剖切步数不正确!", Format(L"%d", shown), report);
    return false;
}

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
    acedInitGet(RSG_NOZERO | RSG_NONEG);
    const int status = acedGetDist(nullptr, L"", distance);
    CompleteEditorCommand();
    if (status != RTNORM) return;
    if (!space && distance > rect_.spaceWidth.ToDouble() / 2) {
        AfxMessageBox(L"梯段宽太大，请重新输入");
    } else if (space && distance < LeastStairwell(2)) {
        AfxMessageBox(L"楼梯间宽太小，请重新输入");
    } else {
        SetText(id, FormatLength(distance));
        OnValueChanged(id, true);
    }
}

void CRectStairCreateDlg::OnEscape() {
    if (editing_) return CBaseStairDlg::OnEscape();
    InterruptDrag(cancelByChange_);
}

void CRectStairCreateDlg::OnClose() {
    if (editing_) return CBaseStairDlg::OnClose();
    closing_ = true;
    closed_ = true;
    SendCommandToExecute(L"\x1b");
}
