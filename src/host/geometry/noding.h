// The first half of building a PlanarArrangement: cutting curves until they meet only at shared vertices.
#pragma once

#include "host/geometry/arrangement.h"

struct NodedCurves {
    std::vector<AcGePoint3d> vertices;
    std::vector<PlanarArrangement::Edge> edges;  // Their faces are not yet set.
};

NodedCurves NodeCurves(const std::vector<TGGeCurveSegment>& curves, double tolerance);
