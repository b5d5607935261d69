/*
 * Finds how low the underside of a gable roof comes over a wall. For each of the wall's two side
 * curves an upright plane is cut with both roof undersides, which gives a profile of two points,
 * or three where the ridge is crossed. The two profiles are then paired point by point and the
 * smallest height is returned. The heights of the wall's own points are dropped, so the result
 * depends on its plan position only.
 */
#include "module/roofs/wall_top.h"

#include <algorithm>

#include "package/entities/walls/wall.h"

namespace {

constexpr double kRightAngleTolerance = 1e-6;

// On equal heights the second point is returned.
const AcGePoint3d& Lower(const AcGePoint3d& a, const AcGePoint3d& b) {
    return b.z > a.z ? a : b;
}

// Cuts the vertical line through the plan point with both planes. Each plane rises towards the
// ridge and runs on beyond it, so the lower hit is the real underside: with hits at 3000 and 4500
// it is 3000.
std::optional<AcGePoint3d> LowerOnPlanes(const TGGePlane& left, const TGGePlane& right, const AcGePoint3d& at) {
    const auto a = left.IntersectLine(at.WithZ(0), at.WithZ(100));
    const auto b = right.IntersectLine(at.WithZ(0), at.WithZ(100));
    if (!a || !b) return std::nullopt;
    return Lower(*a, *b);
}

double AngleAt(const AcGePoint3d& vertex, const AcGePoint3d& a, const AcGePoint3d& b) {
    const AcGeVector3d u = a - vertex, v = b - vertex;
    if (u.length() <= 0 || v.length() <= 0) return 0;
    // Rounding can push the dot product just past 1, where acos would give NaN.
    return std::acos(std::clamp(u.normal().dotProduct(v.normal()), -1.0, 1.0));
}

}  // namespace

std::optional<GableProfile> GableUndersideProfile(const TDbDualSlopeRoof& roof, const AcGePoint3d& start,
                                                  const AcGePoint3d& end) {
    const AcGeVector3d along = end.WithZ(0) - start.WithZ(0);
    if (along.length() <= 0) return std::nullopt;
    // A plan direction of (4000, 0) gives the normal (0, 1, 0), an upright plane along the line.
    const TGGePlane upright(start.WithZ(0), AcGeVector3d(-along.y, along.x, 0).normal());
    const TGGePlane left = roof.SlopePlane(RoofSide::Left, roof.GetThickness());
    const TGGePlane right = roof.SlopePlane(RoofSide::Right, roof.GetThickness());
    const auto leftLine = upright.Intersect(left);
    const auto rightLine = upright.Intersect(right);
    if (!leftLine || !rightLine) return std::nullopt;
    // A line parallel to the ridge never meets the other slope, so the profile then has just its
    // two ends.
    const std::optional<AcGePoint3d> ridge =
        right.IntersectLine(leftLine->point, leftLine->point + leftLine->direction);

    GableProfile profile;
    const auto first = LowerOnPlanes(left, right, start);
    const auto last = LowerOnPlanes(left, right, end);
    if (!first || !last) return std::nullopt;
    profile.points.push_back(*first);
    if (ridge) {
        // The ridge point counts only where it lies between the ends, off the straight line between them.
        const AcGeVector3d chord = *last - *first;
        const bool inLine = chord.length() > 0 &&
                            (*ridge - *first).crossProduct(chord).length() / chord.length() <= KyvGeLib::_DIST_SNAP;
        // Acute angles at both ends mean that the ridge point's foot on the chord falls between
        // them. With ends at height 3000, 4000 apart, and a ridge point at 4000 midway, both
        // angles are about 27 degrees and the point is kept.
        const bool between = AngleAt(*first, *ridge, *last) < kHalfPi - kRightAngleTolerance &&
                             AngleAt(*last, *ridge, *first) < kHalfPi - kRightAngleTolerance;
        if (!inLine && between) {
            profile.points.push_back(*ridge);
            profile.crossesRidge = true;
        }
    }
    profile.points.push_back(*last);
    return profile;
}

std::optional<double> LowestUndersideOverWall(const TDbDualSlopeRoof& roof, const TDbWall& wall) {
    const WallSides sides = wall.GetSideCurve();
    const auto a = GableUndersideProfile(roof, sides[0].StartPoint(), sides[0].EndPoint());
    const auto b = GableUndersideProfile(roof, sides[1].StartPoint(), sides[1].EndPoint());
    if (!a || !b) return std::nullopt;
    std::vector<AcGePoint3d> merged{Lower(a->points.front(), b->points.front())};
    // With a ridge, index 1 is the ridge point and index 2 the end; without one, index 1 is the
    // end.
    if (a->crossesRidge && b->crossesRidge) {
        merged.push_back(Lower(a->points[1], b->points[1]));
        merged.push_back(Lower(a->points[2], b->points[2]));
    } else if (a->crossesRidge) {
        merged.insert(merged.end(), a->points.begin() + 1, a->points.end());
    } else if (b->crossesRidge) {
        merged.insert(merged.end(), b->points.begin() + 1, b->points.end());
    } else {
        merged.push_back(Lower(a->points[1], b->points[1]));
    }
    // Without a ridge, starts at 3000 and 2950 and ends at 3100 and 3050 merge to 2950 and 3050,
    // and 2950 is returned.
    return std::ranges::min(merged, {}, &AcGePoint3d::z).z;
}
