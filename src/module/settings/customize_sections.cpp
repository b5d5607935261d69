// 基本设置 and 屏幕菜单 of the settings file's folder 自定义: the window's look that TCustomize edits.
#include <functional>

#include "host/ui/window_settings.h"
#include "module/app/key_map.h"
#include "module/app/module_settings.h"
#include "module/settings/interface_page.h"
#include "module/settings/settings_sections.h"
#include "package/widgets/screen_menu.h"

namespace {

enum class Kind { YesNo, Choice, Number, Colour };

// One option of a section over the global that holds it. A choice stores the index of its entry.
struct GlobalOption {
    const wchar_t* name;
    const wchar_t* comment;
    Kind kind;
    std::function<int&()> value;
    const wchar_t* choices = nullptr;
    int lowest = 0;
    int highest = 0;
};

const std::vector<GlobalOption>& InterfaceOptions() {
    static const std::vector<GlobalOption> options{
        {L"启用文档标签", L"显示文档标签栏", Kind::YesNo, []() -> int& { return g_bDwgTabBar; }},
        {L"启动时显示平台界面", {}, Kind::YesNo, []() -> int& { return g_bShowStartDlg; }},
        {L"在位编辑字体颜色", L"红,绿,蓝", Kind::Colour, []() -> int& { return g_colorInPlaceText; }},
        {L"在位编辑背景颜色", L"红,绿,蓝", Kind::Colour, []() -> int& { return g_colorInPlaceGround; }},
        {L"在位编辑字体高度", L"1到40像素", Kind::Number, []() -> int& { return g_iInPlaceFontHeight; }, nullptr,
         CFontPropertyPage::kLowestFontHeight, CFontPropertyPage::kHighestFontHeight},
        {L"右键快捷菜单", L"空选时", Kind::Choice, []() -> int& { return g_nSpeedMenu; },
         L"关闭 右键 Ctrl+右键 慢击右键"},
        {L"慢击右键时间", L"毫秒", Kind::Number, []() -> int& { return g_nRBtnMenuTime; }, nullptr, 0,
         CFontPropertyPage::kLongestMenuTime},
        {L"放大缩小热键", L"TAB/~", Kind::YesNo, []() -> int& { return g_bZoomKey; }},
        {L"自动恢复十字光标", {}, Kind::YesNo, []() -> int& { return g_bAutoFocus; }},
        {L"启用一键快捷", {}, Kind::YesNo, []() -> int& { return g_bEnableShortCut; }},
    };
    return options;
}

const std::vector<GlobalOption>& ScreenMenuOptions() {
    constexpr int kHighestRowHeight = 200;  // pixels
    static const std::vector<GlobalOption> options{
        {L"显示屏幕菜单", {}, Kind::YesNo, []() -> int& { return g_bScreenMenuShown; }},
        {L"当前菜单", {}, Kind::Choice, []() -> int& { return g_iMenuType; }, L"标准菜单 经典菜单 旧版菜单"},
        {L"菜单风格", {}, Kind::Choice, []() -> int& { return g_bLimitHeight; }, L"折叠风格 推拉风格"},
        {L"使用滚动条", L"屏幕高度不足时", Kind::YesNo, []() -> int& { return g_bScrollBar; }},
        {L"自动展开第一个子菜单", {}, Kind::YesNo, []() -> int& { return g_bDefaultOpenFirst; }},
        {L"第一层颜色", L"红,绿,蓝", Kind::Colour, []() -> int& { return g_menuColors[0]; }},
        {L"第二层颜色", L"红,绿,蓝", Kind::Colour, []() -> int& { return g_menuColors[1]; }},
        {L"第三层颜色", L"红,绿,蓝", Kind::Colour, []() -> int& { return g_menuColors[2]; }},
        {L"第四层颜色", L"红,绿,蓝", Kind::Colour, []() -> int& { return g_menuColors[3]; }},
        {L"菜单行高", L"像素", Kind::Number, []() -> int& { return g_iMenuRowHeight; }, nullptr, 1, kHighestRowHeight},
    };
    return options;
}

CString ChoiceText(const wchar_t* choices, int index) {
    const std::vector<CString> entries = CString(choices).Split(L' ');
    return index >= 0 && index < std::ssize(entries) ? entries[index] : CString();
}

void WriteOptions(CXMLDOMNode folder, const std::vector<GlobalOption>& options) {
    for (const GlobalOption& option : options) {
        const int value = option.value();
        switch (option.kind) {
            case Kind::YesNo:
                AppendOption(folder, option.name, YesNo(value != 0), option.comment, kYesNoOptions);
                break;
            case Kind::Choice:
                AppendOption(folder, option.name, ChoiceText(option.choices, value), option.comment, option.choices);
                break;
            case Kind::Number:
                AppendOption(folder, option.name, Format(L"%d", value), option.comment);
                break;
            case Kind::Colour:
                AppendOption(folder, option.name,
                             Format(L"%d,%d,%d", value & 0xFF, value >> 8 & 0xFF, value >> 16 & 0xFF), option.comment);
                break;
        }
    }
}

// "R,G,B" with each part 0 to 255.
std::optional<int> ParseColour(const CString& text) {
    const std::vector<CString> parts = text.Split(L',');
    if (parts.size() != 3) return std::nullopt;
    int colour = 0;
    for (int part = 0; part < 3; ++part) {
        const auto value = parts[part].Trimmed().ParseInt();
        if (!value || *value < 0 || *value > 255) return std::nullopt;
        colour |= *value << (8 * part);
    }
    return colour;
}

// What a file gives that the option cannot hold is left as it is.
void ImportOptions(const std::vector<CXMLNodeInfoEx>& read, const std::vector<GlobalOption>& options) {
    for (const CXMLNodeInfoEx& entry : read) {
        for (const GlobalOption& option : options) {
            if (entry.Name() != option.name) continue;
            const int index = entry.OptionIndex();
            switch (option.kind) {
                case Kind::YesNo:
                    if (index == kYes || index == kNo) option.value() = index == kYes ? 1 : 0;
                    break;
                case Kind::Choice:
                    if (index >= 0) option.value() = index;
                    break;
                case Kind::Number:
                    if (const auto number = entry.text.Trimmed().ParseInt();
                        number && *number >= option.lowest && *number <= option.highest)
                        option.value() = *number;
                    break;
                case Kind::Colour:
                    if (const auto colour = ParseColour(entry.text)) option.value() = *colour;
                    break;
            }
        }
    }
}

}  // namespace

void WriteInterfaceSettings(CXMLDOMNode folder) {
    WriteOptions(folder, InterfaceOptions());
}

void WriteScreenMenuSettings(CXMLDOMNode folder) {
    g_bScreenMenuShown = IsScreenMenuVisible() ? 1 : 0;
    WriteOptions(folder, ScreenMenuOptions());
}

void ImportInterfaceSettings(const std::vector<CXMLNodeInfoEx>& options) {
    // The start window's switch lives in kyv.ini.
    const int before = g_bShowStartDlg;
    ImportOptions(options, InterfaceOptions());
    if (g_bShowStartDlg != before) WriteShowStartDlg(g_bShowStartDlg);
    SaveModuleSettings();
}

void ImportScreenMenuSettings(const std::vector<CXMLNodeInfoEx>& options) {
    ImportOptions(options, ScreenMenuOptions());
    g_nRunMode = g_iMenuType == 2 ? 1 : 0;
    SaveModuleSettings();
    ReloadScreenMenu();
}
