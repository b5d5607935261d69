// Repairing the joints inside a window. Trimming at columns and openings needs no repair: it is never stale.
#include "module/app/coordinates.h"
#include "module/app/wall_picks.h"
#include "module/walls/tools/commands.h"
#include "module/walls/tools/joint_repair.h"
#include "package/entities/walls/wall_patch.h"
#include "package/services/prompting.h"
#include "package/topology/command_reactor.h"

namespace {

// A window that holds more walls than these was not meant for one joint.
constexpr size_t kCrowdOfWalls = 20;
constexpr size_t kMostRecentred = 30;

// Handles one window after another until either corner prompt ends in anything but a point. The
// patches are relinked only after the walls are repaired, so that they are matched with the walls
// as these then stand.
void RepairWindows(const CString& hint, void (*repairWalls)(AcDbObjectIdArray)) {
    acutPrintf(hint);
    AcGePoint3d first;
    AcGePoint3d second;
    while (KyvExport::GetPickPoint(nullptr, L"\n请点取第一个角点", first) == RTNORM &&
           KyvExport2::GetCornerPoint(first, second, L"\n点取另一个角点<退出>:") == RTNORM) {
        const auto inWindow = [&](const TRBList& filter) {
            return SelectInBox(AreaMode::Crossing, UcsToWcs(first), UcsToWcs(second), filter).Ids();
        };
        const AcDbObjectIdArray patches = inWindow(TRBList::Type(TDbWallPatch::kDxfName));
        repairWalls(inWindow(AnyWallFilter()));
        for (const AcDbObjectId patch : patches)
            RelinkWallPatch(patch);
        OrmakCmdReactor::ResetAll();
    }
}

void BreakWalls(AcDbObjectIdArray walls) {
    if (walls.size() < kCrowdOfWalls) BreakCrossingWalls(walls);
}

void JoinAndBreakWalls(AcDbObjectIdArray walls) {
    // Walls beyond the thirtieth are left out altogether, and the thirty that stay are still too
    // many to be broken. So 40 walls have 30 recentred and none broken, 25 are all recentred but
    // none broken, and 12 get both.
    if (walls.size() > kMostRecentred) walls.resize(kMostRecentred);
    // Recentring moves nodes, so it comes before the breaking, which looks for places where base
    // lines meet.
    for (const AcDbObjectId wall : walls)
        RecentreWallJoints(wall);
    if (walls.size() <= kCrowdOfWalls) BreakCrossingWalls(walls);
}

}  // namespace

void FixWallJoints() {
    RepairWindows(L"\n请框选需要处理的墙角、柱子或墙体造型.", BreakWalls);
}

void FixWallJointsEx() {
    RepairWindows(L"\n请小范围框选需要处理的墙角、柱子或墙体造型.", JoinAndBreakWalls);
}
