#include "host/ui/template.h"
#include "module/openings/insert/corner_win_dlg.h"

using namespace ui;
using enum CCornerWinDlg::Control;

namespace {

Node Tipped(int id, const wchar_t* text, const wchar_t* tip) {
    return Label{id, text}.Tip(tip);
}

Node BasicColumn() {
    const std::vector<CString> heights{L"600", L"900", L"1200", L"1500", L"1800", L"2100", L"2400", L"2700", L"3000"};
    const std::vector<CString> sills{L"0",   L"300", L"400",  L"500",  L"600", L"700",
                                     L"800", L"900", L"1000", L"1100", L"1200"};
    return Form{{L"编  号", Combo{kLabel}.Width(12)},
                {L"窗  高", Combo{kHeight, heights}},
                {L"窗台高", Combo{kSill, sills}},
                {Check{kBay, L"凸 窗"}, Button{kToggleView, L">>"}.Tip(L"切换显示模式")}};
}

Node BayColumns() {
    return Form{{Tipped(kProjection1Label, L"出挑长1", L"沿第一个墙面方向，墙体结构层到窗台板外侧(或挡板结构层)的距离"),
                 Edit{kProjection1}, Tipped(kExtension1Label, L"延伸1", L"窗台板沿着第一个墙面方向凸出墙洞的距离"),
                 Edit{kExtension1}},
                {Tipped(kProjection2Label, L"出挑长2", L"沿第二个墙面方向，墙体结构层到窗台板外侧(或挡板结构层)的距离"),
                 Edit{kProjection2}, Tipped(kExtension2Label, L"延伸2", L"窗台板沿着第二个墙面方向凸出墙洞的距离"),
                 Edit{kExtension2}},
                {Check{kFloorBay, L"落地凸窗"}, L"", Tipped(kGlassInsetLabel, L"玻璃内凹", L"玻璃与窗台板外侧的距离"),
                 Edit{kGlassInset}},
                {Check{kBoard1, L"挡板1"}, Check{kBoard2, L"挡板2"},
                 Tipped(kBoardThicknessLabel, L"挡板厚", L"无论挡板是否加保温，此厚度仅为挡板结构层的厚度"),
                 Edit{kBoardThickness}}};
}

// Values that the dialog keeps for the window without showing them.
Node HiddenValues() {
    return Form{{L"窗框高", Edit{kFrameHeight}},
                {L"窗框厚", Edit{kFrameThickness}},
                {L"窗板厚", Edit{kSlabThickness}},
                {L"玻璃图层", Combo{kGlassLayer}},
                {L"窗框图层", Combo{kFrameLayer}},
                {L"窗台板图层", Combo{kSlabLayer}},
                {Check{kBayButton, L"凸窗"}.PushLike().Tip(L"设置凸窗参数时按下按钮")}}
        .Hidden();
}

Template CornerWindowTemplate() {
    return {IDD_CORNER_WINDOW, L"绘制角窗",
            Column{Row{BasicColumn(), Row{Separator{}, BayColumns()}.Id(kBayColumns)}, HiddenValues(),
                   OkCancel{}.Id(kEditorButtons)}};
}

const Registration kTemplates{CornerWindowTemplate};

}  // namespace
