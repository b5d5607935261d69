// The command picker of the customisation.
#include "host/ui/template.h"
#include "module/settings/command_picker.h"
#include "module/settings/customize_dlg.h"

using namespace ui;

namespace {

Template CommandPickerTemplate() {
    return {IDD_COMMAND_PICKER, L"Varnel命令",
            Column{Row{Group{L"菜单组", List{CCommandDlg::kGroups}.Lines(16).Width(12)},
                       Group{L"命令", List{CCommandDlg::kCommands}.Lines(16).Width(20)}},
                   Form{{L"当前命令", Edit{CCommandDlg::kCurrent}.ReadOnly()}}, OkCancel{}}};
}

Template CustomizeTemplate() {
    using S = COptionSheet;
    return {
        IDD_CUSTOMIZE, L"Varnel自定义",
        Column{Tabs{S::kTabs}, Row{Button{S::kRestoreDefaults, L"恢复默认"}, Button{S::kExport, L"导出"},
                                   Button{S::kImport, L"导入"}, Stretch{}, Button{IDOK, L"确定"},
                                   Button{IDCANCEL, L"取消"}, Button{S::kApply, L"应用"}, Button{S::kHelp, L"帮助"}}}};
}

Template InterfacePageTemplate() {
    using P = CFontPropertyPage;
    const Column inPlace{
        Row{Button{P::kTextButton, L"字体颜色"}, Canvas{P::kTextSwatch, 48, 20}.KeepsHeight(), Stretch{}},
        Row{Button{P::kGroundButton, L"背景颜色"}, Canvas{P::kGroundSwatch, 48, 20}.KeepsHeight(), Stretch{}},
        Form{{L"字体高度", Edit{P::kFontHeight}.WithSpin(P::kFontHeightSpin).Width(4)}},
        Group{L"预览", Canvas{P::kPreview, 300, 48}.KeepsHeight()}};
    const Column rightButton{
        Check{P::kMenuOn, L"启用Varnel右键快捷菜单"},
        Row{Label{P::kEmptySelection, L"空选时："}, Radio{P::kRightClick, L"右键"},
            Radio{P::kCtrlRightClick, L"Ctrl+右键"}, Radio{P::kSlowRightClick, L"慢击右键，时间期限"},
            Edit{P::kMenuTime}.Width(5), Label{kNoId, L"毫秒"}, Stretch{}}};
    return {IDD_INTERFACE_PAGE, L"基本设置",
            Group{L"界面设置",
                  Column{Check{P::kTabBar, L"启用文档标签(Ctrl -)"}, Check{P::kStartWindow, L"启动时显示平台界面"},
                         Group{L"在位编辑", inPlace}, rightButton, Check{P::kZoomKey, L"启用放大缩小热键（TAB/~)"},
                         Check{P::kAutoFocus,
                               L"自动恢复十字光标(光标移出无模式对话框时,光标自动设回绘图区,"
                               L"仅对Varnel命令有效)"}}}};
}

Template ScreenMenuPageTemplate() {
    using P = CScreenMenuPage;
    const auto level = [](int index, const wchar_t* text) {
        return Row{Button{P::kLevelButtons[index], text}, Canvas{P::kLevelSamples[index], 64, 20}.KeepsHeight(),
                   Stretch{}};
    };
    return {IDD_SCREEN_MENU_PAGE, L"屏幕菜单",
            Column{Row{Label{P::kVariantLabel, L"选择当前菜单："}.Hidden(),
                       DropList{P::kVariant, {L"标准菜单", L"经典菜单", L"旧版菜单"}}.Hidden()},
                   Check{P::kShown, L"显示Varnel屏幕菜单(Ctrl +)"},
                   Group{L"风格", Row{Radio{P::kFolding, L"折叠风格"}, Radio{P::kPushPull, L"推拉风格"}, Stretch{}}},
                   Check{P::kScrollBar, L"屏幕高度不足时使用滚动条(或使用鼠标中键滚轮)"},
                   Check{P::kOpenFirst, L"自动展开第一个子菜单目录"},
                   Group{L"菜单颜色",
                         Column{level(0, L"第一层"), level(1, L"第二层"), level(2, L"第三层"), level(3, L"第四层")}},
                   Row{Form{{L"菜单行高：", Combo{P::kRowHeight, {L"20", L"30", L"40"}}.Width(6)}}, Stretch{},
                       Button{P::kPreview, L"预览"}}}};
}

Template ToolbarPageTemplate() {
    using P = CSetToolbarPage;
    return {IDD_TOOLBAR_PAGE, L"工具条",
            Row{Column{Form{{L"菜单组", DropList{P::kGroups}}}, List{P::kCommands}.Lines(16).Width(20).MultiSelect()},
                Column{Stretch{}, Button{P::kAdd, L"加入 >>"}, Button{P::kRemove, L"<< 删除"}, Button{P::kUp, L"↑"},
                       Button{P::kDown, L"↓"}, Stretch{}},
                Group{L"工具条", List{P::kToolbar}.Lines(17).Width(20).MultiSelect()}}};
}

Template ShortcutPageTemplate() {
    using P = CShortCutKeyPage;
    return {IDD_SHORTCUT_PAGE, L"快捷键",
            Column{Row{Radio{P::kOneKey, L"一键快捷"}, Radio{P::kAliasMode, L"普通快捷键(PGP)"}, Stretch{}},
                   Check{P::kEnabled, L"启用一键快捷"}, Slot{P::kKeyGrid, 420, 300}, Slot{P::kAliasGrid, 420, 300},
                   Row{Button{P::kAddCategory, L"增加类别"}, Button{P::kAddAlias, L"增加行"},
                       Button{P::kDeleteAlias, L"删除行"}, Stretch{}}}};
}

const Registration kTemplates{CommandPickerTemplate,  CustomizeTemplate,   InterfacePageTemplate,
                              ScreenMenuPageTemplate, ToolbarPageTemplate, ShortcutPageTemplate};

}  // namespace
