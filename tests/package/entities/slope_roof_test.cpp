#include <numbers>

#include "package/entities/roofs/slope_roof.h"

namespace {

constexpr double k45 = std::numbers::pi / 4;

// A clockwise 10000 by 6000 rectangle at elevation 0, its edges: 0 the west, 1 the north, 2 the east, 3 the south.
TSlopeRoof Hip() {
    TSlopeRoof roof;
    roof.InitEqualSlope(TGGePoly2D({{0, 0}, {0, 6000}, {10000, 6000}, {10000, 0}}), k45);
    return roof;
}

// The plan line at the roof's top, as drawn.
std::pair<AcGePoint3d, AcGePoint3d> Ridge(const TSlopeRoof& roof) {
    std::pair<AcGePoint3d, AcGePoint3d> ridge{{0, 0, -1e300}, {}};
    for (const auto& [from, to] : roof.InnerEdges())
        if (std::min(from.z, to.z) > std::min(ridge.first.z, ridge.second.z)) ridge = {from, to};
    if (ridge.second.x < ridge.first.x) std::swap(ridge.first, ridge.second);
    return ridge;
}

void ExpectRidge(const TSlopeRoof& roof, double x1, double x2, double y, double z) {
    const auto [from, to] = Ridge(roof);
    EXPECT_NEAR(from.x, x1, 1e-6);
    EXPECT_NEAR(to.x, x2, 1e-6);
    EXPECT_NEAR(from.y, y, 1e-6);
    EXPECT_NEAR(to.y, y, 1e-6);
    EXPECT_NEAR(from.z, z, 1e-6);
    EXPECT_NEAR(to.z, z, 1e-6);
}

}  // namespace

// The faces and plan lines are built once and kept: every change of the outline or the angles must be seen.
TEST(SlopeRoofData, TheDrawnRidgeFollowsEveryChange) {
    TSlopeRoof roof = Hip();
    ExpectRidge(roof, 3000, 7000, 3000, 3000);
    const TSlopeRoof before = roof;

    roof.SetSlopeAngle(0, std::numbers::pi / 2);  // the west end becomes a gable
    ExpectRidge(roof, 0, 7000, 3000, 3000);
    ExpectRidge(before, 3000, 7000, 3000, 3000);  // a copy keeps its own

    roof.SetElevation(1000);
    ExpectRidge(roof, 0, 7000, 3000, 4000);

    TSlopeRoof moved = before;
    TDbSlopeRoof entity;
    entity.SetRoofData(moved);
    entity.transformBy(AcGeMatrix3d::translation({500, 200, 0}));
    ExpectRidge(entity.RoofData(), 3500, 7500, 3200, 3000);

    entity.SetRoofData(roof);
    ExpectRidge(entity.RoofData(), 0, 7000, 3000, 4000);
}
