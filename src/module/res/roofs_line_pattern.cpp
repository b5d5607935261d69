/*
 * Lays out the line pattern dialog, with a toolbar for drawing or choosing the base line, a
 * preview, and groups for unit alignment and base line position.
 */
#include "host/ui/template.h"
#include "module/roofs/line_pattern_dlg.h"

using namespace ui;

namespace {

Template LinePatternTemplate() {
    using Dlg = CGraphicDlg;
    // Draw and curve are alternatives and stay pressed as radio tools, while picking parameters is
    // a single action. The first two reuse the apron pictures, so altering those changes both
    // dialogs.
    const Toolbar tools{ToolRadio{Dlg::kToolDraw, "apron_draw", L"任意绘制"},
                        ToolRadio{Dlg::kToolCurve, "apron_path", L"选择已有路径生成"}, Separator{},
                        Tool{Dlg::kToolPick, "pick", L"拾取线图案参数"}};
    // The template ends without OK and Cancel buttons.
    return {IDD_LINE_PATTERN, L"线图案",
            Column{tools.Id(Dlg::kToolbar),
                   Row{Canvas{Dlg::kPreview, 120, 80},
                       Column{Row{Button{Dlg::kPickWidth, L"图案宽度 <"}, Edit{Dlg::kWidth}.Width(6)},
                              Row{Check{Dlg::kFill, L"填充图案百分比"}, Edit{Dlg::kFillPercent}.Width(4), L"%"}}},
                   Row{Group{L"单元对齐", Column{Radio{Dlg::kSelfAdjust, L"单元自调"},
                                                 Radio{Dlg::kBothEnds, L"两边对齐"}, Radio{Dlg::kMiddle, L"中间对齐"}}},
                       Group{L"基线位置", Column{Radio{Dlg::kBaseMiddle, L"中间"}, Radio{Dlg::kBaseLeft, L"左边"},
                                                 Radio{Dlg::kBaseRight, L"右边"}}}}}};
}

const Registration kTemplates{LinePatternTemplate};

}  // namespace
