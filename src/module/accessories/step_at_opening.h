// Laying a step against a door or window: centred on it, on the wall face that the user, the door's swing or the
// building's outside decides.
#pragma once

#include "host/editor/selection_set.h"

class CStepNew;
class TDbWall;

enum class OpeningPass { Next, End };

// One step at one opening, added to the drawing.
OpeningPass PlaceStepAtOpening(CStepNew& dialog, int mode);

// Every wall that meets the start wall through shared base-line ends, and so on, the start wall among them.
void CollectConnectedWalls(SelectionSet& walls, AcDbObjectId start);
// The walls whose base line starts or ends at the point, among those that cross the square about it.
void FindWallsAtPoint(const AcGePoint3d& point, SelectionSet& walls, double halfSize);
// 0 when the wall's left face lies on the outside of the building that the walls make, 1 for the right face;
// `side` is left as it was when neither does.
void FindWallOutsideSide(const SelectionSet& walls, AcDbObjectId wall, int& side);
