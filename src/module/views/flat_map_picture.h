// The flat picture of what a view shows: the lines, arcs, circles and texts that draw it, placed where the view shows
// them, for a new drawing that keeps the view as a plain line drawing.
#pragma once

#include <vector>

#include "host/db/color.h"
#include "host/db/object_id.h"
#include "host/editor/view.h"
#include "host/geometry/curve.h"

// How a piece of the picture looks: the layer it came from, by name, and its colour there.
struct FlatLook {
    CString layer;
    AcCmColor color;       // as the entity set it, by layer kept
    AcCmColor layerColor;  // the colour of its layer where it came from
    CString linetype;      // a plan's pieces keep their line type; empty for continuous
    double linetypeScale = 1;

    bool operator==(const FlatLook&) const = default;
};

struct FlatCurve {
    TGGeCurveSegment curve;
    int look = 0;
};

// A text as it is seen: left and base aligned, and slanted, squeezed or mirrored as the view shows it.
struct FlatText {
    CString text;
    AcGePoint3d position;
    double height = 1;
    double rotation = 0;
    double widthFactor = 1;
    double oblique = 0;
    bool mirrored = false;
    CString style;  // the name of its text style; empty for the standard one
    int look = 0;
};

// What a view shows of the drawing, in its display coordinates: at z 0 and, in perspective, on the plane through the
// target.
struct ViewWindow {
    AcGePoint3d lowerLeft;
    AcGePoint3d upperRight;
    double unitsPerPixel = 1;  // drawing units that a pixel of the view covers
};

ViewWindow WindowOfView(const View& view, double widthPixels, double heightPixels);

// Points are the view's display coordinates at z 0: seen from above, the picture lies where the view showed it, at
// its size in the window.
struct FlatPicture {
    ViewWindow window;
    std::vector<FlatLook> looks;
    std::vector<FlatCurve> curves;
    std::vector<FlatText> texts;
};

// What the entities show in the view at that many pixels. A plan is drawn as it is; in a hidden-line or shaded 3D
// view, what faces hide is left out, whatever the zoom, and in a wire frame all edges stay. Arcs seen other than from
// straight above become chords within a thousandth of their radius. Texts too small to read on screen become the line
// that the screen shows for them. Nothing is drawn on the frozen layers, as in a viewport that freezes them.
FlatPicture PictureOfView(const View& view, double widthPixels, double heightPixels, const AcDbObjectIdArray& entities,
                          const AcDbObjectIdArray& frozenLayers = {});

// Cuts the curves that cross the border of the window there, and leaves out those and the texts that lie outside.
void KeepWithin(FlatPicture& picture, const AcDbExtents& window);
