// Cutting a path at two points on it.
#pragma once

#include "host/geometry/poly2d.h"

namespace KyvExport2 {
// The path from the first point to the second along its direction, then for a closed path on from the second back to
// the first; an open path gives no second piece. RTNORM, or RTERROR when a point is farther than the tolerance from the
// path or, on an open path, the second comes before the first.
int SplitPoly2D(const TGGePoly2D& path, const AcGePoint3d& first, const AcGePoint3d& second, TGGePoly2D& firstPiece,
                TGGePoly2D& secondPiece, double tolerance = KyvGeLib::_DIST_SNAP);
}  // namespace KyvExport2
