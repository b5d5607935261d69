#include "module/stairs/scissors_stair_dlg.h"

#include <cmath>

#include "host/editor/prompts.h"
#include "module/app/input.h"
#include "package/entities/stairs/cross_stairs.h"
#include "package/services/config.h"
#include "package/services/scoped.h"

using namespace stair_controls;
using namespace scissors_stair_controls;

namespace {

// The shared step count holds the flights' sum while the dialog is open and after it.
ScissorsStairValues& WithSharedTotal() {
    g_stairValues.stepNum = g_scissorsStairValues.steps1 + g_scissorsStairValues.steps2;
    return g_scissorsStairValues;
}

}  // namespace

CScissorsStairDlg::CScissorsStairDlg(CWnd* parent)
    : CBaseStairDlg(IDD_SCISSORS_STAIR, parent), scissors_(WithSharedTotal()), swap_(g_scissorsStairValues.steps) {
    OnClick(
        {kInnerRail, kLandingRect, kLandingArc,        kLandingNone,       kLeftBeam,        kRightBeam, kGround,
         kMiddle,    kTop,         kAlignLandingRadio, kAlignCentredRadio, kAlignFloorRadio, kStartLeft, kStartRight,
         kArrow,     kOuterRail,   kOuterHandrail,     kInnerHandrail,     kNeed2D,          kNeed3D,    kEvaRadius},
        [this] { UpdateControls(); });
    OnClick(kPickSpace, [this] { PickWidth(kSpaceWidth); });
    OnClick(kPickWidth, [this] { PickWidth(kWidth); });
    const std::initializer_list<int> fields{kWidth,    kRailHeight,  kRailWidth, kStepWidth, kStepNum1,
                                            kStepNum2, kRailToSide,  kSlabWidth, kStepNum,   kSpaceWidth,
                                            kRailDist, kRailDistMid, kSectStep};
    for (const int id : fields)
        OnChange(id, [this, id] {
            if (!GetText(id).IsEmpty()) OnValueChanged(id, false);
        });
    On({kWidth, kRailHeight, kRailWidth, kStepWidth, kStepNum1, kStepNum2, kRailToSide, kSlabWidth, kStepNum,
        kSpaceWidth, kRailDist, kRailDistMid, kSectStep, kStepHeight, kStairHeightCombo},
       ui::Event::KillFocus, [this](ui::EventArgs& e) {
           if (e.otherId == IDCANCEL || !Differs(e.id)) return;
           OnValueChanged(e.id, true);
       });
    // The chosen entry; one too low for the step height is ignored.
    OnSelect(kStairHeightCombo, [this] {
        CComboBox combo = ComboBox(kStairHeightCombo);
        const int index = combo.GetCurSel();
        if (index < 0) return;
        const CString item = combo.GetText(index);
        const double h = values_.stepHeight.ToDouble();
        if (item.ToDouble() < 4 * h - KyvGeLib::_DIST_SNAP) {
            combo.SetWindowText(values_.stairHeight);
            return;
        }
        values_.stairHeight = item;
        combo.SetWindowText(item);
        TakeTotal(static_cast<int>(item.ToDouble() / h + 0.5));
        UpdatePreview();
    });
}

void CScissorsStairDlg::WriteWellWidth() {
    m_strWellWidth = FormatNumberByLuprec(scissors_.spaceWidth.ToDouble() - 2 * scissors_.width.ToDouble());
    SetText(kWellWidth, m_strWellWidth);
}

void CScissorsStairDlg::SplitSteps() {
    scissors_.steps1 = values_.stepNum / 2;
    scissors_.steps2 = values_.stepNum - scissors_.steps1;
    SetText(kStepNum1, Format(L"%d", scissors_.steps1));
    SetText(kStepNum2, Format(L"%d", scissors_.steps2));
}

void CScissorsStairDlg::SetFlightRanges() {
    Item<CSpinButtonCtrl>(kStepNum1Spin).SetRange(2, values_.stepNum - 2);
    Item<CSpinButtonCtrl>(kStepNum2Spin).SetRange(2, values_.stepNum - 2);
}

