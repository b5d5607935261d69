/*
 * Describes the dialog for building outlines, with the line's looks, switches for balconies and
 * entrances, and a toolbar. The separator sets the two ways of making an outline apart from the
 * tool that only picks up its looks from the drawing.
 */
#include "host/ui/template.h"
#include "module/convert/build_outline_dlg.h"

using namespace ui;

namespace {

Template BuildOutlineTemplate() {
    using Dlg = CBuildOutLineDlg;
    const Toolbar tools{ToolRadio{Dlg::kSearch, "outline_search", L"搜索Varnel墙、柱等对象自动生成"},
                        ToolRadio{Dlg::kDraw, "outline_draw", L"任意绘制"}, Separator{},
                        ToolRadio{Dlg::kPickLooks, "outline_pick", L"在图中拾取轮廓线参数"}};
    return {IDD_BUILD_OUTLINE, L"建筑轮廓",
            Column{Form{{L"图层：", DropList{Dlg::kLayer}.Width(14)},
                        {L"线型：", DropList{Dlg::kLinetype}},
                        {L"线宽：", Combo{Dlg::kWidth}}},
                   Check{Dlg::kBalconies, L"提取阳台轮廓"}, Check{Dlg::kEntrances, L"标注出入口"},
                   tools.Id(Dlg::kToolbar)}};
}

const Registration kTemplates{BuildOutlineTemplate};

}  // namespace
