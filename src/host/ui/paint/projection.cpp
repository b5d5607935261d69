/*
 * Converts points and boxes between world, display coordinates and pixels, and measures what a
 * view shows so that another view can be fitted to it. DisplayExtents runs a block's entities
 * through DrawEntities, whose handler widens one box by each primitive; the box then suits
 * FittedView. Views that clip take a longer way, cutting each segment before it is measured.
 */
#include "host/ui/paint/projection.h"

#include <algorithm>

#include "host/db/database.h"

// Sizes below one pixel are raised to 1, so Scale() is not zero when ToDisplay divides by it. The
// projector gets the raised sizes, not the arguments.
Projection::Projection(const View& view, double width, double height)
    : view_(view), width_(std::max(width, 1.0)), height_(std::max(height, 1.0)), projector_(view, width_, height_) {}

// With a picture of 200 by 100 and a view height of 50, Scale() is 2, so pixel (150, 25) lies 25
// right of the centre and 12.5 above it.
AcGePoint3d Projection::ToDisplay(double x, double y) const {
    return {view_.centerX + (x - width_ / 2) / Scale(), view_.centerY - (y - height_ / 2) / Scale()};
}

AcDbExtents Projection::PixelBox(const AcDbExtents& worldBox) const {
    AcDbExtents box;
    if (worldBox.IsEmpty()) return box;
    const AcGePoint3d& low = worldBox.minPoint();
    const AcGePoint3d& high = worldBox.maxPoint();
    // Each bit of the number picks high or low on one axis: 5 takes high x, low y, high z. A
    // turned view can bring any corner to the edge, so all eight count.
    for (int corner = 0; corner < 8; ++corner)
        box.addPoint(ToPixels({corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y, corner & 4 ? high.z : low.z}));
    return box;
}

AcDbExtents Projection::WorldBox(const AcDbExtents& pixelBox) const {
    AcDbExtents box(ToDisplay(pixelBox.minPoint().x, pixelBox.minPoint().y),
                    ToDisplay(pixelBox.maxPoint().x, pixelBox.maxPoint().y));
    box.transformBy(view_.DisplayToWorld());
    return box;
}

DrawOptions OptionsFor(const View& view) {
    DrawOptions options;
    options.view = view.IsPlan() || view.style == VisualStyle::Wireframe2d ? ViewKind::Plan : ViewKind::Model3D;
    options.onScreen = true;
    return options;
}

void DrawEntities(const AcDbObjectIdArray& ids, const DrawOptions& options, const PrimitiveHandler& handler) {
    DrawSink sink(options, handler);
    for (const AcDbObjectId id : ids) {
        // An id that yields no entity is passed over.
        if (const TAcDbObjectPtr<AcDbEntity> entity{id}) sink.Entity(*entity);
    }
}

void AddDisplayExtents(const Primitive& primitive, const AcGeMatrix3d& worldToDisplay, AcDbExtents& box) {
    const auto add = [&](const Path& path) {
        for (const AcGePoint3d& point : PathPoints(path, primitive.closed))
            box.addPoint(worldToDisplay * point);
    };
    add(primitive.path);
    std::ranges::for_each(primitive.loops, add);
}

// What a perspective or clipped view shows of a primitive, as display coordinates on the target's plane.
void AddSeenExtents(const Primitive& primitive, const Projection& projection, AcDbExtents& box) {
    const auto add = [&](const Path& path) {
        const std::vector<AcGePoint3d> points = PathPoints(path, primitive.closed);
        for (std::size_t i = 0; i < points.size(); ++i) {
            AcGePoint3d from = points[i];
            AcGePoint3d to = points.size() == 1 ? from : points[(i + 1) % points.size()];
            // An open path has no segment from its last point back to the first, but a lone point
            // must go on as a segment of no length.
            if (i + 1 == points.size() && !primitive.closed && points.size() > 1) break;
            // Shortens both ends in place, so only the part that shows is measured.
            if (!projection.Projector().ClipSegment(from, to)) continue;
            for (const AcGePoint3d& end : {from, to}) {
                const AcGePoint3d pixel = projection.ToPixels(end);
                box.addPoint(projection.ToDisplay(pixel.x, pixel.y));
            }
        }
    };
    add(primitive.path);
    std::ranges::for_each(primitive.loops, add);
}

AcDbExtents DisplayExtents(const AcDbDatabase& database, const View& view, AcDbObjectId block) {
    AcDbExtents box;
    if (view.Clips()) {
        const Projection projection(view, 1000, 1000);
        DrawEntities(database.entities(block), OptionsFor(view),
                     [&](const Primitive& primitive) { AddSeenExtents(primitive, projection, box); });
        return box;
    }
    const AcGeMatrix3d toDisplay = view.WorldToDisplay();
    DrawEntities(database.entities(block), OptionsFor(view),
                 [&](const Primitive& primitive) { AddDisplayExtents(primitive, toDisplay, box); });
    return box;
}

View FittedView(View view, const AcDbExtents& displayBox, double aspect, double margin) {
    // A box 300 wide and 100 high at aspect 2 needs max(100, 150) * 1.1 = 165.
    const double height = std::max(displayBox.Height(), displayBox.Width() / aspect) * margin;
    if (displayBox.IsEmpty() || !std::isfinite(height)) return view;
    view.centerX = displayBox.Center().x;
    view.centerY = displayBox.Center().y;
    // A point has no height to fit, so the zoom stays.
    if (height > KyvGeLib::g_distZero) view.height = LimitedViewHeight(height);
    return view;
}

double LimitedViewHeight(double height) {
    constexpr double kSmallest = 1e-4;
    constexpr double kLargest = 1e12;
    return std::clamp(height, kSmallest, kLargest);
}
