// The commands that draw walls, make walls from lines, mark them, and add patches and insulation to them.
#pragma once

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
