/*
 * Builds planes from points and polygons, cuts them with lines, segments and other planes, and
 * maps between world and plane coordinates. A plane is held as a unit normal and an offset, so one
 * dot product gives the signed distance on which the cuts rest. Where there may be no answer the
 * result is an empty optional. The 3D face takes its normal, area and flatness from its outline,
 * by way of AreaVector and OfPolygon.
 */
#include "host/geometry/plane3d.h"

#include <algorithm>

// The offset needs the unit normal, which is initialised first because it is declared first. The
// normal passed in must not be zero: it would stay zero, and Contains would then accept every
// point.
TGGePlane::TGGePlane(const AcGePoint3d& point, const AcGeVector3d& normal)
    : normal_(normal.normal()), offset_(normal_.dotProduct(point.asVector())) {}

std::optional<TGGePlane> TGGePlane::Through(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c) {
    const AcGeVector3d normal = (b - a).crossProduct(c - a);
    // Twice the triangle's area against its longest side: its height.
    const double longest = std::max({a.distanceTo(b), b.distanceTo(c), c.distanceTo(a)});
    // The first test also keeps the division from a zero length. Sides 3, 4 and 5 give 12 / 5, a
    // height of 2.4.
    if (longest <= KyvGeLib::_DIST_SNAP || normal.length() / longest <= KyvGeLib::g_distZero) return std::nullopt;
    return TGGePlane(a, normal);
}

std::optional<TGGePlane> TGGePlane::OfPolygon(const std::vector<AcGePoint3d>& corners) {
    if (corners.size() < 3) return std::nullopt;
    const AcGeVector3d area = AreaVector(corners);
    if (area.length() <= KyvGeLib::g_distZero) return std::nullopt;
    AcGeVector3d centre;
    for (const AcGePoint3d& corner : corners)
        centre += corner.asVector();
    // Going through the mean of the corners makes their signed distances add up to zero, so a
    // slight warp is shared between both sides.
    return TGGePlane(AcGePoint3d() + centre / static_cast<double>(corners.size()), area);
}

bool TGGePlane::IsCoplanar(const TGGePlane& other, double tolerance) const {
    const double cosine = normal_.dotProduct(other.normal_);
    // The absolute value lets planes that face opposite ways pass.
    if (std::abs(cosine) < std::cos(KyvGeLib::_angSnap)) return false;
    return Contains(other.PointOn(), tolerance);
}

std::optional<AcGePoint3d> TGGePlane::IntersectLine(const AcGePoint3d& from, const AcGePoint3d& to) const {
    const AcGeVector3d run = to - from;
    const double along = normal_.dotProduct(run);
    // Scaling by the length makes this a test of the angle alone, however far apart the points
    // are. Two equal points give 0 <= 0 and so no result.
    if (std::abs(along) <= KyvGeLib::g_fZero * run.length()) return std::nullopt;
    // From distance 2 to distance -1, along is -3 and the plane is met at 2/3 of the run. The
    // fraction may fall outside 0 to 1.
    return from + run * (-SignedDistance(from) / along);
}

std::optional<AcGePoint3d> TGGePlane::IntersectSegment(const AcGePoint3d& from, const AcGePoint3d& to) const {
    const double a = SignedDistance(from);
    const double b = SignedDistance(to);
    const double tolerance = KyvGeLib::_DIST_SNAP;
    if ((a > tolerance && b > tolerance) || (a < -tolerance && b < -tolerance)) return std::nullopt;
    // An end within the tolerance is returned as it is, and a segment lying in the plane gives its
    // start. Past these two tests a and b have opposite signs, so a - b cannot be zero: 3 and -1
    // give 3/4 of the way.
    if (std::abs(a) <= tolerance) return from;
    if (std::abs(b) <= tolerance) return to;
    return from + (to - from) * (a / (a - b));
}

std::optional<TGGePlane::Line> TGGePlane::Intersect(const TGGePlane& other) const {
    const AcGeVector3d direction = normal_.crossProduct(other.normal_);
    const double sine = direction.length();
    // The cross product of two unit normals has the sine of their angle as its length, so normals
    // that point opposite ways also count as parallel.
    if (sine <= std::sin(KyvGeLib::_angSnap)) return std::nullopt;
    // The point of the line nearest to the origin.
    const AcGeVector3d point =
        (other.normal_ * offset_ - normal_ * other.offset_).crossProduct(direction) / (sine * sine);
    // For z = 5 met with x = 2 this gives the point (2, 0, 5) and the direction (0, 1, 0).
    return Line{AcGePoint3d() + point, direction / sine};
}

