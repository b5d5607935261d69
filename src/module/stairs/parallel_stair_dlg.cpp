// The parallel double-split stair's dialog: three flights side by side in one stairwell, whose widths and wells it
// keeps within the stairwell.
#include <cmath>

#include "module/app/input.h"
#include "module/stairs/split_stair_dlg.h"
#include "package/entities/stairs/split_stairs.h"
#include "package/services/config.h"
#include "package/services/scoped.h"

using namespace stair_controls;
using namespace split_stair_controls;

CParallelStairDlg::CParallelStairDlg(CWnd* parent)
    : CSplitStairDlg(IDD_PARALLEL_STAIR, g_parallelStairValues), par_(g_parallelStairValues) {
    (void)parent;
    kind_.arrow = 1;
    Field(kSpaceWidth, par_.spaceWidth);
    Field(kLandingWidth, par_.landingWidth);
    Field(kRailDist, kind_.railDist);
    Field(kRailDistTurn, kind_.railDistMid);
    Count(kSectStep, kind_.sectStep);
    OnClick(kPickSpace, [this] { PickWidth(kSpaceWidth); });
    OnClick(kPickSide, [this] { PickWidth(kSideWidth); });
    OnClick(kPickMid, [this] { PickWidth(kMidWidth); });
}

namespace {

// A stairwell too narrow for the flights gives each side flight this share of it, and the middle one the rest.
constexpr double kNarrowedSideShare = 0.25;

// The gap between the middle flight and each side flight.
double WellWidth(double stairwell, double sideWidth, double midWidth) {
    return (stairwell - midWidth - 2 * sideWidth) * 0.5;
}

}  // namespace

void CParallelStairDlg::TakeWellWidth() {
    wellWidth_ = FormatNumberByLuprec(
        WellWidth(par_.spaceWidth.ToDouble(), kind_.sideWidth.ToDouble(), kind_.midWidth.ToDouble()));
}

void CParallelStairDlg::WriteWellWidth() {
    TakeWellWidth();
    SetText(kWellWidth, wellWidth_);
}

void CParallelStairDlg::DoDataExchange(CDataExchange& dx) {
    CSplitStairDlg::DoDataExchange(dx);
    if (!dx.IsSaving()) DDX_Text(dx, kWellWidth, wellWidth_);
}

void CParallelStairDlg::UpdateControls() {
    UpdateData();
    Enable(kLandingWidth, kind_.landingShape != 2);
    TakeWellWidth();
    CSplitStairDlg::UpdateControls();
}

std::unique_ptr<TDbSplitStair> CParallelStairDlg::NewStair() const {
    if (original_) return std::make_unique<TDbParallelStair>(static_cast<const TDbParallelStair&>(*original_));
    return std::make_unique<TDbParallelStair>();
}

void CParallelStairDlg::SetEntityData(AcDbEntity& entity) {
    auto& stair = static_cast<TDbParallelStair&>(entity);
    SetSplitData(stair);
    stair.SetRailDist(kind_.railDist.ToDouble());
    stair.SetRailDistMid(kind_.railDistMid.ToDouble());
    stair.SetSpaceWidth(par_.spaceWidth.ToDouble());
    stair.SetAlignment(kind_.alignment);
    // Free alignment: a depth beyond one run larger than the landing's own is kept for that run alone. Otherwise the
    // depths of free alignment stay as they were.
    const double w = par_.landingWidth.ToDouble();
    stair.SetSlabSize(w);
    if (kind_.alignment == kAlignFree) {
        const double a = slabSizeSide_.ToDouble(), b = slabSizeMid_.ToDouble();
        const double side = a > b && a > w ? a : w, middle = b > a && b > w ? b : w;
        slabSizeSide_ = FormatNumberByLuprec(side);
        slabSizeMid_ = FormatNumberByLuprec(middle);
        par_.landingWidth = FormatNumberByLuprec(w);
        stair.SetSlabSizeSide(side);
        stair.SetSlabSizeMid(middle);
    }
    stair.SetArcPlatform(kind_.landingShape == 1);
    stair.Set(kRectHasLanding, kind_.landingShape != 2);
    if (editing_) original_ = std::make_unique<TDbParallelStair>(stair);
}

void CParallelStairDlg::GetEntityData(const AcDbEntity& entity) {
    const auto& stair = static_cast<const TDbParallelStair&>(entity);
    original_ = std::make_unique<TDbParallelStair>(stair);
    GetSplitData(stair);
    par_.spaceWidth = FormatNumberByLuprec(stair.GetSpaceWidth());
    kind_.railDist = FormatNumberByLuprec(stair.GetRailDist());
    kind_.railDistMid = FormatNumberByLuprec(stair.GetRailDistMid());
    kind_.alignment = stair.GetAlignment();
    kind_.landingShape = !stair.Has(kRectHasLanding) ? 2 : stair.IsArcPlatform() ? 1 : 0;
    slabSizeSide_ = FormatNumberByLuprec(stair.GetSlabSizeSide());
    slabSizeMid_ = FormatNumberByLuprec(stair.GetSlabSizeMid());
    par_.landingWidth = FormatNumberByLuprec(stair.GetSlabSize());
    wellWidth_ = FormatNumberByLuprec(WellWidth(stair.GetSpaceWidth(), stair.GetStairWidth(), stair.GetMStairWidth()));
}

