// The commands that draw walls, make walls from lines, mark them, and add patches and insulation to them.
#pragma once

#include "host/db/object_id.h"

// Runs of straight and arc walls, and rectangles of walls.
void DrawWalls();  // TWALL

void ConvertLinesToWalls();  // TSWALL

void AutoMarkWalls();           // TMARKWALL
void MarkExternalWalls();       // TMarkExtWall
void MarkInternalWalls();       // TMarkIntWall
void HighlightExternalWalls();  // THLExtWall

void AddWallPatch();           // TAddPatch
void UpdateWallPatchAuto();    // TAUpdPatch
void UpdateWallPatchManual();  // TMUpdPatch

void AddInsulation();     // TAddInsulate
void DeleteInsulation();  // TDelInsulate

// The double-click editor of a wall.
int EditWallDblClick(AcDbObjectId id);
