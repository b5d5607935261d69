// The parallel double-split stair's dialog: three flights side by side in one stairwell, whose widths and wells it
// keeps within the stairwell.
#include <cmath>

#include "host/editor/prompts.h"
#include "module/app/input.h"
#include "module/stairs/split_stair_dlg.h"
#include "package/entities/stairs/split_stairs.h"
#include "package/services/config.h"
#include "package/services/scoped.h"

using namespace stair_controls;
using namespace split_stair_controls;

// The landing, rail and section fields are tied to their values here, and each pick button hands
// PickWidth the id of the box that it fills.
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

// Built afresh from the kept texts on each call, so a caller may try a value on the result and
// drop it. It reads the members and not the boxes: text still in a box counts once UpdateData or a
// rule has stored it.
ParallelStairParams CParallelStairDlg::Params() const {
    ParallelStairParams params(DocGetUnitFactor());
    FillParams(params);
    params.SetStairwell(par_.spaceWidth.ToDouble());
    params.SetLanding(par_.landingWidth.ToDouble());
    params.SetFreeLandings(slabSizeSide_.ToDouble(), slabSizeMid_.ToDouble());
    return params;
}

void CParallelStairDlg::ShowSizes(const ParallelStairParams& params, int id, const CString& text) {
    ShowLengths({{kSpaceWidth, par_.spaceWidth, params.Stairwell()},
                 {kSideWidth, kind_.sideWidth, params.SideWidth()},
                 {kMidWidth, kind_.midWidth, params.MiddleWidth()}},
                id, text, FormatLength);
    // The well is what the params leave over, so it is worked out again whenever a width changes.
    wellWidth_ = FormatNumberByLuprec(params.Well());
    SetText(kWellWidth, wellWidth_);
}

void CParallelStairDlg::DoDataExchange(CDataExchange& dx) {
    CSplitStairDlg::DoDataExchange(dx);
    // Written to the box and never read back, because the well is a result here and not an input.
    if (!dx.IsSaving()) DDX_Text(dx, kWellWidth, wellWidth_);
}

void CParallelStairDlg::UpdateControls() {
    // The boxes are read first: both the landing shape and Params below depend on the members that
    // this fills.
    UpdateData();
    Enable(kLandingWidth, kind_.landingShape != 2);
    wellWidth_ = FormatNumberByLuprec(Params().Well());
    CSplitStairDlg::UpdateControls();
}

std::unique_ptr<TDbSplitStair> CParallelStairDlg::NewStair() const {
    // Editing starts from a copy, so what the dialog does not set stays as it was. The cast needs
    // original_ to hold a parallel stair, which is what SetEntityData and GetEntityData store in
    // it.
    if (original_) return std::make_unique<TDbParallelStair>(static_cast<const TDbParallelStair&>(*original_));
    return std::make_unique<TDbParallelStair>();
}

void CParallelStairDlg::SetEntityData(AcDbEntity& entity) {
    auto& stair = static_cast<TDbParallelStair&>(entity);
    SetSplitData(stair);
    ParallelStairParams params = Params();
    // The total height comes from the exact step height: 3000 in 22 steps is 136.36 each, and a
    // rounded 136 would bring the stair down to 2992.
    params.SetRise(ExactStepHeight() * values_.stepNum, kind_.sideSteps, kind_.midSteps);
    stair.SetAlignment(kind_.alignment);
    stair.Set(params);
    // The depths of free alignment are kept as the stair took them.
    slabSizeSide_ = FormatNumberByLuprec(stair.GetSlabSizeSide());
    slabSizeMid_ = FormatNumberByLuprec(stair.GetSlabSizeMid());
    stair.SetArcPlatform(kind_.landingShape == 1);
    stair.Set(kRectHasLanding, kind_.landingShape != 2);
    // Later copies made by NewStair then start from the stair as last written.
    if (editing_) original_ = std::make_unique<TDbParallelStair>(stair);
}

