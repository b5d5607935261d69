#include <gmock/gmock.h>

#include "host/geometry/convex_hull.h"

namespace {

using P = AcGePoint3d;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

TEST(ConvexHull, InnerPointsAndPointsOnEdgesAreLeftOut) {
    // A 4 by 2 box with its centre, a point on its lower edge and a corner given twice; heights are dropped.
    const std::vector<P> hull = ConvexHull2d({{4, 2, 5}, {2, 1}, {0, 0}, {2, 0}, {4, 0}, {0, 2}, {4, 2}, {1, 1.5, -3}});
    EXPECT_THAT(hull, ElementsAre(P(0, 0), P(4, 0), P(4, 2), P(0, 2)));
}

TEST(ConvexHull, PointsThatEncloseNoAreaGiveFewerThanThreeCorners) {
    EXPECT_THAT(ConvexHull2d({}), IsEmpty());
    EXPECT_THAT(ConvexHull2d({{0, 0}, {1, 1}, {2, 2}, {3, 3}}), SizeIs(2));
}

}  // namespace
