/*
 * Describes two dialogs for duplicate objects: one chooses the kinds of object and the range to
 * check, the other steps through what was found and offers ways to deal with it. Each takes its
 * ids from its own dialog class, and both are registered together at the end.
 */
#include "host/ui/template.h"
#include "module/convert/remove_dup_dlg.h"

using namespace ui;

namespace {

Template RemoveDupTemplate() {
    using Dlg = CRemoveDupDlg;
    // Lines, polylines and arcs each have a second switch, drawn as a push button, that restricts
    // the comparison to objects on the same layer. Blocks, texts and the building objects have
    // none.
    return {IDD_REMOVE_DUP, L"消重图元",
            Column{Row{Group{L"图元",
                             Column{Row{Check{Dlg::kLines, L"直线"}, Check{Dlg::kLinesSameLayer, L"同图层"}.PushLike()},
                                    Row{Check{Dlg::kPolylines, L"多段线"},
                                        Check{Dlg::kPolylinesSameLayer, L"同图层"}.PushLike()},
                                    Row{Check{Dlg::kArcs, L"圆弧"}, Check{Dlg::kArcsSameLayer, L"同图层"}.PushLike()},
                                    Row{Check{Dlg::kBlocks, L"图块"}, Check{Dlg::kTexts, L"文本"}}}},
                       Group{L"建筑对象", Column{Check{Dlg::kWalls, L"墙"}, Check{Dlg::kColumns, L"柱子"},
                                                 Check{Dlg::kOpenings, L"门窗"}, Check{Dlg::kSpaces, L"房间"}}}},
                   Row{Button{Dlg::kAll, L"全部选择"}, Button{Dlg::kNone, L"全部清除"}},
                   Form{{L"范围：", Row{DropList{Dlg::kScope, {L"当前选择", L"整个图形"}},
                                        Button{Dlg::kRange, L"搜索范围<"}.Tip(L"选取对象")}}},
                   Row{Stretch{}, Button{Dlg::kStart, L"开始检查"}}}};
}

Template RemoveDupPromptTemplate() {
    using Dlg = CRemoveDupPromptDlg;
    // Pairs a count with a position for one kind of object. Both edits are read-only because they
    // report the findings and take no input; the order of arguments decides which id gets the
    // narrow field.
    const auto row = [](int count, int at) {
        return Row{Edit{count}.Width(4).ReadOnly(), Edit{at}.Width(24).ReadOnly()};
    };
    return {IDD_REMOVE_DUP_PROMPT, L"消重图元",
            Column{Form{{L"墙", row(Dlg::kWallCount, Dlg::kWallAt)},
                        {L"门窗", row(Dlg::kOpeningCount, Dlg::kOpeningAt)},
                        {L"柱子", row(Dlg::kColumnCount, Dlg::kColumnAt)},
                        {L"房间", row(Dlg::kSpaceCount, Dlg::kSpaceAt)}},
                   Row{Button{Dlg::kPrevious, L"上一个"}, Button{Dlg::kNext, L"下一个"},
                       Button{Dlg::kSwap, L"切换显示"}, Button{Dlg::kZoom, L"关闭缩放"}},
                   Row{Button{Dlg::kDeleteRed, L"删除红色"}, Button{Dlg::kDeleteYellow, L"删除黄色"},
                       Button{Dlg::kMark, L"添加标记"}, Button{Dlg::kRepairCorner, L"修墙角"}}}};
}

const Registration kTemplates{RemoveDupTemplate, RemoveDupPromptTemplate};

}  // namespace
