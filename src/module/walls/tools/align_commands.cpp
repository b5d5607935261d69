// Moving the ends of base lines, and the faces of a run of walls, to a point.
#include <algorithm>

#include "host/ui/message_box.h"
#include "module/app/coordinates.h"
#include "module/app/wall_picks.h"
#include "module/walls/tools/commands.h"
#include "module/walls/tools/joint_repair.h"
#include "package/entities/walls/wall.h"
#include "package/services/config.h"
#include "package/services/prompting.h"
#include "package/topology/command_reactor.h"
#include "package/topology/wall_graph.h"

namespace {

using KyvGeLib::_DIST_SNAP;

// Counts the picked wall itself and is shared by both directions: a run that reaches 151 walls
// past the end of the picked one is not followed from its start at all.
constexpr size_t kLongestRun = 151;
constexpr double kWidthTolerance = 1e-5;

// Whether the other wall has the picked one's direction or curve, and its body on the same side.
bool Continues(const TDbWall& picked, const TDbWall& other) {
    const TGGeCurveSegment& a = picked.GetBaseCurve();
    const TGGeCurveSegment& b = other.GetBaseCurve();
    if (a.Kind() != b.Kind()) return false;
    bool opposite = false;
    if (a.IsLine()) {
        const double turn = a.Direction() - b.Direction();
        // The sine is near zero for walls that run the same way and for walls that run against
        // each other, so both pass here; the cosine then tells them apart.
        if (std::abs(std::sin(turn)) >= KyvGeLib::_angSnap) return false;
        opposite = std::cos(turn) < 0;
    } else if (std::abs(a.GetRadius() - b.GetRadius()) > _DIST_SNAP && a.GetCenterPt() != b.GetCenterPt()) {
        return false;
    }
    return std::ranges::all_of(std::array{kLeftSide, kRightSide}, [&](int side) {
        // On a reversed neighbour left and right change places: a picked wall of 100 left and 140
        // right is continued by one of 140 left and 100 right. Taking 1 - side relies on the two
        // side constants being 0 and 1.
        return std::abs(picked.GetWidth(side) - other.GetWidth(opposite ? 1 - side : side)) < kWidthTolerance;
    });
}

// Candidates are compared with the picked wall, not with the last one found, so small differences
// in direction or width cannot add up along the run. Walls already in the run are passed over,
// which keeps the walk from turning back or circling in a closed ring.
const TDbWall* NextInRun(const TDbWall& picked, const AcGePoint3d& junction, const TPickEntSet& run) {
    const AcDbExtents box = AcDbExtents(junction, junction).Grown(_DIST_SNAP);
    for (const TDbWall* wall : EntitiesOf<TDbWall>(KyvExport::GetSafeSelection(box, AnyWallFilter()).Ids()))
        if (!run.Contains(wall->objectId()) && wall->GetBaseCurve().NearPoint(junction) == junction &&
            Continues(picked, *wall))
            return wall;
    return nullptr;
}

TPickEntSet CollectJoinedWallRun(const TDbWall& picked) {
    TPickEntSet run;
    run.Add(picked.objectId());
    for (const int end : {kWallEnd, kWallStart}) {
        AcGePoint3d junction = picked.EndPointAt(end);
        while (run.size() < kLongestRun) {
            const TDbWall* next = NextInRun(picked, junction, run);
            if (!next) break;
            run.Add(next->objectId());
            // The next junction is the far end of the wall just added: entered at (0,0), a wall to
            // (5000,0) carries the search on at (5000,0).
            junction = next->GetBaseCurve().FarPoint(junction);
        }
    }
    return run;
}

bool MayAlign(const TDbWall& wall, const AcGePoint3d& through) {
    // The limit is the full width, whichever side it lies on: a wall 240 wide takes a point up to
    // 240 from its base line without a question.
    return std::abs(wall.GetBaseCurve().SignedDistance(through)) <= wall.GetWidth() + _DIST_SNAP ||
           MessageBox(L"偏移后墙的基线可能在墙体外面，要继续吗？", L"请您确认", MB_YESNO) == IDYES;
}

void AlignRun(const TPickEntSet& run, const AcGePoint3d& picked, const AcGePoint3d& through) {
    for (const AcDbObjectId id : run)
        if (const TAcDbObjectPtr<TDbWall> wall(id, AcDb::kForWrite); wall) wall->AlignTo(picked, through);
}

}  // namespace

void AlignWallSide() {
    AcGePoint3d through;
    if (KyvExport::GetPickPoint(nullptr, L"\n请点取墙边应通过的点", through) != RTNORM) return;
    through = UcsToWcs(through);

    TPickEntSet declined;
    PickedEntity pick;
    // A refused pick asks again; the loop ends with the first run that is aligned, or when the
    // user stops picking.
    while (SelectEntity(L"\n请点取一段墙<退出>:", pick) == RTNORM) {
        const TAcDbObjectPtr<TDbWall> wall(pick.id);
        if (!wall || wall->GetBaseCurve().IsCircle()) {
            acutPrintf(L"\n选择不合要求。必须选择直墙、弧墙.");
        } else if (!IsUnlocked(pick.id)) {
            continue;
        } else if (!MayAlign(*wall, through)) {
            // Remembered so that this wall also stays out of a run started from another wall.
            // Agreeing to it on a later pick takes it off the list again.
            declined.Add(pick.id);
        } else {
            declined.Remove(pick.id);
            TPickEntSet run = CollectJoinedWallRun(*wall);
            // Declined walls are taken out only after the run is collected, so they still link the
            // walls on either side of them.
            run.Remove(declined);
            LeaveOutLocked(run);
            return AlignRun(run, UcsToWcs(pick.point), through);
        }
    }
}

void AdjustWallBaseLine() {
    const ScopedWallBaseDisplay baseLines;
    AcGePoint3d point;
    TPickEntSet walls;
    while (KyvExport::GetPickPoint(nullptr, L"\n请点取墙基线的新端点或新连接点", point) == RTNORM &&
           SelectEntities(L"\n请选择墙体（注意:相连墙体的基线会自动联动!）<退出>:", walls, AnyWallFilter()) == RTNORM) {
        LeaveOutLocked(walls);
        const AcGePoint3d node = UcsToWcs(point);
        // All the moves come before any opening is judged, because an opening is tested against
        // the joints at the new ends.
        for (const AcDbObjectId id : walls)
            TWallGraph::MoveNode(id, node);
        // The moved walls, and those that followed them, now end at the node.
        for (const TDbWall* wall : WallsEndingAt(node))
            EraseOpeningsOffWall(*wall);
        OrmakCmdReactor::ResetAll();
    }
}