// A new total: the step height follows, the flights share it and the section stays on the stair.
void CScissorsStairDlg::TakeTotal(int steps) {
    values_.stepNum = steps;
    values_.stepHeight = FormatLength(values_.stairHeight.ToDouble() / steps);
    SetText(kStepNum, Format(L"%d", steps));
    SetText(kStepHeight, values_.stepHeight);
    if (scissors_.sectStep > steps) {
        scissors_.sectStep = steps / 2 + 1;
        SetText(kSectStep, Format(L"%d", scissors_.sectStep));
    }
    SetFlightRanges();
    SplitSteps();
    Item<CSpinButtonCtrl>(kSectStepSpin).SetRange(1, steps);
}

void CScissorsStairDlg::DoDataExchange(CDataExchange& dx) {
    CBaseStairDlg::DoDataExchange(dx);
    DDX_Radio(dx, kGround, scissors_.floorType);
    DDX_Radio(dx, kStartLeft, scissors_.startSide);
    DDX_Radio(dx, kAlignLandingRadio, scissors_.alignment);
    DDX_Radio(dx, kLandingRect, scissors_.landingShape);
    DDX_Check(dx, kInnerRail, scissors_.innerRail);
    DDX_Check(dx, kInnerHandrail, scissors_.innerHandrail);
    DDX_Check(dx, kOuterHandrail, scissors_.outerHandrail);
    DDX_Check(dx, kOuterRail, scissors_.outerRail);
    DDX_Check(dx, kEvaRadius, scissors_.evaRadius);
    DDX_Check(dx, kArrow, m_bArrow);
    // The fields with rules change only through OnValueChanged, so that a refused value is never read back.
    if (!dx.IsSaving()) {
        DDX_Text(dx, kStairHeightCombo, values_.stairHeight);
        DDX_Text(dx, kSpaceWidth, scissors_.spaceWidth);
        DDX_Text(dx, kWidth, scissors_.width);
        DDX_Text(dx, kStepWidth, scissors_.stepWidth);
        DDX_Text(dx, kSlabWidth, scissors_.slabWidth);
        DDX_Text(dx, kRailHeight, scissors_.railHeight);
        DDX_Text(dx, kRailWidth, scissors_.railWidth);
        DDX_Text(dx, kRailToSide, scissors_.railToSide);
        DDX_Text(dx, kRailDist, scissors_.railDist);
        DDX_Text(dx, kRailDistMid, scissors_.railDistMid);
        DDX_Text(dx, kWellWidth, m_strWellWidth);
        SetText(kStepNum1, Format(L"%d", scissors_.steps1));
        SetText(kStepNum2, Format(L"%d", scissors_.steps2));
        SetText(kSectStep, Format(L"%d", scissors_.sectStep));
    }
}

std::unique_ptr<AcDbEntity> CScissorsStairDlg::CreateEntity() {
    return CopyOrNewStair(m_pPrototype.get());
}

