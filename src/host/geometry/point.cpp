/*
 * Carries out the vector, point, matrix, box and angle operations that the other geometry builds
 * on. The columns of a matrix are the images of the three axes and the move; rotation, scaling and
 * mirroring work out the axes first, and About then adds the move that holds their centre still.
 * Products run from right to left. An empty box stays empty through every change except adding
 * points or a box that has some.
 */
#include "host/geometry/point.h"

#include <initializer_list>

namespace {

constexpr double kTiny = 1e-9;

// The axes are the images of X, Y and Z. They need not be unit vectors: scaling passes its factors
// in as their lengths.
AcGeMatrix3d FromAxes(const AcGeVector3d& x, const AcGeVector3d& y, const AcGeVector3d& z) {
    return AcGeMatrix3d().setCoordSystem({}, x, y, z);
}

// The linear map, moved so that it leaves the centre in place.
AcGeMatrix3d About(const AcGePoint3d& center, const AcGeMatrix3d& linear) {
    // Scaling by 2 about (3, 0, 0) needs a move of 3 - 6 = -3, which brings the centre from 6 back
    // to 3.
    return AcGeMatrix3d::translation(center - linear * center) * linear;
}

}  // namespace

double AcGeVector3d::Angle() const {
    return WrapAngle(std::atan2(y, x));
}

AcGeVector3d AcGeVector3d::Rotated(double angle) const {
    const double cosine = std::cos(angle);
    const double sine = std::sin(angle);
    return {x * cosine - y * sine, x * sine + y * cosine, z};
}

// The product with a vector leaves out the matrix's move, so a translation does not change a
// direction. The point's transformBy includes it.
AcGeVector3d& AcGeVector3d::transformBy(const AcGeMatrix3d& matrix) {
    return *this = matrix * *this;
}

double AcGePoint3d::Distance(const AcGePoint3d& start, const AcGePoint3d& end) const {
    const AcGeVector3d along = end - start;
    // Without a direction there is no line, so the distance to the start stands in.
    if (along.isZeroLength()) return distanceTo(start);
    // For the line from (0, 0) to (10, 0) and the point (4, 3) the cross product is (0, 0, 3), so
    // the distance is 3.
    return along.normal().crossProduct(*this - start).length();
}

AcGePoint3d& AcGePoint3d::transformBy(const AcGeMatrix3d& matrix) {
    return *this = matrix * *this;
}

AcGeMatrix3d AcGePoint3d::GetRotationMatrix(double angle) const {
    return AcGeMatrix3d::rotation(angle, AcGeVector3d::kZAxis, *this);
}

AcGeMatrix3d AcGePoint3d::GetMoveMatrix(const AcGePoint3d& to) const {
    return AcGeMatrix3d::translation(to - *this);
}

AcGeMatrix3d AcGePoint3d::GetScaleMatrix(double factor) const {
    return AcGeMatrix3d::scaling(factor, *this);
}

AcGeMatrix3d AcGeMatrix3d::translation(const AcGeVector3d& move) {
    return AcGeMatrix3d().setCoordSystem(AcGePoint3d() + move, {1, 0, 0}, {0, 1, 0}, {0, 0, 1});
}

AcGeMatrix3d AcGeMatrix3d::rotation(double angle, const AcGeVector3d& axis, const AcGePoint3d& center) {
    const AcGeVector3d unit = axis.normal();
    const auto turn = [&](const AcGeVector3d& v) {
        // The part along the axis stays and only the rest turns, anticlockwise as seen from the
        // tip of the axis. The axis must not be zero, or the map becomes a scaling by the cosine.
        const AcGeVector3d along = unit * unit.dotProduct(v);
        return along + (v - along) * std::cos(angle) + unit.crossProduct(v) * std::sin(angle);
    };
    return About(center, FromAxes(turn({1, 0, 0}), turn({0, 1, 0}), turn({0, 0, 1})));
}

AcGeMatrix3d AcGeMatrix3d::scaling(double factor, const AcGePoint3d& center) {
    return scaling(factor, factor, factor, center);
}

