// The path along one face of walls that join end to end, from a point on one wall to a point on another.
#pragma once

#include <vector>

#include "host/geometry/poly2d.h"

class TDbWall;

// From the foot of `from` on the `side` face of `first` (kLeftSide or kRightSide), along the faces that continue it at
// the joints, to the foot of `to` on a face of `second`; the shorter way when both ways lead there. At z 0. RTNORM, or
// RTERROR when the faces do not lead from one to the other.
int SearchPathW(const std::vector<const TDbWall*>& walls, const TDbWall& first, int side, const AcGePoint3d& from,
                const TDbWall& second, const AcGePoint3d& to, TGGePoly2D& path);
