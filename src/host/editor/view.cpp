/*
 * Turns views into matrices and pixels and back, and gives access to the current view, the current
 * UCS and the viewport layout. Display conversions start from View::DisplayToWorld, which derives
 * the display axes from direction and twist; ViewProjector adds the scale, the perspective and the
 * clips for a picture of a given size. Views are changed in place through the reference that
 * CurrentView returns, while the UCS is read from the drawing's header at each call. The size of
 * the drawing area is shared state, so pixel results follow the last SetDrawingAreaSize.
 */
#include "host/editor/view.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "host/db/database.h"
#include "host/db/saved_views.h"
#include "host/editor/document.h"
#include "host/editor/front_end.h"
#include "host/editor/paper_space.h"

namespace {

// Serves as the sine of an angle: it is compared with unit vectors, or first multiplied by a
// vector's length, so the outcome does not depend on the drawing's size.
constexpr double kParallel = 1e-9;

// These sizes hold until SetDrawingAreaSize is first called. They are stored as given, so readers
// raise results to at least one pixel before anything divides by them.
int g_areaWidth = 1200;
int g_areaHeight = 800;

// Writes through the reference go into the document's layout. Without a document they land in one
// static viewport that later calls see as well.
Viewport& CurrentViewport() {
    static Viewport withoutDocument;
    return curDoc() ? curDoc()->layout.Current() : withoutDocument;
}

// The world itself needs no case of its own: it falls through to the identity.
AcGeMatrix3d ToWorld(CoordSystem system) {
    if (system == CoordSystem::User) return CurrentUcs();
    return system == CoordSystem::Display ? CurrentView().DisplayToWorld() : AcGeMatrix3d();
}

// A plan view looks the same in these, so a drawing that keeps one alone opens on the whole drawing. The others show
// the bodies, also from straight above.
bool IsPlainStyle(VisualStyle style) {
    return style == VisualStyle::Shaded || style == VisualStyle::Wireframe2d;
}

}  // namespace

// Clips also covers perspective. The test of z rules out the view from straight below, whose
// direction (0, 0, -1) has no plan length either. Twist is not tested, so a turned plan still
// counts.
bool View::IsPlan() const {
    return !Clips() && direction.z > 0 && direction.normal().Length2d() < kParallel && IsPlainStyle(style);
}

// Direction and target must be set before WorldToDisplay is called, since the centre is the target
// in the new display coordinates. Clip bits, twist and style stay as they were. The height is what
// the film covers at the target: from 1000 units away with a lens of 50 it is 1000 * 24 / 50 =
// 480. The lens length must not be zero.
void View::LookFrom(const AcGePoint3d& eye, const AcGePoint3d& at, double lensLength) {
    constexpr double kFilmHeight = 24;
    direction = eye - at;
    target = at;
    lens = lensLength;
    mode |= kViewPerspective;
    const AcGePoint3d seen = WorldToDisplay() * at;
    centerX = seen.x;
    centerY = seen.y;
    height = direction.length() * kFilmHeight / lens;
}

