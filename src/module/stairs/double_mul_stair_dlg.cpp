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

// The base constructor receives the value set of this kind, and mul_ refers to the same set, so
// kind_ and mul_ are not separate copies to be kept in step.
CDoubleMulStairDlg::CDoubleMulStairDlg(CWnd* parent)
    : CSplitStairDlg(IDD_DOUBLE_MUL_STAIR, g_doubleMulStairValues, g_doubleMulStairValues.secondSteps),
      mul_(g_doubleMulStairValues) {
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

// The cast relies on original_ holding a TDbDoubleMulStair, which is what SetEntityData and
// GetEntityData store in it. The copy carries over what the dialog does not show.
std::unique_ptr<TDbSplitStair> CDoubleMulStairDlg::NewStair() const {
    if (original_) return std::make_unique<TDbDoubleMulStair>(static_cast<const TDbDoubleMulStair&>(*original_));
    return std::make_unique<TDbDoubleMulStair>();
}

// FillParams brings in the values held in common with the other split stairs; the second run's
// width and the two landings are added here. All of it comes from the kept strings, so text still
// being typed is not in it.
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
    // Sets the rise anew from the exact step height, so that the rounded height text does not
    // decide it, and hands over the three riser counts together.
    params.SetRise(ExactStepHeight() * values_.stepNum, kind_.sideSteps, kind_.midSteps, mul_.secondSteps);
    stair.Set(params);
    // Copied last, so that the next stair made while editing starts from all the values just
    // written.
    if (editing_) original_ = std::make_unique<TDbDoubleMulStair>(stair);
}

void CDoubleMulStairDlg::GetEntityData(const AcDbEntity& entity) {
    const auto& stair = static_cast<const TDbDoubleMulStair&>(entity);
    // Taken before the values are loaded, so that NewStair can copy the stair being edited rather
    // than begin with a default one.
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

// Pairs each size box with its kept string and the size after the rule. A wider flight can enlarge
// the landing that it meets, so one typed value may change several rows; id and text mark the box
// that was typed into.
void CDoubleMulStairDlg::ShowSizes(const DoubleMulStairParams& params, int id, const CString& text) {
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
    using P = DoubleMulStairParams;
    P params = Params();
    // Tests whether there is a result, not whether it is true: a riser field that answers false
    // also ends here, and just the other fields go on to the rules below.
    if (const std::optional<bool> risers = TakeRiserField(id, report, params, L"楼梯高度不正确", true)) return *risers;
    static const FieldRules<P> rules{
        {{kStepWidth, &P::TakeStepWidth},
         {kSideWidth, &P::TakeSideWidth},
         {kMidWidth, &P::TakeMiddleWidth},
         {kSecondWidth, &P::TakeSecondWidth},
         {kLandingWidth, &P::TakeSideLandingWidth},
         {kMidLandingWidth, &P::TakeMidLandingWidth},
         {kSideLandingLength, &P::TakeSideLandingLength},
         {kMidLandingLength, &P::TakeMidLandingLength},
         {kRailHeight, &P::TakeRailHeight},
         {kRailWidth, &P::TakeRailWidth},
         {kRailToSide, &P::TakeRailToSide}},
        {{kMulMidRailExt, &P::TakeRailExtension}, {kMulSideRailExt, &P::TakeRailExtensionSide}}};
    // The lambda holds params by reference, so when it runs it shows the sizes as the rule has
    // left them, not as they were when it was made.
    return TakeKindField(id, report, params, rules, &P::TakeSectionStep,
                         [&](const CString& text) { ShowSizes(params, id, text); });
}

// Serves the three pick buttons. The id selects the prompt, the kept string and the flight; an id
// other than kSideWidth and kMidWidth stands for the second run.
void CDoubleMulStairDlg::PickWidth(int id) {
    const wchar_t* prompt = id == kSideWidth  ? L"\n边梯梯段宽度"
                            : id == kMidWidth ? L"\n中梯梯段宽度"
                                              : L"\n二跑梯段宽度";
    // A reference, so the same string offers the default for the pick and receives the result.
    CString& kept = id == kSideWidth ? kind_.sideWidth : id == kMidWidth ? kind_.midWidth : mul_.secondWidth;
    const std::optional<double> picked = PickDistance(prompt, kept);
    // A pick that gives no distance leaves all the widths and landings as they were.
    if (!picked) return;
    DoubleMulStairParams params = Params();
    params.PickWidth(id == kSideWidth  ? SplitFlight::kSide
                     : id == kMidWidth ? SplitFlight::kMiddle
                                       : SplitFlight::kSecond,
                     *picked);
    kept = FormatNumberByLuprec(*picked);
    // The picked width can move the landings inside params. They are copied back to the kept
    // strings before UpdateData(false), which fills the boxes from those strings.
    KeepPicked({{&mul_.sideLandingWidth, params.SideLandingWidth()},
                {&mul_.midLandingWidth, params.MidLandingWidth()},
                {&mul_.sideLandingLength, params.SideLandingLength()},
                {&mul_.midLandingLength, params.MidLandingLength()}});
    UpdateData(false);
    UpdatePreview();
}
