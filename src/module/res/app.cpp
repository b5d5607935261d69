/*
 * Describes the options dialog for matching objects: which properties have to agree, and whether
 * matches join the selection set or are taken out of it. The template function is handed to a
 * registration object, and the dialog class supplies the control ids.
 */
#include "host/ui/template.h"
#include "module/app/select_filter_dlg.h"

using namespace ui;

namespace {

Template SelectFilterTemplate() {
    using Dlg = CSelectFilterDlg;
    return {IDD_SELECT_FILTER, L"匹配选项",
            Column{Group{L"过滤选项", Column{Row{Check{Dlg::kType, L"对象类型"}, Check{Dlg::kLayer, L"图层"},
                                                 Check{Dlg::kColor, L"颜色"}, Check{Dlg::kLinetype, L"线型"},
                                                 Check{Dlg::kMaterial, L"材质"}},
                                             Check{Dlg::kName, L"图块名称、门窗编号、文字内容或柱子尺寸样式"}}},
                   Group{L"选择结果",
                         Row{Radio{Dlg::kInclude, L"包括在选择集内"}, Radio{Dlg::kExclude, L"排除在选择集外"}}},
                   Buttons{Button{Dlg::kRestorePrevious, L"恢复上次选择"}}}};
}

const Registration kTemplates{SelectFilterTemplate};

}  // namespace
