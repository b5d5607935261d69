// The file that keeps a library's drawings (".DWB") or slides (".SLB"), each under its key. See docs/libraries.md.
#pragma once

#include <map>
#include <string>

#include "host/base/file.h"

class LibraryArchive {
public:
    // Reads the whole file. One that does not exist is an empty archive.
    explicit LibraryArchive(const CString& path);

    // Fails when the file is unreadable or damaged. Such an archive has no entries and is never written.
    const FileResult& State() const { return state_; }
    // Keys ignore case. Null when there is no such entry.
    const std::string* Find(const CString& key) const;
    // Eight digits, above all that are in use.
    CString GetNextItem() const;
    // Adds or replaces an entry and writes the file.
    [[nodiscard]] FileResult Append(const CString& key, const std::string& bytes);

private:
    bool Parse(std::string_view bytes);

    CString path_;
    FileResult state_;
    std::map<CString, std::string, LessNoCase> entries_;
};

// The message for a library file that makes no sense.
CString DamagedLibraryMessage(const CString& path);
