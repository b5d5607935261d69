/*
 * Reads an alias file into categories and writes it back whole, so a change to it goes through an
 * AliasFile in memory. AliasFileFromLines and AliasFileLines are the two directions of the format;
 * the functions that read and write put file access and message boxes around them. Export flattens
 * the categories into blank-separated lists. Import splits such lists, sifts the pairs, puts the
 * categories into the file as just read and writes the result. Nothing is kept between calls, so
 * the caller holds the path and the AliasFile.
 */
#include "module/settings/aliases.h"

#include <algorithm>
#include <map>

#include "host/base/file.h"
#include "host/base/path.h"
#include "host/commands/alias_file.h"
#include "host/ui/message_box.h"
#include "package/services/data_files.h"

namespace {

constexpr wchar_t kCategoryHeader[] = L";;";
constexpr wchar_t kAliasSeparator[] = L",\t\t*";
constexpr wchar_t kNoCommandName[] = L"无";
constexpr wchar_t kWrittenByPage[] = L"已修改,必须重新启动Varnel软件或\n在命令行输入reinit重新初始化PGP改动才能生效!";
constexpr wchar_t kWrittenByImport[] = L"已修改,必须重新启动Varnel软件或\n重新初始化PGP改动才能生效!";

CString Quoted(const CString& path) {
    return L"\"" + path + L"\"";
}

// One box reports either outcome, so callers just pass the result on.
bool WriteLines(const CString& path, const AliasFile& file, const CString& done) {
    // Each line is begun, not ended, by its break: the file starts with one and ends without. A link whose file is
    // gone is written through.
    const FileResult written = WriteText(MissingLinkedFile(path).value_or(path), Join(AliasFileLines(file), L"\r\n"));
    AfxMessageBox(written ? L"文件 " + Quoted(path) + L" " + done : written.error);
    return static_cast<bool>(written);
}

CString Sanitised(CString word) {
    word.Trim();
    return word;
}

bool HoldsControlCharacter(const CString& text) {
    return std::ranges::any_of(text, [](wchar_t c) { return c < L' ' || c == L'\x7f'; });
}

// What the written line would not read back as, an alias line of the file, is refused.
bool CanBeWritten(const CommandAlias& pair) {
    // A line break inside either word would spread the pair over two lines of the file.
    if (HoldsControlCharacter(pair.alias) || HoldsControlCharacter(pair.command)) return false;
    if (pair.alias.FindOneOf(L",，") >= 0) return false;
    // The trial line is put together as AliasFileLines does it: W and TWALL become W, a comma, two
    // tabs, an asterisk and TWALL. Both words must come back unchanged, or the next read would
    // yield a different pair.
    const auto read = ParseAliasLine(pair.alias + kAliasSeparator + pair.command);
    return read && read->alias == pair.alias && read->command == pair.command;
}

// Keeps a refused entry on one line of the message, as a line break inside it turns into a
// question mark.
CString Visible(CString text) {
    for (int i = 0; i < text.GetLength(); ++i)
        if (HoldsControlCharacter(CString(text[i]))) text.SetAt(i, L'?');
    return text;
}

// The imported aliases of each category name, in the order the names first come.
struct ImportedCategories {
    std::vector<AliasCategory> categories;
    std::vector<CString> refused;
};

ImportedCategories Imported(const std::vector<AliasCategoryOption>& options) {
    ImportedCategories result;
    for (const AliasCategoryOption& option : options) {
        // The name becomes a header line, which a line break would cut in two. The whole option is
        // passed over, its aliases included.
        if (HoldsControlCharacter(option.name)) {
            result.refused.push_back(Visible(option.name));
            continue;
        }
        auto category = std::ranges::find(result.categories, option.name, &AliasCategory::name);
        // insert returns the new element's position, so category is valid on both paths; after a
        // push_back that reallocates, it would dangle.
        if (category == result.categories.end()) category = result.categories.insert(category, {option.name, {}});
        const std::vector<CString> aliases = option.aliases.Split(L' ');
        const std::vector<CString> commands = option.commands.Split(L' ');
        for (std::size_t i = 0; i < aliases.size(); ++i) {
            // Words pair by position. An alias beyond the last command gets an empty one and is
            // skipped: aliases "W D" with commands "TWALL" give only W for TWALL.
            const CommandAlias pair{Sanitised(aliases[i]), i < commands.size() ? Sanitised(commands[i]) : CString()};
            if (pair.alias.IsEmpty() || pair.command.IsEmpty()) continue;
            if (CanBeWritten(pair))
                category->aliases.push_back(pair);
            else
                result.refused.push_back(Visible(option.name + L": " + pair.alias + L" " + pair.command));
        }
    }
    return result;
}

// The import takes the place of the first category of its name, and later repeats go: importing B
// into A, B, C, B leaves A, the new B, C.
void Replace(std::vector<AliasCategory>& categories, AliasCategory imported) {
    auto first = std::ranges::find(categories, imported.name, &AliasCategory::name);
    if (first == categories.end()) {
        categories.push_back(std::move(imported));
        return;
    }
    // Copied before the move, which may leave imported.name empty while the erasure below still
    // compares with it.
    const CString name = imported.name;
    *first = std::move(imported);
    // The address stays a valid test while elements shift: first is the earliest of its name, so
    // nothing before it is erased and it keeps its place.
    std::erase_if(categories, [&](const AliasCategory& c) { return c.name == name && &c != &*first; });
}

}  // namespace

