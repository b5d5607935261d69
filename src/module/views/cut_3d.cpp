// Cut3DObjects: 3D objects cut in two by the upright plane through a picked line, or by a closed polyline seen from
// above. No command runs it.
#include "host/db/database.h"
#include "host/db/face_model.h"
#include "host/editor/view.h"
#include "host/geometry/plane3d.h"
#include "module/app/coordinates.h"
#include "module/views/commands.h"
#include "package/services/drawing.h"
#include "package/services/pick_sets.h"
#include "package/services/prompting.h"

namespace {

// Makes one side as an object of the cut one's properties: a face alone as itself, more as a polyface mesh.
void MakeSide(const Mesh3d& side, const AcDbEntity& source) {
    const std::optional<TGGePface> mesh = ConstructPolyFace(side);
    if (!mesh) return;
    std::unique_ptr<AcDbEntity> made;
    if (side.Faces().size() == 1) {
        std::vector<std::unique_ptr<AcDbFace>> faces = FacesOf(side.Weld());
        if (faces.size() == 1) made = std::move(faces.front());
    }
    if (!made) made = mesh->AsEntity();
    made->setPropertiesFrom(&source);
    acdbCurDwg()->append(std::move(made), source.ownerId());
}

// The closed polyline to cut by, after the keyword; none when cancelled.
std::optional<TGGePoly2D> AskCutBoundary() {
    AcDbObjectId picked;
    const TRBList closed = TRBList::Where([](const AcDbEntity& entity) {
        const AcDbCurve* curve = AcDbCurve::cast(&entity);
        return curve && curve->isClosed();
    });
    if (SelectEntity(L"\n选择作为裁剪边界的封闭多段线<退出>:", picked,
                     TRBList::Type(L"POLYLINE,LWPOLYLINE") && closed) != RTNORM)
        return std::nullopt;
    return PathOfCurve(picked);
}

}  // namespace

void Cut3DObjects() {
    TPickEntSet objects;
    if (SelectEntities(L"\n选择待切割的三维对象:", objects,
                       TRBList::Type(L"3DSOLID,REGION,3DBODY,3DFACE,POLYLINE,LINE,ARC,CIRCLE")) != RTNORM)
        return;
    AcGePoint3d first, second;
    KyvExport::InitGetBegin(0, L"S");
    const int result = acedGetPoint(nullptr, L"\n切割线第一点<退出>:", first);
    std::optional<TGGePlane> plane;
    std::optional<TGGePoly2D> boundary;
    if (result == RTKWORD) {
        boundary = AskCutBoundary();
        if (!boundary) return;
    } else {
        if (result != RTNORM || acedGetPoint(&first, L"\n切割线第二点", second) != RTNORM || first.isEqualTo(second))
            return;
        const AcGeVector3d up = CurrentUcs().ZAxis().normal();
        const AcGePoint3d from = UcsToWcs(first), to = UcsToWcs(second);
        plane = TGGePlane(from, up.crossProduct(to - from).normal());
    }
    for (const AcDbObjectId id : objects) {
        const TAcDbObjectPtr<AcDbEntity> entity(id);
        if (!entity) continue;
        // A thin curve has no faces, and is not cut.
        const Mesh3d faces = RecordMesh(*entity);
        if (faces.IsEmpty()) continue;
        const Mesh3d::Split sides = plane ? faces.CutByPlane(*plane) : faces.CutByBoundary(*boundary);
        if (sides.front.IsEmpty() || sides.back.IsEmpty()) continue;
        MakeSide(sides.front, *entity);
        MakeSide(sides.back, *entity);
        EraseEntities(TPickEntSet({id}));
    }
}
