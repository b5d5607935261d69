#include "module/stairs/arc_stair_dlg.h"

#include <cmath>
#include <numbers>

#include "host/editor/prompts.h"
#include "host/geometry/point.h"
#include "module/app/coordinates.h"
#include "module/app/input.h"
#include "package/entities/stairs/flights.h"
#include "package/services/layers.h"
#include "package/services/scoped.h"

using namespace stair_controls;
using namespace arc_stair_controls;

namespace {

constexpr double kDegree = std::numbers::pi / 180;

}  // namespace

CArcStairCreateDlg::CArcStairCreateDlg(CWnd* parent)
    : CBaseStairDlg(IDD_ARC_STAIR, parent), swap_(g_arcStairValues.steps), arc_(g_arcStairValues) {
    SetInterruptFlags({&cancelByAngle_, &cancelByChange_, &cancelByInner_, &cancelByOuter_});
    const auto read = [this](int id) {
        UpdateData();
        UpdatePreview();
        OnValueChanged(id, true);
    };
    for (const int id : std::initializer_list<int>{kClockwise, kAnticlockwise, kLeftBeam, kRightBeam, kSlant, kOnGround,
                                                   kNoCut, kLowerCut, kDoubleCut, kUpperCut})
        OnClick(id, [read, id] { read(id); });
    for (const int id : std::initializer_list<int>{kNeed3D, kNeed2D}) {
        OnClick(id, [this, id] {
            UpdateControls();
            OnValueChanged(id, true);
        });
    }
    OnClick(kAscent, [this] {
        UpdateData();
        Enable({kSlant, kOnGround}, values_.ascent != 0);
        UpdatePreview();
        OnValueChanged(kAscent, true);
    });
    OnClick({kKeepInner, kKeepOuter}, [this] {
        UpdateData();
        OnValueChanged(kKeepInner, arc_.position != 0);
    });
    OnClick(kPickInner, [this] { PickRadius(kInnerRadius); });
    OnClick(kPickOuter, [this] { PickRadius(kOuterRadius); });
    OnClick(kPickAngle, [this] { PickAngle(); });
    On({kStairHeight, kWidth, kStepHeight, kStepNum, kInnerRadius, kOuterRadius, kStartAngle, kSweepAngle},
       ui::Event::KillFocus, [this](ui::EventArgs& e) {
           if (closing_ || e.otherId == IDCANCEL || !Differs(e.id)) return;
           OnValueChanged(e.id, true);
       });
}

CArcStairCreateDlg::~CArcStairCreateDlg() {
    DestroyWindow();
}

void CArcStairCreateDlg::DoDataExchange(CDataExchange& dx) {
    CBaseStairDlg::DoDataExchange(dx);
    DDX_Text(dx, kStartAngle, arc_.startAngle);
    DDX_Text(dx, kSweepAngle, arc_.sweepAngle);
    DDX_Radio(dx, kClockwise, arc_.direction);
    DDX_Radio(dx, kKeepInner, arc_.position);
    DDX_GroupStatus(dx, kRampGroup, arc_.rampGroup);
    // The radii and the width change only through their rules and the picks.
    if (!dx.IsSaving()) {
        DDX_Text(dx, kInnerRadius, arc_.innerRadius);
        DDX_Text(dx, kWidth, arc_.width);
        DDX_Text(dx, kOuterRadius, arc_.outerRadius);
    }
}

std::unique_ptr<AcDbEntity> CArcStairCreateDlg::CreateEntity() {
    if (original_) return std::make_unique<TDbArcStair>(*original_);
    auto stair = std::make_unique<TDbArcStair>();
    stair->setLayer(InitLayer(LAY_STAIR));
    return stair;
}

