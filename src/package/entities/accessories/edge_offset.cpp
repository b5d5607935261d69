/*
 * Shifts the edges of a closed outline separately and joins them up again in three passes. The
 * edges are first moved, then each corner is found from two consecutive moved edges, and last the
 * arcs get new angles, which need both of their final corners.
 */
#include "package/entities/accessories/edge_offset.h"

#include <cmath>
#include <optional>

namespace {

// The crossing of the two carriers nearest to the corner that they had before they moved.
std::optional<AcGePoint3d> Meeting(const TGGeCurveSegment& before, const TGGeCurveSegment& after,
                                   const AcGePoint3d& corner) {
    std::optional<AcGePoint3d> best;
    for (const AcGePoint3d& point : before.Unbounded().Intersection(after.Unbounded()))
        if (!best || point.Distance2d(corner) < best->Distance2d(corner)) best = point;
    return best;
}

// The included angle round the same centre from one point to the other, turning as the arc did.
double SweepAbout(const TGGeCurveSegment& arc, const AcGePoint3d& start, const AcGePoint3d& end) {
    // A difference of -340 degrees becomes 20 for a positive bulge and stays -340 for a negative
    // one. Equal start and end angles give a full turn, not zero.
    const AcGePoint3d& center = arc.GetCenterPt();
    double sweep = acutAngle(center, end) - acutAngle(center, start);
    if (arc.GetBulge() > 0) {
        while (sweep <= 0)
            sweep += kTwoPi;
    } else {
        while (sweep >= 0)
            sweep -= kTwoPi;
    }
    return sweep;
}

}  // namespace

TGGePoly2D OffsetEdges(const TGGePoly2D& outline, const std::vector<double>& distances) {
    const std::vector<TGGeCurveSegment> edges = outline.Segments();
    const int count = static_cast<int>(edges.size());
    if (count < 2) return outline;
    std::vector<TGGeCurveSegment> moved;
    moved.reserve(count);
    for (int i = 0; i < count; ++i) {
        const double distance = i < static_cast<int>(distances.size()) ? distances[i] : 0;
        // An edge that has no parallel at this distance stays where it was; edges beyond the end
        // of `distances` count as 0.
        moved.push_back(edges[i].Parallel(distance).value_or(edges[i]));
    }
    std::vector<PolyNode> nodes;
    for (int i = 0; i < count; ++i) {
        const TGGeCurveSegment& before = moved[(i + count - 1) % count];
        const TGGeCurveSegment& after = moved[i];
        // Used when the carriers have no crossing, as with collinear neighbours moved by different
        // distances. On a tie the later edge gives the corner.
        AcGePoint3d corner = after.StartPoint();
        if (const auto meeting = Meeting(before, after, edges[i].StartPoint())) {
            corner = *meeting;
        } else if (before.StartPoint().Distance2d(edges[(i + count - 1) % count].StartPoint()) >
                   after.StartPoint().Distance2d(edges[i].StartPoint())) {
            corner = before.EndPoint();  // in line with the edge that moved further
        }
        nodes.push_back({corner.WithZ(outline[0].z), 0});
    }
    for (int i = 0; i < count; ++i) {
        if (moved[i].IsLine()) continue;
        const TGGeArc arc(moved[i]);
        nodes[i].bulge = SweepAbout(arc, nodes[i].point, nodes[(i + 1) % count].point);
    }
    return TGGePoly2D::FromNodes(std::move(nodes), true);
}
