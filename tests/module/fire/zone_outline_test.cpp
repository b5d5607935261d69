// Chaining the walls' pieces into a compartment's outline, against areas worked out by hand.
#include <gmock/gmock.h>

#include <numbers>

#include "module/fire/zone_outline.h"

namespace {

constexpr double kQuarter = std::numbers::pi / 2;

ZonePiece Piece(double x1, double y1, double x2, double y2, double bulge = 0) {
    return {{x1, y1}, {x2, y2}, bulge};
}

bool Nowhere(const AcGePoint3d&) {
    return false;
}

std::vector<std::pair<double, double>> Corners(const TGGePoly2D& outline) {
    std::vector<std::pair<double, double>> corners;
    for (int i = 0; i < outline.Length(); ++i)
        corners.emplace_back(outline[i].x, outline[i].y);
    return corners;
}

TEST(ZoneOutline, PiecesInAnyOrderAndDirectionMeetAtTheirLinesCrossings) {
    // Short of the corners, one reversed, and the first corner at the origin.
    const auto outline = ChainZonePieces(
        {Piece(200, 0, 9000, 0), Piece(0, 7500, 0, 300), Piece(10000, 500, 10000, 8000), Piece(9500, 8000, 400, 8000)},
        1, Nowhere);
    ASSERT_TRUE(outline);
    EXPECT_NEAR(outline->Area(), 80e6, 1e-3);
    EXPECT_THAT(Corners(*outline), testing::UnorderedElementsAre(testing::Pair(0, 0), testing::Pair(10000, 0),
                                                                 testing::Pair(10000, 8000), testing::Pair(0, 8000)));
}

TEST(ZoneOutline, AReversedArcKeepsItsSideAndAStepBetweenParallelsGoesAcross) {
    // The top is an arc drawn from left to right, bulging down into the room by a quarter turn: the segment of
    // r = 10000 / (2 sin 45°) cut off is r² / 2 × (π/2 − 1) = 14.27 m².
    const double radius = 10000 / (2 * std::sin(kQuarter / 2));
    const double segment = radius * radius / 2 * (kQuarter - 1);
    const auto arched = ChainZonePieces({Piece(0, 0, 10000, 0), Piece(10000, 0, 10000, 8000),
                                         Piece(0, 8000, 10000, 8000, kQuarter), Piece(0, 8000, 0, 0)},
                                        1, Nowhere);
    ASSERT_TRUE(arched);
    EXPECT_NEAR(arched->Area(), 80e6 - segment, 1);

    // An interior wall's centre line at y = 0 meets an exterior face at y = -120.
    const auto stepped =
        ChainZonePieces({Piece(0, 0, 5000, 0), Piece(5000, -120, 10000, -120), Piece(10000, -120, 10000, 8000),
                         Piece(10000, 8000, 0, 8000), Piece(0, 8000, 0, 0)},
                        1, Nowhere);
    ASSERT_TRUE(stepped);
    EXPECT_NEAR(stepped->Area(), 80e6 + 5000 * 120, 1e-3);
    EXPECT_EQ(stepped->Length(), 6);
}

TEST(ZoneOutline, AnArcAfterAGapIsJoinedByItsStartNotByACrossing) {
    // The arc on top begins 100 above the right side's end: its start is appended, and the right side, now collinear
    // with the gap, loses its node at 10000,8000.
    const auto outline = ChainZonePieces({Piece(0, 0, 10000, 0), Piece(10000, 0, 10000, 8000),
                                          Piece(10000, 8100, 0, 8100, -kQuarter), Piece(0, 8100, 0, 0)},
                                         1, Nowhere);
    ASSERT_TRUE(outline);
    EXPECT_THAT(Corners(*outline), testing::ElementsAre(testing::Pair(0, 0), testing::Pair(10000, 0),
                                                        testing::Pair(10000, 8100), testing::Pair(0, 8100)));
    EXPECT_DOUBLE_EQ(outline->GetBulge(2), -kQuarter);
}

TEST(ZoneOutline, ACornerInsideACompartmentAlreadyDrawnIsCutOff) {
    // The crossing at 10000,0 lies in another compartment: the corner turns inside at 9000,1000 instead.
    const auto inOther = [](const AcGePoint3d& point) { return point.Distance2d({10000, 0}) < 1; };
    const auto outline = ChainZonePieces(
        {Piece(0, 0, 9000, 0), Piece(10000, 1000, 10000, 8000), Piece(10000, 8000, 0, 8000), Piece(0, 8000, 0, 0)}, 1,
        inOther);
    ASSERT_TRUE(outline);
    EXPECT_NEAR(outline->Area(), 80e6 - 1000 * 1000, 1e-3);
    EXPECT_THAT(Corners(*outline),
                testing::Contains(testing::Pair(testing::DoubleNear(9000, 1e-6), testing::DoubleNear(1000, 1e-6))));
}

TEST(ZoneOutline, PiecesShorterThan50mmGoAndNothingLeftIsNoOutline) {
    EXPECT_FALSE(ChainZonePieces({Piece(0, 0, 40, 0), Piece(40, 0, 40, 30)}, 1, Nowhere));
    // In a metre drawing the same figures are metres.
    EXPECT_TRUE(ChainZonePieces({Piece(0, 0, 10, 0), Piece(10, 0, 10, 8), Piece(10, 8, 0, 8), Piece(0, 8, 0, 0)}, 0.001,
                                Nowhere));
}

}  // namespace
