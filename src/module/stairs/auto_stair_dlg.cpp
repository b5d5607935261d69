#include "module/stairs/auto_stair_dlg.h"

#include <cmath>
#include <numbers>

#include "host/editor/prompts.h"
#include "module/app/input.h"
#include "module/stairs/stair_command.h"
#include "package/entities/stairs/escalator.h"
#include "package/services/config.h"
#include "package/services/scoped.h"

using namespace stair_controls;
using namespace auto_stair_controls;

namespace {

// The run of an escalator is laid out in whole steps of this length, and a unit is this much wider than its steps, in
// millimetres.
constexpr double kRunGrid = 300;
constexpr double kUnitAllowance = 548;
// No field asks for the balustrades' handrail width.
constexpr double kHandrailWidth = 60;

}  // namespace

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
    OnSelect(kAngle, [this] {
        CComboBox combo = ComboBox(kAngle);
        if (combo.GetCurSel() < 0) return;
        auto_.angle = combo.GetText(combo.GetCurSel());
        combo.SetWindowText(auto_.angle);
        ShowMode();
        SetText(kStepDist, auto_.stepDist);
        // A pick from the list leaves the same-direction box to the escalators, whatever the arrow.
        ShowDirections(true);
        ComputeFigures();
        UpdatePreview();
    });
    OnClick(kPickWalkLength, [this] { PickWalkLength(); });
}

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

bool CAutoStairDlg::IsMovingWalk() const {
    return values_.ascent && auto_.angle == L"0";
}

double CAutoStairDlg::SlopeLength() const {
    const double angle = auto_.angle.ToDouble() * std::numbers::pi / 180;
    if (angle <= 0) return 0;
    const double grid = kRunGrid * DocGetUnitFactor();
    return grid * std::trunc(auto_.floorHeight.ToDouble() / std::tan(angle) / grid);
}

void CAutoStairDlg::ComputeFigures() {
    const bool walk = values_.ascent && auto_.angle.ToDouble() == 0;
    const double length = walk ? auto_.walkLength.ToDouble() : 2 * auto_.slabDist.ToDouble() + SlopeLength();
    horzLength_ = FormatNumberByLuprec(length);
    const double unit = auto_.width.ToDouble() + kUnitAllowance * DocGetUnitFactor();
    totalWidth_ = FormatNumberByLuprec(auto_.twoUnits ? 2 * unit + auto_.space.ToDouble() : unit);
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

void CAutoStairDlg::SetEntityData(AcDbEntity& entity) {
    auto& stair = static_cast<TDbAutoStair&>(entity);
    const bool walk = IsMovingWalk();
    const int angle = auto_.angle.ToInt();
    stair.SetAscent(values_.ascent);
    if (values_.ascent && angle == 0) {
        stair.SetSlopeLength(auto_.walkLength.ToDouble() - 2 * auto_.slabDist.ToDouble());
    } else {
        stair.SetSlopeLength(SlopeLength());
        stair.SetFloorHeight(auto_.floorHeight.ToDouble());
    }
    stair.SetSlabSize(auto_.slabDist.ToDouble());
    stair.SetStepDist(walk ? 0 : auto_.stepDist.ToDouble());
    stair.SetSlopeAngle(angle);
    stair.SetSingleStair(auto_.twoUnits == 0);
    stair.SetCross(auto_.twoUnits ? auto_.cross : 0);
    stair.SetStairFlag(walk ? kTopStorey : auto_.floorType);
    stair.SetDispMode(dispMode_);
    stair.SetArrow(auto_.arrow);
    stair.SetSameDir(auto_.arrow ? auto_.sameDir : 0);
    stair.SetSpaceWidth(auto_.space.ToDouble());
    // The hole is written only while its box may be used.
    stair.SetHasHole(!walk && HoleAllowed() ? hole_ : 0);
    stair.SetStairWidth(auto_.width.ToDouble());
    if (!editing_) stair.SetRailWidth(kHandrailWidth * DocGetUnitFactor());
    if (editing_) original_ = std::make_unique<TDbAutoStair>(stair);
}

void CAutoStairDlg::GetEntityData(const AcDbEntity& entity) {
    const auto& stair = static_cast<const TDbAutoStair&>(entity);
    editing_ = true;
    original_ = std::make_unique<TDbAutoStair>(stair);
    auto_.stepDist = FormatNumberByLuprec(stair.GetStepDist());
    auto_.slabDist = FormatNumberByLuprec(stair.GetSlabSize());
    auto_.floorType = stair.GetStairFlag();
    auto_.sameDir = stair.IsSameDir();
    auto_.twoUnits = !stair.IsSingleStair();
    hole_ = stair.IsHasHole();
    auto_.space = FormatNumberByLuprec(stair.GetSpaceWidth());
    values_.ascent = stair.IsAscent();
    auto_.cross = stair.IsCross();
    dispMode_ = stair.GetDispMode();
    LoadDisplayMode(dispMode_);
    auto_.angle = Format(L"%.0f", stair.GetSlopeAngle());
    if (stair.IsMovingWalk())
        auto_.walkLength = FormatNumberByLuprec(stair.GetSlopeLength() + 2 * stair.GetSlabSize());
    else
        auto_.floorHeight = FormatNumberByLuprec(stair.GetFloorHeight());
    auto_.width = FormatNumberByLuprec(stair.GetStairWidth());
    auto_.arrow = stair.IsArrow();
}

void CAutoStairDlg::OnInitDialog() {
    // A new escalator makes no hole until asked.
    if (!editing_) hole_ = 0;
    CBaseStairDlg::OnInitDialog();
    UpdateControls();
}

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
    if (walk) auto_.stepDist = L"0";
}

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
    if (!values_.ascent && auto_.angle.ToDouble() == 0) auto_.angle = L"30";
    ShowDirections(auto_.arrow != 0);
    dispMode_ = DisplayMode();
    ComputeFigures();
    UpdateData(false);
    UpdatePreview();
}

bool CAutoStairDlg::OnValueChanged(int id, bool) {
    if (!Item(kPreview).IsWindow() || !IsWindow() || !Item(id).IsWindow() || inChange_) return false;
    const TPushValue<bool> guard(inChange_, true);
    const CString text = GetText(id);
    const double v = text.ToDouble();
    bool accepted = !text.IsEmpty();
    switch (id) {
        case kSlabDist:
            accepted = accepted && v > 0;
            break;
        case kStepDist:
            accepted = accepted && v >= 0 && v <= auto_.slabDist.ToDouble();
            break;
        case kSpace:
        case kRise:
            accepted = true;
            break;
        case kAngle:
            accepted = accepted && v >= 0 && v < 45 && (values_.ascent || text.ToInt() != 0);
            break;
        case kWidth:
        case kWalkLength:
            accepted = accepted && v >= 0;
            break;
        default:
            return false;
    }
    if (!accepted) return false;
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
    const int status = GetDistWithin(nullptr, L"", length, RSG_NOZERO | RSG_NONEG | RSG_2D);
    CompleteEditorCommand();
    if (status != RTNORM) return;
    auto_.walkLength = FormatNumberByLuprec(length);
    SetText(kWalkLength, auto_.walkLength);
    UpdatePreview();
}
