// REINIT, MENULOAD and MENUUNLOAD, and the command aliases of the alias file.
#include "host/base/file.h"
#include "host/base/home.h"
#include "host/commands/asking.h"
#include "host/commands/file_commands.h"
#include "host/commands/host_commands.h"
#include "host/commands/menu_groups.h"
#include "host/editor/commands.h"

namespace {

// The alias file, in the home's SYS folder.
constexpr const wchar_t* kAliasFile = L"kyv.pgp";

// "ALIAS, *COMMAND": a line that is no comment, holds an asterisk and no colon. The alias ends at the first comma,
// ASCII or full-width.
std::optional<std::pair<CString, CString>> AliasOf(const CString& line) {
    if (line.StartsWith(L";") || !line.Contains(L"*") || line.Contains(L":")) return std::nullopt;
    int comma = line.Find(L',');
    if (comma <= 0) comma = line.Find(L'，');
    if (comma <= 0) return std::nullopt;
    const CString alias = line.Left(comma).Trimmed().Upper();
    const CString command = line.Mid(line.Find(L'*') + 1).Trimmed().Upper();
    if (alias.IsEmpty() || command.IsEmpty()) return std::nullopt;
    return std::pair(alias, command);
}

// False when the file cannot be read; the aliases are then none.
bool ReadAliases() {
    std::map<CString, CString>& aliases = acedRegCmds().aliases;
    aliases.clear();
    const auto lines = ReadTextLines(SystemDir() + kAliasFile);
    if (!lines) return false;
    for (const CString& line : *lines)
        if (auto alias = AliasOf(line)) aliases.insert(std::move(*alias));
    return true;
}

void Reinitialise() {
    if (!ReadAliases()) acutPrintf(L"\n找不到命令别名文件 %s。", kAliasFile);
}

void LoadMenu() {
    const auto path = AskFilePath({L"加载菜单文件", L"菜单源文件(*.mns)|*.mns||", SystemDir(), L".mns"}, FileUse::Open);
    if (!path) return;
    const auto group = ReadMenuSource(*path);
    if (!group)
        acutPrintf(L"\n无法读取菜单文件 %s。", *path);
    else if (!LoadMenuGroup(*group))
        acutPrintf(L"\n菜单组“%s”已加载。", group->name);
}

void UnloadMenu() {
    const auto name = AskName(L"\n输入要卸载的菜单组名称: ");
    if (name && !UnloadMenuGroup(*name)) acutPrintf(L"\n菜单组“%s”未加载。", *name);
}

}  // namespace

void RegisterCustomisationCommands() {
    ReadAliases();
    AcEdCommandStack& stack = acedRegCmds();
    stack.addCommand(kHostCommandGroup, L"REINIT", ACRX_CMD_NO_UNDO_MARKER, Reinitialise);
    stack.addCommand(kHostCommandGroup, L"MENULOAD", ACRX_CMD_NO_UNDO_MARKER, LoadMenu);
    stack.addCommand(kHostCommandGroup, L"MENUUNLOAD", ACRX_CMD_NO_UNDO_MARKER, UnloadMenu);
}
