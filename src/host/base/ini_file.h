// Files of "[section]" and "key=value" lines in code page 936. Sections and keys ignore letter case.
#pragma once

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "host/base/file.h"
#include "host/base/wide_string.h"

// A file held in memory. Saving keeps its comments and its order.
class IniFile {
public:
    // A missing file is an empty one.
    explicit IniFile(const CString& path);

    // Values come without surrounding blanks and without one surrounding pair of double quotes.
    std::optional<CString> Find(const CString& section, const CString& key) const;
    CString GetString(const CString& section, const CString& key, const CString& fallback = CString()) const;
    // The fallback for a missing or empty value; otherwise its leading digits, or 0.
    int GetInt(const CString& section, const CString& key, int fallback = 0) const;
    // The keys and values of a section in file order.
    std::vector<std::pair<CString, CString>> Entries(const CString& section) const;

    // Line breaks in a value become blanks.
    void Set(const CString& section, const CString& key, const CString& value);
    void Set(const CString& section, const CString& key, int value);
    // Fails, rather than replace it, when the file existed but could not be read.
    FileResult Save() const;

private:
    std::optional<std::pair<std::size_t, std::size_t>> SectionLines(const CString& section) const;

    CString path_;
    std::vector<CString> lines_;
    bool unreadable_ = false;
};
