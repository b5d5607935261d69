#include "host/ui/template.h"
#include "module/doorwin_check/check_frame.h"
#include "module/doorwin_check/check_settings.h"
#include "package/widgets/check_window.h"

using namespace ui;

namespace {

using NDoorWinCheck::CDoorWinFrame;
using NDoorWinCheck::CSetDlg;

Template DoorWinFrameTemplate() {
    using F = CDoorWinFrame;
    return {F::IDD, L"门窗检查",
            Column{Row{Button{F::kSettings, L"设置..."}, Canvas{F::kPreview2D, 132, 88}.KeepsHeight(),
                       Canvas{F::kPreview3D, 132, 88}.KeepsHeight(), Stretch{}},
                   CheckPanes(F::kTree, F::kGrid, 35), TextArea{F::kStatus}.ReadOnly().Lines(3).KeepsHeight(),
                   Buttons{Button{F::kUpdate, L"更新原图"}.Tip(L"按当前参数框中的门窗信息更新原图门窗对象"),
                           Button{F::kExtract, L"提取图纸"}.Tip(L"提取当前打开的工程或图形中的全部门窗信息"),
                           Button{F::kPickRange, L"选取范围"}.Tip(L"由设计师自行框选需提取门窗信息的图形范围")}},
            kResizable};
}

Template DoorWinSettingsTemplate() {
    using D = CSetDlg;
    return {D::IDD, L"设置",
            Column{Group{L"检查内容",
                         Column{Check{D::kThisDrawing, L"检查本DWG中门窗"}, Check{D::kProject, L"检查本工程门窗"},
                                Check{D::kBlocks, L"检查块与外部参照内的门窗"},
                                Row{Check{D::kTexts, L"检查作为门窗编号的文字"}, Button{D::kRulesButton, L"？"}}}},
                   Row{Check{D::kByFloor, L"分层显示"}, Check{D::kZoom, L"门窗放大显示"}},
                   Group{L"门窗显示参数", Column{DropList{D::kKind}, CheckList{D::kColumns}.Lines(7),
                                                 Check{D::kPreviews, L"显示二、三维样式"}}},
                   OkCancel{}}};
}

Template TextRulesTemplate() {
    return {CSetDlg::kTextRules, L"文字要求",
            Column{Label{kNoId, L"文字可作为门窗编号被识别需要满足下面三点要求："},
                   Label{kNoId, L"1.该文字为Varnel或CAD的单行文字对象；"},
                   Label{kNoId, L"2.该文字所在的图层在门窗编号的默认图层上（如WINDOW_TEXT）；"},
                   Label{kNoId, L"3.该文字需采用【编号设置】命令所设置的编号，且是按洞口尺寸编排，如C1515。"},
                   Buttons{Button{IDOK, L"确定"}}}};
}

const Registration kTemplates{DoorWinFrameTemplate, DoorWinSettingsTemplate, TextRulesTemplate};

}  // namespace
