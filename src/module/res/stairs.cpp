#include "host/ui/template.h"
#include "module/stairs/arc_stair_dlg.h"
#include "module/stairs/auto_stair_dlg.h"
#include "module/stairs/cross_stair_dlg.h"
#include "module/stairs/curve_stair_dlg.h"
#include "module/stairs/line_stair_dlg.h"
#include "module/stairs/multi_stair_dlg.h"
#include "module/stairs/rect_stair_dlg.h"
#include "module/stairs/scissors_stair_dlg.h"

using namespace ui;

namespace {

Node StairHeightLabel(const wchar_t* caption = L"梯段高度:") {
    return Label{stair_controls::kStairHeightLabel, caption}.Tip(kStairHeightTip);
}
Node StepHeightLabel() {
    return Label{stair_controls::kStepHeightLabel, L"踏步高度:"}.Tip(kStepHeightTip);
}
Node StepNumLabel(const wchar_t* caption = L"踏步数目:") {
    return Label{stair_controls::kStepNumLabel, caption}.Tip(kStepNumTip);
}

// Plan and 3D, the cut shown in plan, the side beams, and the folding ramp group.
Node FlightOptions(int rampGroup) {
    using namespace stair_controls;
    return Column{Row{Check{kLeftBeam, L"左边梁"}, Check{kRightBeam, L"右边梁"}},
                  Row{Check{kNeed3D, L"需要 3D"}.Tip(L"打开时同时建立楼梯的三维模型，适用于非顶层的各楼层。"),
                      Check{kNeed2D, L"需要 2D"}.Tip(
                          L"打开时为正常表示平面图的情况，关闭时仅用于一层到二层间的第二梯段三维模型。")},
                  Group{L"剖断", Row{Radio{kNoCut, L"无剖断"}, Radio{kLowerCut, L"下剖断"},
                                     Radio{kDoubleCut, L"双剖断"}, Radio{kUpperCut, L"上剖断"}}},
                  FoldGroup{rampGroup, L"坡道",
                            Row{Check{kAscent, L"作为坡道"}, Check{kSlant, L"加防滑条"}, Check{kOnGround, L"落地"}}}};
}

Template LineStairTemplate() {
    using namespace stair_controls;
    using namespace line_stair_controls;
    const Node heights = Combo{
        kStairHeightCombo,
        {L"2400", L"2700", L"2800", L"3000", L"3300", L"3600", L"3900", L"4200", L"4500",
         L"4800"}}.Width(7);
    const Node basic = Group{kBasicGroup, L"基本参数",
                             Form{{L"起始高度:", Edit{kElevation}.Disabled()},
                                  {StairHeightLabel(), heights},
                                  {Label{ui::kNoId}.Hidden(), Edit{kStairHeight}.Hidden()},
                                  {Button{kPickWidth, L"梯段宽<"}, Edit{kWidth}},
                                  {L"梯段长度:", Edit{kLength}},
                                  {StepHeightLabel(), Edit{kStepHeight}},
                                  {L"踏步宽度:", Edit{kStepWidth}},
                                  {StepNumLabel(), Edit{kStepNum}.WithSpin(kStepNumSpin)}}};
    return {
        IDD_LINE_STAIR, L"直线梯段",
        Column{Row{Column{basic, FlightOptions(kRampGroup)}, Canvas{CObjPreviewDlg::kPreview, 200, 260}}, OkCancel{}}};
}

Template ArcStairTemplate() {
    using namespace stair_controls;
    using namespace arc_stair_controls;
    const Node circles = Group{
        L"圆弧", Column{Row{Radio{kKeepInner, L"内圆定位"}.Tip(L"当内圆定位时，修改梯段宽度不影响内径"),
                            Radio{kKeepOuter, L"外圆定位"}.Tip(L"当外圆定位时，修改梯段宽度不影响外径")},
                        Form{{Button{kPickInner, L"内圆半径<"}.Tip(L"内径变化将使梯段宽度随之变化，而外径保持不变"),
                              Edit{kInnerRadius}.Width(7)},
                             {Button{kPickOuter, L"外圆半径<"}.Tip(L"外径变化将使梯段宽度随之变化，而内径保持不变"),
                              Edit{kOuterRadius}},
                             {Button{kPickAngle, L"起始角<"}, Edit{kStartAngle}},
                             {L"圆心角:", Edit{kSweepAngle}},
                             {Label{kWidthLabel, L"梯段宽度:"}.Tip(L"梯段宽度始终等于外径减去内径"), Edit{kWidth}}},
                        Row{Radio{kClockwise, L" 顺时针"}.StartsGroup(), Radio{kAnticlockwise, L" 逆时针"}}}};
    const Node basic = Group{L"基本参数", Form{{L"起始高度:", Edit{kElevation}.Width(7).Disabled()},
                                               {StairHeightLabel(), Edit{kStairHeight}},
                                               {StepHeightLabel(), Edit{kStepHeight}},
                                               {StepNumLabel(), Edit{kStepNum}.WithSpin(kStepNumSpin)}}};
    return {IDD_ARC_STAIR, L"圆弧梯段",
            Column{Row{Column{circles, basic},
                       Column{FlightOptions(kRampGroup), Canvas{CObjPreviewDlg::kPreview, 240, 200}}},
                   OkCancel{}}};
}

Template CurveStairTemplate() {
    using namespace stair_controls;
    const Node basic = Group{L"基本参数", Row{Form{{L"起始高度:", Edit{kElevation}.Width(7)},
                                                   {StairHeightLabel(), Edit{kStairHeight}},
                                                   {StepNumLabel(), Edit{kStepNum}.WithSpin(kStepNumSpin)},
                                                   {StepHeightLabel(), Edit{kStepHeight}}},
                                              Stretch{}}};
    const Node options =
        Column{Row{Check{kNeed3D, L"需要 3D"}.Tip(L"打开时同时建立楼梯的三维模型，适用于非顶层的各楼层。"),
                   Check{kNeed2D, L"需要 2D"}.Tip(
                       L"打开时为正常表示平面图的情况，关闭时仅用于一层到二层间的第二梯段三维模型。")},
               Row{Check{kLeftBeam, L"有左边梁"}, Check{kRightBeam, L"有右边梁"}},
               Group{L"剖断", Row{Radio{kNoCut, L"无剖断"}, Radio{kLowerCut, L"下剖断"}, Radio{kDoubleCut, L"双剖断"},
                                  Radio{kUpperCut, L"上剖断"}}},
               FoldGroup{curve_stair_controls::kOtherGroup, L"其他参数",
                         Row{Check{kAscent, L"作为坡道"}, Check{kSlant, L"加防滑条"}, Check{kOnGround, L"落地"}}}};
    return {IDD_CURVE_STAIR, L"任意梯段",
            Column{Row{Column{basic, options}, Canvas{CObjPreviewDlg::kPreview, 240, 240}}, OkCancel{}}};
}

Template RectStairTemplate() {
    using namespace stair_controls;
    using namespace rect_stair_controls;
    const Node heights = Combo{
        kStairHeightCombo,
        {L"当前层高", L"2400", L"2700", L"2800", L"3000", L"3300", L"3600", L"3900", L"4200", L"4500",
         L"4800"}}.Width(7);
    const Node sizes = Form{{StairHeightLabel(L"楼梯高度:"), heights},
                            {StepNumLabel(L"踏步总数:"), Edit{kStepNum}.WithSpin(kStepNumSpin)},
                            {Label{5106, L"一跑步数:"}, Edit{kStepNum1}.WithSpin(kStepNum1Spin)},
                            {Label{5105, L"二跑步数:"}, Edit{kStepNum2}.WithSpin(kStepNum2Spin)},
                            {StepHeightLabel(), Edit{kStepHeight}},
                            {Label{5061, L"踏步宽度:"}, Edit{kStepWidth}},
                            {Button{kPickSpace, L"梯间宽<"}, Edit{kSpaceWidth}},
                            {Button{kPickWidth, L"梯段宽<"}, Edit{kWidth}},
                            {Label{5102, L"井  宽:"}, Edit{kWellWidth}},
                            {Label{kLengthLabel, L"单坡长度:"}, Edit{kLength}},
                            {Label{kSectStepLabel, L"剖切步数:"}, Edit{kSectStep}.WithSpin(kSectStepSpin)},
                            {Label{kSectElevLabel, L"剖切高度:"}, Edit{kSectElev}},
                            {Label{ui::kNoId}.Hidden(), Edit{kStairHeight}.Hidden()},
                            {Label{ui::kNoId}.Hidden(), Edit{kElevation}.Hidden()},
                            {Label{ui::kNoId, L"平台二宽度:"}.Hidden(), Edit{kSlabWidth2}.Hidden()}};
    const Node choices =
        Column{Group{L"上楼位置", Row{Radio{kStartLeft, L"左边"}, Radio{kStartRight, L"右边"}}},
               Group{L"层类型", Row{Radio{kGround, L"首层"}, Radio{kMiddle, L"中层"}, Radio{kTop, L"顶层"}}},
               Group{L"休息平台",
                     Column{Row{Radio{kLandingRect, L"矩形"}, Radio{kLandingArc, L"弧形"}, Radio{kLandingNone, L"无"}},
                            Row{Form{{Label{5110, L"平台宽度:"}, Edit{kSlabWidth}.Width(7)}}, Stretch{}}}},
               Group{L"踏步取齐", Row{Radio{kAlignLandingRadio, L"齐平台"}, Radio{kAlignCentredRadio, L"居中"},
                                      Radio{kAlignFloorRadio, L"齐楼板"}, Radio{kAlignFreeRadio, L"自由"}}},
               Group{kEvaGroup, L"  疏散半径",
                     Row{Check{kEvaRadius, L""}, Radio{kEvaFloor, L"楼板侧"}, Radio{kEvaLanding, L"平台侧"},
                         Radio{kEvaBoth, L"双侧"}}}};
    const Node others = FoldGroup{
        kOtherGroup, L"其他参数",
        Row{Form{{L"扶手高度:", Edit{kRailHeight}.Width(6)},
                 {L"扶手宽度:", Edit{kRailWidth}},
                 {Label{kRailToSideLabel, L"扶手距边:"}.Tip(L"在1:100图上一般取0，在1:50详图上应标以实际值。"),
                  Edit{kRailToSide}},
                 {L"转角扶手伸出:", Edit{kRailDistMid}},
                 {L"层间扶手伸出:", Edit{kRailDist}}},
            Column{Check{kRailJoin, L"扶手连接"}, Check{kOuterHandrail, L"有外侧扶手"},
                   Check{kOuterRail, L"有外侧栏杆"}, Check{kInnerRail, L"有内侧栏杆"}, Check{kArrow, L"标注上楼方向"}},
            Column{Check{kAscent, L"作为坡道"}, Check{kSlant, L"加防滑条"}, Check{kOnGround, L"落地"},
                   Check{kLeftBeam, L"内边梁"}, Check{kRightBeam, L"外边梁"}},
            Stretch{}}};
    const Node hidden = Row{Check{kNeed3D, L"需要 3D"}.Hidden(),   Check{kNeed2D, L"需要 2D"}.Hidden(),
                            Radio{kNoCut, L"无剖断"}.Hidden(),     Radio{kLowerCut, L"下剖断"}.Hidden(),
                            Radio{kDoubleCut, L"双剖断"}.Hidden(), Radio{kUpperCut, L"上剖断"}.Hidden()};
    return {IDD_RECT_STAIR, L"矩形双跑梯段",
            Column{Row{sizes, choices, Canvas{CObjPreviewDlg::kPreview, 220, 260}}, others, hidden, OkCancel{}}};
}

Template MultiStairTemplate() {
    using namespace stair_controls;
    using namespace multi_stair_controls;
    const Node heights = Combo{
        kStairHeightCombo,
        {L"2400", L"2700", L"2800", L"3000", L"3300", L"3600", L"3900", L"4200", L"4500",
         L"4800"}}.Width(7);
    const Node sizes = Form{{StairHeightLabel(), heights},
                            {Button{kPickWidth, L"楼梯宽<"}, Edit{kWidth}},
                            {StepHeightLabel(), Edit{kStepHeight}},
                            {L"踏步宽度:", Edit{kStepWidth}},
                            {StepNumLabel(), Edit{kStepNum}.WithSpin(kStepNumSpin)},
                            {Label{ui::kNoId}.Hidden(), Edit{kStairHeight}.Hidden()},
                            {Label{ui::kNoId, L"起始高度:"}.Hidden(), Edit{kElevation}.Hidden()}};
    const Node choices = Column{
        Group{L"层类型", Row{Radio{kGround, L"首层"}, Radio{kMiddle, L"中间层"}, Radio{kTop, L"顶层"}}},
        Row{Check{kLeftBeam, L"有左边梁"}, Check{kRightBeam, L"有右边梁"}},
        Group{kModeGroup, L"绘制方式",
              Column{Row{Radio{kDragMode, L"拖动绘制"}.Tip(L"通过鼠标拖动、点击方式来动态控制楼梯平面路径的输入"),
                         Radio{kMatchMode, L"路径匹配 "}.Tip(
                             L"通过选择已有的楼梯平面路径来自动生成楼梯模型,路径的节点数需为偶数")},
                     Row{Radio{kBaseLeft, L"基线在左"}.StartsGroup(), Radio{kBaseRight, L"基线在右"}}}}};
    const Node others = FoldGroup{
        kOtherGroup, L"其他参数",
        Row{Form{{L"扶手高度:", Edit{kRailHeight}.Width(6)},
                 {L"扶手宽度:", Edit{kRailWidth}},
                 {L"扶手距边:", Edit{kRailOffset}},
                 {L"起端伸出:", Edit{kRailStartExt}},
                 {L"末端伸出:", Edit{kRailEndExt}},
                 {Label{kCutStepLabel, L"剖切步数:"}, Edit{kCutStep}.WithSpin(kCutStepSpin)},
                 {Label{kCutHeightLabel, L"剖切高度:"}, Edit{kCutHeight}}},
            Column{Check{kLeftHandrail, L"有左扶手"}, Check{kRightHandrail, L"有右扶手"}, Check{kLeftWall, L"左边靠墙"},
                   Check{kRightWall, L"右边靠墙"}, Check{kRailings, L"自动生成栏杆"},
                   Check{kMarkAscent, L"标注上楼方向"}},
            Group{L"", Column{Check{kAscent, L"作为坡道"}, Check{kSlant, L"加防滑条"}, Check{kOnGround, L"落地"}}}}};
    const Node hidden = Row{Check{kNeed3D, L"需要 3D"}.Hidden(),
                            Check{kNeed2D, L"需要 2D"}.Hidden(),
                            Radio{kNoCut, L"无剖断"}.Hidden(),
                            Radio{kLowerCut, L"下剖断"}.Hidden(),
                            Radio{kDoubleCut, L"双剖断"}.Hidden(),
                            Radio{kUpperCut, L"上剖断"}.Hidden(),
                            Canvas{CObjPreviewDlg::kPreview, 1, 1}.Hidden()};
    return {IDD_MULTI_STAIR, L"多跑楼梯", Column{Row{sizes, choices}, others, hidden, OkCancel{}}};
}

Template AutoStairTemplate() {
    using namespace stair_controls;
    using namespace auto_stair_controls;
    const Node basic = Group{L"基本数据", Form{{L"水平长度：", Label{kHorzLength, L""}},
                                               {L"扶梯总宽：", Label{kTotalWidth, L""}},
                                               {Label{kRiseLabel, L"楼梯高度："}, Edit{kRise}.Width(7)},
                                               {Button{kPickWalkLength, L"坡道长度<"}, Edit{kWalkLength}},
                                               {L"梯段宽度：", Edit{kWidth}},
                                               {L"平步距离：", Edit{kStepDist}},
                                               {L"平台距离：", Edit{kSlabDist}},
                                               {L"倾斜角度：", Combo{kAngle, {L"30", L"35"}}}}};
    const Node units =
        Column{Row{Radio{kSingle, L"单梯"}, Radio{kDouble, L"双梯"}},
               Row{Radio{kSideBySide, L"并列放置"}.StartsGroup(), Radio{kCrossing, L"交叉放置"}},
               Form{{L"间距：", Edit{kSpace}.Width(6)}},
               Check{kArrow, L"标注上楼方向"},
               Check{kSameDir, L"层间同向运行"},
               Group{L"层类型", Row{Radio{kGround, L"首层"}, Radio{kMiddle, L"中层"}, Radio{kTop, L"顶层"}}},
               Row{Check{kHole, L"开洞"}, Check{kAscent, L"作为坡道"}}};
    const Node hidden = Row{Check{kNeed3D, L"需要 3D"}.Hidden(),
                            Check{kNeed2D, L"需要 2D"}.Hidden(),
                            Edit{kElevation}.Hidden(),
                            Edit{kStairHeight}.Hidden(),
                            Edit{kStepHeight}.Hidden(),
                            Edit{kStepNum}.Hidden(),
                            Radio{kNoCut, L"无剖断"}.Hidden(),
                            Radio{kLowerCut, L"下剖断"}.Hidden(),
                            Radio{kDoubleCut, L"双剖断"}.Hidden(),
                            Radio{kUpperCut, L"上剖断"}.Hidden(),
                            Check{kSlant, L""}.Hidden(),
                            Check{kOnGround, L""}.Hidden(),
                            Check{kLeftBeam, L""}.Hidden(),
                            Check{kRightBeam, L""}.Hidden()};
    return {IDD_AUTO_STAIR, L"自动扶梯",
            Column{Row{basic, units, Canvas{CObjPreviewDlg::kPreview, 220, 240}}, hidden, OkCancel{}}};
}

Template CrossStairTemplate() {
    using namespace stair_controls;
    using namespace cross_stair_controls;
    const Node heights = Combo{
        kStairHeightCombo,
        {L"2400", L"2700", L"2800", L"3000", L"3300", L"3600", L"3900", L"4200", L"4500",
         L"4800"}}.Width(7);
    const Node sizes = Form{{StairHeightLabel(), heights},
                            {StepNumLabel(), Edit{kStepNum}.WithSpin(kStepNumSpin)},
                            {StepHeightLabel(), Edit{kStepHeight}},
                            {L"踏步宽度:", Edit{kStepWidth}},
                            {Button{kPickSpace, L"梯间宽<"}, Edit{kSpaceWidth}},
                            {Button{kPickWidth, L"梯段宽<"}, Edit{kWidth}},
                            {L"梯井宽：", Label{kWellWidth, L""}},
                            {L"剖切步数:", Edit{kSectStep}.WithSpin(kSectStepSpin)},
                            {Label{ui::kNoId, L"梯段长："}.Hidden(), Edit{kLength}.Hidden()}};
    const Node choices =
        Column{Group{L"层类型", Column{Row{Radio{kGround, L"首层"}, Radio{kMiddle, L"中层"}, Radio{kTop, L"顶层"}},
                                       Row{Check{kBasement, L"有地下室"}, Radio{kDownLeft, L"左侧下行"}.StartsGroup(),
                                           Radio{kDownRight, L"右侧下行"}},
                                       Row{Check{kRoofExit, L"有出屋顶"}, Radio{kUpLeft, L"左侧上行"}.StartsGroup(),
                                           Radio{kUpRight, L"右侧上行"}}}},
               Group{L"上楼方向", Row{Radio{kStartLeft, L"左侧"}, Radio{kStartRight, L"右侧"}}},
               Row{Check{kLeftBeam, L"内边梁"}, Check{kRightBeam, L"外边梁"}},
               Row{Check{kNeed3D, L"需要 3D"}, Check{kNeed2D, L"需要 2D"}},
               Row{Check{kEvaRadius, L"疏散半径"}, Check{kFireWall, L"防火隔墙"}}};
    const Node others = FoldGroup{5179, L"其他参数",
                                  Row{Form{{L"扶手高度:", Edit{kRailHeight}.Width(6)},
                                           {L"扶手宽度:", Edit{kRailWidth}},
                                           {L"扶手距边:", Edit{kRailToSide}},
                                           {L"伸出距离:", Edit{kRailDist}}},
                                      Column{Check{kInnerHandrail, L"有内侧扶手"}, Check{kInnerRail, L"有内侧栏杆"},
                                             Check{kOuterHandrail, L"有外侧扶手"}, Check{kOuterRail, L"有外侧栏杆"},
                                             Check{kArrow, L"标注上楼方向"}},
                                      Stretch{}}};
    const Node hidden = Row{Edit{kStairHeight}.Hidden(),          Edit{kElevation}.Hidden(),
                            Check{kAscent, L""}.Hidden(),         Check{kSlant, L""}.Hidden(),
                            Check{kOnGround, L""}.Hidden(),       Radio{kNoCut, L"无剖断"}.Hidden(),
                            Radio{kLowerCut, L"下剖断"}.Hidden(), Radio{kDoubleCut, L"双剖断"}.Hidden(),
                            Radio{kUpperCut, L"上剖断"}.Hidden()};
    return {IDD_CROSS_STAIR, L"剪刀楼梯",
            Column{Row{sizes, choices, Canvas{CObjPreviewDlg::kPreview, 220, 260}}, others, hidden, OkCancel{}}};
}

Template ScissorsStairTemplate() {
    using namespace stair_controls;
    using namespace scissors_stair_controls;
    const Node heights = Combo{
        kStairHeightCombo,
        {L"2400", L"2700", L"2800", L"3000", L"3300", L"3600", L"3900", L"4200", L"4500",
         L"4800"}}.Width(7);
    const Node sizes = Form{{StairHeightLabel(), heights},
                            {StepNumLabel(L"踏步总数:"), Edit{kStepNum}.WithSpin(kStepNumSpin)},
                            {L"一跑步数:", Edit{kStepNum1}.WithSpin(kStepNum1Spin)},
                            {L"二跑步数:", Edit{kStepNum2}.WithSpin(kStepNum2Spin)},
                            {StepHeightLabel(), Edit{kStepHeight}},
                            {L"踏步宽度:", Edit{kStepWidth}},
                            {Button{kPickSpace, L"梯间宽<"}, Edit{kSpaceWidth}},
                            {Button{kPickWidth, L"梯段宽<"}, Edit{kWidth}},
                            {L"梯井宽：", Label{kWellWidth, L""}},
                            {L"剖切步数:", Edit{kSectStep}.WithSpin(kSectStepSpin)}};
    const Node choices =
        Column{Group{L"层类型", Row{Radio{kGround, L"首层"}, Radio{kMiddle, L"中层"}, Radio{kTop, L"顶层"}}},
               Group{L"上楼位置", Row{Radio{kStartLeft, L"左边"}, Radio{kStartRight, L"右边"}}},
               Group{L"踏步取齐", Row{Radio{kAlignLandingRadio, L"齐平台"}, Radio{kAlignCentredRadio, L"居中"},
                                      Radio{kAlignFloorRadio, L"齐楼板"}}},
               Group{L"休息平台", Form{{L"宽度：", Edit{kSlabWidth}.Width(7)}}},
               Row{Check{kNeed3D, L"需要 3D"}, Check{kNeed2D, L"需要 2D"}},
               Check{kEvaRadius, L"疏散半径"}};
    const Node others = FoldGroup{5179, L"其他参数",
                                  Row{Form{{L"扶手高度:", Edit{kRailHeight}.Width(6)},
                                           {L"扶手宽度:", Edit{kRailWidth}},
                                           {L"扶手距边:", Edit{kRailToSide}},
                                           {L"层间伸出距离:", Edit{kRailDist}},
                                           {L"转角伸出距离:", Edit{kRailDistMid}}},
                                      Column{Check{kInnerRail, L"有内侧栏杆"}, Check{kOuterHandrail, L"有外侧扶手"},
                                             Check{kOuterRail, L"有外侧栏杆"}, Check{kArrow, L"标注上楼方向"},
                                             Check{kLeftBeam, L"内边梁"}, Check{kRightBeam, L"外边梁"}},
                                      Stretch{}}};
    const Node hidden = Row{Edit{kStairHeight}.Hidden(),           Edit{kElevation}.Hidden(),
                            Check{kAscent, L""}.Hidden(),          Check{kSlant, L""}.Hidden(),
                            Check{kOnGround, L""}.Hidden(),        Check{kInnerHandrail, L""}.Hidden(),
                            Radio{kLandingRect, L"矩形"}.Hidden(), Radio{kLandingArc, L"弧形"}.Hidden(),
                            Radio{kLandingNone, L"无"}.Hidden(),   Radio{kNoCut, L"无剖断"}.Hidden(),
                            Radio{kLowerCut, L"下剖断"}.Hidden(),  Radio{kDoubleCut, L"双剖断"}.Hidden(),
                            Radio{kUpperCut, L"上剖断"}.Hidden()};
    return {IDD_SCISSORS_STAIR, L"交叉楼梯",
            Column{Row{sizes, choices, Canvas{CObjPreviewDlg::kPreview, 220, 260}}, others, hidden, OkCancel{}}};
}

const Registration kTemplates{LineStairTemplate,  ArcStairTemplate,  CurveStairTemplate, RectStairTemplate,
                              MultiStairTemplate, AutoStairTemplate, CrossStairTemplate, ScissorsStairTemplate};

}  // namespace
