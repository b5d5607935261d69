// The module's own small commands.
#pragma once

#include "host/db/object_id.h"

void EditObject();           // TObjEdit
void BreakWallAtPoint();     // TKatana
void ViewDataMap();          // TViewDataMap
void ListSymbolTable();      // TListSym
void ConvertGifToJpeg();     // TGif2Jpg
void ConvertTgaToJpeg();     // TTga2Jpg
void OpenDrawingFromFile();  // TOpen

// Runs the editor of a building object's class, with the object highlighted.
void EditSelectedObject(AcDbObjectId id);
