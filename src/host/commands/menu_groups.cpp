#include "host/commands/menu_groups.h"

#include <algorithm>
#include <map>

#include "host/base/file.h"
#include "host/base/unreadable_files.h"
#include "host/editor/prompts.h"

namespace {

std::vector<MenuGroup> g_groups;
std::uint64_t g_revision = 0;

// The texts between double quotes, in order.
std::vector<CString> QuotedTexts(const CString& text) {
    std::vector<CString> quoted;
    int from = text.Find(L'"');
    while (from >= 0) {
        const int to = text.Find(L'"', from + 1);
        if (to < 0) break;
        quoted.push_back(text.Mid(from + 1, to - from - 1));
        from = text.Find(L'"', to + 1);
    }
    return quoted;
}

// The word before the first blank or bracket.
CString LeadingId(const CString& line) {
    const CString trimmed = line.Trimmed();
    int end = 0;
    while (end < trimmed.GetLength() && trimmed[end] != L' ' && trimmed[end] != L'\t' && trimmed[end] != L'[')
        ++end;
    return trimmed.Left(end);
}

std::optional<MenuButton> ButtonOf(const CString& line) {
    const int open = line.Find(L"[_Button(");
    const int close = open < 0 ? -1 : line.Find(L")]", open);
    if (close < 0) return std::nullopt;
    const std::vector<CString> texts = QuotedTexts(line.Mid(open, close - open));
    if (texts.empty()) return std::nullopt;
    MenuButton button{.id = LeadingId(line), .name = texts[0], .command = line.Mid(close + 2).Trimmed()};
    if (texts.size() > 1) button.icon = texts[1];
    return button;
}

// The buttons by their ids in capitals, for the help strings, which name them in any case.
using ButtonsById = std::map<CString, std::vector<std::size_t>>;

void TakeHelpString(const CString& line, const ButtonsById& buttons, MenuGroup& group) {
    const int open = line.Find(L'[');
    const int close = line.ReverseFind(L']');
    if (open < 0 || close < open) return;
    const auto named = buttons.find(LeadingId(line).Upper());
    if (named == buttons.end()) return;
    for (const std::size_t index : named->second)
        group.buttons[index].help = line.Mid(open + 1, close - open - 1);
}

}  // namespace

std::optional<MenuGroup> ReadMenuSource(const CString& path) {
    const auto lines = ReadTextLines(path);
    if (!lines) return std::nullopt;
    MenuGroup group{.file = path};
    bool inHelpStrings = false;
    ButtonsById buttons;
    for (const CString& line : *lines) {
        const CString trimmed = line.Trimmed();
        if (trimmed.StartsWith(L"***")) {
            inHelpStrings = trimmed.Upper() == L"***HELPSTRINGS";
            const CString groupSection = L"***MENUGROUP=";
            if (trimmed.Upper().StartsWith(groupSection)) group.name = trimmed.Mid(groupSection.GetLength()).Trimmed();
        } else if (inHelpStrings) {
            TakeHelpString(trimmed, buttons, group);
        } else if (trimmed.Find(L"[_Toolbar(") >= 0) {
            if (const auto texts = QuotedTexts(trimmed); !texts.empty()) group.toolbar = texts[0];
        } else if (auto button = ButtonOf(trimmed)) {
            buttons[button->id.Upper()].push_back(group.buttons.size());
            group.buttons.push_back(std::move(*button));
        }
    }
    if (group.name.IsEmpty()) return std::nullopt;
    if (group.toolbar.IsEmpty()) group.toolbar = group.name;
    return group;
}

const std::vector<MenuGroup>& LoadedMenuGroups() {
    return g_groups;
}

bool LoadMenuGroup(MenuGroup group) {
    const auto same = [&](const MenuGroup& loaded) { return loaded.name.EqualsNoCase(group.name); };
    if (std::ranges::any_of(g_groups, same)) return false;
    g_groups.push_back(std::move(group));
    ++g_revision;
    return true;
}

bool LoadMenuFile(const CString& path) {
    const auto group = ReadMenuSource(path);
    if (!group) {
        const CString unread = Format(L"无法读取菜单文件 %s。", path);
        if (!NoteUnreadableFileInWords(path, unread)) acutPrintf(L"\n%s", unread);
        return false;
    }
    if (!LoadMenuGroup(*group)) {
        acutPrintf(L"\n菜单组“%s”已加载。", group->name);
        return false;
    }
    return true;
}

bool UnloadMenuGroup(const CString& name) {
    if (std::erase_if(g_groups, [&](const MenuGroup& loaded) { return loaded.name.EqualsNoCase(name); }) == 0)
        return false;
    ++g_revision;
    return true;
}

std::uint64_t MenuGroupsRevision() {
    return g_revision;
}
