/*
 * Collects the data files that could not be read, so that the user gets one message instead of
 * many. Notes count only between BeginGatheringUnreadableFiles and TakeUnreadableFilesMessage,
 * which share one static list; outside that span a note returns false and is dropped.
 * TextFileDamage finds the reason for a single file and leaves the list alone.
 */
#include "host/base/unreadable_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "host/base/code_page.h"
#include "host/base/file.h"
#include "host/base/home.h"
#include "host/base/path.h"
#include "host/base/settings.h"

namespace {

struct Noted {
    CString path;
    CString sentence;
};

struct Gathering {
    bool open = false;
    std::vector<Noted> files;
};

Gathering& TheGathering() {
    static Gathering gathering;
    return gathering;
}

// U+FFFD is Unicode's replacement for undecodable input. Control characters other than tab and
// line breaks, zero included, also mark a file as not text.
bool IsText(const CString& text) {
    return std::ranges::none_of(text, [](wchar_t c) {
        return c == 0xFFFD || c == 0x7F || (c < 0x20 && c != L'\t' && c != L'\r' && c != L'\n');
    });
}

}  // namespace

void BeginGatheringUnreadableFiles() {
    // Must come before the notes below, which a closed gathering would drop. It also clears an
    // earlier list.
    TheGathering() = {.open = true};
    // The home's own files were read before: the home as it was made, the settings when the first one is asked for.
    for (const auto& [path, reason] : UnreadableHomeFiles())
        NoteUnreadableFile(path, reason);
    if (const CString damage = SettingsFileDamage(); !damage.IsEmpty()) NoteUnreadableFile(SettingsFilePath(), damage);
}

bool NoteUnreadableFileInWords(const CString& path, const CString& sentence) {
    Gathering& gathering = TheGathering();
    if (!gathering.open) return false;
    const auto same = [&](const Noted& noted) { return IsSamePath(noted.path, path); };
    // A file noted twice, even under another spelling, keeps its first sentence; the result is
    // still true.
    if (std::ranges::none_of(gathering.files, same)) gathering.files.push_back({path, sentence});
    return true;
}

bool NoteUnreadableFile(const CString& path, const CString& reason) {
    return NoteUnreadableFileInWords(path, Format(L"%s：%s", path, reason));
}

CString TakeUnreadableFilesMessage() {
    Gathering gathering = std::move(TheGathering());
    // Moving empties the list but leaves `open` as it was, so this assignment is what closes the
    // gathering.
    TheGathering() = {};
    if (gathering.files.empty()) return {};
    CString message = L"以下数据文件无法读取，现使用默认设置。文件保持原样，保存该项设置时才会重写：";
    for (const Noted& noted : gathering.files) {
        CString sentence = noted.sentence;
        sentence.Trim();
        message << L"\n  " << sentence;
    }
    return message;
}

CString TextFileDamage(const CString& path, LastLine last, int codePage) {
    namespace fs = std::filesystem;
    const std::string native = NativePath(path);
    struct stat status;
    // stat follows a link and lstat does not, so this is a link that is there but leads nowhere.
    if (stat(native.c_str(), &status) != 0 && lstat(native.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
        std::error_code error;
        return Format(L"这是指向 %s 的符号链接，而该文件不存在",
                      CString::FromUtf8(fs::read_symlink(native, error).string()));
    }
    CString error;
    const auto bytes = ReadWholeFile(path, &error);
    // Keeps what follows the first full-width colon from index path.GetLength() on. Without one,
    // -1 + 1 is 0 and the whole error stays.
    if (!bytes) return error.Mid(error.Find(L'：', path.GetLength()) + 1);
    const CString text = DecodeFileText(*bytes, codePage);
    if (CString(text).Trimmed().IsEmpty()) return L"文件是空的";
    if (!IsText(text)) return L"含有不是文字的字节";
    if (last == LastLine::Ended && !bytes->ends_with('\n')) return L"末行不完整，文件可能被截断";
    return {};
}
