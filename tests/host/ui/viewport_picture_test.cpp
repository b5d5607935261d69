// A viewport's picture for a command, and its pixels against the world, with no display.
#include <gmock/gmock.h>

#include "host/db/curves.h"
#include "host/ui/paint/primitive_painter.h"
#include "host/ui/paint/viewport_picture.h"
#include "support/editor_fixture.h"

namespace {

TEST_F(Editor, AViewportsPictureShowsWhatItsPixelsSee) {
    // The line lies on the ground along the y axis, and its midpoint (0, 4000, 0) is the second
    // point given to LookFrom below.
    acdbCurDwg()->append(std::make_unique<AcDbLine>(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 8000, 0)));
    SetDrawingAreaSize(600, 400);
    View& view = curDoc()->layout.Current().view;
    view.LookFrom({6000, -9000, 3000}, {0, 4000, 0}, 35);
    const int number = curDoc()->layout.Current().number;

    const auto picture = PictureOfViewport(number);
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width, 600);
    ASSERT_EQ(picture->height, 400);
    const auto painted = [&](const AcGePoint3d& pixel) {
        // The fraction is cut off to find the pixel's row and column, and the mask drops the top
        // byte so that colour alone is compared. The pixel must lie inside the picture, since the
        // index is not checked.
        const int x = static_cast<int>(pixel.x), y = static_cast<int>(pixel.y);
        return (picture->pixels[y * picture->width + x] & 0xFFFFFF) != kDrawingBackground;
    };
    const auto onLine = WorldToViewportPixel(number, {0, 2000, 0});
    // Level with the first point but 3000 to its side, where nothing is drawn.
    const auto beside = WorldToViewportPixel(number, {3000, 2000, 0});
    ASSERT_TRUE(onLine && beside);
    EXPECT_TRUE(painted(*onLine));
    EXPECT_FALSE(painted(*beside));

    // The pixel goes back with its fraction, which the tight tolerance needs.
    const auto back = ViewportPixelToWorld(number, onLine->x, onLine->y);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->isEqualTo({0, 2000, 0}, 1e-6));
    EXPECT_FALSE(PictureOfViewport(number + 1));
    EXPECT_FALSE(WorldToViewportPixel(number + 1, {}));
}

}  // namespace
