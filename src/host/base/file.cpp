#include "host/base/file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "host/base/path.h"

namespace fs = std::filesystem;

namespace {

constexpr mode_t kNewFileMode = 0666;  // narrowed by the user's umask

// The hidden name beside `target` under which it is written. It follows from the target alone, so that what a killed
// save left is taken over by the next save of the same file instead of staying for good. A name too long to take the
// additions gives way to a number made from it, so that every file that can be named can be written.
constexpr std::string_view kSuffix = ".varnel.tmp";

std::string TemporaryBeside(const std::string& target) {
    constexpr std::size_t kLongestName = 255;  // bytes, on the usual file systems
    const fs::path path(target);
    std::string name = path.filename().string();
    if (1 + name.size() + kSuffix.size() > kLongestName) {
        std::uint64_t hash = 14695981039346656037u;  // FNV-1a: the same in every run
        for (const unsigned char byte : name)
            hash = (hash ^ byte) * 1099511628211u;
        char number[17];
        std::snprintf(number, sizeof number, "%016llx", static_cast<unsigned long long>(hash));
        name = number;
    }
    return path.parent_path() / ("." + name + std::string(kSuffix));
}

// Opens the temporary file empty, and holds a lock on it until the descriptor is closed, so that two saves of one file
// at the same moment do not write into each other. -1 with errno set on failure.
int OpenTemporary(const std::string& path) {
    constexpr int kAttempts = 3;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, kNewFileMode);
        if (descriptor < 0) return -1;
        if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
            close(descriptor);
            errno = EBUSY;
            return -1;
        }
        // The save that held the lock before may have renamed the file into place meanwhile: then start anew.
        struct stat opened, named;
        const bool isStill = fstat(descriptor, &opened) == 0 && lstat(path.c_str(), &named) == 0 &&
                             opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
        if (isStill && S_ISREG(opened.st_mode) && ftruncate(descriptor, 0) == 0) return descriptor;
        close(descriptor);
    }
    errno = EBUSY;
    return -1;
}

// The error number, or 0. Devices and pipes are refused, because they may never end.
int ReadAll(int descriptor, std::string& bytes) {
    struct stat status;
    if (fstat(descriptor, &status) != 0) return errno;
    if (!S_ISREG(status.st_mode)) return S_ISDIR(status.st_mode) ? EISDIR : ENODEV;
    bytes.resize(status.st_size);
    std::size_t length = 0;
    while (length < bytes.size()) {
        const ssize_t count = read(descriptor, &bytes[length], bytes.size() - length);
        if (count == 0) break;
        if (count < 0 && errno != EINTR) return errno;
        if (count > 0) length += count;
    }
    bytes.resize(length);
    return 0;
}

}  // namespace

CString DescribeSystemError(int errorNumber) {
    switch (errorNumber) {
        case ENOENT:
        case ENOTDIR:
            return L"文件或文件夹不存在";
        case EACCES:
        case EPERM:
        case EROFS:
            return L"只读或没有权限";
        case ENOSPC:
        case EDQUOT:
            return L"磁盘空间不足";
        case EISDIR:
            return L"这是一个文件夹";
        case EBUSY:
            return L"另一个程序正在保存该文件";
        case ENODEV:
            return L"这是设备或其他特殊文件，不是普通文件";
        case ENAMETOOLONG:
            return L"文件名太长";
        case ELOOP:
            return L"符号链接的层次过多";
        case EFBIG:
            return L"文件太大";
        case EIO:
            return L"读写磁盘时出错";
        case EINVAL:
            return L"文件名无效";
        default:
            return Format(L"系统错误 %d（%s）", errorNumber, CString::FromUtf8(std::strerror(errorNumber)));
    }
}

