// The size of objects in 3D along the UCS axes; polylines and walls turned to run the other way; erasing by a sample.
#include <algorithm>

#include "host/db/block_reference.h"
#include "host/db/curves.h"
#include "host/db/database.h"
#include "host/db/space_geometry.h"
#include "host/editor/commands.h"
#include "host/editor/graphics.h"
#include "host/editor/sysvars.h"
#include "host/editor/view.h"
#include "module/views/commands.h"
#include "package/entities/openings/opening.h"
#include "package/entities/roofs/path_binding.h"
#include "package/entities/walls/wall.h"
#include "package/services/pick_sets.h"
#include "package/services/prompting.h"

namespace {

// Whether TGetExtend drew the outline the last time it asked.
bool g_drawExtentOutline = false;
// The outline shown while the question waits: white.
constexpr int kPreviewColor = 7;

// The box of the objects in UCS coordinates. In the world the objects without extents are passed over; in another
// UCS the box is empty when the first object gives none.
AcDbExtents ExtentsInUcs(const TPickEntSet& objects, bool world) {
    const AcGeMatrix3d toUcs = CurrentUcs().inverse();
    AcDbExtents box;
    bool first = true;
    for (const AcDbObjectId id : objects) {
        const TAcDbObjectPtr<AcDbEntity> entity(id);
        if (!entity) continue;
        const AcDbExtents own = Extents3d(*entity->getTransformedCopy(toUcs));
        if (own.IsEmpty() && first && !world) return {};
        first = false;
        if (!own.IsEmpty()) box.addExt(own);
    }
    return box;
}

CString Number(double value) {
    CString text;
    text << value;
    return text;
}

// The rectangle of the box at its lowest level, in the world.
std::unique_ptr<AcDbPolyline> OutlineOf(const AcDbExtents& box) {
    const AcGePoint3d low = box.minPoint(), high = box.maxPoint();
    TGGePoly2D rectangle;
    for (const AcGePoint3d& corner :
         {low, AcGePoint3d(high.x, low.y), AcGePoint3d(high.x, high.y), AcGePoint3d(low.x, high.y)})
        rectangle.AppendNode(corner.WithZ(low.z));
    auto outline = std::make_unique<AcDbPolyline>(rectangle, true, low.z);
    outline->transformBy(CurrentUcs());
    return outline;
}

void DrawOutline(const AcDbExtents& box) {
    std::unique_ptr<AcDbPolyline> outline = OutlineOf(box);
    outline->setLinetype(acdbCurDwg()->ensureLinetype(L"DASH"));
    AddToMSpace(std::move(outline));
    acedCommandS(L"REGEN");
}

// ---- Reversing

// Positive PathArea runs anticlockwise.
const wchar_t* TurningSense(const TGGePoly2D& path) {
    TGGePoly2D closed = path;
    closed.SetClosed(true);
    return closed.PathArea() > 0 ? L"逆时针" : L"顺时针";
}

// The same vertices in the other order: each arc, and each taper, runs the other way.
void ReverseVertices(std::vector<PolylineVertex>& vertices, bool closed) {
    const size_t n = vertices.size();
    if (n < 2) return;
    std::vector<PolylineVertex> reversed(n);
    for (size_t i = 0; i < n; ++i) {
        PolylineVertex& to = reversed[i];
        const PolylineVertex& at = vertices[n - 1 - i];
        to.x = at.x;
        to.y = at.y;
        // The segment that now leaves vertex i came into it before.
        const size_t before = (n - 2 - i + n) % n;
        const bool exists = closed || i + 1 < n;
        const PolylineVertex& segment = vertices[before];
        to.bulge = exists ? -segment.bulge : 0;
        to.startWidth = exists ? segment.endWidth : 0;
        to.endWidth = exists ? segment.startWidth : 0;
    }
    vertices = std::move(reversed);
}

bool ReversePolyline(AcDbEntity& entity) {
    if (AcDbFlatPolyline* flat = AcDbFlatPolyline::cast(&entity)) {
        ReverseVertices(flat->vertices, flat->closed);
        acutPrintf(L"\npline现在变为%s!", TurningSense(flat->outline()));
        return true;
    }
    if (AcDb3dPolyline* spatial = AcDb3dPolyline::cast(&entity)) {
        std::reverse(spatial->vertices.begin(), spatial->vertices.end());
        TGGePoly2D shadow;
        for (const AcGePoint3d& vertex : spatial->vertices)
            shadow.AppendNode(vertex.WithZ(0));
        acutPrintf(L"\npline现在变为%s!", TurningSense(shadow));
        return true;
    }
    // Meshes have no direction to reverse.
    return false;
}

// A path surface or a line pattern follows its path the other way.
bool ReversePath(AcDbEntity& entity) {
    TPathFollower* follower = TPathFollower::Cast(&entity);
    if (!follower || follower->GetFollowedPath().IsEmpty()) return false;
    TGGePoly2D path = follower->GetFollowedPath();
    path.Reverse();
    follower->SetFollowedPath(path);
    if (path.IsClosed()) acutPrintf(L"\n曲线对象现在变为%s!", TurningSense(path));
    return true;
}

// A straight wall runs from its end to its start: the faces keep their places, so do its openings. Each opening
// is seen from the reversed wall, whose left is the old right and whose ahead the old behind, so it is flipped both
// ways to look as it did.
bool ReverseWall(TDbWall& wall) {
    if (!wall.GetBaseCurve().IsLine()) return false;
    const TGGeCurveSegment reversed = wall.GetBaseCurve().Reversed();
    const AcDbObjectIdArray openings = wall.GetOpeningIdList();
    for (const AcDbObjectId id : openings)
        if (TAcDbObjectPtr<TDbOpening> opening(id, AcDb::kForWriteOnLockedLayer); opening) {
            opening->Flip(FlipDirection::LeftRight);
            opening->Flip(FlipDirection::InsideOutside);
            // Already along the new direction, so that fitting it to the wall does not flip it once more.
            opening->direction = reversed.Direction(reversed.ProjectToMe(opening->position));
        }
    wall.ResetOpeningId();
    wall.SetBaseCurve(reversed);
    const double left = wall.GetWidth(kLeftSide);
    wall.SetWidth(kLeftSide, wall.GetWidth(kRightSide));
    wall.SetWidth(kRightSide, left);
    const bool insulatedLeft = wall.IsInsulateOnSide(kLeftSide);
    const double insulationLeft = wall.GetInsulateThick(kLeftSide);
    wall.SetInsulateOnSide(kLeftSide, wall.IsInsulateOnSide(kRightSide));
    wall.SetInsulateThick(wall.GetInsulateThick(kRightSide), kLeftSide);
    wall.SetInsulateOnSide(kRightSide, insulatedLeft);
    wall.SetInsulateThick(insulationLeft, kRightSide);
    // The outside stays where it was, now on the other hand.
    if (const int flags = wall.GetWallFlag(); (flags & kWallExterior) && !(flags & kWallBothOutside))
        wall.SetWallFlag(flags ^ kWallLeftOutside);
    for (const AcDbObjectId id : openings)
        wall.AddOpeningId(id);
    wall.RelocateOpening();
    return true;
}

}  // namespace

