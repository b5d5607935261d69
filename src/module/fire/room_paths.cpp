#include "module/fire/room_paths.h"

#include <algorithm>
#include <map>

#include "host/db/object_ptr.h"
#include "host/geometry/relation.h"
#include "module/app/coordinates.h"
#include "module/fire/evacuation_routes.h"
#include "module/walls/line_relation.h"
#include "package/entities/fire/evacuation_path.h"
#include "package/entities/openings/opening.h"
#include "package/entities/rooms/space.h"
#include "package/services/text_styles.h"

namespace {

constexpr int kChordsPerArc = 30;
constexpr int kSampleColumns = 50;

bool Walkable(const AcGePoint3d& from, const AcGePoint3d& to, const TGGePoly2D& outline) {
    const LinePolyRelation relation = GetLinePoly2DRelation(TGGeLine(from, to), outline);
    return relation == kLineInside || relation == kLineOnOutline;
}

// The outline point by the jamb that lies nearer to the first corner of the walk; on a tie, by the second jamb. The
// door's own point stands in for a jamb that has none.
AcGePoint3d StartTowardCorner(const TGGePoly2D& outline, const DoorPlace& door, const AcGePoint3d& doorPoint,
                              const AcGePoint3d& corner) {
    const bool byEnd0 = corner.Distance2d(door.end1) > corner.Distance2d(door.end0);
    return GetNearestBoundaryPoint(outline, byEnd0 ? door.end0 : door.end1).value_or(doorPoint);
}

// Of the outline points by the two jambs, the one nearer to the start of a straight walk.
AcGePoint3d StartTowardPoint(const TGGePoly2D& outline, const DoorPlace& door, const AcGePoint3d& doorPoint,
                             const AcGePoint3d& start) {
    const AcGePoint3d by0 = GetNearestBoundaryPoint(outline, door.end0).value_or(doorPoint);
    const AcGePoint3d by1 = GetNearestBoundaryPoint(outline, door.end1).value_or(doorPoint);
    return start.Distance2d(by0) > start.Distance2d(by1) ? by1 : by0;
}

struct DoorRoutes {
    AcGePoint3d point;  // on the outline
    std::vector<EvacuationRoute> routes;
};

// A sample's shortest walk to a door, by a route or straight.
struct Walk {
    double length = 0;
    int door = -1;
    int route = -1;  // -1 straight to the door's point
};

Walk NearestDoorWalk(const AcGePoint3d& sample, const TGGePoly2D& outline, const std::vector<DoorRoutes>& doors) {
    Walk best;
    for (int d = 0; d < std::ssize(doors); ++d) {
        const double direct =
            Walkable(sample, doors[d].point, outline) ? sample.Distance2d(doors[d].point) : kUnreachable;
        for (int r = 0; r < std::ssize(doors[d].routes); ++r) {
            const EvacuationRoute& route = doors[d].routes[r];
            const AcGePoint3d& corner = outline[route.Last()];
            const double byRoute =
                Walkable(corner, sample, outline) ? sample.Distance2d(corner) + route.length : kUnreachable;
            const double candidate = std::min(byRoute, direct);
            if (candidate >= kUnreachable) continue;
            if (best.length < KyvGeLib::_DIST_SNAP || candidate < best.length)
                best = {candidate, d, std::abs(candidate - byRoute) < KyvGeLib::_DIST_SNAP ? r : -1};
        }
    }
    return best;
}

}  // namespace

DoorPlace DoorPlace::Of(const TDbOpening& door) {
    const AcGeVector3d along = AcGeVector3d::FromAngle(door.direction) * (door.GetWidth() / 2);
    return {door.position, door.position - along, door.position + along};
}

std::vector<RoomDoors> MatchRoomsToDoors(const AcDbObjectIdArray& doors, const AcDbObjectIdArray& rooms) {
    // The picked doors of each wall, by their place in the pick, so that a room gathers its doors from its own walls.
    std::map<AcDbObjectId, std::vector<int>> doorsOfWall;
    for (int d = 0; d < std::ssize(doors); ++d)
        if (const TAcDbObjectPtr<TDbOpening> door(doors[d]); door)
            for (const AcDbObjectId wall : door->HostWalls())
                doorsOfWall[wall].push_back(d);

    std::vector<RoomDoors> matched;
    for (const AcDbObjectId roomId : rooms) {
        const TAcDbObjectPtr<TDbSpace> room(roomId);
        if (!room) continue;
        std::vector<int> picked;
        for (const AcDbObjectId wall : room->GetWallIds())
            if (const auto found = doorsOfWall.find(wall); found != doorsOfWall.end())
                picked.insert(picked.end(), found->second.begin(), found->second.end());
        std::ranges::sort(picked);
        const auto [last, end] = std::ranges::unique(picked);
        picked.erase(last, end);
        RoomDoors record{roomId, {}};
        for (const int d : picked)
            record.doors.push_back(doors[d]);
        matched.push_back(std::move(record));
    }
    return matched;
}

TGGePoly2D StraightOutline(const TDbSpace& room) {
    TGGePoly2D outline = room.GetPathPoly();
    if (outline.HasArcSegment()) {
        TGGePoly2D dispersed = outline.Disperse(kChordsPerArc);
        if (dispersed.Length() > outline.Length()) outline = std::move(dispersed);
    }
    outline.SetClosed();
    return outline;
}