std::optional<CString> FindAliasFile() {
    const std::optional<CString> path = KyvExport::FindFileOrLink(kAliasFileName);
    if (!path) AfxMessageBox(Format(L"对不起，没有发现%s文件！", kAliasFileName));
    return path;
}

// The header test comes first, so a line that starts with ;; never reaches ParseAliasLine. Blank
// lines are dropped, since AliasFileLines puts its own before each header.
AliasFile AliasFileFromLines(const std::vector<CString>& lines) {
    AliasFile file;
    for (const CString& line : lines) {
        if (line.StartsWith(kCategoryHeader)) {
            file.categories.push_back({line.Mid(2), {}});
        } else if (const auto pair = ParseAliasLine(line)) {
            if (file.categories.empty()) file.categories.push_back({kFirstAliasCategory, {}});
            file.categories.back().aliases.push_back({pair->alias, pair->command});
        } else if (!line.Trimmed().IsEmpty()) {
            file.keptLines.push_back(line);
        }
    }
    return file;
}

// One category ACAD with W for TWALL and no kept lines gives two empty lines, ;;ACAD and the alias
// line. A category without aliases still gets its header.
std::vector<CString> AliasFileLines(const AliasFile& file) {
    std::vector<CString> lines{L""};
    lines.insert(lines.end(), file.keptLines.begin(), file.keptLines.end());
    for (const AliasCategory& category : file.categories) {
        lines.insert(lines.end(), {L"", kCategoryHeader + category.name});
        for (const CommandAlias& pair : category.aliases)
            if (!pair.alias.IsEmpty() && !pair.command.IsEmpty())
                lines.push_back(pair.alias + kAliasSeparator + pair.command);
    }
    return lines;
}

std::optional<AliasFile> ReadAliasFile(const CString& path, bool* shownDefaults) {
    bool defaults = false;
    const auto lines = shownDefaults ? ReadLinesToEdit(path, defaults) : ReadTextLines(path);
    // Set before the failure check, so the caller's flag holds this call's result even when
    // nothing is returned.
    if (shownDefaults) *shownDefaults = defaults;
    if (!lines) {
        AfxMessageBox(L"打开文件 " + Quoted(path) + L" 失败");
        return std::nullopt;
    }
    return AliasFileFromLines(*lines);
}

bool WriteAliasFile(const CString& path, const AliasFile& file) {
    return WriteLines(path, file, kWrittenByPage);
}

std::optional<std::vector<AliasCategoryOption>> ExportAliasCategories(const CommandTable& commands) {
    // Goes round FindAliasFile and its message, because a missing file is an ordinary outcome for
    // an export.
    const std::optional<CString> path = KyvExport::FindFile(kAliasFileName);
    if (!path) return std::nullopt;
    const std::optional<AliasFile> file = ReadAliasFile(*path);
    if (!file) return std::nullopt;

    struct Words {
        std::vector<CString> aliases, commands, comments;
    };
    std::map<CString, Words> byName;
    for (const AliasCategory& category : file->categories) {
        // Categories that repeat a name meet in one entry here, and the map's order is what sorts
        // the result.
        auto& words = byName[category.name];
        for (const CommandAlias& pair : category.aliases) {
            if (pair.alias.Contains(L" ") || pair.command.Contains(L" ")) continue;
            const auto record = std::ranges::find(commands.records, pair.command, &CToolbarData::command);
            CString comment = record != commands.records.end() ? record->name : CString();
            // The lists are split at blanks, so a name of two words must become one, and an empty
            // name needs a placeholder; otherwise the later comments would slip to the wrong
            // commands.
            comment.Remove(L' ');
            words.aliases.push_back(pair.alias);
            words.commands.push_back(pair.command);
            words.comments.push_back(comment.IsEmpty() ? CString(kNoCommandName) : comment);
        }
    }
    std::vector<AliasCategoryOption> options;
    for (const auto& [name, words] : byName)
        options.push_back({name, Join(words.aliases, L" "), Join(words.commands, L" "), Join(words.comments, L" ")});
    return options;
}

bool ImportAliasCategories(const std::vector<AliasCategoryOption>& options) {
    const std::optional<CString> path = FindAliasFile();
    std::optional<AliasFile> file = path ? ReadAliasFile(*path) : std::nullopt;
    if (!file) return false;
    ImportedCategories imported = Imported(options);
    // Refusals are told but do not stop the import; the accepted pairs are still written.
    if (!imported.refused.empty())
        AfxMessageBox(L"以下命令别名含有控制字符或逗号，没有写入：\n" + Join(imported.refused, L"\n"));
    for (AliasCategory& category : imported.categories)
        Replace(file->categories, std::move(category));
    return WriteLines(*path, *file, kWrittenByImport);
}
