/*
 * Paints the current drawing's model space as a view shows it, either into an image whose pixels
 * are copied out or straight onto a canvas. Both ways meet in PaintModelSpace, which draws no
 * background, so its callers fill theirs first.
 */
#include "host/ui/paint/viewport_picture.h"

#include <QImage>
#include <QPainter>
#include <cmath>

#include "host/db/database.h"
#include "host/db/objects.h"
#include "host/editor/document.h"
#include "host/ui/drawing_context.h"
#include "host/ui/paint/primitive_painter.h"

namespace {

// Width and height are those of the whole picture, even when only a part is wanted: they set the
// projection's scale, and the caller shifts the painter.
void PaintModelSpace(QPainter& painter, const View& view, double width, double height) {
    if (!curDoc()) return;
    PrimitivePainter brush(painter, Projection(view, width, height));
    AcDbDatabase& database = *curDoc()->database();
    DrawEntities(EntitiesInDrawOrder(database, database.modelSpaceId()), OptionsFor(view), brush.Handler());
}

}  // namespace

ViewportPicture PictureOfView(const View& view, int width, int height) {
    return PictureOfView(view, width, height, 0, 0, width, height);
}

ViewportPicture PictureOfView(const View& view, int width, int height, int left, int top, int partWidth,
                              int partHeight) {
    // A viewport can round to no pixels at all, and an image without width or height could not be
    // painted on.
    width = std::max(1, width);
    height = std::max(1, height);
    partWidth = std::max(1, partWidth);
    partHeight = std::max(1, partHeight);
    QImage image(partWidth, partHeight, QImage::Format_ARGB32);
    image.fill(QColor(kDrawingBackground));
    {
        // The painter's block ends before the pixels are read, so that painting is finished by
        // then.
        QPainter painter(&image);
        // With left at 300, the picture's column 300 lands in the image's column 0.
        painter.translate(-left, -top);
        PaintModelSpace(painter, view, width, height);
    }
    ViewportPicture picture{partWidth, partHeight, {}};
    picture.pixels.reserve(static_cast<size_t>(partWidth) * partHeight);
    for (int y = 0; y < partHeight; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        picture.pixels.insert(picture.pixels.end(), row, row + partWidth);
    }
    return picture;
}

std::optional<ViewportPicture> PictureOfViewport(int number) {
    if (!curDoc()) return std::nullopt;
    for (const Viewport& viewport : curDoc()->layout.viewports) {
        if (viewport.number != number) continue;
        const AcGePoint3d area = DrawingAreaPixels();
        // The viewport's sides are shares of the drawing area: from 0.5 to 1 of 1000 pixels is
        // 500.
        const int width = static_cast<int>(std::lround((viewport.right - viewport.left) * area.x));
        const int height = static_cast<int>(std::lround((viewport.top - viewport.bottom) * area.y));
        return PictureOfView(viewport.view, width, height);
    }
    return std::nullopt;
}

void PaintModelView(CDC& dc, const View& view) {
    const CRect& bounds = dc.Bounds();
    if (bounds.Width() < 1 || bounds.Height() < 1) return;
    QPainter& painter = dc.Painter();
    painter.save();
    painter.translate(bounds.left, bounds.top);
    const QRectF area(0, 0, bounds.Width(), bounds.Height());
    // Set after the shift, so the area starts at 0, 0; intersecting keeps a clip the canvas
    // already had.
    painter.setClipRect(area, Qt::IntersectClip);
    painter.fillRect(area, QColor(kDrawingBackground));
    PaintModelSpace(painter, view, area.width(), area.height());
    painter.restore();
}