void CArcStairCreateDlg::SetEntityData(AcDbEntity& entity) {
    CBaseStairDlg::SetEntityData(entity);
    auto& stair = static_cast<TDbArcStair&>(entity);
    stair.SetRadiusOut(arc_.outerRadius.ToDouble());
    stair.SetRadiusIn(arc_.innerRadius.ToDouble());
    stair.SetStartAngle(UcsAngleToWcs(arc_.startAngle.ToDouble() * kDegree));
    const double sweep = arc_.sweepAngle.ToDouble() * kDegree;
    stair.SetSweepAngle(arc_.direction == 1 ? sweep : -sweep);
    if (editing_) original_ = std::make_unique<TDbArcStair>(stair);
}

void CArcStairCreateDlg::GetEntityData(const AcDbEntity& entity) {
    CBaseStairDlg::GetEntityData(entity);
    const auto& stair = static_cast<const TDbArcStair&>(entity);
    editing_ = true;
    original_ = std::make_unique<TDbArcStair>(stair);
    const double sweep = stair.GetSweepAngle() / kDegree;
    LoadRampSteps(stair);
    values_.stairHeight = FormatStairHeight(stair.GetStairHeight(), values_.stepNum);
    arc_.innerRadius = FormatNumberByLuprec(stair.GetRadiusIn());
    arc_.outerRadius = FormatNumberByLuprec(stair.GetRadiusOut());
    arc_.width = FormatNumberByLuprec(stair.GetRadiusOut() - stair.GetRadiusIn());
    arc_.startAngle = FormatNumberByLuprec(WcsAngleToUcs(stair.GetStartAngle()) / kDegree);
    arc_.direction = sweep >= 0 ? 1 : 0;
    arc_.sweepAngle = FormatAngleByAuprec(std::abs(sweep));
}

int CArcStairCreateDlg::ShowMessage(const CString& text) {
    return MessageBox(text, kStairBoxCaption);
}

void CArcStairCreateDlg::OnInitDialog() {
    CBaseStairDlg::OnInitDialog();
    UpdatePreview();
    if (!editing_) {
        values_.elevation = L"0";
        SetText(kElevation, values_.elevation);
        Show({IDOK, IDCANCEL}, false);
    } else {
        Enable(kElevation, true);
    }
    initDone_ = true;
}

bool CArcStairCreateDlg::Differs(int id) const {
    const double typed = GetText(id).ToDouble();
    const auto differs = [typed](const CString& kept) {
        return std::abs(typed - kept.ToDouble()) >= KyvGeLib::_DIST_SNAP;
    };
    switch (id) {
        case kStairHeight:
            return differs(values_.stairHeight);
        case kWidth:
            return differs(arc_.width);
        case kStepHeight:
            return differs(values_.stepHeight);
        case kStepNum:
            return GetInt(id) != values_.stepNum;
        case kInnerRadius:
            return differs(arc_.innerRadius);
        case kOuterRadius:
            return differs(arc_.outerRadius);
        case kStartAngle:
            return differs(arc_.startAngle);
        case kSweepAngle:
            return differs(arc_.sweepAngle);
        default:
            return true;
    }
}

