// Turns what the user picked into the walls for a room search.
#pragma once

#include "host/editor/selection_set.h"

// Replaces the openings by their walls and drops sanitary partitions. Other objects stay.
void PrepareWallSetForSpaceSearch(SelectionSet& set);
