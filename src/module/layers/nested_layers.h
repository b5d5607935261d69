// The drawing's layer for an object seen inside block and external references.
#pragma once

#include "host/db/entity.h"
#include "host/editor/selection.h"

// Objects of an external reference lie on the drawing's "name|layer" of the innermost reference that holds their
// drawing; all others on their own layer.
CString DrawingLayerOf(const AcDbEntity& entity, const std::vector<AcDbObjectId>& containers);
// An object on layer 0 is shown on the layer of the innermost reference round it that is not on 0.
CString ShownLayerOf(const NestedPick& pick);
