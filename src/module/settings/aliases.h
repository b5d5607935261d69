// The host's command aliases as the customisation edits and exchanges them: kyv.pgp read into categories of aliases,
// with the lines that are neither kept as they stand.
//
//     AliasFile file = *ReadAliasFile(path);
//     file.categories[0].aliases.push_back({L"W", L"TWALL"});
//     WriteAliasFile(path, file);
#pragma once

#include <optional>
#include <vector>

#include "host/base/wide_string.h"
#include "module/settings/command_table.h"

struct CommandAlias {
    CString alias;
    CString command;
};

struct AliasCategory {
    CString name;
    std::vector<CommandAlias> aliases;
};

// Aliases before the first category header belong to this one.
inline constexpr wchar_t kFirstAliasCategory[] = L"ACAD";

struct AliasFile {
    // Comments, external commands and lines that give no alias, in their order; written back first.
    std::vector<CString> keptLines;
    // A ";;NAME" header starts one; in file order, a name again when the file repeats it.
    std::vector<AliasCategory> categories;
};

// The file's lines read, and the lines to write: the kept lines, then each category with its aliases.
AliasFile AliasFileFromLines(const std::vector<CString>& lines);
std::vector<CString> AliasFileLines(const AliasFile& file);

// The file in the data folders; nothing, after a message, when it is missing.
std::optional<CString> FindAliasFile();
// Nothing, after a message that names the file, when it cannot be read.
// With `shownDefaults`, for the page that edits it: a file that cannot be read gives the shipped aliases, after a box
// that says so, and `*shownDefaults` is set.
std::optional<AliasFile> ReadAliasFile(const CString& path, bool* shownDefaults = nullptr);
// Tells that the host reads the file at REINIT; false, after a
// message with the reason, when the file could not be written.
bool WriteAliasFile(const CString& path, const AliasFile& file);

// The aliases in the settings file: one option for each category, whose three lists are parted by single blanks and
// whose i-th words belong together. A comment is the command's name in the command table, or "无".
struct AliasCategoryOption {
    CString name;
    CString aliases;
    CString commands;
    CString comments;
};

// The categories of the alias file in the order of their names, one for each name. Aliases and commands are trimmed;
// a pair holding a blank is left out, as its words would pair others wrongly. Nothing when there is no file, and,
// after a message, when it cannot be read.
std::optional<std::vector<AliasCategoryOption>> ExportAliasCategories(const CommandTable& commands);

// Replaces the categories of these names in the alias file and appends the new ones; the other categories and the
// lines the file does not understand stay. An alias or a command with a control character, or an alias with a comma,
// is refused and told. False, after a message, when the file is missing or cannot be read or written.
bool ImportAliasCategories(const std::vector<AliasCategoryOption>& options);
