// Object snaps in a 3D view of building objects, whose bodies stand far above their plans.
#include <gmock/gmock.h>

#include "host/db/database.h"
#include "host/db/object_ptr.h"
#include "host/editor/document.h"
#include "host/editor/osnap.h"
#include "host/editor/sysvars.h"
#include "host/editor/view.h"
#include "program/bench.h"

namespace {

int Count(const wchar_t* dxfName) {
    int count = 0;
    for (const AcDbObjectId id : acdbCurDwg()->entities())
        if (const TAcDbObjectPtr<AcDbEntity> entity(id); entity && entity->isA()->dxfName() == dxfName) ++count;
    return count;
}

// The flats with a stair in the stair hall and a roof of four slopes over the walls, seen from the south-west, in
// parallel and in perspective: at pointers all over the picture, asking only the objects whose boxes are seen near
// finds what drawing every object finds.
TEST(SpaceSnaps, FindTheSameOverWallsAStairAndARoofAsTheWalkOverEveryObject) {
    RunOnBench([](Bench& bench) {
        bench.OpenApartment();
        bench.Play(L"TRStair|8000,5000|:esc|TRoflna|ALL||600|");
        // The roof is raised over the roof line, picked at a corner.
        const auto corners = TAcDbObjectPtr<AcDbEntity>(acdbCurDwg()->entities().back())->getGripPoints();
        ASSERT_FALSE(corners.empty());
        bench.Play(Format(L"TSlopeRoof2|%g,%g|30|3000|", corners[0].x, corners[0].y));
        ASSERT_EQ(Count(L"KYV_RECTSTAIR"), 1);
        ASSERT_EQ(Count(L"KYV_SLOPEROOF"), 1);
        const int modes = kOsnapEnd | kOsnapMid | kOsnapCenter | kOsnapIntersection | kOsnapInsertion | kOsnapNearest;
        bench.Play(L"VPOINT|-1,-1,1|");
        for (const char* view : {"parallel", "perspective"}) {
            if (view == std::string("perspective"))
                CurrentView().LookFrom({-8000, -12000, 9000}, {9000, 5000, 1500}, 35);
            const ViewProjector projector(CurrentView(), ViewportPixels().x, ViewportPixels().y);
            const double aperture = 5 * PixelSize();
            int found = 0, exact = 0;
            // Every 97 pixels across and down, and a third of a pixel off the grid of the picture.
            for (double x = 0.3; x < projector.Width(); x += 97)
                for (double y = 0.3; y < projector.Height(); y += 97) {
                    const auto pointer = projector.ToWorld(x, y, CurrentView().target, CurrentView().direction);
                    if (!pointer) continue;
                    const auto near = FindObjectSnap(*pointer, modes, aperture);
                    const auto every = FindObjectSnap(*pointer, modes, aperture, nullptr, {}, SpaceWalk::Every);
                    ASSERT_EQ(near.has_value(), every.has_value()) << view << x << "," << y;
                    if (!near) continue;
                    ASSERT_EQ(near->point, every->point) << view << x << "," << y;
                    ASSERT_EQ(near->glyph, every->glyph) << view << x << "," << y;
                    ++found;
                    if (near->glyph != kOsnapNearest) ++exact;
                }
            EXPECT_GT(found, 15) << view;
            EXPECT_GT(exact, 5) << view;
        }
    });
}

}  // namespace
