// Planes in space, lines and planes against planes, and the flat 3D face with up to four corners.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "host/geometry/point.h"

// The points p with normal · p = offset. The normal is a unit vector.
class TGGePlane {
public:
    TGGePlane() = default;
    TGGePlane(const AcGePoint3d& point, const AcGeVector3d& normal);
    // None when the three points lie on one line, or two of them are one point.
    static std::optional<TGGePlane> Through(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c);
    // The plane that fits a flat polygon best, with its normal along the polygon's anticlockwise turn.
    static std::optional<TGGePlane> OfPolygon(const std::vector<AcGePoint3d>& corners);

    const AcGeVector3d& Normal() const { return normal_; }
    double Offset() const { return offset_; }
    AcGePoint3d PointOn() const { return AcGePoint3d() + normal_ * offset_; }
    // Positive on the side that the normal points to.
    double SignedDistance(const AcGePoint3d& point) const { return normal_.dotProduct(point.asVector()) - offset_; }
    bool Contains(const AcGePoint3d& point, double tolerance = KyvGeLib::_DIST_SNAP) const {
        return std::abs(SignedDistance(point)) <= tolerance;
    }
    AcGePoint3d Project(const AcGePoint3d& point) const { return point - normal_ * SignedDistance(point); }
    // The same plane, or the same one facing the other way.
    bool IsCoplanar(const TGGePlane& other, double tolerance = KyvGeLib::_DIST_SNAP) const;
    TGGePlane Reversed() const { return {PointOn(), -normal_}; }

    // Where the endless line through the two points meets the plane; none when it runs parallel to it.
    std::optional<AcGePoint3d> IntersectLine(const AcGePoint3d& from, const AcGePoint3d& to) const;
    // The same for the segment between the points, ends included.
    std::optional<AcGePoint3d> IntersectSegment(const AcGePoint3d& from, const AcGePoint3d& to) const;
    struct Line {
        AcGePoint3d point;
        AcGeVector3d direction;  // a unit vector
    };
    // The common line of two planes; none when they are parallel.
    std::optional<Line> Intersect(const TGGePlane& other) const;

    // Two unit axes in the plane that make a right-handed frame with the normal.
    AcGeVector3d XAxis() const;
    AcGeVector3d YAxis() const { return normal_.crossProduct(XAxis()); }
    // From the world to the plane's own coordinates, in which the plane is z = 0, and back.
    AcGeMatrix3d ToPlane() const;
    AcGeMatrix3d ToWorld() const;

private:
    AcGeVector3d normal_{0, 0, 1};
    double offset_ = 0;
};

// Newell's normal of a polygon: its length is twice the area, and it points to where the corners turn anticlockwise.
AcGeVector3d AreaVector(const std::vector<AcGePoint3d>& corners);

// A flat face of three or four corners; a triangle repeats its third corner.
class TGGe3DFace {
public:
    TGGe3DFace() = default;
    TGGe3DFace(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c);
    TGGe3DFace(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c, const AcGePoint3d& d);

    const AcGePoint3d& GetVertex(int i) const { return corners_[i]; }
    const std::array<AcGePoint3d, 4>& Corners() const { return corners_; }
    // The corners with the repeated one left out.
    std::vector<AcGePoint3d> Outline() const;
    bool IsTriangle() const { return corners_[2].isEqualTo(corners_[3]); }
    // Bit i makes the edge from corner i invisible.
    unsigned GetFlag() const { return flags_; }
    void SetFlag(unsigned flags) { flags_ = flags; }
    bool IsEdgeVisible(int i) const { return !(flags_ >> i & 1); }

    // The unit normal by the order of the corners; zero for a degenerate face.
    AcGeVector3d Normal() const;
    double Area() const { return AreaVector(Outline()).length() / 2; }
    // Degenerate: fewer than three distinct corners, all on one line, or four that do not lie in one plane.
    bool IsDegenerate(double tolerance = KyvGeLib::_DIST_SNAP) const;

private:
    std::array<AcGePoint3d, 4> corners_;
    unsigned flags_ = 0;
};
