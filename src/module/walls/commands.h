// The commands that make walls from lines, mark them, and add patches and insulation to them.
#pragma once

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
