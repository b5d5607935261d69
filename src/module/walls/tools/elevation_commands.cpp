// Drawing on a wall's face, and giving the wall the outline drawn there.
#include "host/db/curves.h"
#include "host/editor/document.h"
#include "host/editor/prompts.h"
#include "module/app/coordinates.h"
#include "module/app/wall_picks.h"
#include "module/walls/tools/commands.h"
#include "package/entities/walls/wall.h"
#include "package/services/scoped.h"

namespace {

// Only the directions of the axis points count, so any length well above the drawing's precision
// would do.
constexpr double kAxisLength = 1000;

TGGePoly2D InElevationOf(const TDbWall& wall, const AcDbFlatPolyline& profile) {
    // Applied from right to left: out of the polyline's own plane into the world, then into the
    // wall's plane.
    const AcGeMatrix3d toWall = wall.GetPlanarMatrix() * AcGeMatrix3d::planeToWorld(profile.normal);
    // Seen from the wall's other side, arcs turn the other way.
    const double turn = toWall.ZAxis().angleTo(AcGeVector3d::kZAxis) > KyvGeLib::_angSnap ? -1 : 1;
    TGGePoly2D shape;
    for (const PolylineVertex& vertex : profile.vertices) {
        const AcGePoint3d point = toWall * AcGePoint3d(vertex.x, vertex.y, profile.elevation);
        // The depth is dropped, so the polyline need not lie exactly on the wall's face.
        shape.AppendNode(point.WithZ(0), turn * TangentToBulge(vertex.bulge));
    }
    return shape;
}

bool IsOpenPolyline(const AcDbEntity& entity) {
    const AcDbFlatPolyline* polyline = AcDbFlatPolyline::cast(&entity);
    return polyline && !polyline->closed;
}

}  // namespace

void SetUcsOnWall() {
    const std::optional<WallSidePick> pick = SelectWallSide();
    if (!pick || !TAcDbObjectPtr<TDbWall>(pick->wall)->IsValid()) return;
    // The click itself makes its viewport the current one.
    AcGePoint3d inViewport;
    // With a single viewport nothing is asked. Only a cancel stops the command; Enter keeps the
    // current viewport.
    if (curDoc()->layout.viewports.size() > 1 &&
        acedGetPoint(nullptr, L"\n点取要设置坐标系的视口<当前>:", inViewport) == RTCAN)
        return;

    // With object snaps on, the host could pull the points passed to UCS onto nearby geometry.
    const TPushAcadVar snaps(L"OSMODE", 0);
    // Commands read points in the current UCS, so the world system has to be in force before world
    // points are passed on.
    RestoreWorldUcs();
    const AcGePoint3d& origin = pick->point;
    // X runs along the picked side and Y straight up, which leaves Z level and square to the wall.
    acedCommandS(L".UCS", L"3p", origin, origin.Polar(pick->angle, kAxisLength), origin.WithZ(origin.z + kAxisLength));
    acedCommandS(L".PLAN", L"");
}

void ShapeWallElevation() {
    // Objects selected beforehand would otherwise be able to answer the prompts below.
    acedSSSetFirst({});
    AcDbObjectId picked;
    if (SelectEntity(L"\n选择定制墙立面的形状的不闭合多段线<退出>: ", picked, TRBList::Where(IsOpenPolyline)) != RTNORM)
        return;
    const TAcDbObjectPtr<AcDbFlatPolyline> profile(picked);
    TPickEntSet walls;
    if (!profile || SelectEntities(L"\n选择墙体:", walls, TRBList::Type(TDbWall::kDxfName)) != RTNORM ||
        !LeaveOutLocked(walls))
        return;
    // Arc walls are passed over without a message. The outline is worked out anew for each wall,
    // because each has its own plane.
    for (const AcDbObjectId id : walls)
        if (const TAcDbObjectPtr<TDbWall> wall(id, AcDb::kForWrite); wall && wall->GetBaseCurve().IsLine())
            wall->SetPolyShape(InElevationOf(*wall, *profile));
}

void DeleteWallShape() {
    TPickEntSet walls;
    if (SelectEntities(L"\n选择墙体: ", walls, TRBList::Type(TDbWall::kDxfName)) != RTNORM || !LeaveOutLocked(walls))
        return;
    // An empty outline takes the shape away. Unlike in ShapeWallElevation, there is no test for
    // straight walls here.
    for (const AcDbObjectId id : walls)
        if (const TAcDbObjectPtr<TDbWall> wall(id, AcDb::kForWrite); wall) wall->SetPolyShape({});
}
