// The three-flight double-split stair's dialog: side flights, second runs and the middle flight share the risers,
// each keeping two or more, and each landing stays as large as the flights that meet on it.
#include <cmath>

#include "module/app/input.h"
#include "module/stairs/split_stair_dlg.h"
#include "package/entities/stairs/split_stairs.h"
#include "package/services/config.h"
#include "package/services/scoped.h"

using namespace stair_controls;
using namespace split_stair_controls;

CDoubleMulStairDlg::CDoubleMulStairDlg(CWnd* parent)
    : CSplitStairDlg(IDD_DOUBLE_MUL_STAIR, g_doubleMulStairValues), mul_(g_doubleMulStairValues) {
    (void)parent;
    secondSteps_ = &mul_.secondSteps;
    Count(kSecondSteps, mul_.secondSteps);
    Count(kSectStep, kind_.sectStep);
    Field(kSecondWidth, mul_.secondWidth);
    Field(kLandingWidth, mul_.sideLandingWidth);
    Field(kSideLandingLength, mul_.sideLandingLength);
    Field(kMidLandingWidth, mul_.midLandingWidth);
    Field(kMidLandingLength, mul_.midLandingLength);
    Field(kMulMidRailExt, kind_.railDist);
    Field(kMulSideRailExt, kind_.railDistMid);
    OnClick(kPickSide, [this] { PickWidth(kSideWidth); });
    OnClick(kPickMid, [this] { PickWidth(kMidWidth); });
    OnClick(kPickSecond, [this] { PickWidth(kSecondWidth); });
}

std::unique_ptr<TDbSplitStair> CDoubleMulStairDlg::NewStair() const {
    if (original_) return std::make_unique<TDbDoubleMulStair>(static_cast<const TDbDoubleMulStair&>(*original_));
    return std::make_unique<TDbDoubleMulStair>();
}

DoubleMulStairParams CDoubleMulStairDlg::Params() const {
    DoubleMulStairParams params(DocGetUnitFactor());
    FillParams(params);
    params.SetSecondWidth(mul_.secondWidth.ToDouble());
    params.SetLandings(mul_.sideLandingLength.ToDouble(), mul_.sideLandingWidth.ToDouble(),
                       mul_.midLandingLength.ToDouble(), mul_.midLandingWidth.ToDouble());
    return params;
}

void CDoubleMulStairDlg::SetEntityData(AcDbEntity& entity) {
    auto& stair = static_cast<TDbDoubleMulStair&>(entity);
    SetSplitData(stair);
    DoubleMulStairParams params = Params();
    params.SetRise(ExactStepHeight() * values_.stepNum, kind_.sideSteps, kind_.midSteps, mul_.secondSteps);
    stair.Set(params);
    if (editing_) original_ = std::make_unique<TDbDoubleMulStair>(stair);
}

void CDoubleMulStairDlg::GetEntityData(const AcDbEntity& entity) {
    const auto& stair = static_cast<const TDbDoubleMulStair&>(entity);
    original_ = std::make_unique<TDbDoubleMulStair>(stair);
    GetSplitData(stair);
    const DoubleMulStairParams params = stair.Params();
    LoadParams(params);
    mul_.secondWidth = FormatNumberByLuprec(params.SecondWidth());
    kind_.railDist = FormatNumberByLuprec(params.RailExtension());
    kind_.railDistMid = FormatNumberByLuprec(params.RailExtensionMid());
    mul_.sideLandingLength = FormatNumberByLuprec(params.SideLandingLength());
    mul_.sideLandingWidth = FormatNumberByLuprec(params.SideLandingWidth());
    mul_.midLandingLength = FormatNumberByLuprec(params.MidLandingLength());
    mul_.midLandingWidth = FormatNumberByLuprec(params.MidLandingWidth());
}

