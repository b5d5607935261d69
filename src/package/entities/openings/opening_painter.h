// Draws an opening's values in plan and in 3D. Only the entities of this folder use it.
#pragma once

#include "package/entities/openings/opening_data.h"

// What the look of an opening takes from its drawing and its wall.
struct OpeningSurroundings {
    double millimetre = 1;  // in drawing units
    double floor = 0;       // the z at which the plan is drawn
    AcDbObjectId dashed;    // a line type
    AcDbObjectId frameLayer;
    AcDbObjectId glassLayer;
    AcDbObjectId wallLayer;
    bool labelled = false;
    int outerSide = kLeftSide;
    bool outerSideInsulated = false;
    bool simplified = false;  // the plan in the simplified style: one glass line, no style block
};

// Works in the opening's own coordinates: x along the chord of its seat from the middle, y across, z up from its foot,
// all mirrored so that it opens towards +x and +y.
class OpeningPainter {
public:
    OpeningPainter(const TOpeningData& data, const OpeningSeat& seat, const OpeningSurroundings& around);

    // The door or window itself; and its casing and door lines.
    void Draw(DrawSink& sink) const;
    void DrawTrim(DrawSink& sink) const;
    // The window part, in the opening's own coordinates; none for a door or a hole.
    std::optional<Glazing> GetGlazing() const;

private:
    double Mm(double length) const { return length * around_.millimetre; }
    // The line that runs along the opening at a distance from its centre line.
    TGGeCurveSegment Along(double y) const;
    // The x at which the door or the big leaf ends.
    double DoorEnd() const;

    void DrawPlan(DrawSink& sink) const;
    bool DrawPlanStyle(DrawSink& sink) const;
    void DrawSwing(DrawSink& sink, double hinge, double latch) const;
    void DrawWindowLines(DrawSink& sink, const TGGeCurveSegment& center) const;
    void DrawJambs(DrawSink& sink) const;
    void DrawHighWindow(DrawSink& sink) const;
    void DrawHolePlan(DrawSink& sink) const;
    void DrawDoorLines(DrawSink& sink) const;

    void DrawModel(DrawSink& sink) const;
    void DrawDoorModel(DrawSink& sink, AcDbObjectId style, double hinge, double latch) const;
    void DrawWindowModel(DrawSink& sink) const;
    void DrawHoleModel(DrawSink& sink) const;

    // The bay's edge, from the wall's face out and back, at a distance outside the window's inner edge.
    TGGePoly2D BayEdge(double outward) const;
    TGGePoly2D BayWindowLine(double outward) const;
    bool HasBoard(int end) const;
    void DrawBay(DrawSink& sink) const;
    void DrawBayBoards(DrawSink& sink) const;
    void DrawCasing(DrawSink& sink) const;
    void DrawCasingBand(DrawSink& sink, double outward, double width, double projection) const;

    const TOpeningData& data_;
    const OpeningSurroundings& around_;
    XBayWindow bay_;
    AcGeMatrix3d toWorld_;
    TGGeCurveSegment center_;  // from -x to +x
    double halfWidth_ = 0;
    double halfThickness_ = 0;
};

// One millimetre in the units of a drawing; of the current one when it is null.
double MillimetreIn(const AcDbDatabase* database);
// Draws a 3D style stretched to a box whose foot is centred on a point. False when the block is no usable style.
bool DrawStyle3d(DrawSink& sink, AcDbObjectId style, const AcGePoint3d& foot, double width, double height,
                 double millimetre);
// The outline between two curves that run the same way.
TGGePoly2D OutlineBetween(const TGGePoly2D& first, TGGePoly2D second);
// The parallel of a curve at a distance to its left; the curve itself when an arc would pass its centre.
TGGeCurveSegment ParallelOrSame(const TGGeCurveSegment& curve, double toLeft);
// A rectangle by two opposite corners in plan; in 3D, a box over it.
void DrawBox(DrawSink& sink, const AcGePoint3d& corner, const AcGePoint3d& opposite);
