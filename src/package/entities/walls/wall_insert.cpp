#include "package/entities/walls/wall_insert.h"

#include <algorithm>

bool TDbWallInsert::SitsIn(AcDbObjectId wall) const {
    return std::ranges::count(HostWalls(), wall) > 0;
}

AcDbObjectId TDbWallInsert::FirstWall() const {
    const AcDbObjectIdArray walls = HostWalls();
    return walls.empty() ? AcDbObjectId() : walls.front();
}