void CScissorsStairDlg::SetEntityData(AcDbEntity& entity) {
    auto& stair = static_cast<TDbScissorsStair&>(entity);
    stair.SetStairWidth(scissors_.width.ToDouble());
    stair.SetSpaceWidth(scissors_.spaceWidth.ToDouble());
    stair.SetStepNum1(scissors_.steps1);
    stair.SetStepNum2(scissors_.steps2);
    stair.SetArrow(m_bArrow);
    stair.SetStepWidth(scissors_.stepWidth.ToDouble());
    stair.SetStepHeight(values_.stepHeight.ToDouble());
    stair.SetRailHeight(scissors_.railHeight.ToDouble());
    stair.SetRailWidth(scissors_.railWidth.ToDouble());
    stair.SetRailDistToSide(scissors_.railToSide.ToDouble());
    stair.SetSectStepNum(scissors_.sectStep);
    stair.SetRailDistMid(scissors_.railDistMid.ToDouble());
    stair.SetRailDist(scissors_.railDist.ToDouble());
    stair.SetAlignment(scissors_.alignment);
    stair.SetStairFlag(scissors_.floorType);
    stair.Set(kRectWellBeam, values_.leftBeam != 0);
    stair.Set(kRectWallBeam, values_.rightBeam != 0);
    stair.SetStartSide(scissors_.startSide);
    // The ramp boxes are hidden here: a new crossing stair is a stair, an edited one keeps what it was.
    const bool keep = m_bEditing && m_pPrototype;
    stair.SetAscent(keep ? m_pPrototype->IsAscent() : 0);
    stair.SetSlant(keep ? m_pPrototype->HasSlant() : 0);
    stair.SetOnGround(keep ? m_pPrototype->IsOnGround() : 0);
    stair.SetSlabSize(scissors_.slabWidth.ToDouble());
    stair.SetAutoOutRail(scissors_.outerHandrail ? scissors_.outerRail : 0);
    stair.SetOutRail(scissors_.outerHandrail);
    stair.SetAutoRail(scissors_.innerRail);
    stair.SetHasEvaRadius(scissors_.evaRadius);
    stair.SetDispMode(m_nDisplayKind);
    if (m_bEditing) m_pPrototype = std::make_unique<TDbScissorsStair>(stair);
}

void CScissorsStairDlg::GetEntityData(const AcDbEntity& entity) {
    const auto& stair = static_cast<const TDbScissorsStair&>(entity);
    m_bEditing = true;
    m_pPrototype = std::make_unique<TDbScissorsStair>(stair);
    values_.stairHeight = FormatStairHeight(stair.GetStepHeight() * (stair.GetStepNum1() + stair.GetStepNum2()));
    scissors_.width = FormatNumberByLuprec(stair.GetStairWidth());
    scissors_.spaceWidth = FormatLength(stair.GetSpaceWidth());
    values_.stepHeight = FormatLength(stair.GetStepHeight());
    scissors_.stepWidth = FormatNumberByLuprec(stair.GetStepWidth());
    scissors_.steps1 = stair.GetStepNum1();
    scissors_.steps2 = stair.GetStepNum2();
    values_.stepNum = scissors_.steps1 + scissors_.steps2;
    scissors_.railHeight = FormatLength(stair.GetRailHeight());
    scissors_.railWidth = FormatNumberByLuprec(stair.GetRailWidth());
    scissors_.railToSide = FormatNumberByLuprec(stair.GetRailDistToSide());
    scissors_.alignment = std::min(stair.GetAlignment(), 2);
    scissors_.floorType = stair.GetStairFlag();
    values_.ascent = stair.IsAscent();
    values_.slant = stair.HasSlant();
    values_.onGround = stair.IsOnGround();
    scissors_.startSide = stair.GetStartSide();
    scissors_.landingShape = stair.IsArcPlatform() ? 1 : 0;
    scissors_.slabWidth = FormatNumberByLuprec(stair.GetSlabSize());
    scissors_.outerRail = stair.IsAutoOutRail();
    scissors_.outerHandrail = stair.IsOutRail();
    values_.leftBeam = stair.Has(kRectWellBeam);
    values_.rightBeam = stair.Has(kRectWallBeam);
    m_bArrow = stair.IsArrow();
    scissors_.railDist = FormatNumberByLuprec(stair.GetRailDist());
    scissors_.railDistMid = FormatNumberByLuprec(stair.GetRailDistMid());
    scissors_.sectStep = static_cast<int>(stair.GetSectStepNum());
    scissors_.innerRail = stair.IsAutoRail();
    scissors_.evaRadius = stair.IsHasEvaRadius();
    m_nDisplayKind = stair.GetDispMode();
    LoadDisplayMode(m_nDisplayKind);
}