bool CArcStairCreateDlg::TakeValue(int id, const CString& text, bool report) {
    const double value = text.ToDouble();
    const double inner = arc_.innerRadius.ToDouble();
    const double outer = arc_.outerRadius.ToDouble();
    switch (id) {
        case kStairHeight:
            if (const StairRefusal refusal = TakeStairHeight(text)) Refuse(id, *refusal, values_.stairHeight, report);
            break;
        case kWidth:
            if (value <= 0) {
                Refuse(id, L"宽度太小!", arc_.width, report);
            } else if (!IsWithinBound(value + inner)) {
                Refuse(id, L"宽度太大!", arc_.width, report);
            } else if (arc_.position == 1 && value > outer) {
                Refuse(id, L"宽度超过了外半径!", arc_.width, report);
            } else if (arc_.position == 1) {
                arc_.width = text;
                arc_.innerRadius = FormatNumberByLuprec(outer - value);
                SetText(kInnerRadius, arc_.innerRadius);
            } else {
                arc_.width = text;
                arc_.outerRadius = FormatNumberByLuprec(value + inner);
                SetText(kOuterRadius, arc_.outerRadius);
            }
            break;
        case kStepHeight:
            if (const StairRefusal refusal = TakeStepHeight(value, report))
                Refuse(id, *refusal, values_.stepHeight, report);
            break;
        case kStepNum:
            if (const StairRefusal refusal = TakeStepNum(GetInt(id)))
                Refuse(id, *refusal, Format(L"%d", values_.stepNum), report);
            break;
        case kInnerRadius:
            if (outer > value && value > 0) {
                arc_.innerRadius = text;
                arc_.width = FormatNumberByLuprec(outer - value);
                SetText(kWidth, arc_.width);
            } else {
                Refuse(id, L"内半径必须小于外半径!", arc_.innerRadius, report);
            }
            break;
        case kOuterRadius:
            if (value > inner) {
                arc_.outerRadius = text;
                arc_.width = FormatNumberByLuprec(value - inner);
                SetText(kWidth, arc_.width);
            } else {
                Refuse(id, L"外半径必须大于内半径!", arc_.outerRadius, report);
            }
            break;
        case kStartAngle:
            arc_.startAngle = text;
            break;
        case kSweepAngle:
            // A flight winds less than a full turn.
            if (std::abs(value) >= 360)
                Refuse(id, L"圆心角太大!", arc_.sweepAngle, report);
            else if (std::abs(value) > 0.1)
                arc_.sweepAngle = text;
            else
                Refuse(id, L"圆心角太小!", arc_.sweepAngle, report);
            break;
        default:
            return false;
    }
    return true;
}

bool CArcStairCreateDlg::OnValueChanged(int id, bool report) {
    if (!Item(kPreview).IsWindow() || !IsWindow() || !Item(id).IsWindow() || inChange_) return false;
    const TPushValue<bool> guard(inChange_, true);
    if (TakeValue(id, GetText(id), report) && !msgShown_) UpdatePreview();
    ChangeDone(cancelByChange_);
    return true;
}

void CArcStairCreateDlg::AskFromLoop(bool& ask, bool& interrupt) {
    ask = true;
    ShowWindow(false);
    InterruptDrag(interrupt);
}

void CArcStairCreateDlg::PickRadius(int id) {
    if (!editing_) {
        if (id == kInnerRadius)
            AskFromLoop(pickInner_, cancelByInner_);
        else
            AskFromLoop(pickOuter_, cancelByOuter_);
        return;
    }
    BeginEditorCommand();
    const CString& current = id == kInnerRadius ? arc_.innerRadius : arc_.outerRadius;
    acutPrintf((id == kInnerRadius ? CString(L"\n内圆半径") : CString(L"\n外圆半径")) + L"<" +
               FormatNumberByLuprec(current.ToDouble()) + L">:");
    double distance = 0;
    acedInitGet(RSG_NOZERO | RSG_NONEG);
    const int status = acedGetDist(nullptr, L"", distance);
    CompleteEditorCommand();
    if (status != RTNORM) return;
    SetText(id, FormatNumberByLuprec(distance));
    OnValueChanged(id, true);
}

void CArcStairCreateDlg::PickAngle() {
    if (!editing_) return AskFromLoop(pickAngle_, cancelByAngle_);
    BeginEditorCommand();
    acutPrintf(L"\n起始角度" + arc_.startAngle + L": ");
    double angle = 0;
    const int status = acedGetAngle(nullptr, L"", angle);
    CompleteEditorCommand();
    if (status != RTNORM) return;
    SetText(kStartAngle, FormatAngleByAuprec(angle / kDegree));
    OnValueChanged(kStartAngle, true);
}

void CArcStairCreateDlg::OnClose() {
    if (editing_) Item(IDCANCEL).SetFocus();
    CBaseStairDlg::OnClose();
}

void CArcStairCreateDlg::OnEscape() {
    if (editing_) {
        Item(IDCANCEL).SetFocus();
        return CBaseStairDlg::OnEscape();
    }
    OnClose();
}
