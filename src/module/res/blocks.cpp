#include "host/ui/template.h"
#include "module/blocks/title_frame_dlg.h"

using namespace ui;

namespace {

Template TitleFrameTemplate() {
    using Dlg = CDrawingFrameDlg;
    const std::vector<CString> scales{L"1000", L"500", L"300", L"250", L"200", L"150", L"100", L"50",
                                      L"30",   L"25",  L"20",  L"10",  L"5",   L"2",   L"1",   L"0.5"};
    const Node sizes = Group(
        L"图幅", Column{Row{Radio{Dlg::kSizeA0, L"A&0"}, Radio{Dlg::kSizeA1, L"A&1"}, Radio{Dlg::kSizeA2, L"A&2"},
                            Radio{Dlg::kSizeA3, L"A&3"}, Radio{Dlg::kSizeA4, L"A&4"}},
                        Row{Radio{Dlg::kLandscape, L"横式"}.StartsGroup(), Radio{Dlg::kPortrait, L"立式"}, Stretch{}},
                        Form{{L"图长：", Edit{Dlg::kLength}.Width(8)},
                             {L"图宽：", Edit{Dlg::kWidth}.Width(8)},
                             {L"加长：", DropList{Dlg::kLengthened}.Width(12)},
                             {L"自定义：", DropList{Dlg::kCustom}.Width(12)}}});
    const Node bars = Group(
        L"图框选项", Form{{Check{Dlg::kDirectFrame, L"直接插图框"}, Tool{Dlg::kPickFrame, "pick", L"选择图框"}},
                          {Check{Dlg::kCountersign, L"会签栏"}, Tool{Dlg::kPickCountersign, "pick", L"选择会签栏"}},
                          {Check{Dlg::kStandardTitle, L"标准标题栏"}, Tool{Dlg::kPickTitle, "pick", L"选择标题栏"}},
                          {Check{Dlg::kLongTitle, L"通长标题栏"}, Check{Dlg::kRightAligned, L"右对齐"}},
                          {Check{Dlg::kAttachment, L"附件栏"}, Tool{Dlg::kPickAttachment, "pick", L"选择附件栏"}}});
    return {
        Dlg::IDD, L"插入图框",
        Column{Row{Column{sizes, bars, Check{Dlg::kPaperSpace, L"图纸空间"},
                          Form{{L"比例 1：", Combo{Dlg::kScale, scales}},
                               {Label{Dlg::kOfficeLabel, L"请选择类别："}.Hidden(), DropList{Dlg::kOffice}.Hidden()}}},
                   Canvas{Dlg::kPreview, 320, 240}},
               Buttons{Button{IDOK, L"插入"}, Button{IDCANCEL, L"取消"}}}};
}

const Registration kTemplates{TitleFrameTemplate};

}  // namespace
