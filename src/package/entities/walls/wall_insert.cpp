/*
 * Answers which walls an insert sits in, and drops links that the wall does not return.
 */
#include "package/entities/walls/wall_insert.h"

#include <algorithm>

#include "package/entities/walls/wall.h"

bool TDbWallInsert::SitsIn(AcDbObjectId wall) const {
    return std::ranges::count(HostWalls(), wall) > 0;
}

bool TDbWallInsert::dropOneSidedLinks() {
    bool dropped = false;
    for (const AcDbObjectId wall : HostWalls()) {
        const TAcDbObjectPtr<TDbWall> host(wall);
        if (!host || std::ranges::count(host->GetOpeningIdList(), objectId()) > 0) continue;
        ReplaceHostWall(wall, {});
        // Asked again afterwards, since ReplaceHostWall may leave the link in place; only a link
        // really gone counts as a change.
        dropped = dropped || !SitsIn(wall);
    }
    return dropped;
}

AcDbObjectId TDbWallInsert::FirstWall() const {
    const AcDbObjectIdArray walls = HostWalls();
    return walls.empty() ? AcDbObjectId() : walls.front();
}