std::optional<std::string> ReadWholeFile(const CString& path, CString* error) {
    std::string bytes;
    const int descriptor = open(NativePath(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    const int errorNumber = descriptor < 0 ? errno : ReadAll(descriptor, bytes);
    if (descriptor >= 0) close(descriptor);
    if (errorNumber == 0) return bytes;
    if (error) *error = Format(L"无法读取文件 %s：%s", path, DescribeSystemError(errorNumber));
    return std::nullopt;
}

namespace {

// A save holds the lock on its hidden file from its creation until it is renamed into place; a file that nobody locks
// and that has not been written for a while is what a killed save or plot left.
void RemoveIfLeftOver(const fs::path& path) {
    constexpr auto kQuiet = std::chrono::seconds(2);
    const int descriptor = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return;
    struct stat opened, named;
    const bool idle =
        flock(descriptor, LOCK_EX | LOCK_NB) == 0 && fstat(descriptor, &opened) == 0 && S_ISREG(opened.st_mode) &&
        std::chrono::system_clock::now().time_since_epoch() - std::chrono::seconds(opened.st_mtim.tv_sec) >= kQuiet;
    if (idle && lstat(path.c_str(), &named) == 0 && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
        unlink(path.c_str());
    close(descriptor);
}

}  // namespace

void RemoveLeftoverTemporaries(const CString& folder) {
    std::error_code error;
    for (fs::directory_iterator entry(NativePath(folder.IsEmpty() ? CString(L".") : folder), error), end; entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (name.starts_with('.') && name.ends_with(kSuffix) && entry->is_regular_file(error) &&
            !entry->is_symlink(error))
            RemoveIfLeftOver(entry->path());
    }
}

namespace {

// The folder that a path names a file in.
CString FolderOf(const std::string& path) {
    return CString::FromUtf8(fs::path(path).parent_path().string());
}

}  // namespace

SafeFileWriter::SafeFileWriter(const CString& path, Backup backup)
    : path_(path), backup_(backup), target_(NativePath(path)) {
    if (PathFileName(path).IsEmpty()) {
        errorNumber_ = EISDIR;
        reason_ = L"这是文件夹的路径，没有文件名";
        return;
    }
    struct stat status;
    const bool replacing = stat(target_.c_str(), &status) == 0;
    if (!replacing && lstat(target_.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
        errorNumber_ = ENOENT;
        std::error_code error;
        const CString points = CString::FromUtf8(fs::read_symlink(target_, error).string());
        reason_ = Format(L"这是指向 %s 的符号链接，而该文件不存在", points);
        return;
    }
    if (replacing) {
        std::error_code error;
        target_ = fs::canonical(target_, error);
        errorNumber_ = error.value();
        if (!IsWritable(path)) errorNumber_ = EACCES;
        if (!S_ISREG(status.st_mode)) errorNumber_ = S_ISDIR(status.st_mode) ? EISDIR : ENODEV;
        if (errorNumber_) return;
    }
    RemoveLeftoverTemporaries(FolderOf(target_));
    temporary_ = TemporaryBeside(target_);
    descriptor_ = OpenTemporary(temporary_);
    Check(descriptor_ >= 0);
    if (descriptor_ < 0) temporary_.clear();  // another save's
    // Not checked: some file systems have no permissions, and the contents matter more.
    if (replacing && descriptor_ >= 0) fchmod(descriptor_, status.st_mode & ACCESSPERMS);
}

// Unlinked while still locked, so that no other save takes it over meanwhile.
SafeFileWriter::~SafeFileWriter() {
    if (!temporary_.empty()) unlink(temporary_.c_str());
    if (descriptor_ >= 0) close(descriptor_);
}

void SafeFileWriter::Check(bool succeeded) {
    if (!succeeded && !errorNumber_) errorNumber_ = errno;
}

void SafeFileWriter::Write(std::string_view bytes) {
    while (!errorNumber_ && !bytes.empty()) {
        const ssize_t count = write(descriptor_, bytes.data(), bytes.size());
        Check(count >= 0 || errno == EINTR);
        if (count > 0) bytes.remove_prefix(count);
    }
}

// The target keeps its name throughout, so that there is no moment without it.
void SafeFileWriter::KeepBackup() {
    // Beside the file that is replaced, which may lie elsewhere than a symbolic link that names it.
    const CString replaced = CString::FromUtf8(target_);
    const std::string backup = NativePath(ReplaceExtension(replaced, L".bak"));
    if (!FileExists(replaced) || HasExtension(replaced, L".bak")) return;
    const std::string copy = TemporaryBeside(backup);
    unlink(copy.c_str());  // left by a killed save
    std::error_code error;
    if (link(target_.c_str(), copy.c_str()) != 0) fs::copy_file(target_, copy, error);
    errorNumber_ = error.value();
    if (!errorNumber_) Check(rename(copy.c_str(), backup.c_str()) == 0);
    if (errorNumber_) failedPath_ = CString::FromUtf8(backup);
    unlink(copy.c_str());
}

// The descriptor, and with it the lock, is closed only once the file is in place.
FileResult SafeFileWriter::Commit() {
    if (descriptor_ >= 0) Check(fsync(descriptor_) == 0 || errno == EINVAL);
    if (!errorNumber_ && backup_ == Backup::Keep) KeepBackup();
    if (!errorNumber_) Check(rename(temporary_.c_str(), target_.c_str()) == 0);
    if (descriptor_ >= 0) {
        Check(close(descriptor_) == 0);
        descriptor_ = -1;
    }
    if (errorNumber_) {
        const CString& file = failedPath_.IsEmpty() ? path_ : failedPath_;
        return {Format(L"无法写入文件 %s：%s", file, reason_.IsEmpty() ? DescribeSystemError(errorNumber_) : reason_)};
    }
    temporary_.clear();
    return {};
}

FileResult WriteWholeFile(const CString& path, std::string_view bytes, Backup backup) {
    SafeFileWriter writer(path, backup);
    writer.Write(bytes);
    return writer.Commit();
}

FileResult CopyWholeFile(const CString& from, const CString& to) {
    FileResult result;
    const auto bytes = ReadWholeFile(from, &result.error);
    return bytes ? WriteWholeFile(to, *bytes) : result;
}

std::optional<std::vector<CString>> ReadTextLines(const CString& path, int codePage) {
    const auto bytes = ReadWholeFile(path);
    if (!bytes) return std::nullopt;
    return SplitTextLines(DecodeFileText(*bytes, codePage));
}

std::vector<CString> SplitTextLines(const CString& text) {
    // Files edited by hand may end their lines with CR alone, or mix the three kinds of line end.
    std::vector<CString> lines;
    int start = 0;
    for (int at = 0; at < text.GetLength(); ++at) {
        const wchar_t c = text[at];
        if (c != L'\r' && c != L'\n') continue;
        lines.push_back(text.Mid(start, at - start));
        if (c == L'\r' && at + 1 < text.GetLength() && text[at + 1] == L'\n') ++at;
        start = at + 1;
    }
    if (start < text.GetLength()) lines.push_back(text.Mid(start));
    return lines;
}

FileResult WriteTextLines(const CString& path, const std::vector<CString>& lines, int codePage) {
    CString text;
    for (const CString& line : lines)
        text << line << L"\r\n";
    return WriteText(path, text, codePage);
}

FileResult WriteText(const CString& path, const CString& text, int codePage) {
    const std::string bytes = EncodeText(text, codePage);
    const bool complete = DecodeText(bytes, codePage) == text;
    return WriteWholeFile(path, complete ? bytes : std::string(kByteOrderMark) + text.Utf8());
}
