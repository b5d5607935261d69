// Mending what lies between walls after they were changed by other means than the wall commands.
#pragma once

#include "host/db/object_id.h"

// Where walls meet at an end of this one but their base lines share no end, moves one node to the lines' crossing.
void RecentreWallJoints(AcDbObjectId wall);

// Links a wall patch with the walls that it touches, and with no others. Nothing happens on a locked layer.
void RelinkWallPatch(AcDbObjectId patch);

// Breaks each of the walls where the base line of another of them meets its own.
void BreakCrossingWalls(const AcDbObjectIdArray& walls);
