// Views and tiled viewports as data, the user coordinate system, and conversion between coordinate systems.
#pragma once

#include <optional>
#include <vector>

#include "host/base/wide_string.h"
#include "host/geometry/point.h"

/// How a view shows the model. A 2D wire frame shows objects' plan graphics from any direction; the others show their
/// bodies: as edges alone, with what lies behind faces hidden, or shaded, each face evenly (flat) or smoothly across
/// faces that meet at a slight angle, with or without their edges. `Shaded` is flat shading with the edges drawn.
enum class VisualStyle { Wireframe, Hidden, Shaded, Wireframe2d, Flat, Smooth, SmoothWithEdges };

/// Every visual style, in the order that menus list them.
inline constexpr VisualStyle kVisualStyles[] = {
    VisualStyle::Wireframe2d, VisualStyle::Wireframe, VisualStyle::Hidden,         VisualStyle::Flat,
    VisualStyle::Smooth,      VisualStyle::Shaded,    VisualStyle::SmoothWithEdges};

/// Whether a shaded face's edges are drawn.
bool ShowsFaceEdges(VisualStyle style);

/// The bits of VIEWMODE.
enum ViewMode : int {
    kViewPerspective = 1,
    kViewFrontClip = 2,
    kViewBackClip = 4,
    kViewFrontClipAway = 16,  ///< the front plane lies at its distance, not at the eye
};

/// A view. Display coordinates have X to the right, Y up and Z towards the viewer, in drawing units,
/// and share their origin with the world. A perspective view sees from `target + direction`, the eye.
struct View {
    double centerX = 15000;  ///< display coordinates of the middle of the viewport
    double centerY = 10000;
    double height = 30000;            ///< drawing units from its bottom to its top
    AcGeVector3d direction{0, 0, 1};  ///< from the scene towards the viewer
    double twist = 0;                 ///< the picture is turned anticlockwise by this angle
    AcGePoint3d target;               ///< what a perspective view looks at, and where clip distances start
    double lens = 50;                 ///< millimetres: a perspective view spans 24 mm of film from top to bottom
    double frontClip = 0;             ///< distances from the target towards the viewer
    double backClip = 0;
    int mode = 0;  ///< ViewMode bits
    VisualStyle style = VisualStyle::Shaded;

    /// Looks straight down, unclipped, in a style that shows the plan as it is drawn: a hidden-line or 3D style shows
    /// the bodies from above.
    bool IsPlan() const;
    bool IsPerspective() const { return mode & kViewPerspective; }
    /// Whether anything but the whole endless view is shown.
    bool Clips() const { return mode & (kViewPerspective | kViewFrontClip | kViewBackClip); }
    /// The eye, where a perspective view sees from.
    AcGePoint3d Eye() const { return target + direction; }
    /// Makes it a perspective view from the eye to the target, as wide as the lens sees.
    void LookFrom(const AcGePoint3d& eye, const AcGePoint3d& at, double lensLength);
    AcGeMatrix3d WorldToDisplay() const;
    AcGeMatrix3d DisplayToWorld() const;
    bool operator==(const View&) const = default;
};

/// A view shown in a picture of so many pixels: from the world to pixels and back. A perspective view draws what
/// lies farther away smaller, as seen on the plane through the target; clip planes and, in perspective, the eye
/// bound what is shown.
class ViewProjector {
public:
    ViewProjector(const View& view, double width, double height);

    double Width() const { return width_; }
    double Height() const { return height_; }
    /// Pixels for one drawing unit, on the target's plane in perspective.
    double Scale() const { return height_ / view_.height; }
    /// (x, y) in pixels, Y down; z grows towards the viewer, in pixels, and is linear across a flat face's picture.
    AcGePoint3d ToPixels(const AcGePoint3d& world) const;
    /// Whether ToPixels is the true picture of the point: always in parallel, before the eye in perspective. The
    /// picture of a box whose corners are all before the eye lies inside the rectangle of its corners' pictures.
    bool InFront(const AcGePoint3d& world) const;
    /// The world point seen at a pixel that lies on a plane; none when the line of sight runs along the plane.
    std::optional<AcGePoint3d> ToWorld(double x, double y, const AcGePoint3d& planePoint,
                                       const AcGeVector3d& planeNormal) const;

