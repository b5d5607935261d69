// The dialogs of the layer colour commands and of moving objects between layers.
#include "host/ui/template.h"
#include "module/layers/change_layer_dlgs.h"
#include "module/layers/map_to_single_color_dlg.h"
#include "module/layers/pel_change_color_dlg.h"

using namespace ui;

namespace {

Template MapToSingleColorTemplate() {
    using D = CMapToSingleColorDlg;
    return {IDD_MAP_TO_SINGLE_COLOR, L"图变单色",
            Column{Group{D::kFrame, L"全部图层",
                         Column{Row{Label{D::kSearchLabel, L"搜索："}, Edit{D::kSearch}.Width(12),
                                    Tool{D::kClearSearch, "block_search", L"清除搜索"},
                                    Tool{D::kPick, "pick", L"图中拾取图层"}},
                                Row{Check{D::kAll, L""}, Label{D::kHeading, L"  图层名"}, Stretch{}},
                                Tree{D::kLayers}.Lines(16).Width(24)}},
                   Row{Label{D::kColorLabel, L"指定图层颜色："}, DropList{D::kColor}.Width(10)},
                   Row{Stretch{}, Button{D::kOk, L"确定"}, Button{D::kCancel, L"取消"}}},
            kResizable};
}

Template PelChangeColorTemplate() {
    using D = CPelChangeColorDlg;
    return {IDD_PEL_CHANGE_COLOR, L"图元改色",
            Column{Row{L"指定颜色：", DropList{D::kColor}.Width(10)}, Check{D::kSameBlock, L"修改所有同名图块"}}};
}

Template GoalLayerTemplate() {
    using D = CGoalLayerDlg;
    return {IDD_GOAL_LAYER, L"目标图层",
            Column{Form{{L"目标图层：", Edit{D::kName}.Width(20)}}, L"本图图层列表：",
                   List{D::kLayers}.Columns({L"层名", L"描述"}).Lines(16).Width(40),
                   Row{Stretch{}, Button{D::kOk, L"确定"}, Button{IDCANCEL, L"取消"}}},
            kResizable};
}

Template UniteLayerTemplate() {
    using D = CUniteLayer;
    return {IDD_UNITE_LAYER, L"合并图层",
            Column{Row{L"需合并图层：", Stretch{}, Button{D::kPickLayers, L"图中选取<"}},
                   CheckList{D::kLayers}.Columns({L"层名", L"描述"}).Lines(16).Width(40),
                   Row{L"目标图层：", Combo{D::kTarget}.Width(16), Button{D::kPickTarget, L"图中选取<"}},
                   Row{Stretch{}, Button{D::kOk, L"确定"}, Button{IDCANCEL, L"取消"}}},
            kResizable};
}

const Registration kTemplates{MapToSingleColorTemplate, PelChangeColorTemplate, GoalLayerTemplate, UniteLayerTemplate};

}  // namespace
