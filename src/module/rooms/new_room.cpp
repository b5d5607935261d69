/*
 * Finds a clear spot for a room's label, fills in new rooms and cuts columns out of them.
 * LabelPosition tries the cheap answer first, then triangles of the outline, and last a
 * triangulation that leaves out the holes. ColumnOutlines copies the column outlines once, so
 * later changes to the drawing do not reach it; its queries narrow the candidates by box before
 * they test the exact geometry. TakeRoomOptions changes shared state, as each call uses up one
 * room code.
 */
#include "module/rooms/new_room.h"

#include <algorithm>

#include "host/editor/graphics.h"
#include "host/geometry/relation.h"
#include "host/geometry/triangulate.h"
#include "module/app/coordinates.h"
#include "module/rooms/room_codes.h"
#include "module/rooms/room_options.h"
#include "package/services/config.h"
#include "package/services/drawing.h"
#include "package/services/layers.h"
#include "package/services/pick_sets.h"
#include "package/services/text_styles.h"

namespace {

// The lambda holds a reference to the outline, so it must not outlive it. A point on the edge
// counts as within.
auto IsWithin(const TGGePoly2D& outline) {
    return [&outline](const PolyNode& node) { return GetPointPolyRelation(node.point, outline) != kOutside; };
}

// The slivers along an arc are no place for a label.
std::vector<TGGeTriangle> LargestFirst(const TGGeRegion2D& region) {
    std::vector<TGGeTriangle> triangles = Trianglize(region);
    std::ranges::stable_sort(triangles, std::greater{}, &TGGeTriangle::Area);
    return triangles;
}

// The triangle's centroid; if that lies in a hole, halfway from one of its corners to the hole's edge.
std::optional<AcGePoint3d> FreePointOf(const TGGeTriangle& triangle, const std::vector<TGGePoly2D>& holes) {
    const auto holeAt = [&](const AcGePoint3d& point) {
        return std::ranges::find_if(
            holes, [&](const TGGePoly2D& hole) { return GetPointPolyRelation(point, hole) == kInside; });
    };
    const AcGePoint3d centroid = triangle.Centroid();
    AcGePoint3d point = centroid;
    // Each round tests the point made from the corner before, so the point of the last corner is
    // tested after the loop. With a corner at (0,0), the centroid at (6,0) and a hole's edge
    // crossed at (4,0), the next point is (2,0). It may lie in another hole, which the next round
    // then finds.
    for (const AcGePoint3d& corner : {triangle.a, triangle.b, triangle.c}) {
        const auto hole = holeAt(point);
        if (hole == holes.end()) return point;
        const std::vector<AcGePoint3d> crossings = hole->Intersection(TGGeLine(corner, centroid));
        point = crossings.empty() ? centroid : corner.MidPoint(crossings.front());
    }
    return holeAt(point) == holes.end() ? std::optional(point) : std::nullopt;
}

}  // namespace

bool AllVerticesInPoly(const TGGePoly2D& outline, const TGGePoly2D& inner) {
    return std::ranges::all_of(inner.Nodes(), IsWithin(outline));
}

bool AnyVertexInPoly(const TGGePoly2D& outline, const TGGePoly2D& inner) {
    // The limit is 2 and not 3 because a round outline may have just two vertices.
    return outline.Length() >= 2 && inner.Length() >= 2 && std::ranges::any_of(inner.Nodes(), IsWithin(outline));
}

AcGePoint3d LabelPosition(const TGGePoly2D& outline, const std::vector<TGGePoly2D>& holes) {
    // Not the mean of the corners, which a column's notch would pull aside.
    const AcGePoint3d center = outline.GetExtend().Center().WithZ(0);
    // In an L of 10 by 10 whose notch runs from (4,4) to (10,10), the centre (5,5) lies outside,
    // so the triangles decide.
    if (holes.empty() && GetPointPolyRelation(center, outline) == kInside) return center;
    for (const TGGeTriangle& triangle : LargestFirst(outline))
        if (const auto point = FreePointOf(triangle, holes)) return point->WithZ(0);
    // Reached when no triangle of the whole outline gave a free point. These triangles are cut
    // round the holes, so the centroid of the largest needs no further test.
    const std::vector<TGGeTriangle> floor = LargestFirst({outline, holes});
    return floor.empty() ? center : floor.front().Centroid().WithZ(0);
}

