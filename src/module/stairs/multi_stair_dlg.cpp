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

constexpr wchar_t kFloorHeightEntry[] = L"当前层高";

}  // namespace

CMultiStairCreateDlg::CMultiStairCreateDlg(CWnd* parent)
    : CBaseStairDlg(IDD_MULTI_STAIR, parent), multi_(g_multiStairValues), swap_(g_multiStairValues.steps) {
    SetInterruptFlags({&g_bMultiCancelByWidth, &g_bMultiCancelByMode});
    const double floorHeight = GetCurDwgFloorHeight();
    values_.stairHeight = FormatStairHeight(floorHeight);
    values_.stepHeight = FormatLength(floorHeight / std::max(values_.stepNum, 1));
    m_bSaved2D = values_.need2D;
    m_bSaved3D = values_.need3D;
    values_.need2D = values_.need3D = 1;

    OnClick({kDragMode, kMatchMode}, [this] {
        if (!m_bIdle) return (void)UpdateData(false);
        const int mode = IsChecked(kMatchMode) ? kAlongPolylines : kDragFlights;
        if (mode == multi_.drawMode) return;
        multi_.drawMode = mode;
        if (!m_bEditMode) InterruptDrag(g_bMultiCancelByMode);
    });
    OnClick({kGround, kMiddle, kTop, kBaseLeft, kBaseRight, kLeftWall, kRightWall, kLeftBeam, kRightBeam, kSlant,
             kOnGround, kRailings},
            [this] { UpdateData(m_bParamsEditable); });
    OnClick({kLeftHandrail, kRightHandrail}, [this] {
        if (!m_bParamsEditable) return (void)UpdateData(false);
        UpdateData();
        Enable(kRailings, multi_.leftHandrail || multi_.rightHandrail);
    });
    OnClick(kAscent, [this] {
        if (!m_bParamsEditable) return (void)UpdateData(false);
        UpdateData();
        ShowRampControls();
        const double stepHeight = values_.stepHeight.ToDouble();
        if (values_.ascent) {
            multi_.cutHeight = FormatNumberByLuprec(stepHeight * (multi_.cutStep - 0.5));
            SetText(kCutHeight, multi_.cutHeight);
        } else if (stepHeight > 0) {
            multi_.cutStep = static_cast<int>(multi_.cutHeight.ToDouble() / stepHeight + 0.5);
            SetText(kCutStep, Format(L"%d", multi_.cutStep));
        }
    });
    OnClick(kMarkAscent, [this] {
        if (!m_bParamsEditable) return (void)UpdateData(false);
        OnValueChanged(kMarkAscent, false);
    });
    OnClick(kPickWidth, [this] { PickWidth(); });
    On({kRailHeight, kRailWidth, kRailOffset, kWidth, kStepWidth, kStepHeight, kStepNum, kRailStartExt, kRailEndExt,
        kCutHeight, kCutStep, kStairHeightCombo},
       ui::Event::KillFocus, [this](ui::EventArgs& e) {
           if (m_bClosing || e.otherId == IDCANCEL) return;
           if (!m_bParamsEditable) return (void)UpdateData(false);
           if (Differs(e.id)) OnValueChanged(e.id, true);
       });
    // The chosen entry, not the text that the combo showed before.
    OnSelect(kStairHeightCombo, [this] {
        if (m_bClosing) return;
        if (!m_bParamsEditable) return (void)UpdateData(false);
        CComboBox combo = ComboBox(kStairHeightCombo);
        if (combo.GetCurSel() < 0) return;
        combo.SetWindowText(combo.GetText(combo.GetCurSel()));
        if (Differs(kStairHeightCombo)) OnValueChanged(kStairHeightCombo, true);
    });
}

