// Lines, arcs and circles in plan. One value type holds all three; TGGeLine, TGGeArc and TGGeCircle only add ways to
// make one, and convert to and from it freely. Everything is measured in plan, within KyvGeLib::_DIST_SNAP.
#pragma once

#include <optional>
#include <vector>

#include "host/geometry/point.h"

class TGGePoly2D;

enum class CurveKind { Line, Arc, Circle };

// The sides of a curve, seen along it.
inline constexpr int kLeftSide = 0;
inline constexpr int kRightSide = 1;
inline constexpr int kOnCurve = 2;

// Where a point lies against a curve. BeforeStart and BeyondEnd are on its extension.
enum class CurveHit { Off = 0, AtStart = 3, AtEnd = 4, Between = 5, BeforeStart = 6, BeyondEnd = 7 };

// The DXF form of a bulge is the tangent of a quarter of the included angle.
inline double BulgeToTangent(double includedAngle) {
    return std::tan(includedAngle / 4);
}
inline double TangentToBulge(double tangent) {
    return 4 * std::atan(tangent);
}

class TGGeCurveSegment {
public:
    TGGeCurveSegment() = default;
    // The bulge is the included angle, positive anticlockwise. With ±2π the points are a diameter of a circle.
    TGGeCurveSegment(const AcGePoint3d& start, const AcGePoint3d& end, double bulge = 0);
    // The arc round a centre from its start through a signed angle; ±2π gives the circle.
    static TGGeCurveSegment Around(const AcGePoint3d& center, const AcGePoint3d& start, double sweep);

    CurveKind Kind() const { return IsLine() ? CurveKind::Line : IsCircle() ? CurveKind::Circle : CurveKind::Arc; }
    bool Is(CurveKind kind) const { return Kind() == kind; }
    bool IsLine() const { return bulge_ == 0; }
    bool IsArc() const { return !IsLine() && !IsCircle(); }
    bool IsCircle() const { return std::abs(bulge_) == kTwoPi; }

    const AcGePoint3d& StartPoint() const { return start_; }
    const AcGePoint3d& EndPoint() const { return end_; }  // A circle ends where it starts.
    // What to store beside the start and the bulge: the end, or for a circle the point opposite the start.
    AcGePoint3d SecondPoint() const { return IsCircle() ? MidPoint() : end_; }
    AcGePoint3d MidPoint() const { return PointAt(GetLength() / 2); }
    double GetBulge() const { return bulge_; }
    double GetLength() const { return IsLine() ? start_.Distance2d(end_) : radius_ * std::abs(bulge_); }
    double GetElevation() const { return start_.z; }
    AcDbExtents GetExtend() const;

    // Of arcs and circles. The two angles run anticlockwise, whichever way the curve itself runs.
    const AcGePoint3d& GetCenterPt() const { return center_; }
    double GetRadius() const { return radius_; }
    double StartAngle() const { return acutAngle(center_, bulge_ > 0 ? start_ : end_); }
    double EndAngle() const { return acutAngle(center_, bulge_ > 0 ? end_ : start_); }
    // One over the radius, positive when the curve turns left; 0 for a line.
    double Curvature() const { return IsLine() ? 0 : std::copysign(1 / radius_, bulge_); }

    void SetPoints(const AcGePoint3d& start, const AcGePoint3d& end, double bulge = 0);
    void SetBulge(double bulge) { SetPoints(start_, SecondPoint(), bulge); }
    void SetElevation(double z) { start_.z = end_.z = center_.z = z; }
    // False makes it the endless line or whole circle for Intersection. Nothing else looks at the flag.
    void SetLineFlag(bool bounded) { bounded_ = bounded; }
    bool IsBounded() const { return bounded_; }
    TGGeCurveSegment Unbounded() const;
    void Reverse();
    TGGeCurveSegment Reversed() const;
    // A mirror turns the bulge round. An uneven scale moves the ends and keeps the included angle.
    void TransformBy(const AcGeMatrix3d& matrix);

    // The point at a distance along the curve from its start; outside 0..length it lies on the extension.
    AcGePoint3d PointAt(double distance) const;
    AcGePoint3d Polar(double distance, bool fromStart = true) const {
        return PointAt(fromStart ? distance : GetLength() - distance);
    }
    // The distance along the curve to the point's foot: negative before the start, above the length beyond the end.
    // The gap of an arc is shared between its two ends.
    double PathDistance(const AcGePoint3d& point, bool fromStart = true) const;
    // The foot on the endless line or whole circle, at the curve's z.
    AcGePoint3d ProjectToMe(const AcGePoint3d& point) const;
    // The nearest point between the ends, and the distance to it.
    AcGePoint3d ClosestPoint(const AcGePoint3d& point) const;
    double Distance2d(const AcGePoint3d& point) const { return point.Distance2d(ClosestPoint(point)); }
    // The end that is nearer to the point, and the other one.
    const AcGePoint3d& NearPoint(const AcGePoint3d& point) const { return StartIsNearer(point) ? start_ : end_; }
    const AcGePoint3d& FarPoint(const AcGePoint3d& point) const { return StartIsNearer(point) ? end_ : start_; }