ViewProjector::ViewProjector(const View& view, double width, double height)
    : view_(view), width_(std::max(width, 1.0)), height_(std::max(height, 1.0)) {
    // Nothing nearer than this share of the distance to the target is drawn in perspective: it would fill the view.
    constexpr double kNearest = 1e-3;
    // For 800 pixels and a view 400 units high the scale is 2, so a point 10 units above the
    // centre lands at y = 400 - 20 = 380.
    const double scale = Scale();
    toDisplay_ = view.WorldToDisplay();
    toPixels_ = AcGeMatrix3d::translation({width_ / 2, height_ / 2}) * AcGeMatrix3d::scaling(scale, -scale, scale) *
                AcGeMatrix3d::translation({-view.centerX, -view.centerY});
    clips_ = view.Clips();
    // Infinite limits stand for no bound. Display z grows towards the viewer, so what is seen has
    // z from farthest_ up to nearest_.
    nearest_ = std::numeric_limits<double>::infinity();
    farthest_ = -nearest_;
    const double targetZ = (toDisplay_ * view.target).z;
    distance_ = view.direction.length();
    if (view.IsPerspective()) {
        eye_ = toDisplay_ * view.Eye();
        // Perspective needs this bound even without a front clip, because the division by the
        // distance from the eye breaks down close to it.
        nearest_ = eye_.z - distance_ * kNearest;
    } else {
        // In parallel one matrix goes from the world straight to pixels. In perspective toPixels_
        // must stay apart, as the division comes between the two steps.
        toPixels_ = toPixels_ * toDisplay_;
    }
    // Without the away bit the front plane goes through the eye, at the target's z plus the
    // distance. Taking the smaller value keeps the perspective bound when the clip plane lies
    // nearer the eye.
    if (view.mode & kViewFrontClip)
        nearest_ = std::min(nearest_, targetZ + (view.mode & kViewFrontClipAway ? view.frontClip : distance_));
    if (view.mode & kViewBackClip) farthest_ = targetZ + view.backClip;
}

// Works out just the third row of the transform, since clipping needs no x or y.
double ViewProjector::Depth(const AcGePoint3d& world) const {
    const double* row = toDisplay_.entry[2];
    return row[0] * world.x + row[1] * world.y + row[2] * world.z + row[3];
}

// Nearer the eye than this share of the distance to the target, ToPixels holds a point at that distance.
constexpr double kNearestPicture = 1e-9;

AcGePoint3d ViewProjector::ToPixels(const AcGePoint3d& world) const {
    if (!view_.IsPerspective()) return toPixels_ * world;
    const AcGePoint3d seen = toDisplay_ * world;
    // Seen on the target's plane from the eye; the share is the reciprocal of the distance, which is linear across
    // the picture of a flat face.
    const double share = distance_ / std::max(eye_.z - seen.z, distance_ * kNearestPicture);
    // A point twice as far from the eye as the target has the share 0.5, so it is drawn at half
    // its offset from the eye's axis. The floor in the divisor keeps points at or behind the eye
    // from dividing by zero or being mirrored.
    AcGePoint3d pixel = toPixels_ * AcGePoint3d(eye_.x + (seen.x - eye_.x) * share, eye_.y + (seen.y - eye_.y) * share);
    pixel.z = Scale() * distance_ * share;
    return pixel;
}

// Uses the same threshold as the floor in ToPixels, so a point passes just when its picture was
// not held at that floor.
bool ViewProjector::InFront(const AcGePoint3d& world) const {
    return !view_.IsPerspective() || eye_.z - Depth(world) > distance_ * kNearestPicture;
}

std::optional<AcGePoint3d> ViewProjector::ToWorld(double x, double y, const AcGePoint3d& planePoint,
                                                  const AcGeVector3d& planeNormal) const {
    const AcGeMatrix3d toWorld = toDisplay_.inverse();
    // Undoes the scale and the flip of Y. In parallel any depth on the line of sight serves, so z
    // is 0; in perspective the scale holds on the target's plane alone, so the point must be
    // placed there.
    const AcGePoint3d onTarget(view_.centerX + (x - width_ / 2) / Scale(), view_.centerY - (y - height_ / 2) / Scale(),
                               view_.IsPerspective() ? (toDisplay_ * view_.target).z : 0);
    const AcGePoint3d from = toWorld * onTarget;
    const AcGeVector3d along = view_.IsPerspective() ? from - toWorld * eye_ : toWorld.ZAxis();
    const double slope = along.dotProduct(planeNormal);
    // The slope shrinks with the length of the line of sight, so the limit is scaled by it. The
    // plane's normal is expected to have unit length.
    if (std::abs(slope) < kParallel * along.length()) return std::nullopt;
    return from + along * ((planePoint - from).dotProduct(planeNormal) / slope);
}

