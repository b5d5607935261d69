// Turns what the user picked into the walls for a room search.
#pragma once

#include "host/editor/selection_set.h"

class TSearchSpaceFromWall;

// Replaces the openings by their walls and drops sanitary partitions. Other objects stay.
void PrepareWallSetForSpaceSearch(SelectionSet& set);

// Gives the search the walls and all of the drawing's columns. False, after a message, when it refuses a wall.
bool StartWallSearch(TSearchSpaceFromWall& search, const SelectionSet& walls);
