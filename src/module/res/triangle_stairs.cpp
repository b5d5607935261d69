/*
 * Builds the layout of the triangular stair dialog and registers it. One function makes separate
 * node trees for the sizes, the choices, the folded extras and the hidden controls, then joins
 * them into a single Template under IDD_TRIANGLE_STAIR. It only describes controls by id, label
 * and tip and computes no stair values.
 */
#include "host/ui/template.h"
#include "module/app/preview_dlg.h"
#include "module/stairs/triangle_stair_dlg.h"

using namespace ui;

namespace {

Template TriangleStairTemplate() {
    using namespace stair_controls;
    using namespace triangle_stair_controls;
    // The height the user sees is this combo, kStairHeightCombo; the edit kStairHeight further
    // down is a separate control and is hidden.
    const Node heights = Combo{
        kStairHeightCombo,
        {L"2400", L"2700", L"2800", L"3000", L"3300", L"3600", L"3900", L"4200", L"4500",
         L"4800"}}.Width(7);
    // The first three rows depend on each other, as their tips tell the user: the stair height is
    // the sum of all step heights, so at a height of 3000, 20 steps mean 150 each and 15 steps
    // mean 200. kStepNumSpin belongs to the steps of one flight, kFlightSteps, not to the hidden
    // kStepNum.
    const Node sizes =
        Form{{Label{kStairHeightLabel, L"楼梯高度："}.Tip(
                  L"楼梯高度始终等于所有踏步的高度总和，改变楼梯高度将使踏步数变化,同时可能微调踏步高度"),
              heights},
             {Label{kFlightStepsLabel, L"单跑步数："}.Tip(L"改变踏步数将使踏步高度反向变化"),
              Edit{kFlightSteps}.WithSpin(kStepNumSpin)},
             {Label{kStepHeightLabel, L"踏步高度："}.Tip(
                  L"输入一个大概的近似踏步高度，系统将自动设置正确值；改变踏步高度将引起踏步数反向变化"),
              Edit{kStepHeight}},
             {L"踏步宽度：", Edit{kStepWidth}},
             {Button{kPickWell, L"井宽<"}, Edit{kWellWidth}},
             {Button{kPickWidth, L"梯段宽<"}, Edit{kWidth}}};
    const Node choices =
        Column{Group{L"层类型", Row{Radio{kGround, L"首层"}, Radio{kMiddle, L"中层"}, Radio{kTop, L"顶层"}}},
               Group{L"上楼方向", Row{Radio{kClockwise, L"顺时针"}, Radio{kAnticlockwise, L"逆时针"}}},
               Group{L"休息平台", Column{Check{kShowSlab, L"显示休息平台"},
                                         Form{{L"宽度：", Edit{kSlabWidth}.Width(7)}, {L"厚度：", Edit{kSlabThick}}}}},
               Row{Check{kLeftBeam, L"内边梁"}, Check{kRightBeam, L"外边梁"}}, Check{kEvaRadius, L"疏散半径"}};
    const Node others = FoldGroup{
        kOtherGroup, L"其他参数",
        Row{Group{L"扶手", Row{Form{{L"扶手高度：", Edit{kRailHeight}.Width(6)},
                                    {L"扶手宽度：", Edit{kRailWidth}},
                                    {L"扶手距边：", Edit{kRailToSide}},
                                    {L"伸出距离：", Edit{kRailDist}}},
                               Column{Check{kConnectRail, L"扶手连接"}, Check{kOpenRail, L"扶手端头开口"},
                                      Check{kOuterHandrail, L"有外侧扶手"}, Check{kOuterRail, L"有外侧栏杆"},
                                      Check{kInnerRail, L"有内侧栏杆"}}}},
            Column{Check{kArrow, L"标注上楼方向"},
                   Row{Check{kNeed2D, L"需要2D"}.Tip(
                           L"打开时为正常表示平面图的情况，关闭时仅用于一层到二层间的第二梯段三维模型。"),
                       Check{kNeed3D, L"需要3D"}.Tip(L"打开时同时建立楼梯的三维模型，适用于非顶层的各楼层。")},
                   Row{Form{{L"剖切步数：", Edit{kSectStep}.Width(4).WithSpin(kSectStepSpin)}}, Stretch{}}}}};
    // Kept by the dialog but never shown.
    const Node hidden = Row{Edit{kStairHeight}.Hidden(),
                            Edit{kStepNum}.Hidden(),
                            Edit{kElevation}.Hidden(),
                            Check{kAscent, L"作为坡道"}.Hidden(),
                            Check{kSlant, L"加防滑线"}.Hidden(),
                            Check{kOnGround, L"落地"}.Hidden(),
                            Check{kInnerHandrail, L"有内侧扶手"}.Hidden(),
                            Radio{kNoCut, L"无剖断"}.Hidden(),
                            Radio{kLowerCut, L"下剖断"}.Hidden(),
                            Radio{kDoubleCut, L"双剖断"}.Hidden(),
                            Radio{kUpperCut, L"上剖断"}.Hidden()};
    // `hidden` must stay in this column: its nodes reach the template only through this
    // expression, so without it the dialog would lack those ids.
    return {IDD_TRIANGLE_STAIR, L"三角楼梯",
            Column{Row{sizes, choices, Canvas{CObjPreviewDlg::kPreview, 220, 240}}, others, hidden, OkCancel{}}};
}

// Takes the function itself, which has internal linkage, so this object is what makes the template
// reachable from outside.
const Registration kTemplates{TriangleStairTemplate};

}  // namespace
