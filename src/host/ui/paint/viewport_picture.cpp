#include "host/ui/paint/viewport_picture.h"

#include <QImage>
#include <QPainter>
#include <cmath>

#include "host/db/database.h"
#include "host/db/objects.h"
#include "host/editor/document.h"
#include "host/ui/paint/primitive_painter.h"

std::optional<ViewportPicture> PictureOfViewport(int number) {
    if (!curDoc()) return std::nullopt;
    for (const Viewport& viewport : curDoc()->layout.viewports) {
        if (viewport.number != number) continue;
        const AcGePoint3d area = DrawingAreaPixels();
        const int width = std::max(1, static_cast<int>(std::lround((viewport.right - viewport.left) * area.x)));
        const int height = std::max(1, static_cast<int>(std::lround((viewport.top - viewport.bottom) * area.y)));
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(QColor(kDrawingBackground));
        {
            QPainter painter(&image);
            PrimitivePainter brush(painter, Projection(viewport.view, width, height));
            AcDbDatabase& database = *curDoc()->database();
            DrawEntities(EntitiesInDrawOrder(database, database.modelSpaceId()), OptionsFor(viewport.view),
                         brush.Handler());
        }
        ViewportPicture picture{width, height, {}};
        picture.pixels.reserve(static_cast<size_t>(width) * height);
        for (int y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
            picture.pixels.insert(picture.pixels.end(), row, row + width);
        }
        return picture;
    }
    return std::nullopt;
}
