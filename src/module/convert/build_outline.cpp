// TBuildOutLine: the outline of a building, searched from its walls, drawn freely, with the looks of a picked object.
#include "host/db/curves.h"
#include "host/db/object_ptr.h"
#include "host/editor/prompts.h"
#include "module/app/coordinates.h"
#include "module/app/polyline_input.h"
#include "module/convert/build_outline_dlg.h"
#include "module/convert/commands.h"
#include "module/walls/building_outline.h"
#include "package/services/drawing.h"
#include "package/services/layers.h"

namespace {

constexpr wchar_t kOutlineObjects[] = L"KYV_WALL,KYV_CURTAIN_WALL,KYV_OPENING,KYV_BALCONY";

// False ends the command.
bool SearchOutline(CBuildOutLineDlg& dialog) {
    // An empty set drops whatever was selected before, so that the prompt below starts from
    // nothing.
    acedSSSetFirst({});
    TPickEntSet picked;
    const int result = SelectEntities(L"\n请选择构成一完整建筑平面的所有墙柱、门窗(该命令仅限于世界坐标系运行):",
                                      picked, TRBList::Type(kOutlineObjects));
    // A cancelled prompt ends the command only while `stop` is still true. After ChooseWay has
    // cleared it, true goes back and the loop in TBuildOutLine reads the new way.
    if (result != RTNORM) return !dialog.stop;
    BuildBuildingOutline(picked, {dialog.GetLayerName(), dialog.GetLineType(), dialog.GetLineWidth(),
                                  dialog.IsMarkEntrance(), dialog.IsExtractBalcony()});
    return true;
}

// Draws one outline and lets the user drag it into place. True leads to the prompt for the next
// start point; a path that is not completed ends the command.
bool DrawOutline(CBuildOutLineDlg& dialog) {
    AcGePoint3d start;
    if (acedGetPoint(nullptr, L"\n请点取建筑轮廓线起点<退出>:", start) != RTNORM) return !dialog.stop;
    TGGePoly2D path;
    if (GetPolylineByJigOnLayer(UcsToWcs(start), path, dialog.GetLayerName()) != RTNORM) return false;
    auto outline = KyvExport2::PolyConvert(path);
    outline->setLayer(KyvExport::AssureLayer(dialog.GetLayerName(), KyvExport::kLayerUsable));
    outline->closed = true;
    outline->setConstantWidth(dialog.GetLineWidth());
    outline->setLinetype(KyvExport::InitLineType(dialog.GetLineType()));
    // The lower left of the vertices, where the drag takes it: an arc that bulges beyond them does not move it.
    AcGePoint3d base = path[0].WithZ(0);
    // Vertices (5,2), (1,7) and (4,0) give the base (1,0), which need not be a vertex itself.
    for (int i = 1; i < path.Length(); ++i)
        base = {std::min(base.x, path[i].x), std::min(base.y, path[i].y), 0};
    const AcDbObjectId id = KyvExport::AddToModelSpace(std::move(outline));
    // The outline is already in model space when the drag begins, so a drag that is not completed
    // has to erase it again.
    if (KyvExport::DragPickSet(TPickEntSet({id}), base) != RTNORM) acdbEntDel(id);
    return true;
}

// A polyline's width where all its vertices share it; 0 for a tapered one and for other objects.
double ConstantWidth(const AcDbEntity* entity) {
    const auto* polyline = AcDbPolyline::cast(entity);
    // front() below needs at least one vertex.
    if (!polyline || polyline->vertices.empty()) return 0;
    const double width = polyline->vertices.front().startWidth;
    for (const PolylineVertex& vertex : polyline->vertices)
        if (vertex.startWidth != width || vertex.endWidth != width) return 0;
    return width;
}

// A cancelled pick changes no looks but still runs EndPickLooks and returns true, so the command
// goes on with the way used before the pick.
bool PickLooks(CBuildOutLineDlg& dialog) {
    AcDbObjectId picked;
    const int result =
        SelectEntity(L"\n请拾取参考对象<返回>:", picked, TRBList::Type(L"LINE,ARC,CIRCLE,POLYLINE,LWPOLYLINE,KYV_*"));
    if (result == RTNORM) {
        const TAcDbObjectPtr<AcDbEntity> entity(picked);
        if (!entity) return false;
        dialog.SelectLayer(entity->layer());
        const CString linetype = entity->linetype();
        // An object without a linetype name counts as BYLAYER, spelled as in the dialog's list.
        dialog.SelectLineType(linetype.IsEmpty() ? CString(L"BYLAYER") : linetype);
        dialog.SetLineWidth(ConstantWidth(entity.get()));
    }
    dialog.EndPickLooks();
    return true;
}

}  // namespace

void TBuildOutLine() {
    CBuildOutLineDlg dialog;
    dialog.Create();
    for (bool going = true; going;) {
        // Set afresh for each round: a way chosen during the last prompt has cleared it, and a
        // plain cancel must again end the command.
        dialog.stop = true;
        switch (dialog.GetMode()) {
            case kOutlineSearch:
                going = SearchOutline(dialog);
                break;
            case kOutlineDraw:
                going = DrawOutline(dialog);
                break;
            default:
                going = PickLooks(dialog);
                break;
        }
    }
    dialog.DestroyWindow();
}
