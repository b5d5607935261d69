// The outer outline of one building, as a group of polylines that the user drags into place.
#pragma once

#include "package/services/pick_sets.h"

struct BuildingOutlineOptions {
    CString layer;  // empty for the current one
    CString linetype;
    double lineWidth = 0;
    bool marksEntrances = false;
    bool showsBalconies = false;
};

// From the selected walls, openings and balconies. Tells the user when they make no building, or several.
void BuildBuildingOutline(TPickEntSet selection, const BuildingOutlineOptions& options);
