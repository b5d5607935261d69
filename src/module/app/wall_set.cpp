/*
 * Replaces the openings in a picked set by the walls that hold them, drops walls that bound no
 * room, and starts the room search with the result and the drawing's columns.
 */
#include "module/app/wall_set.h"

#include "host/editor/prompts.h"
#include "package/entities/walls/wall.h"
#include "package/services/pick_sets.h"
#include "package/topology/room_search.h"

void PrepareWallSetForSpaceSearch(SelectionSet& set) {
    const SelectionSet openings = BaseFilter(set, TRBList::Type(L"KYV_OPENING"));
    set.Remove(openings);
    for (const TDbWallInsert* opening : EntitiesOf<TDbWallInsert>(openings.Ids()))
        for (const AcDbObjectId wall : opening->HostWalls())
            set.Add(wall);
    // Comes after the host walls are added, so a partition brought in by its opening goes too.
    for (const TDbWall* wall : EntitiesOf<TDbWall>(set.Ids()))
        if (!BoundsRooms(*wall)) set.Remove(wall->objectId());
}

bool StartWallSearch(TSearchSpaceFromWall& search, const SelectionSet& walls) {
    try {
        search.InitStart(walls, KyvExport::GetEntByDxf(L"KYV_COLUMN"));
        return true;
    } catch (const TSearchException&) {
        acutPrintf(L"\n发生例外情况!");
        return false;
    }
}
