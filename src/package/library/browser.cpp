/*
 * Fills a gallery dialog from a library's catalog or from the hatch patterns, and hands the pick
 * back through the reference argument. Gallery entries are added one by one in the order of their
 * source list, so the number that the dialog returns is also an index into that list.
 * BrowseLibrary then places the picked entry in the drawing unless it was only asked for the pick.
 */
#include "package/library/browser.h"

#include "host/base/path.h"
#include "host/db/surfaces.h"
#include "package/library/archive.h"
#include "package/library/catalog.h"
#include "package/library/entry.h"
#include "package/library/gallery.h"
#include "package/library/placing.h"

// BrowseLibrary hands it on when it places an entry; with BrowseMode::Pick it has no effect there.
bool g_bDragBlkCtrlPoint = false;

namespace {

constexpr double kSampleWidth = 30;  // millimetres of paper
constexpr double kSampleHeight = 23;

// What the user calls a shipped library: the names of the screen menu. A library of the user's own keeps its name.
CString LibraryTitle(const CString& library) {
    static const std::pair<const wchar_t*, const wchar_t*> kTitles[] = {
        {L"DorLib2D", L"平面门库"},  {L"WinLib2D", L"平面窗库"},  {L"WDLib3D", L"三维门窗库"},
        {L"EWDLib", L"立面门窗库"},  {L"EBalLib", L"立面阳台库"}, {L"Rail", L"栏杆库"},
        {L"Opening", L"标准构件库"}, {L"Column", L"柱子库"},      {L"Sheet", L"图框库"},
        {L"KYVSYS", L"系统图块"}};
    for (const auto& [name, title] : kTitles) {
        if (library.EqualsNoCase(name)) return title;
    }
    return library;
}

// What is wrong with the index or with the drawings behind it.
FileResult ReadLibrary(const CString& indexPath, std::vector<CatalogEntry>& catalog) {
    // The catalog keeps what was read even when this function fails, so BrowseLibrary can warn and
    // still show those entries.
    const FileResult result = ReadCatalog(indexPath, catalog);
    if (!result) return result;
    if (catalog.empty()) return {Format(L"图库 %s 是空的。", LibraryTitle(PathTitle(indexPath)))};
    return LibraryArchive(ReplaceExtension(indexPath, L".DWB")).State();
}

Slide PatternSample(const CString& name) {
    const Path frame{{{0, 0}}, {{kSampleWidth, 0}}, {{kSampleWidth, kSampleHeight}}, {{0, kSampleHeight}}};
    std::vector<Primitive> primitives;
    DrawSink sink({}, [&](const Primitive& primitive) { primitives.push_back(primitive); });
    sink.SetColor(AcCmColor::kForeground);
    sink.Pattern({frame}, name, 1, 0);
    // The outline gives the sample visible edges even where a sparse pattern draws little.
    sink.Polyline(frame, true);
    return FittedSlide(std::move(primitives));
}

}  // namespace

bool BrowseLibrary(const CString& indexPath, BrowseMode mode, CString& item) {
    std::vector<CatalogEntry> catalog;
    if (const FileResult result = ReadLibrary(indexPath, catalog); !result) AfxMessageBox(result.error, MB_ICONWARNING);
    if (catalog.empty()) return false;

    std::vector<GalleryEntry> entries;
    int current = 0;
    for (const CatalogEntry& entry : catalog) {
        // Without a match the first entry stays selected. A folder in front of the given item is
        // ignored.
        if (entry.item.Text().EqualsNoCase(PathFileName(item))) current = static_cast<int>(entries.size());
        // Both callbacks refer to elements of the catalog, so it must not grow or be reordered
        // while the dialog lives.
        entries.push_back({entry.category, entry.name, [&entry] { return ReadLibrarySlide(entry.item); },
                           [&entry](const CString& name) { return RenameCatalogEntry(entry, name); }});
    }
    CGalleryDlg dialog(L"图库 - " + LibraryTitle(catalog.front().item.library),
                       mode == BrowseMode::Pick ? L"确定" : L"插入", std::move(entries), current);
    if (dialog.DoModal() != IDOK) return false;

    item = catalog[dialog.Picked()].item.Text();
    if (mode != BrowseMode::Pick) PlaceLibraryItem(item, mode == BrowseMode::InsertRepeatedly, g_bDragBlkCtrlPoint);
    return true;
}

bool PickHatchPattern(CString& patternName) {
    std::vector<GalleryEntry> entries;
    int current = 0;
    for (const HatchPattern& pattern : HatchPatterns()) {
        if (pattern.name.EqualsNoCase(patternName)) current = static_cast<int>(entries.size());
        // The tilde is the last printable ASCII character, so a name that starts with "A" (0x41)
        // is a general pattern and one that starts with "砖" (0x7816) a material.
        const bool isMaterial = pattern.name[0] > L'~';  // materials have Chinese names
        // The callback keeps its own copy of the name. The null stands where a library entry has
        // its rename function.
        entries.push_back({{isMaterial ? L"建筑材料" : L"通用图案"},
                           pattern.name,
                           [name = pattern.name] { return PatternSample(name); },
                           nullptr});
    }
    CGalleryDlg dialog(L"填充图案", L"确定", std::move(entries), current);
    if (dialog.DoModal() != IDOK) return false;
    patternName = HatchPatterns()[dialog.Picked()].name;
    return true;
}
