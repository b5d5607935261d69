/*
 * Lays out the rectangle dialog, where a toolbar holds the drawing options and a small form holds
 * length, width, thickness and elevation.
 */
#include "host/ui/template.h"
#include "module/roofs/space_rect_dlg.h"

using namespace ui;

namespace {

Template SpaceRectTemplate() {
    using Dlg = CCubicSetDlg;
    // The radio tools form three separate choices: two ways to draw, four diagonal styles and five
    // base points. Each run must stay together between its separators, or the choices can no
    // longer be told apart. 3D and continuous drawing are check tools, each switched on or off
    // without regard to the others.
    const Toolbar tools{ToolRadio{Dlg::kToolDrag, "rect_drag", L"拖动对角绘制"},
                        ToolRadio{Dlg::kToolInsert, "rect_insert", L"插入矩形"},
                        Separator{},
                        ToolCheck{Dlg::kTool3D, "rect_3d", L"三维矩形"},
                        Separator{},
                        ToolRadio{Dlg::kToolNoDiagonal, "rect_no_diagonal", L""},
                        ToolRadio{Dlg::kToolForward, "rect_forward", L"正对角线"},
                        ToolRadio{Dlg::kToolBackward, "rect_backward", L"反对角线"},
                        ToolRadio{Dlg::kToolBoth, "rect_both", L"双对角线"},
                        Separator{},
                        ToolRadio{Dlg::kToolUpLeft, "rect_base_up_left", L"基点为左上角"},
                        ToolRadio{Dlg::kToolUpRight, "rect_base_up_right", L"基点为右上角"},
                        ToolRadio{Dlg::kToolLowRight, "rect_base_low_right", L"基点在右下角"},
                        ToolRadio{Dlg::kToolLowLeft, "rect_base_low_left", L"基点为左下角"},
                        ToolRadio{Dlg::kToolCenter, "rect_base_center", L"基点为矩形中心"},
                        Separator{},
                        ToolCheck{Dlg::kToolContinuous, "rect_continuous", L"连续绘制"}};
    // The toolbar gets its own id as it is placed, so the dialog can address it as a whole as well
    // as through its tools.
    return {IDD_SPACE_RECT, L"矩形",
            Column{tools.Id(Dlg::kToolbar),
                   Form{{L"长", Edit{Dlg::kLength}.Width(7), L"宽", Edit{Dlg::kWidth}.Width(7)},
                        {L"厚", Edit{Dlg::kThickness}.Width(7), L"标高", Edit{Dlg::kElevation}.Width(7)}},
                   OkCancel{}}};
}

const Registration kTemplates{SpaceRectTemplate};

}  // namespace
