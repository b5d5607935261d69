/*
 * Looks for crossings first, and when there are none judges the segment by its start, middle and
 * end.
 */
#include "module/walls/line_relation.h"

#include "host/geometry/relation.h"

LinePolyRelation GetLinePoly2DRelation(const TGGeCurveSegment& segment, const TGGePoly2D& outline) {
    TPointList points(segment);
    if (GetPolyLineIntersections(segment, outline, points) > 0) return kLineCrosses;

    LinePolyRelation result = kLineOnOutline;
    // One outside point decides at once; an inside point outweighs points on the outline.
    for (const AcGePoint3d& point : {segment.StartPoint(), segment.MidPoint(), segment.EndPoint()}) {
        const PointRelation relation = GetPointPolyRelation(point, outline);
        if (relation == kOutside) return kLineOutside;
        if (relation == kInside) result = kLineInside;
    }
    return result;
}