AcGeMatrix3d AcGeMatrix3d::scaling(double x, double y, double z, const AcGePoint3d& center) {
    return About(center, FromAxes({x, 0, 0}, {0, y, 0}, {0, 0, z}));
}

AcGeMatrix3d AcGeMatrix3d::mirroring(const AcGePoint3d& a, const AcGePoint3d& b) {
    // Left drops z, which makes the mirror plane upright. Points that are equal in plan give a
    // zero vector here, and the result is the identity.
    const AcGeVector3d across = (b - a).Left().normal();
    const auto reflect = [&](const AcGeVector3d& v) { return v - across * (2 * across.dotProduct(v)); };
    return About(a, FromAxes(reflect({1, 0, 0}), reflect({0, 1, 0}), {0, 0, 1}));
}

AcGeMatrix3d AcGeMatrix3d::planeToWorld(const AcGeVector3d& normal) {
    if (normal.isZeroLength()) return {};
    constexpr double kNearPole = 1.0 / 64;
    const AcGeVector3d z = normal.normal();
    // The limit of 1/64 belongs to the DXF rule; another value would turn the X axis of normals
    // near the pole away from what DXF data means. The normal (0, 0, -1) gives X = (-1, 0, 0) and
    // Y = (0, 1, 0).
    const bool nearPole = std::abs(z.x) < kNearPole && std::abs(z.y) < kNearPole;
    const AcGeVector3d x = (nearPole ? AcGeVector3d::kYAxis : AcGeVector3d::kZAxis).crossProduct(z).normal();
    return FromAxes(x, z.crossProduct(x), z);
}

AcGeMatrix3d AcGeMatrix3d::worldToPlane(const AcGeVector3d& normal) {
    return planeToWorld(normal).inverse();
}

AcGeMatrix3d& AcGeMatrix3d::setCoordSystem(const AcGePoint3d& origin, const AcGeVector3d& xAxis,
                                           const AcGeVector3d& yAxis, const AcGeVector3d& zAxis) {
    const AcGeVector3d columns[] = {xAxis, yAxis, zAxis, origin.asVector()};
    for (int column = 0; column < 4; ++column) {
        entry[0][column] = columns[column].x;
        entry[1][column] = columns[column].y;
        entry[2][column] = columns[column].z;
    }
    return *this;
}

// The origin is mapped as a point and the axes as vectors, so only the origin picks up this
// matrix's move. A move by 1 times a scaling by 2 takes x = 1 to 3; the other order takes it to 4.
AcGeMatrix3d AcGeMatrix3d::operator*(const AcGeMatrix3d& first) const {
    return AcGeMatrix3d().setCoordSystem(*this * first.Origin(), *this * first.XAxis(), *this * first.YAxis(),
                                         *this * first.ZAxis());
}

bool AcGeMatrix3d::operator==(const AcGeMatrix3d& other) const {
    // The origins are compared within 1e-6 rather than the wider default snap distance, the axes
    // within 1e-9.
    return Origin().isEqualTo(other.Origin(), KyvGeLib::g_fZero) && XAxis() == other.XAxis() &&
           YAxis() == other.YAxis() && ZAxis() == other.ZAxis();
}

bool AcGeMatrix3d::isSingular() const {
    // Measured against the axis lengths, so a small scale is not taken for a flat map: a factor of
    // 0.0001 has a determinant of 1e-12 but a limit of 1e-24.
    return std::abs(det()) <= 1e-12 * XAxis().length() * YAxis().length() * ZAxis().length();
}

AcGeMatrix3d AcGeMatrix3d::inverse() const {
    // The identity does not tell the caller that the inversion failed; where that matters, test
    // isSingular first.
    if (isSingular()) return {};
    const AcGeVector3d a = YAxis().crossProduct(ZAxis()) / det();
    const AcGeVector3d b = ZAxis().crossProduct(XAxis()) / det();
    const AcGeVector3d c = XAxis().crossProduct(YAxis()) / det();
    // The vectors a, b and c are the rows of the inverse, while FromAxes takes columns, hence the
    // regrouping. The move is undone first, before the axes.
    return FromAxes({a.x, b.x, c.x}, {a.y, b.y, c.y}, {a.z, b.z, c.z}) * translation(-Origin().asVector());
}

