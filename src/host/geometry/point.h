// Points, vectors, transformations, boxes and angles, with the tolerances that all geometry shares.
// Angles are radians, anticlockwise from the X axis. "2d" and "plan" mean that z is ignored.
#pragma once

#include <cmath>
#include <limits>

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2 * kPi;
inline constexpr double kHalfPi = kPi / 2;

namespace KyvGeLib {
inline double _DIST_SNAP = 0.001;  // Points nearer than this are one point. Scaled down for drawings in metres.
inline double _angSnap = 1e-4;     // Directions nearer than this are one direction.
inline double g_fZero = 1e-6;      // Numbers smaller than this are zero.
inline double g_distZero = 1e-6;   // Lengths smaller than this are zero.
}  // namespace KyvGeLib

class AcGeMatrix3d;
class TGGeCurveSegment;

struct AcGeVector3d {
    double x = 0;
    double y = 0;
    double z = 0;

    static const AcGeVector3d kXAxis;
    static const AcGeVector3d kYAxis;
    static const AcGeVector3d kZAxis;

    constexpr AcGeVector3d() = default;
    constexpr AcGeVector3d(double x, double y, double z = 0) : x(x), y(y), z(z) {}
    // The unit vector in plan that points along the angle.
    static AcGeVector3d FromAngle(double angle) { return {std::cos(angle), std::sin(angle)}; }