bool CParallelStairDlg::TakeKindField(int id, bool report) {
    const CString text = GetText(id);
    const double v = text.ToDouble(), tol = KyvGeLib::_DIST_SNAP;
    const double S = kind_.sideWidth.ToDouble(), M = kind_.midWidth.ToDouble(), W = par_.spaceWidth.ToDouble();
    switch (id) {
        case kSpaceWidth:
        case kSideWidth:
        case kMidWidth:
            return TakeWidth(id, text, report);
        case kSideSteps:
        case kMidSteps:
            return TakeRunSteps(id, text.ToInt(), report);
        case kSectStep:
            if (text.ToInt() < 1) {
                RefuseCount(id, L"剖切步数不正确!", kind_.sectStep, report);
                return false;
            }
            Item<CSpinButtonCtrl>(kSectStepSpin).SetRange(2, values_.stepNum);
            kind_.sectStep = text.ToInt();
            return true;
        case kStepWidth:
            return Check(id, v >= tol, L"踏步宽不正确!", report);
        case kLandingWidth:
            return Check(id, v >= 0, L"平台宽度不正确!", report);
        case kRailHeight:
            return Check(id, v >= tol, L"扶手高度不正确!", report);
        case kRailWidth:
            return Check(id, v >= tol, L"扶手宽度不正确!", report);
        case kRailToSide:
            return Check(id, -(W - S - M) * 0.25 <= v && v <= S * 0.5 && v <= M * 0.5, L"扶手距边距离不正确!", report);
        case kRailDist:
        case kRailDistTurn: {
            // The longer run bounds how far a handrail may stop short.
            const int steps = kind_.sideSteps > kind_.midSteps ? kind_.sideSteps : kind_.midSteps - 1;
            return CheckRailExtension(id, GetText(id), -(kind_.stepWidth.ToDouble() * steps * 0.5),
                                      id == kRailDist ? L"层间扶手伸出距离不正确!" : L"转角扶手伸出距离不正确!",
                                      report);
        }
        default:
            return true;
    }
}

bool CParallelStairDlg::TakeWidth(int id, const CString& text, bool report) {
    const double v = text.ToDouble(), tol = KyvGeLib::_DIST_SNAP;
    const double S = kind_.sideWidth.ToDouble(), M = kind_.midWidth.ToDouble(), W = par_.spaceWidth.ToDouble();
    const auto setWidth = [this](CString& kept, int field, double width) {
        kept = FormatLength(width);
        SetText(field, kept);
    };
    switch (id) {
        case kSpaceWidth:
            if (v < LeastStairwell(3)) {
                // The stairwell comes back as wide as the flights.
                if (report) {
                    par_.spaceWidth = FormatNumberByLuprec(2 * S + M);
                    Refuse(id, L"梯间宽不正确", par_.spaceWidth, report);
                }
                return false;
            }
            par_.spaceWidth = text;
            if (M + 2 * S > v) {
                setWidth(kind_.sideWidth, kSideWidth, v * kNarrowedSideShare);
                setWidth(kind_.midWidth, kMidWidth, v - 2 * (v * kNarrowedSideShare));
            }
            break;
        case kSideWidth:
            if (!Check(id, v >= tol && v <= W * 0.5, L"边梯宽度不正确!", report)) return false;
            if (v > (W - M) * 0.5) setWidth(kind_.midWidth, kMidWidth, W - 2 * v);
            break;
        default:
            if (!Check(id, v >= tol && v <= W, L"中梯宽度不正确!", report)) return false;
            if (v > W - 2 * S) setWidth(kind_.sideWidth, kSideWidth, (W - v) * 0.5);
            break;
    }
    WriteWellWidth();
    return true;
}

void CParallelStairDlg::PickWidth(int id) {
    const wchar_t* prompt = id == kSpaceWidth ? L"\n梯间宽度" : id == kSideWidth ? L"\n边梯宽度" : L"\n中梯宽度";
    CString& kept = id == kSpaceWidth ? par_.spaceWidth : id == kSideWidth ? kind_.sideWidth : kind_.midWidth;
    const std::optional<double> picked = PickDistance(prompt, kept);
    if (!picked) return;
    const double d = *picked;
    const double W = par_.spaceWidth.ToDouble(), S = kind_.sideWidth.ToDouble(), M = kind_.midWidth.ToDouble();
    switch (id) {
        case kSpaceWidth:
            if (d < LeastStairwell(3)) return (void)ShowMessage(L"楼梯间宽太小，请重新输入");
            par_.spaceWidth = FormatNumberByLuprec(d);
            if (M + 2 * S > d) {
                kind_.sideWidth = FormatNumberByLuprec(d * kNarrowedSideShare);
                kind_.midWidth = FormatNumberByLuprec(d - 2 * (d * kNarrowedSideShare));
            }
            break;
        case kSideWidth:
            if (d >= W * 0.5) return (void)ShowMessage(L"输入的边梯宽度过大，请重新输入");
            kind_.sideWidth = FormatNumberByLuprec(d);
            if (d > (W - M) * 0.5) kind_.midWidth = FormatNumberByLuprec(W - 2 * d);
            break;
        default:
            if (d >= W) return (void)ShowMessage(L"输入的中梯宽度过大，请重新输入");
            kind_.midWidth = FormatNumberByLuprec(d);
            if (d > W - 2 * S) kind_.sideWidth = FormatNumberByLuprec((W - d) * 0.5);
            break;
    }
    TakeWellWidth();
    UpdateData(false);
    UpdatePreview();
}