// The 0.9 limit keeps both vectors well away from zero length before they are scaled to one. The
// rule differs from that of AcGeMatrix3d::planeToWorld, so the two frames cannot be mixed.
AcGeVector3d TGGePlane::XAxis() const {
    // A face seen from above keeps the world's X; an upright or steep one gets a level axis.
    if (std::abs(normal_.z) > 0.9) return (AcGeVector3d::kXAxis - normal_ * normal_.x).normal();
    return AcGeVector3d::kZAxis.crossProduct(normal_).normal();
}

AcGeMatrix3d TGGePlane::ToWorld() const {
    const AcGeVector3d x = XAxis();
    const AcGeVector3d y = YAxis();
    const AcGePoint3d origin = PointOn();
    AcGeMatrix3d matrix;
    const AcGeVector3d columns[3] = {x, y, normal_};
    for (int column = 0; column < 3; ++column) {
        matrix.entry[0][column] = columns[column].x;
        matrix.entry[1][column] = columns[column].y;
        matrix.entry[2][column] = columns[column].z;
    }
    matrix.entry[0][3] = origin.x;
    matrix.entry[1][3] = origin.y;
    matrix.entry[2][3] = origin.z;
    return matrix;
}

// The axes are unit vectors at right angles, so writing them as rows undoes ToWorld, as long as
// both use the same axes and origin. The resulting z is the signed distance.
AcGeMatrix3d TGGePlane::ToPlane() const {
    const AcGeVector3d rows[3] = {XAxis(), YAxis(), normal_};
    const AcGeVector3d origin = PointOn().asVector();
    AcGeMatrix3d matrix;
    for (int row = 0; row < 3; ++row) {
        matrix.entry[row][0] = rows[row].x;
        matrix.entry[row][1] = rows[row].y;
        matrix.entry[row][2] = rows[row].z;
        matrix.entry[row][3] = -rows[row].dotProduct(origin);
    }
    return matrix;
}

AcGeVector3d AreaVector(const std::vector<AcGePoint3d>& corners) {
    AcGeVector3d sum;
    if (corners.empty()) return sum;
    // About the first corner, which keeps far-off coordinates exact.
    const AcGePoint3d& origin = corners.front();
    // A fan of triangles from the first corner; in a concave polygon those that turn the other way
    // subtract. A square of side 2 adds 4 and 4 to give 8. Writing i + 1 rather than size - 1
    // avoids unsigned wrap-around.
    for (std::size_t i = 1; i + 1 < corners.size(); ++i)
        sum += (corners[i] - origin).crossProduct(corners[i + 1] - origin);
    return sum;
}

TGGe3DFace::TGGe3DFace(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c) : corners_{a, b, c, c} {}

TGGe3DFace::TGGe3DFace(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c, const AcGePoint3d& d)
    : corners_{a, b, c, d} {}

std::vector<AcGePoint3d> TGGe3DFace::Outline() const {
    std::vector<AcGePoint3d> outline;
    // Only neighbours are compared, so equal corners across the diagonal both stay.
    for (const AcGePoint3d& corner : corners_)
        if (outline.empty() || !corner.isEqualTo(outline.back())) outline.push_back(corner);
    if (outline.size() > 1 && outline.back().isEqualTo(outline.front())) outline.pop_back();
    return outline;
}

AcGeVector3d TGGe3DFace::Normal() const {
    return IsDegenerate() ? AcGeVector3d() : AreaVector(Outline()).normal();
}

bool TGGe3DFace::IsDegenerate(double tolerance) const {
    const std::vector<AcGePoint3d> outline = Outline();
    if (outline.size() < 3) return true;
    const std::optional<TGGePlane> plane = TGGePlane::OfPolygon(outline);
    if (!plane) return true;
    // A 10 by 10 square with one corner lifted by 0.008 lies about 0.002 off its plane at every
    // corner, and so is degenerate at a tolerance of 0.001.
    return std::ranges::any_of(outline, [&](const AcGePoint3d& p) { return !plane->Contains(p, tolerance); });
}
