/*
 * Holds a whole library file in memory as a map from key to bytes; Append changes the map and
 * writes the file anew from it. The file is a signature line, then for each entry a line with key
 * and size, the bytes and a line break, and at last an end line.
 */
#include "package/library/archive.h"

#include <algorithm>

#include "host/base/path.h"

namespace {

constexpr std::string_view kSignature = "varnel-archive 1\n";
constexpr std::string_view kEnd = "end\n";

}  // namespace

LibraryArchive::LibraryArchive(const CString& path) : path_(path) {
    if (!FileExists(path)) return;
    const auto bytes = ReadWholeFile(path, &state_.error);
    if (!bytes || Parse(*bytes)) return;
    // Parse may have stored some entries before it met the damage.
    entries_.clear();
    state_.error = DamagedLibraryMessage(path);
}

bool LibraryArchive::Parse(std::string_view bytes) {
    if (!bytes.starts_with(kSignature)) return false;
    bytes.remove_prefix(kSignature.size());
    while (bytes != kEnd) {
        const size_t lineEnd = bytes.find('\n');
        if (lineEnd == bytes.npos) return false;
        const std::vector<CString> heading = CString::FromUtf8(bytes.substr(0, lineEnd)).Tokens();
        bytes.remove_prefix(lineEnd + 1);
        const int size = heading.size() == 2 ? heading[1].ParseInt().value_or(-1) : -1;
        // For the heading "00000001 5" followed by "hello", bytes[5] must be the line break, and
        // six characters are then dropped. A size that runs past the end is refused.
        if (size < 0 || size >= std::ssize(bytes) || bytes[size] != '\n') return false;
        entries_[heading[0]] = bytes.substr(0, size);
        bytes.remove_prefix(size + 1);
    }
    return true;
}

const std::string* LibraryArchive::Find(const CString& key) const {
    const auto found = entries_.find(key);
    return found == entries_.end() ? nullptr : &found->second;
}

CString LibraryArchive::GetNextItem() const {
    long long highest = 0;
    // Keys that are not numbers count as 0. After 00000007 comes 00000008, and an empty archive
    // starts at 00000001.
    for (const auto& [key, bytes] : entries_)
        highest = std::max<long long>(highest, key.ParseInt().value_or(0));
    return Format(L"%08d", highest + 1);
}

FileResult LibraryArchive::Append(const CString& key, const std::string& bytes) {
    // Writing after a failed load would replace the file with just the new entry.
    if (!state_) return state_;
    entries_[key] = bytes;
    std::string file(kSignature);
    for (const auto& [name, contents] : entries_)
        file += name.Utf8() + ' ' + std::to_string(contents.size()) + '\n' + contents + '\n';
    file += kEnd;
    return WriteWholeFile(path_, file);
}

CString DamagedLibraryMessage(const CString& path) {
    return Format(L"图库文件 %s 已损坏。", path);
}
