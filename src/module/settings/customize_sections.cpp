// 基本设置 and 屏幕菜单 of the settings file's folder 自定义: the window's look that TCustomize edits.
#include <functional>

#include "host/ui/window_settings.h"
#include "module/app/module_settings.h"
#include "module/settings/interface_page.h"
#include "module/settings/settings_sections.h"
#include "package/widgets/screen_menu.h"

namespace {

// How an option's text stands for its global. The two of the right-click menu share its one global.
enum class Kind {
    YesNo,
    Choice,      // the index of its entry
    Number,      // a whole number from lowest to highest
    Colour,      // 0x00BBGGRR as a decimal number
    MenuOn,      // 否 turns the menu off; 是 leaves the way it opens
    MenuOpening  // one of the entries of MenuOpenings, or a text that is none of them for a menu that is off
};

// One option of a section over the global that holds it, and the folder of the section that it stands in (none
// for the section itself). Options of one folder follow each other.
struct GlobalOption {
    const wchar_t* folder;
    const wchar_t* name;
    Kind kind;
    std::function<int&()> value;
    const wchar_t* comment = nullptr;
    const wchar_t* choices = nullptr;
    int lowest = 0;
    int highest = 0;
};

constexpr int kHighestColour = 0xFFFFFF;
constexpr int kHighestRowHeight = 200;  // pixels

const std::vector<GlobalOption>& InterfaceOptions() {
    using C = CFontPropertyPage;
    static const std::vector<GlobalOption> options{
        {L"界面设置", L"启用文档标签", Kind::YesNo, []() -> int& { return g_bDwgTabBar; }},
        {L"界面设置", L"启动时显示平台界面", Kind::YesNo, []() -> int& { return g_bShowStartDlg; }},
        {L"在位编辑", L"字体颜色", Kind::Colour, []() -> int& { return g_colorInPlaceText; }},
        {L"在位编辑", L"背景颜色", Kind::Colour, []() -> int& { return g_colorInPlaceGround; }},
        {L"在位编辑", L"字体高度", Kind::Number, []() -> int& { return g_iInPlaceFontHeight; }, nullptr, nullptr,
         C::kLowestFontHeight, C::kHighestFontHeight},
        {nullptr, L"启用Varnel右键快捷菜单", Kind::MenuOn, []() -> int& { return g_nSpeedMenu; }},
        {nullptr, L"空选时右键状态", Kind::MenuOpening, []() -> int& { return g_nSpeedMenu; }},
        {nullptr, L"启用放大缩小热键", Kind::YesNo, []() -> int& { return g_bZoomKey; }},
        {nullptr, L"自动恢复十字光标", Kind::YesNo, []() -> int& { return g_bAutoFocus; }},
    };
    return options;
}

const std::vector<GlobalOption>& ScreenMenuOptions() {
    static const std::vector<GlobalOption> options{
        {nullptr, L"显示Varnel屏幕菜单", Kind::YesNo, []() -> int& { return g_bScreenMenuShown; }},
        {nullptr, L"菜单行高", Kind::Number, []() -> int& { return g_iMenuRowHeight; }, nullptr, nullptr, 1,
         kHighestRowHeight},
        {L"菜单风格", L"设置菜单风格", Kind::Choice, []() -> int& { return g_bLimitHeight; }, nullptr,
         L"折叠风格 推拉风格"},
        {L"菜单风格", L"屏幕高度设置", Kind::YesNo, []() -> int& { return g_bScrollBar; },
         L"屏幕高度不足时使用滚动条(或使用鼠标中健滚轮)"},
        {L"菜单风格", L"自动展开第一个子菜单目录", Kind::YesNo, []() -> int& { return g_bDefaultOpenFirst; }},
        {L"背景颜色", L"第一层", Kind::Colour, []() -> int& { return g_menuColors[0]; }},
        {L"背景颜色", L"第二层", Kind::Colour, []() -> int& { return g_menuColors[1]; }},
        {L"背景颜色", L"第三层", Kind::Colour, []() -> int& { return g_menuColors[2]; }},
        {L"背景颜色", L"第四层", Kind::Colour, []() -> int& { return g_menuColors[3]; }},
    };
    return options;
}

// The ways the menu opens, in the order of kSpeedMenuRightClick and on; the slow click carries its time after "&".
std::vector<CString> MenuOpenings() {
    return {L"右键", L"ctrl+右键", Format(L"慢击右键&%d", g_nRBtnMenuTime)};
}

// What a menu that is off writes: a text that is none of the entries.
constexpr const wchar_t* kMenuOffText = L"这里随便写点内容，只要和另外三个内容不一样就行";

CString Joined(const std::vector<CString>& entries) {
    CString text;
    for (const CString& entry : entries)
        text += (text.IsEmpty() ? L"" : L" ") + entry;
    return text;
}

CString ChoiceText(const wchar_t* choices, int index) {
    const std::vector<CString> entries = CString(choices).Split(L' ');
    return index >= 0 && index < std::ssize(entries) ? entries[index] : CString();
}

void WriteOption(CXMLDOMNode folder, const GlobalOption& option) {
    const int value = option.value();
    const CString comment = option.comment ? option.comment : L"";
    switch (option.kind) {
        case Kind::YesNo:
            return AppendOption(folder, option.name, YesNo(value != 0), comment, kYesNoOptions);
        case Kind::MenuOn:
            return AppendOption(folder, option.name, YesNo(value != kSpeedMenuOff), comment, kYesNoOptions);
        case Kind::Choice:
            return AppendOption(folder, option.name, ChoiceText(option.choices, value), comment, option.choices);
        case Kind::Number:
        case Kind::Colour:
            return AppendOption(folder, option.name, Format(L"%d", value), comment);
        case Kind::MenuOpening: {
            const std::vector<CString> openings = MenuOpenings();
            const bool open = value >= kSpeedMenuRightClick && value <= kSpeedMenuSlowClick;
            return AppendOption(folder, option.name, open ? openings[value - 1] : kMenuOffText, comment,
                                Joined(openings));
        }
    }
}

void WriteOptions(CXMLDOMNode section, const std::vector<GlobalOption>& options) {
    const wchar_t* openName = nullptr;
    CXMLDOMNode open = section;
    for (const GlobalOption& option : options) {
        if (option.folder && (!openName || CString(openName) != option.folder))
            open = AppendFolder(section, option.folder);
        openName = option.folder;
        WriteOption(option.folder ? open : section, option);
    }
}

std::optional<int> WholeNumber(const CString& text, int lowest, int highest) {
    const auto number = text.Trimmed().ParseInt();
    return number && *number >= lowest && *number <= highest ? number : std::nullopt;
}

// The slow click's time follows the first character from 30 to 39, the "&" as written.
void TakeMenuTime(const CString& text) {
    constexpr wchar_t kFirstMark = 30;
    constexpr wchar_t kLastMark = 39;
    for (int i = 0; i < text.GetLength(); ++i) {
        if (text[i] < kFirstMark || text[i] > kLastMark) continue;
        if (const auto time = WholeNumber(text.Mid(i + 1), 0, CFontPropertyPage::kLongestMenuTime))
            g_nRBtnMenuTime = *time;
        return;
    }
}

// What a file gives that the option cannot hold is left as it is.
void ImportOption(const CXMLNodeInfoEx& entry, const GlobalOption& option) {
    const int index = entry.OptionIndex();
    switch (option.kind) {
        case Kind::YesNo:
            if (index == kYes || index == kNo) option.value() = index == kYes ? 1 : 0;
            break;
        case Kind::MenuOn:
            if (index == kNo) option.value() = kSpeedMenuOff;
            break;
        case Kind::MenuOpening:
            // A text that is none of the entries, as a menu that is off writes, turns it off.
            option.value() = index + 1;
            if (option.value() == kSpeedMenuSlowClick) TakeMenuTime(entry.text);
            break;
        case Kind::Choice:
            if (index >= 0) option.value() = index;
            break;
        case Kind::Number:
            if (const auto number = WholeNumber(entry.text, option.lowest, option.highest)) option.value() = *number;
            break;
        case Kind::Colour:
            if (const auto colour = WholeNumber(entry.text, 0, kHighestColour)) option.value() = *colour;
            break;
    }
}

// Options are known by name wherever they stand; in a section's order, so that the later of two wins.
bool ImportOptions(const std::vector<CXMLNodeInfoEx>& read, const std::vector<GlobalOption>& options) {
    bool any = false;
    for (const CXMLNodeInfoEx& entry : read)
        for (const GlobalOption& option : options)
            if (entry.Name() == option.name) {
                ImportOption(entry, option);
                any = true;
            }
    return any;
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
    SaveModuleSettings();
    ReloadScreenMenu();
}

bool ImportPointerOption(const CXMLNodeInfoEx& option) {
    static const std::vector<GlobalOption> pointer = [] {
        std::vector<GlobalOption> shared;
        for (const GlobalOption& interface : InterfaceOptions())
            if (!interface.folder) shared.push_back(interface);
        return shared;
    }();
    if (!ImportOptions({option}, pointer)) return false;
    SaveModuleSettings();
    return true;
}
