/*
 * Drops curves onto the XY plane and measures entities by what they draw in 3D. Lines, level
 * circles and polylines are flattened directly. Other circles, and all arcs and ellipses, first
 * become a Conic, whose z is then dropped; if its half diameters end up nearly parallel the result
 * is a line, otherwise an ellipse with new axes and parameters. The properties are copied last,
 * onto whichever curve came out.
 */
#include "host/db/space_geometry.h"

#include <cmath>

#include "host/db/draw.h"

namespace {

// c + a cos t + b sin t for t from `from` through `sweep`: circles, arcs and ellipses alike.
struct Conic {
    AcGePoint3d center;
    AcGeVector3d a;
    AcGeVector3d b;
    double from = 0;
    double sweep = kTwoPi;

    AcGePoint3d At(double t) const { return center + a * std::cos(t) + b * std::sin(t); }
    bool IsWhole() const { return sweep >= kTwoPi - KyvGeLib::g_fZero; }
    // Counting from `from` lets a range run across zero: with `from` 6 and `sweep` 1, t = 0.2 lies
    // about 0.48 in and is covered.
    bool Covers(double t) const { return IsWhole() || WrapAngle(t - from) <= sweep; }
};

Conic Flattened(Conic conic) {
    conic.center.z = 0;
    conic.a.z = 0;
    conic.b.z = 0;
    return conic;
}

// A conic seen edge on: from its lowest to its highest point along the line that it has become.
std::unique_ptr<AcDbCurve> EdgeOn(const Conic& flat) {
    const AcGeVector3d along = (flat.a.length() >= flat.b.length() ? flat.a : flat.b).normal();
    const double p = flat.a.dotProduct(along);
    const double q = flat.b.dotProduct(along);
    const double peak = std::atan2(q, p);
    // The height along the line is p cos t + q sin t, greatest at `peak` and least half a turn
    // later. An arc may miss either, so its ends compete too: with p 0, q 2 and t from 0 to pi,
    // both ends have height 0 and the peak gives 2.
    std::vector<double> candidates{flat.from, flat.from + flat.sweep};
    for (const double t : {peak, peak + kPi})
        if (flat.Covers(t)) candidates.push_back(t);
    const auto height = [&](double t) { return (flat.At(t) - flat.center).dotProduct(along); };
    const auto [low, high] = std::ranges::minmax(candidates, {}, height);
    return std::make_unique<AcDbLine>(flat.At(low), flat.At(high));
}

// The conjugate half diameters a and b give the axes where |a cos t + b sin t| is greatest and least.
std::unique_ptr<AcDbCurve> AsEllipse(const Conic& flat) {
    double t0 = 0.5 * std::atan2(2 * flat.a.dotProduct(flat.b), flat.a.dotProduct(flat.a) - flat.b.dotProduct(flat.b));
    AcGeVector3d major = flat.At(t0) - flat.center;
    AcGeVector3d minor = flat.At(t0 + kPi / 2) - flat.center;
    // The atan2 already picks the longer axis, so only rounding on a near circle leads here. The
    // sign change keeps `minor` a quarter turn after `major` in the parameter.
    if (minor.length() > major.length()) {
        t0 += kPi / 2;
        std::swap(major, minor);
        minor = -minor;
    }
    auto ellipse = std::make_unique<AcDbEllipse>();
    ellipse->center = flat.center;
    ellipse->majorAxis = major;
    ellipse->radiusRatio = minor.length() / major.length();
    // Seen from above the curve may run clockwise; the ellipse always runs anticlockwise about +Z.
    const bool anticlockwise = AcGeVector3d::kZAxis.crossProduct(major).dotProduct(minor) > 0;
    // A clockwise curve is run backwards, so its end becomes the start. With t0 0, `from` 0.5 and
    // `sweep` 1, the parameters are 0.5 to 1.5 anticlockwise, but about 4.78 to 5.78 clockwise.
    const double start = anticlockwise ? flat.from - t0 : t0 - (flat.from + flat.sweep);
    ellipse->startParam = flat.IsWhole() ? 0 : WrapAngle(start);
    ellipse->endParam = flat.IsWhole() ? kTwoPi : WrapAngle(start) + flat.sweep;
    return ellipse;
}

std::unique_ptr<AcDbCurve> Projected(const Conic& conic) {
    const Conic flat = Flattened(conic);
    const double spread = flat.a.crossProduct(flat.b).length();
    // Spread divided by the longer length is how far the other half diameter reaches sideways, so
    // this compares a distance: (5, 0) and (0.3, 0.01) give 0.01. Two zero vectors also pass,
    // which keeps AsEllipse from dividing by zero.
    if (spread <= KyvGeLib::_DIST_SNAP * std::max(flat.a.length(), flat.b.length())) return EdgeOn(flat);
    return AsEllipse(flat);
}

// The parameter is the angle from the plane's own X axis, so an arc's start angle serves as `from`
// unchanged.
Conic ConicOf(const AcGePoint3d& center, double radius, const AcGeVector3d& normal) {
    const AcGeMatrix3d plane = AcGeMatrix3d::planeToWorld(normal);
    return {center, plane.XAxis().normal() * radius, plane.YAxis().normal() * radius};
}

bool IsLevel(const AcGeVector3d& normal) {
    // For a unit normal this length is the sine of the tilt, so a normal along -Z counts as level
    // too.
    return normal.normal().Length2d() < KyvGeLib::g_fZero;
}

std::unique_ptr<AcDbCurve> ProjectedShape(const AcDbCurve& curve) {
    if (const auto* line = AcDbLine::cast(&curve))
        return std::make_unique<AcDbLine>(line->start.WithZ(0), line->end.WithZ(0));
    if (const auto* circle = AcDbCircle::cast(&curve)) {
        if (IsLevel(circle->normal)) return std::make_unique<AcDbCircle>(circle->center.WithZ(0), circle->radius);
        return Projected(ConicOf(circle->center, circle->radius, circle->normal));
    }
    // A level arc takes this way as well and comes back as an elliptical arc with a ratio of about
    // 1.
    if (const auto* arc = AcDbArc::cast(&curve)) {
        Conic conic = ConicOf(arc->center, arc->radius, arc->normal);
        conic.from = arc->startAngle;
        conic.sweep = WrapAngle(arc->endAngle - arc->startAngle);
        if (conic.sweep <= 0) conic.sweep = kTwoPi;
        return Projected(conic);
    }
    if (const auto* ellipse = AcDbEllipse::cast(&curve)) {
        const AcGeVector3d minor = ellipse->normal.normal().crossProduct(ellipse->majorAxis) * ellipse->radiusRatio;
        Conic conic{ellipse->center, ellipse->majorAxis, minor, ellipse->startParam,
                    WrapAngle(ellipse->endParam - ellipse->startParam)};
        if (!(conic.sweep > KyvGeLib::g_fZero)) conic.sweep = kTwoPi;
        return Projected(conic);
    }
    if (const auto* polyline = AcDb3dPolyline::cast(&curve)) {
        auto flat = std::make_unique<AcDb3dPolyline>(*polyline);
        for (AcGePoint3d& vertex : flat->vertices)
            vertex.z = 0;
        return flat;
    }
    if (const auto* polyline = AcDbFlatPolyline::cast(&curve); polyline && IsLevel(polyline->normal)) {
        auto flat = CastOwned<AcDbCurve>(polyline->clone());
        auto* level = AcDbFlatPolyline::cast(flat.get());
        level->normal = AcGeVector3d::kZAxis;
        level->elevation = 0;
        level->thickness = 0;
        return flat;
    }
    return nullptr;
}

}  // namespace

AcDbExtents Extents3d(const AcDbEntity& entity) {
    AcDbExtents box;
    // The callback receives each primitive that the entity draws and only adds its extents to the
    // box.
    DrawSink({ViewKind::Model3D, false, {}}, [&](const Primitive& primitive) {
        box.addExt(primitive.extents());
    }).Entity(entity);
    return box.IsEmpty() ? entity.geomExtents() : box;
}

std::unique_ptr<AcDbCurve> ProjectedOntoXY(const AcDbCurve& curve) {
    auto shadow = ProjectedShape(curve);
    if (shadow) shadow->setPropertiesFrom(&curve);
    return shadow;
}
