#include "host/ui/template.h"
#include "module/app/preview_dlg.h"
#include "module/stairs/split_stair_dlg.h"

using namespace ui;

namespace {

using namespace stair_controls;
using namespace split_stair_controls;

Node Heights() {
    return Combo{kStairHeightCombo,
                 {L"2400", L"2700", L"2800", L"3000", L"3300", L"3600", L"3900", L"4200", L"4500", L"4800"}}
        .Width(7);
}

Node StairHeightRow() {
    return Label{kStairHeightLabel, L"楼梯高度："}.Tip(
        L"楼梯高度始终等于所有踏步的高度总和，改变楼梯高度将使踏步数变化,同时可能微调踏步高度");
}

Node StepNumLabel() {
    return Label{kStepNumLabel, L"踏步总数："}.Tip(L"改变踏步数将使踏步高度反向变化");
}

Node StepHeightLabel() {
    return Label{kStepHeightLabel, L"踏步高度："}.Tip(
        L"输入一个大概的近似踏步高度，系统将自动设置正确值；改变踏步高度将引起踏步数反向变化");
}

Node Plan2D3D() {
    return Row{
        Check{kNeed2D, L"需要2D"}.Tip(L"打开时为正常表示平面图的情况，关闭时仅用于一层到二层间的第二梯段三维模型。"),
        Check{kNeed3D, L"需要3D"}.Tip(L"打开时同时建立楼梯的三维模型，适用于非顶层的各楼层。")};
}

Node FloorTypes() {
    return Group{L"层类型", Row{Radio{kGround, L"首层"}, Radio{kMiddle, L"中层"}, Radio{kTop, L"顶层"}}};
}

Node StartSides() {
    return Group{L"上楼位置", Row{Radio{kStartMiddle, L"中间"}, Radio{kStartSides, L"两边"}}};
}

Node Beams() {
    return Row{Check{kLeftBeam, L"内边梁"}, Check{kRightBeam, L"外边梁"}};
}

// The handrails: their sizes and extensions on the left, what there is of them on the right.
Node Others(const wchar_t* ext1, int ext1Id, const wchar_t* ext2, int ext2Id, Node more,
            const wchar_t* outerRail = L"有外侧栏杆") {
    return FoldGroup{kOtherGroup, L"其他参数",
                     Row{Group{L"扶手", Row{Form{{L"扶手高度：", Edit{kRailHeight}.Width(6)},
                                                 {L"扶手宽度：", Edit{kRailWidth}},
                                                 {L"扶手距边：", Edit{kRailToSide}},
                                                 {ext1, Edit{ext1Id}},
                                                 {ext2, Edit{ext2Id}}},
                                            Column{Check{kOuterHandrail, L"有外侧扶手"}, Check{kOuterRail, outerRail},
                                                   Check{kInnerRail, L"有内侧栏杆"}}}},
                         Column{Check{kArrow, L"标注上楼方向"}, Plan2D3D(), std::move(more)}}};
}

// Kept by the dialogs but never shown.
Node Hidden() {
    return Row{Edit{kStairHeight}.Hidden(),           Edit{kElevation}.Hidden(),
               Check{kAscent, L"作为坡道"}.Hidden(),  Check{kSlant, L"加防滑线"}.Hidden(),
               Check{kOnGround, L"落地"}.Hidden(),    Check{kInnerHandrail, L"有内侧扶手"}.Hidden(),
               Radio{kNoCut, L"无剖断"}.Hidden(),     Radio{kLowerCut, L"下剖断"}.Hidden(),
               Radio{kDoubleCut, L"双剖断"}.Hidden(), Radio{kUpperCut, L"上剖断"}.Hidden()};
}

Template ParallelStairTemplate() {
    const Node sizes = Form{{StairHeightRow(), Heights()},
                            {StepNumLabel(), Edit{kStepNum}.WithSpin(kStepNumSpin)},
                            {L"边梯步数：", Edit{kSideSteps}.WithSpin(kSideStepsSpin)},
                            {L"中梯步数：", Edit{kMidSteps}.WithSpin(kMidStepsSpin)},
                            {StepHeightLabel(), Edit{kStepHeight}},
                            {L"踏步宽度：", Edit{kStepWidth}},
                            {Button{kPickSpace, L"梯间宽度<"}, Edit{kSpaceWidth}},
                            {Button{kPickSide, L"边梯段宽<"}, Edit{kSideWidth}},
                            {Button{kPickMid, L"中梯段宽<"}, Edit{kMidWidth}},
                            {L"梯井宽：", Label{kWellWidth, L""}}};
    const Node choices =
        Column{StartSides(),
               Beams(),
               Group{L"休息平台",
                     Column{Row{Radio{kLandingRect, L"矩形"}, Radio{kLandingArc, L"弧形"}, Radio{kLandingNone, L"无"}},
                            Row{Form{{L"宽度：", Edit{kLandingWidth}.Width(7)}}, Stretch{}}}},
               Group{L"踏步取齐", Row{Radio{kAlignLandingRadio, L"齐平台"}, Radio{kAlignCentredRadio, L"居中"},
                                      Radio{kAlignFloorRadio, L"齐楼板"}, Radio{kAlignFreeRadio, L"自由"}}},
               FloorTypes(),
               Check{kEvaRadius, L"疏散半径"}};
    const Node others = Others(L"层间伸出距离：", kRailDist, L"转角伸出距离：", kRailDistTurn,
                               Row{Form{{L"剖切步数：", Edit{kSectStep}.Width(4).WithSpin(kSectStepSpin)}}, Stretch{}});
    return {IDD_PARALLEL_STAIR, L"双分平行楼梯",
            Column{Row{sizes, choices, Canvas{CObjPreviewDlg::kPreview, 220, 260}}, others, Hidden(), OkCancel{}}};
}

Template CornerSplitStairTemplate() {
    const Node sizes = Form{{StairHeightRow(), Heights()},
                            {StepNumLabel(), Edit{kStepNum}.WithSpin(kStepNumSpin)},
                            {L"边梯步数：", Edit{kSideSteps}.WithSpin(kSideStepsSpin)},
                            {L"中梯步数：", Edit{kMidSteps}.WithSpin(kMidStepsSpin)},
                            {StepHeightLabel(), Edit{kStepHeight}},
                            {L"踏步宽度：", Edit{kStepWidth}},
                            {Button{kPickSide, L"边梯段宽<"}, Edit{kSideWidth}},
                            {Button{kPickMid, L"中梯段宽<"}, Edit{kMidWidth}}};
    const Node choices = Column{
        StartSides(), FloorTypes(),
        Group{L"休息平台",
              Row{Form{{L"宽度：", Edit{kLandingWidth}.Width(7)}, {L"长度：", Edit{kLandingLength}}}, Stretch{}}},
        Beams()};
    const Node others =
        Others(L"边梯扶手伸出：", kRailDist, L"中梯扶手伸出：", kCornerMidRailExt,
               Row{Form{{L"剖切步数：", Edit{kCornerSectStep}.Width(4).WithSpin(kCornerSectStepSpin)}}, Stretch{}});
    return {IDD_CORNER_SPLIT_STAIR, L"双分转角楼梯",
            Column{Row{sizes, choices, Canvas{CObjPreviewDlg::kPreview, 220, 260}}, others, Hidden(), OkCancel{}}};
}

Template DoubleMulStairTemplate() {
    const Node sizes = Form{{StairHeightRow(), Heights()},
                            {StepNumLabel(), Edit{kStepNum}.WithSpin(kStepNumSpin)},
                            {L"边梯步数：", Edit{kSideSteps}.WithSpin(kSideStepsSpin)},
                            {L"二跑步数：", Edit{kSecondSteps}.WithSpin(kSecondStepsSpin)},
                            {L"中梯步数：", Edit{kMidSteps}.WithSpin(kMidStepsSpin)},
                            {StepHeightLabel(), Edit{kStepHeight}},
                            {L"踏步宽度：", Edit{kStepWidth}},
                            {Button{kPickSide, L"边梯段宽<"}, Edit{kSideWidth}},
                            {Button{kPickSecond, L"二跑段宽<"}, Edit{kSecondWidth}},
                            {Button{kPickMid, L"中梯段宽<"}, Edit{kMidWidth}}};
    const Node landings = Group{L"休息平台", Form{{L"边平台长：", Edit{kSideLandingLength}.Width(7)},
                                                  {L"边平台宽：", Edit{kLandingWidth}},
                                                  {L"中平台长：", Edit{kMidLandingLength}},
                                                  {L"中平台宽：", Edit{kMidLandingWidth}}}};
    const Node choices = Column{StartSides(), FloorTypes(), landings, Beams()};
    const Node others =
        Others(L"中梯扶手伸出：", kMulMidRailExt, L"边梯扶手伸出：", kMulSideRailExt,
               Row{Form{{L"剖切步数：", Edit{kSectStep}.Width(4).WithSpin(kSectStepSpin)}}, Stretch{}}, L"外侧栏杆");
    return {IDD_DOUBLE_MUL_STAIR, L"双分三跑楼梯",
            Column{Row{sizes, choices, Canvas{CObjPreviewDlg::kPreview, 220, 260}}, others, Hidden(), OkCancel{}}};
}

const Registration kTemplates{ParallelStairTemplate, CornerSplitStairTemplate, DoubleMulStairTemplate};

}  // namespace