void CDoubleMulStairDlg::ShowWidths(const DoubleMulStairParams& params, int id, const CString& text) {
    ShowLengths({{kSideWidth, kind_.sideWidth, params.SideWidth()},
                 {kMidWidth, kind_.midWidth, params.MiddleWidth()},
                 {kSecondWidth, mul_.secondWidth, params.SecondWidth()},
                 {kLandingWidth, mul_.sideLandingWidth, params.SideLandingWidth()},
                 {kSideLandingLength, mul_.sideLandingLength, params.SideLandingLength()},
                 {kMidLandingWidth, mul_.midLandingWidth, params.MidLandingWidth()},
                 {kMidLandingLength, mul_.midLandingLength, params.MidLandingLength()}},
                id, text, FormatNumberByLuprec);
}

bool CDoubleMulStairDlg::TakeField(int id, bool report) {
    DoubleMulStairParams params = Params();
    if (const std::optional<bool> risers = TakeRiserField(id, report, params, L"楼梯高度不正确", true)) return *risers;
    const CString text = GetText(id);
    const double x = text.ToDouble();
    StairRefusal refusal;
    switch (id) {
        case kSectStep:
            if (Refused(id, params.TakeSectionStep(text.ToInt()), report)) return false;
            kind_.sectStep = params.SectionStep();
            Item<CSpinButtonCtrl>(kSectStepSpin).SetRange(2, values_.stepNum);
            return true;
        case kStepWidth:
            refusal = params.TakeStepWidth(x);
            break;
        case kRailHeight:
            refusal = params.TakeRailHeight(x);
            break;
        case kRailWidth:
            refusal = params.TakeRailWidth(x);
            break;
        case kRailToSide:
            refusal = params.TakeRailToSide(x);
            break;
        case kMulMidRailExt:
            refusal = ExtensionRefusal(text, [&](auto e) { return params.TakeRailExtension(e); });
            break;
        case kMulSideRailExt:
            refusal = ExtensionRefusal(text, [&](auto e) { return params.TakeRailExtensionSide(e); });
            break;
        case kSideWidth:
            refusal = params.TakeSideWidth(x);
            break;
        case kMidWidth:
            refusal = params.TakeMiddleWidth(x);
            break;
        case kSecondWidth:
            refusal = params.TakeSecondWidth(x);
            break;
        case kLandingWidth:
            refusal = params.TakeSideLandingWidth(x);
            break;
        case kMidLandingWidth:
            refusal = params.TakeMidLandingWidth(x);
            break;
        case kSideLandingLength:
            refusal = params.TakeSideLandingLength(x);
            break;
        case kMidLandingLength:
            refusal = params.TakeMidLandingLength(x);
            break;
        default:
            return true;
    }
    if (Refused(id, refusal, report)) return false;
    switch (id) {
        case kSideWidth:
        case kMidWidth:
        case kSecondWidth:
        case kLandingWidth:
        case kMidLandingWidth:
        case kSideLandingLength:
        case kMidLandingLength:
            return ShowWidths(params, id, text), true;
        default:
            return Check(id, true, L"", report);
    }
}

void CDoubleMulStairDlg::PickWidth(int id) {
    const wchar_t* prompt = id == kSideWidth  ? L"\n边梯梯段宽度"
                            : id == kMidWidth ? L"\n中梯梯段宽度"
                                              : L"\n二跑梯段宽度";
    CString& kept = id == kSideWidth ? kind_.sideWidth : id == kMidWidth ? kind_.midWidth : mul_.secondWidth;
    const std::optional<double> picked = PickDistance(prompt, kept);
    if (!picked) return;
    DoubleMulStairParams params = Params();
    params.PickWidth(id == kSideWidth  ? SplitFlight::kSide
                     : id == kMidWidth ? SplitFlight::kMiddle
                                       : SplitFlight::kSecond,
                     *picked);
    kept = FormatNumberByLuprec(*picked);
    const auto reach = [](CString& landing, double value) {
        if (value != landing.ToDouble()) landing = FormatNumberByLuprec(value);
    };
    reach(mul_.sideLandingWidth, params.SideLandingWidth());
    reach(mul_.midLandingWidth, params.MidLandingWidth());
    reach(mul_.sideLandingLength, params.SideLandingLength());
    reach(mul_.midLandingLength, params.MidLandingLength());
    UpdateData(false);
    UpdatePreview();
}