CMultiStairCreateDlg::~CMultiStairCreateDlg() {
    if (g_pMultiStairDlg == this) g_pMultiStairDlg = nullptr;
    DestroyWindow();
    values_.need2D = m_bSaved2D;
    values_.need3D = m_bSaved3D;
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
    DDX_Check(dx, kLeftWall, m_bLeftAgainstWall);
    DDX_Check(dx, kRightWall, m_bRightAgainstWall);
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
        values_.need2D = values_.need3D = 1;
    }
}

std::unique_ptr<AcDbEntity> CMultiStairCreateDlg::CreateEntity() {
    auto stair = std::make_unique<TDbMultiStair>();
    stair->setLayer(InitLayer(LAY_STAIR));
    return stair;
}

void CMultiStairCreateDlg::SetEntityData(AcDbEntity& entity) {
    auto& stair = static_cast<TDbMultiStair&>(entity);
    stair.Set(kMultiRamp, values_.ascent != 0);
    if (values_.ascent) {
        stair.Set(kMultiSlant, values_.slant != 0);
        stair.Set(kMultiOnGround, values_.onGround != 0);
    }
    stair.m_dElevation = values_.elevation.ToDouble();
    stair.m_dStairHeight = StairHeightValue();
    stair.m_dWidth = multi_.flightWidth.ToDouble();
    stair.m_dStepWidth = multi_.stepWidth.ToDouble();
    stair.m_dStepHeight = values_.stepHeight.ToDouble();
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
    stair.Set(kMultiLeftAgainstWall, m_bLeftAgainstWall != 0);
    stair.Set(kMultiRightAgainstWall, m_bRightAgainstWall != 0);
    stair.m_dRailStartExt = multi_.railStartExt.ToDouble();
    stair.m_dRailEndExt = multi_.railEndExt.ToDouble();
    if (values_.ascent)
        stair.m_dCutHeight = multi_.cutHeight.ToDouble();
    else
        stair.SetSectStepNum(multi_.cutStep);
    stair.Set(kMultiAscentMark, multi_.markAscent != 0);
}

void CMultiStairCreateDlg::LoadFromEntity(const TDbMultiStair& stair) {
    values_.ascent = stair.Has(kMultiRamp);
    if (values_.ascent) {
        values_.slant = stair.Has(kMultiSlant);
        values_.onGround = stair.Has(kMultiOnGround);
    }
    values_.elevation = FormatNumberByLuprec(stair.m_dElevation);
    values_.stairHeight = FormatStairHeight(stair.m_dStairHeight);
    multi_.flightWidth = FormatNumberByLuprec(stair.m_dWidth);
    multi_.railHeight = FormatNumberByLuprec(stair.m_dRailHeight);
    multi_.railWidth = FormatNumberByLuprec(stair.m_dRailWidth);
    multi_.stepWidth = FormatNumberByLuprec(stair.m_dStepWidth);
    values_.stepHeight = FormatNumberByLuprec(stair.m_dStepHeight);
    multi_.railOffset = FormatNumberByLuprec(stair.m_dRailOffset);
    multi_.railings = stair.Has(kMultiRailings);
    multi_.baseSide = stair.m_nBaseSide;
    multi_.leftHandrail = stair.Has(kMultiLeftHandrail);
    multi_.rightHandrail = stair.Has(kMultiRightHandrail);
    values_.leftBeam = stair.Has(kMultiLeftBeam);
    values_.rightBeam = stair.Has(kMultiRightBeam);
    multi_.floorType = stair.m_nFloorType;
    values_.stepNum = stair.GetTotalStepNum();
    m_bLeftAgainstWall = stair.Has(kMultiLeftAgainstWall);
    m_bRightAgainstWall = stair.Has(kMultiRightAgainstWall);
    multi_.railStartExt = FormatNumberByLuprec(stair.m_dRailStartExt);
    multi_.railEndExt = FormatNumberByLuprec(stair.m_dRailEndExt);
    multi_.cutHeight = FormatNumberByLuprec(stair.m_dCutHeight);
    if (stair.m_dStepHeight > KyvGeLib::_DIST_SNAP)
        multi_.cutStep = static_cast<int>(stair.m_dCutHeight / stair.m_dStepHeight + 0.5);
    multi_.markAscent = stair.Has(kMultiAscentMark);
}

