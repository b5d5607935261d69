/*
 * Calls a function for each named floor of the project, with the database that holds it and its
 * range there. The work goes file by file, so floors that share a drawing are visited from a
 * single reading of it. The current drawing is taken from the open database instead of its file,
 * so unsaved changes count.
 */
#include "package/floors/floor_walk.h"

#include "host/db/database.h"
#include "host/dxf/dxf_file.h"
#include "host/editor/document.h"

namespace {

CString CurrentFile() {
    const AcApDocument* document = curDoc();
    return document ? document->fileName() : CString();
}

void VisitFloorsOf(const CString& file, const AcDbDatabase& database, bool current, double margin,
                   const std::function<void(const FloorVisit&)>& visit) {
    const std::vector<TProjectFloor*> rows = g_project.GetFloors();
    for (int index = 0; index < int(rows.size()); ++index) {
        // `index` is the place in the project's whole list, not among the floors of this file.
        const TProjectFloor* row = rows[index];
        if (row->GetName().IsEmpty() || !g_project.GetDwgFullName(row->GetName()).EqualsNoCase(file)) continue;
        FloorVisit floor{.index = index, .floor = row, .file = file, .database = &database, .current = current};
        floor.byFrame = row->IsFloorInFrame();
        AcDbExtents range =
            floor.byFrame ? AcDbExtents(row->GetRange().first, row->GetRange().second) : database.extents();
        // Only a frame in the current drawing gets the margin.
        if (current && floor.byFrame) range = range.Grown(margin);
        // For an empty range the visit keeps its default corners.
        if (!range.IsEmpty()) {
            floor.rangeMin = range.minPoint();
            floor.rangeMax = range.maxPoint();
        }
        visit(floor);
    }
}

}  // namespace

bool VisitProjectFloors(double currentFrameMargin, const std::function<void(const FloorVisit&)>& visit) {
    const CString currentFile = CurrentFile();
    bool sawCurrent = false;
    for (const CString& file : GetFloorFiles()) {
        if (!currentFile.IsEmpty() && file.EqualsNoCase(currentFile) && acdbCurDwg()) {
            sawCurrent = true;
            VisitFloorsOf(file, *acdbCurDwg(), true, currentFrameMargin, visit);
            continue;
        }
        // Lives for one turn of the loop, so the visitor must not keep the database pointer or
        // anything in it.
        AcDbDatabase side;
        // A file that cannot be read is passed over without a message, and its floors are not
        // visited.
        if (ReadDxfFile(side, file)) continue;
        VisitFloorsOf(file, side, false, 0, visit);
    }
    return sawCurrent;
}
