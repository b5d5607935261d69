// The column commands.
#pragma once

#include "host/db/object_id.h"

void InsertColumns();        // TInsColu
void PolylineToColumnCmd();  // TPolyColu
void AlignColumns();         // TAlignColu
void InsertCornerColumn();   // TCornColu
void InsertFortifyColumn();  // TFortiColu

// The editor that a double click opens.
int EditColumn(AcDbObjectId id);