    // The unit vector and the angle of travel at the point's foot; with no point, at the start.
    AcGeVector3d Tangent(const AcGePoint3d& at) const;
    double Direction(const AcGePoint3d& at) const { return Tangent(at).Angle(); }
    double Direction() const { return Direction(start_); }
    // The angle square to the curve, towards its right.
    double OrthoDirection(const AcGePoint3d& at) const { return (-Tangent(at).Left()).Angle(); }

    // The distance from the endless line or whole circle, positive on the left.
    double SignedDistance(const AcGePoint3d& point) const;
    // kLeftSide, kRightSide or kOnCurve, by the same measure.
    int OnWhichSide(const AcGePoint3d& point) const;
    CurveHit HitTest2d(const AcGePoint3d& point, double tolerance = KyvGeLib::_DIST_SNAP) const;
    // True on the curve, ends included.
    bool Contains(const AcGePoint3d& point, double tolerance = KyvGeLib::_DIST_SNAP) const;

    // The parallel curve at a distance to the left (negative: right); none when an arc would pass its centre.
    std::optional<TGGeCurveSegment> Parallel(double toLeft) const;
    // Moves the curve to a side; false, and no change, when there is no such parallel.
    bool Offset(int side, double distance);
    // The piece between two distances from the start; it may reach into the extension, and runs back when to < from.
    TGGeCurveSegment SubCurve(double from, double to) const;

    // The common points in order along this curve, at its z. A touch gives one point, and so does an end that lies on
    // the other curve. Curves that run together give the ends of the shared stretch, or nothing if either is unbounded.
    std::vector<AcGePoint3d> Intersection(const TGGeCurveSegment& other, double tolerance = KyvGeLib::_DIST_SNAP) const;
    // True when both lie on one endless line or one circle.
    bool SharesCarrier(const TGGeCurveSegment& other, double tolerance = KyvGeLib::_DIST_SNAP) const;

    // An open path; a circle gives a closed one of two halves.
    TGGePoly2D AsPoly2D() const;
    // Points from the start to the end, an arc being cut into so many chords.
    std::vector<AcGePoint3d> AsFence(int chords) const;

private:
    bool StartIsNearer(const AcGePoint3d& point) const { return point.Distance2d(start_) <= point.Distance2d(end_); }

    AcGePoint3d start_;
    AcGePoint3d end_;
    AcGePoint3d center_;
    double radius_ = 0;
    double bulge_ = 0;
    bool bounded_ = true;
};

using TGGeDirectionCurve = TGGeCurveSegment;

class TGGeLine : public TGGeCurveSegment {
public:
    TGGeLine() = default;
    TGGeLine(const TGGeCurveSegment& curve) : TGGeCurveSegment(curve) {}
    TGGeLine(const AcGePoint3d& start, const AcGePoint3d& end) : TGGeCurveSegment(start, end) {}
    // The unbounded line through a point at an angle.
    TGGeLine(const AcGePoint3d& through, double angle);
};

class TGGeArc : public TGGeCurveSegment {
public:
    TGGeArc() = default;
    TGGeArc(const TGGeCurveSegment& curve) : TGGeCurveSegment(curve) {}
    // Anticlockwise from the start angle to the end angle; equal angles give the circle.
    TGGeArc(const AcGePoint3d& center, double radius, double startAngle, double endAngle);
    // From the start through a point to the end. Points on one line give the straight segment: ask IsArc.
    TGGeArc(const AcGePoint3d& start, const AcGePoint3d& through, const AcGePoint3d& end);
};

class TGGeCircle : public TGGeCurveSegment {
public:
    TGGeCircle() = default;
    TGGeCircle(const TGGeCurveSegment& curve) : TGGeCurveSegment(curve) {}
    // Anticlockwise from angle 0.
    TGGeCircle(const AcGePoint3d& center, double radius);
};

// Points kept in order along a curve. Its start is always the first and its end the last.
class TSortedVertexList {
public:
    explicit TSortedVertexList(const TGGeCurveSegment& curve);
    TSortedVertexList(const AcGePoint3d& start, const AcGePoint3d& end, double bulge = 0);

    // Adds the point's foot on the curve; false when that is there already or lies outside the ends.
    bool Insert(const AcGePoint3d& point);
    int Length() const { return static_cast<int>(distances_.size()); }
    AcGePoint3d operator[](int index) const;
    // The pieces between neighbouring points, and the same as an open path (closed for an uncut circle).
    std::vector<TGGeCurveSegment> Pieces() const;
    TGGePoly2D AsPoly2D() const;

private:
    TGGeCurveSegment curve_;
    std::vector<double> distances_;
};

using TPointList = TSortedVertexList;
