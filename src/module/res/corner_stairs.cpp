/*
 * Describes the dialog for a rectangular corner stair of two to four flights. The function builds
 * the layout in named parts, namely sizes, flights, choices, other settings and hidden controls,
 * and joins them around the preview at the end. Ids come from two namespaces, one for stair
 * controls and one for the corner stair, and both are opened inside the function. A small helper
 * keeps the four flight frames alike.
 */
#include "host/ui/template.h"
#include "module/app/preview_dlg.h"
#include "module/stairs/corner_stair_dlg.h"

using namespace ui;

namespace {

// Builds the frame of one flight: a step count with its spin button, and a width with the button
// that picks it in the drawing. The ids are plain ints in a row, so swapped arguments compile
// without complaint and connect the wrong controls.
Node Flight(const wchar_t* title, const wchar_t* steps, int stepId, int spinId, const wchar_t* pick, int pickId,
            int widthId) {
    return Group{title, Form{{steps, Edit{stepId}.Width(5).WithSpin(spinId)}, {Button{pickId, pick}, Edit{widthId}}}};
}

Template RectCornerStairTemplate() {
    using namespace stair_controls;
    using namespace corner_stair_controls;
    // This combo box has its own id. The plain stair height edit is also in the template, among
    // the hidden controls, so the visible height has to be read from the combo.
    const Node heights = Combo{
        kStairHeightCombo,
        {L"2400", L"2700", L"2800", L"3000", L"3300", L"3600", L"3900", L"4200", L"4500",
         L"4800"}}.Width(7);
    // The flight count offers 2, 3 and 4. It is a list of texts, so index 0 means two flights, not
    // zero or one.
    const Node sizes = Row{Form{{Label{kStairHeightLabel, L"楼梯高度："}.Tip(kStairHeightTip), heights},
                                {Label{kStepHeightLabel, L"踏步高度："}.Tip(kStepHeightTip), Edit{kStepHeight}},
                                {L"踏步宽度：", Edit{kStepWidth}}},
                           Column{Form{{Button{kPickLength, L"梯间长度<"}, Edit{kLength}.Width(6)},
                                       {Button{kPickWidth, L"梯间宽度<"}, Edit{kWidth}}},
                                  Row{Label{kNoId, L"跑数："}, DropList{kFlightCount, {L"2", L"3", L"4"}}.Width(3),
                                      Check{kSymmetric, L"对称"}}}};
    // The frames read 1, 3 across the top and 2, 4 below, so neither reading order nor control
    // order is the flight number. All four are present whatever the flight count, and the dialog
    // has to deal with those a shorter stair doesn't use.
    const Node flights =
        Column{Row{Flight(L"一跑楼梯", L"一跑步数：", kStepNum1, kStepNum1Spin, L"一跑段宽<", kPickWidth1, kWidth1),
                   Flight(L"三跑楼梯", L"三跑步数：", kStepNum3, kStepNum3Spin, L"三跑段宽<", kPickWidth3, kWidth3)},
               Row{Flight(L"二跑楼梯", L"二跑步数：", kStepNum2, kStepNum2Spin, L"二跑段宽<", kPickWidth2, kWidth2),
                   Flight(L"四跑楼梯", L"四跑步数：", kStepNum4, kStepNum4Spin, L"四跑段宽<", kPickWidth4, kWidth4)}};
    const Node choices =
        Column{Group{L"层类型", Column{Radio{kGround, L"首层"}, Radio{kMiddle, L"中层"}, Radio{kTop, L"顶层"}}},
               Group{L"上楼方向", Column{Radio{kClockwise, L"顺时针"}, Radio{kAnticlockwise, L"逆时针"}}},
               Check{kLeftBeam, L"内边梁"}, Check{kRightBeam, L"外边梁"}};
    // Cut position, 2D and 3D display, and the landing slab sit beside the handrail values in one
    // frame with its own id, so the dialog can address the whole block at once.
    const Node others =
        FoldGroup{kOtherGroup, L"其他参数",
                  Row{Group{L"扶手", Row{Form{{L"扶手高度：", Edit{kRailHeight}.Width(6)},
                                              {L"扶手宽度：", Edit{kRailWidth}},
                                              {L"扶手距边：", Edit{kRailToSide}},
                                              {L"上端伸出：", Edit{kRailDistE}},
                                              {L"下端伸出：", Edit{kRailDist}}},
                                         Column{Check{kConnectRail, L"扶手连接"}, Check{kOuterHandrail, L"有外侧扶手"},
                                                Check{kOuterRail, L"有外侧栏杆"}, Check{kInnerRail, L"有内侧栏杆"}}}},
                      Column{Check{kArrow, L"标注上楼方向"}, Check{kNeed2D, L"需要2D"}, Check{kNeed3D, L"需要3D"},
                             Row{Form{{L"剖切步数：", Edit{kSectStep}.Width(4).WithSpin(kSectStepSpin)}}, Stretch{}},
                             Check{kShowSlab, L"显示休息平台"}}}};
    // Kept by the dialog but never shown.
    const Node hidden = Row{Check{kOpenRail, L"扶手端头开口"}.Hidden(),
                            Check{kInnerHandrail, L"有内侧扶手"}.Hidden(),
                            Radio{kLandingRect, L"矩形"}.Hidden(),
                            Radio{kLandingArc, L"弧形"}.Hidden(),
                            Radio{kLandingNone, L"无"}.Hidden(),
                            Edit{kLandingWidth}.Hidden(),
                            Radio{kAlignLanding, L"齐平台"}.Hidden(),
                            Radio{kAlignCentred, L"居中"}.Hidden(),
                            Radio{kAlignFloor, L"齐楼板"}.Hidden(),
                            Edit{kSpaceWidth}.Hidden(),
                            Button{kPickSpace, L"梯间宽<"}.Hidden(),
                            Edit{kStairHeight}.Hidden(),
                            Edit{kStepNum}.WithSpin(kStepNumSpin).Hidden(),
                            Edit{kElevation}.Hidden(),
                            Radio{kNoCut, L"无剖断"}.Hidden(),
                            Radio{kLowerCut, L"下剖断"}.Hidden(),
                            Radio{kDoubleCut, L"双剖断"}.Hidden(),
                            Radio{kUpperCut, L"上剖断"}.Hidden(),
                            Check{kAscent, L"作为坡道"}.Hidden(),
                            Check{kSlant, L"加防滑线"}.Hidden(),
                            Check{kOnGround, L"落地"}.Hidden()};
    // The hidden row has to stay in the tree: leaving it out would mean those controls are never
    // created, and code addressing them by id would find nothing.
    return {IDD_RECT_CORNER_STAIR, L"矩形转角楼梯",
            Column{Row{Column{sizes, flights}, choices, Canvas{CObjPreviewDlg::kPreview, 220, 200}}, others, hidden,
                   OkCancel{}}};
}

// Only the template is listed; the flight helper builds part of one and has no resource id to
// register.
const Registration kTemplates{RectCornerStairTemplate};

}  // namespace
