/*
 * Lays out the apron dialog: a toolbar that picks how the outline is obtained, then the dimensions
 * and the obstacles to go around.
 */
#include "host/ui/template.h"
#include "module/roofs/apron_dlg.h"

using namespace ui;

namespace {

Template ApronTemplate() {
    using Dlg = CSanShuiDlg;
    // Tool ids come from kModeTools, indexed by mode, so each button stays tied to its mode even
    // if the buttons are rearranged.
    const Toolbar tools{ToolRadio{Dlg::kModeTools[kApronSearch], "apron_search", L"搜索自动生成"},
                        ToolRadio{Dlg::kModeTools[kApronDraw], "apron_draw", L"任意绘制"},
                        ToolRadio{Dlg::kModeTools[kApronPath], "apron_path", L"选择已有路径生成"}};
    return {IDD_APRON, L"散水",
            Column{tools.Id(Dlg::kToolbar), Check{Dlg::kPlatform, L"创建室内外高差平台"},
                   Form{{L"室内外高差：", Edit{Dlg::kHeightDiff}.Width(8)},
                        {L"偏移距离：", Edit{Dlg::kOffset}.Width(8)},
                        {L"散水宽度：", Edit{Dlg::kWidth}.Width(8)}},
                   Row{Check{Dlg::kAroundColumns, L"绕柱子"}, Check{Dlg::kAroundBalconies, L"绕阳台"},
                       Check{Dlg::kAroundWallShapes, L"绕墙体造型"}}}};
}

const Registration kTemplates{ApronTemplate};

}  // namespace
