// Lets the user draw an open path of lines and arcs, point by point.
#pragma once

#include "host/base/wide_string.h"
#include "host/geometry/poly2d.h"

// Goes on from a world point until Enter; the path lies at z 0. RTNORM with at least two vertices, else RTERROR (also
// for Esc) with the result untouched.
int GetPolylineByJig(const AcGePoint3d& start, TGGePoly2D& result);