// Narrows the share of the line that is seen, from enter to leave, one limit at a time. With z
// running from 0 to 20 and the nearest limit at 10, leave becomes -10 / -20 = 0.5 and the first
// half remains. The ends are written only when something is left.
bool ViewProjector::ClipSegment(AcGePoint3d& from, AcGePoint3d& to) const {
    if (!clips_) return true;
    const double a = Depth(from), b = Depth(to);
    double enter = 0, leave = 1;
    const auto bound = [&](double limitValue, double sign) {
        // sign * (z - limit) <= 0 is inside
        const double fa = sign * (a - limitValue), fb = sign * (b - limitValue);
        if (fa > 0 && fb > 0) return false;
        // The divisor cannot be zero here: the ends lie on different sides, or one of them lies on
        // the limit.
        if (fa > 0) enter = std::max(enter, fa / (fa - fb));
        if (fb > 0) leave = std::min(leave, fa / (fa - fb));
        return true;
    };
    // Enter can pass leave when the front plane lies behind the back one, which leaves nothing to
    // see.
    if (!bound(nearest_, 1) || !bound(farthest_, -1) || enter > leave) return false;
    // A copy is needed because from is overwritten before to is worked out from it.
    const AcGePoint3d start = from;
    const AcGeVector3d span = to - from;
    from = start + span * enter;
    to = start + span * leave;
    return true;
}

// Cuts the ring by each limit in turn, the second working on what the first has left. Corners
// inside are kept, and a new one is added wherever a side crosses the limit, so the order round
// the ring stays.
std::vector<AcGePoint3d> ViewProjector::ClipRing(const std::vector<AcGePoint3d>& ring) const {
    if (!clips_) return ring;
    std::vector<AcGePoint3d> kept = ring;
    for (const auto& [limitValue, sign] : {std::pair{nearest_, 1.0}, std::pair{farthest_, -1.0}}) {
        if (!std::isfinite(limitValue)) continue;
        std::vector<AcGePoint3d> cut;
        for (size_t i = 0; i < kept.size(); ++i) {
            const AcGePoint3d& a = kept[i];
            const AcGePoint3d& b = kept[(i + 1) % kept.size()];
            const double fa = sign * (Depth(a) - limitValue), fb = sign * (Depth(b) - limitValue);
            if (fa <= 0) cut.push_back(a);
            // The strict tests leave out a side that merely touches the limit; its corner on the
            // limit is already kept above and would otherwise appear twice.
            if ((fa < 0 && fb > 0) || (fa > 0 && fb < 0)) cut.push_back(a + (b - a) * (fa / (fa - fb)));
        }
        kept = std::move(cut);
    }
    // One or two corners left over make no face, so they count as nothing seen.
    return kept.size() < 3 ? std::vector<AcGePoint3d>() : kept;
}

// Builds right, up and towards the viewer as a right-handed frame at the world's origin. Right is
// kept level: seen from (0, -1, 0) it is world X and up is world Z. Straight up or down the cross
// product with Z vanishes, so world X is taken instead. The twist turns the picture, so the
// display axes turn the other way.
AcGeMatrix3d View::DisplayToWorld() const {
    const AcGeVector3d toViewer = direction.isZeroLength() ? AcGeVector3d::kZAxis : direction.normal();
    const bool vertical = toViewer.Length2d() < kParallel;
    const AcGeVector3d right = vertical ? AcGeVector3d::kXAxis : AcGeVector3d::kZAxis.crossProduct(toViewer).normal();
    AcGeMatrix3d untwisted;
    untwisted.setCoordSystem({}, right, toViewer.crossProduct(right), toViewer);
    return untwisted * AcGeMatrix3d::rotation(-twist);
}

AcGeMatrix3d View::WorldToDisplay() const {
    return DisplayToWorld().inverse();
}

