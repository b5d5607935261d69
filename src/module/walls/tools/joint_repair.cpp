#include "module/walls/tools/joint_repair.h"

#include <algorithm>

#include "host/editor/view.h"
#include "module/app/wall_picks.h"
#include "package/entities/openings/placement.h"
#include "package/entities/walls/wall.h"
#include "package/entities/walls/wall_patch.h"
#include "package/services/config.h"
#include "package/services/globals.h"
#include "package/topology/wall_graph.h"

namespace {

using Walls = std::vector<const TDbWall*>;

constexpr double kStubLength = 200;  // millimetres; of five walls at a joint, one shorter than this does not count
constexpr double kPatchReach = 5;    // times the distance within which points are one

bool ShareAnEnd(const TDbWall& a, const TDbWall& b) {
    return std::ranges::any_of(std::array{kWallStart, kWallEnd}, [&](int end) {
        const AcGePoint3d& point = a.EndPointAt(end);
        return point.IsEqual2d(b.GetBaseCurve().NearPoint(point), g_nDistPrec * DocGetUnitFactor());
    });
}

// The crossing of the two base lines, extended, that is nearest to the joint.
std::optional<AcGePoint3d> BaseCrossing(const TDbWall& a, const TDbWall& b, const AcGePoint3d& joint) {
    const std::vector<AcGePoint3d> points = a.GetBaseCurve().Unbounded().Intersection(b.GetBaseCurve().Unbounded());
    if (points.empty()) return std::nullopt;
    return std::ranges::min(points, {}, [&](const AcGePoint3d& point) { return point.Distance2d(joint); });
}

// The walls joined at the node follow; openings that their new ends leave off them go.
void MoveJoinedNode(AcDbObjectId wall, const AcGePoint3d& node) {
    TWallGraph::MoveNode(wall, node);
    for (const TDbWall* moved : WallsEndingAt(node))
        EraseOpeningsOffWall(*moved);
}

void JoinPair(const TDbWall& a, const TDbWall& b, const AcGePoint3d& joint) {
    const std::optional<AcGePoint3d> crossing = BaseCrossing(a, b, joint);
    if (!crossing || ShareAnEnd(a, b)) return;
    const bool aIsFarther = a.GetBaseCurve().Distance2d(*crossing) > b.GetBaseCurve().Distance2d(*crossing);
    const TDbWall& moved = aIsFarther ? a : b;
    // A wall that only passes the joint has no node there; moving its nearer end would cut it off.
    const double reach = 2 * (a.GetWidth() + b.GetWidth());
    if (moved.GetBaseCurve().NearPoint(*crossing).Distance2d(joint) <= reach)
        MoveJoinedNode(moved.objectId(), *crossing);
}

// Where a wall that meets two or three others should end, if not where it does.
std::optional<AcGePoint3d> NodeAmong(const TDbWall& wall, Walls others, const AcGePoint3d& joint) {
    const bool ofFour = others.size() > 2;
    const size_t joined = std::erase_if(others, [&](const TDbWall* other) { return ShareAnEnd(wall, *other); });
    if (others.size() < 2 || joined > 1) return std::nullopt;
    if (!ofFour) return BaseCrossing(*others[0], *others[1], joint);
    for (size_t i = 0; i < others.size(); ++i) {
        const TDbWall& a = *others[i];
        const TDbWall& b = *others[(i + 1) % others.size()];
        if (!ShareAnEnd(a, b)) continue;
        if (const std::optional<AcGePoint3d> crossing = BaseCrossing(a, b, joint)) return crossing;
    }
    return std::nullopt;
}

void DropLastStub(Walls& walls) {
    const auto shortPiece = std::find_if(walls.rbegin(), walls.rend(), [](const TDbWall* wall) {
        return wall->GetBaseCurve().GetLength() < kStubLength * DocGetUnitFactor();
    });
    if (shortPiece != walls.rend()) walls.erase(std::next(shortPiece).base());
}

void RecentreJoint(const TDbWall& wall, const AcGePoint3d& joint) {
    const AcGeVector3d half(wall.GetWidth(), wall.GetWidth());
    const AcGeVector3d diagonal = CurrentUcs() * half;
    Walls found =
        EntitiesOf<TDbWall>(SelectInBox(AreaMode::Crossing, joint - diagonal, joint + diagonal, AnyWallFilter()).Ids());
    if (found.size() == 2) return JoinPair(*found[0], *found[1], joint);
    if (found.size() == 5) DropLastStub(found);
    if (found.size() > 4) return;
    std::erase(found, &wall);
    if (const std::optional<AcGePoint3d> node = NodeAmong(wall, found, joint)) MoveJoinedNode(wall.objectId(), *node);
}

// From the end backwards, since a break leaves the wall its first piece. Walls that cross where a door or window of
// either stands were never joined there, and a break would put the opening into the joint.
std::vector<AcGePoint3d> BreakPoints(size_t at, const Walls& walls, const std::vector<TGGeCurveSegment>& bases) {
    const TGGeCurveSegment& base = bases[at];
    std::vector<AcGePoint3d> points;
    for (size_t other = 0; other < walls.size(); ++other)
        if (other != at && walls[at]->PosRelationWith(bases[other]) != WallRelation::ThroughOpening &&
            walls[other]->PosRelationWith(base) != WallRelation::ThroughOpening)
            std::ranges::copy(base.Intersection(bases[other]), std::back_inserter(points));
    std::ranges::sort(points, std::greater(), [&](const AcGePoint3d& point) { return base.PathDistance(point); });
    return points;
}

}  // namespace

