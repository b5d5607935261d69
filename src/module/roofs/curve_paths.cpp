#include "module/roofs/curve_paths.h"

#include "host/db/curves.h"
#include "host/db/object_ptr.h"
#include "module/app/coordinates.h"
#include "package/services/drawing.h"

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
    return PathOfCurve(curve);
}

int CurveToPolygon(AcDbObjectId curve, TGGePoly2D& path) {
    // Taken in its own plane, where the nodes of an upright polyline stay apart and a circle keeps its arcs.
    path = PlaneOutlineOf(curve);
    if (path.TotalSegments() < 1) return RTERROR;
    path.Compress(true);
    const TAcDbObjectPtr<AcDbEntity> entity(curve);
    if (AcDbFlatPolyline::cast(entity.get()) || AcDbCircle::cast(entity.get()))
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
