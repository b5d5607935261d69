// The settings dictionary's dialog.
#include "host/ui/template.h"
#include "module/settings/dict_config_dlg.h"
#include "module/settings/import_xml_dlg.h"
#include "module/settings/options_dlg.h"
#include "module/settings/unit_set_dlg.h"

using namespace ui;

namespace {

Template DictConfigTemplate() {
    return {
        IDD_DICT_CONFIG, L"高级选项",
        Column{Slot{CDictConfig::kGrid, 640, 360}, Row{Button{CDictConfig::kRestoreDefaults, L"恢复默认"}, Stretch{},
                                                       Button{IDOK, L"确定"}, Button{IDCANCEL, L"取消"}}},
        kResizable};
}

Template OptionsTemplate() {
    return {IDD_OPTIONS, L"Varnel选项",
            Column{Tabs{COption::kTabs},
                   Row{Button{COption::kRestoreDefaults, L"恢复默认"}, Button{COption::kExport, L"导出"},
                       Button{COption::kImport, L"导入"}, Stretch{}, Button{IDOK, L"确定"}, Button{IDCANCEL, L"取消"},
                       Button{COption::kApply, L"应用"}, Button{COption::kHelp, L"帮助"}}},
            kResizable};
}

Template BasicSettingsTemplate() {
    using C = CKyvInitSet1Dlg;
    const CString textToBaseTip =
        L"包括坐标、标高、箭头引注、引出标注、文字在线上的做法标注、"
        L"索引符号的线上文字、图名编号的线上文字和剖切符号的剖面图号";
    const Form drawing{
        {L"当前比例：", Combo{C::kScale,
                              {L"0.5", L"1", L"2", L"5", L"10", L"20", L"25", L"30", L"50", L"100", L"150", L"200",
                               L"250", L"300", L"500", L"1000"}}},
        {L"当前层高(mm)：", Combo{C::kFloorHeight,
                                  {L"2400", L"2700", L"2800", L"2900", L"3000", L"3300", L"3600", L"3900", L"4200",
                                   L"4500", L"4800", L"5100", L"5400", L"5700"}}},
        {L"显示模式：", DropList{C::kDisplayMode, {L"完全二维", L"完全三维", L"自动确定", L"显示全部"}}},
        {L"", Row{Label{kNoId, L"绘图单位"}, Label{kNoId, L"标注单位"}}},
        {L"单位换算:", DropList{C::kUnits, {L"mm             mm", L"mm             M", L"M              M"}}},
        {L"楼梯：", Row{Radio{C::kDoubleBreak, L"双剖断"}, Radio{C::kSingleBreak, L"单剖断"}}},
        {L"", Check{C::kUpperCase, L"门窗编号大写"}},
        {L"", Check{C::kInsulation, L"凸窗挡板、门窗套加保温"}}};
    const Form rooms{
        {L"编号名称显示模式:", DropList{C::kLabelMode, {kRoomLabelModes.begin(), kRoomLabelModes.end()}}},
        {L"", Row{Check{C::kShowArea, L"标注面积"}, Check{C::kShowUnit, L"面积单位"},
                  Check{C::kHalfBalconyArea, L"阳台按一半面积计算"}.Hidden()}},
        {Label{C::kAreaPrecisionLabel, L"面积精度:"}.Tip(L"仅对房间面积相关命令和面积计算起作用"),
         DropList{C::kPrecision,
                  {L"0", L"0.0", L"0.00", L"0.000", L"0.0000", L"0.00000", L"0.000000", L"0.0000000", L"0.00000000"}}}};
    const std::vector<CString> circles{L"标注在圈内", L"旧圆圈样式", L"标注可出圈"};
    const Form symbols{
        {Label{C::kTextToBaseLabel, L"符号标注文字距基线系数:"}.Tip(textToBaseTip), Edit{C::kTextToBase}},
        {L"引出文字距基线末端距离系数:", Edit{C::kLeaderDistance}},
        {L"标高符号圆点直径(mm):", Edit{C::kDotDiameter}},
        {L"标高符号三角高度(mm):", Edit{C::kTriangleHeight}},
        {L"标高符号十字线长(mm):", Edit{C::kCrossLength}},
        {L"轴号文字：", Row{DropList{C::kAxisStyle, circles}, Canvas{C::kAxisPreview, 64, 64}}},
        {L"其他圆圈文字：", Row{DropList{C::kCircleStyle, circles}, Canvas{C::kCirclePreview, 64, 64},
                                Check{C::kOldCircleStyle, L"使用旧圆圈文字样式"}.Hidden()}},
        {Label{kNoId, L"字高系数:"}.Hidden(), Edit{C::kIndexTextRatio}.Hidden()},
        {L"弧长标注:", Row{Radio{C::kOldArcLength, L"旧标准"}, Radio{C::kNewArcLength, L"新标准"}}}};
    return {IDD_BASIC_SETTINGS, L"基本设定",
            Row{Column{Group{L"图形", drawing}, Group{L"房间", rooms}}, Group{L"符号", symbols}}};
}

Template FillSettingsTemplate() {
    using C = CKyvInitSet2Dlg;
    return {IDD_FILL_SETTINGS, L"加粗填充",
            Column{Row{Check{C::kThicken, L"对墙柱进行向内加粗"}, Check{C::kFill, L"对墙柱进行图案填充"}, Stretch{}},
                   Row{Label{kNoId, L"当出图比例大于1："},
                       Combo{C::kDetailThreshold,
                             {L"5", L"10", L"20", L"25", L"30", L"50", L"100", L"150", L"200", L"250", L"300", L"500",
                              L"1000"}},
                       Label{kNoId, L"启用详图模式"}, Stretch{}},
                   Row{Slot{C::kGrid, 700, 240},
                       Column{Label{kNoId, L"标准填充图案"}, Canvas{C::kStandardSample, 150, 100},
                              Label{kNoId, L"详图填充图案"}, Canvas{C::kDetailSample, 150, 100}, Stretch{}}}}};
}

Template DictPageTemplate() {
    return {IDD_DICT_PAGE, L"高级选项", Slot{CDictConfigChild::kGrid, 560, 360}};
}

Template ImportSettingsTemplate() {
    using D = CImportXMLDocDlg;
    return {IDD_IMPORT_SETTINGS, L"导入设置",
            Column{Row{Tree{D::kTree}.Lines(24).Width(52), TextArea{D::kDescription}.ReadOnly().Width(26)}, OkCancel{}},
            kResizable};
}

// The blanks stand the two unit words under their captions.
Template UnitSetTemplate() {
    using D = CUnitSetDlg;
    const CString gap(L' ', 22);
    return {IDD_UNIT_SET, L"单位设置",
            Column{Row{Label{kNoId, L"绘图单位"}, Stretch{}, Label{kNoId, L"标注单位"}},
                   DropList{D::kUnits, {L"mm" + gap + L"mm", L"mm" + gap + L"M", L"M" + CString(L' ', 25) + L"M"}},
                   Form{{L"当前比例:", Combo{D::kScale, {}}}}, OkCancel{}}};
}

const Registration kTemplates{DictConfigTemplate, OptionsTemplate,        BasicSettingsTemplate, FillSettingsTemplate,
                              DictPageTemplate,   ImportSettingsTemplate, UnitSetTemplate};

}  // namespace
