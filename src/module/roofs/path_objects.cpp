// TRail and TCurveMesh: a unit of chosen objects arrayed, or a section swept, along curves or bindable objects.
#include "host/db/curves.h"
#include "host/db/object_ptr.h"
#include "host/editor/commands.h"
#include "host/editor/graphics.h"
#include "host/editor/prompts.h"
#include "host/editor/view.h"
#include "module/app/coordinates.h"
#include "module/app/input.h"
#include "module/roofs/commands.h"
#include "module/roofs/curve_mesh_dlg.h"
#include "module/roofs/curve_paths.h"
#include "module/roofs/rail_dlg.h"
#include "package/entities/roofs/curve_mesh.h"
#include "package/entities/roofs/path_binding.h"

namespace {

// Path surfaces, handrails and slope roofs lend their paths.
bool IsBindable(const AcDbEntity& entity) {
    const CString type = entity.isA()->dxfName();
    return type == L"KYV_CURVEMESH" || type == L"KYV_HANDRAIL" || type == L"KYV_SLOPEROOF";
}

bool IsPathObject(AcDbObjectId id, bool& bindable) {
    const TAcDbObjectPtr<AcDbEntity> entity(id);
    if (!entity) return false;
    bindable = IsBindable(*entity);
    return true;
}

// The plane that a bindable object's path lies in: a path surface keeps the one it was made in; handrails and slope
// roofs lie level.
AcGeVector3d BoundPathNormal(AcDbObjectId id) {
    if (const TAcDbObjectPtr<TDbCurveMesh2> mesh(id); mesh) return mesh->GetNormal();
    return AcGeVector3d::kZAxis;
}

}  // namespace

void DrawRail() {
    if (!IsWorldUcs()) RestoreWorldUcs();
    AcDbObjectId picked;
    if (SelectEntity(L"\n请选择作为路径的曲线(线/弧/圆/多段线)或可绑定对象(路径曲面/扶手/坡屋顶):", picked,
                     TRBList::Type(L"LINE,ARC,CIRCLE,POLYLINE,LWPOLYLINE,KYV_*")) != RTNORM)
        return;
    bool bound = false;
    if (!IsPathObject(picked, bound)) return;
    if (bound && !(BoundPathNormal(picked) == AcGeVector3d::kZAxis))
        return acutPrintf(L"\n当前构造平面不在WCS的XY平行的平面上!");
    if (!bound) {
        if (!(CurveNormal(picked) == AcGeVector3d::kZAxis))
            return acutPrintf(L"\n所选对象的构造平面与当前构造平面不平行!");
        TGGePoly2D path;
        if (CurveToPolygon(picked, path) != RTNORM) return;
    }
    CRailDlg dialog(picked, bound);
    dialog.deletePath = g_bRailDelPath;
    Highlight(picked);
    // Without a unit the dialog opens all the same: its button chooses one.
    dialog.SelectUnitObjects();
    Highlight(picked, false);
    if (dialog.DoModal() == IDOK) g_bRailDelPath = dialog.deletePath;
}

void DrawCurveMesh() {
    CCurveMeshDlg dialog;
    dialog.deletePath = g_bCurveMeshDelPath;
    dialog.deleteSection = g_bCurveMeshDelSection;
    if (dialog.DoModal() != IDOK) return;
    g_bCurveMeshDelPath = dialog.deletePath;
    g_bCurveMeshDelSection = dialog.deleteSection;
}
