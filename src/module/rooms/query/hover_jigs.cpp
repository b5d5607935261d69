/*
 * Gives the drag a fresh preview room at each pointer step, from outlines that a jig's constructor
 * gathers once. One jig takes them from a wall search over the drawing, the other from a planar
 * arrangement of body outlines in a window. Both try the rooms first and fall back on the nearest
 * building outline. RoomAt decides shape and name, while update adds colour, code, label switches
 * and hatch, so a room taken straight from RoomAt lacks those.
 */
#include "module/rooms/query/hover_jigs.h"

#include <algorithm>
#include <ranges>

#include "host/geometry/arrangement.h"
#include "host/geometry/relation.h"
#include "module/app/wall_set.h"
#include "module/rooms/query/block_contents.h"
#include "module/rooms/query/search_area_dlg.h"
#include "module/rooms/room_options.h"
#include "package/entities/columns/column.h"
#include "package/entities/walls/wall.h"
#include "package/entities/walls/wall_patch.h"
#include "package/services/pick_sets.h"

namespace {

constexpr wchar_t kRoomName[] = L"房间";
constexpr wchar_t kBuildingName[] = L"建筑面积";

bool IsInside(const AcGePoint3d& point, const TGGePoly2D& outline) {
    return GetPointPolyRelation(point, outline) == kInside;
}

// A point in a hole is off the floor, so an outer room does not claim what lies in its island.
bool IsOnFloor(const AcGePoint3d& point, const TGGeRegion2D& floor) {
    return IsInside(point, floor.outline) &&
           std::ranges::none_of(floor.holes, [&](const TGGePoly2D& hole) { return IsInside(point, hole); });
}

std::unique_ptr<TDbSpace> RoomWithOutline(const CString& name, AreaType type, const TGGePoly2D& outline,
                                          const AcGePoint3d& point) {
    auto room = NewRoom(name, type, point);
    room->SetPathPoly(outline);
    return room;
}

// Empty for what bounds no room.
TGGePoly2D BoundingOutline(const AcDbEntity& entity) {
    if (const TDbWall* wall = TDbWall::cast(&entity)) return BoundsRooms(*wall) ? wall->GetOutlinePoly() : TGGePoly2D();
    if (const TDbColumn* column = TDbColumn::cast(&entity)) return column->GetOutline();
    if (const TDbWallPatch* patch = TDbWallPatch::cast(&entity)) return patch->GetOutlinePoly();
    return {};
}

// Blocks are selected whole and searched for the walls, columns and patches inside them. A part's
// outline is moved to world coordinates before the window test, because a block that touches the
// window can have parts far outside it. An outline that meets the window is kept in full, not
// clipped, so that it stays a closed path.
std::vector<TGGeCurveSegment> BoundingCurves(const AcDbExtents& window) {
    const TPickEntSet found = KyvExport::GetSafeSelection(window, L"INSERT,KYV_WALL,KYV_COLUMN,KYV_WALL_PATCH");
    std::vector<TGGeCurveSegment> curves;
    for (const AcDbEntity* entity : EntitiesOf<AcDbEntity>(found.Ids()))
        VisitThroughBlocks(*entity, [&](const AcDbEntity& part, const AcGeMatrix3d& toWorld) {
            TGGePoly2D outline = BoundingOutline(part);
            outline.TransformBy(toWorld);
            if (window.Intersects2d(outline.GetExtend()))
                std::ranges::copy(outline.Segments(), std::back_inserter(curves));
        });
    return curves;
}

TGGePoly2D Compressed(TGGePoly2D outline) {
    outline.Compress();
    return outline;
}

}  // namespace

// Each step replaces the preview and frees the one before, so a pointer got from entity() is good
// only until the next update. With no room and no building the preview is null, and the drag still
// goes on.
bool RoomHoverJig::update() {
    constexpr int kRed = 1;
    preview_ = RoomAt(CurrentPoint());
    if (!preview_) return true;
    preview_->setColorIndex(kRed);
    preview_->code = g_strSpaceCode;
    preview_->SetShowOutline(true);
    // When no room is to be created the name shows whatever its switch says; the code always
    // follows its own switch.
    preview_->SetDimNameAndCode(g_areaQuery.showName || !g_areaQuery.createRoom, g_areaQuery.showCode);
    preview_->Set(kSpaceHalfArea, g_areaQuery.HalfArea());
    g_areaQuery.hatch.ApplyTo(*preview_);
    return true;
}