View OrbitedView(const View& start, double dx, double dy, const AcGePoint3d& pixels) {
    constexpr double kSteepest = 89.5 * kPi / 180;
    const double length = start.direction.length();
    const AcGeVector3d toViewer = start.direction.normal();
    // Seen from straight above, the picture's bottom edge is where the viewer stands.
    const bool fromAbove = toViewer.Length2d() < 1e-9;
    const double facing = fromAbove ? start.twist - kHalfPi : std::atan2(toViewer.y, toViewer.x);
    // A drag of a quarter of the width to the right takes 90 degrees off the azimuth.
    const double azimuth = facing - dx / pixels.x * kTwoPi;
    // The inner clamp keeps asin from failing on a z that rounding has pushed past 1. The outer
    // one stops short of vertical, where the next drag could no longer read an azimuth from the
    // direction. From a level start, a drag down half the height gives 45 degrees.
    const double elevation =
        std::clamp(std::asin(std::clamp(toViewer.z, -1.0, 1.0)) + dy / pixels.y * kHalfPi, -kSteepest, kSteepest);
    const AcGeVector3d turned = AcGeVector3d(std::cos(elevation) * std::cos(azimuth),
                                             std::cos(elevation) * std::sin(azimuth), std::sin(elevation)) *
                                length;
    View view = start;
    // LookFrom puts the target back in the middle and works out the height from the unchanged
    // distance, so the turn does not change the size.
    if (start.IsPerspective()) {
        view.LookFrom(start.target + turned, start.target, start.lens);
        return view;
    }
    // A parallel view turns about its target where the picture shows it, else about the middle of the picture at the
    // target's depth; the centre of the turn stays where it is seen.
    const AcGePoint3d target = start.WorldToDisplay() * start.target;
    const double halfHeight = start.height / 2, halfWidth = halfHeight * pixels.x / std::max(pixels.y, 1.0);
    const bool targetShown =
        std::abs(target.x - start.centerX) <= halfWidth && std::abs(target.y - start.centerY) <= halfHeight;
    // The pivot is in the display coordinates of the starting view; its world position is what
    // must not move in the picture.
    const AcGePoint3d pivot = targetShown ? target : AcGePoint3d(start.centerX, start.centerY, target.z);
    const AcGePoint3d centre = start.DisplayToWorld() * pivot;
    view.direction = turned;
    view.twist = 0;
    const AcGePoint3d seen = view.WorldToDisplay() * centre;
    // Keeps the pivot's offset from the centre. If it was 300 to the right of the old centre and
    // now has display x 1200, the new centre is at 900.
    view.centerX = seen.x - (pivot.x - start.centerX);
    view.centerY = seen.y - (pivot.y - start.centerY);
    return view;
}

// The reference points into the layout's list of viewports, so it must not be held while viewports
// are added or removed, nor across a change of document or layout.
View& CurrentView() {
    return IsLayoutCurrent() ? LayoutView() : CurrentViewport().view;
}

void SetDrawingAreaSize(int width, int height) {
    g_areaWidth = width;
    g_areaHeight = height;
}

AcGePoint3d DrawingAreaPixels() {
    return {std::max(1.0, double(g_areaWidth)), std::max(1.0, double(g_areaHeight))};
}

// The viewport's borders are shares of the drawing area: one from 0.5 to 1 in an area 1200 wide is
// 600 pixels. Without a document the whole area counts.
AcGePoint3d ViewportPixels() {
    double left = 0, bottom = 0, right = 1, top = 1;
    if (curDoc()) CurrentViewportArea(left, bottom, right, top);
    return {std::max(1.0, (right - left) * g_areaWidth), std::max(1.0, (top - bottom) * g_areaHeight)};
}

double PixelSize() {
    // A height of 30000 over 800 pixels gives 37.5 units per pixel. In perspective this holds on
    // the target's plane.
    return CurrentView().height / ViewportPixels().y;
}

