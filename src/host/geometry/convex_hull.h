// The convex hull of points in plan.
#pragma once

#include <vector>

#include "host/geometry/point.h"

// The corners of the smallest convex polygon round the points, at z 0, anticlockwise from the lowest-left point;
// points on its edges are left out. Fewer than three corners when the points enclose no area.
std::vector<AcGePoint3d> ConvexHull2d(std::vector<AcGePoint3d> points);