std::optional<TGGePoly2D> OneDoorPath(const TGGePoly2D& outline, const DoorPlace& door) {
    const std::optional<AcGePoint3d> doorPoint = GetNearestBoundaryPoint(outline, door.middle);
    if (!doorPoint) return std::nullopt;
    const std::vector<EvacuationRoute> routes =
        FindShortestRoutes(VisibilityTable(outline, *doorPoint), outline, *doorPoint);
    if (routes.empty()) return std::nullopt;

    const EvacuationRoute& farthest = routes.back();
    TGGePoly2D path;
    path.AppendNode(StartTowardCorner(outline, door, *doorPoint, outline[farthest.indices[1]]));
    for (int k = 1; k < std::ssize(farthest.indices); ++k)
        path.AppendNode(outline[farthest.indices[k]]);
    return path;
}

std::optional<TGGePoly2D> ManyDoorsPath(const TGGePoly2D& outline, const std::vector<DoorPlace>& doors) {
    std::vector<DoorRoutes> reachable;
    std::vector<int> placeOf;
    for (int d = 0; d < std::ssize(doors); ++d) {
        const std::optional<AcGePoint3d> point = GetNearestBoundaryPoint(outline, doors[d].middle);
        if (!point) continue;
        reachable.push_back({*point, FindShortestRoutes(VisibilityTable(outline, *point), outline, *point)});
        placeOf.push_back(d);
    }

    const AcDbExtents box = outline.GetExtend();
    const double cell = std::abs(box.maxPoint().x - box.minPoint().x) / kSampleColumns;
    const double height = std::abs(box.maxPoint().y - box.minPoint().y);
    if (cell < KyvGeLib::_DIST_SNAP || height < KyvGeLib::_DIST_SNAP) return std::nullopt;

    // The whole height is sampled, in a metre drawing too.
    const int rows = static_cast<int>(std::ceil(height / cell + 1 - 1e-9));
    Walk farthest;
    AcGePoint3d start;
    for (int i = 0; i < kSampleColumns; ++i) {
        for (int j = 0; j < rows; ++j) {
            const AcGePoint3d sample(box.minPoint().x + cell / 2 + i * cell, box.minPoint().y + cell / 2 + j * cell,
                                     outline[0].z);
            if (GetPointPolyRelation(sample, outline) != kInside) continue;
            const Walk walk = NearestDoorWalk(sample, outline, reachable);
            if (farthest.length < KyvGeLib::_DIST_SNAP || walk.length > farthest.length) {
                farthest = walk;
                start = sample;
            }
        }
    }
    if (farthest.length < KyvGeLib::_DIST_SNAP || farthest.door < 0) return std::nullopt;

    const DoorRoutes& door = reachable[farthest.door];
    const DoorPlace& place = doors[placeOf[farthest.door]];
    TGGePoly2D path;
    if (farthest.route >= 0) {
        const EvacuationRoute& route = door.routes[farthest.route];
        path.AppendNode(StartTowardCorner(outline, place, door.point, outline[route.indices[1]]));
        for (int k = 1; k < std::ssize(route.indices); ++k)
            path.AppendNode(outline[route.indices[k]]);
    } else {
        path.AppendNode(StartTowardPoint(outline, place, door.point, start));
    }
    path.AppendNode(start);
    return path;
}

bool CreateEvacuationPathEntity(const TGGePoly2D& path, const PathLook& look) {
    const AcDbObjectId style = InitTextStyle(kTextStyleEvacuationPath);
    if (path.Length() < 2) return false;
    const int labelled = LabelledSegment(path);
    if (path[labelled].Distance2d(path[labelled + 1]) < KyvGeLib::_DIST_SNAP) return false;

    auto entity = std::make_unique<TDbEvacuationPath>();
    entity->SetLayoutRotation(UcsAngleToWcs(0));
    entity->SetTextStyle(style);
    entity->SetTextHeight(GetTextHeightByTs(kTextStyleEvacuationPath));
    entity->SetLineWidth(look.lineWidth);
    entity->SetCodeLimit(look.codeLimit);
    entity->SetPoly2D(path);
    entity->SetTextLocation(entity->GetDefaultTextLocation(), true);
    entity->SetShowText(look.showDistance);
    entity->SetPathMarked(true);
    return AddToMSpace(std::move(entity)).isValid();
}

bool CreateRoomPathOneDoor(AcDbObjectId roomId, AcDbObjectId doorId, const PathLook& look) {
    const TAcDbObjectPtr<TDbSpace> room(roomId);
    const TAcDbObjectPtr<TDbOpening> door(doorId);
    if (!room || !door) return false;
    const std::optional<TGGePoly2D> path = OneDoorPath(StraightOutline(*room), DoorPlace::Of(*door));
    return path && CreateEvacuationPathEntity(*path, look);
}

bool CreateRoomPathManyDoors(AcDbObjectId roomId, const AcDbObjectIdArray& doorIds, const PathLook& look) {
    const TAcDbObjectPtr<TDbSpace> room(roomId);
    if (!room) return false;
    std::vector<DoorPlace> doors;
    for (const AcDbObjectId id : doorIds)
        if (const TAcDbObjectPtr<TDbOpening> door(id); door) doors.push_back(DoorPlace::Of(*door));
    const std::optional<TGGePoly2D> path = ManyDoorsPath(StraightOutline(*room), doors);
    return path && CreateEvacuationPathEntity(*path, look);
}
