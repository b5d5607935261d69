#include <gtest/gtest.h>

#include "host/geometry/poly2d.h"

namespace {

using P = AcGePoint3d;

TGGePoly2D Clockwise(TGGePoly2D outline) {
    outline.MakeClockwise();
    return outline;
}

TEST(Poly2D, AreaWithArcsHoldsFarFromTheOriginAndReversed) {
    TGGePoly2D shape = TGGePoly2D::FromNodes({{{0, 0}}, {{10, 0}, kPi}, {{10, 10}}, {{0, 10}}});
    shape.TransformBy(AcGeMatrix3d::translation({1e9, 1e9}));
    EXPECT_NEAR(shape.PathArea(), 100 + 12.5 * kPi, 1e-5);
    shape.Reverse();
    EXPECT_NEAR(shape.PathArea(), -100 - 12.5 * kPi, 1e-5);
    EXPECT_EQ(shape[0], P(1e9, 1e9));
    EXPECT_EQ(shape.GetExtend().maxPoint(), P(1e9 + 15, 1e9 + 10));
}

TEST(Poly2D, CompressKeepsOnlyCorners) {
    TGGePoly2D shape = TGGePoly2D::FromNodes(
        {{{5, 0}}, {{10, 0}}, {{10, 0}, kHalfPi}, {{15, 5}, kHalfPi}, {{10, 10}}, {{0, 0}}, {{5, 0}}}, false);
    shape.Compress();
    EXPECT_TRUE(shape.IsClosed());
    EXPECT_EQ(shape.Points(), TADSGePointList({{10, 0}, {10, 10}, {0, 0}}));
    EXPECT_DOUBLE_EQ(shape.GetBulge(0), kPi);

    TGGePoly2D disc = TGGePoly2D::FromNodes({{{5, 0}, kHalfPi}, {{0, 5}, kHalfPi}, {{-5, 0}, kPi}});
    disc.Compress();
    EXPECT_EQ(disc.Length(), 2);
    EXPECT_NEAR(disc.Area(), 25 * kPi, 1e-9);
}

TEST(Poly2D, SelfIntersection) {
    EXPECT_FALSE(TGGeCircle({0, 0}, 5).AsPoly2D().IsSelfIntersecting());
    EXPECT_FALSE(TGGePoly2D({{0, 0}, {9, 0}, {9, 9}}).IsSelfIntersecting());
    EXPECT_TRUE(TGGePoly2D({{0, 0}, {9, 9}, {9, 0}, {0, 9}}).IsSelfIntersecting());
    EXPECT_TRUE(TGGePoly2D({{0, 0}, {9, 0}, {5, 0}}, false).IsSelfIntersecting());
}

TEST(Offset, GivesTheExpectedAreaOrFails) {
    constexpr double kFails = 0;
    const TGGePoly2D square = Clockwise(TGGeRectAngle({0, 0}, 10, 10).AsPoly2D());
    const TGGePoly2D disc = Clockwise(TGGeCircle({0, 0}, 5).AsPoly2D());
    const TGGePoly2D chamfered({{0, 0}, {0, 20}, {19, 20}, {20, 19}, {20, 0}});
    const TGGePoly2D rounded =
        TGGePoly2D::FromNodes({{{0, 0}}, {{0, 20}}, {{19, 20}, -kHalfPi}, {{20, 19}}, {{20, 0}}});
    const TGGePoly2D slotted({{0, 0}, {0, 10}, {4, 10}, {4, 5}, {6, 5}, {6, 10}, {10, 10}, {10, 0}});
    const TGGePoly2D necked({{0, 0}, {0, 10}, {10, 10}, {10, 1}, {20, 1}, {20, 10}, {30, 10}, {30, 0}});
    const struct {
        const char* name;
        TGGePoly2D outline;
        double distance, area;
    } cases[] = {
        {"grown", square, 1, 144},
        {"shrunk", square, -1, 64},
        {"shrunk to a point", square, -5, kFails},
        {"turned inside out", square, -7, kFails},
        {"far inside out", square, -70, kFails},
        {"disc", disc, 1, 36 * kPi},
        {"disc gone", disc, -6, kFails},
        {"chamfer swallowed", chamfered, -5, 100},
        {"rounding swallowed", rounded, -5, 100},
        {"rounding grown", rounded, 1, 480 + kPi},
        {"slot closed", slotted, 2, 196},
        {"falls in two", necked, -1, kFails},
    };
    for (const auto& c : cases) {
        TGGePoly2D moved = c.outline;
        EXPECT_EQ(moved.Offset(c.distance), c.area != kFails) << c.name;
        EXPECT_NEAR(moved.PathArea(), c.area == kFails ? c.outline.PathArea() : -c.area, 1e-6) << c.name;
    }
}

TEST(Offset, MovesAnOpenPathLeft) {
    TGGePoly2D path({{0, 0, 7}, {10, 0, 7}, {10, 10, 7}}, false);
    ASSERT_TRUE(path.Offset(1));
    EXPECT_EQ(path.Points(), TADSGePointList({{0, 1, 7}, {9, 1, 7}, {9, 10, 7}}));
    path.QuickOffset(-1);
    EXPECT_EQ(path.Points(), TADSGePointList({{0, 0, 7}, {10, 0, 7}, {10, 10, 7}}));
    EXPECT_FALSE(TGGePoly2D({{0, 0}, {10, 0}, {10, 2}, {0, 2}}, false).Offset(3));
}

}  // namespace
