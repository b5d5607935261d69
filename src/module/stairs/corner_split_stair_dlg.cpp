// The corner double-split stair's dialog: a middle flight up to a landing from which the side flights turn off; the
// landing is kept as long as the middle flight is wide and as deep as a side flight is.
#include <cmath>

#include "module/app/input.h"
#include "module/stairs/split_stair_dlg.h"
#include "package/entities/stairs/split_stairs.h"
#include "package/services/scoped.h"

using namespace stair_controls;
using namespace split_stair_controls;

CCornerStairDlg::CCornerStairDlg(CWnd* parent)
    : CSplitStairDlg(IDD_CORNER_SPLIT_STAIR, g_cornerSplitStairValues), corner_(g_cornerSplitStairValues) {
    (void)parent;
    Field(kLandingWidth, corner_.landingWidth);
    Field(kLandingLength, corner_.landingLength);
    Field(kRailDist, kind_.railDist);
    Field(kCornerMidRailExt, kind_.railDistMid);
    Count(kCornerSectStep, kind_.sectStep);
    OnClick(kPickSide, [this] { PickWidth(kSideWidth); });
    OnClick(kPickMid, [this] { PickWidth(kMidWidth); });
}

std::unique_ptr<TDbSplitStair> CCornerStairDlg::NewStair() const {
    if (original_) return std::make_unique<TDbCornerStair>(static_cast<const TDbCornerStair&>(*original_));
    return std::make_unique<TDbCornerStair>();
}

void CCornerStairDlg::SetEntityData(AcDbEntity& entity) {
    auto& stair = static_cast<TDbCornerStair&>(entity);
    SetSplitData(stair);
    stair.SetRailDistMid(kind_.railDistMid.ToDouble());
    stair.SetRailDist(kind_.railDist.ToDouble());
    stair.SetSlabLength(corner_.landingLength.ToDouble());
    stair.SetSlabSize(corner_.landingWidth.ToDouble());
    stair.Set(kRectHasLanding, true);
    if (editing_) original_ = std::make_unique<TDbCornerStair>(stair);
}

void CCornerStairDlg::GetEntityData(const AcDbEntity& entity) {
    const auto& stair = static_cast<const TDbCornerStair&>(entity);
    original_ = std::make_unique<TDbCornerStair>(stair);
    GetSplitData(stair);
    corner_.landingLength = FormatNumberByLuprec(stair.GetSlabLength());
    corner_.landingWidth = FormatNumberByLuprec(stair.GetSlabSize());
    kind_.railDist = FormatStepHeight(stair.GetRailDist());
    kind_.railDistMid = FormatStepHeight(stair.GetRailDistMid());
}

bool CCornerStairDlg::TakeKindField(int id, bool report) {
    const CString text = GetText(id);
    const int n = values_.stepNum;
    switch (id) {
        case kSideSteps:
        case kMidSteps:
            Item<CSpinButtonCtrl>(id == kSideSteps ? kSideStepsSpin : kMidStepsSpin)
                .SetRange(kLeastFlightSteps, std::max(kLeastFlightSteps, n - kLeastFlightSteps));
            return TakeRunSteps(id, text.ToInt(), report);
        case kCornerSectStep:
            if (text.ToInt() < 1) {
                RefuseCount(id, L"剖切步数不正确!", kind_.sectStep, report);
                return false;
            }
            Item<CSpinButtonCtrl>(kCornerSectStepSpin).SetRange(1, n);
            kind_.sectStep = text.ToInt();
            return true;
        case kRailHeight:
        case kRailWidth:
        case kRailToSide:
        case kRailDist:
        case kCornerMidRailExt:
            return TakeRailField(id, text.ToDouble(), report);
        default:
            return TakeWidthField(id, text, report);
    }
}

bool CCornerStairDlg::TakeRailField(int id, double v, bool report) {
    const double tol = KyvGeLib::_DIST_SNAP, stepWidth = kind_.stepWidth.ToDouble();
    switch (id) {
        case kRailHeight:
            return Check(id, v >= tol, L"扶手高度不正确!", report);
        case kRailWidth:
            return Check(id, v >= tol, L"扶手宽度不正确!", report);
        case kRailToSide:
            return Check(id, v >= -kRailOutsideWidths * kind_.railWidth.ToDouble(), L"扶手距边距离不正确!", report);
        case kRailDist:
            return CheckRailExtension(id, GetText(id), -(stepWidth * (kind_.sideSteps - 1) * 0.5),
                                      L"边梯扶手伸出距离不正确!", report);
        default:
            return CheckRailExtension(id, GetText(id), -(stepWidth * (kind_.midSteps - 1) * 0.5),
                                      L"中梯扶手伸出距离不正确!", report);
    }
}

// A width that reaches the landing's makes the landing just larger.
bool CCornerStairDlg::TakeWidthField(int id, const CString& text, bool report) {
    const double v = text.ToDouble(), tol = KyvGeLib::_DIST_SNAP;
    const auto widen = [this, v](CString& landing, int field) {
        if (v >= landing.ToDouble()) {
            landing = FormatNumberByLuprec(v + KyvGeLib::_DIST_SNAP);
            SetText(field, landing);
        }
    };
    switch (id) {
        case kStepWidth:
            return Check(id, !text.IsEmpty() && v > tol, L"踏步宽不正确!", report);
        case kSideWidth:
            if (!Check(id, !text.IsEmpty() && v > tol, L"边梯段宽不正确!", report)) return false;
            widen(corner_.landingWidth, kLandingWidth);
            return true;
        case kMidWidth:
            if (!Check(id, !text.IsEmpty() && v > tol, L"中间梯段宽不正确!", report)) return false;
            widen(corner_.landingLength, kLandingLength);
            return true;
        case kLandingWidth:
            // Equal to the side width it is accepted and nothing is stored.
            if (v < kind_.sideWidth.ToDouble()) {
                Refuse(id, L"平台宽度不正确", corner_.landingWidth, report);
                return false;
            }
            if (v > kind_.sideWidth.ToDouble()) corner_.landingWidth = text;
            return true;
        case kLandingLength:
            return Check(id, v >= kind_.midWidth.ToDouble(), L"休息平台长度不正确!", report);
        default:
            return true;
    }
}

void CCornerStairDlg::PickWidth(int id) {
    const bool side = id == kSideWidth;
    CString& kept = side ? kind_.sideWidth : kind_.midWidth;
    const std::optional<double> picked = PickDistance(side ? L"\n边梯宽度" : L"\n中梯宽度", kept);
    if (!picked) return;
    kept = FormatNumberByLuprec(*picked);
    CString& landing = side ? corner_.landingWidth : corner_.landingLength;
    if (*picked > landing.ToDouble()) landing = FormatNumberByLuprec(*picked);
    UpdateData(false);
    UpdatePreview();
}