std::unique_ptr<TDbSpace> NewRoom(const CString& name, AreaType type, const AcGePoint3d& textPosition) {
    auto room = std::make_unique<TDbSpace>();
    room->name = name;
    room->areaType = type;
    room->textPosition = textPosition;
    room->textStyle = InitTextStyle(kTextStyleLabel);
    room->hatchLayer = InitLayer(LAY_SPACE_HATCH);
    room->SetLayoutRotation(UcsAngleToWcs(0));
    return room;
}

void TakeRoomOptions(TDbSpace& room) {
    // The next code is worked out before the exchange overwrites the global, so the room gets the
    // current one.
    room.code = std::exchange(g_strSpaceCode, IncreaseCodeString(g_strSpaceCode));
    room.Set(kSpaceFloor3D, g_bFloor3D);
    room.slabThickness = g_dSlabThick * DocGetUnitFactor();
    room.SetMask(g_bMask);
    room.SetDimNameAndCode(g_bDimName, g_bDimCode);
    room.SetDimArea(g_bDimArea);
    room.SetDimUnit(g_bDimUnit);
}

ColumnOutlines::ColumnOutlines() {
    Add(KyvExport::GetEntByDxf(L"KYV_COLUMN"));
}

ColumnOutlines::ColumnOutlines(const AcDbExtents& near) {
    Add(KyvExport::GetEntNearByDxf(near, L"KYV_COLUMN"));
}

void ColumnOutlines::Add(const TPickEntSet& columns) {
    for (const AcDbEntity* column : EntitiesOf<AcDbEntity>(columns.Ids())) {
        outlines_.push_back(TEntityBase::Cast(column)->GetPathPoly());
        // The key is the outline's position in outlines_, which grows only at its end, so keys
        // stay valid.
        index_.Insert(outlines_.back().GetExtend(), outlines_.size() - 1);
    }
}

void ColumnOutlines::DeductFrom(TDbSpace& room) const {
    const TGGePoly2D outline = room.GetPathPoly();
    std::vector<BoxTree::Key> near = index_.Query(outline.GetExtend());
    // Of two columns that overlap, the first becomes a hole and keeps the second out. Sorting the
    // keys makes that choice follow the order in which the columns were read, not the order of the
    // index.
    std::ranges::sort(near);
    for (const BoxTree::Key key : near) {
        const TGGePoly2D& column = outlines_[key];
        const auto touches = [&](const TGGePoly2D& hole) { return AnyVertexInPoly(hole, column); };
        // A round column in a wall can have both its vertices on the outline that goes round it.
        const bool standsInside = AllVerticesInPoly(outline, column) && outline.IsRegionOverlap(column);
        if (standsInside && std::ranges::none_of(room.GetHoles(), touches)) room.AddHole(column);
    }
}

bool ColumnOutlines::HasOutline(const TGGePoly2D& outline) const {
    // Equal boxes are not enough; each region must include the other, wherever their vertices
    // start.
    return std::ranges::any_of(index_.Query(outline.GetExtend()), [&](BoxTree::Key key) {
        return outline.IsRegionInclude(outlines_[key]) && outlines_[key].IsRegionInclude(outline);
    });
}

void ShowTemporaryOutline(const TGGePoly2D& outline) {
    constexpr int kRed = 1;
    std::unique_ptr<AcDbPolyline> line = KyvExport2::PolyConvert(outline);
    line->setColorIndex(kRed);
    DrawTemporary(std::move(line));
}
