// Enlarging, reducing, splitting and merging rooms. Outlines are in world coordinates. Nothing is written on failure,
// and a room on a locked layer is never changed. A region that crosses itself is refused. A piece that becomes a room
// is a full copy of the room it came from.
#pragma once

#include "host/editor/selection_set.h"
#include "host/geometry/poly2d.h"

// False when the region does not meet the room, or covers all of it.
bool EnlargeSpace(AcDbObjectId room, const TGGePoly2D& region);

// A region inside the room becomes a hole. When the room falls apart it keeps the largest piece.
// False when the region would take nothing or everything.
bool ReduceSpace(AcDbObjectId room, const TGGePoly2D& region);

// Replaces the room by the pieces into which the line cuts it; false when it does not.
bool SplitSpace(AcDbObjectId room, const TGGePoly2D& line);

// Each room absorbs the later ones that it meets but does not contain. False when there is no pair worth trying.
bool MergeSpaces(const SelectionSet& rooms);

// The reference absorbs the others in the same way. False when some are left.
bool MergeSpacesToReference(AcDbObjectId reference, const SelectionSet& others);
