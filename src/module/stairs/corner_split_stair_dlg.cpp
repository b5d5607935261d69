// The corner double-split stair's dialog: a middle flight up to a landing from which the side flights turn off; the
// landing is kept as long as the middle flight is wide and as deep as a side flight is.
#include <cmath>

#include "module/app/input.h"
#include "module/stairs/split_stair_dlg.h"
#include "package/entities/stairs/split_stairs.h"
#include "package/services/config.h"
#include "package/services/scoped.h"

using namespace stair_controls;
using namespace split_stair_controls;

// The fields are registered by address, not copied, so the strings and counts given here must
// outlive the dialog. The base and corner_ are given the same remembered object.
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

// Copying the edited stair carries over what the dialog has no field for. The cast relies on
// original_ holding a TDbCornerStair, the type that this class stores in it.
std::unique_ptr<TDbSplitStair> CCornerStairDlg::NewStair() const {
    if (original_) return std::make_unique<TDbCornerStair>(static_cast<const TDbCornerStair&>(*original_));
    return std::make_unique<TDbCornerStair>();
}

// Built afresh from the kept texts on each call, so a caller may change the result freely: the
// dialog's values stay as they are until written back.
CornerSplitStairParams CCornerStairDlg::Params() const {
    CornerSplitStairParams params(DocGetUnitFactor());
    FillParams(params);
    params.SetLanding(corner_.landingWidth.ToDouble(), corner_.landingLength.ToDouble());
    return params;
}

void CCornerStairDlg::SetEntityData(AcDbEntity& entity) {
    auto& stair = static_cast<TDbCornerStair&>(entity);
    SetSplitData(stair);
    CornerSplitStairParams params = Params();
    // The rise comes from the exact step height, not from its rounded text: 3000 over 18 steps is
    // 166.666..., while 166.67 times 18 would give 3000.06.
    params.SetRise(ExactStepHeight() * values_.stepNum, kind_.sideSteps, kind_.midSteps);
    stair.Set(params);
    stair.Set(kRectHasLanding, true);
    // While editing, the stair just written becomes the one that NewStair copies next.
    if (editing_) original_ = std::make_unique<TDbCornerStair>(stair);
}

void CCornerStairDlg::GetEntityData(const AcDbEntity& entity) {
    const auto& stair = static_cast<const TDbCornerStair&>(entity);
    original_ = std::make_unique<TDbCornerStair>(stair);
    GetSplitData(stair);
    const CornerSplitStairParams params = stair.Params();
    LoadParams(params);
    // Params reads these texts back, so later changes start from the landing as formatted here.
    corner_.landingLength = FormatNumberByLuprec(params.LandingLength());
    corner_.landingWidth = FormatNumberByLuprec(params.LandingWidth());
    kind_.railDist = FormatStepHeight(params.RailExtension());
    kind_.railDistMid = FormatStepHeight(params.RailExtensionMid());
}

void CCornerStairDlg::ShowSizes(const CornerSplitStairParams& params, int id, const CString& text) {
    ShowLengths({{kSideWidth, kind_.sideWidth, params.SideWidth()},
                 {kMidWidth, kind_.midWidth, params.MiddleWidth()},
                 {kLandingWidth, corner_.landingWidth, params.LandingWidth()},
                 {kLandingLength, corner_.landingLength, params.LandingLength()}},
                id, text, FormatNumberByLuprec);
}

bool CCornerStairDlg::TakeField(int id, bool report) {
    using P = CornerSplitStairParams;
    P params = Params();
    // The test is whether an answer exists, not what it is: a riser field answered with false
    // returns here too and never reaches the rules below.
    if (const std::optional<bool> risers = TakeRiserField(id, report, params, L"楼梯高度不正确!", false))
        return *risers;
    // The table holds member pointers and no values, so one static copy serves every dialog.
    // Extensions stand apart because their rules take an optional, which lets text that is no
    // number be refused.
    static const FieldRules<P> rules{
        {{kStepWidth, &P::TakeStepWidth},
         {kSideWidth, &P::TakeSideWidth},
         {kMidWidth, &P::TakeMiddleWidth},
         {kLandingWidth, &P::TakeLandingWidth},
         {kLandingLength, &P::TakeLandingLength},
         {kRailHeight, &P::TakeRailHeight},
         {kRailWidth, &P::TakeRailWidth},
         {kRailToSide, &P::TakeRailToSide}},
        {{kRailDist, &P::TakeRailExtension}, {kCornerMidRailExt, &P::TakeRailExtensionMid}}};
    // The lambda captures params by reference, so it shows the sizes as they stand when it is
    // called, a rule's adjustments included.
    return TakeKindField(id, report, params, rules, &P::TakeSectionStep,
                         [&](const CString& text) { ShowSizes(params, id, text); });
}

void CCornerStairDlg::PickWidth(int id) {
    const bool side = id == kSideWidth;
    const std::optional<double> picked =
        PickDistance(side ? L"\n边梯宽度" : L"\n中梯宽度", side ? kind_.sideWidth : kind_.midWidth);
    // Enter or Esc leaves every value untouched.
    if (!picked) return;
    CornerSplitStairParams params = Params();
    side ? params.PickSideWidth(*picked) : params.PickMiddleWidth(*picked);
    // All four sizes are read back, not just the picked one, because a new flight width can change
    // the landing too.
    KeepPicked({{&kind_.sideWidth, params.SideWidth()},
                {&kind_.midWidth, params.MiddleWidth()},
                {&corner_.landingWidth, params.LandingWidth()},
                {&corner_.landingLength, params.LandingLength()}});
    UpdateData(false);
    UpdatePreview();
}
