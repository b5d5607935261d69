#include "module/fire/room_paths.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>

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

// The sides of an outline without arcs, in plain arithmetic, for the thousands of samples of a room: what keeps clear
// of every side by a margin is decided here, the rest by the general relations.
class StraightSides {
public:
    explicit StraightSides(const TGGePoly2D& outline) {
        if (outline.HasArcSegment()) return;
        for (int i = 0; i < outline.Length(); ++i) {
            const AcGePoint3d& from = outline[i];
            const AcGePoint3d& to = outline[(i + 1) % outline.Length()];
            sides_.push_back({from.x, from.y, to.x, to.y});
        }
    }

    // Inside or outside; none when the point is near a side, or the outline has arcs.
    std::optional<bool> Encloses(const AcGePoint3d& point) const {
        if (sides_.empty() || NearestSide(point.x, point.y, point.x, point.y) <= margin_) return std::nullopt;
        bool inside = false;
        for (const Side& side : sides_)
            if ((side.y0 > point.y) != (side.y1 > point.y) &&
                point.x < side.x0 + (point.y - side.y0) * (side.x1 - side.x0) / (side.y1 - side.y0))
                inside = !inside;
        return inside;
    }

    // Whether the segment from a point inside to a point of the outline is a walk inside: it is when it keeps clear of
    // every side until it is about to arrive, and is not when it plainly crosses one; none when it cannot be told here.
    std::optional<bool> Walks(const AcGePoint3d& inside, const AcGePoint3d& arrival) const {
        const double length = inside.Distance2d(arrival);
        if (sides_.empty() || length <= 2 * margin_) return std::nullopt;
        const double stop = (length - 2 * margin_) / length;
        const double x1 = inside.x + (arrival.x - inside.x) * stop, y1 = inside.y + (arrival.y - inside.y) * stop;
        if (NearestSide(inside.x, inside.y, x1, y1) > margin_) return true;
        if (CrossesASide(inside.x, inside.y, x1, y1)) return false;
        return std::nullopt;
    }

private:
    struct Side {
        double x0, y0, x1, y1;
    };

    static double Cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

    static double PointToSegment(double px, double py, double x0, double y0, double x1, double y1) {
        const double dx = x1 - x0, dy = y1 - y0;
        const double squared = dx * dx + dy * dy;
        const double t = squared > 0 ? std::clamp(((px - x0) * dx + (py - y0) * dy) / squared, 0.0, 1.0) : 0;
        return std::hypot(px - x0 - t * dx, py - y0 - t * dy);
    }

    // The distance from the segment to the nearest side.
    double NearestSide(double x0, double y0, double x1, double y1) const {
        double nearest = std::numeric_limits<double>::max();
        for (const Side& side : sides_) {
            const double a = Cross(x1 - x0, y1 - y0, side.x0 - x0, side.y0 - y0);
            const double b = Cross(x1 - x0, y1 - y0, side.x1 - x0, side.y1 - y0);
            const double c = Cross(side.x1 - side.x0, side.y1 - side.y0, x0 - side.x0, y0 - side.y0);
            const double d = Cross(side.x1 - side.x0, side.y1 - side.y0, x1 - side.x0, y1 - side.y0);
            if (a * b < 0 && c * d < 0) return 0;
            nearest = std::min({nearest, PointToSegment(x0, y0, side.x0, side.y0, side.x1, side.y1),
                                PointToSegment(x1, y1, side.x0, side.y0, side.x1, side.y1),
                                PointToSegment(side.x0, side.y0, x0, y0, x1, y1),
                                PointToSegment(side.x1, side.y1, x0, y0, x1, y1)});
        }
        return nearest;
    }

    // Whether the segment crosses a side away from both ends of either, each end further than the margin from the
    // other's line.
    bool CrossesASide(double x0, double y0, double x1, double y1) const {
        const double length = std::hypot(x1 - x0, y1 - y0);
        for (const Side& side : sides_) {
            const double sideLength = std::hypot(side.x1 - side.x0, side.y1 - side.y0);
            if (sideLength <= 0 || length <= 0) continue;
            const double a = Cross(x1 - x0, y1 - y0, side.x0 - x0, side.y0 - y0) / length;
            const double b = Cross(x1 - x0, y1 - y0, side.x1 - x0, side.y1 - y0) / length;
            const double c = Cross(side.x1 - side.x0, side.y1 - side.y0, x0 - side.x0, y0 - side.y0) / sideLength;
            const double d = Cross(side.x1 - side.x0, side.y1 - side.y0, x1 - side.x0, y1 - side.y0) / sideLength;
            const auto apart = [&](double p, double q) {
                return (p > margin_ && q < -margin_) || (p < -margin_ && q > margin_);
            };
            if (apart(a, b) && apart(c, d)) return true;
        }
        return false;
    }

