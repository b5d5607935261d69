// Views and tiled viewports as data, the user coordinate system, and conversion between coordinate systems.
#pragma once

#include <vector>

#include "host/base/wide_string.h"
#include "host/geometry/point.h"

/// A parallel view. Display coordinates have X to the right, Y up and Z towards the viewer, in drawing units,
/// and share their origin with the world.
struct View {
    double centerX = 15000;  ///< display coordinates of the middle of the viewport
    double centerY = 10000;
    double height = 30000;            ///< drawing units from its bottom to its top
    AcGeVector3d direction{0, 0, 1};  ///< from the scene towards the viewer
    double twist = 0;                 ///< the picture is turned anticlockwise by this angle

    bool IsPlan() const;
    AcGeMatrix3d WorldToDisplay() const;
    AcGeMatrix3d DisplayToWorld() const;
    bool operator==(const View&) const = default;
};

struct Viewport {
    int number = 2;   ///< its value of CVPORT
    double left = 0;  ///< its place in the drawing area, from 0 to 1, Y up
    double bottom = 0;
    double right = 1;
    double top = 1;
    View view;
};

/// A document's viewports; there is always at least one. Whoever changes them calls acedRedraw or invalidates.
struct ViewportLayout {
    std::vector<Viewport> viewports{Viewport{}};
    size_t current = 0;

    Viewport& Current() { return viewports[current]; }
    const Viewport& Current() const { return viewports[current]; }
};

/// The view of the current document's current viewport.
View& CurrentView();

/// The front end tells the size of the whole drawing area in pixels.
void SetDrawingAreaSize(int width, int height);

/// The whole drawing area in pixels as (width, height, 0).
AcGePoint3d DrawingAreaPixels();

/// The current viewport's size in pixels as (width, height, 0), and the drawing units that one pixel covers.
AcGePoint3d ViewportPixels();
double PixelSize();

/// The current UCS as the matrix from it to the world. It is kept in the drawing's header, so it is undone and saved.
AcGeMatrix3d CurrentUcs();
void SetCurrentUcs(const AcGeMatrix3d& ucsToWorld);
bool IsWorldUcs();

enum class CoordSystem { World = 0, User = 1, Display = 2 };

AcGePoint3d acedTrans(const AcGePoint3d& point, CoordSystem from, CoordSystem to, bool displacement = false);

/// The point of the current UCS's XY plane that is seen at these display coordinates, in world coordinates;
/// what the front end feeds for the pointer.
AcGePoint3d WorldPointAt(double displayX, double displayY);
