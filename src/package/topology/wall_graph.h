// Walls as a network whose nodes are the ends of their base lines.
#pragma once

#include "host/db/object_id.h"
#include "host/geometry/point.h"

class TWallGraph {
public:
    // Moves the wall's end that is nearer to the point there, with the ends of all walls that meet it. Arcs keep their
    // centre if the point lies on their circle, else their included angle. False, with nothing changed, when a wall
    // would vanish or cannot be opened for write.
    static bool MoveNode(AcDbObjectId wall, const AcGePoint3d& point);
};