int CMultiStairCreateDlg::ShowMessage(const CString& text) {
    return MessageBox(text, L"AutoCAD");
}

void CMultiStairCreateDlg::UpdateControls() {
    if (!m_bParamsEditable) return (void)UpdateData(false);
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
    ShowRampControls();
    const double stepHeight = values_.stepHeight.ToDouble();
    if (values_.ascent)
        multi_.cutHeight = FormatNumberByLuprec(stepHeight * (multi_.cutStep - 0.5));
    else if (stepHeight > 0)
        multi_.cutStep = static_cast<int>(multi_.cutHeight.ToDouble() / stepHeight + 0.5);
    Item<CSpinButtonCtrl>(kCutStepSpin).SetRange(1, values_.stepNum);
    Enable(kRailings, multi_.leftHandrail || multi_.rightHandrail);
    if (m_bEditMode) {
        Show({kDragMode, kMatchMode}, false);
        Enable(kElevation, true);
    } else {
        Show({IDOK, IDCANCEL}, false);
    }
    UpdateData(false);
    m_bInitDone = true;
}

double CMultiStairCreateDlg::StairHeightValue() const {
    return values_.stairHeight == kFloorHeightEntry ? GetCurDwgFloorHeight() : values_.stairHeight.ToDouble();
}

bool CMultiStairCreateDlg::Differs(int id) const {
    const double typed = GetText(id).ToDouble();
    const auto differs = [typed](const CString& kept) {
        return std::abs(typed - kept.ToDouble()) >= KyvGeLib::_DIST_SNAP;
    };
    switch (id) {
        case kRailHeight:
            return differs(multi_.railHeight);
        case kRailWidth:
            return differs(multi_.railWidth);
        case kRailOffset:
            return differs(multi_.railOffset);
        case kWidth:
            return differs(multi_.flightWidth);
        case kStepWidth:
            return differs(multi_.stepWidth);
        case kStepHeight:
            return differs(values_.stepHeight);
        case kStepNum:
            return GetInt(id) != values_.stepNum;
        case kRailStartExt:
            return differs(multi_.railStartExt);
        case kRailEndExt:
            return differs(multi_.railEndExt);
        case kCutHeight:
            return differs(multi_.cutHeight);
        case kCutStep:
            return GetInt(id) != multi_.cutStep;
        case kStairHeightCombo:
            return differs(values_.stairHeight);
        default:
            return true;
    }
}

