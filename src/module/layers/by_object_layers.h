// Switching layers by the objects that the user points at, also inside block and external references.
#pragma once

#include "host/db/object_id.h"
#include "module/layers/other_layers.h"

enum class ByObjectMode { TurnOff = 0, ShowOnly = 1 };

// A layer off, with its companion: the axis texts with the axis dimensions, the opening labels with the openings.
// A companion among the kept layers stays on.
void TurnOffLayerWithCompanions(const CString& name, const TWCStringList& kept = {});
// Each picked layer off with its companions, except the current layer, which is named in a message.
void TurnOffPicked(const TWCStringList& picked);
// Moves the companions of kept layers from the other list into the kept list.
void KeepCompanions(PickedAndOtherLayers& layers, bool inReferences);
// The current layer is about to go off: one of the kept layers becomes current.
void ReplaceCurrentLayer(const TWCStringList& kept);

// Lets the user pick objects inside the reference and switches layers by theirs.
void SwitchLayersInReference(AcDbObjectId reference, PickedAndOtherLayers& layers, ByObjectMode mode);
