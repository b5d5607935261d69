/*
 * Reaches a drawing by its path: through its document when it is open, otherwise through a
 * temporary database read from the file, which is gone when the function returns. WritePrjToDwg
 * builds on ChangeDrawing, which decides whether a file has to be written.
 */
#include "package/floors/project_drawings.h"

#include "host/base/path.h"
#include "host/commands/file_commands.h"
#include "host/db/database.h"
#include "host/dxf/dxf_file.h"
#include "host/editor/document.h"
#include "package/services/config.h"

bool OpenProjectDwg(const CString& path) {
    return OpenDrawing(path);
}

bool InspectDrawing(const CString& path, const std::function<void(const AcDbDatabase&)>& read) {
    if (const AcApDocument* document = DocumentAt(path)) {
        read(*document->database());
        return true;
    }
    AcDbDatabase drawing;
    if (ReadDxfFile(drawing, path)) return false;
    read(drawing);
    return true;
}

bool ChangeDrawing(const CString& path, const std::function<void(AcDbDatabase&)>& change) {
    if (const AcApDocument* document = DocumentAt(path)) {
        AcDbDatabase& drawing = *document->database();
        drawing.beginUndoGroup();
        change(drawing);
        drawing.endUndoGroup();
        return true;
    }
    AcDbDatabase drawing;
    // Tested before the change, so it never runs on a drawing that could not be read or whose file
    // is not writable.
    if (!IsWritable(path) || ReadDxfFile(drawing, path)) return false;
    const auto revision = drawing.revision();
    change(drawing);
    return drawing.revision() == revision || !WriteDxfFile(drawing, path);
}

bool WritePrjToDwg(const CString& projectFile, const CString& drawingFile) {
    return ChangeDrawing(drawingFile, [&](AcDbDatabase& database) {
        // Leaving early keeps the revision as it was, so a closed drawing that already names this
        // project is not rewritten.
        if (DwgConfig(&database).projectFile == projectFile) return;
        GetDwgGlobal(AcDb::kForWrite, &database)->projectFile = projectFile;
    });
}
