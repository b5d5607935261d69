// Reading and writing whole files, as bytes or as lines. A write never damages the file that it replaces.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/base/code_page.h"
#include "host/base/wide_string.h"

// True on success. Otherwise `error` is a message for the user that names the file and the reason.
struct FileResult {
    CString error;
    explicit operator bool() const { return error.IsEmpty(); }
};

// The reason that an errno value stands for, in words for the user.
CString DescribeSystemError(int errorNumber);

// With Keep, the replaced file stays under its name with the extension ".bak".
enum class Backup { None, Keep };

// Nothing when the file cannot be read; `error`, when given, then gets the message for the user.
std::optional<std::string> ReadWholeFile(const CString& path, CString* error = nullptr);

// Writes a file in pieces beside its target; Commit renames it over the target. Without a successful Commit the target
// is untouched and nothing is left behind, except by a process that is killed: the next write of the same target takes
// its hidden file over. A read-only target is refused; permissions and symbolic links are kept.
class SafeFileWriter {
public:
    explicit SafeFileWriter(const CString& path, Backup backup = Backup::None);
    ~SafeFileWriter();
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    // Unbuffered, so pass large pieces. The first failure is kept for Commit to report.
    void Write(std::string_view bytes);
    [[nodiscard]] FileResult Commit();

private:
    void Check(bool succeeded);
    void KeepBackup();

    CString path_;
    Backup backup_;
    std::string target_;
    std::string temporary_;
    int descriptor_ = -1;
    int errorNumber_ = 0;
    CString reason_;      // when the error number alone would not say it
    CString failedPath_;  // when it is not the target, but its backup
};

// Removes the hidden files that killed saves and plots left in the folder; a save that is under way keeps its own.
// Every save does it, and so does opening a drawing.
void RemoveLeftoverTemporaries(const CString& folder);

[[nodiscard]] FileResult WriteWholeFile(const CString& path, std::string_view bytes, Backup backup = Backup::None);
[[nodiscard]] FileResult CopyWholeFile(const CString& from, const CString& to);

// The lines without their ends (CR LF, LF or CR alone), empty ones included. A UTF-8 byte order mark overrides
// `codePage`.
std::optional<std::vector<CString>> ReadTextLines(const CString& path, int codePage = kCodePageChinese);
// The same for text in hand: a last line without its end is a line, a line end at the end adds none.
std::vector<CString> SplitTextLines(const CString& text);

// Ends every line with CR LF. Text that the code page cannot hold is saved as UTF-8 with a byte order mark instead.
[[nodiscard]] FileResult WriteTextLines(const CString& path, const std::vector<CString>& lines,
                                        int codePage = kCodePageChinese);
// The text as it stands, with no line end added; as UTF-8 with a byte order mark where the code page cannot hold it.
[[nodiscard]] FileResult WriteText(const CString& path, const CString& text, int codePage = kCodePageChinese);
