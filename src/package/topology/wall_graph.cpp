/*
 * Works in two passes: the first reads the walls round the node and works out their new base
 * lines, the second writes them. Refusals come in the first pass, before a wall has been touched.
 */
#include "package/topology/wall_graph.h"

#include "package/entities/walls/wall.h"

namespace {

TGGeCurveSegment WithEndAt(const TGGeCurveSegment& base, int end, const AcGePoint3d& point) {
    const AcGePoint3d level = point.WithZ(base.GetElevation());
    // On its own circle the arc is cut or lengthened, so the radius stays. Elsewhere the bulge is
    // kept and the radius follows the chord: twice the chord gives twice the radius.
    if (base.IsArc() && std::abs(base.SignedDistance(level)) <= KyvGeLib::_DIST_SNAP) {
        const double along = base.PathDistance(level);
        return end == kWallStart ? base.SubCurve(along, base.GetLength()) : base.SubCurve(0, along);
    }
    if (end == kWallStart) return {level, base.EndPoint(), base.GetBulge()};
    return {base.StartPoint(), level, base.GetBulge()};
}

}  // namespace

bool TWallGraph::MoveNode(AcDbObjectId wallId, const AcGePoint3d& point) {
    const TAcDbObjectPtr<TDbWall> wall(wallId);
    if (!wall || wall->GetBaseCurve().IsCircle()) return false;
    const AcGePoint3d node = wall->GetBaseCurve().NearPoint(point);

    std::vector<std::pair<AcDbObjectId, TGGeCurveSegment>> moved;
    const AcDbExtents box = AcDbExtents(node, node).Grown(KyvGeLib::_DIST_SNAP);
    for (const TDbWall* other : EntitiesOf<TDbWall>(NeighbourIds(*wall, box))) {
        const bool joined = other == wall.get() || wall->SharesHeightWith(other->GetElevation(), other->GetTop());
        for (const int end : {kWallStart, kWallEnd}) {
            if (!joined || other->GetBaseCurve().IsCircle() || !other->EndPointAt(end).IsEqual2d(node)) continue;
            // The point must not fall on a wall's other end, which would leave it no length.
            if (other->isOnLockedLayer() || other->EndPointAt(1 - end).IsEqual2d(point)) return false;
            moved.emplace_back(other->objectId(), WithEndAt(other->GetBaseCurve(), end, point));
        }
    }
    for (const auto& [id, base] : moved)
        TAcDbObjectPtr<TDbWall>(id, AcDb::kForWrite)->SetBaseCurve(base);
    return true;
}
