// The fire compartment dialogs: the compartment's own, and the pickers of code limits.
#include "host/ui/template.h"
#include "module/fire/evacuation_exits.h"
#include "module/fire/fire_zone_dlg.h"
#include "module/fire/limit_pickers.h"
#include "module/fire/zone_totals.h"

using namespace ui;

namespace {

Template FireZoneTemplate() {
    using namespace fire_zone_controls;
    const Toolbar modes{ToolRadio{kToolWalls, "firezone_walls", L"搜索自动生成"},
                        ToolRadio{kToolPoints, "firezone_points", L"手工绘制轮廓生成"},
                        ToolRadio{kToolPick, "firezone_pick", L"选择封闭多段线生成"}};
    const Form values{
        {L"防火分区编号：", Edit{kNumber}.Width(14)},
        {Label{kSubLabel, L"子分区编号："}.Tip(
             L"当同一编号的防火分区在图上不连续(如分布在多个楼层)需要分别标注时，此项用于设置各子分区编号/名称。"),
         Row{Check{kHasSub, L""}, Edit{kSubNumber}}},
        {L"分区功能名称：", Edit{kFunction}},
        {Label{kSystemLabel, L"自动灭火系统："}.Tip(L"如该防火分区采用局部喷淋，请将此项设置为“无”"),
         Row{Radio{kSystemYes, L"有"}, Radio{kSystemNo, L"无"}, Radio{kSystemLocal, L"局部"}}},
        {Button{kLimitButton, L"规范限值"}.Tip(
             L"按相关规范设置防火分区的最大允许建筑面积，以便程序在分区校核时验算防火分区的面积是否超限"),
         Row{Edit{kLimit}, Label{kLimitUnit, L"m2"}}}};
    const Column list{Label{kListTitle, L"已有编号："}, Button{kNamesButton, L"常用名称"}, List{kNumberList}.Lines(6)};
    const Group hatch{L"填充", Row{Column{Check{kShowHatch, L"显示填充"}, Canvas{kPreview, 88, 66}},
                                   Form{{L"颜色：", DropList{kColor}.Width(12)},
                                        {L"比例：", Edit{kScale}},
                                        {L"转角：", Edit{kAngle}.WithSpin(kAngleSpin)}}}};
    return {IDD_FIRE_ZONE, L"防火分区",
            Column{modes, Row{values, list}, hatch, Check{kIgnoreColumns, L"忽略柱子"},
                   Row{Button{kAddHoles, L"增加洞口<"}, Button{kRemoveHoles, L"删除洞口<"}, Stretch{},
                       Button{kEditOk, L"确定"}, Button{kEditCancel, L"取消"}}}};
}

Template StandardRangeTemplate() {
    return {IDD_STANDARD_RANGE, L"规范限值选择", Slot{limit_picker_controls::kGrid, 660, 360}, kResizable};
}

Template BuildingStandardRangeTemplate() {
    using namespace limit_picker_controls;
    return {
        IDD_BUILDING_STANDARD_RANGE, L"规范限值选择",
        Column{Row{Label{kNoId, L"自动灭火系统："}, Radio{kWithSystem, L"有"}, Radio{kWithoutSystem, L"无"}, Stretch{}},
               Slot{kGrid, 460, 320}},
        kResizable};
}

Template EvacuationExitTemplate() {
    using namespace exit_controls;
    return {IDD_EVACUATION_EXIT, L"疏散出口",
            Column{DropList{kCategory, {L"房间疏散门\\户门", L"安全出口"}}.Width(14),
                   Row{Check{kSet, L"设置类别"}.PushLike(), Check{kClear, L"清除类别"}.PushLike(),
                       ToolCheck{kHighlight, "exit_highlight", L"疏散出口亮显"}}}};
}

Template ZoneAreaUpdateTemplate() {
    using namespace zone_total_controls;
    return {IDD_ZONE_AREA_UPDATE, L"面积修正",
            Column{Group{L"选择防火分区总面积计算原则", Column{Radio{kAllZones, L"所有同编号的防火分区面积累加"},
                                                               Row{Radio{kPickedZones, L"选中同编号的防火分区面积累加"},
                                                                   Stretch{}, Button{kPick, L"选择防火分区<"}}}},
                   Label{kMessage}.Wraps(36).Lines(4), Buttons{{Button{IDOK, L"刷新"}, Button{IDCANCEL, L"取消"}}}}};
}

const Registration kTemplates{ZoneAreaUpdateTemplate, FireZoneTemplate, StandardRangeTemplate,
                              BuildingStandardRangeTemplate, EvacuationExitTemplate};

}  // namespace
