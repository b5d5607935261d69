/*
 * Turns each point into a place, a segment with a distance along it, and gathers the stretches
 * between the two places into new paths. Both places are found before either output is written, so
 * a failed call leaves the outputs as they were. A closed path is walked twice, the second time
 * with the places swapped.
 */
#include "host/geometry/path_split.h"

#include <algorithm>

#include "host/base/status.h"

namespace {

struct Place {
    int segment = 0;
    double distance = 0;  // along that segment

    bool operator<(const Place& other) const {
        return segment != other.segment ? segment < other.segment : distance < other.distance;
    }
};

std::optional<Place> PlaceOn(const std::vector<TGGeCurveSegment>& segments, const AcGePoint3d& point,
                             double tolerance) {
    std::optional<Place> best;
    double nearest = tolerance;
    for (int i = 0; i < static_cast<int>(segments.size()); ++i) {
        const double gap = segments[i].Distance2d(point);
        // An equal gap passes, so a point at the corner of segments 0 and 1 becomes the start of
        // segment 1, not the end of segment 0.
        if (gap > nearest) continue;
        nearest = gap;
        const double along =
            std::clamp(segments[i].PathDistance(segments[i].ClosestPoint(point)), 0.0, segments[i].GetLength());
        best = Place{i, along};
    }
    return best;
}

void AddPiece(std::vector<TGGeCurveSegment>& pieces, const TGGeCurveSegment& segment, double from, double to) {
    // Drops a stretch no longer than the snap distance, so that a cut at a corner leaves no tiny
    // segment.
    if (to - from > KyvGeLib::_DIST_SNAP) pieces.push_back(segment.SubCurve(from, to));
}

// From one place to the other going forward, round the end of a closed path when it must.
TGGePoly2D Between(const std::vector<TGGeCurveSegment>& segments, Place from, Place to) {
    const int count = static_cast<int>(segments.size());
    std::vector<TGGeCurveSegment> pieces;
    if (from.segment == to.segment && from.distance <= to.distance) {
        AddPiece(pieces, segments[from.segment], from.distance, to.distance);
    } else {
        AddPiece(pieces, segments[from.segment], from.distance, segments[from.segment].GetLength());
        // With four segments, going from 3 to 1 adds segment 0 whole; going back to an earlier
        // distance on segment 2 adds 3, 0 and 1.
        for (int i = (from.segment + 1) % count; i != to.segment; i = (i + 1) % count)
            pieces.push_back(segments[i]);
        AddPiece(pieces, segments[to.segment], 0, to.distance);
    }
    return TGGePoly2D::FromSegments(pieces);
}

}  // namespace

int KyvExport2::SplitPoly2D(const TGGePoly2D& path, const AcGePoint3d& first, const AcGePoint3d& second,
                            TGGePoly2D& firstPiece, TGGePoly2D& secondPiece, double tolerance) {
    const std::vector<TGGeCurveSegment> segments = path.Segments();
    const std::optional<Place> from = PlaceOn(segments, first, tolerance);
    const std::optional<Place> to = PlaceOn(segments, second, tolerance);
    if (!from || !to) return RTERROR;
    if (!path.IsClosed()) {
        // Equal places pass, and the first piece is then built from no segments.
        if (*to < *from) return RTERROR;
        firstPiece = Between(segments, *from, *to);
        secondPiece = TGGePoly2D();
        return RTNORM;
    }
    firstPiece = Between(segments, *from, *to);
    secondPiece = Between(segments, *to, *from);
    return RTNORM;
}
