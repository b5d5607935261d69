/*
 * Looks files up by name in a fixed list of folders, asks for or makes files, checks typed
 * numbers, and reads small data lists. Both lookups walk the same folder list, rebuilt on each
 * call, so a change of the current drawing takes effect at once. The readers test a file for
 * damage before they parse it, and answer with nothing or with the shipped lines.
 */
#include "package/services/data_files.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>

#include "host/base/home.h"
#include "host/base/ini_file.h"
#include "host/base/path.h"
#include "host/base/status.h"
#include "host/base/unreadable_files.h"
#include "host/editor/document.h"
#include "host/ui/choosers.h"
#include "host/ui/message_box.h"

namespace KyvExport {

namespace {

std::vector<CString> SearchFolders() {
    std::vector<CString> folders{SystemDir(), LibraryDir(), HomeDir()};
    // An untitled drawing adds no folder. This one comes last, so a file beside the drawing never
    // hides one of the same name in the folders before it.
    if (curDoc() && curDoc()->isTitled()) folders.push_back(PathFolder(curDoc()->fileName()));
    return folders;
}

}  // namespace

std::optional<CString> FindFile(const CString& name) {
    for (const CString& folder : SearchFolders())
        if (const CString path = JoinPath(folder, name); FileExists(path)) return ResolvePath(path);
    return std::nullopt;
}

std::optional<CString> FindFileOrLink(const CString& name) {
    // The first folder with either a file or a broken link wins: a broken link in an earlier
    // folder hides a real file in a later one.
    for (const CString& folder : SearchFolders())
        if (const CString path = JoinPath(folder, name); FileExists(path) || MissingLinkedFile(path))
            return ResolvePath(path);
    return std::nullopt;
}

int GetFileDia(CString& path, const CString& extensions, const CString& title) {
    // "dwg;dxf" becomes "*.dwg;*.dxf".
    const CString patterns = L"*." + Join(extensions.Tokens(L";"), L";*.");
    const auto chosen =
        ChooseFileToOpen({.title = title, .filter = Format(L"(%s)|%s||", patterns, patterns), .initialPath = path});
    if (!chosen) return RTCAN;
    path = *chosen;
    return RTNORM;
}

CString GetTempFileNameW(const CString& extension) {
    const std::string suffix = extension.Utf8();
    std::string path = NativePath(TempFolder() + L"varnelXXXXXX") + suffix;
    // mkstemps wants the six X right before the suffix and the suffix length in bytes, hence the
    // UTF-8 form. The extension brings its own dot.
    const int descriptor = mkstemps(path.data(), int(suffix.size()));
    if (descriptor < 0) return {};
    close(descriptor);
    return CString::FromUtf8(path);
}

bool IsDigital(const CString& text) {
    return !text.IsEmpty() && std::ranges::all_of(text, [](wchar_t c) { return c >= L'0' && c <= L'9'; });
}

}  // namespace KyvExport

namespace ZudUtility {

bool IsDigital(const CString& text) {
    if (text.IsEmpty()) return true;
    int at = text[0] == L'-' || text[0] == L'+' ? 1 : 0;
    bool digits = false;
    bool point = false;
    for (; at < text.GetLength(); ++at) {
        if (iswdigit(text[at])) {
            digits = true;
        } else if (text[at] == L'.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    // A sign or point alone, such as "-" or ".", has no digit and fails; "-.5" passes.
    return digits;
}

bool IsUnsignedDecimal(const CString& text) {
    // The empty text is ruled out first because IsDigital accepts it.
    return !text.IsEmpty() && text[0] != L'-' && text[0] != L'+' && IsDigital(text);
}

std::vector<HatchMaterial> ReadHatchMaterialConfigFile(const CString& category) {
    std::vector<HatchMaterial> materials;
    const CString path = SystemDir() + kHatchMaterialFile;
    if (!TextFileDamage(path).IsEmpty()) return materials;
    for (const auto& [name, hatch] : IniFile(path).Entries(category))
        materials.push_back({name, hatch});
    return materials;
}

std::optional<CString> FindMaterialHatch(const CString& category, const CString& material) {
    // The file is read anew on each call, and the first entry of that name wins.
    for (const HatchMaterial& entry : ReadHatchMaterialConfigFile(category))
        if (entry.name == material) return entry.hatch;
    return std::nullopt;
}

}  // namespace ZudUtility

void TellShownDefaults(const CString& whatIsWrong) {
    AfxMessageBox(whatIsWrong + L"\n现显示默认值；该文件保持原样，确定后才会重写。");
}

std::optional<std::vector<CString>> ReadLinesToEdit(const CString& path, bool& defaults) {
    defaults = false;
    const CString damage = TextFileDamage(path);
    if (damage.IsEmpty()) return ReadTextLines(path);
    auto shipped = ReadTextLines(ShippedDataDir() + L"SYS/" + PathFileName(path));
    // Without shipped lines no box appears and `defaults` stays false.
    if (!shipped) return std::nullopt;
    defaults = true;
    TellShownDefaults(Format(L"%s：%s", path, damage));
    return shipped;
}
