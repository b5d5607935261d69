// From a view of the drawing to the pixels of a picture, and views that fit what is drawn.
#pragma once

#include <vector>

#include "host/db/draw.h"
#include "host/editor/view.h"

class AcDbDatabase;

// Pixels count from the picture's top left corner, y downwards; z is the nearness to the eye, in pixels too.
class Projection {
public:
    Projection(const View& view, double width, double height);

    const View& GetView() const { return view_; }
    double Width() const { return width_; }
    double Height() const { return height_; }
    // Pixels for one drawing unit.
    double Scale() const { return height_ / view_.height; }

    AcGePoint3d ToPixels(const AcGePoint3d& world) const { return projector_.ToPixels(world); }
    // Perspective and clip planes: what lies outside is cut away before it is painted.
    const ViewProjector& Projector() const { return projector_; }
    // Display coordinates of a pixel.
    AcGePoint3d ToDisplay(double x, double y) const;
    AcDbExtents PixelBox(const AcDbExtents& worldBox) const;
    // For a plan view: a box of the world that holds all that shows in the box of pixels.
    AcDbExtents WorldBox(const AcDbExtents& pixelBox) const;

private:
    View view_;
    double width_;
    double height_;
    ViewProjector projector_;
};

// Entities show their plan graphics from straight above and in a 2D wire frame, and their bodies otherwise.
DrawOptions OptionsFor(const View& view);

// The shown primitives of the entities, in their order.
void DrawEntities(const AcDbObjectIdArray& ids, const DrawOptions& options, const PrimitiveHandler& handler);

// Widens a box in display coordinates to hold the primitive.
void AddDisplayExtents(const Primitive& primitive, const AcGeMatrix3d& worldToDisplay, AcDbExtents& box);
// The box, in the view's display coordinates, of all that the model space, or another block, shows.
AcDbExtents DisplayExtents(const AcDbDatabase& database, const View& view, AcDbObjectId block = {});

// The view moved and sized to hold a box of display coordinates, `margin` times over, in a picture whose width is
// `aspect` times its height. An empty box changes nothing, and a mere point only moves the view.
inline constexpr double kFitMargin = 1.1;
View FittedView(View view, const AcDbExtents& displayBox, double aspect, double margin = kFitMargin);

// A view height held within what can be computed with.
double LimitedViewHeight(double height);