void RecentreWallJoints(AcDbObjectId id) {
    const TAcDbObjectPtr<TDbWall> wall(id);
    if (!wall || wall->GetBaseCurve().IsCircle()) return;
    const TGGeCurveSegment center = wall->OffsetGeomCenter();
    RecentreJoint(*wall, center.StartPoint());
    RecentreJoint(*wall, center.EndPoint());
}

void RelinkWallPatch(AcDbObjectId id) {
    const TAcDbObjectPtr<TDbWallPatch> patch(id, AcDb::kForWrite);
    if (!patch || patch->GetOutlinePoly().IsEmpty()) return;
    TGGePoly2D grown = patch->GetOutlinePoly();
    grown.QuickOffset(kPatchReach * KyvGeLib::_DIST_SNAP);
    UnlinkChangeableWalls(*patch);
    for (const AcDbObjectId wallId : KyvExport::GetSafeSelection(grown.GetExtend(), AnyWallFilter())) {
        // A wall on a locked layer cannot take the link, so the patch does not take it either.
        const TAcDbObjectPtr<TDbWall> wall(wallId, AcDb::kForWrite);
        if (!wall || !grown.IsRegionOverlap(wall->GetOutlinePoly())) continue;
        patch->AddPatchId(wallId);
        wall->AddPatchId(id);
    }
}

void UnlinkChangeableWalls(TDbWallPatch& patch) {
    for (const AcDbObjectId wallId : patch.GetPatchIds())
        if (const TAcDbObjectPtr<TDbWall> wall(wallId, AcDb::kForWrite); wall) {
            wall->RemovePatchId(patch.objectId());
            patch.RemovePatchId(wallId);
        }
}

void BreakCrossingWalls(const AcDbObjectIdArray& ids) {
    const Walls walls = EntitiesOf<TDbWall>(ids);
    std::vector<TGGeCurveSegment> bases;
    for (const TDbWall* wall : walls)
        bases.push_back(wall->GetBaseCurve());
    // All are found before the first wall is broken.
    std::vector<std::vector<AcGePoint3d>> points;
    for (size_t i = 0; i < walls.size(); ++i)
        points.push_back(BreakPoints(i, walls, bases));
    for (size_t i = 0; i < walls.size(); ++i)
        for (const AcGePoint3d& point : points[i])
            if (const TAcDbObjectPtr<TDbWall> wall(walls[i]->objectId(), AcDb::kForWrite); wall) wall->BreakAt(point);
}

std::vector<const TDbWall*> WallsEndingAt(const AcGePoint3d& point) {
    const AcDbExtents box = AcDbExtents(point, point).Grown(KyvGeLib::_DIST_SNAP);
    std::vector<const TDbWall*> walls;
    for (const TDbWall* wall : EntitiesOf<TDbWall>(KyvExport::GetSafeSelection(box, AnyWallFilter()).Ids()))
        if (wall->EndPointAt(kWallStart).IsEqual2d(point) || wall->EndPointAt(kWallEnd).IsEqual2d(point))
            walls.push_back(wall);
    return walls;
}

void EraseOpeningsOffWall(const TDbWall& wall) {
    wall.ForgetDerived();  // the joints at the moved ends are new
    for (const AcDbObjectId id : wall.GetOpeningIdList()) {
        const TAcDbObjectPtr<TDbWallInsert> insert(id, AcDb::kForWrite);
        if (!insert || insert->HostWalls().size() != 1) continue;
        const std::optional<WallCut> cut = insert->CutIn(wall);
        if (cut && !FitsBetweenJoints(wall, *cut)) insert->erase();
    }
}