bool AcGeMatrix3d::KeepsPlanCircles() const {
    const AcGeVector3d x = XAxis();
    const AcGeVector3d y = YAxis();
    const double slack = kTiny * x.length();
    const bool level = std::abs(x.z) <= slack && std::abs(y.z) <= slack;
    // Y must be X turned a quarter either way at the same length; the minus case is a mirrored
    // plan. Scaling by (2, 2, 5) passes, by (2, 3, 1) fails.
    return level && ((y - x.Left()).length() <= slack || (y + x.Left()).length() <= slack);
}

void AcDbExtents::addExt(const AcDbExtents& other) {
    // The infinite corners of an empty box would otherwise stretch this one without end.
    if (other.IsEmpty()) return;
    addPoint(other.min_);
    addPoint(other.max_);
}

void AcDbExtents::transformBy(const AcGeMatrix3d& matrix) {
    if (IsEmpty()) return;
    AcDbExtents moved;
    // After a turn any corner may be the outermost, so all eight are mapped. The box can grow: a
    // square 2 wide turned by 45° and back ends up 4 wide.
    for (const double x : {min_.x, max_.x})
        for (const double y : {min_.y, max_.y})
            for (const double z : {min_.z, max_.z})
                moved.addPoint(matrix * AcGePoint3d(x, y, z));
    *this = moved;
}

AcDbExtents AcDbExtents::Grown(double margin) const {
    if (IsEmpty()) return {};
    // The step has no z, so the height range is kept.
    const AcGeVector3d step(margin, margin);
    return {min_ - step, max_ + step};
}

double NormalizeAngle(double angle) {
    if (std::abs(angle - kTwoPi) < kTiny) return 0;
    // For 5π the ceiling is 2 and π is left. For 4π it is 1, which leaves 2π.
    if (angle > kTwoPi + kTiny) return angle - kTwoPi * std::ceil((angle - kTwoPi - kTiny) / kTwoPi);
    if (angle < -kTiny) return angle + kTwoPi * std::ceil((-kTiny - angle) / kTwoPi);
    return angle;
}

double WrapAngle(double angle) {
    const double wrapped = angle - kTwoPi * std::floor(angle / kTwoPi);
    // A tiny negative angle can round to exactly 2π after the shift; the upper test turns that
    // into 0.
    return wrapped > 0 && wrapped < kTwoPi ? wrapped : 0;
}

double AbsAngleDiff(double difference) {
    // The remainder is taken to the nearest whole turn, so 340° becomes -20° and then 20°.
    return std::abs(std::remainder(difference, kTwoPi));
}

double TGGeSector::NearAngle(double angle) const {
    return AbsAngleDiff(second - angle) < AbsAngleDiff(first - angle) - kTiny ? second : first;
}

AcGeMatrix3d KyvExport::ConstructMatrix(const AcGePoint3d& origin, const AcGePoint3d& position, double xScale,
                                        double yScale, double zScale, double rotation) {
    // With origin (1, 0), position (10, 0), X scale 2 and a quarter turn, (2, 0) goes to (1, 0),
    // (2, 0), (0, 2) and then (10, 2).
    return AcGeMatrix3d::translation(position.asVector()) * AcGeMatrix3d::rotation(rotation) *
           AcGeMatrix3d::scaling(xScale, yScale, zScale) * AcGeMatrix3d::translation(-origin.asVector());
}

AcGeVector3d KyvExport::PlaneNormalBy3Pt(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c) {
    // Unlike TGGePlane::Through this applies no snap tolerance, so points that are nearly on one
    // line still give a normal.
    return (b - a).crossProduct(c - a).normal();
}
