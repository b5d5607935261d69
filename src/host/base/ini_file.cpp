/*
 * Keeps the file as its raw lines and parses them anew on every lookup, so lines that are neither
 * heading nor entry survive a save untouched. Reads narrow down from a section's line range to its
 * entries and then to one key. Set edits the lines in memory by the same parsing rules, and the
 * disk changes only on Save.
 */
#include "host/base/ini_file.h"

#include "host/base/path.h"

namespace {

// Text after the first ']' is ignored: "[ Main ] x" gives "Main". "[]" is a heading too, with an
// empty name.
std::optional<CString> SectionName(const CString& line) {
    const CString text = line.Trimmed();
    const int close = text.Find(L']');
    if (text[0] != L'[' || close < 0) return std::nullopt;
    return text.Mid(1, close - 1).Trimmed();
}

std::optional<std::pair<CString, CString>> KeyAndValue(const CString& line) {
    const CString text = line.Trimmed();
    const int equals = text.Find(L'=');
    // Rejects a line without '=' (-1) and one with an empty key (0). The first '=' splits, so
    // "a=b=c" is key "a" with value "b=c".
    if (text[0] == L';' || equals <= 0) return std::nullopt;
    CString value = text.Mid(equals + 1).Trimmed();
    // The length test keeps a lone quote, which both starts and ends with one.
    if (value.GetLength() >= 2 && value.StartsWith(L"\"") && value.EndsWith(L"\""))
        value = value.Mid(1, value.GetLength() - 2);
    return std::pair(text.Left(equals).Trimmed(), value);
}

CString EntryLine(const CString& key, CString value) {
    value.Replace(L'\r', L' ');
    value.Replace(L'\n', L' ');
    // Quotes protect what KeyAndValue would strip: "x" in quotes is written as ""x"", and reading
    // takes off just the outer pair.
    const bool needsQuotes = value != value.Trimmed() || value.StartsWith(L"\"");
    return Format(needsQuotes ? L"%s=\"%s\"" : L"%s=%s", key, value);
}

}  // namespace

IniFile::IniFile(const CString& path) : path_(path) {
    // A missing file leaves unreadable_ false, so Save may create it.
    if (auto lines = ReadTextLines(path))
        lines_ = std::move(*lines);
    else
        unreadable_ = FileExists(path);
}

// From the line after the section's heading to the next heading.
std::optional<std::pair<std::size_t, std::size_t>> IniFile::SectionLines(const CString& section) const {
    for (std::size_t heading = 0; heading < lines_.size(); ++heading) {
        const auto name = SectionName(lines_[heading]);
        if (!name || !name->EqualsNoCase(section)) continue;
        std::size_t end = heading + 1;
        while (end < lines_.size() && !SectionName(lines_[end]))
            ++end;
        return std::pair(heading + 1, end);
    }
    return std::nullopt;
}

std::vector<std::pair<CString, CString>> IniFile::Entries(const CString& section) const {
    std::vector<std::pair<CString, CString>> entries;
    const auto [first, end] = SectionLines(section).value_or(std::pair(0, 0));
    for (std::size_t line = first; line < end; ++line)
        if (const auto entry = KeyAndValue(lines_[line])) entries.push_back(*entry);
    return entries;
}

std::optional<CString> IniFile::Find(const CString& section, const CString& key) const {
    // Of duplicate keys the first wins, and Set replaces that same one.
    for (const auto& [name, value] : Entries(section))
        if (name.EqualsNoCase(key)) return value;
    return std::nullopt;
}

CString IniFile::GetString(const CString& section, const CString& key, const CString& fallback) const {
    return Find(section, key).value_or(fallback);
}

int IniFile::GetInt(const CString& section, const CString& key, int fallback) const {
    const CString value = GetString(section, key);
    return value.IsEmpty() ? fallback : value.ToInt();
}

void IniFile::Set(const CString& section, const CString& key, const CString& value) {
    const auto range = SectionLines(section);
    if (!range) {
        lines_.push_back(Format(L"[%s]", section));
        lines_.push_back(EntryLine(key, value));
        return;
    }
    std::size_t afterLastEntry = range->first;
    for (std::size_t line = range->first; line < range->second; ++line) {
        const auto entry = KeyAndValue(lines_[line]);
        if (!entry) continue;
        if (entry->first.EqualsNoCase(key)) {
            lines_[line] = EntryLine(entry->first, value);
            return;
        }
        afterLastEntry = line + 1;
    }
    lines_.insert(lines_.begin() + afterLastEntry, EntryLine(key, value));
}

void IniFile::Set(const CString& section, const CString& key, int value) {
    Set(section, key, Format(L"%d", value));
}

FileResult IniFile::Save() const {
    if (unreadable_) return {Format(L"无法读取文件 %s，修改没有保存。", path_)};
    return WriteTextLines(path_, lines_);
}
