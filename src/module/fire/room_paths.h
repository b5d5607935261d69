// Automatic evacuation paths in rooms: which picked doors open from which picked room, the farthest walk inside a room
// to its door, and the path object that shows it.
#pragma once

#include <optional>
#include <vector>

#include "host/db/object_id.h"
#include "host/geometry/poly2d.h"

class TDbOpening;
class TDbSpace;

// A door seen from a room: its middle on the wall and its two jambs.
struct DoorPlace {
    AcGePoint3d middle;
    AcGePoint3d end0;
    AcGePoint3d end1;

    static DoorPlace Of(const TDbOpening& door);
};

struct RoomDoors {
    AcDbObjectId room;
    AcDbObjectIdArray doors;  // in the order picked
};

// What every new path takes: the line width in drawing units, the limit in metres.
struct PathLook {
    double lineWidth = 200;
    double codeLimit = 0;
    bool showDistance = true;
};

// One record for each picked room that opens, with the picked doors that stand in one of its walls: a door in a wall
// between two picked rooms belongs to both.
std::vector<RoomDoors> MatchRoomsToDoors(const AcDbObjectIdArray& doors, const AcDbObjectIdArray& rooms);

// The room's outline with its arcs cut into chords.
TGGePoly2D StraightOutline(const TDbSpace& room);

// From the door, along the shortest walk inside the room, to the corner that is farthest from it. Vertex 0 lies on the
// outline by the door. None when the door sees no corner of the room.
std::optional<TGGePoly2D> OneDoorPath(const TGGePoly2D& outline, const DoorPlace& door);
// From the nearest door to the point of the room, sampled on a grid, whose walk to its nearest door is longest. None
// when the room has no extent, no sample lies inside or none reaches a door.
std::optional<TGGePoly2D> ManyDoorsPath(const TGGePoly2D& outline, const std::vector<DoorPlace>& doors);

// These add the path to the drawing; false when no path could be made.
bool CreateRoomPathOneDoor(AcDbObjectId room, AcDbObjectId door, const PathLook& look);
bool CreateRoomPathManyDoors(AcDbObjectId room, const AcDbObjectIdArray& doors, const PathLook& look);
// Nothing for fewer than two points, or when the labelled segment has no length.
bool CreateEvacuationPathEntity(const TGGePoly2D& path, const PathLook& look);
