// Moving single edges of a closed outline while its neighbours follow, as the treads of a flight of steps do.
#pragma once

#include <vector>

#include "host/geometry/poly2d.h"

// Each edge i moves `distances[i]` to its left (outwards for a clockwise outline): a line stays parallel, an arc keeps
// its centre. Neighbouring edges meet where their carriers cross, so corners stay mitred and an edge that does not
// move lengthens or shortens along its own line.
TGGePoly2D OffsetEdges(const TGGePoly2D& outline, const std::vector<double>& distances);