void CScissorsStairDlg::OnInitDialog() {
    CBaseStairDlg::OnInitDialog();
    DigitsOnly({kStepNum, kStepNum1, kStepNum2});
    Item<CSpinButtonCtrl>(kStepNumSpin).SetRange(4, kMostSpunSteps);
    SetFlightRanges();
    Item<CSpinButtonCtrl>(kSectStepSpin).SetRange(1, values_.stepNum);
    m_bInitDone = true;
    UpdateControls();
}

void CScissorsStairDlg::UpdateControls() {
    CBaseStairDlg::UpdateControls();
    UpdateData();
    Enable(kSlabWidth, scissors_.landingShape != 2);
    m_nDisplayKind = DisplayMode();
    Enable(kArrow, values_.need2D != 0);
    Enable(kOuterRail, scissors_.outerHandrail != 0);
    WriteWellWidth();
    UpdateData(false);
    UpdatePreview();
}

bool CScissorsStairDlg::Differs(int id) const {
    const double typed = GetText(id).ToDouble();
    const auto differs = [typed](const CString& kept) {
        return std::abs(typed - kept.ToDouble()) >= KyvGeLib::_DIST_SNAP;
    };
    switch (id) {
        case kSpaceWidth:
            return differs(scissors_.spaceWidth);
        case kWidth:
            return differs(scissors_.width);
        case kStepWidth:
            return differs(scissors_.stepWidth);
        case kSlabWidth:
            return differs(scissors_.slabWidth);
        case kRailHeight:
            return differs(scissors_.railHeight);
        case kRailWidth:
            return differs(scissors_.railWidth);
        case kRailToSide:
            return differs(scissors_.railToSide);
        case kRailDist:
            return differs(scissors_.railDist);
        case kRailDistMid:
            return differs(scissors_.railDistMid);
        case kSectStep:
            return GetInt(id) != scissors_.sectStep;
        case kStepNum1:
            return GetInt(id) != scissors_.steps1;
        case kStepNum2:
            return GetInt(id) != scissors_.steps2;
        case kStepNum:
            return GetInt(id) != values_.stepNum;
        case kStepHeight:
            return differs(values_.stepHeight);
        case kStairHeightCombo:
            return differs(values_.stairHeight);
        default:
            return true;
    }
}

