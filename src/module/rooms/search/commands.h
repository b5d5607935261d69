// The commands that find rooms between walls, number them and edit them.
#pragma once

#include "host/db/object_id.h"

void SearchRooms();      // TUpdSpace
void UpdateRooms();      // TEnUpdSpace
void SortRooms();        // TSortSpace
void MarkSharedAreas();  // TShareArea
void MakeRoomFloors();   // TSpGround
void OutlineRooms();     // TSpOutline

// The editor of a double click: RTNORM, or RTERROR when the room cannot be changed.
int EditSpace(AcDbObjectId id);
