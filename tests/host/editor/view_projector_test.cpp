// Perspective, clip planes and the way from pixels back to the world.
#include <gmock/gmock.h>

#include "host/editor/view.h"

namespace {

// Looking along +Y from 10 m in front of the target, a 50 mm lens: 24 mm of film see 4.8 m at the target.
View Perspective() {
    View view;
    view.LookFrom({0, -10000, 1000}, {0, 0, 1000}, 50);
    return view;
}

TEST(ViewProjector, PerspectiveDrawsWhatIsFartherSmaller) {
    const ViewProjector projector(Perspective(), 480, 480);
    EXPECT_NEAR(projector.Scale(), 0.1, 1e-12);
    const AcGePoint3d middle = projector.ToPixels({0, 0, 1000});
    EXPECT_NEAR(middle.x, 240, 1e-9);
    EXPECT_NEAR(middle.y, 240, 1e-9);
    // A metre to the right and up, on the target's plane and twice as far away.
    const AcGePoint3d near = projector.ToPixels({1000, 0, 2000});
    EXPECT_NEAR(near.x, 340, 1e-9);
    EXPECT_NEAR(near.y, 140, 1e-9);
    const AcGePoint3d far = projector.ToPixels({1000, 10000, 2000});
    EXPECT_NEAR(far.x, 290, 1e-9);
    EXPECT_NEAR(far.y, 190, 1e-9);
    EXPECT_GT(near.z, far.z) << "nearer is deeper";
    // Nearness is linear across the picture of a flat face: the middle of a receding line lies between its ends.
    const AcGePoint3d between = projector.ToPixels({1000, 5000, 2000});
    const double share = (between.x - near.x) / (far.x - near.x);
    EXPECT_NEAR(between.z, near.z + (far.z - near.z) * share, 1e-9);
}

TEST(ViewProjector, PixelsGoBackToTheWorldOnAPlane) {
    for (const bool perspective : {false, true}) {
        View view = Perspective();
        if (!perspective) view.mode = 0;
        const ViewProjector projector(view, 640, 480);
        for (const AcGePoint3d point : {AcGePoint3d(1234, 0, 0), AcGePoint3d(-300, 0, 5678)}) {
            const AcGePoint3d pixel = projector.ToPixels(point);
            const auto back = projector.ToWorld(pixel.x, pixel.y, {0, 0, 0}, {0, 1, 0});
            ASSERT_TRUE(back);
            EXPECT_TRUE(back->isEqualTo(point, 1e-6)) << perspective << " " << back->x << "," << back->y;
        }
        // The line of sight runs along a plane that holds it.
        EXPECT_FALSE(projector.ToWorld(320, 240, {0, 0, 1000}, {0, 0, 1}));
    }
}

TEST(ViewProjector, ClipPlanesAndTheEyeCutLinesAndFaces) {
    View view = Perspective();
    view.mode |= kViewFrontClip | kViewFrontClipAway | kViewBackClip;
    view.frontClip = 2000;  // two metres in front of the target
    view.backClip = -3000;  // three behind it
    const ViewProjector projector(view, 480, 480);
    ASSERT_TRUE(projector.Clips());

    // Along the line of sight, from behind the eye to far beyond the target.
    AcGePoint3d from(0, -20000, 0), to(0, 20000, 0);
    ASSERT_TRUE(projector.ClipSegment(from, to));
    EXPECT_NEAR(from.y, -2000, 1e-6);
    EXPECT_NEAR(to.y, 3000, 1e-6);
    AcGePoint3d before(0, -9000, 0), alsoBefore(5, -8000, 0);
    EXPECT_FALSE(projector.ClipSegment(before, alsoBefore));

    // A floor through all of it keeps the part between the planes.
    const auto floor = projector.ClipRing({{-5000, -20000}, {5000, -20000}, {5000, 20000}, {-5000, 20000}});
    ASSERT_FALSE(floor.empty());
    double low = 1e9, high = -1e9;
    for (const auto& corner : floor)
        low = std::min(low, corner.y), high = std::max(high, corner.y);
    EXPECT_NEAR(low, -2000, 1e-6);
    EXPECT_NEAR(high, 3000, 1e-6);
    EXPECT_TRUE(projector.ClipRing({{0, 9000}, {10, 9000}, {10, 9000, 10}}).empty());

    // Without clip planes, a perspective view still leaves out what lies behind the eye.
    const ViewProjector open(Perspective(), 480, 480);
    AcGePoint3d behind(0, -30000, 0), ahead(0, 0, 0);
    ASSERT_TRUE(open.ClipSegment(behind, ahead));
    EXPECT_GT(behind.y, -10000);
    EXPECT_LT(behind.y, -9980);
}

}  // namespace
