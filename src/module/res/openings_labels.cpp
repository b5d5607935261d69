/*
 * Lays out the dialogs for numbering openings, checking their labels in a table and regularising
 * their positions. Each function names its larger parts first and then assembles them in the
 * returned template, and the Registration object at the end makes the functions available.
 */
#include "host/ui/template.h"
#include "module/openings/edit/label_set_dlg.h"
#include "module/openings/edit/label_table_dlg.h"
#include "module/openings/edit/regularise_dlg.h"

using namespace ui;

namespace {

Template LabelSetTemplate() {
    using enum CLabelSetDlg::Control;
    // The trailing Stretch takes up the spare width, so the two choices stay together on the left.
    const Row rule{Radio{kBySize, L"按尺寸"}.Tip(L"以门窗洞口尺寸做为门窗编号，如M1521。"),
                   Radio{kBySequence, L"按顺序"}.Tip(L"以按一定规律排列的阿拉伯数字做为门窗编号，如M1、M2。"),
                   Stretch{}};
    // By its tip, rounding matters only when labels come from sizes: it decides whether the last
    // two digits are dropped or rounded.
    const Row switches{
        Check{kHyphen, L"添加连字符"},
        Check{kRounding, L"四舍五入"}.Tip(L"按尺寸编号时，控制门窗宽高数值的后两位是直接舍去还是四舍五入"), Stretch{}};
    // The two width rules share one cell as alternatives: the corner rule shows at first and the
    // band rule starts hidden. Showing one calls for hiding the other, or both appear side by
    // side.
    const Form sizes{{Label{kCodeLengthLabel, L"编号长度："}, DropList{kCodeLength, {L"4位", L"6位"}}},
                     {Label{kWidthRuleLabel, L"窗宽计算位置:"},
                      Row{DropList{kCornerWidthRule, {L"墙角阴面", L"墙中心线", L"墙角阳面"}},
                          DropList{kBandWidthRule, {L"墙内表皮", L"墙中心线", L"墙外表皮"}}.Hidden()}}};
    const Node classLabel =
        Label{kClassLabel, L"门窗类别："}.Tip(L"门、窗和弧窗类别下，右击行首单元格可添加或删除门窗类型。");
    return {IDD_LABEL_SET, L"编号设置",
            Column{Form{{classLabel, DropList{kClass}}}, Slot{kGrid, 300, 220},
                   Group{L"编号规则", Column{rule, switches, sizes}}, OkCancel{}}};
}

Template LabelTableTemplate() {
    using enum COpeningValidateNewDlg::Control;
    const Column previews{Label{kPlanLabel, L"二维样式"}, Canvas{kPlanPreview, 140, 120},
                          Label{kSolidLabel, L"三维样式"}, Canvas{kSolidPreview, 140, 120}};
    return {IDD_LABEL_TABLE, L"门窗编号验证表",
            Column{Row{Slot{kGrid, 720, 280}, previews}, OkCancel{Check{kCurrentDrawingOnly, L"本Dwg门窗"}}},
            kResizable};
}

Template RegulariseTemplate() {
    using enum CWDRegualDlg::Control;
    // Shared by the spacing and edge checks, as both count only when several openings on one wall
    // segment are being centred.
    const CString layoutTip = L"此项参数只在同一墙段上存在多个门窗并进行居中移位时起作用";
    const std::vector<CString> distances{L"1000", L"1200", L"1500", L"2000"};
    // Two limits act on pier widths. With 50 as the first, a pier of 40 becomes 0, a fixed result;
    // the second limit takes its result from kSnapTarget.
    const Form piers{{Check{kClosePiers, L"垛宽  ≤"}, Edit{kCloseLimit}, L"规整为  0"},
                     {Check{kSnapPiers, L"垛宽  ≤"}, Edit{kSnapLimit}, L"规整为",
                      Combo{kSnapTarget, {L"0", L"60", L"100", L"120", L"180", L"200", L"240", L"300", L"360"}}}};
    const Form centring{
        {Check{kCentre, L"门窗居中"}, Check{kUseSpacing, L"中距"}.Tip(layoutTip), Combo{kSpacing, distances}},
        {Row{Radio{kAxes, L"轴线"}, Radio{kWallEdges, L"墙柱边"}}, Check{kUseEdge, L"边距"}.Tip(layoutTip),
         Combo{kEdge, distances}}};
    // Has no OkCancel row, unlike the other two dialogs here.
    return {IDD_REGULARISE, L"门窗归整", Row{piers, Separator{}, centring}};
}

const Registration kTemplates{LabelSetTemplate, LabelTableTemplate, RegulariseTemplate};

}  // namespace