// The walls have to be prepared before the search starts. The candidates hold plain pointers to
// cells of the search, so search_ is kept as a member for as long as they are used.
TAskSpAreaJig::TAskSpAreaJig() {
    const auto isValid = [](const AcDbEntity& wall) { return TEntityBase::Cast(&wall)->IsValid(); };
    TPickEntSet walls = SelectAll(TRBList::Type(L"KYV_WALL,KYV_CURTAIN_WALL") && TRBList::Where(isValid));
    PrepareWallSetForSpaceSearch(walls);
    search_.InitStart(walls, KyvExport::GetEntByDxf(L"KYV_COLUMN"));
    const TAecSpaceCell* outer = search_.SearchSpaces();
    // Both lists then stay empty, and RoomAt gives null everywhere.
    if (!outer) return;
    for (const TSpaceCellNode& root : NestCells(search_, *outer)) {
        // The size test takes the polygon's area in square metres, with holes not taken off. A
        // cell that it refuses is no candidate.
        for (const TSpaceCellNode* room : root.Rooms())
            if (AcceptSpaceSize(ToSquareMeters(room->polygon.Area())))
                rooms_.push_back({room->cell, {room->polygon, room->Holes()}});
        // The order is that of the fields: plain, withColumns, center.
        buildings_.push_back({root.cell->InternalPoly2D(kBareFaces, kBareFaces),
                              root.cell->InternalPoly2D(kRoundProjections, kNetOutline), root.cell->CenterPoly2D()});
    }
}

std::unique_ptr<TDbSpace> TAskSpAreaJig::RoomAt(const AcGePoint3d& point) const {
    // Outer rooms were stored first, so going backwards tries the rooms in islands before those
    // around them.
    for (const auto& [cell, floor] : rooms_ | std::views::reverse) {
        if (!IsOnFloor(point, floor)) continue;
        auto room = NewRoom(kRoomName, kAreaRoom, point);
        room->UpdateFrom(*cell, kFitRoom);
        // Comes after UpdateFrom, so that the centre-line path is the one that stays.
        if (g_areaQuery.FollowsWallCenters()) room->SetPathPoly(cell->CenterPoly2D());
        room->SetHoles(floor.holes);
        // A mere measurement leaves the columns in, even with the deduction switched on.
        if (g_areaQuery.createRoom && g_areaQuery.deductColumns) columns_.DeductFrom(*room);
        return room;
    }
    return BuildingNear(point);
}

// The nearest building is chosen by its plain outline, whichever of its three outlines the
// settings then ask for.
std::unique_ptr<TDbSpace> TAskSpAreaJig::BuildingNear(const AcGePoint3d& point) const {
    if (buildings_.empty()) return nullptr;
    const Building& nearest = *std::ranges::min_element(
        buildings_, {}, [&](const Building& building) { return building.plain.Distance2d(point); });
    if (g_areaQuery.FollowsWallCenters()) return RoomWithOutline(L"面积", kAreaBuilding, nearest.center, point);
    const bool plain = g_areaQuery.buildingIgnoresColumns || !g_areaQuery.createRoom;
    return RoomWithOutline(kBuildingName, kAreaBuilding, plain ? nearest.plain : nearest.withColumns, point);
}

TAskSpAreaJigForRef::TAskSpAreaJigForRef(const AcDbExtents& window) {
    const PlanarArrangement plan(BoundingCurves(window));
    // Each outline is a closed path, so a face inside a wall, column or patch has a winding number; the rooms lie
    // between the bodies. A window that cuts a room open leaves nothing but bodies.
    const std::vector<int> windings = plan.WindingNumbers([](int) { return true; });
    // Starts past the outer face, which also has winding number 0 and would otherwise count as a
    // room.
    for (int face = PlanarArrangement::kOuterFace + 1; face < std::ssize(plan.Faces()); ++face)
        if (windings[face] == 0) rooms_.push_back(Compressed(plan.FaceRegion(face).outline));
    // These outlines carry no holes, so one can contain another. With the smallest first, RoomAt
    // finds the innermost room at its first hit.
    std::ranges::sort(rooms_, {}, &TGGePoly2D::Area);
    for (const TGGeRegion2D& figure : plan.MergedRegions([](int) { return true; }))
        buildings_.push_back(Compressed(figure.outline));
}

// The wall-centre and column settings are not consulted here, and the room is given no holes.
std::unique_ptr<TDbSpace> TAskSpAreaJigForRef::RoomAt(const AcGePoint3d& point) const {
    for (const TGGePoly2D& outline : rooms_)
        if (IsInside(point, outline)) return RoomWithOutline(kRoomName, kAreaRoom, outline, point);
    if (buildings_.empty()) return nullptr;
    const auto distance = [&](const TGGePoly2D& outline) { return outline.Distance2d(point); };
    return RoomWithOutline(kBuildingName, kAreaBuilding, *std::ranges::min_element(buildings_, {}, distance), point);
}
