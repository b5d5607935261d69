// Joining two walls that continue each other into one, as a drawing is tidied after a wall between them has gone.
#pragma once

#include "package/entities/walls/wall.h"

// Whether the two walls meet end to end, one carrying the other on (a straight wall straight on, a curved wall on the
// same circle and bending the same way), alike in every value and with no third wall at the point where they meet.
bool CanMergeWalls(const TDbWall& a, const TDbWall& b);

// Makes the first wall span both when CanMergeWalls holds: it takes over the second's openings and patches, and the
// second is erased. Both must be in a database and closed; returns whether they merged.
bool MergeWalls(AcDbObjectId keep, AcDbObjectId other);

// The other walls whose base lines reach that end (kWallStart, kWallEnd) of the wall's, each once.
std::vector<AcDbObjectId> WallsMeetingAt(const TDbWall& wall, int end);
