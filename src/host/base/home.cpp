#include "host/base/home.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "host/base/path.h"
#include "host/base/unreadable_files.h"

namespace fs = std::filesystem;

namespace {

// Holds, for each file of the home, the fingerprint of the shipped version that it was copied from.
constexpr wchar_t kManifestName[] = L"shipped.txt";
using Manifest = std::map<CString, CString>;

struct Home {
    CString folder;
    CString system;
    CString library;
};

Home& TheHome() {
    static auto* home = new Home;  // never destroyed: settings are saved at exit
    return *home;
}

const Home& PreparedHome() {
    if (TheHome().folder.IsEmpty()) SetHomeDir(CString());
    return TheHome();
}

CString DefaultHome() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && *data == '/') return JoinPath(CString::FromUtf8(data), L"varnel");
    const char* user = std::getenv("HOME");
    return JoinPath(user && *user ? CString::FromUtf8(user) : TempFolder(), L".local/share/varnel");
}

CString DataFolder(const CString& home, const CString& name, bool installed) {
    return (installed || FolderExists(home + name) ? home : ShippedDataDir()) + name + L'/';
}

// Should the library's hash ever change, files merely look changed by the user and are left alone.
CString Fingerprint(const std::string& bytes) {
    return CString::FromUtf8(std::to_string(bytes.size()) + "-" + std::to_string(std::hash<std::string>()(bytes)));
}

// Why the manifest of the home could not be read, or empty.
CString& ManifestDamage() {
    static auto* damage = new CString;
    return *damage;
}

// The program ends every line that it writes here, so a last line without its end is what a cut leaves. A manifest
// that cannot be read counts as empty, so that no file is taken for one that the user left unchanged.
Manifest ReadManifest(const CString& path) {
    Manifest manifest;
    if (!FileExists(path) && !MissingLinkedFile(path)) return manifest;
    ManifestDamage() = TextFileDamage(path, LastLine::Ended, kCodePageUtf8);
    if (!ManifestDamage().IsEmpty()) return manifest;
    for (const CString& line : ReadTextLines(path, kCodePageUtf8).value_or(std::vector<CString>())) {
        const int blank = line.Find(L' ');
        if (blank > 0) manifest[line.Mid(blank + 1)] = line.Left(blank);
    }
    return manifest;
}

// A new file has nothing to lose, so it is not forced to disk: that would slow a first start by seconds. `target` is
// the path's name on disk; its folder is there.
FileResult WriteNewDataFile(const CString& path, const std::string& target, const std::string& bytes) {
    const std::string temporary = target + "." + std::to_string(getpid());
    std::ofstream out(temporary, std::ios::binary);
    out << bytes;
    out.close();
    if (out && rename(temporary.c_str(), target.c_str()) == 0) return {};
    unlink(temporary.c_str());
    return WriteWholeFile(path, bytes);  // to learn the reason
}

// `target` is the path's name on disk, which the caller has looked for already.
FileResult WriteDataFile(const CString& path, const std::string& target, const std::string& bytes) {
    std::error_code error;
    if (fs::is_regular_file(target, error)) return WriteWholeFile(path, bytes);
    MakeFolders(PathFolder(path));
    return WriteNewDataFile(path, target, bytes);
}

FileResult WriteManifest(const CString& path, const Manifest& manifest) {
    CString text;
    for (const auto& [name, fingerprint] : manifest)
        text << fingerprint << L' ' << name << L'\n';
    return WriteDataFile(path, NativePath(path), text.Utf8());
}

// `copiedFrom` is the file's entry in the manifest.
FileResult InstallFile(const CString& source, const CString& target, CString& copiedFrom) {
    FileResult result;
    const auto shipped = ReadWholeFile(source, &result.error);
    if (!shipped) return result;
    const CString fingerprint = Fingerprint(*shipped);
    // A symbolic link is the user's, even one whose file is gone: the program writes through it, never over it. The
    // file is looked for once, as a missing one is looked for in the whole folder, whatever the case of its name.
    const std::string native = NativePath(target);
    std::error_code error;
    if (fs::is_symlink(native, error) && !fs::is_regular_file(native, error)) return {};
    if (fs::is_regular_file(native, error)) {
        if (fingerprint == copiedFrom) return {};
        const auto own = ReadWholeFile(target);
        if (own == shipped) copiedFrom = fingerprint;
        if (!own || own == shipped || Fingerprint(*own) != copiedFrom || !IsWritable(target)) return {};
    }
    result = WriteDataFile(target, native, *shipped);
    if (result) copiedFrom = fingerprint;
    return result;
}

