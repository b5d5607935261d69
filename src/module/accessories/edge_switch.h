// Switching a part of an accessory on single edges of its outline: the parapet of a balcony, the steps of a step stone.
#pragma once

#include <functional>

#include "host/db/object_id.h"
#include "host/geometry/poly2d.h"

// The edge whose foot of the point lies on it and nearest to it; -1 for none.
int EdgeUnder(const TGGePoly2D& outline, const AcGePoint3d& point);

// Asks for an object of the entity type, then for points near its edges until the user stops, the nearest snap added
// to the running ones. `flip` switches the edge under each point (in the world) and returns false once the object is
// gone, which ends the command.
void SwitchEdges(const wchar_t* objectPrompt, const wchar_t* type, const wchar_t* edgePrompt,
                 const std::function<bool(AcDbObjectId id, const AcGePoint3d& point)>& flip);
