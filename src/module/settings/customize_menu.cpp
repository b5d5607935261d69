#include "module/settings/customize_menu.h"

#include <algorithm>

#include "host/base/file.h"
#include "host/base/unreadable_files.h"
#include "host/commands/menu_groups.h"
#include "host/editor/prompts.h"
#include "host/ui/message_box.h"
#include "package/services/data_files.h"

namespace {

constexpr wchar_t kCustomId[] = L"ID_KYV_CUSTOM";
constexpr wchar_t kButtonsAnchor[] = L"ID_TBSHORTCUT4";
constexpr wchar_t kHelpAnchor[] = L"***HELPSTRINGS";
constexpr wchar_t kSectionStart[] = L"***";
constexpr wchar_t kIdGap[] = L"     ";

CString ButtonLine(int place, const CToolbarData& button) {
    return Format(L"%s_%d%s[_Button(\"%s\",\"%s\",\"%s\")]%s", kCustomId, place, kIdGap, button.name, button.icon,
                  button.icon, button.command);
}

CString HelpLine(int place, const CToolbarData& button) {
    return Format(L"%s_%d%s[%s]", kCustomId, place, kIdGap, button.explain);
}

// The buttons follow the menu item that the anchor names (the toolbar's own line in the shipped file), not a comment
// or a longer id that merely holds its text.
bool IsAnchorItem(const CString& line) {
    const std::vector<CString> words = line.Tokens();
    return !words.empty() && words[0].EqualsNoCase(kButtonsAnchor);
}

// As MENUUNLOAD and MENULOAD would: a file that no longer reads is told, not left without a word.
bool ReloadMenuGroup(const CString& path) {
    UnloadMenuGroup(kPackageMenuGroup);
    return LoadMenuFile(path);
}

}  // namespace

std::vector<const CToolbarData*> ToolbarButtons(const std::vector<CToolbarData>& records) {
    std::vector<const CToolbarData*> buttons;
    for (const CToolbarData& record : records)
        if (record.flag > CToolbarData::kNotOnToolbar) buttons.push_back(&record);
    std::ranges::stable_sort(buttons, {}, &CToolbarData::flag);
    return buttons;
}

std::vector<CString> WithCustomLines(const std::vector<CString>& lines,
                                     const std::vector<const CToolbarData*>& buttons) {
    std::vector<CString> result;
    const auto append = [&](CString (*line)(int, const CToolbarData&)) {
        for (int place = 0; place < std::ssize(buttons); ++place)
            result.push_back(line(place, *buttons[place]));
    };
    // The anchor's help string names it too: only its item outside the help strings takes the buttons. The help
    // strings end where the next section begins, as the menu reads them.
    bool inHelpStrings = false;
    for (const CString& line : lines) {
        if (line.Contains(kCustomId)) continue;
        result.push_back(line);
        if (line.Contains(kHelpAnchor)) {
            inHelpStrings = true;
            append(HelpLine);
        } else if (line.Trimmed().StartsWith(kSectionStart)) {
            inHelpStrings = false;
        } else if (!inHelpStrings && IsAnchorItem(line)) {
            append(ButtonLine);
        }
    }
    return result;
}

bool RewriteCustomMenu(const std::vector<CToolbarData>& records) {
    if (!KyvExport::FindFile(kCommandTableFile)) {
        AfxMessageBox(L"对不起，没有发现kyvdata.dbf文件！");
        return false;
    }
    const auto path = KyvExport::FindFile(kPackageMenuFile);
    const auto lines = path ? ReadTextLines(*path) : std::nullopt;
    if (!lines) {
        AfxMessageBox(L"对不起,未能找到kyv.mns文件!");
        return false;
    }
    if (FileResult written = WriteTextLines(*path, WithCustomLines(*lines, ToolbarButtons(records))); !written) {
        AfxMessageBox(written.error);
        return false;
    }
    return ReloadMenuGroup(*path);
}

void LoadPackageMenu() {
    const auto loaded = [](const MenuGroup& group) { return group.name.EqualsNoCase(kPackageMenuGroup); };
    if (std::ranges::any_of(LoadedMenuGroups(), loaded)) return;
    const auto path = KyvExport::FindFileOrLink(kPackageMenuFile);
    if (!path) return;
    // A menu that is cut off or gone behind its link is not loaded, and stays as it is.
    if (const CString damage = TextFileDamage(*path); !damage.IsEmpty()) {
        const CString unread = Format(L"无法读取菜单文件 %s：%s。", *path, damage);
        if (!NoteUnreadableFileInWords(*path, unread)) acutPrintf(L"\n%s", unread);
        return;
    }
    LoadMenuFile(*path);
}
