// Reading openings and label texts into the check table: from the current drawing, from a picked selection, and from
// every floor of the open project. Reading never changes a drawing.
#pragma once

#include "module/doorwin_check/check_data.h"

namespace NDoorWinCheck {

// False when the object is no opening or label text that the check reads.
bool ReadOpeningRecord(AcDbObjectId id, SOpeningProp& prop, int& kind);
// Every candidate of the current drawing, and those of them that lie inside block or external references.
void ReadCurrentDrawing(AcDbObjectIdArray& ids, AcDbObjectIdArray& nestedIds);
// The candidates of the current drawing inside a world window, nested ones included.
void SelectInWindow(AcDbObjectIdArray& ids, AcGePoint3d first, AcGePoint3d second);
// The candidates of a database's model space inside a range.
void ReadDatabaseWindow(AcDbObjectIdArray& ids, const AcDbDatabase& database, AcGePoint3d min, AcGePoint3d max);

void AddToCurrentGroup(CDataTable& table, const AcDbObjectIdArray& ids, const AcDbObjectIdArray* nestedIds);
void AddFloorGroup(CDataTable& table, const AcDbObjectIdArray& ids, int floorIndex, const CString& floorNumber,
                   bool inCurrentDrawing, const AcDbObjectIdArray* nestedIds);
// A full reading into an empty table.
void LoadFromProject(CDataTable& table);
// Before a picked selection is added.
void ResetNames(CDataTable& table);

bool NoProjectOpen();
// The open project's name less its extension, as the check shows it.
CString CurrentProjectTitle();
bool IsCurrentDrawingOutsideProject();
bool IsOtherDrawing(const CDataTable& table);
bool IsOtherProject(const CDataTable& table);

}  // namespace NDoorWinCheck
