/*
 * Turns a closed polyline drawn on the face of a straight wall into a hole of that shape.
 * CutPolyHole asks for the wall side and the polyline, OutlineOf brings the outline into the
 * wall's own directions, and NewHole makes an opening as large as its bounding box. The dialog
 * then supplies label, depth and style, for which the hole must already have its width and height.
 * The drawing is left alone until the dialog is accepted and the wall can take the hole.
 */
#include "host/db/curves.h"
#include "host/db/database.h"
#include "host/editor/prompts.h"
#include "module/app/wall_picks.h"
#include "module/openings/edit/commands.h"
#include "module/openings/edit/poly_hole_dlg.h"
#include "module/openings/insert/place_opening.h"
#include "package/entities/openings/placement.h"
#include "package/entities/openings/style_block.h"
#include "package/entities/walls/wall.h"

namespace {

struct HoleOutline {
    TGGePoly2D shape;  // with x along the wall and y up
    AcGePoint3d foot;  // the middle of its lower edge, in the world
};

// Nothing for a polyline that bounds no single area in a plane.
std::optional<HoleOutline> OutlineOf(AcDbObjectId id, const TDbWall& wall) {
    const TAcDbObjectPtr<AcDbFlatPolyline> polyline(id);
    if (!polyline) return std::nullopt;
    TGGePoly2D shape;
    for (const PolylineVertex& vertex : polyline->vertices)
        shape.AppendNode({vertex.x, vertex.y}, TangentToBulge(vertex.bulge));
    shape.SetClosed();
    shape.Compress();
    if (shape.Area() < KyvGeLib::g_fZero || shape.IsSelfIntersecting()) return std::nullopt;

    const AcGeMatrix3d toWorld = AcGeMatrix3d::planeToWorld(polyline->normal);
    const AcDbExtents box = shape.GetExtend();
    const AcGePoint3d middle = toWorld * box.Center().WithZ(polyline->elevation);
    // A polyline whose x axis runs against the wall is mirrored, so that the shape's x follows the
    // wall. The box was taken before, but middle is a world point and the height does not change.
    if (toWorld.XAxis().Dot2d(wall.GetBaseCurve().Tangent(middle)) < 0)
        shape.TransformBy(AcGeMatrix3d::mirroring({0, 0}, {0, 1}));
    // With a box 2100 high centred at z 1050, the foot lies at z 0.
    return HoleOutline{shape, middle.WithZ(middle.z - box.Height() / 2)};
}

// Null when the wall cannot take it. The drawing is not changed.
std::unique_ptr<TDbOpening> NewHole(const TDbWall& wall, const HoleOutline& outline) {
    const AcDbExtents box = outline.shape.GetExtend();
    const auto position = GetOpeningLocation(wall, outline.foot, OpeningKind::Hole, box.Width());
    if (!position) {
        acutPrintf(L"\n插入后, 该墙上的门窗将发生干涉! 拒绝插入!");
        return nullptr;
    }
    auto hole = std::make_unique<TDbOpening>(wall.objectId(), AcDbObjectId(), AcDbObjectId());
    hole->SetKind(OpeningKind::Hole);
    hole->Set(OpeningFlag::Irregular);
    hole->SetWidth(box.Width());
    hole->SetHeight(box.Height());
    hole->position = *position;
    // A wall on a locked layer is refused even if the opening would fit.
    return CanInsertOpening(wall, *hole) && !wall.isOnLockedLayer() ? std::move(hole) : nullptr;
}

}  // namespace

void CutPolyHole() {
    const auto face = SelectWallSide();
    if (!face) return;
    const TRBList closed = TRBList::Where([](const AcDbEntity& entity) {
        const auto* curve = dynamic_cast<const AcDbCurve*>(&entity);
        return curve && curve->isClosed();
    });
    AcDbObjectId polyline;
    if (SelectEntity(L"\n选择墙面上洞口轮廓线的封闭多段线: ", polyline,
                     TRBList::Type(L"POLYLINE,LWPOLYLINE") && closed) != RTNORM)
        return;
    const TAcDbObjectPtr<TDbWall> wall(face->wall);
    if (!wall) return;
    if (!wall->GetBaseCurve().IsLine()) return acutPrintf(L"\n弧墙上不能开任意形状的洞口!");
    const auto outline = OutlineOf(polyline, *wall);
    if (!outline) return acutPrintf(L"\n无效的轮廓线!");

    CPolyHoleDlg dialog;
    if (dialog.DoModal() != IDOK) return;
    auto hole = NewHole(*wall, *outline);
    if (!hole) return;
    // Made only now, so that a cancelled dialog or a refused hole leaves no block behind.
    hole->style3d = MakeOutlineBlock(*wall->database(), outline->shape);
    dialog.ApplyToHole(*hole);
    // Has to follow ApplyToHole, which sets the Blind flag tested here.
    if (hole->Has(OpeningFlag::Blind) && face->side != kLeftSide) hole->side = OpeningSide::RightAhead;
    DressNewOpening(*hole);
    // The drawn outline goes only once the opening is in the wall; otherwise the user keeps it.
    if (AddOpeningToWall(face->wall, std::move(hole))) acdbEntDel(polyline);
}
