// The three-flight double-split stair's dialog: side flights, second runs and the middle flight share the risers,
// each keeping two or more, and each landing stays as large as the flights that meet on it.
#include <cmath>

#include "module/app/input.h"
#include "module/stairs/split_stair_dlg.h"
#include "package/entities/stairs/split_stairs.h"
#include "package/services/scoped.h"

using namespace stair_controls;
using namespace split_stair_controls;

CDoubleMulStairDlg::CDoubleMulStairDlg(CWnd* parent)
    : CSplitStairDlg(IDD_DOUBLE_MUL_STAIR, g_doubleMulStairValues), mul_(g_doubleMulStairValues) {
    (void)parent;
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

void CDoubleMulStairDlg::Split(int total) {
    kind_.sideSteps = kind_.midSteps = total / 3;
    mul_.secondSteps = total - 2 * (total / 3);
    for (const int id : {int{kSideSteps}, int{kMidSteps}, int{kSecondSteps}})
        WriteField(id);
}

void CDoubleMulStairDlg::SetEntityData(AcDbEntity& entity) {
    auto& stair = static_cast<TDbDoubleMulStair&>(entity);
    SetSplitData(stair);
    stair.SetStairWidth2(mul_.secondWidth.ToDouble());
    stair.SetStepNum3(mul_.secondSteps);
    stair.SetRailDist(kind_.railDist.ToDouble());
    stair.SetRailDistSide(kind_.railDistMid.ToDouble());
    stair.SetSlabSize(mul_.sideLandingLength.ToDouble());
    stair.SetSlabWidth(mul_.sideLandingWidth.ToDouble());
    stair.SetSlabSizeM(mul_.midLandingLength.ToDouble());
    stair.SetSlabWidthM(mul_.midLandingWidth.ToDouble());
    if (editing_) original_ = std::make_unique<TDbDoubleMulStair>(stair);
}

void CDoubleMulStairDlg::GetEntityData(const AcDbEntity& entity) {
    const auto& stair = static_cast<const TDbDoubleMulStair&>(entity);
    original_ = std::make_unique<TDbDoubleMulStair>(stair);
    mul_.secondSteps = stair.GetStepNum3();
    GetSplitData(stair);
    mul_.secondWidth = FormatNumberByLuprec(stair.GetStairWidth2());
    kind_.railDist = FormatNumberByLuprec(stair.GetRailDist());
    kind_.railDistMid = FormatNumberByLuprec(stair.GetRailDistSide());
    mul_.sideLandingLength = FormatNumberByLuprec(stair.GetSlabSize());
    mul_.sideLandingWidth = FormatNumberByLuprec(stair.GetSlabWidth());
    mul_.midLandingLength = FormatNumberByLuprec(stair.GetSlabSizeM());
    mul_.midLandingWidth = FormatNumberByLuprec(stair.GetSlabWidthM());
}

bool CDoubleMulStairDlg::TakeFlightCount(int id, int k, bool report) {
    const int T = values_.stepNum;
    int& S = kind_.sideSteps;
    int& M = kind_.midSteps;
    int& N = mul_.secondSteps;
    for (const int spin : {int{kSideStepsSpin}, int{kMidStepsSpin}, int{kSecondStepsSpin}})
        Item<CSpinButtonCtrl>(spin).SetRange(2, std::max(2, T - 4));
    if (id == kSecondSteps) {
        const int rest = T - k;
        if (k < 2 || k > T - 4 || k > kMaxFlightSteps || rest - rest / 2 > kMaxFlightSteps) {
            const bool few = k < 2 || rest - rest / 2 > kMaxFlightSteps;
            RefuseCount(id, few ? L"二跑踏步数太少!" : L"二跑踏步数太多!，请重新输入或先增大总踏步数。", N, report);
            return false;
        }
        N = k;
        S = rest / 2;
        M = rest - S;
    } else {
        const bool side = id == kSideSteps;
        int& mine = side ? S : M;
        int& other = side ? M : S;
        int otherNew = T - N - k, secondNew = N;
        // The other flight keeps the second run's share unless that would leave it under two.
        if (otherNew < 2) otherNew = (T - k) / 2, secondNew = T - otherNew - k;
        if (k < 2 || k >= T - 3 || k > kMaxFlightSteps || otherNew > kMaxFlightSteps || secondNew > kMaxFlightSteps) {
            const bool few = k < 2 || otherNew > kMaxFlightSteps || secondNew > kMaxFlightSteps;
            RefuseCount(id, FlightStepsRefusal(side, few), mine, report);
            return false;
        }
        mine = k;
        other = otherNew;
        N = secondNew;
    }
    for (const int field : {int{kSideSteps}, int{kMidSteps}, int{kSecondSteps}})
        if (field != id) WriteField(field);
    return true;
}

bool CDoubleMulStairDlg::TakeKindField(int id, bool report) {
    const CString text = GetText(id);
    switch (id) {
        case kSideSteps:
        case kMidSteps:
        case kSecondSteps:
            return TakeFlightCount(id, text.ToInt(), report);
        case kSectStep:
            if (text.ToInt() < 1 || text.ToInt() > values_.stepNum) {
                RefuseCount(id, L"剖切步数不正确!", kind_.sectStep, report);
                return false;
            }
            kind_.sectStep = text.ToInt();
            Item<CSpinButtonCtrl>(kSectStepSpin).SetRange(2, values_.stepNum);
            return true;
        case kStepWidth:
            return Check(id, text.ToDouble() > KyvGeLib::_DIST_SNAP, L"踏步宽度不正确", report);
        case kRailHeight:
        case kRailWidth:
        case kRailToSide:
        case kMulMidRailExt:
        case kMulSideRailExt:
            return TakeRailField(id, text.ToDouble(), report);
        default:
            return TakeWidthField(id, text.ToDouble(), report);
    }
}

bool CDoubleMulStairDlg::TakeRailField(int id, double v, bool report) {
    const double tol = KyvGeLib::_DIST_SNAP, stepWidth = kind_.stepWidth.ToDouble();
    switch (id) {
        case kRailHeight:
            return Check(id, v >= tol, L"扶手高度不正确", report);
        case kRailWidth:
            return Check(id, v >= tol, L"扶手宽度不正确", report);
        case kRailToSide:
            return Check(id, v >= -kRailOutsideWidths * kind_.railWidth.ToDouble(), L"扶手距边距离不正确", report);
        case kMulMidRailExt:
            return CheckRailExtension(id, GetText(id), -0.5 * stepWidth * (kind_.midSteps - 1),
                                      L"中梯扶手伸出距离不正确", report);
        default:
            return CheckRailExtension(id, GetText(id), -0.5 * stepWidth * (kind_.sideSteps - 1),
                                      L"边梯扶手伸出距离不正确", report);
    }
}

// A width beyond a landing's makes the landing just larger.
bool CDoubleMulStairDlg::TakeWidthField(int id, double v, bool report) {
    const double tol = KyvGeLib::_DIST_SNAP;
    const auto widen = [this, v](CString& landing, int field) {
        if (v > landing.ToDouble()) {
            landing = FormatNumberByLuprec(v + KyvGeLib::_DIST_SNAP);
            SetText(field, landing);
        }
    };
    switch (id) {
        case kSideWidth:
            if (!Check(id, v >= tol, L"边梯梯段宽不正确", report)) return false;
            widen(mul_.sideLandingWidth, kLandingWidth);
            return true;
        case kMidWidth:
            if (!Check(id, v >= tol, L"中梯梯段宽不正确", report)) return false;
            widen(mul_.midLandingWidth, kMidLandingWidth);
            return true;
        case kSecondWidth:
            if (!Check(id, v >= tol, L"二跑梯段宽不正确", report)) return false;
            widen(mul_.midLandingLength, kMidLandingLength);
            widen(mul_.sideLandingLength, kSideLandingLength);
            return true;
        case kLandingWidth:
            return Check(id, v >= kind_.sideWidth.ToDouble(), L"边平台宽不正确", report);
        case kMidLandingWidth:
            return Check(id, v >= kind_.midWidth.ToDouble(), L"中间平台宽不正确", report);
        case kSideLandingLength:
            return Check(id, v >= mul_.secondWidth.ToDouble(), L"边平台长不正确", report);
        case kMidLandingLength:
            return Check(id, v >= mul_.secondWidth.ToDouble(), L"中间平台长不正确", report);
        default:
            return true;
    }
}

void CDoubleMulStairDlg::PickWidth(int id) {
    const wchar_t* prompt = id == kSideWidth  ? L"\n边梯梯段宽度"
                            : id == kMidWidth ? L"\n中梯梯段宽度"
                                              : L"\n二跑梯段宽度";
    CString& kept = id == kSideWidth ? kind_.sideWidth : id == kMidWidth ? kind_.midWidth : mul_.secondWidth;
    const std::optional<double> picked = PickDistance(prompt, kept);
    if (!picked) return;
    const double d = *picked;
    kept = FormatNumberByLuprec(d);
    const auto reach = [d](CString& landing) {
        if (d > landing.ToDouble()) landing = FormatNumberByLuprec(d);
    };
    if (id == kSideWidth) reach(mul_.sideLandingWidth);
    if (id == kMidWidth) reach(mul_.midLandingWidth);
    if (id == kSecondWidth) reach(mul_.sideLandingLength), reach(mul_.midLandingLength);
    UpdateData(false);
    UpdatePreview();
}
