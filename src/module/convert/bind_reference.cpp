// TBindReference: binds the external references of chosen drawings, and of the drawings below chosen folders, into
// copies below an output folder or in place of the drawings.
#include <filesystem>
#include <map>

#include "host/base/file.h"
#include "host/base/path.h"
#include "host/commands/file_commands.h"
#include "host/commands/xref_commands.h"
#include "host/db/database.h"
#include "host/db/object_ptr.h"
#include "host/db/tables.h"
#include "host/dxf/dxf_file.h"
#include "host/editor/document.h"
#include "host/editor/prompts.h"
#include "host/ui/choosers.h"
#include "host/ui/data_exchange.h"
#include "host/ui/message_box.h"
#include "module/convert/bind_reference_dlg.h"
#include "module/convert/commands.h"

namespace {

bool IsDrawing(const CString& path) {
    return HasExtension(path, DrawingExtension());
}

// The drawings below a folder, and the folders that their copies need, parents first.
void CollectDrawingFiles(const CString& folder, std::vector<CString>& drawings, std::vector<CString>& folders) {
    std::error_code error;
    std::vector<std::filesystem::path> entries;
    for (const auto& entry : std::filesystem::directory_iterator(NativePath(folder), error))
        entries.push_back(entry.path());
    std::ranges::sort(entries);
    folders.push_back(folder);
    for (const std::filesystem::path& entry : entries) {
        const CString path = CString::FromUtf8(entry.string());
        if (std::filesystem::is_directory(entry, error))
            CollectDrawingFiles(path, drawings, folders);
        else if (IsDrawing(path))
            drawings.push_back(path);
    }
}

// How many references it took up; those that cannot be found are named.
int BindExternalReferences(AcDbDatabase& database, bool insert) {
    std::vector<std::pair<CString, AcDbObjectId>> references;
    for (const AcDbObjectId id : database.records(SymbolTable::Block))
        if (const TAcDbObjectPtr<AcDbBlockTableRecord> block(id); block && block->isFromExternalReference())
            references.emplace_back(block->name, id);
    int count = 0;
    for (const auto& [name, id] : references) {
        acedXrefReload(name, true, &database);
        TAcDbObjectPtr<AcDbBlockTableRecord> block(id);
        if (!block) continue;
        const AcDb::XrefStatus status = block->xrefStatus();
        block.close();
        if (status == AcDb::kXrfFileNotFound || status == AcDb::kXrfUnresolved) {
            acutPrintf(L"\n缺失外部参照 %s ", name.GetString());
            continue;
        }
        if (status == AcDb::kXrfResolved) acedXrefBind(name, insert, true, &database);
        ++count;
    }
    return count;
}

struct BindRun {
    bool insert = true;
    int written = 0;
    // Each backup as it was before the run's first save beside it: none, or its bytes.
    std::map<CString, std::optional<std::string>> backupsBefore;
};

bool Save(AcDbDatabase& database, const CString& target, int bound, BindRun& run) {
    // A backup that cannot be read is left to the save alone.
    if (const CString backup = ReplaceExtension(target, L".bak"); !run.backupsBefore.contains(backup)) {
        if (!FileExists(backup))
            run.backupsBefore.emplace(backup, std::nullopt);
        else if (std::optional<std::string> bytes = ReadWholeFile(backup))
            run.backupsBefore.emplace(backup, std::move(bytes));
    }
    if (const auto error = WriteDxfFile(database, target)) {
        acutPrintf(L"\n无法保存%s", target.GetString());
        return false;
    }
    if (bound > 0) ++run.written;
    return true;
}

void BindOne(const CString& source, const CString& target, BindRun& run) {
    // A drawing open in a window, the current one or another, is bound there, so that the window and its next save
    // keep the binding.
    if (AcApDocument* const open = IsSamePath(source, target) ? DocumentAt(source) : nullptr) {
        const int bound = BindExternalReferences(*open->database(), run.insert);
        if (Save(*open->database(), target, bound, run)) open->markSaved(target);
        return;
    }
    AcDbDatabase database;
    if (const auto error = ReadDxfFile(database, source)) {
        acutPrintf(L"\n无法读取%s", source.GetString());
        return;
    }
    Save(database, target, BindExternalReferences(database, run.insert), run);
}

// The backups that this run's saves made go; those that were there before get their bytes back.
void RestoreBackups(const BindRun& run) {
    for (const auto& [backup, before] : run.backupsBefore) {
        if (!before)
            RemoveFile(backup);
        else if (!WriteWholeFile(backup, *before))
            acutPrintf(L"\n无法恢复%s", backup.GetString());
    }
}

}  // namespace

void TBindReference() {
    CBindReferenceDlg dialog;
    if (dialog.DoModal() != IDOK) return;
    const CString folder = AbsolutePath(g_sBindFolder);
    std::vector<CString> drawings;
    std::vector<CString> folders;
    for (const CString& item : dialog.Items()) {
        const CString path = JoinPath(folder, item);
        if (FolderExists(path))
            CollectDrawingFiles(path, drawings, folders);
        else if (IsDrawing(path))
            drawings.push_back(path);
        else
            acutPrintf(L"\n%s不是图纸", item.GetString());
    }
    if (drawings.empty()) return;

    BindRun run;
    run.insert = g_nBindInsert != 0;
    if (g_bBindReplace) {
        for (const CString& drawing : drawings)
            BindOne(drawing, drawing, run);
    } else {
        const CString output = AbsolutePath(g_sBindOutput);
        for (const CString& source : folders)
            MakeFolders(JoinPath(output, RelativePath(source, folder)));
        for (const CString& drawing : drawings) {
            const CString target = JoinPath(output, RelativePath(drawing, folder));
            MakeFolders(PathFolder(target));
            BindOne(drawing, target, run);
        }
    }
    RestoreBackups(run);
    acutPrintf(L"\n%d张图纸已绑定参照！", run.written);
}