bool CMultiStairCreateDlg::OnValueChanged(int id, bool report) {
    if (!m_bInitDone || !Item(id).IsWindow() || inChange_) return false;
    const TPushValue<bool> guard(inChange_, true);
    const CString text = GetText(id);
    const double v = text.ToDouble();
    const double snap = KyvGeLib::_DIST_SNAP;
    const double stepHeight = values_.stepHeight.ToDouble();
    const auto take = [&](CString& kept, bool ok, const CString& message) {
        if (ok)
            kept = text;
        else
            Refuse(id, message, kept, report);
    };
    switch (id) {
        case kWidth:
            take(multi_.flightWidth, v > 0, L"梯段宽度太小!");
            break;
        case kStepWidth:
            take(multi_.stepWidth, v > snap, L"踏步宽度太小!");
            break;
        case kRailHeight:
            take(multi_.railHeight, v > snap, L"输入的扶手高度不正确，请正确填写!");
            break;
        case kRailWidth:
            take(multi_.railWidth, v > snap, L"输入的扶手宽度不正确，请正确填写!");
            break;
        case kRailOffset:
            take(multi_.railOffset, !text.IsEmpty() && v >= 0 && v < multi_.flightWidth.ToDouble() * 0.5,
                 L"输入的扶手距边不正确，请正确填写!");
            break;
        case kRailStartExt:
            multi_.railStartExt = text;
            break;
        case kRailEndExt:
            multi_.railEndExt = text;
            break;
        case kMarkAscent:
            multi_.markAscent = IsChecked(kMarkAscent);
            break;
        case kCutHeight:
            if (v > snap && v < StairHeightValue()) {
                multi_.cutHeight = text;
                if (stepHeight > 0) multi_.cutStep = static_cast<int>(v / stepHeight + 0.5);
            } else {
                Refuse(id, L"剖切高度不正确!", multi_.cutHeight, report);
            }
            break;
        case kCutStep: {
            const int n = GetInt(id);
            if (n > 0 && n < values_.stepNum) {
                multi_.cutStep = n;
                multi_.cutHeight = FormatNumberByLuprec((n - 0.5) * stepHeight);
            } else {
                Refuse(id, L"剖切步数不正确!", Format(L"%d", multi_.cutStep), report);
            }
            break;
        }
        case kStepNum: {
            const int n = GetInt(id);
            if (n > kMaxFlightSteps) {
                Refuse(id, L"踏步数太多!", Format(L"%d", values_.stepNum), report);
            } else if (n > 1) {
                values_.stepNum = n;
                values_.stepHeight = FormatLength(StairHeightValue() / n);
                SetText(kStepHeight, values_.stepHeight);
            } else {
                Refuse(id, L"总踏步数至少为2!", Format(L"%d", values_.stepNum), report);
            }
            break;
        }
        case kStepHeight: {
            const double height = StairHeightValue();
            const int n = std::abs(v) > snap ? static_cast<int>(height / v + 0.5) : 0;
            if (n > kMaxFlightSteps) {
                Refuse(id, L"踏步数太多!", values_.stepHeight, report);
            } else if (n >= 2) {
                values_.stepNum = n;
                values_.stepHeight = FormatLength(height / n);
                SetText(kStepNum, Format(L"%d", n));
                SetText(kStepHeight, values_.stepHeight);
            } else {
                Refuse(id, L"新踏步高度将造成踏步数小于2，请重新输入或先增大梯段高度!", values_.stepHeight, report);
            }
            break;
        }
        case kStairHeightCombo:
            // The stair keeps its step number in a byte.
            if (values_.stepHeight.ToDouble() > 0 &&
                static_cast<int>(text.ToDouble() / values_.stepHeight.ToDouble() + 0.5) > kMaxFlightSteps)
                Refuse(id, L"踏步数太多!", values_.stairHeight, report);
            else if (!TakeStairHeight(text))
                Refuse(id, L"梯段高度太小!", values_.stairHeight, report);
            break;
        default:
            return false;
    }
    msgShown_ = false;
    RefreshDrag();
    return true;
}

void CMultiStairCreateDlg::PickWidth() {
    if (m_bEditMode) {
        BeginEditorCommand();
        double width = 0;
        const int status = acedGetDist(nullptr, L"请输入楼梯的宽度：", width);
        CompleteEditorCommand();
        if (status == RTNORM) {
            SetText(kWidth, FormatLength(width));
            OnValueChanged(kWidth, true);
        }
        return;
    }
    if (!m_bIdle) return (void)UpdateData(false);
    g_bPickMultiWidth = true;
    ShowWindow(false);
    InterruptDrag(g_bMultiCancelByWidth);
}

void CMultiStairCreateDlg::OnCancel() {
    if (m_bEditMode) return CBaseStairDlg::OnCancel();
    g_pMultiStairDlg = nullptr;
}

void CMultiStairCreateDlg::OnEscape() {
    if (m_bEditMode) return CBaseStairDlg::OnEscape();
    OnClose();
}

void CMultiStairCreateDlg::OnClose() {
    if (m_bEditMode) return CBaseStairDlg::OnClose();
    m_bClosing = true;
    g_bMultiCancelByWidth = g_bMultiCancelByMode = false;
    g_pMultiStairDlg = nullptr;
    SendCommandToExecute(L"\x1b");
}
