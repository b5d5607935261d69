// Where a point lies against a line, an arc, a circle or an outline, within KyvGeLib::_DIST_SNAP.
#pragma once

#include "host/geometry/poly2d.h"

enum PointRelation {
    // Against a line or an arc.
    kOffCurve = 0,
    kAtStart = 1,
    kAtEnd = 2,
    kBetweenEnds = 3,
    kOnExtension = 4,  // Lines only.
    // Against a circle or an outline.
    kOutside = 0,
    kOnCircle = 1,
    kInside = 3,
    kOnBoundary = 5,  // Outlines only.
};

// These four measure in space: a point at another z is off the curve.
PointRelation GetPointLineRelation(const AcGePoint3d& point, const TGGeLine& line);
// An arc counts anticlockwise here: kAtStart is at its StartAngle, whichever way it runs.
PointRelation GetPointArcRelation(const AcGePoint3d& point, const TGGeArc& arc);
PointRelation GetPointCircleRelation(const AcGePoint3d& point, const TGGeCircle& circle);
PointRelation GetPointCurveRelation(const AcGePoint3d& point, const TGGeCurveSegment& curve);

// kOutside, kInside or kOnBoundary, in plan. A path of fewer than two segments has no inside.
PointRelation GetPointPolyRelation(const AcGePoint3d& point, const TGGePoly2D& outline);

// Inserts the points where the outline meets the curve into the list; gives how many the list then holds between its
// ends.
int GetPolyLineIntersections(const TGGeCurveSegment& curve, const TGGePoly2D& outline, TPointList& points);
