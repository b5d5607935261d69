#include <gtest/gtest.h>

#include "host/base/status.h"
#include "host/geometry/path_split.h"

namespace {

using P = AcGePoint3d;

// A square of side 10 with a half circle bulging out of its top, anticlockwise from the origin.
TGGePoly2D Shape() {
    return TGGePoly2D::FromNodes({{{0, 0}}, {{10, 0}}, {{10, 10}, kPi}, {{0, 10}}});
}

TEST(PathSplit, AClosedPathGivesBothWaysRoundAndKeepsItsArcs) {
    TGGePoly2D first;
    TGGePoly2D second;
    ASSERT_EQ(KyvExport2::SplitPoly2D(Shape(), P(5, 0), P(0, 5), first, second), RTNORM);
    EXPECT_NEAR(first.GetLength(), 5 + 10 + 5 * kPi + 5, 1e-9);
    EXPECT_NEAR(second.GetLength(), 10, 1e-9);
    EXPECT_EQ(first[0], P(5, 0));
    EXPECT_EQ(first.Nodes().back().point, P(0, 5));
    EXPECT_TRUE(first.HasArcSegment());
    EXPECT_FALSE(second.HasArcSegment());

    // Two points on one edge, the second before the first: the first piece goes all the way round.
    ASSERT_EQ(KyvExport2::SplitPoly2D(Shape(), P(8, 0), P(2, 0), first, second), RTNORM);
    EXPECT_NEAR(second.GetLength(), 6, 1e-9);
    EXPECT_NEAR(first.GetLength(), 30 + 5 * kPi - 6, 1e-9);
}

TEST(PathSplit, AnOpenPathGivesTheStretchBetweenAndRefusesPointsOffIt) {
    TGGePoly2D path({P(0, 0), P(10, 0), P(10, 10)}, false);
    TGGePoly2D first;
    TGGePoly2D second;
    ASSERT_EQ(KyvExport2::SplitPoly2D(path, P(5, 0), P(10, 5), first, second), RTNORM);
    EXPECT_NEAR(first.GetLength(), 10, 1e-9);
    EXPECT_TRUE(second.IsEmpty());
    EXPECT_EQ(KyvExport2::SplitPoly2D(path, P(10, 5), P(5, 0), first, second), RTERROR);
    EXPECT_EQ(KyvExport2::SplitPoly2D(path, P(5, 1), P(10, 5), first, second), RTERROR);
}

}  // namespace
