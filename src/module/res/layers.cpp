// The dialogs of the layer commands.
#include "host/ui/template.h"
#include "module/layers/add_prefix_dlg.h"
#include "module/layers/freeze_or_close_dlg.h"
#include "module/layers/layer_convert_dlg.h"
#include "module/layers/layer_manager_dlg.h"
#include "module/layers/open_layer_dlg.h"

using namespace ui;

namespace {

Template FreezeOrCloseTemplate() {
    using D = CDlgFreezeOrCloseLayer;
    return {IDD_FREEZE_OR_CLOSE_LAYER, L"冻结图层",
            Column{Check{D::kInterior, L"冻结块参照、外部参照内部图层"},
                   Check{D::kSimilar, L"同步冻结包含相同关键字的图层"},
                   Row{Label{D::kWhere, L"在布局空间视口内执行："}, Radio{D::kFreezeHere, L"冻结"},
                       Radio{D::kFreezeInViewport, L"视口冻结"}}}};
}

const Registration kTemplates{FreezeOrCloseTemplate};

}  // namespace

namespace {

Template OpenLayerTemplate() {
    using D = COpenLayer;
    return {IDD_OPEN_LAYER, L"打开图层",
            Row{Column{Label{D::kDrawingTitle, L"本图已关闭图层："},
                       CheckList{D::kDrawingLayers}.Columns({L"层名", L"描述"}).Lines(12).Width(24)},
                Column{Label{D::kXrefTitle, L"外部参照已关闭图层："},
                       CheckList{D::kXrefLayers}.Columns({L"层名", L"描述"}).Lines(12).Width(32)}
                    .Id(D::kXrefColumn)
                    .Hidden(),
                Column{Button{D::kSelectAll, L"全部选择"}, Button{D::kClearAll, L"全部清除"}, Stretch{},
                       Button{D::kApply, L"应用"}, Button{IDOK, L"确定"}, Button{IDCANCEL, L"取消"}}},
            kResizable};
}

const Registration kOpenLayerTemplates{OpenLayerTemplate};

}  // namespace

namespace {

Template LayerChangeTemplate() {
    using D = CLayerChangeDlg;
    return {IDD_LAYER_CHANGE, L"图层转换",
            Column{Form{{L"原图层标准：", DropList{D::kSource}.Width(20)}, {L"目标图层标准：", DropList{D::kTarget}}},
                   Buttons{{Button{IDOK, L"转换"}, Button{IDCANCEL, L"取消"}}}}};
}

Template LayerNameTemplate() {
    return {IDD_LAYER_NAME, L"图层标准冲突解决",
            Column{Slot{CLayerNameDlg::kGrid, 560, 280}, Buttons{{Button{IDOK, L"转换"}, Button{IDCANCEL, L"取消"}}}},
            kResizable};
}

const Registration kConvertTemplates{LayerChangeTemplate, LayerNameTemplate};

}  // namespace

namespace {

Template AddPrefixTemplate() {
    return {IDD_LAYER_ADD_PREFIX, L"添加前缀",
            Column{Row{L"图层名前缀：", Edit{CDlgLayerManagerAddPrefix::kPrefix}.Width(16)}, OkCancel{}}};
}

const Registration kPrefixTemplates{AddPrefixTemplate};

}  // namespace

namespace {

Template LayerManagerTemplate() {
    using D = CLayerManager;
    return {IDD_LAYER_MANAGER, L"图层标准管理器",
            Column{Row{DropList{D::kStandards}.Width(36), Stretch{}, Button{D::kSetCurrent, L"置为当前标准"},
                       Button{D::kNewStandard, L"新建标准"}},
                   Slot{D::kTable, 820, 440},
                   Row{Button{D::kAddPrefix, L"添加前缀"}, Stretch{}, Button{D::kConvert, L"图层转换"},
                       Button{D::kRestoreDefault, L"恢复默认"}, Button{IDOK, L"关闭"}}},
            kResizable};
}

Template LayerStandardNameTemplate() {
    return {IDD_LAYER_STANDARD_NAME, L"新建标准",
            Column{Row{L"标准名称：", Edit{CLayerStandardDlg::kName}.Width(16)}, OkCancel{}}};
}

const Registration kManagerTemplates{LayerManagerTemplate, LayerStandardNameTemplate};

}  // namespace
