#include "module/roofs/curve_paths.h"

#include "host/db/curves.h"
#include "host/db/object_ptr.h"
#include "module/app/coordinates.h"
#include "package/services/drawing.h"

namespace {

// The curves that PlaneOutlineOf gives in the coordinates of their own plane.
bool TakenInOwnPlane(const AcDbEntity* entity) {
    return AcDbFlatPolyline::cast(entity) || AcDbCircle::cast(entity) || AcDbArc::cast(entity) ||
           AcDbLine::cast(entity);
}

}  // namespace

AcGeVector3d CurveNormal(AcDbObjectId curve) {
    const TAcDbObjectPtr<AcDbEntity> entity(curve);
    if (const auto* extruded = dynamic_cast<const Extrusion*>(entity.get());
        extruded && !extruded->normal.isZeroLength())
        return extruded->normal.normal();
    return AcGeVector3d::kZAxis;
}

TGGePoly2D PlaneOutlineOf(AcDbObjectId curve) {
    const TAcDbObjectPtr<AcDbEntity> entity(curve);
    if (!entity) return {};
    if (const auto* polyline = AcDbFlatPolyline::cast(entity.get())) {
        std::vector<PolyNode> nodes;
        for (const PolylineVertex& vertex : polyline->vertices)
            nodes.push_back({{vertex.x, vertex.y, polyline->elevation}, TangentToBulge(vertex.bulge)});
        return TGGePoly2D::FromNodes(nodes, polyline->closed);
    }
    if (const auto* circle = AcDbCircle::cast(entity.get())) {
        const AcGePoint3d center = AcGeMatrix3d::planeToWorld(circle->normal.normal()).inverse() * circle->center;
        return TGGeCircle(center, circle->radius).AsPoly2D();
    }
    // An arc's angles are measured in its plane, and an upright line seen from above has no length.
    if (const auto* arc = AcDbArc::cast(entity.get())) {
        const AcGePoint3d center = AcGeMatrix3d::worldToPlane(CurveNormal(curve)) * arc->center;
        return TGGePoly2D::FromSegments({TGGeArc(center, arc->radius, arc->startAngle, arc->endAngle)});
    }
    if (const auto* line = AcDbLine::cast(entity.get())) {
        const AcGeMatrix3d toPlane = AcGeMatrix3d::worldToPlane(CurveNormal(curve));
        return TGGePoly2D::FromSegments({TGGeLine(toPlane * line->start, toPlane * line->end)});
    }
    return PathOfCurve(curve);
}

int CurveToPolygon(AcDbObjectId curve, TGGePoly2D& path) {
    // Taken in its own plane, where the nodes of an upright polyline stay apart and a circle keeps its arcs.
    path = PlaneOutlineOf(curve);
    if (path.TotalSegments() < 1) return RTERROR;
    path.Compress(true);
    if (TakenInOwnPlane(TAcDbObjectPtr<AcDbEntity>(curve).get()))
        path.TransformBy(AcGeMatrix3d::planeToWorld(CurveNormal(curve)));
    return RTNORM;
}

AcGePoint3d TransPointUcsToEcs(const AcGePoint3d& point, const AcGeVector3d& normal, bool displacement) {
    const AcGeMatrix3d toPlane = AcGeMatrix3d::planeToWorld(normal).inverse();
    const AcGePoint3d world = UcsToWcs(point, displacement);
    return displacement ? AcGePoint3d() + toPlane * world.asVector() : toPlane * world;
}

AcGePoint3d TransPointEcsToUcs(const AcGePoint3d& point, const AcGeVector3d& normal, bool displacement) {
    const AcGeMatrix3d toWorld = AcGeMatrix3d::planeToWorld(normal);
    const AcGePoint3d world = displacement ? AcGePoint3d() + toWorld * point.asVector() : toWorld * point;
    return WcsToUcs(world, displacement);
}
