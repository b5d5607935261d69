// Selecting walls, and picking one face of a wall.
#pragma once

#include <optional>

#include "package/services/pick_sets.h"

// Walls and curtain walls.
TRBList AnyWallFilter();

// What lies on a locked layer cannot change. Both say so, once, when they meet it.
// Leaves out what lies on locked layers; false when nothing is left.
bool LeaveOutLocked(TPickEntSet& set);
// False for an object on a locked layer.
bool IsUnlocked(AcDbObjectId id);

struct WallSidePick {
    AcDbObjectId wall;
    int side = 0;       // kLeftSide or kRightSide
    AcGePoint3d point;  // on the face, at the wall's elevation, in the world
    double angle = 0;   // along the face, to the right of someone who stands before it
};

// Nothing after Enter or Esc.
std::optional<WallSidePick> SelectWallSide(const CString& prompt = L"\n请点取墙体一侧<退出>: ");
