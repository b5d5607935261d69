// The kept picture of a drawing: after a zoom it is painted from what each entity drew before, and a change must still
// show at once.
#include <gmock/gmock.h>

#include <QImage>
#include <QPainter>

#include "host/db/curves.h"
#include "host/db/database.h"
#include "host/db/surfaces.h"
#include "host/db/tables.h"
#include "host/shell/scene_cache.h"
#include "host/ui/paint/primitive_painter.h"

namespace {

constexpr int kSize = 100;

// 10 units a pixel at first, then a zoom to 5 about the same middle.
View ViewOfHeight(double height) {
    View view;
    view.centerX = 0;
    view.centerY = 0;
    view.height = height;
    return view;
}

class Scene : public testing::Test {
protected:
    const QImage& Paint(double height) {
        return cache.Picture(database, Projection(ViewOfHeight(height), kSize, kSize), 1);
    }
    // Whether anything but the background is in the row of pixels.
    static bool RowIsDrawn(const QImage& picture, int row) {
        for (int x = 0; x < kSize; ++x)
            if (picture.pixel(x, row) != (0xFF000000 | kDrawingBackground)) return true;
        return false;
    }

    AcDbDatabase database;
    SceneCache cache;
};

TEST_F(Scene, AnEntityChangedAfterAZoomShowsOnlyWhereItIsNow) {
    const AcDbObjectId line = database.append(std::make_unique<AcDbLine>(AcGePoint3d(-200, 0), AcGePoint3d(200, 0)));
    Paint(1000);
    ASSERT_TRUE(RowIsDrawn(Paint(500), kSize / 2));
    TAcDbObjectPtr<AcDbLine>(line, AcDb::kForWrite)->transformBy(AcGeMatrix3d::translation({0, 100}));
    const QImage& moved = Paint(500);
    EXPECT_FALSE(RowIsDrawn(moved, kSize / 2));
    EXPECT_TRUE(RowIsDrawn(moved, kSize / 2 - 20));
}

TEST_F(Scene, ALayersNewColourShowsAfterAZoom) {
    const AcDbObjectId layer = database.ensureLayer(L"RED", 1);
    auto line = std::make_unique<AcDbLine>(AcGePoint3d(-200, 0), AcGePoint3d(200, 0));
    line->setLayer(layer);
    database.append(std::move(line));
    const QRgb red = Paint(1000).pixel(kSize / 2, kSize / 2);
    TAcDbObjectPtr<AcDbLayerTableRecord>(layer, AcDb::kForWrite)->color = AcCmColor(3);
    EXPECT_NE(Paint(500).pixel(kSize / 2, kSize / 2), red);
}

// A floor plate 10000 by 40000 seen from the south at a grazing angle, and a line 100 below its middle: the plate hides
// the line however far out the view is zoomed, on screen and on paper, and its front edge shows. A change of the model
// shows after a zoom: the line raised over the plate shows.
class HiddenStyle : public testing::Test {
protected:
    HiddenStyle() {
        auto plate = std::make_unique<AcDbFace>();
        plate->corners = {AcGePoint3d(0, 0), AcGePoint3d(10000, 0), AcGePoint3d(10000, 40000), AcGePoint3d(0, 40000)};
        database.append(std::move(plate));
        line =
            database.append(std::make_unique<AcDbLine>(AcGePoint3d(2000, 20000, -100), AcGePoint3d(8000, 20000, -100)));
    }

    static View Seen(double height) {
        View view;
        view.direction = AcGeVector3d(0, -1, 0.1);
        view.style = VisualStyle::Hidden;
        view.height = height;
        const AcGePoint3d middle = view.WorldToDisplay() * AcGePoint3d(5000, 20000, 0);
        view.centerX = middle.x;
        view.centerY = middle.y;
        return view;
    }

    // The pixels that are drawn along the middle of the line from one world point to another.
    static int DrawnAlong(const QImage& picture, const Projection& projection, const AcGePoint3d& from,
                          const AcGePoint3d& to, QRgb background) {
        int drawn = 0;
        for (double t = 0.25; t <= 0.75; t += 0.01) {
            const AcGePoint3d pixel = projection.ToPixels(from + (to - from) * t);
            drawn += picture.pixel(static_cast<int>(pixel.x), static_cast<int>(pixel.y)) != background;
        }
        return drawn;
    }

    AcDbDatabase database;
    AcDbObjectId line;
    SceneCache cache;
    static constexpr int kPixels = 200;
};

TEST_F(HiddenStyle, ALineJustBelowAFloorStaysHiddenAtEveryZoomOnScreenAndOnPaper) {
    const QRgb background = 0xFF000000 | kDrawingBackground;
    const AcGePoint3d below(2000, 20000, -100), belowEnd(8000, 20000, -100);
    for (const double height : {12000.0, 48000.0, 120000.0}) {
        SCOPED_TRACE(height);
        const Projection projection(Seen(height), kPixels, kPixels);
        const QImage& screen = cache.Picture(database, projection, 1);
        EXPECT_EQ(DrawnAlong(screen, projection, below, belowEnd, background), 0);
        EXPECT_GT(DrawnAlong(screen, projection, AcGePoint3d(0, 0), AcGePoint3d(10000, 0), background), 40);

        QImage paper(kPixels, kPixels, QImage::Format_RGB32);
        paper.fill(Qt::white);
        {
            QPainter painter(&paper);
            PrimitivePainter brush(painter, projection, {.background = 0xFFFFFF, .pixelsPerDot = 1});
            DrawEntities(database.entities(), OptionsFor(projection.GetView()), brush.Handler());
        }
        EXPECT_EQ(DrawnAlong(paper, projection, below, belowEnd, 0xFFFFFFFF), 0);
    }
    TAcDbObjectPtr<AcDbLine>(line, AcDb::kForWrite)->transformBy(AcGeMatrix3d::translation({0, 0, 200}));
    const Projection projection(Seen(48000), kPixels, kPixels);
    EXPECT_GT(DrawnAlong(cache.Picture(database, projection, 1), projection, below + AcGeVector3d(0, 0, 200),
                         belowEnd + AcGeVector3d(0, 0, 200), background),
              40);
}

}  // namespace
