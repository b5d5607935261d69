// Mending what lies between and in walls after they were changed by other means than the wall commands, or after
// their ends were moved.
#pragma once

#include <vector>

#include "host/db/object_id.h"
#include "host/geometry/point.h"

class TDbWall;
class TDbWallPatch;

// Where walls meet at an end of this one but their base lines share no end, moves one node to the lines' crossing.
void RecentreWallJoints(AcDbObjectId wall);

// Links a wall patch with the walls that it touches, and with no others. Nothing happens on a locked layer, and a wall
// on one keeps its link as it was.
void RelinkWallPatch(AcDbObjectId patch);

// Takes the links between the patch and its walls away, but those of walls on locked layers, which cannot change.
void UnlinkChangeableWalls(TDbWallPatch& patch);

// Breaks each of the walls where the base line of another of them meets its own.
void BreakCrossingWalls(const AcDbObjectIdArray& walls);

// The walls whose base lines start or end at the point.
std::vector<const TDbWall*> WallsEndingAt(const AcGePoint3d& point);

// Erases the openings that, after the wall's ends moved, would stand beyond an end or reach into a joint. Those in two
// walls, such as corner windows, reach past the ends by design.
void EraseOpeningsOffWall(const TDbWall& wall);
