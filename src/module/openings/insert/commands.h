// The commands that insert openings, corner and band windows, and make styles of openings.
#pragma once

#include "host/db/object_id.h"

void InsertOpenings();     // TOpening
void InsertBayOpenings();  // TBayOpening
void InsertHoles();        // THoldOpening
void ReplaceOpenings();    // TReplaceOpening

void InsertCornerWindows();  // TCornerWin
// The double-click editor of corner windows.
int EditCornerWindow(AcDbObjectId id);
void DrawBandWindow();  // TBanWin

// TOpTem: opens a prototype of an opening, of its plan in a plan view and else of its 3D form.
void BuildOpeningPrototype();
// TWin2Lib: adds the current prototype to the user's styles, and finishes it.
void AddPrototypeToLibrary();
// TOpXTem: saves and closes the current drawing, when it has a name.
void FinishOpeningPrototype();

// The libraries of styles: doors and windows in plan, doors and windows in 3D, railings, elevation windows and
// elevation balconies.
void TDoorLib2d();
void TWinLib2d();
void TWDLib3D();
void TRailLib();
void TEWinLib();
void TEBalLib();
// Zooms every viewport to its extents.
void IZoomExt();