    constexpr AcGeVector3d operator+(const AcGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
    constexpr AcGeVector3d operator-(const AcGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
    constexpr AcGeVector3d operator-() const { return {-x, -y, -z}; }
    constexpr AcGeVector3d operator*(double k) const { return {x * k, y * k, z * k}; }
    constexpr AcGeVector3d operator/(double k) const { return {x / k, y / k, z / k}; }
    AcGeVector3d& operator+=(const AcGeVector3d& v) { return *this = *this + v; }
    AcGeVector3d& operator-=(const AcGeVector3d& v) { return *this = *this - v; }
    AcGeVector3d& operator*=(double k) { return *this = *this * k; }
    // Equal within 1e-9, which suits unit vectors.
    bool operator==(const AcGeVector3d& v) const { return (*this - v).length() < 1e-9; }

    constexpr double dotProduct(const AcGeVector3d& v) const { return x * v.x + y * v.y + z * v.z; }
    constexpr AcGeVector3d crossProduct(const AcGeVector3d& v) const {
        return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
    }
    constexpr double Dot2d(const AcGeVector3d& v) const { return x * v.x + y * v.y; }
    // Positive when v points to the left of this vector.
    constexpr double Cross2d(const AcGeVector3d& v) const { return x * v.y - y * v.x; }
    // Turned a quarter anticlockwise in plan.
    constexpr AcGeVector3d Left() const { return {-y, x}; }

    double length() const { return std::sqrt(dotProduct(*this)); }
    double Length2d() const { return std::sqrt(x * x + y * y); }
    bool isZeroLength() const { return length() < 1e-12; }
    // The unit vector; a zero vector stays zero.
    AcGeVector3d normal() const { return isZeroLength() ? AcGeVector3d() : *this / length(); }
    // The direction in plan, in [0, 2π).
    double Angle() const;
    // The angle between the two in space, in [0, π].
    double angleTo(const AcGeVector3d& v) const { return std::atan2(crossProduct(v).length(), dotProduct(v)); }
    // Turned about the Z axis.
    AcGeVector3d Rotated(double angle) const;
    AcGeVector3d& transformBy(const AcGeMatrix3d& matrix);
};

inline constexpr AcGeVector3d AcGeVector3d::kXAxis{1, 0, 0};
inline constexpr AcGeVector3d AcGeVector3d::kYAxis{0, 1, 0};
inline constexpr AcGeVector3d AcGeVector3d::kZAxis{0, 0, 1};

constexpr AcGeVector3d operator*(double k, const AcGeVector3d& v) {
    return v * k;
}

struct AcGePoint3d {
    double x = 0;
    double y = 0;
    double z = 0;

    static const AcGePoint3d kOrigin;

    constexpr AcGePoint3d() = default;
    constexpr AcGePoint3d(double x, double y, double z = 0) : x(x), y(y), z(z) {}

    constexpr AcGePoint3d operator+(const AcGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
    constexpr AcGePoint3d operator-(const AcGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
    constexpr AcGeVector3d operator-(const AcGePoint3d& p) const { return {x - p.x, y - p.y, z - p.z}; }
    AcGePoint3d& operator+=(const AcGeVector3d& v) { return *this = *this + v; }
    AcGePoint3d& operator-=(const AcGeVector3d& v) { return *this = *this - v; }
    // Equal in space within _DIST_SNAP.
    bool operator==(const AcGePoint3d& p) const { return isEqualTo(p); }
    bool isEqualTo(const AcGePoint3d& p, double tolerance = KyvGeLib::_DIST_SNAP) const {
        return distanceTo(p) <= tolerance;
    }
    bool IsEqual2d(const AcGePoint3d& p, double tolerance = KyvGeLib::_DIST_SNAP) const {
        return Distance2d(p) <= tolerance;
    }

    constexpr AcGeVector3d asVector() const { return {x, y, z}; }
    constexpr AcGePoint3d WithZ(double elevation) const { return {x, y, elevation}; }
    constexpr AcGePoint3d MidPoint(const AcGePoint3d& p) const { return *this + (p - *this) * 0.5; }
    // The point at a distance along an angle, at the same z.
    AcGePoint3d Polar(double angle, double distance) const { return *this + AcGeVector3d::FromAngle(angle) * distance; }

    double distanceTo(const AcGePoint3d& p) const { return (p - *this).length(); }
    double Distance(const AcGePoint3d& p) const { return distanceTo(p); }
    double Distance2d(const AcGePoint3d& p) const { return (p - *this).Length2d(); }
    // The distance in space from the endless line through the two points.
    double Distance(const AcGePoint3d& start, const AcGePoint3d& end) const;
    // The foot on the endless line or whole circle; the same as curve.ProjectToMe(*this).
    AcGePoint3d Project(const TGGeCurveSegment& curve) const;

    // Turned in plan about a centre.
    AcGePoint3d Rotated(const AcGePoint3d& center, double angle) const {
        return center + (*this - center).Rotated(angle);
    }
    AcGePoint3d& transformBy(const AcGeMatrix3d& matrix);
    AcGePoint3d& TransformAs(const AcGeMatrix3d& matrix) { return transformBy(matrix); }

    // The turn in plan about this point, the move from it to another, and the scaling about it.
    AcGeMatrix3d GetRotationMatrix(double angle) const;
    AcGeMatrix3d GetMoveMatrix(const AcGePoint3d& to) const;
    AcGeMatrix3d GetScaleMatrix(double factor) const;
};

inline constexpr AcGePoint3d AcGePoint3d::kOrigin{};

using TADSGePoint3d = AcGePoint3d;

// A place with a direction in plan.
struct TADSGePointDir2d {
    AcGePoint3d point;
    double angle = 0;
};

// An affine transformation, the identity at first. (a * b) applies b first.
class AcGeMatrix3d {
public:
    double entry[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};  // [row][column]; column 3 is the move.

    static const AcGeMatrix3d kIdentity;

    static AcGeMatrix3d translation(const AcGeVector3d& move);
    static AcGeMatrix3d rotation(double angle, const AcGeVector3d& axis = AcGeVector3d::kZAxis,
                                 const AcGePoint3d& center = {});
    static AcGeMatrix3d scaling(double factor, const AcGePoint3d& center = {});
    static AcGeMatrix3d scaling(double x, double y, double z, const AcGePoint3d& center = {});
    // The mirror in the upright plane through two points; z is kept.
    static AcGeMatrix3d mirroring(const AcGePoint3d& a, const AcGePoint3d& b);
    // From the object coordinates of a normal to the world, by the arbitrary-axis rule of DXF, and back.
    static AcGeMatrix3d planeToWorld(const AcGeVector3d& normal);
    static AcGeMatrix3d worldToPlane(const AcGeVector3d& normal);

    // Becomes the map from the coordinates of the given system to the world.
    AcGeMatrix3d& setCoordSystem(const AcGePoint3d& origin, const AcGeVector3d& xAxis, const AcGeVector3d& yAxis,
                                 const AcGeVector3d& zAxis);
    AcGePoint3d Origin() const { return {entry[0][3], entry[1][3], entry[2][3]}; }
    AcGeVector3d XAxis() const { return {entry[0][0], entry[1][0], entry[2][0]}; }
    AcGeVector3d YAxis() const { return {entry[0][1], entry[1][1], entry[2][1]}; }
    AcGeVector3d ZAxis() const { return {entry[0][2], entry[1][2], entry[2][2]}; }

    AcGeMatrix3d operator*(const AcGeMatrix3d& first) const;
    AcGePoint3d operator*(const AcGePoint3d& p) const { return Origin() + *this * p.asVector(); }
    AcGeVector3d operator*(const AcGeVector3d& v) const { return XAxis() * v.x + YAxis() * v.y + ZAxis() * v.z; }
    bool operator==(const AcGeMatrix3d& other) const;

    double det() const { return XAxis().crossProduct(YAxis()).dotProduct(ZAxis()); }
    bool isSingular() const;
    // The identity when the matrix is singular.
    AcGeMatrix3d inverse() const;
    // The factor by which lengths along X grow.
    double scale() const { return XAxis().length(); }
    // True when left and right change places, seen from above.
    bool MirrorsPlan() const { return XAxis().Cross2d(YAxis()) < 0; }
    // True when a level circle stays a level circle.
    bool KeepsPlanCircles() const;
    // The direction in plan that a direction becomes.
    double MapAngle(double angle) const { return (*this * AcGeVector3d::FromAngle(angle)).Angle(); }
};

inline constexpr AcGeMatrix3d AcGeMatrix3d::kIdentity{};

// A box along the axes. It is empty until a point is added; an empty box meets and contains nothing.
class AcDbExtents {
public:
    AcDbExtents() = default;
    // Any two opposite corners.
    AcDbExtents(const AcGePoint3d& a, const AcGePoint3d& b) {
        addPoint(a);
        addPoint(b);
    }

    bool IsEmpty() const { return min_.x > max_.x; }
    const AcGePoint3d& minPoint() const { return min_; }
    const AcGePoint3d& maxPoint() const { return max_; }
    AcGePoint3d Center() const { return min_.MidPoint(max_); }
    double Width() const { return IsEmpty() ? 0 : max_.x - min_.x; }
    double Height() const { return IsEmpty() ? 0 : max_.y - min_.y; }

    void addPoint(const AcGePoint3d& p) {
        min_ = {p.x < min_.x ? p.x : min_.x, p.y < min_.y ? p.y : min_.y, p.z < min_.z ? p.z : min_.z};
        max_ = {p.x > max_.x ? p.x : max_.x, p.y > max_.y ? p.y : max_.y, p.z > max_.z ? p.z : max_.z};
    }
    void addExt(const AcDbExtents& other);
    // Becomes the box round its eight transformed corners.
    void transformBy(const AcGeMatrix3d& matrix);
    // Wider by the margin on all four sides in plan.
    AcDbExtents Grown(double margin) const;

    // In plan, with the border included and no tolerance.
    bool Contains2d(const AcGePoint3d& p) const {
        return p.x >= min_.x && p.x <= max_.x && p.y >= min_.y && p.y <= max_.y;
    }
    bool Contains2d(const AcDbExtents& b) const { return Contains2d(b.min_) && Contains2d(b.max_); }
    bool Intersects2d(const AcDbExtents& b) const {
        return min_.x <= b.max_.x && b.min_.x <= max_.x && min_.y <= b.max_.y && b.min_.y <= max_.y;
    }

private:
    static constexpr double kFar = std::numeric_limits<double>::infinity();
    AcGePoint3d min_{kFar, kFar, kFar};
    AcGePoint3d max_{-kFar, -kFar, -kFar};
};

constexpr double ToRadians(double degrees) {
    return degrees * kPi / 180;
}
constexpr double ToDegrees(double radians) {
    return radians * 180 / kPi;
}

// Brings an angle into [0, 2π] within 1e-9. 2π itself gives 0, but its higher multiples give 2π.
double NormalizeAngle(double angle);
// Brings an angle strictly into [0, 2π).
double WrapAngle(double angle);
// The size of a difference of two directions, in [0, π].
double AbsAngleDiff(double difference);

// The direction in plan from one point to another, in [0, 2π).
inline double acutAngle(const AcGePoint3d& from, const AcGePoint3d& to) {
    return (to - from).Angle();
}
inline double acutDistance(const AcGePoint3d& a, const AcGePoint3d& b) {
    return a.distanceTo(b);
}
inline AcGePoint3d acutPolar(const AcGePoint3d& from, double angle, double distance) {
    return from.Polar(angle, distance);
}

// Two directions to choose from.
struct TGGeSector {
    double first = 0;
    double second = 0;

    // The one nearer to the angle; the first when both are as near.
    double NearAngle(double angle) const;
};

namespace KyvExport {
// The placing of a block: its origin goes to the position, scaled along its own axes and then turned.
AcGeMatrix3d ConstructMatrix(const AcGePoint3d& origin, const AcGePoint3d& position, double xScale, double yScale,
                             double zScale, double rotation);
inline AcGeMatrix3d ReverseMatrix3D(const AcGeMatrix3d& matrix) {
    return matrix.inverse();
}
// The unit normal from whose tip the points run anticlockwise; zero when they lie on one line.
AcGeVector3d PlaneNormalBy3Pt(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c);
}  // namespace KyvExport