void TGetExtend() {
    TPickEntSet objects;
    if (SelectEntities(L"\n选择对象:", objects) != RTNORM) return;
    const bool world = IsWorldUcs();
    const AcDbExtents box = ExtentsInUcs(objects, world);
    if (box.IsEmpty()) {
        acutPrintf(world ? L"\n不能求解!" : L"\n获取几何轮廓失败!");
        return;
    }
    const AcGeVector3d size = box.maxPoint() - box.minPoint();
    acutPrintf(L"\nX=" + Number(size.x) + L";  Y=" + Number(size.y) + L";  Z=" + Number(size.z));

    std::unique_ptr<AcDbPolyline> preview = OutlineOf(box);
    preview->setColorIndex(kPreviewColor);
    DrawTemporary(std::move(preview));
    KyvExport::InitGetBegin(0, L"Y N");
    CString answer;
    const int result = acedGetKword(
        g_drawExtentOutline ? L"\n是否绘制边界？[是(Y)/否(N)]<是>:" : L"\n是否绘制边界？[是(Y)/否(N)]<否>:", answer);
    acedRedraw();
    if (result == RTNORM) g_drawExtentOutline = answer == L"Y";
    if (result == RTCAN || !g_drawExtentOutline) return;
    DrawOutline(box);
}

void TRevPline() {
    TPickEntSet objects;
    if (SelectEntities(L"\n选择要反转的PLINE、墙体、线图案或路径曲面:", objects,
                       TRBList::Type(L"POLYLINE,LWPOLYLINE,KYV_CURVEMESH,KYV_PATH_ARRAY,KYV_WALL,KYV_CURTAIN_WALL")) !=
        RTNORM)
        return;
    int reversed = 0;
    for (const AcDbObjectId id : objects) {
        TAcDbObjectPtr<AcDbEntity> entity(id, AcDb::kForWrite);
        if (!entity) continue;
        TDbWall* wall = TDbWall::cast(entity.get());
        if (wall ? ReverseWall(*wall) : ReversePath(*entity) || ReversePolyline(*entity)) ++reversed;
    }
    acutPrintf(L"\n%d个对象已成功反向！", reversed);
}

void DeleteBySample() {
    TPickEntSet range;
    if (SelectEntities(L"\n请选择删除范围<退出>:", range) != RTNORM) return;
    TPickEntSet matches;
    for (;;) {
        PickedEntity sample;
        const int result = acedEntSel(L"\n请选择指定类型的图元<删除>:", sample);
        if (result == RTNORM) {
            const TAcDbObjectPtr<AcDbEntity> picked(sample.id);
            if (!picked) continue;
            const AcDbBlockReference* reference = AcDbBlockReference::cast(picked.get());
            Highlight(matches, false);
            matches.Clear();
            for (const AcDbObjectId id : range) {
                const TAcDbObjectPtr<AcDbEntity> entity(id);
                if (!entity || entity->dxfName() != picked->dxfName() || entity->layerId() != picked->layerId())
                    continue;
                const AcDbBlockReference* other = AcDbBlockReference::cast(entity.get());
                if (reference && (!other || other->blockTableRecord != reference->blockTableRecord)) continue;
                matches.Add(id);
            }
            Highlight(matches);
            continue;
        }
        if (result == RTERROR && SysVarInt(L"ERRNO") == kErrnoPickMissed) continue;
        Highlight(matches, false);
        if (result != RTCAN) EraseEntities(matches);
        return;
    }
}
