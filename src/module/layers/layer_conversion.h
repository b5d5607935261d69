// Converting the drawing's layers from one layer standard to another: each layer that the source standard names is
// renamed as the target standard names the same key, or, when that name is taken, emptied into the layer of that
// name. Layers that the source names under several keys leading to several target layers are conflicts, which the
// user settles.
#pragma once

#include <vector>

#include "host/db/object_id.h"
#include "module/layers/layer_standard_files.h"

// What becomes of one layer.
struct LayerMove {
    AcDbObjectId layer;
    CString target;                    // the name it ends under, or the layer its objects move into
    CString color;                     // a colour text; the layer keeps its own when it is none that a layer can have
    CString linetype;                  // empty leaves the layer's line type
    bool objectsTakeLinetype = false;  // objects that move into another layer get `linetype` as their own
    // For the keys 栏杆 and 扶手: the stairs' 3D railings or handrails follow the objects into the target layer.
    enum StairPart { kNoStairPart, kRailing, kHandrail } stairPart = kNoStairPart;
};

// A drawing layer and the target rows among which the user chooses.
struct ClashLayer {
    AcDbObjectId layer;
    CString name;
    std::vector<CLayerData1> candidates;
};

struct LayerConversionPlan {
    std::vector<LayerMove> moves;
    std::vector<ClashLayer> clashes;
};

// Every layer of the working drawing but 0, ASHADE and Defpoints, in table order.
LayerConversionPlan PlanLayerConversion(const std::vector<CLayerData1>& source, const std::vector<CLayerData1>& target);

// Carries the moves out, each decided from the layers as they were before the first: with A to B and B to C, A's
// objects end on B. A layer whose target is held by a layer that keeps its name is emptied into that one. Returns the
// number of layers renamed or emptied into another.
int ApplyLayerMoves(const std::vector<LayerMove>& moves);