// A first start fills an empty home, where no file of the shipped names is there yet and each name on disk is the
// name given; each folder is made once.
FileResult FillEmptyHome(const CString& shippedFolder, const CString& homeFolder, const std::vector<CString>& names,
                         Manifest& manifest) {
    FileResult firstFailure;
    CString folderMade;
    for (const CString& name : names) {
        FileResult result;
        const auto shipped = ReadWholeFile(JoinPath(shippedFolder, name), &result.error);
        if (shipped) {
            const CString target = JoinPath(homeFolder, name);
            const CString folder = PathFolder(target);
            if (folder != folderMade && MakeFolders(folder)) folderMade = folder;
            result = WriteNewDataFile(target, target.Utf8(), *shipped);
            if (result) manifest[name] = Fingerprint(*shipped);
        }
        if (firstFailure) firstFailure = result;
    }
    return firstFailure;
}

std::vector<CString> ShippedNames(const fs::path& folder) {
    std::vector<CString> names;
    std::error_code error;
    for (fs::recursive_directory_iterator entry(folder, error), end; entry != end; entry.increment(error)) {
        const bool hidden = entry->path().filename().native().starts_with('.');
        if (!hidden && entry->is_regular_file(error))
            names.push_back(CString::FromUtf8(entry->path().lexically_relative(folder).native()));
    }
    return names;
}

// Whether two of the files or their folders would be one on a disk that ignores case.
bool DifferInCaseAlone(const std::vector<CString>& names) {
    std::map<CString, CString> spelt;  // by the path in small letters
    for (const CString& name : names) {
        for (int end = name.Find(L'/');; end = name.Find(L'/', end + 1)) {
            const CString path = end < 0 ? name : name.Left(end);
            const auto [at, added] = spelt.try_emplace(path.Lower(), path);
            if (!added && at->second != path) return true;
            if (end < 0) break;
        }
    }
    return false;
}

}  // namespace

FileResult InstallShippedData(const CString& shippedFolder, const CString& homeFolder) {
    if (!MakeFolders(homeFolder) || !IsWritable(homeFolder))
        return {Format(L"无法写入用户文件夹 %s，设置将不能保存。", homeFolder)};

    const CString manifestPath = JoinPath(homeFolder, kManifestName);
    ManifestDamage().Empty();
    const Manifest before = ReadManifest(manifestPath);
    Manifest manifest = before;
    const std::vector<CString> names = ShippedNames(NativePath(shippedFolder));
    std::error_code error;
    FileResult firstFailure;
    if (fs::is_empty(NativePath(homeFolder), error) && !error && !DifferInCaseAlone(names)) {
        firstFailure = FillEmptyHome(shippedFolder, homeFolder, names, manifest);
    } else {
        for (const CString& name : names) {
            const FileResult result =
                InstallFile(JoinPath(shippedFolder, name), JoinPath(homeFolder, name), manifest[name]);
            if (firstFailure) firstFailure = result;
        }
    }
    std::erase_if(manifest, [](const auto& entry) { return entry.second.IsEmpty(); });
    // A manifest that could not be read is left as it is.
    const bool keep = manifest == before || !ManifestDamage().IsEmpty();
    const FileResult saved = keep ? FileResult() : WriteManifest(manifestPath, manifest);
    return firstFailure ? saved : firstFailure;
}

FileResult SetHomeDir(const CString& folder) {
    const CString home = JoinPath(AbsolutePath(folder.IsEmpty() ? DefaultHome() : folder), CString());
    const FileResult result = InstallShippedData(ShippedDataDir(), home);
    const bool installed = static_cast<bool>(result);
    TheHome() = {home, DataFolder(home, L"SYS", installed), DataFolder(home, L"DWB", installed)};
    if (installed) {
        MakeFolders(TheHome().system);
        MakeFolders(TheHome().library);
    }
    return result;
}

std::vector<std::pair<CString, CString>> UnreadableHomeFiles() {
    std::vector<std::pair<CString, CString>> files;
    if (!ManifestDamage().IsEmpty()) files.emplace_back(HomeDir() + kManifestName, ManifestDamage());
    return files;
}

CString HomeDir() {
    return PreparedHome().folder;
}

CString SystemDir() {
    return PreparedHome().system;
}

CString LibraryDir() {
    return PreparedHome().library;
}

CString ShippedDataDir() {
    return AbsolutePath(ProgramDir() + L"../share/varnel/");
}
