// REINIT, MENULOAD and MENUUNLOAD, and the command aliases of the alias file.
#include "host/base/file.h"
#include "host/base/home.h"
#include "host/base/unreadable_files.h"
#include "host/commands/alias_file.h"
#include "host/commands/asking.h"
#include "host/commands/file_commands.h"
#include "host/commands/host_commands.h"
#include "host/commands/menu_groups.h"
#include "host/editor/commands.h"
#include "host/editor/modules.h"

std::optional<AliasLine> ParseAliasLine(const CString& line) {
    if (line.Trimmed().StartsWith(L";") || line.Contains(L":")) return std::nullopt;
    int comma = line.Find(L',');
    if (comma <= 0) comma = line.Find(L'，');
    if (comma <= 0) return std::nullopt;
    const int star = line.Find(L'*', comma);
    if (star < 0) return std::nullopt;
    AliasLine result{line.Left(comma).Trimmed(), line.Mid(star + 1).Trimmed()};
    if (result.alias.IsEmpty() || result.command.IsEmpty()) return std::nullopt;
    return result;
}

namespace {

// The alias page ends the file on a category header or an alias, with no break after it; a last line that is neither,
// or names no command, is what a cut leaves.
CString CutLastLineDamage(const CString& last) {
    if (last.StartsWith(L";;")) return {};
    const auto alias = ParseAliasLine(last);
    if (!alias) return L"末行不完整，文件可能被截断";
    const std::vector<CString> functions = FunctionCommandNames();
    if (!acedRegCmds().lookupCmd(alias->command) &&
        std::ranges::find(functions, alias->command.Upper()) == functions.end())
        return Format(L"末行的命令 %s 不存在，文件可能被截断", alias->command);
    return {};
}

// False when the file cannot be read; the aliases are then none. The last line is checked once every command is
// registered.
bool ReadAliases(bool commandsRegistered = true) {
    std::map<CString, CString>& aliases = acedRegCmds().aliases;
    aliases.clear();
    const CString path = SystemDir() + kAliasFileName;
    CString damage = TextFileDamage(path, LastLine::MayBeOpen);
    const auto lines = damage.IsEmpty() ? ReadTextLines(path) : std::nullopt;
    if (commandsRegistered && lines && !lines->empty() && !ReadWholeFile(path).value_or("\n").ends_with('\n'))
        damage = CutLastLineDamage(lines->back());
    if (!damage.IsEmpty()) {
        NoteUnreadableFile(path, damage);
        return false;
    }
    if (!lines) return false;
    for (const CString& line : *lines)
        if (const auto alias = ParseAliasLine(line)) aliases.emplace(alias->alias.Upper(), alias->command.Upper());
    return true;
}

void Reinitialise() {
    if (!ReadAliases()) acutPrintf(L"\n找不到命令别名文件 %s。", kAliasFileName);
}

void LoadMenu() {
    const auto path = AskFilePath({L"加载菜单文件", L"菜单源文件(*.mns)|*.mns||", SystemDir(), L".mns"}, FileUse::Open);
    if (path) LoadMenuFile(*path);
}

void UnloadMenu() {
    const auto name = AskName(L"\n输入要卸载的菜单组名称: ");
    if (name && !UnloadMenuGroup(*name)) acutPrintf(L"\n菜单组“%s”未加载。", *name);
}

}  // namespace

void ReadCommandAliases() {
    ReadAliases();
}

void RegisterCustomisationCommands() {
    ReadAliases(false);
    AcEdCommandStack& stack = acedRegCmds();
    stack.addCommand(kHostCommandGroup, L"REINIT", ACRX_CMD_NO_UNDO_MARKER, Reinitialise);
    stack.addCommand(kHostCommandGroup, L"MENULOAD", ACRX_CMD_NO_UNDO_MARKER, LoadMenu);
    stack.addCommand(kHostCommandGroup, L"MENUUNLOAD", ACRX_CMD_NO_UNDO_MARKER, UnloadMenu);
}
