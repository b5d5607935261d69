/*
 * Decides whether two walls can become one, and makes them one. The second wall's base line is
 * first turned to run the same way as the first's, and the tests for likeness, direction and a
 * third wall at the joint all work on that turned line. MergeWalls repeats the whole test on the
 * walls it has opened, so a pair that fails is left as it was. Widths and heights must be equal
 * exactly, while points, radii and elevations may differ by less than Tolerance().
 */
#include "package/entities/walls/wall_merge.h"

#include <cmath>

#include "host/db/object_ptr.h"

namespace {

constexpr double kSameAngle = 1e-6;  // radians between the tangents where the walls meet

double Tolerance() {
    return 10 * KyvGeLib::_DIST_SNAP;
}

// Compares in plan only. A difference in height is left to AreAlike, which compares the
// elevations.
bool Near(const AcGePoint3d& p, const AcGePoint3d& q) {
    return p.Distance2d(q) < Tolerance();
}

// The second wall's base line turned, when need be, so that it starts where the first ends, or ends where the first
// starts; none when they share no end.
struct Continuation {
    TGGeCurveSegment base;
    bool reversed = false;
    bool afterEnd = true;  // the second carries the first on beyond its end
};

// Tries the second line as drawn, then turned. With a from (0,0) to (5,0) and b from (9,0) to
// (5,0), nothing fits as drawn; turned, b starts at (5,0), where a ends, so the result is reversed
// and afterEnd.
std::optional<Continuation> ContinuationOf(const TGGeCurveSegment& a, const TGGeCurveSegment& b) {
    // A full circle has no free end to carry on from.
    if (a.IsCircle() || b.IsCircle()) return std::nullopt;
    for (const bool reversed : {false, true}) {
        const TGGeCurveSegment turned = reversed ? b.Reversed() : b;
        if (Near(a.EndPoint(), turned.StartPoint())) return Continuation{turned, reversed, true};
        if (Near(turned.EndPoint(), a.StartPoint())) return Continuation{turned, reversed, false};
    }
    return std::nullopt;
}

// Straight on, or on round the same circle.
bool CarriesOn(const TGGeCurveSegment& first, const TGGeCurveSegment& then) {
    if (first.IsLine() != then.IsLine()) return false;
    const AcGePoint3d& joint = first.EndPoint();
    // The tangents must agree in direction as well as line, so a wall that doubles back over the
    // first is refused.
    if (first.Tangent(joint).angleTo(then.Tangent(then.StartPoint())) > kSameAngle) return false;
    if (first.IsLine()) return true;
    // Arcs need one centre and one radius, and together must stay short of a full turn, since the
    // merged base is still an arc with two ends. Bulges of 3 and 3 add up to 6 and pass; 3.2 and
    // 3.2 add up to 6.4, more than two pi, and fail.
    return Near(first.GetCenterPt(), then.GetCenterPt()) &&
           std::abs(first.GetRadius() - then.GetRadius()) < Tolerance() &&
           std::abs(first.GetBulge() + then.GetBulge()) < kTwoPi;
}

// When b is turned, its left side lies on a's right, so widths and insulation are compared
// crosswise. The exterior bits belong to a side and would change sides with the turn, so a
// reversed pair that has any of them is not alike. A wall with a poly shape never merges.
bool AreAlike(const TDbWall& a, const TDbWall& b, bool reversed) {
    const int left = reversed ? kRightSide : kLeftSide;
    const int right = reversed ? kLeftSide : kRightSide;
    const bool sameSides = !reversed || (a.GetWallFlag() & kWallExteriorBits) == 0;
    return a.isA() == b.isA() && a.GetWidth(kLeftSide) == b.GetWidth(left) &&
           a.GetWidth(kRightSide) == b.GetWidth(right) && a.GetHeight() == b.GetHeight() &&
           std::abs(a.GetElevation() - b.GetElevation()) < Tolerance() && a.GetStyle() == b.GetStyle() &&
           a.GetUsageFlag() == b.GetUsageFlag() && a.GetWallFlag() == b.GetWallFlag() && sameSides &&
           a.GetCatalog() == b.GetCatalog() && a.GetZ73WallMat() == b.GetZ73WallMat() &&
           a.IsInsulateOnSide(kLeftSide) == b.IsInsulateOnSide(left) &&
           a.IsInsulateOnSide(kRightSide) == b.IsInsulateOnSide(right) && a.GetPolyShape().IsEmpty() &&
           b.GetPolyShape().IsEmpty() && a.layerId() == b.layerId();
}

// Another wall whose base line reaches the point.
bool ThirdWallAt(const TDbWall& a, const TDbWall& b, const AcGePoint3d& point) {
    // The box only gathers candidates; the distance to the base line decides. A wall that passes
    // through the point counts as much as one that ends there.
    for (const TDbWall* other : EntitiesOf<TDbWall>(NeighbourIds(a, AcDbExtents(point, point).Grown(Tolerance()))))
        if (other != &a && other != &b && other->GetBaseCurve().Distance2d(point) < Tolerance()) return true;
    return false;
}

// Keeps the direction of a, and so its left and right, whichever of the two comes first. The
// bulges add up because both arcs lie on one circle: 0.5 and 0.7 give 1.2, and two straight walls
// give 0.
TGGeCurveSegment MergedBase(const TGGeCurveSegment& a, const Continuation& b) {
    const TGGeCurveSegment& first = b.afterEnd ? a : b.base;
    const TGGeCurveSegment& then = b.afterEnd ? b.base : a;
    return TGGeCurveSegment(first.StartPoint(), then.EndPoint(), first.GetBulge() + then.GetBulge());
}

}  // namespace

