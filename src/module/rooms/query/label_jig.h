// Dragging the text or the room that a measurement gave to its place.
#pragma once

#include "package/services/jigs.h"

// Moves the label to a world point, and brings it up to date with its dialog.
using LabelPlacer = std::function<void(const AcGePoint3d&)>;

// The label ends where the user clicks, or at the centre for Enter. False when the user cancels.
bool DragLabel(AcDbEntity& label, const AcGePoint3d& center, const LabelPlacer& place);
