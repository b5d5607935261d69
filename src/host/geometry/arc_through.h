// The arc that runs from one point through a second to a third, as a grip on its middle reshapes it.
#pragma once

#include "host/geometry/curve.h"

// In plan, at the start's elevation. Three points on one line give the straight segment from start to end; a through
// point that coincides with an end gives nothing.
std::optional<TGGeCurveSegment> ArcThrough(const AcGePoint3d& start, const AcGePoint3d& through,
                                           const AcGePoint3d& end);