// Changes the centre alone, neither the height nor the direction, and asks for no repaint.
void CentreInUncoveredArea(const AcGePoint3d& display) {
    double left = 0, bottom = 0, right = 1, top = 1;
    if (curDoc()) CurrentViewportArea(left, bottom, right, top);
    const AcGePoint3d area = DrawingAreaPixels();
    // Pixels from the drawing area's top left.
    const AreaRect viewport{left * area.x, (1 - top) * area.y, right * area.x, (1 - bottom) * area.y};
    const AreaRect uncovered = CurrentFrontEnd().UncoveredArea();
    // The part of the viewport that stays in sight is where the two rectangles overlap.
    AreaRect seen{std::max(viewport.left, uncovered.left), std::max(viewport.top, uncovered.top),
                  std::min(viewport.right, uncovered.right), std::min(viewport.bottom, uncovered.bottom)};
    // A viewport that lies wholly under the windows shows the object in its middle.
    if (seen.left >= seen.right || seen.top >= seen.bottom) seen = viewport;
    View& view = CurrentView();
    const double pixel = view.height / std::max(1.0, viewport.bottom - viewport.top);
    // How far the middle of what is seen lies right of and below the viewport's.
    const double shiftX = (seen.left + seen.right - viewport.left - viewport.right) / 2;
    const double shiftY = (seen.top + seen.bottom - viewport.top - viewport.bottom) / 2;
    // With a 400 pixel window over the left of a 1200 pixel viewport, the middle of the rest is
    // 200 to the right, so the centre goes 200 pixels to the left of the point. The vertical shift
    // counts downwards while display Y goes up, hence the plus.
    view.centerX = display.x - shiftX * pixel;
    view.centerY = display.y + shiftY * pixel;
}

AcGeMatrix3d CurrentUcs() {
    AcGeMatrix3d ucs;
    const AcDbDatabase* database = acdbCurDwg();
    if (!database || IsPaperSpaceCurrent()) return ucs;  // paper space keeps to the world
    // Only the directions of the stored axes matter. Y is derived again from Z and X, which keeps
    // the matrix at right angles even if the stored axes are not quite so. Axes that are zero or
    // parallel give no Z, and the world is returned.
    const AcGeVector3d xAxis = database->headerPoint(L"UCSXDIR").asVector().normal();
    const AcGeVector3d zAxis = xAxis.crossProduct(database->headerPoint(L"UCSYDIR").asVector()).normal();
    if (!zAxis.isZeroLength())
        ucs.setCoordSystem(database->headerPoint(L"UCSORG"), xAxis, zAxis.crossProduct(xAxis), zAxis);
    return ucs;
}

// An unchanged UCS returns early, without touching the header or asking for a repaint. In paper
// space the call has no effect. Z is not stored: CurrentUcs derives it from X and Y.
void SetCurrentUcs(const AcGeMatrix3d& ucsToWorld) {
    AcDbDatabase* database = acdbCurDwg();
    if (!database || ucsToWorld == CurrentUcs() || IsPaperSpaceCurrent()) return;
    database->setHeaderPoint(L"UCSORG", ucsToWorld.Origin());
    database->setHeaderPoint(L"UCSXDIR", AcGePoint3d::kOrigin + ucsToWorld.XAxis());
    database->setHeaderPoint(L"UCSYDIR", AcGePoint3d::kOrigin + ucsToWorld.YAxis());
    CurrentFrontEnd().Invalidate(Repaint::Drawing);
}

bool IsWorldUcs() {
    return CurrentUcs() == AcGeMatrix3d::kIdentity;
}

AcGePoint3d acedTrans(const AcGePoint3d& point, CoordSystem from, CoordSystem to, bool displacement) {
    // Goes through the world in either case. With the UCS origin at (100, 0, 0) and world axes,
    // the world point (150, 0, 0) becomes (50, 0, 0) in user coordinates; as a displacement it
    // stays (150, 0, 0), since a vector ignores the origin.
    const AcGeMatrix3d matrix = ToWorld(to).inverse() * ToWorld(from);
    return displacement ? AcGePoint3d::kOrigin + matrix * point.asVector() : matrix * point;
}

