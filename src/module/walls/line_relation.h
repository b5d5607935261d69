// Where a line or an arc lies against an outline, in plan.
#pragma once

#include "host/geometry/poly2d.h"

enum LinePolyRelation : int {
    kLineOutside = 0,
    kLineInside = 3,  // it may end on the outline
    kLineOnOutline = 5,
    kLineCrosses = 6,  // it crosses or touches the outline between its ends
};

LinePolyRelation GetLinePoly2DRelation(const TGGeCurveSegment& segment, const TGGePoly2D& outline);