    // Well beyond the general relations' tolerance.
    const double margin_ = 10 * KyvGeLib::_DIST_SNAP;

    std::vector<Side> sides_;
};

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

// A way out of a sample: straight to a door's point (route -1), or to the last corner of one of its routes. It is as
// long as its bound when it can be walked, else unreachable.
struct Way {
    double bound;
    int door;
    int route;
};

// Every way of the doors that have routes, in door and route order, a door's straight way before its routes.
std::vector<Way> WaysOut(const AcGePoint3d& sample, const TGGePoly2D& outline, const std::vector<DoorRoutes>& doors) {
    std::vector<Way> ways;
    for (int d = 0; d < std::ssize(doors); ++d) {
        if (doors[d].routes.empty()) continue;
        ways.push_back({sample.Distance2d(doors[d].point), d, -1});
        for (int r = 0; r < std::ssize(doors[d].routes); ++r) {
            const EvacuationRoute& route = doors[d].routes[r];
            ways.push_back({sample.Distance2d(outline[route.Last()]) + route.length, d, r});
        }
    }
    return ways;
}

// The lengths of the ways, each unreachable unless walked. Ways are walked shortest first, and only as far as one
// could still tie with the shortest that can be walked, which is as good as walking them all for the choice below;
// a walk that short of nothing is the exception, and all are walked.
std::vector<double> WalkedLengths(const AcGePoint3d& sample, const TGGePoly2D& outline, const StraightSides& sides,
                                  const std::vector<DoorRoutes>& doors, const std::vector<Way>& ways) {
    const auto walkable = [&](const Way& way) {
        if (way.route < 0) {
            const AcGePoint3d& door = doors[way.door].point;
            const std::optional<bool> told = sides.Walks(sample, door);
            return told ? *told : Walkable(sample, door, outline);
        }
        const AcGePoint3d& corner = outline[doors[way.door].routes[way.route].Last()];
        const std::optional<bool> told = sides.Walks(sample, corner);
        return told ? *told : Walkable(corner, sample, outline);
    };
    std::vector<int> order(ways.size());
    for (int i = 0; i < std::ssize(order); ++i)
        order[i] = i;
    std::ranges::stable_sort(order, {}, [&](int i) { return ways[i].bound; });
    std::vector<double> lengths(ways.size(), kUnreachable);
    std::vector<bool> walked(ways.size(), false);
    double shortest = kUnreachable;
    for (const int i : order) {
        if (ways[i].bound > shortest + KyvGeLib::_DIST_SNAP) break;
        walked[i] = true;
        if (!walkable(ways[i])) continue;
        lengths[i] = ways[i].bound;
        shortest = std::min(shortest, lengths[i]);
    }
    if (shortest < KyvGeLib::_DIST_SNAP)
        for (int i = 0; i < std::ssize(ways); ++i)
            if (!walked[i] && walkable(ways[i])) lengths[i] = ways[i].bound;
    return lengths;
}

// The first shortest way, by door and route; a route that ties with the straight way is taken.
Walk NearestDoorWalk(const AcGePoint3d& sample, const TGGePoly2D& outline, const StraightSides& sides,
                     const std::vector<DoorRoutes>& doors) {
    const std::vector<Way> ways = WaysOut(sample, outline, doors);
    const std::vector<double> lengths = WalkedLengths(sample, outline, sides, doors, ways);
    Walk best;
    double direct = kUnreachable;
    for (int i = 0; i < std::ssize(ways); ++i) {
        if (ways[i].route < 0) {
            direct = lengths[i];
            continue;
        }
        const double byRoute = lengths[i];
        const double candidate = std::min(byRoute, direct);
        if (candidate >= kUnreachable) continue;
        if (best.length < KyvGeLib::_DIST_SNAP || candidate < best.length)
            best = {candidate, ways[i].door, std::abs(candidate - byRoute) < KyvGeLib::_DIST_SNAP ? ways[i].route : -1};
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
    const StraightSides sides(outline);
    Walk farthest;
    AcGePoint3d start;
    for (int i = 0; i < kSampleColumns; ++i) {
        for (int j = 0; j < rows; ++j) {
            const AcGePoint3d sample(box.minPoint().x + cell / 2 + i * cell, box.minPoint().y + cell / 2 + j * cell,
                                     outline[0].z);
            const std::optional<bool> encloses = sides.Encloses(sample);
            if (encloses ? !*encloses : GetPointPolyRelation(sample, outline) != kInside) continue;
            const Walk walk = NearestDoorWalk(sample, outline, sides, reachable);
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
