#include "package/topology/room_search.h"

#include "package/entities/walls/wall.h"

bool BoundsRooms(const TDbWall& wall) {
    return wall.GetStyle() != kStylePartition || wall.GetUsageFlag() != kUsageSanitaryPartition;
}