void CParallelStairDlg::GetEntityData(const AcDbEntity& entity) {
    const auto& stair = static_cast<const TDbParallelStair&>(entity);
    original_ = std::make_unique<TDbParallelStair>(stair);
    GetSplitData(stair);
    const ParallelStairParams params = stair.Params();
    LoadParams(params);
    par_.spaceWidth = FormatNumberByLuprec(params.Stairwell());
    kind_.railDist = FormatNumberByLuprec(params.RailExtension());
    kind_.railDistMid = FormatNumberByLuprec(params.RailExtensionMid());
    kind_.alignment = stair.GetAlignment();
    // Shape 2 is no landing, 1 an arc and 0 a rectangle. The landing flag is asked first, so the
    // arc flag counts only for a stair that has a landing; SetEntityData writes the same code
    // back.
    kind_.landingShape = !stair.Has(kRectHasLanding) ? 2 : stair.IsArcPlatform() ? 1 : 0;
    slabSizeSide_ = FormatNumberByLuprec(params.LandingSide());
    slabSizeMid_ = FormatNumberByLuprec(params.LandingMid());
    par_.landingWidth = FormatNumberByLuprec(params.Landing());
    wellWidth_ = FormatNumberByLuprec(params.Well());
}

// Riser fields are settled first, and the rule table serves the rest. A new stairwell is tried on
// a copy beforehand, which leaves params as they were for the real rule. With side flights of 1200
// and a middle one of 1800, a refused stairwell falls back to 2 * 1200 + 1800 = 4200.
bool CParallelStairDlg::TakeField(int id, bool report) {
    using P = ParallelStairParams;
    P params = Params();
    if (const std::optional<bool> risers = TakeRiserField(id, report, params, L"楼梯高度不正确", true)) return *risers;
    // A refused stairwell comes back as wide as the flights.
    if (P probe = params; id == kSpaceWidth && report && probe.TakeStairwell(GetText(id).ToDouble()))
        par_.spaceWidth = FormatLength(2 * params.SideWidth() + params.MiddleWidth());
    // The table holds member pointers and no dialog state, so one static copy serves every call.
    static const FieldRules<P> rules{{{kSpaceWidth, &P::TakeStairwell},
                                      {kSideWidth, &P::TakeSideWidth},
                                      {kMidWidth, &P::TakeMiddleWidth},
                                      {kStepWidth, &P::TakeStepWidth},
                                      {kLandingWidth, &P::TakeLanding},
                                      {kRailHeight, &P::TakeRailHeight},
                                      {kRailWidth, &P::TakeRailWidth},
                                      {kRailToSide, &P::TakeRailToSide}},
                                     {{kRailDist, &P::TakeRailExtension}, {kRailDistTurn, &P::TakeRailExtensionMid}}};
    // The lambda holds params by reference, so ShowSizes gets the widths as the rule has left them
    // and not as they stood before.
    return TakeKindField(id, report, params, rules, &P::TakeSectionStep,
                         [&](const CString& text) { ShowSizes(params, id, text); });
}

// Expects one of the three width ids; whatever is neither the stairwell nor the side flight is
// treated as the middle one.
void CParallelStairDlg::PickWidth(int id) {
    const wchar_t* prompt = id == kSpaceWidth ? L"\n梯间宽度" : id == kSideWidth ? L"\n边梯宽度" : L"\n中梯宽度";
    CString& kept = id == kSpaceWidth ? par_.spaceWidth : id == kSideWidth ? kind_.sideWidth : kind_.midWidth;
    const std::optional<double> picked = PickDistance(prompt, kept);
    if (!picked) return;
    // The pick is tried on a local set, so a refusal leaves the kept widths and the boxes alone.
    ParallelStairParams params = Params();
    const StairRefusal refusal = id == kSpaceWidth  ? params.PickStairwell(*picked)
                                 : id == kSideWidth ? params.PickSideWidth(*picked)
                                                    : params.PickMiddleWidth(*picked);
    if (refusal) return (void)ShowMessage(*refusal);
    // All three widths are stored, since accepting one may have moved the others.
    KeepPicked({{&par_.spaceWidth, params.Stairwell()},
                {&kind_.sideWidth, params.SideWidth()},
                {&kind_.midWidth, params.MiddleWidth()}});
    wellWidth_ = FormatNumberByLuprec(params.Well());
    UpdateData(false);
    UpdatePreview();
}