bool CScissorsStairDlg::OnValueChanged(int id, bool report) {
    if (!Item(kPreview).IsWindow() || !IsWindow() || !m_bInitDone || inChange_) return false;
    if (!Item(id).IsWindow()) return false;
    const TPushValue<bool> guard(inChange_, true);
    const CString text = GetText(id);
    const double x = text.ToDouble();
    const int k = text.ToInt();
    const double tol = KyvGeLib::_DIST_SNAP;
    const double w = scissors_.spaceWidth.ToDouble();
    const double f = scissors_.width.ToDouble();
    const double h = values_.stepHeight.ToDouble();
    const double s = scissors_.stepWidth.ToDouble();
    const int n = values_.stepNum;
    const int a = scissors_.steps1, b = scissors_.steps2;
    const auto take = [&](bool valid, CString& kept, const wchar_t* message) {
        if (!valid) return Refuse(id, message, kept, report), false;
        kept = text;
        return true;
    };
    const auto refuseCount = [&](const CString& message, int kept) {
        Refuse(id, message, Format(L"%d", kept), report);
    };
    // The longer flight's run bounds how far a handrail may stop short.
    const double least = -((a > b ? a : b - 1) * s) / 2;
    switch (id) {
        case kWidth:
            if (take(x >= tol && 2 * x <= w, scissors_.width, L"梯段宽度不正确!")) WriteWellWidth();
            break;
        case kStepNum:
            if (k < 4 || k - k / 2 > kMaxFlightSteps)
                refuseCount(k < 4 ? L"总踏步数至少为4!" : L"踏步数太多!", n);
            else
                TakeTotal(k);
            break;
        case kStepNum1:
        case kStepNum2: {
            const bool first = id == kStepNum1;
            if (k < 2 || k > n - 2 || k > kMaxFlightSteps || n - k > kMaxFlightSteps) {
                const CString which = first ? L"第一跑" : L"第二跑";
                refuseCount(k < 2 || n - k > kMaxFlightSteps ? which + L"踏步数太少!"
                                                             : which + L"踏步数太多!，请重新输入或先增大总踏步数。",
                            first ? a : b);
                break;
            }
            (first ? scissors_.steps1 : scissors_.steps2) = k;
            (first ? scissors_.steps2 : scissors_.steps1) = n - k;
            SetText(kStepNum1, Format(L"%d", scissors_.steps1));
            SetText(kStepNum2, Format(L"%d", scissors_.steps2));
            break;
        }
        case kStepWidth:
            take(!text.IsEmpty() && x > tol, scissors_.stepWidth, L"踏步宽度不正确！");
            break;
        case kStepHeight: {
            const double stairHeight = values_.stairHeight.ToDouble();
            const int steps = std::abs(x) > tol ? static_cast<int>(stairHeight / x + 0.5) : 0;
            if (steps < 4 || steps - steps / 2 > kMaxFlightSteps) {
                Refuse(id, steps < 4 ? L"新踏步高度将造成踏步数小于4，请重新输入或先增大梯段高度!" : L"踏步数太多!",
                       values_.stepHeight, report);
                break;
            }
            TakeTotal(steps);
            break;
        }
        case kRailToSide:
            take(-2 * x <= w - 2 * f && 2 * x <= f, scissors_.railToSide, L"扶手距边不正确！");
            break;
        case kRailDistMid:
            take(x >= least, scissors_.railDistMid, L"转角扶手伸出距离不正确！");
            break;
        case kRailDist:
            take(x >= least, scissors_.railDist, L"层间扶手伸出距离不正确！");
            break;
        case kSlabWidth:
            take(x >= 0, scissors_.slabWidth, L"平台宽度不正确！");
            break;
        case kSectStep:
            if (k < 1) {
                refuseCount(L"剖切步数不正确！", scissors_.sectStep);
                break;
            }
            Item<CSpinButtonCtrl>(kSectStepSpin).SetRange(1, n);
            scissors_.sectStep = k;
            break;
        case kStairHeightCombo:
            if (x < 4 * h - tol || x > kHighestStair ||
                static_cast<int>(x / h + 0.5) - static_cast<int>(x / h + 0.5) / 2 > kMaxFlightSteps) {
                Refuse(id, L"梯段高度不正确!", values_.stairHeight, report);
                break;
            }
            values_.stairHeight = text;
            TakeTotal(static_cast<int>(x / h + 0.5));
            break;
        case kRailHeight:
            take(x >= tol, scissors_.railHeight, L"扶手高度不正确！");
            break;
        case kRailWidth:
            take(x >= tol, scissors_.railWidth, L"扶手宽度不正确！");
            break;
        case kSpaceWidth:
            if (take(x >= LeastStairwell(2), scissors_.spaceWidth, L"梯间宽度不正确！")) {
                if (2 * f > x) {
                    scissors_.width = FormatLength(x * 0.5);
                    SetText(kWidth, scissors_.width);
                }
                WriteWellWidth();
            }
            break;
        default:
            break;
    }
    UpdatePreview();
    return false;
}

void CScissorsStairDlg::PickWidth(int id) {
    const bool space = id == kSpaceWidth;
    const std::optional<double> picked =
        PickDistance(space ? L"\n楼梯间宽度" : L"\n梯段宽度", space ? scissors_.spaceWidth : scissors_.width);
    if (!picked) return;
    const double distance = *picked;
    if (space && distance < LeastStairwell(2)) {
        ShowMessage(L"梯间宽度过小，请重新输入");
        return;
    }
    if (!space && 2 * distance > scissors_.spaceWidth.ToDouble()) {
        ShowMessage(L"梯段宽度过大，请重新输入");
        return;
    }
    SetText(id, FormatLength(distance));
    OnValueChanged(id, true);
}
