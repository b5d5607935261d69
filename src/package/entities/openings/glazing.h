// The glass and frame of a window along any path, in 3D and unfolded. All kinds of window are drawn with it.
#pragma once

#include <vector>

#include "host/db/entity.h"
#include "host/geometry/poly2d.h"

// The bars of a frame as seen unfolded: x along the glass from its start, y up from its foot.
using FrameCurves = std::vector<TGGeCurveSegment>;

// As the fields "start", "end" and "angle"; and as the list "frame".
void VisitCurve(FieldVisitor& fields, TGGeCurveSegment& curve);
void VisitFrameCurves(FieldVisitor& fields, FrameCurves& curves);

// A frame laid flat with its lower left corner at the origin, as entities that are in no database.
struct UnfoldedFrame {
    EntityList outline;  // the edge of each face of the window: a guide only
    EntityList bars;     // lines and arcs that the user edits and maps back
};

struct Glazing {
    void Draw(DrawSink& sink) const;
    UnfoldedFrame Unfold() const;
    // The custom bars, or else mullions at even spaces and, in a tall window, a transom.
    FrameCurves Bars() const;

    TGGePoly2D path;  // of the glass in plan; open
    double bottom = 0;
    double height = 0;
    double millimetre = 1;  // in drawing units
    double barWidth = 50;   // in millimetres, like the next
    double barDepth = 60;
    FrameCurves customBars;
    AcDbObjectId frameLayer;  // null is the entity's own
    AcDbObjectId glassLayer;
};