namespace {

// The pointer leads into the layout's list, so it is good only until the viewports change.
const Viewport* ViewportNumbered(int number) {
    if (!curDoc()) return nullptr;
    for (const Viewport& viewport : curDoc()->layout.viewports)
        if (viewport.number == number) return &viewport;
    return nullptr;
}

// The projector keeps its own copy of the view, so later changes to the viewport do not reach it.
std::optional<ViewProjector> ProjectorOf(int number) {
    const Viewport* viewport = ViewportNumbered(number);
    if (!viewport) return std::nullopt;
    return ViewProjector(viewport->view, (viewport->right - viewport->left) * DrawingAreaPixels().x,
                         (viewport->top - viewport->bottom) * DrawingAreaPixels().y);
}

}  // namespace

std::optional<AcGePoint3d> WorldToViewportPixel(int viewport, const AcGePoint3d& world) {
    const auto projector = ProjectorOf(viewport);
    if (!projector) return std::nullopt;
    // The pixel may lie outside the viewport, as neither its borders nor the clip planes are
    // tested here.
    return projector->ToPixels(world);
}

std::optional<AcGePoint3d> ViewportPixelToWorld(int viewport, double x, double y) {
    const auto projector = ProjectorOf(viewport);
    if (!projector) return std::nullopt;
    const AcGeMatrix3d ucs = CurrentUcs();
    return projector->ToWorld(x, y, ucs.Origin(), ucs.ZAxis());
}

// Unlike ViewportPixelToWorld this has a result for every input: when the line of sight runs along
// the UCS plane, it returns the point before it is moved to that plane.
AcGePoint3d WorldPointAt(double displayX, double displayY) {
    const View& view = CurrentView();
    const AcGeMatrix3d display = view.DisplayToWorld();
    const AcGeMatrix3d ucs = CurrentUcs();
    if (view.IsPerspective()) {
        // Along the line of sight from the eye, through the point seen on the target's plane.
        const AcGePoint3d seen = display * AcGePoint3d(displayX, displayY, (view.WorldToDisplay() * view.target).z);
        const AcGeVector3d sight = seen - view.Eye();
        const double slope = sight.dotProduct(ucs.ZAxis());
        if (std::abs(slope) < kParallel * sight.length()) return seen;
        return seen + sight * ((ucs.Origin() - seen).dotProduct(ucs.ZAxis()) / slope);
    }
    const AcGePoint3d point = display * AcGePoint3d(displayX, displayY);
    const double slope = display.ZAxis().dotProduct(ucs.ZAxis());
    if (std::abs(slope) < kParallel) return point;
    // Slides the point along the line of sight onto the plane. From straight above, with the UCS
    // at elevation 100, the slope is 1 and the point rises from 0 to 100.
    return point + display.ZAxis() * ((ucs.Origin() - point).dotProduct(ucs.ZAxis()) / slope);
}

int RenderModeOf(VisualStyle style) {
    switch (style) {
        case VisualStyle::Wireframe2d:
            return kRender2dWireframe;
        case VisualStyle::Wireframe:
            return kRenderWireframe;
        case VisualStyle::Hidden:
            return kRenderHidden;
        case VisualStyle::Flat:
            return kRenderFlat;
        case VisualStyle::Smooth:
            return kRenderSmooth;
        case VisualStyle::Shaded:
            return kRenderFlatWithEdges;
        case VisualStyle::SmoothWithEdges:
            return kRenderSmoothWithEdges;
    }
    // Reached only by a value outside the enumeration, as the cases above return for each named
    // style.
    return kRenderFlatWithEdges;
}

// Searches through RenderModeOf, so the pairs are written down once and the two directions cannot
// drift apart.
VisualStyle StyleOfRenderMode(int mode) {
    for (const VisualStyle style : kVisualStyles)
        if (RenderModeOf(style) == mode) return style;
    return VisualStyle::Shaded;
}

