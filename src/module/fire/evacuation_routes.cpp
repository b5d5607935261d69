/*
 * Finds how far a person walks from one extra point to the corners of a room. VisibilityTable
 * tests pairs of points against the outline, and FindShortestRoutes searches that table, adding up
 * plan distances. Both number the outline's vertices 0 to n-1 and the extra point n, so the search
 * needs the same outline and extra point that the table was built from. GetNearestBoundaryPoint
 * stands apart from these two and shares no state with them.
 */
#include "module/fire/evacuation_routes.h"

#include "host/geometry/relation.h"
#include "module/walls/line_relation.h"

namespace {

bool NotOutside(const AcGePoint3d& point, const TGGePoly2D& outline) {
    return GetPointPolyRelation(point, outline) != kOutside;
}

// 1 when the segment stays in the room, -1 when some piece of it leaves.
int Visibility(const AcGePoint3d& from, const AcGePoint3d& to, const TGGePoly2D& outline) {
    const TGGeLine segment(from, to);
    switch (GetLinePoly2DRelation(segment, outline)) {
        case kLineInside:
        case kLineOnOutline:
            return 1;
        // A crossing alone does not settle it: the segment is cut where it meets the outline and
        // each piece is tested. One piece outside is enough for -1.
        case kLineCrosses: {
            TPointList points(segment);
            GetPolyLineIntersections(segment, outline, points);
            for (const TGGeCurveSegment& piece : points.Pieces())
                if (GetLinePoly2DRelation(piece, outline) == kLineOutside) return -1;
            return 1;
        }
        default:
            return -1;
    }
}

}  // namespace

std::optional<AcGePoint3d> GetNearestBoundaryPoint(const TGGePoly2D& outline, const AcGePoint3d& point) {
    std::optional<AcGePoint3d> nearest;
    double nearestDistance = 0;
    // The closing side is one like the others: a door there is found as well as anywhere.
    for (int side = 0; side < outline.Length(); ++side) {
        // The modulo closes the outline: with 4 vertices, side 3 runs from vertex 3 to vertex 0.
        const TGGeLine line(outline[side], outline[(side + 1) % outline.Length()]);
        const AcGePoint3d foot = point.Project(line);
        if (!NotOutside(foot, outline)) continue;
        const double distance = point.Distance(line.StartPoint(), line.EndPoint());
        // The first usable side is taken whatever its distance, so the starting 0 is never
        // compared. On a tie the earlier side stays.
        if (!nearest || distance < nearestDistance) {
            nearest = foot;
            nearestDistance = distance;
        }
    }
    return nearest;
}

VisibilityTable::VisibilityTable(const TGGePoly2D& outline, const AcGePoint3d& extra)
    : size_(outline.Length() + 1), cells_(size_ * (size_ + 1) / 2, 0) {
    const int n = outline.Length();
    // Row n belongs to the extra point. With n = 4 there are 15 cells, and the pair (4, 2) is at
    // 4*5/2 + 2 = 12. The diagonal keeps its 0, so Sees(i, i) is false.
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j < i; ++j)
            cells_[i * (i + 1) / 2 + j] = Visibility(outline[j], i < n ? outline[i] : extra, outline);
}

std::vector<EvacuationRoute> FindShortestRoutes(const VisibilityTable& table, const TGGePoly2D& outline,
                                                const AcGePoint3d& extra) {
    const int n = outline.Length();
    std::vector<EvacuationRoute> best(n);
    std::vector<bool> settled(n, false);
    for (int i = 0; i < n; ++i) {
        if (table.Sees(n, i))
            best[i] = {{n, i}, extra.Distance2d(outline[i])};
        else
            best[i].length = kUnreachable;
    }

    std::vector<EvacuationRoute> routes;
    for (int pass = 0; pass < n; ++pass) {
        int next = -1;
        for (int i = 0; i < n; ++i)
            if (!settled[i] && best[i].length < kUnreachable && (next < 0 || best[i].length < best[next].length))
                next = i;
        // The corners left over have no route at all: they are missing from the result, so its
        // size can be less than n.
        if (next < 0) break;
        settled[next] = true;
        routes.push_back(best[next]);
        for (int j = 0; j < n; ++j) {
            if (settled[j] || !table.Sees(next, j)) continue;
            const double length = best[next].length + outline[next].Distance2d(outline[j]);
            if (length < best[j].length) {
                // The whole walk is copied, not just a link to the previous corner. With n = 4,
                // {4, 1} of length 3 and a step of 2 to corner 2 give {4, 1, 2} of length 5.
                best[j] = best[next];
                best[j].indices.push_back(j);
                best[j].length = length;
            }
        }
    }
    return routes;
}
