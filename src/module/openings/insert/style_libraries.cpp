/*
 * Opens the library browser by calling its Lisp-style functions by name and turns the answer into
 * an item string, a placed block or a loaded entity. The public pickers and the library commands
 * all pass through AskBrowser, which changes the item only when a text comes back. Adding a user
 * style runs in a fixed order: make a slide, file the drawing with it, delete the slide, then show
 * the new entry. View and layer changes needed on the way are held by scoped objects and end with
 * the function.
 */
#include "module/openings/insert/style_libraries.h"

#include "host/base/home.h"
#include "host/base/path.h"
#include "host/db/database.h"
#include "host/dxf/dxf_file.h"
#include "host/editor/document.h"
#include "host/editor/modules.h"
#include "host/ui/message_box.h"
#include "module/openings/insert/commands.h"
#include "package/library/browser.h"
#include "package/library/catalog.h"
#include "package/library/library.h"
#include "package/services/layers.h"
#include "package/services/scoped.h"

namespace {

constexpr bool kPickOnly = true;
constexpr bool kPickAndPlace = false;

// Any answer is a pick; only a text names another item.
bool AskBrowser(const CString& function, const std::vector<EditorValue>& arguments, CString& item) {
    EditorValue answer;
    // A failed call and an empty answer both count as no pick, and the item stays as it was.
    if (acedInvoke(function, arguments, &answer) != RTNORM || std::holds_alternative<std::monostate>(answer))
        return false;
    if (const CString* picked = std::get_if<CString>(&answer)) item = *picked;
    return true;
}

// The item is taken by value: it only tells the browser where to open, and what is picked there is
// dropped.
void Browse(const CString& library, bool pickOnly, CString item = {}) {
    PickLibraryItem(LibraryDir() + library + L".MBQ", pickOnly, item);
}

void MakeSlideOfViewport(const CString& slidePath) {
    acedCommandS(L".MSLIDE", slidePath);
}

bool AddToUserLibrary(const CString& library, const CString& kind, const CString& drawingPath,
                      void (*makeSlide)(const CString&)) {
    // The slide lies beside the drawing under the same name, so "A1.dwg" gives "A1.SLD", and a
    // slide already there would be in its way.
    const CString slidePath = ReplaceExtension(drawingPath, L".SLD");
    makeSlide(slidePath);
    LibraryItem item{L"U_" + library, {}};
    const FileResult result = AddUserEntry(item, kind, drawingPath, slidePath);
    // Removed before the result is tested, so no temporary slide is left after a failure either.
    RemoveFile(slidePath);
    if (!result) {
        AfxMessageBox(result.error, MB_ICONWARNING);
        return false;
    }
    Browse(library, kPickOnly, item.Text());
    return true;
}

}  // namespace

bool PickLibraryItem(const CString& indexPath, bool pickOnly, CString& item) {
    return AskBrowser(L"IMbq", {indexPath, int{pickOnly}, item}, item);
}

bool PickLibraryItemEx(const CString& indexPath, bool pickOnly, CString& item) {
    constexpr int kRepeatedly = 1;
    return AskBrowser(L"IMbq", {indexPath, int{pickOnly}, item, kRepeatedly}, item);
}

std::unique_ptr<AcDbEntity> PickLibraryEntity(const CString& indexPath, CString& item) {
    return AskBrowser(L"IGKW", {indexPath, int{kPickOnly}, item}, item) ? LoadDwbEntityScaled(item) : nullptr;
}

bool WriteEntitiesToDwg(const CString& path, EntityList entities) {
    if (entities.empty()) return false;
    AcDbDatabase drawing;
    // The list is emptied into the temporary database, which owns the entities from here on; they
    // are gone even if the write fails.
    for (auto& entity : entities)
        drawing.append(std::move(entity));
    // Not WriteDxfFile, which would leave a backup.
    return static_cast<bool>(WriteWholeFile(path, WriteDxf(drawing)));
}

void MakeSlideOfView(const CString& slidePath) {
    ViewportLayout alone;
    // The current view has to be read before the layout is swapped, since the swap replaces the
    // viewports it comes from.
    alone.Current().view = CurrentView();
    const TPushValue layout(curDoc()->layout, alone);
    MakeSlideOfViewport(slidePath);
}

bool AddToUserLibrary2D(bool isWindow, const CString& drawingPath) {
    return AddToUserLibrary(isWindow ? L"WinLib2D" : L"DorLib2D", {}, drawingPath, MakeSlideOfViewport);
}

bool AddToUserLibrary3D(bool isWindow, const CString& drawingPath) {
    // Doors and windows share one 3D library and are told apart by the kind, while in 2D each has
    // its own library and the kind is empty.
    return AddToUserLibrary(L"WDLib3D", isWindow ? L"窗" : L"门", drawingPath, MakeSlideOfView);
}

void TDoorLib2d() {
    Browse(L"DorLib2D", kPickOnly);
}

void TWinLib2d() {
    Browse(L"WinLib2D", kPickOnly);
}

void TWDLib3D() {
    Browse(L"WDLib3D", kPickAndPlace);
}

void TRailLib() {
    Browse(L"Rail", kPickAndPlace);
}

void TEBalLib() {
    Browse(L"EBalLib", kPickAndPlace);
}

void TEWinLib() {
    const TPushAcadVar layer(L"CLAYER", SymbolName(InitLayer(LAY_E_WIN)));
    const TPushValue stretching(g_bDragBlkCtrlPoint, true);
    CString item;
    PickLibraryItemEx(LibraryDir() + L"EWDLib.MBQ", kPickAndPlace, item);
}

void IZoomExt() {
    // A copy, because the commands in the loop act on the layout that the list belongs to. A
    // viewport that cannot be made current is skipped, or the zoom would hit another one.
    const std::vector<Viewport> viewports = curDoc()->layout.viewports;
    for (const Viewport& viewport : viewports)
        if (acedSetVar(L"CVPORT", viewport.number) == RTNORM) acedCommandS(L".ZOOM", L"E");
}