std::vector<SavedViewport> SavedViewportsOf(const ViewportLayout& layout) {
    std::vector<SavedViewport> saved;
    for (size_t k = 0; k < layout.viewports.size(); ++k) {
        // Starts at the current viewport and wraps round: with three viewports and the second
        // current, the order is 1, 2, 0. LayoutOf relies on this, as its layout keeps current at
        // 0. Viewport numbers are not saved.
        const Viewport& port = layout.viewports[(layout.current + k) % layout.viewports.size()];
        const View& view = port.view;
        saved.push_back({.lowerLeft = {port.left, port.bottom, 0},
                         .upperRight = {port.right, port.top, 0},
                         .center = {view.centerX, view.centerY, 0},
                         .height = view.height,
                         .direction = view.direction,
                         .target = view.target,
                         .lens = view.lens,
                         .frontClip = view.frontClip,
                         .backClip = view.backClip,
                         .twist = view.twist,
                         .mode = view.mode,
                         .renderMode = RenderModeOf(view.style)});
    }
    return saved;
}

std::optional<ViewportLayout> LayoutOf(const std::vector<SavedViewport>& saved) {
    ViewportLayout layout;
    // A new layout already holds one default viewport, which must go before the saved ones are
    // added.
    layout.viewports.clear();
    bool shaped = saved.size() > 1;  // anything but one plan view
    for (const SavedViewport& port : saved) {
        View view;
        view.centerX = port.center.x;
        view.centerY = port.center.y;
        // A height, direction or lens that cannot be used leaves the default of View in place.
        if (port.height > 0) view.height = port.height;
        if (!port.direction.isZeroLength()) view.direction = port.direction;
        view.target = port.target;
        if (port.lens > 0) view.lens = port.lens;
        view.frontClip = port.frontClip;
        view.backClip = port.backClip;
        view.twist = port.twist;
        view.mode = port.mode;
        view.style = StyleOfRenderMode(port.renderMode);
        // The mode is tested beyond IsPlan because the away bit alone does not count as clipping
        // there. A twist alone does not keep the layout.
        shaped = shaped || !view.IsPlan() || view.mode != 0 || !IsPlainStyle(view.style);
        layout.viewports.push_back({.number = static_cast<int>(layout.viewports.size()) + 2,
                                    .left = port.lowerLeft.x,
                                    .bottom = port.lowerLeft.y,
                                    .right = port.upperRight.x,
                                    .top = port.upperRight.y,
                                    .view = view});
    }
    // An empty list ends here too, so no layout without viewports is returned.
    if (!shaped) return std::nullopt;
    return layout;
}

bool ShowsFaceEdges(VisualStyle style) {
    return style != VisualStyle::Flat && style != VisualStyle::Smooth;
}

namespace {

// Each style's Chinese name, shown and taken, and the English name that scripts and habit type, taken with its first
// letter.
struct StyleNames {
    VisualStyle style;
    const wchar_t* shown;
    const wchar_t* typed;
};
// The order of the rows matters for single letters: "g" finds Gouraud before GouraudWithEdges, and
// so means Smooth.
constexpr StyleNames kStyleNames[] = {
    {VisualStyle::Wireframe2d, L"二维线框", L"2dWireframe"},
    {VisualStyle::Wireframe, L"三维线框", L"Wireframe"},
    {VisualStyle::Hidden, L"消隐", L"Hidden"},
    {VisualStyle::Flat, L"平面着色", L"Flat"},
    {VisualStyle::Smooth, L"体着色", L"Gouraud"},
    {VisualStyle::Shaded, L"带边框平面着色", L"Shaded"},
    {VisualStyle::SmoothWithEdges, L"带边框体着色", L"GouraudWithEdges"},
};

}  // namespace

CString VisualStyleName(VisualStyle style) {
    for (const StyleNames& names : kStyleNames)
        if (names.style == style) return names.shown;
    // Ends the recursion only because the table has a row for Shaded; that row must stay.
    return VisualStyleName(VisualStyle::Shaded);
}

// Takes whole names or one letter and nothing between, so "wire" gives none. An empty name matches
// nothing.
std::optional<VisualStyle> VisualStyleOf(const CString& name) {
    for (const StyleNames& names : kStyleNames)
        if (name == names.shown || name.EqualsNoCase(names.typed)) return names.style;
    for (const StyleNames& names : kStyleNames)
        if (name.EqualsNoCase(CString(names.typed).Left(1))) return names.style;
    return std::nullopt;
}
