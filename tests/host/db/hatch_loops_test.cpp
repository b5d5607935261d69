/*
 * Checks that a hatch keeps its loops and their types in step while loops are assigned, appended
 * and removed, with the area as a second witness.
 */
#include <gmock/gmock.h>

#include "host/db/draw.h"
#include "host/db/surfaces.h"

namespace {

Path Square(double x, double y, double side) {
    return ToPath(std::vector<AcGePoint3d>{{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}});
}

}  // namespace

TEST(HatchLoops, KnowTheirTypeAndComeOffOneByOne) {
    AcDbHatch hatch;
    // Assigned directly, the loop brings no type and is reported as external; appending typed
    // loops must not change that.
    hatch.loops = {Square(0, 0, 1000)};
    EXPECT_EQ(hatch.loopTypeAt(0), AcDbHatch::kExternal | AcDbHatch::kPolyline);
    hatch.appendLoop(AcDbHatch::kOutermost, Square(100, 100, 200));
    hatch.appendLoop(AcDbHatch::kOutermost, Square(500, 500, 200));
    EXPECT_EQ(hatch.numLoops(), 3);
    EXPECT_EQ(hatch.loopTypeAt(0), AcDbHatch::kExternal | AcDbHatch::kPolyline);
    EXPECT_EQ(hatch.loopTypeAt(2), AcDbHatch::kOutermost | AcDbHatch::kPolyline);
    EXPECT_NEAR(hatch.getArea(), 1000.0 * 1000 - 2 * 200 * 200, 1e-6);

    EXPECT_FALSE(hatch.removeLoopAt(3));
    // The third loop moves down to index 1 and has to bring its type along.
    EXPECT_TRUE(hatch.removeLoopAt(1));
    EXPECT_EQ(hatch.numLoops(), 2);
    EXPECT_EQ(hatch.loops[1][0].point, AcGePoint3d(500, 500));
    EXPECT_EQ(hatch.loopTypeAt(1), AcDbHatch::kOutermost | AcDbHatch::kPolyline);
    EXPECT_NEAR(hatch.getArea(), 1000.0 * 1000 - 200 * 200, 1e-6);

    EXPECT_FALSE(hatch.associative());
    hatch.setAssociative(true);
    EXPECT_TRUE(hatch.associative());
}
