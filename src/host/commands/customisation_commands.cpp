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

// Fills the command stack's alias table from a text file and runs the menu loading commands.
// ReadAliases empties the table and refills it through ParseAliasLine, both at registration and on
// REINIT.
std::optional<AliasLine> ParseAliasLine(const CString& line) {
    if (line.Trimmed().StartsWith(L";") || line.Contains(L":")) return std::nullopt;
    int comma = line.Find(L',');
    // A full-width comma also separates. An index of 0 is refused like a missing comma, because no
    // alias would stand before it.
    if (comma <= 0) comma = line.Find(L'，');
    if (comma <= 0) return std::nullopt;
    const int star = line.Find(L'*', comma);
    if (star < 0) return std::nullopt;
    // What stands between comma and star is dropped, so "L, *LINE" gives L and LINE.
    AliasLine result{line.Left(comma).Trimmed(), line.Mid(star + 1).Trimmed()};
    if (result.alias.IsEmpty() || result.command.IsEmpty()) return std::nullopt;
    return result;
}

namespace {

// False when the file cannot be read; the aliases are then none.
bool ReadAliases() {
    std::map<CString, CString>& aliases = acedRegCmds().aliases;
    // Emptied before reading, so an alias removed from the file is gone after REINIT.
    aliases.clear();
    const CString path = SystemDir() + kAliasFileName;
    const CString damage = TextFileDamage(path);
    const auto lines = damage.IsEmpty() ? ReadTextLines(path) : std::nullopt;
    if (!damage.IsEmpty()) {
        NoteUnreadableFile(path, damage);
        return false;
    }
    if (!lines) return false;
    // emplace keeps the first entry, so a later line with the same alias has no effect. Upper case
    // makes the file's spelling irrelevant.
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
    // The result is dropped, so a file that cannot be opened gives no message here, while REINIT
    // prints one.
    ReadAliases();
}

void RegisterCustomisationCommands() {
    ReadAliases();
    AcEdCommandStack& stack = acedRegCmds();
    stack.addCommand(kHostCommandGroup, L"REINIT", ACRX_CMD_NO_UNDO_MARKER, Reinitialise);
    stack.addCommand(kHostCommandGroup, L"MENULOAD", ACRX_CMD_NO_UNDO_MARKER, LoadMenu);
    stack.addCommand(kHostCommandGroup, L"MENUUNLOAD", ACRX_CMD_NO_UNDO_MARKER, UnloadMenu);
}