bool CanMergeWalls(const TDbWall& a, const TDbWall& b) {
    if (&a == &b) return false;
    const std::optional<Continuation> next = ContinuationOf(a.GetBaseCurve(), b.GetBaseCurve());
    if (!next || !AreAlike(a, b, next->reversed)) return false;
    const TGGeCurveSegment& first = next->afterEnd ? a.GetBaseCurve() : next->base;
    const TGGeCurveSegment& then = next->afterEnd ? next->base : a.GetBaseCurve();
    return CarriesOn(first, then) && !ThirdWallAt(a, b, first.EndPoint());
}

bool MergeWalls(AcDbObjectId keep, AcDbObjectId other) {
    TAcDbObjectPtr<TDbWall> a(keep, AcDb::kForWrite);
    TAcDbObjectPtr<TDbWall> b(other, AcDb::kForWrite);
    if (!a || !b || !CanMergeWalls(*a, *b)) return false;
    // Must be worked out before SetBaseCurve: once a has grown, its end no longer meets b.
    const std::optional<Continuation> next = ContinuationOf(a->GetBaseCurve(), b->GetBaseCurve());
    a->SetBaseCurve(MergedBase(a->GetBaseCurve(), *next));
    // Openings and patches move while b still exists and after a has grown to span their place.
    // Erasing b comes last.
    b->MoveOpeningTo(*a);
    b->MovePatchTo(*a);
    return b->erase();
}

// Walls of every kind count, also one whose base line merely passes the point, as at the foot of a
// T. Any value of `end` other than kWallStart means the end.
std::vector<AcDbObjectId> WallsMeetingAt(const TDbWall& wall, int end) {
    const TGGeCurveSegment& base = wall.GetBaseCurve();
    const AcGePoint3d point = end == kWallStart ? base.StartPoint() : base.EndPoint();
    std::vector<AcDbObjectId> found;
    for (const TDbWall* other : EntitiesOf<TDbWall>(NeighbourIds(wall, AcDbExtents(point, point).Grown(Tolerance()))))
        if (other != &wall && other->GetBaseCurve().Distance2d(point) < Tolerance()) found.push_back(other->objectId());
    return found;
}
