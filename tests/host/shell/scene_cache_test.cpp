// The kept picture of a drawing: after a zoom it is painted from what each entity drew before, and a change must still
// show at once.
#include <gmock/gmock.h>

#include <QImage>

#include "host/db/curves.h"
#include "host/db/database.h"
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

}  // namespace
