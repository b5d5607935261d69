// Putting a curtain wall in the place of a wall, and the reverse. The new object has the old one's base line, heights,
// widths, usage and layer, and takes over its openings (band windows too) and its patches.
#pragma once

#include "package/entities/walls/wall.h"

// The wall is open for write, and is then erased; or it is in no database, and stays the caller's to drop. Gives the id
// of the curtain wall, which goes on `layer` unless that is empty.
AcDbObjectId ReplaceWallByCurtainWall(TDbWall& wall, const CString& layer = {});

// The same by id. Null, with nothing changed, for what is no wall or cannot be opened for write.
AcDbObjectId ReplaceWallByClass(AcDbObjectId wall, const CString& layer = {});

// Gives the id of a brick wall, and erases the curtain wall. Null, with nothing changed, for what is no curtain wall or
// cannot be opened for write.
AcDbObjectId ConvertCurtainWallToWall(AcDbObjectId curtainWall);
