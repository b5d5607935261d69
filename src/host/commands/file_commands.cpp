#include "host/commands/file_commands.h"

#include "host/base/file.h"
#include "host/base/path.h"
#include "host/commands/host_commands.h"
#include "host/commands/view_commands.h"
#include "host/db/database.h"
#include "host/db/saved_views.h"
#include "host/dxf/dxf_file.h"
#include "host/editor/commands.h"
#include "host/editor/document.h"
#include "host/editor/front_end.h"
#include "host/editor/prompts.h"
#include "host/editor/sysvars.h"
#include "host/ui/choosers.h"
#include "host/ui/message_box.h"

namespace {

FileRequest DrawingRequest(const CString& title, const CString& initialPath) {
    const CString extension = DrawingExtension();
    return {title, Format(L"图形 (*%s)|*%s|所有文件 (*.*)|*.*||", extension, extension), initialPath, extension};
}

bool SaveTo(const CString& path) {
    if (const AcApDocument* other = DocumentAt(path); other && other != curDoc()) {
        ReportFailure(Format(L"无法保存 %s: 该图形已在另一个窗口中打开。", path));
        return false;
    }
    // The drawing opens again as it is seen now. A plan view alone, which opens on the whole drawing anyway, leaves
    // the file's own records as they were, unless those hold a view of another kind.
    SavedViewports& saved = curDoc()->database()->attachment<SavedViewports>();
    std::vector<SavedViewport> now = SavedViewportsOf(curDoc()->layout);
    if (LayoutOf(now) || LayoutOf(saved.viewports)) saved = {std::move(now), true};
    if (const auto error = WriteDxfFile(*curDoc()->database(), path)) {
        ReportFailure(Format(L"无法保存 %s: %s", path, error->Text()));
        return false;
    }
    curDoc()->markSaved(path);
    acutPrintf(L"\n已保存 %s\n", path);
    return true;
}

bool SaveAs() {
    const auto path = AskFilePath(DrawingRequest(L"图形另存为", curDoc()->fileName()), FileUse::Save);
    return path && SaveTo(*path);
}

bool QuickSave() {
    return curDoc()->isTitled() ? SaveTo(curDoc()->fileName()) : SaveAs();
}

// False when the user wants to keep the document, or its changes could not be saved.
bool MayClose(AcApDocument* document) {
    if (!document->isModified()) return true;
    acDocManagerPtr()->activateDocument(document);
    const CString question = Format(L"是否将改动保存到 %s？", PathFileName(document->fileName()));
    const int answer = AfxMessageBox(question, MB_YESNOCANCEL | MB_ICONQUESTION);
    return answer == IDNO || (answer == IDYES && QuickSave());
}

void Open() {
    if (!MayChangeCurrentDrawing()) return;
    const CString folder = curDoc()->isTitled() ? PathFolder(curDoc()->fileName()) : CString();
    if (const auto path = AskFilePath(DrawingRequest(L"打开图形", folder), FileUse::Open)) OpenDrawing(*path);
}

void Close() {
    if (!MayClose(curDoc())) return;
    acDocManagerPtr()->closeDocument(curDoc());
    if (!curDoc()) acDocManagerPtr()->newDocument();
}

void Quit() {
    for (AcApDocument* document : acDocManagerPtr()->documents()) {
        if (!MayClose(document)) return;
    }
    RequestQuit();
}

}  // namespace

std::optional<CString> AskFilePath(const FileRequest& request, FileUse use) {
    if (!IsCommandFromCode()) return use == FileUse::Save ? ChooseFileToSave(request) : ChooseFileToOpen(request);
    CString path;
    if (acedGetString(true, L"\n输入文件名: ", path) != RTNORM || path.IsEmpty()) return std::nullopt;
    return AbsolutePath(TakesDefaultExtension(path) ? path + request.defaultExtension : path);
}

bool MayChangeCurrentDrawing() {
    if (acDocManagerPtr()->isDocumentActivationEnabled()) return true;
    AfxMessageBox(L"检查窗口打开时不能切换当前图形，请先关闭检查窗口。", MB_ICONINFORMATION);
    return false;
}

AcApDocument* DocumentAt(const CString& path) {
    for (AcApDocument* document : acDocManagerPtr()->documents()) {
        if (document->isTitled() && IsSamePath(document->fileName(), path)) return document;
    }
    return nullptr;
}

bool OpenDrawing(const CString& path) {
    if (AcApDocument* open = DocumentAt(path)) {
        acDocManagerPtr()->activateDocument(open);
        return true;
    }
    RemoveLeftoverTemporaries(PathFolder(AbsolutePath(path)));
    auto database = std::make_unique<AcDbDatabase>();
    if (const auto error = ReadDxfFile(*database, path)) {
        ReportFailure(Format(L"无法打开 %s: %s", path, error->Text()));
        return false;
    }
    const std::vector<CString> missing = MissingReferences(*database);
    const DamagedObjects damaged = DamagedObjectsOf(*database);
    const std::vector<CString> resetVariables = ResetDamagedHeaderValues(*database);
    const std::optional<ViewportLayout> saved = LayoutOf(database->attachment<SavedViewports>().viewports);
    AcApDocument* document = acDocManagerPtr()->addDocument(std::move(database), AbsolutePath(path));
    for (const CString& reference : missing)
        acutPrintf(L"\n外部参照文件 %s 未找到。", reference);
    if (const CString said = damaged.Text(); !said.IsEmpty()) acutPrintf(L"\n%s", said);
    if (!resetVariables.empty()) acutPrintf(L"\n图形变量 %s 的值已损坏，已改用默认值。", Join(resetVariables, L"、"));
    // A plan view shows the whole drawing; a 3D, perspective or clipped view, or several, come back as they were.
    if (!saved) {
        ZoomExtents();
        return true;
    }
    document->layout = *saved;
    CurrentFrontEnd().Invalidate(Repaint::Drawing);
    return true;
}

void RegisterFileCommands() {
    const auto add = [](const CString& name, std::function<void()> handler) {
        acedRegCmds().addCommand(kHostCommandGroup, name, ACRX_CMD_SESSION, std::move(handler));
    };
    add(L"NEW", [] {
        if (MayChangeCurrentDrawing()) acDocManagerPtr()->newDocument();
    });
    add(L"OPEN", Open);
    add(L"SAVEAS", SaveAs);
    add(L"QSAVE", QuickSave);
    add(L"CLOSE", Close);
    add(L"QUIT", Quit);
}
