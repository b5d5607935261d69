// Turns one segment into walls that join those already drawn.
#pragma once

#include "host/geometry/curve.h"
#include "module/app/wall_kinds.h"

struct WallValues {
    double left = 0;
    double right = 0;
    double height = 0;
    double elevation = 0;
    WallMaterial material;
    WallPurpose purpose;
};

// Adds the points where the columns of the current drawing that the segment runs through cut it. A column that holds
// an end of the segment cuts nothing.
void InsertColumnCuts(const TGGeCurveSegment& segment, TSortedVertexList& cuts);

// The least length of a new wall, in drawing units.
double ShortestWall();

// False when the widths leave no body, or the height is not above 0.
bool GivesWallBody(const TGGeCurveSegment& segment, const WallValues& values);

// Crossed walls are divided, and the new wall is cut at them and at columns. False, with nothing changed, when the
// segment is too short, gives no wall body, passes through an opening or runs along a wall; the last three print their
// reason.
bool CreateWallSegment(TGGeCurveSegment segment, WallValues values);
