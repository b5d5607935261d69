// Turns a plan drawn with plain lines, arcs and blocks into walls, columns, doors and windows, texts and dimensions.
#pragma once

#include "package/services/pick_sets.h"

// The layers that the wall finding reads: those of wall lines, axes and window blocks of the source conventions, and
// the package's wall and axis layers. The package's window layer is not among them.
CString CleanupLayers();

struct LineDrawingParameters {
    TPickEntSet unconverted;  // hidden while the conversion runs; empty when the whole drawing is converted
    double floorHeight = 3000;
    double maxWallThickness = 500;
    CString cleanupLayers = CleanupLayers();  // and the current layer, which stays thawed
    double doorHeight = 2100;
    double windowHeight = 1500;
    double windowSill = 800;
};

// The callers have made the world UCS current and hidden the unconverted objects.
void ConvertLineDrawing(const LineDrawingParameters& parameters);

// Makes a door or window of each window block of model space outside the unconverted set that carries the thickness
// of its wall, and gives back those blocks: the others stay as they are.
TPickEntSet ConvertWindowBlocks(const TPickEntSet& unconverted, double doorHeight, double windowHeight,
                                double windowSill);

// Shows or hides every member.
void MakeVisible(const TPickEntSet& set, bool visible);
