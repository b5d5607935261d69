/*
 * Translates between the program's path texts and the file system's UTF-8 bytes. The calls that
 * ask about a given path on disk first pass it through NativePath, which turns the separators and
 * finds the real letter case; the splitting and joining calls work on the text and never look at
 * the disk. The std::filesystem calls that query the disk get an error_code, so a failure shows as
 * false, an empty result or a fallback, not as an exception.
 */
#include "host/base/path.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string_view>

namespace fs = std::filesystem;

namespace {

CString WithSlashes(CString path) {
    path.Replace(L'\\', L'/');
    return path;
}

CString TextOf(const fs::path& path) {
    return CString::FromUtf8(path.native());
}

// Joining with an empty name adds the final separator where it is missing: "/tmp" becomes "/tmp/",
// and "/tmp/" stays.
CString FolderText(const fs::path& folder) {
    return TextOf(folder / "");
}

// access follows symbolic links, so a link whose file is gone counts as missing.
bool Exists(const fs::path& path) {
    return access(path.c_str(), F_OK) == 0;
}

// Sorted, so that a listing is always in the same order.
std::vector<fs::path> NamesIn(const fs::path& folder) {
    std::vector<fs::path> names;
    std::error_code error;
    // An empty path means the working folder, which the iterator knows only as ".". After an error
    // the iterator equals `end`, so a folder that cannot be opened lists as empty.
    for (fs::directory_iterator entry(folder.empty() ? "." : folder, error), end; entry != end; entry.increment(error))
        names.push_back(entry->path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

bool IsAscii(std::string_view bytes) {
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// Does not depend on the C locale, and leaves the bytes of multibyte UTF-8 characters alone.
char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameBytesNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    return true;
}

// As CString::EqualsNoCase, which folds the ASCII letters alone. Every name of the folder is compared with a name that
// is missing, so an ASCII name, which only an ASCII name can match, is compared by its bytes.
bool SameNameNoCase(std::string_view candidate, std::string_view wanted, bool wantedIsAscii) {
    if (SameBytesNoCase(candidate, wanted)) return true;
    return !wantedIsAscii && CString::FromUtf8(candidate).EqualsNoCase(CString::FromUtf8(wanted));
}

// Of the names that differ from it only in case, the least, so that the choice is always the same.
fs::path NameOnDisk(const fs::path& folder, const fs::path& name) {
    if (Exists(folder / name)) return name;
    const bool ascii = IsAscii(name.native());
    std::optional<fs::path> found;
    std::error_code error;
    for (fs::directory_iterator entry(folder.empty() ? "." : folder, error), end; entry != end;
         entry.increment(error)) {
        const std::string& path = entry->path().native();
        // A view into the entry's own path, which lasts until the iterator moves on; a match is
        // therefore copied into `found`.
        const std::string_view candidate = std::string_view(path).substr(path.rfind('/') + 1);
        if (SameNameNoCase(candidate, name.native(), ascii) && (!found || fs::path(candidate) < *found))
            found = fs::path(candidate);
    }
    // A name without a match stays as given, so the path of a file yet to be created keeps the
    // caller's spelling.
    return found.value_or(name);
}

}  // namespace

std::string NativePath(const CString& path) {
    const fs::path given = WithSlashes(path).Utf8();
    // Spares the walk below, which may list a folder for each name.
    if (Exists(given)) return given;
    fs::path resolved;
    // Each name is looked up in the folder resolved so far, so a wrong case early in the path does
    // not hide what follows. With data/plan.dxf on disk, "Data\Plan.DXF" resolves to "data" and
    // then to "data/plan.dxf". Below a missing folder nothing can be listed, and the remaining
    // names are kept.
    for (const fs::path& name : given)
        resolved /= NameOnDisk(resolved, name);
    return resolved;
}

CString ResolvePath(const CString& path) {
    return CString::FromUtf8(NativePath(path));
}

CString PathFolder(const CString& path) {
    const CString slashed = WithSlashes(path);
    // Without a separator ReverseFind gives -1, so Left(0) returns an empty folder.
    return slashed.Left(slashed.ReverseFind(L'/') + 1);
}

CString PathFileName(const CString& path) {
    // WithSlashes replaces one character by one, so the folder's length also fits the unchanged
    // path.
    return path.Mid(PathFolder(path).GetLength());
}

CString PathTitle(const CString& path) {
    const CString name = PathFileName(path);
    // Only the last dot counts: "a.b.dxf" has the title "a.b", and ".dxf" has an empty title and
    // the extension ".dxf".
    const int dot = name.ReverseFind(L'.');
    return dot < 0 ? name : name.Left(dot);
}

CString PathExtension(const CString& path) {
    return PathFileName(path).Mid(PathTitle(path).GetLength());
}

CString ReplaceExtension(const CString& path, const CString& extension) {
    return PathFolder(path) + PathTitle(path) + extension;
}

bool HasExtension(const CString& path, const CString& extension) {
    return PathExtension(path).EqualsNoCase(extension);
}

CString JoinPath(const CString& folder, const CString& name) {
    return TextOf(fs::path(WithSlashes(folder).Utf8()) / WithSlashes(name).Utf8());
}

CString AbsolutePath(const CString& path) {
    std::error_code error;
    // An absolute right side replaces the working folder, so both kinds of path take this one
    // expression. ".." is folded in the text, without following symbolic links.
    return TextOf((fs::current_path(error) / NativePath(path)).lexically_normal());
}

CString RelativePath(const CString& path, const CString& folder) {
    // Both sides are made absolute first, as a relative and an absolute path have no way between
    // them: "/a/b/x.dxf" from "/a/c" is "../b/x.dxf".
    return TextOf(fs::path(AbsolutePath(path).Utf8()).lexically_relative(AbsolutePath(folder).Utf8()));
}

std::optional<CString> MissingLinkedFile(const CString& path) {
    constexpr int kDeepestChain = 40;  // as the system allows
    fs::path file = NativePath(path);
    std::error_code error;
    // Goes on only for a link whose target does not exist. A ring of links makes fs::exists report
    // an error, which also ends here.
    if (!fs::is_symlink(file, error) || fs::exists(file, error) || error) return std::nullopt;
    // A chain of links ends in the last one's file.
    for (int depth = 0; depth < kDeepestChain && fs::is_symlink(file, error); ++depth) {
        const fs::path target = fs::read_symlink(file, error);
        if (error) return std::nullopt;
        // A relative target counts from the folder of its link, not from the working folder:
        // "/a/link" to "../b/x.dxf" gives "/b/x.dxf". An absolute target replaces the folder.
        file = (file.parent_path() / target).lexically_normal();
    }
    if (fs::is_symlink(file, error)) return std::nullopt;
    return CString::FromUtf8(file.string());
}

bool IsSamePath(const CString& first, const CString& second) {
    const fs::path a = NativePath(first);
    const fs::path b = NativePath(second);
    std::error_code error;
    // Compares the files themselves, so a link and its target are the same. If either is missing,
    // only the texts can be compared, without regard to case, as in lookups.
    if (Exists(a) && Exists(b)) return fs::equivalent(a, b, error);
    return AbsolutePath(first).EqualsNoCase(AbsolutePath(second));
}

bool TakesDefaultExtension(const CString& path) {
    if (PathFileName(path).IsEmpty() || !PathExtension(path).IsEmpty()) return false;
    std::error_code error;
    const fs::file_status status = fs::status(NativePath(path), error);
    // A folder of the same name does not stand in the way: typing "Plans" beside a folder Plans
    // still gets the extension.
    return !fs::exists(status) || fs::is_regular_file(status) || fs::is_directory(status);
}

bool FileExists(const CString& path) {
    std::error_code error;
    return fs::is_regular_file(NativePath(path), error);
}

bool FolderExists(const CString& path) {
    std::error_code error;
    return fs::is_directory(NativePath(path), error);
}

bool IsWritable(const CString& path) {
    // The superuser passes access(), but a file marked read-only is meant to be left alone by anyone.
    constexpr fs::perms kAnyWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    const std::string native = NativePath(path);
    std::error_code error;
    return access(native.c_str(), W_OK) == 0 &&
           (fs::status(native, error).permissions() & kAnyWrite) != fs::perms::none;
}

bool MakeFolders(const CString& path) {
    std::error_code error;
    fs::create_directories(NativePath(path), error);
    // Checked anew because create_directories also returns false for a folder that was already
    // there.
    return FolderExists(path);
}

bool RemoveFile(const CString& path) {
    // Removes a symbolic link itself, not the file it points to, and fails for a folder.
    return unlink(NativePath(path).c_str()) == 0;
}

std::vector<CString> ListFiles(const CString& folder, const CString& extension) {
    const fs::path native = NativePath(folder);
    std::vector<CString> files;
    for (const fs::path& name : NamesIn(native)) {
        const CString path = TextOf(native / name);
        // The extension is tested first, on the text alone, so that the disk is asked only about
        // names that can qualify.
        if ((extension.IsEmpty() || HasExtension(path, extension)) && FileExists(path)) files.push_back(path);
    }
    return files;
}

CString TempFolder() {
    std::error_code error;
    const fs::path folder = fs::temp_directory_path(error);
    // The system call fails when, for example, TMPDIR names no existing folder; the C library's
    // default then serves.
    return FolderText(error ? fs::path(P_tmpdir) : folder);
}

CString ProgramDir() {
    std::error_code error;
    // This link leads to the running executable, whatever the working folder is.
    return FolderText(fs::read_symlink("/proc/self/exe", error).parent_path());
}

CString DrawingExtension() {
    return L".dxf";
}
