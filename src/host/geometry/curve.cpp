/*
 * Lines, arcs and circles share one representation: two ends, a centre, a radius and a bulge,
 * which here is the signed included angle in radians, positive anticlockwise and 0 for a line.
 * SetPoints derives the centre from the ends, while Around takes it as given. Most queries rest on
 * two measures: PathDistance along the curve and SignedDistance across it, positive on the left.
 * TSortedVertexList collects such path distances to cut a curve into pieces.
 */
#include "host/geometry/curve.h"

#include <algorithm>

#include "host/geometry/poly2d.h"

using KyvGeLib::_DIST_SNAP;

namespace {

// Below this included angle the centre is too far away to compute with.
constexpr double kStraight = 1e-7;

bool IsFullTurn(double sweep) {
    return std::abs(sweep) > kTwoPi - 1e-9;
}

}  // namespace

AcGePoint3d AcGePoint3d::Project(const TGGeCurveSegment& curve) const {
    return curve.ProjectToMe(*this);
}

TGGeCurveSegment::TGGeCurveSegment(const AcGePoint3d& start, const AcGePoint3d& end, double bulge) {
    SetPoints(start, end, bulge);
}

TGGeCurveSegment TGGeCurveSegment::Around(const AcGePoint3d& center, const AcGePoint3d& start, double sweep) {
    TGGeCurveSegment arc(start, IsFullTurn(sweep) ? start : start.Rotated(center, sweep));
    // Without a usable angle or radius the result stays a straight line.
    if (std::abs(sweep) < kStraight || start.Distance2d(center) == 0) return arc;
    arc.center_ = center.WithZ(start.z);
    arc.radius_ = start.Distance2d(center);
    arc.bulge_ = IsFullTurn(sweep) ? std::copysign(kTwoPi, sweep) : sweep;
    return arc;
}

void TGGeCurveSegment::SetPoints(const AcGePoint3d& start, const AcGePoint3d& end, double bulge) {
    // The arguments may be this curve's own ends.
    const AcGePoint3d from = start;
    const AcGePoint3d to = end;
    start_ = from;
    end_ = to;
    center_ = from.MidPoint(to).WithZ(from.z);
    radius_ = 0;
    bulge_ = 0;
    // Equal ends give a line of no length whatever the bulge, even that of a full turn.
    if (std::abs(bulge) < kStraight || from.Distance2d(to) == 0) return;
    // A circle is given by two opposite points, as its centre is their midpoint; afterwards it
    // ends where it starts.
    if (IsFullTurn(bulge)) {
        end_ = from;
        bulge_ = std::copysign(kTwoPi, bulge);
    } else {
        // The centre lies on the perpendicular through the chord's middle. From (0,0) to (2,0)
        // with bulge pi/2, the tangent is 1 and the centre (1,1). Past a half turn the tangent is
        // negative and the centre changes sides.
        center_ += (to - from).Left() / (2 * std::tan(bulge / 2));
        bulge_ = bulge;
    }
    radius_ = center_.Distance2d(from);
}

