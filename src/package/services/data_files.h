// Finding and choosing files, and the small lists that are shipped as data. The package's system and library folders
// are SystemDir and LibraryDir of "host/base/home.h".
#pragma once

#include <optional>
#include <vector>

#include "host/base/wide_string.h"

// The package's template drawing, in SYS: new drawings that the package makes start from it, with its layer standard.
inline const CString g_strDwtName = L"KyvTemplate.dxf";

namespace KyvExport {
// The full path of an existing file. A relative name is looked for in SYS, DWB, the home and beside the drawing.
std::optional<CString> FindFile(const CString& name);
// FindFile that also finds a symbolic link whose file is gone, so that its reader can name it and a save can create
// its file through it (MissingLinkedFile).
std::optional<CString> FindFileOrLink(const CString& name);

// Asks for a file to open; `extensions` is like L"dwg;dxf". RTNORM, or RTCAN with the path untouched.
int GetFileDia(CString& path, const CString& extensions, const CString& title);

// Makes a new empty file for this user alone in the temporary folder; the caller removes it. Empty on failure.
CString GetTempFileNameW(const CString& extension);

// One or more of the digits 0 to 9 and nothing else.
bool IsDigital(const CString& text);
}  // namespace KyvExport

// For a dialog that edits a data file of the home that cannot be read: a box that tells what is wrong with the file,
// and that the dialog shows the defaults and leaves the file as it is unless the dialog saves.
void TellShownDefaults(const CString& whatIsWrong);
// The lines of a text data file of the home, for a dialog that edits it. When the file cannot be read, those of the
// file of that name that the program ships, after TellShownDefaults, and `defaults` is set.
std::optional<std::vector<CString>> ReadLinesToEdit(const CString& path, bool& defaults);

namespace ZudUtility {
// A number as a person types it: digits with a sign before them and one point among them, or nothing at all.
bool IsDigital(const CString& text);
// Digits with at most one point among or after them, and nothing else: "12", "12.5", ".5" and "5.", not "" or ".".
bool IsUnsignedDecimal(const CString& text);

// The package's second user interface, which has editors of its own for walls and columns, is not part of Varnel.
constexpr bool IsUseNewUI() {
    return false;
}

struct HatchMaterial {
    CString name;
    CString hatch;
};

inline constexpr wchar_t kHatchMaterialFile[] = L"HatchMaterial.ini";

// The entries of a category, such as L"墙-墙体材料", in SYS/HatchMaterial.ini: none while the file cannot be read,
// which the start named.
std::vector<HatchMaterial> ReadHatchMaterialConfigFile(const CString& category);
// The hatch of one material of a category.
std::optional<CString> FindMaterialHatch(const CString& category, const CString& material);
}  // namespace ZudUtility
