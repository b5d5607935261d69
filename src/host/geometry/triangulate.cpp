/*
 * Flattens the region's arcs into chords, subtracts its holes from its outline and hands each
 * resulting piece to GEOS for a constrained Delaunay triangulation. A piece with holes is accepted
 * only when its triangles add up to its own area. Otherwise it is cut in two through one of its
 * holes and both sides are tried again, down to pieces without holes. Triangles gather in one list
 * that the recursion passes along.
 */
#include "host/geometry/triangulate.h"

#include <geos_c.h>

#include <memory>

#include "host/geometry/boolean.h"

namespace {

class Triangulator {
public:
    // Gives nothing when the library cannot cope with the region.
    std::vector<TGGeTriangle> Run(const TGGeRegion2D& region) const {
        // The rings stay raw pointers because the polygon built from them takes them over.
        std::vector<GEOSGeometry*> holes;
        for (const TGGePoly2D& hole : region.holes)
            holes.push_back(NewRing(hole));
        const auto polygon =
            Own(GEOSGeom_createPolygon_r(Context(), NewRing(region.outline), holes.data(), holes.size()));
        if (!polygon) return {};
        const auto pieces = Own(GEOSConstrainedDelaunayTriangulation_r(Context(), polygon.get()));
        std::vector<TGGeTriangle> triangles;
        // A failed triangulation leaves no pieces and so an empty list, which AddTriangles notices
        // by the missing area. The pieces belong to their collection and are not freed singly.
        for (int i = 0; pieces && i < GEOSGetNumGeometries_r(Context(), pieces.get()); ++i)
            triangles.push_back(ToTriangle(GEOSGetGeometryN_r(Context(), pieces.get(), i), region.outline[0].z));
        return triangles;
    }

private:
    struct Destroy {
        GEOSContextHandle_t context;
        void operator()(GEOSGeometry* geometry) const { GEOSGeom_destroy_r(context, geometry); }
    };

    GEOSContextHandle_t Context() const { return context_.get(); }
    std::unique_ptr<GEOSGeometry, Destroy> Own(GEOSGeometry* geometry) const { return {geometry, {Context()}}; }

    // GEOS gets x and y only; ToTriangle puts the elevation back. The ring takes over the
    // sequence.
    GEOSGeometry* NewRing(const TGGePoly2D& ring) const {
        const TADSGePointList points = ring.Fence(1);
        GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(Context(), points.size(), 2);
        for (unsigned i = 0; i < points.size(); ++i)
            GEOSCoordSeq_setXY_r(Context(), sequence, i, points[i].x, points[i].y);
        return GEOSGeom_createLinearRing_r(Context(), sequence);
    }

    TGGeTriangle ToTriangle(const GEOSGeometry* polygon, double z) const {
        const GEOSCoordSequence* sequence =
            GEOSGeom_getCoordSeq_r(Context(), GEOSGetExteriorRing_r(Context(), polygon));
        const auto corner = [&](unsigned i) {
            AcGePoint3d point(0, 0, z);
            GEOSCoordSeq_getXY_r(Context(), sequence, i, &point.x, &point.y);
            return point;
        };
        TGGeTriangle triangle{corner(0), corner(1), corner(2)};
        // Swapping two corners turns a clockwise triangle round: (0,0), (0,1), (1,0) has a cross
        // product of -1 and becomes (0,0), (1,0), (0,1).
        if ((triangle.b - triangle.a).Cross2d(triangle.c - triangle.a) < 0) std::swap(triangle.b, triangle.c);
        return triangle;
    }

    std::unique_ptr<GEOSContextHandle_HS, void (*)(GEOSContextHandle_t)> context_{GEOS_init_r(), GEOS_finish_r};
};

bool Cover(const std::vector<TGGeTriangle>& triangles, const TGGeRegion2D& region) {
    double area = 0;
    for (const TGGeTriangle& triangle : triangles)
        area += triangle.Area();
    // The tolerance is the area of a strip one snap distance wide along the outline.
    return std::abs(area - region.Area()) <= KyvGeLib::_DIST_SNAP * region.outline.GetLength();
}

// The library fails on some regions whose holes touch. A cut through a hole leaves pieces with fewer of them.
std::vector<TGGeRegion2D> CutThroughHole(const TGGeRegion2D& region) {
    // Grown this far, the rectangle passes the outline on three sides, so only its east edge,
    // through the middle of the hole, cuts the region.
    const AcDbExtents all = region.outline.GetExtend().Grown(region.outline.GetLength());
    const AcDbExtents hole = region.holes[region.holes.size() / 2].GetExtend();
    const TGGePoly2D west = TGGeRectAngle(all.minPoint(), {hole.Center().x, all.maxPoint().y}).AsPoly2D();
    std::vector<TGGeRegion2D> pieces = CombineRegions({region}, {west}, AcDb::kBoolIntersect);
    for (TGGeRegion2D& piece : CombineRegions({region}, {west}, AcDb::kBoolSubtract))
        pieces.push_back(std::move(piece));
    return pieces;
}

void AddTriangles(const TGGeRegion2D& region, std::vector<TGGeTriangle>& all) {
    if (region.outline.Length() < 3) return;
    const std::vector<TGGeTriangle> triangles = Triangulator().Run(region);
    // Without holes there is nothing to cut through, so whatever came back is taken; this ends the
    // recursion.
    if (region.holes.empty() || Cover(triangles, region)) {
        all.insert(all.end(), triangles.begin(), triangles.end());
        return;
    }
    for (TGGeRegion2D& piece : CutThroughHole(region)) {
        // A hole that outlasts the cut is a sliver narrower than the tolerance.
        if (piece.holes.size() >= region.holes.size()) piece.holes.resize(region.holes.size() - 1);
        AddTriangles(piece, all);
    }
}

}  // namespace

std::vector<TGGeTriangle> Trianglize(const TGGeRegion2D& region, int chordsPerArc) {
    // Holes are subtracted as regions of their own, so one that crosses the outline becomes part
    // of a piece's boundary, or splits it into several pieces.
    std::vector<TGGeRegion2D> holes;
    for (const TGGePoly2D& hole : region.holes)
        holes.emplace_back(hole.Disperse(chordsPerArc));
    std::vector<TGGeTriangle> triangles;
    for (const TGGeRegion2D& piece :
         CombineRegions({region.outline.Disperse(chordsPerArc)}, holes, AcDb::kBoolSubtract))
        AddTriangles(piece, triangles);
    return triangles;
}