AcDbExtents TGGeCurveSegment::GetExtend() const {
    AcDbExtents box(start_, end_);
    if (IsLine()) return box;
    const AcGeVector3d axes[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    const double first = StartAngle();
    // An arc bulges past its ends only where it crosses an axis direction. One from 45 degrees
    // over 90 reaches the top of its circle, 45 degrees on, but not the right side, 315 degrees
    // on.
    for (int quarter = 0; quarter < 4; ++quarter)
        if (WrapAngle(quarter * kHalfPi - first) <= std::abs(bulge_)) box.addPoint(center_ + axes[quarter] * radius_);
    return box;
}

TGGeCurveSegment TGGeCurveSegment::Unbounded() const {
    TGGeCurveSegment copy = *this;
    copy.bounded_ = false;
    return copy;
}

void TGGeCurveSegment::Reverse() {
    std::swap(start_, end_);
    if (!IsLine()) bulge_ = -bulge_;
}

TGGeCurveSegment TGGeCurveSegment::Reversed() const {
    TGGeCurveSegment copy = *this;
    copy.Reverse();
    return copy;
}

void TGGeCurveSegment::TransformBy(const AcGeMatrix3d& matrix) {
    // The end of a circle equals its start, and SetPoints would make a line of that, so the second
    // point is passed instead. Mirroring swaps the sense of turning.
    SetPoints(matrix * start_, matrix * SecondPoint(), matrix.MirrorsPlan() ? -bulge_ : bulge_);
}

AcGePoint3d TGGeCurveSegment::PointAt(double distance) const {
    const double length = GetLength();
    // The stored ends come back exactly, without rounding, so that neighbouring curves still meet.
    // Other distances may lie outside the curve and continue its line or circle.
    if (distance == 0 || length == 0) return start_;
    if (distance == length) return end_;
    if (IsLine()) return start_ + (end_ - start_) / length * distance;
    return start_.Rotated(center_, distance * Curvature());
}

double TGGeCurveSegment::PathDistance(const AcGePoint3d& point, bool fromStart) const {
    if (!fromStart) return GetLength() - PathDistance(point);
    if (IsLine()) return (point - start_).Dot2d(Tangent(point));
    const AcGeVector3d first = start_ - center_;
    const AcGeVector3d ray = point - center_;
    // The angle from the start in the direction of travel, between -pi and pi.
    const double turn = std::atan2(first.Cross2d(ray), first.Dot2d(ray)) * (bulge_ > 0 ? 1 : -1);
    // Rounding must not send the start of a circle to its end.
    const double halfGap = std::max(kPi - std::abs(bulge_) / 2, KyvGeLib::g_fZero / radius_);
    // The part of the circle that the arc leaves out is split in the middle: its half next to the
    // start gives negative distances, the other half distances beyond the length. For a 90 degree
    // arc the limit is -135, so -100 stays before the start and -150 becomes 210, past the end.
    return (turn < -halfGap ? turn + kTwoPi : turn) * radius_;
}

AcGePoint3d TGGeCurveSegment::ProjectToMe(const AcGePoint3d& point) const {
    // Not clamped: the foot may lie beyond the ends, and for an arc anywhere on the full circle.
    if (IsLine()) return PointAt(PathDistance(point));
    const double reach = center_.Distance2d(point);
    if (reach == 0) return start_;
    return center_ + (point.WithZ(center_.z) - center_) / reach * radius_;
}

AcGePoint3d TGGeCurveSegment::ClosestPoint(const AcGePoint3d& point) const {
    // Clamping picks the nearer end of an arc, because PathDistance splits the gap halfway.
    return PointAt(std::clamp(PathDistance(point), 0.0, GetLength()));
}

AcGeVector3d TGGeCurveSegment::Tangent(const AcGePoint3d& at) const {
    if (IsLine()) return (end_.WithZ(0) - start_.WithZ(0)).normal();
    const AcGeVector3d ray = (at.Distance2d(center_) == 0 ? start_ : at) - center_;
    return ray.Left().normal() * (bulge_ > 0 ? 1 : -1);
}

double TGGeCurveSegment::SignedDistance(const AcGePoint3d& point) const {
    if (IsLine()) return Tangent(point).Cross2d(point - start_);
    // The left of an anticlockwise arc is its inside: with radius 5, a point 3 from the centre is
    // at 2, or at -2 if the arc runs clockwise.
    const double inwards = radius_ - center_.Distance2d(point);
    return bulge_ > 0 ? inwards : -inwards;
}

int TGGeCurveSegment::OnWhichSide(const AcGePoint3d& point) const {
    const double distance = SignedDistance(point);
    if (std::abs(distance) <= _DIST_SNAP) return kOnCurve;
    return distance > 0 ? kLeftSide : kRightSide;
}

CurveHit TGGeCurveSegment::HitTest2d(const AcGePoint3d& point, double tolerance) const {
    // Ends are tested first, so near them they win over Between; on a circle AtStart wins over
    // AtEnd.
    if (point.IsEqual2d(start_, tolerance)) return CurveHit::AtStart;
    if (point.IsEqual2d(end_, tolerance)) return CurveHit::AtEnd;
    // A line too short to have a direction is no more than its ends.
    const bool hasDirection = IsLine() ? !Tangent(start_).isZeroLength() : GetLength() > 0;
    // With a zero tangent the signed distance is 0 everywhere, and every point would seem to be on
    // the line.
    if (!hasDirection || std::abs(SignedDistance(point)) > tolerance) return CurveHit::Off;
    const double along = PathDistance(point);
    if (along < 0) return CurveHit::BeforeStart;
    return along > GetLength() ? CurveHit::BeyondEnd : CurveHit::Between;
}

bool TGGeCurveSegment::Contains(const AcGePoint3d& point, double tolerance) const {
    const CurveHit hit = HitTest2d(point, tolerance);
    return hit == CurveHit::AtStart || hit == CurveHit::AtEnd || hit == CurveHit::Between;
}

std::optional<TGGeCurveSegment> TGGeCurveSegment::Parallel(double toLeft) const {
    TGGeCurveSegment moved = *this;
    moved.start_ += Tangent(start_).Left() * toLeft;
    moved.end_ += Tangent(end_).Left() * toLeft;
    if (IsLine()) return moved;
    // Left is towards the centre for an anticlockwise arc: radius 5 moved 2 to the left becomes 3.
    // At 5 or more nothing is left of it.
    moved.radius_ -= bulge_ > 0 ? toLeft : -toLeft;
    if (moved.radius_ <= _DIST_SNAP) return std::nullopt;
    return moved;
}

bool TGGeCurveSegment::Offset(int side, double distance) {
    // Any side but kLeftSide counts as right. The curve is unchanged when this fails.
    const auto moved = Parallel(side == kLeftSide ? distance : -distance);
    if (moved) *this = *moved;
    return moved.has_value();
}

TGGeCurveSegment TGGeCurveSegment::SubCurve(double from, double to) const {
    if (IsLine()) return {PointAt(from), PointAt(to)};
    TGGeCurveSegment piece = Around(center_, PointAt(from), (to - from) * Curvature());
    // Around finds the end by rotation; PointAt makes it the very point at which the next piece
    // starts.
    if (!piece.IsCircle()) piece.end_ = PointAt(to);
    return piece;
}

TGGePoly2D TGGeCurveSegment::AsPoly2D() const {
    TGGePoly2D path;
    // A circle's single end point cannot define a segment, so it becomes two half turns.
    if (IsCircle()) return TGGePoly2D::FromNodes({{start_, bulge_ / 2}, {MidPoint(), bulge_ / 2}});
    path.AppendSegment(*this);
    return path;
}

std::vector<AcGePoint3d> TGGeCurveSegment::AsFence(int chords) const {
    std::vector<AcGePoint3d> points{start_};
    for (int i = 1; !IsLine() && i < chords; ++i)
        points.push_back(PointAt(GetLength() * i / chords));
    points.push_back(end_);
    return points;
}

TGGeLine::TGGeLine(const AcGePoint3d& through, double angle) {
    // Long enough to keep its direction far from the origin.
    constexpr double kReach = 1000;
    SetPoints(through, through.Polar(angle, kReach));
    SetLineFlag(false);
}

TGGeArc::TGGeArc(const AcGePoint3d& center, double radius, double startAngle, double endAngle) {
    // Runs anticlockwise: from 270 to 90 degrees it sweeps 180. Equal angles mean a full circle.
    const double sweep = WrapAngle(endAngle - startAngle);
    *this = Around(center, center.Polar(startAngle, radius), sweep < 1e-12 ? kTwoPi : sweep);
}

TGGeArc::TGGeArc(const AcGePoint3d& start, const AcGePoint3d& through, const AcGePoint3d& end) {
    const AcGeVector3d in = through - start;
    const AcGeVector3d out = end - through;
    const bool straight = start.IsEqual2d(end) || TGGeLine(start, end).OnWhichSide(through) == kOnCurve;
    // The turn between the two chords is half the included angle. Through (1,0), (0,1) and (-1,0)
    // it is pi/2, which gives the half circle pi.
    SetPoints(start, end, straight ? 0 : 2 * std::atan2(in.Cross2d(out), in.Dot2d(out)));
}

TGGeCircle::TGGeCircle(const AcGePoint3d& center, double radius)
    : TGGeCurveSegment(Around(center, center + AcGeVector3d(radius, 0), kTwoPi)) {}

// The distances stay sorted, with the curve's own ends always first and last.
TSortedVertexList::TSortedVertexList(const TGGeCurveSegment& curve) : curve_(curve), distances_{0, curve.GetLength()} {}

TSortedVertexList::TSortedVertexList(const AcGePoint3d& start, const AcGePoint3d& end, double bulge)
    : TSortedVertexList(TGGeCurveSegment(start, end, bulge)) {}

// Only the distance along the curve is kept, so a point off the curve is replaced by its place on
// it. Points outside the ends, or within the snap distance of an entry, are refused; this keeps
// tiny pieces out.
bool TSortedVertexList::Insert(const AcGePoint3d& point) {
    const double along = curve_.PathDistance(point);
    const auto next = std::lower_bound(distances_.begin(), distances_.end(), along);
    if (next == distances_.begin() || next == distances_.end()) return false;
    if (*next - along <= _DIST_SNAP || along - *(next - 1) <= _DIST_SNAP) return false;
    distances_.insert(next, along);
    return true;
}

AcGePoint3d TSortedVertexList::operator[](int index) const {
    return curve_.PointAt(distances_[index]);
}

std::vector<TGGeCurveSegment> TSortedVertexList::Pieces() const {
    std::vector<TGGeCurveSegment> pieces;
    for (int i = 1; i < Length(); ++i)
        pieces.push_back(curve_.SubCurve(distances_[i - 1], distances_[i]));
    return pieces;
}

TGGePoly2D TSortedVertexList::AsPoly2D() const {
    // An uncut curve goes whole, since AsPoly2D knows how to halve a circle.
    if (Length() == 2) return curve_.AsPoly2D();
    TGGePoly2D path;
    for (const TGGeCurveSegment& piece : Pieces())
        path.AppendSegment(piece);
    return path;
}
