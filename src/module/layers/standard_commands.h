// The commands of the layer standards: resetting the drawing's layers to the current standard, converting them to
// another standard, and the manager of the standards.
#pragma once

// The layers that the current standard names, also in external references, take its colour, line type, weight and
// plotting.
void TResDefault();

// Converts the drawing's layers from one standard to another, in its dialog.
void TLayerConvert();

// The manager of the layer standards; afterwards the drawing's layers follow the current standard.
void TLayerManager();
