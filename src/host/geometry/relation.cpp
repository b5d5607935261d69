/*
 * Classifies points against curves and outlines, mostly by comparing distances with one tolerance.
 * GetPointCurveRelation picks the test for the kind of curve, while GetPointPolyRelation combines
 * the boundary test and the even-odd test of the outline.
 */
#include "host/geometry/relation.h"

using KyvGeLib::_DIST_SNAP;

PointRelation GetPointLineRelation(const AcGePoint3d& point, const TGGeLine& line) {
    if (point.Distance(line.StartPoint(), line.EndPoint()) > _DIST_SNAP) return kOffCurve;
    const double toStart = point.Distance(line.StartPoint());
    const double toEnd = point.Distance(line.EndPoint());
    // The ends come before the detour test, which would call them between; if both are near, the
    // start wins.
    if (toStart < _DIST_SNAP) return kAtStart;
    if (toEnd < _DIST_SNAP) return kAtEnd;
    // On a line from 0 to 10, a point at 4 gives 4 + 6 - 10 = 0, and one at 12 gives 12 + 2 - 10 =
    // 4.
    const double detour = toStart + toEnd - line.StartPoint().Distance(line.EndPoint());
    return detour < _DIST_SNAP ? kBetweenEnds : kOnExtension;
}

PointRelation GetPointArcRelation(const AcGePoint3d& point, const TGGeArc& arc) {
    // The hit test below works in plan, so height is checked here.
    if (std::abs(point.z - arc.GetCenterPt().z) > _DIST_SNAP) return kOffCurve;
    const bool anticlockwise = arc.GetBulge() > 0;
    switch (arc.HitTest2d(point)) {
        case CurveHit::AtStart:
            return anticlockwise ? kAtStart : kAtEnd;
        case CurveHit::AtEnd:
            return anticlockwise ? kAtEnd : kAtStart;
        case CurveHit::Between:
            return kBetweenEnds;
        default:
            return kOffCurve;
    }
}

PointRelation GetPointCircleRelation(const AcGePoint3d& point, const TGGeCircle& circle) {
    const double outwards = point.Distance(circle.GetCenterPt()) - circle.GetRadius();
    if (std::abs(outwards) < _DIST_SNAP) return kOnCircle;
    return outwards < 0 ? kInside : kOutside;
}

PointRelation GetPointCurveRelation(const AcGePoint3d& point, const TGGeCurveSegment& curve) {
    if (curve.IsLine()) return GetPointLineRelation(point, curve);
    return curve.IsArc() ? GetPointArcRelation(point, curve) : GetPointCircleRelation(point, curve);
}

PointRelation GetPointPolyRelation(const AcGePoint3d& point, const TGGePoly2D& outline) {
    if (outline.TotalSegments() < 2) return kOutside;
    // Must precede Encloses, whose answer on the boundary is arbitrary.
    if (outline.HitTestOnCurve(point)) return kOnBoundary;
    return outline.Encloses(point) ? kInside : kOutside;
}

int GetPolyLineIntersections(const TGGeCurveSegment& curve, const TGGePoly2D& outline, TPointList& points) {
    for (const AcGePoint3d& point : outline.Intersection(curve))
        points.Insert(point);
    return points.Length() - 2;
}