    /// Whether parts of the world may lie outside what is seen: then lines and faces go through the clips below.
    bool Clips() const { return clips_; }
    /// Cuts a line down to what is seen; false when none of it is.
    bool ClipSegment(AcGePoint3d& from, AcGePoint3d& to) const;
    /// Cuts a flat ring of corners down to what is seen; empty when none of it is.
    std::vector<AcGePoint3d> ClipRing(const std::vector<AcGePoint3d>& ring) const;

private:
    double Depth(const AcGePoint3d& world) const;  // display z
    View view_;
    double width_;
    double height_;
    AcGeMatrix3d toDisplay_;
    AcGeMatrix3d toPixels_;  // from display coordinates, after the perspective
    AcGePoint3d eye_;        // in display coordinates
    double distance_ = 0;    // from the eye to the target
    double nearest_ = 0;     // the display z between which things are seen
    double farthest_ = 0;
    bool clips_ = false;
};

struct Viewport {
    int number = 2;   ///< its value of CVPORT
    double left = 0;  ///< its place in the drawing area, from 0 to 1, Y up
    double bottom = 0;
    double right = 1;
    double top = 1;
    View view;

    bool operator==(const Viewport&) const = default;
};

/// A document's viewports; there is always at least one. Whoever changes them calls acedRedraw or invalidates.
struct ViewportLayout {
    std::vector<Viewport> viewports{Viewport{}};
    size_t current = 0;

    Viewport& Current() { return viewports[current]; }
    const Viewport& Current() const { return viewports[current]; }

    bool operator==(const ViewportLayout&) const = default;
};

/// A visual style as drawings keep it, a RenderMode, and back; an unknown number is flat shading with edges.
int RenderModeOf(VisualStyle style);
VisualStyle StyleOfRenderMode(int mode);

/// The view turned about what it looks at, by a drag of so many pixels in a picture of `pixels` (width, height, 0): a
/// drag across the whole width goes once round, one down its height tilts the line of sight from level to straight
/// down. A parallel view turns about its target, which stays where the picture shows it, or, when the target lies
/// outside the picture, about the middle of the picture at the target's depth.
View OrbitedView(const View& start, double dx, double dy, const AcGePoint3d& pixels);

/// The view of the current document's current viewport.
View& CurrentView();

struct SavedViewport;
/// The viewports as a drawing keeps them, the current one first.
std::vector<SavedViewport> SavedViewportsOf(const ViewportLayout& layout);
/// The viewports that a drawing was saved with; none when it kept none or one plan view alone, which opens showing
/// the whole drawing.
std::optional<ViewportLayout> LayoutOf(const std::vector<SavedViewport>& saved);

/// VSCURRENT: the Chinese name of a visual style, and the style of a Chinese or English name (any case) or of the
/// English name's first letter; a letter that two names share means the first of them in kVisualStyles.
CString VisualStyleName(VisualStyle style);
std::optional<VisualStyle> VisualStyleOf(const CString& name);

/// The front end tells the size of the whole drawing area in pixels.
void SetDrawingAreaSize(int width, int height);

/// The whole drawing area in pixels as (width, height, 0).
AcGePoint3d DrawingAreaPixels();

/// The current viewport's size in pixels as (width, height, 0), and the drawing units that one pixel covers.
AcGePoint3d ViewportPixels();
double PixelSize();

/// Pans the current view so that this point, in display coordinates, is seen in the middle of what the windows over
/// the drawing's sides leave of the current viewport (the front end's UncoveredArea): how a command shows an object.
void CentreInUncoveredArea(const AcGePoint3d& display);

/// The current UCS as the matrix from it to the world. It is kept in the drawing's header, so it is undone and saved.
AcGeMatrix3d CurrentUcs();
void SetCurrentUcs(const AcGeMatrix3d& ucsToWorld);
bool IsWorldUcs();

enum class CoordSystem { World = 0, User = 1, Display = 2 };

AcGePoint3d acedTrans(const AcGePoint3d& point, CoordSystem from, CoordSystem to, bool displacement = false);

/// A point of the current document's viewport with this CVPORT number as pixels of that viewport, from its top left,
/// and back onto the current UCS's XY plane. None when there is no such viewport, or the pixel sees along the plane.
std::optional<AcGePoint3d> WorldToViewportPixel(int viewport, const AcGePoint3d& world);
std::optional<AcGePoint3d> ViewportPixelToWorld(int viewport, double x, double y);

/// The point of the current UCS's XY plane that is seen at these display coordinates, in world coordinates;
/// what the front end feeds for the pointer.
AcGePoint3d WorldPointAt(double displayX, double displayY);
