/*
 * Describes the dialogs that work on blocks and drawing sheets: inserting title frames, listing
 * sheets, editing, counting, converting and extracting blocks, and thickening lines and faces.
 * Each function builds a node tree around ids from its dialog class, and the registration object
 * at the end collects the functions. Several controls start hidden or without content, so the
 * templates fix what exists and where it sits, while the dialogs decide what is shown and filled
 * in.
 */
#include "host/ui/template.h"
#include "module/blocks/block_conversion.h"
#include "module/blocks/block_extraction.h"
#include "module/blocks/block_insert_editor.h"
#include "module/blocks/block_layers.h"
#include "module/blocks/block_statistics_dlg.h"
#include "module/blocks/sheet_dialogs.h"
#include "module/blocks/sheet_list_dlg.h"
#include "module/blocks/thicken.h"
#include "module/blocks/title_frame_dlg.h"

using namespace ui;

namespace {

Template TitleFrameTemplate() {
    using Dlg = CDrawingFrameDlg;
    // These are the denominators after "1：" in the caption, from large to small. The last one,
    // 0.5, stands for 1:0.5, which draws at twice real size.
    const std::vector<CString> scales{L"1000", L"500", L"300", L"250", L"200", L"150", L"100", L"50",
                                      L"30",   L"25",  L"20",  L"10",  L"5",   L"2",   L"1",   L"0.5"};
    // Paper size and orientation are two radio sets in one frame. The landscape button starts a
    // new group; without that, choosing an orientation would clear the chosen size. The ampersand
    // makes the digit the access key, so Alt+3 picks A3.
    const Node sizes = Group(
        L"图幅", Column{Row{Radio{Dlg::kSizeA0, L"A&0"}, Radio{Dlg::kSizeA1, L"A&1"}, Radio{Dlg::kSizeA2, L"A&2"},
                            Radio{Dlg::kSizeA3, L"A&3"}, Radio{Dlg::kSizeA4, L"A&4"}},
                        Row{Radio{Dlg::kLandscape, L"横式"}.StartsGroup(), Radio{Dlg::kPortrait, L"立式"}, Stretch{}},
                        Form{{L"图长：", Edit{Dlg::kLength}.Width(8)},
                             {L"图宽：", Edit{Dlg::kWidth}.Width(8)},
                             {L"加长：", DropList{Dlg::kLengthened}.Width(12)},
                             {L"自定义：", DropList{Dlg::kCustom}.Width(12)}}});
    // Most rows pair a switch with a tool that picks the matching block, all with the same icon.
    // The full-length title bar has no picker; its second cell holds the right-alignment switch
    // instead.
    const Node bars =
        Group(L"图框选项",
              Form{{Check{Dlg::kDirectFrame, L"直接插图框"}, Tool{Dlg::kPickFrame, Dlg::kPickIcon, L"选择图框"}},
                   {Check{Dlg::kCountersign, L"会签栏"}, Tool{Dlg::kPickCountersign, Dlg::kPickIcon, L"选择会签栏"}},
                   {Check{Dlg::kStandardTitle, L"标准标题栏"}, Tool{Dlg::kPickTitle, Dlg::kPickIcon, L"选择标题栏"}},
                   {Check{Dlg::kLongTitle, L"通长标题栏"}, Check{Dlg::kRightAligned, L"右对齐"}},
                   {Check{Dlg::kAttachment, L"附件栏"}, Tool{Dlg::kPickAttachment, Dlg::kPickIcon, L"选择附件栏"}}});
    // The category label and its list are both hidden at first and belong together: code that
    // shows one has to show the other. The insert button carries IDOK, so it takes the ordinary OK
    // route.
    return {
        Dlg::IDD, L"插入图框",
        Column{Row{Column{sizes, bars, Check{Dlg::kPaperSpace, L"图纸空间"},
                          Form{{L"比例 1：", Combo{Dlg::kScale, scales}},
                               {Label{Dlg::kOfficeLabel, L"请选择类别："}.Hidden(), DropList{Dlg::kOffice}.Hidden()}}},
                   Canvas{Dlg::kPreview, 320, 240}},
               Buttons{Button{IDOK, L"插入"}, Button{IDCANCEL, L"取消"}}}};
}

// The button that generates the sheet list is IDOK under another caption, so going forward counts
// as accepting this dialog. The slot reserves 360 by 240 for the file list, and the dialog can be
// resized.
Template SheetListTemplate() {
    using Dlg = CDrawingList;
    return {Dlg::IDD, L"图纸文件选择",
            Column{Row{Slot{Dlg::kFiles, 360, 240},
                       Column{Canvas{Dlg::kPreview, 180, 140}, Button{Dlg::kPickTemplate, L"从构件库选择表格"},
                              Button{Dlg::kAddFiles, L"选择文件"}, Button{Dlg::kRemoveFiles, L"排除文件"},
                              Check{Dlg::kModelSpace, L"模型空间"}, Check{Dlg::kPaperSpace, L"图纸空间"}, Stretch{}}},
                   Buttons{Button{IDOK, L"生成目录>>"}, Button{IDCANCEL, L"取消"}}},
            kResizable};
}

// Going back has its own id rather than IDCANCEL, so the caller can tell a return to the file
// choice from a cancelled command.
Template DrawingListNextTemplate() {
    using Dlg = CDrawingListNext;
    return {Dlg::IDD, L"图纸目录",
            Column{Slot{Dlg::kGrid, 760, 520}, Buttons{Button{Dlg::kSortByNumber, L"按图号排序"},
                                                       Button{Dlg::kBack, L"<<返回"}, Button{IDOK, L"确定"}}},
            kResizable};
}

// Unlike the two sheet list dialogs, this one isn't marked resizable, so the grid keeps to the
// space given here.
Template GridSheetTemplate() {
    using Dlg = CGridSheetDlg;
    return {Dlg::IDD, L"表格内容",
            Column{Slot{Dlg::kGrid, 500, 320}, Buttons{Button{IDOK, L"确定"}, Button{IDCANCEL, L"取消"}}}};
}

// X, Y and Z serve both input modes, so their meaning depends on the first pair of radios: 2 in X
// is a length of 2 by size, but a factor of 2 by scale. The fixed-point radios start their own
// group, which keeps them from clearing that mode.
Template BlockInsertTemplate() {
    using Dlg = CEditBlockWrapDlg;
    return {
        Dlg::IDD, L"图块编辑",
        Column{Row{Radio{Dlg::kBySize, L"输入尺寸"}, Radio{Dlg::kByScale, L"输入比例"}},
               Form{{L"X:", Edit{Dlg::kX}.Width(10)},
                    {L"Y:", Edit{Dlg::kY}.Width(10)},
                    {L"Z:", Edit{Dlg::kZ}.Width(10)},
                    {L"", Check{Dlg::kUniform, L"统一比例"}},
                    {L"转角:", Edit{Dlg::kRotation}.Width(10)}},
               Group(L"固定位置", Row{Radio{Dlg::kBottomCenter, L"底面中心"}.StartsGroup(),
                                      Radio{Dlg::kInsertionPoint, L"图块基点"}, Radio{Dlg::kPickedPoint, L"图面点取"}}),
               OkCancel{}}};
}

// One dialog holds two modes, browsing blocks and preparing a count table. The return tool, the
// legend switch and the insert button are created hidden, which makes browsing the opening state.
// Code that changes mode has to switch these together with the browsing controls, as no second
// template exists for the table.
Template BlockStatisticsTemplate() {
    using Dlg = CBlkStatisticsDlg;
    return {Dlg::IDD, L"图块统计",
            Column{Row{Edit{Dlg::kFilter}.Width(16), Tool{Dlg::kClearFilter, "block_search", L"清除过滤"},
                       Tool{Dlg::kPrevious, "block_previous", L"上一个"}, Tool{Dlg::kNext, "block_next", L"下一个"},
                       Tool{Dlg::kTableMode, "block_table", L"输出选定图块的个数统计表"},
                       Tool{Dlg::kBrowseMode, "block_back", L"返回"}.Hidden()},
                   Tree{Dlg::kTree}.Columns({L"图块名", L"个数"}).Lines(16),
                   Row{Check{Dlg::kShowNested, L"显示嵌套块"}, Check{Dlg::kLegend, L"输出图例"}.Hidden(), Stretch{},
                       Button{Dlg::kReextract, L"提取图纸"}.Tip(L"重新提取图块信息"),
                       Button{Dlg::kInsertTable, L"插统计表"}.Hidden()}},
            kResizable};
}

// The block count is read-only: it reports how many blocks the chosen scope covers and can't be
// used to limit them.
Template BlockScopeTemplate() {
    using Dlg = CDlgEdit;
    return {Dlg::IDD, L"图块层编辑",
            Column{Group(L"图块编辑类型", Column{Radio{Dlg::kPickedOnly, L"当前所选图块"},
                                                 Radio{Dlg::kAllOfName, L"与所选图块同名的图块"}}),
                   Form{{L"图块数目：", Edit{Dlg::kCount}.ReadOnly().Width(6)}}, OkCancel{}}};
}

// The left list pairs each old layer name with its new one, and the right side supplies the
// target, typed, picked in the drawing or taken from the sorted list. The change button sits
// between them and points left, because the target is applied to the rows of the left list.
Template BlockLayersTemplate() {
    using Dlg = CDlgEditblc;
    return {Dlg::IDD, L"图块图层编辑",
            Column{Form{{L"图块名：", Edit{Dlg::kBlockName}.ReadOnly()}},
                   Group(L"图块层名列表  --------------------  本图层名列表 ",
                         Row{CheckList{Dlg::kRows}.Columns({L"原层名", L"新层名"}).HeaderCheck().Lines(12).Width(24),
                             Column{Button{Dlg::kApply, L"<< 更改"}, Stretch{}},
                             Column{Row{Edit{Dlg::kTarget}, Tool{Dlg::kPickLayer, "pick", L"从图中选取图层"}},
                                    List{Dlg::kLayers}.Sorted().Lines(10)}}),
                   Check{Dlg::kColorByLayer, L"改块内对象颜色为bylayer"},
                   Check{Dlg::kLinetypeByLayer, L"改块内对象线型为bylayer"},
                   Buttons{Button{Dlg::kFinish, L"确 定"}, Button{Dlg::kCancel, L"取消"}}}};
}

// Bind and insert start a separate radio group, so that choosing how external references are
// treated leaves the choice between picked and batch extraction alone.
Template ExtractionTemplate() {
    using Dlg = CExtractEntFromBlockDlg;
    return {
        Dlg::IDD, L"块内提取",
        Column{
            Group(L"提取设置", Column{Radio{Dlg::kPickedOnly, L"仅提取选中对象"}, Radio{Dlg::kBatch, L"批量提取对象"},
                                      Check{Dlg::kSameType, L"相同对象类型"}, Check{Dlg::kSameLayer, L"相同图层"}}),
            Group(L"外参对象提取原则", Row{Radio{Dlg::kBind, L"绑定"}.StartsGroup(), Radio{Dlg::kInsert, L"插入"}}),
            Row{Check{Dlg::kDeleteOriginal, L""}, Label{Dlg::kDeleteLabel, L"删除块内原对象"}}}};
}

// The hint label has a fixed width of 18, which leaves room for longer text than the short caption
// it starts with.
Template ThickenTemplate() {
    using Dlg = CDlgThicken;
    return {Dlg::IDD, L"线面加厚",
            Column{Check{Dlg::kCap, L"面及闭合线封顶"}, Check{Dlg::kErase, L"删除参考线面"},
                   Row{Button{Dlg::kTwoPoints, L"拉伸厚度<"}, Edit{Dlg::kThickness}.Width(8)},
                   Label{Dlg::kHint, L" 提示"}.Width(18), OkCancel{}}};
}

Template ConversionTemplate() {
    using Dlg = CBlkConvDlg;
    return {Dlg::IDD, L"图块转化",
            Column{Radio{Dlg::kToInserts, L"CAD图块转Varnel图块"}, Radio{Dlg::kNameAnonymous, L"无名块转有名块"}}};
}

const Registration kTemplates{TitleFrameTemplate, SheetListTemplate,   DrawingListNextTemplate,
                              GridSheetTemplate,  BlockInsertTemplate, BlockStatisticsTemplate,
                              BlockScopeTemplate, BlockLayersTemplate, ExtractionTemplate,
                              ConversionTemplate, ThickenTemplate};

}  // namespace
