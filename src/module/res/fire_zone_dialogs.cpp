// The dialogs that the compartment commands open: the name list, the label settings, local sprinklers and the
// schematic.
#include "host/ui/template.h"
#include "module/fire/local_spray_dlg.h"
#include "module/fire/zone_label_dlg.h"
#include "module/fire/zone_names.h"
#include "module/fire/zone_schematic_dlg.h"

using namespace ui;

namespace {

Template NamesTemplate() {
    return {IDD_FIRE_ZONE_NAMES, L"编辑名称", Column{TextArea{CFireZoneEditNameDlg::kNames}.Lines(16), OkCancel{}},
            kResizable};
}

Template LabelTemplate() {
    using D = CFireZoneLableSettingDlg;
    const std::vector<CString> precisions = {L"0",       L"0.0",      L"0.00",      L"0.000",     L"0.0000",
                                             L"0.00000", L"0.000000", L"0.0000000", L"0.00000000"};
    const std::vector<CString> widths = {L"100", L"150", L"200", L"250", L"300", L"350",
                                         L"400", L"450", L"500", L"550", L"600"};
    return {IDD_FIRE_ZONE_LABEL, L"标注内容设置",
            Column{Check{D::kNumber, L"防火分区编号"},
                   Row{Check{D::kTotalArea, L""},
                       Label{D::kTotalAreaLabel, L"防火分区总面积"}.Tip(
                           L"当同一编号的防火分区在图上不连续(如分布在多个楼层)时，此项标注的是该编号防火分区的总面积"),
                       Stretch{}},
                   Row{Check{D::kSubZone, L""},
                       Label{D::kSubZoneLabel, L"子分区编号和面积"}.Tip(
                           L"当同一编号的防火分区在图上不连续(如分布在多个楼层)需要分别标注时，此项标注的是子分区的"
                           L"编号/名称和面积。"),
                       Stretch{}},
                   Check{D::kFunction, L"分区功能名称"}, Check{D::kExtinguishing, L"自动灭火系统"},
                   Check{D::kFrame, L"标注加外框"}, Check{D::kMask, L"屏蔽背景"}, Check{D::kUnit, L"面积单位"},
                   Form{{L"面积精度：", DropList{D::kPrecision, precisions}},
                        {L"轮廓线宽：", Combo{D::kOutlineWidth, widths}}},
                   OkCancel{}}};
}

Template LocalSprayTemplate() {
    using D = LocalSprayDlg;
    return {IDD_LOCAL_SPRAY, L"局部喷淋设置",
            Column{Row{Label{kNoId, L"局部喷淋面积："}, Edit{D::kArea}.Width(8), Label{kNoId, L"m2"},
                       Tool{D::kPickArea, "pick", L"屏幕拾取面积"}},
                   Radio{D::kAreaOnly, L"不标注喷淋区域"}, Radio{D::kMarkRegion, L"标注喷淋区域"},
                   Radio{D::kDeleteRegion, L"删除喷淋区域"},
                   Group{L"", Row{Canvas{D::kPreview, 88, 66},
                                  Form{{Label{D::kScaleLabel, L"比例:"}, Edit{D::kScale}.Width(6)},
                                       {Label{D::kColorLabel, L"颜色:"}, DropList{D::kColor}.Width(10)},
                                       {Label{D::kAngleLabel, L"转角:"}, Edit{D::kAngle}.WithSpin(D::kAngleSpin)}}}}}};
}

Template SchematicTemplate() {
    using D = CFireZoneSchematicDlg;
    return {
        IDD_FIRE_ZONE_SCHEMATIC, L"分区示意",
        Column{
            Group{
                L"提取内容",
                Column{Check{D::kAxisNet, L"轴网"}, Check{D::kLabels, L"防火分区标注"},
                       Check{D::kHatch, L"防火分区填充"},
                       Row{Check{D::kStairs, L""},
                           Label{D::kStairsLabel, L"楼梯间"}.Tip(L"请先通过“疏散楼梯”命令绘制楼梯间轮廓"), Stretch{}},
                       Row{Check{D::kExits, L""},
                           Label{D::kExitsLabel, L"安全出口"}.Tip(L"请先通过“疏散出口”命令设置安全出口"), Stretch{}}}},
            Check{D::kDeleteSource, L"删除原图防火分区"}, OkCancel{}}};
}

const Registration kTemplates{NamesTemplate, LabelTemplate, LocalSprayTemplate, SchematicTemplate};

}  // namespace
