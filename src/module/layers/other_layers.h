// The layers of the selected objects, and every other layer of the drawing.
#pragma once

#include "host/db/object_id.h"
#include "package/containers/string_list.h"

struct PickedAndOtherLayers {
    TWCStringList picked;  // each once, in the order first met
    TWCStringList others;  // in table order
};

// Takes the pick-first objects, else asks for some. False after Esc or Enter. With `exploded`, a building object
// counts with the layers of the pieces it explodes into.
bool CollectPickedAndOtherLayers(PickedAndOtherLayers& layers, bool exploded = false);
// Appends to the kept list the layers of the objects, building objects by their pieces, and fills the other list.
void AddLayersOfObjects(const std::vector<AcDbObjectId>& objects, PickedAndOtherLayers& layers, bool exploded);
void FillOtherLayers(PickedAndOtherLayers& layers);
