// Where two lines, arcs or circles meet.
#include <algorithm>

#include "host/geometry/curve.h"

namespace {

using Curve = TGGeCurveSegment;
using Points = std::vector<AcGePoint3d>;

Points CrossLines(const Curve& a, const Curve& b) {
    // Directions that differ by less are parallel but for rounding.
    constexpr double kParallel = 1e-9;
    const AcGeVector3d u = a.Tangent(a.StartPoint());
    const AcGeVector3d v = b.Tangent(b.StartPoint());
    const double sine = u.Cross2d(v);
    if (std::abs(sine) < kParallel) return {};
    // Crossing a.start + u·s = b.start + v·t with v removes t, leaving s = (b.start − a.start) × v
    // / (u × v). The division is why near-parallel lines have to leave first.
    return {a.StartPoint() + u * ((b.StartPoint() - a.StartPoint()).Cross2d(v) / sine)};
}

// The foot of the perpendicular from the centre is midway between the two crossings. With radius 5
// and distance 3, depth is 2 and half the chord is sqrt(2 · 8) = 4. Within the tolerance of
// touching, the foot alone is the answer, so it may lie off the circle by up to the tolerance.
Points CrossLineAndCircle(const Curve& line, const Curve& circle, double tolerance) {
    const AcGePoint3d foot = line.ProjectToMe(circle.GetCenterPt());
    const double distance = foot.Distance2d(circle.GetCenterPt());
    const double depth = circle.GetRadius() - distance;
    if (depth < -tolerance) return {};
    if (depth <= tolerance) return {foot};
    const AcGeVector3d half = line.Tangent(foot) * std::sqrt(depth * (circle.GetRadius() + distance));
    return {foot - half, foot + half};
}

Points CrossCircles(const Curve& a, const Curve& b, double tolerance) {
    const AcGeVector3d between = b.GetCenterPt().WithZ(0) - a.GetCenterPt().WithZ(0);
    const double distance = between.length();
    const double ra = a.GetRadius();
    const double rb = b.GetRadius();
    // The first term goes negative when the circles lie apart, the second when one lies inside the
    // other.
    const double depth = std::min(ra + rb - distance, distance - std::abs(ra - rb));
    if (distance == 0 || depth < -tolerance) return {};
    const AcGeVector3d unit = between / distance;
    // Signed distance from a's centre to the common chord. Radii 13 and 15 with centres 14 apart
    // give (14 − 56 / 14) / 2 = 5, and half the chord is then 12.
    const double along = (distance + (ra - rb) * (ra + rb) / distance) / 2;
    // A smaller circle touching a larger one from inside does so on the side away from the other
    // centre: radii 2 and 5 at distance 3 give along = −2, and copysign keeps that side.
    if (depth <= tolerance) return {a.GetCenterPt() + unit * std::copysign(ra, along)};
    const AcGePoint3d foot = a.GetCenterPt() + unit * along;
    const AcGeVector3d half = unit.Left() * std::sqrt(std::max(0.0, (ra - along) * (ra + along)));
    return {foot - half, foot + half};
}

Points CrossCarriers(const Curve& a, const Curve& b, double tolerance) {
    if (a.IsLine()) return b.IsLine() ? CrossLines(a, b) : CrossLineAndCircle(a, b, tolerance);
    return b.IsLine() ? CrossLineAndCircle(b, a, tolerance) : CrossCircles(a, b, tolerance);
}

bool Reaches(const Curve& curve, const AcGePoint3d& point, double tolerance) {
    return curve.IsBounded() ? curve.Contains(point, tolerance) : curve.HitTest2d(point, tolerance) != CurveHit::Off;
}

// The first of several near points stays, so a corner shared by both curves is listed once.
void AddOnce(Points& points, const AcGePoint3d& point, double tolerance) {
    const auto same = [&](const AcGePoint3d& known) { return known.IsEqual2d(point, tolerance); };
    if (std::ranges::none_of(points, same)) points.push_back(point);
}

void AddEndsOn(const Curve& curve, const Curve& other, double tolerance, Points& points) {
    if (!curve.IsBounded() || curve.IsCircle()) return;
    for (const AcGePoint3d& end : {curve.StartPoint(), curve.EndPoint()})
        if (Reaches(other, end, tolerance)) AddOnce(points, end, tolerance);
}

// Curves that meet at a flat angle stay within the tolerance of each other for a while: that is one meeting.
bool IsSameMeeting(const Curve& a, const Curve& b, const AcGePoint3d& p, const AcGePoint3d& q, double tolerance) {
    const AcGePoint3d between = a.ProjectToMe(p.MidPoint(q));
    const double reach = p.Distance2d(q);
    // The last condition keeps crossings on an arc apart once they are a radius or more from each
    // other.
    return p.Distance2d(between) <= reach + tolerance && std::abs(b.SignedDistance(between)) <= tolerance &&
           (a.IsLine() || reach < a.GetRadius());
}

}  // namespace

bool TGGeCurveSegment::SharesCarrier(const TGGeCurveSegment& other, double tolerance) const {
    if (IsLine() != other.IsLine()) return false;
    if (!IsLine()) return center_.IsEqual2d(other.center_, tolerance) && std::abs(radius_ - other.radius_) <= tolerance;
    // The longer line is the reference, since extending a short one would magnify a small error in
    // its direction.
    const bool isLonger = GetLength() >= other.GetLength();
    const Curve& longer = isLonger ? *this : other;
    const Curve& shorter = isLonger ? other : *this;
    return std::abs(longer.SignedDistance(shorter.start_)) <= tolerance &&
           std::abs(longer.SignedDistance(shorter.end_)) <= tolerance;
}

std::vector<AcGePoint3d> TGGeCurveSegment::Intersection(const TGGeCurveSegment& other, double tolerance) const {
    const bool together = SharesCarrier(other, tolerance);
    // Bounded curves on one carrier still report the ends where their overlap starts and stops: 0
    // to 10 and 4 to 15 on one line give 4 and 10.
    if (together && !(bounded_ && other.bounded_)) return {};

    // Ends come first: they are exact, while a computed crossing is not.
    Points points;
    AddEndsOn(*this, other, tolerance, points);
    AddEndsOn(other, *this, tolerance, points);
    for (const AcGePoint3d& crossing : together ? Points() : CrossCarriers(*this, other, tolerance)) {
        // A touching point can already be one tolerance off a circle, hence the doubled reach.
        if (!Reaches(*this, crossing, 2 * tolerance) || !Reaches(other, crossing, 2 * tolerance)) continue;
        const auto same = [&](const AcGePoint3d& known) {
            return IsSameMeeting(*this, other, known, crossing, tolerance);
        };
        if (std::ranges::none_of(points, same)) points.push_back(crossing);
    }

    // Height and order both come from this curve, so swapping the two curves can change them.
    for (AcGePoint3d& point : points)
        point.z = start_.z == end_.z ? start_.z : ProjectToMe(point).z;
    std::ranges::sort(points, {}, [this](const AcGePoint3d& point) { return PathDistance(point); });
    return points;
}
