#include <algorithm>

#include "host/ui/template.h"
#include "module/rooms/statistics/calculator_dlg.h"
#include "module/rooms/statistics/count_area_dlg.h"
#include "module/rooms/statistics/hatch_area_dlg.h"

using namespace ui;

namespace {

Template CalculatorTemplate() {
    using Dlg = CAccountAreaDlg;
    const auto small = [](int id, const CString& text) { return Button{id, text}.Width(3); };
    const auto key = [&](wchar_t character) {
        return small(std::ranges::find(Dlg::kKeys, character, &Dlg::Key::character)->id, CString(character));
    };
    const auto kind = [](int index) { return Check{Dlg::kKinds[index].id, Dlg::kKinds[index].caption}; };
    const Form keys{{key(L'7'), key(L'8'), key(L'9'), key(L'/'), small(Dlg::kBackspace, L"<--").Tip(L"退格")},
                    {key(L'4'), key(L'5'), key(L'6'), key(L'*'), small(Dlg::kClear, L"C").Tip(L"清空")},
                    {key(L'1'), key(L'2'), key(L'3'), key(L'-'), key(L'(')},
                    {key(L'0'), key(L'.'), small(Dlg::kEquals, L"="), key(L'+'), key(L')')}};
    const Column modes{
        Radio{Dlg::kSelect, L"选择对象<"}.PushLike(), Radio{Dlg::kPlaceFormula, L"标注算式>"}.PushLike(),
        Radio{Dlg::kPlaceResult, L"标注结果>"}.PushLike(),
        Row{Tool{Dlg::kLarger, "text_larger", L"增大文字显示"}, Tool{Dlg::kSmaller, "text_smaller", L"减小文字显示"}}};
    return {IDD_AREA_CALCULATOR, L"面积计算",
            Column{TextArea{Dlg::kFormula}.Lines(3), Row{keys, modes},
                   FoldGroup{Dlg::kKindsGroup, L"面积计算对象",
                             Form{{kind(0), kind(1), kind(2)}, {kind(3), kind(4), kind(5)}}}},
            kResizable};
}

Template CountAreaTemplate() {
    using Dlg = CDlgCountArea;
    return {IDD_COUNT_AREA, L"面积统计",
            Column{Group{L"面积统计对象", Column{Check{Dlg::kRooms, L"房间对象"}, Check{Dlg::kTexts, L"数值文字"},
                                                 Check{Dlg::kLeaders, L"引出标注"}}},
                   Radio{Dlg::kByCode, L"按编号排序"}, Radio{Dlg::kByName, L"按名称排序"},
                   Check{Dlg::kMerge, L"同名称合并统计"}}};
}

Template HatchAreaTemplate() {
    using Dlg = CHatchAreaDlg;
    const DropList precision{
        Dlg::kPrecision,
        {L"0", L"0.0", L"0.00", L"0.000", L"0.0000", L"0.00000", L"0.000000", L"0.0000000", L"0.00000000"}};
    return {IDD_HATCH_AREA, L"填充面积",
            Column{Row{Radio{Dlg::kByPattern, L"按图案"}, Radio{Dlg::kByLayer, L"按图层"}, Stretch{}, L"面积精度：",
                       precision},
                   Slot{Dlg::kGrid, 340, 150},
                   Row{Check{Dlg::kLegend, L"输出图例"}, Stretch{}, Button{Dlg::kSelect, L"选择填充<"},
                       Button{Dlg::kMakeTable, L"标注结果>"}}}};
}

const Registration kTemplates{CalculatorTemplate, CountAreaTemplate, HatchAreaTemplate};

}  // namespace
