// GEOS as an independent judge of our geometry. It knows no arcs, so they are handed to it as many chords.
#pragma once

#include <geos_c.h>

#include <memory>

#include "host/geometry/poly2d.h"

namespace oracle {

// Chords cut inside their arc, so areas need a tolerance: a half circle of radius 1000 strays from
// its 720 chords by up to about 0.0024.
inline constexpr int kChordsPerArc = 720;

inline GEOSContextHandle_t Context() {
    // Made at the first call and shared by all the functions here, so that a shape is destroyed in
    // the context it was built in.
    static const GEOSContextHandle_t context = GEOS_init_r();
    return context;
}

struct Destroy {
    void operator()(GEOSGeometry* geometry) const { GEOSGeom_destroy_r(Context(), geometry); }
};
using Shape = std::unique_ptr<GEOSGeometry, Destroy>;

// Takes x and y only. The caller owns the result until a GEOS geometry is made of it, which takes
// it over.
inline GEOSCoordSequence* Sequence(const std::vector<AcGePoint3d>& points) {
    GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(Context(), points.size(), 2);
    for (unsigned i = 0; i < points.size(); ++i)
        GEOSCoordSeq_setXY_r(Context(), sequence, i, points[i].x, points[i].y);
    return sequence;
}

inline Shape Polygon(const TGGePoly2D& outline) {
    // GEOS makes a ring only of points that end where they began. The polygon then owns the ring,
    // so only the polygon is wrapped in a Shape.
    GEOSGeometry* ring = GEOSGeom_createLinearRing_r(Context(), Sequence(outline.Fence(kChordsPerArc)));
    return Shape(GEOSGeom_createPolygon_r(Context(), ring, nullptr, 0));
}

inline Shape Lines(const std::vector<TGGeCurveSegment>& curves) {
    std::vector<GEOSGeometry*> lines;
    for (const TGGeCurveSegment& curve : curves)
        lines.push_back(GEOSGeom_createLineString_r(Context(), Sequence(curve.AsFence(kChordsPerArc))));
    // The collection takes over the lines, but not the array that lists them.
    return Shape(GEOSGeom_createCollection_r(Context(), GEOS_MULTILINESTRING, lines.data(), lines.size()));
}

// The lines must meet only at their ends.
inline Shape Polygonize(const Shape& lines) {
    const GEOSGeometry* input = lines.get();
    return Shape(GEOSPolygonize_r(Context(), &input, 1));
}

inline double Area(const GEOSGeometry* geometry) {
    // No area is negative, so -1 shows a call that failed before it wrote a result.
    double area = -1;
    GEOSArea_r(Context(), geometry, &area);
    return area;
}

}  // namespace oracle
