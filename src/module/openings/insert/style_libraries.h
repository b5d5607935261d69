// Picking from the block libraries, the commands that open them, and adding to the user's own opening styles.
// Loading what was picked is in "package/library/library.h".
#pragma once

#include <memory>

#include "host/db/entity.h"

// `indexPath` is the library folder and a name such as "DorLib2D.MBQ". `item` is the current item string and becomes
// the picked one, without a folder. Unless `pickOnly` is set, the browser goes on to place the pick in the drawing.
// False, and no change, when nothing was picked.
bool PickLibraryItem(const CString& indexPath, bool pickOnly, CString& item);
// The same, placing the pick again and again until Enter.
bool PickLibraryItemEx(const CString& indexPath, bool pickOnly, CString& item);
// For the libraries of whole objects, "Opening.MBQ" and "Column.MBQ": the picked object, in no database, or null.
std::unique_ptr<AcDbEntity> PickLibraryEntity(const CString& indexPath, CString& item);

// Writes a drawing file whose model space holds the entities. False with no entities or when the file is not written.
bool WriteEntitiesToDwg(const CString& path, EntityList entities);
// A slide of the current view, as if it filled the drawing area alone.
void MakeSlideOfView(const CString& slidePath);

// Add the drawing file, with a slide of the current view, to the user's styles, and show the new entry in the browser.
// False, after a message, when anything could not be written.
bool AddToUserLibrary2D(bool isWindow, const CString& drawingPath);
bool AddToUserLibrary3D(bool isWindow, const CString& drawingPath);
