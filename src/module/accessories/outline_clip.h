// An open path drawn from wall to wall becomes the closed outline that it cuts off with the walls, curtain walls,
// openings and columns that the user selects.
#pragma once

#include "host/geometry/poly2d.h"
#include "package/services/pick_sets.h"

// RTNORM with the clockwise outline and the open run of it that lies along the walls; RTERROR otherwise. With nothing
// selected it offers to close the path by its chord, as against one straight wall.
int ClipOutlineByAdjacentWalls(const TGGePoly2D& path, TGGePoly2D& wallPart, TGGePoly2D& outline);
int CloseOutlineAgainstStraightWall(const TGGePoly2D& path, TGGePoly2D& wallPart, TGGePoly2D& outline);

// A wall or curtain wall under the point, one of the adjacent ones when there is such.
AcDbObjectId WallAt(const AcGePoint3d& point, const TPickEntSet& adjacent);
// The path along the face of the adjacent walls from the first point to the second, both on walls, on the side of
// the first point. The points are in the world, and their z becomes 0.
bool GetWallSidePath(AcGePoint3d& first, AcGePoint3d& second, const TPickEntSet& adjacent, TGGePoly2D& path);
// The path, and the same path moved `width` away from the wall on the first point's side, as one closed outline: the
// path's edges come first, then the end, the moved copy backwards and the start.
TGGePoly2D OutlineAlongWall(const TGGePoly2D& path, const AcGePoint3d& first, const TGGeCurveSegment& wallBase,
                            double width);

// Shows an edge as temporary graphics, which take world points whatever the UCS.
void ShowEdge(const TGGeCurveSegment& edge, int color, bool dashed = false);
