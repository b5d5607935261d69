#include "host/db/curves.h"
#include "package/entities/columns/column.h"
#include "package/entities/walls/curtain_wall.h"
#include "support/play_in.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// A wall and a curtain wall, each 240 thick, a 600 square column apart from them and a line across the wall's body.
Drawing PlayInBodies(const std::string& lines) {
    AcDbDatabase plan;
    plan.append(std::make_unique<TDbWall>(TGGeCurveSegment({0, 0}, {6000, 0})));
    auto curtain = std::make_unique<TDbCurtainWall>();
    curtain->SetBaseCurve(TGGeCurveSegment({0, 3000}, {6000, 3000}));
    plan.append(std::move(curtain));
    auto column = std::make_unique<TDbColumn>();
    column->SetOutlinePoly(TGGeRectAngle({3000, 1500}, 600, 600).AsPoly2D());
    plan.append(std::move(column));
    plan.append(std::make_unique<AcDbLine>(AcGePoint3d(4000, -100), AcGePoint3d(4000, 100)));
    return PlayIn(plan, lines);
}

}  // namespace

// The pick box reaches 10 from the point, so each click below is far from every line the entity draws.
TEST(Bodies, AClickBetweenTheFacesPicksTheWallOrColumn) {
    const Drawing d = PlayInBodies("TWallThick|1000,0||360|ERASE|1500,3025|3000,1500||");
    EXPECT_THAT(d.Walls(), ElementsAre(AllOf(With("left", 180), With("right", 180))));
    EXPECT_THAT(d.CurtainWalls(), IsEmpty());
    EXPECT_THAT(d.Columns(), IsEmpty());
}

TEST(Bodies, ALineInsideABodyWinsAndAWindowThereTakesNothing) {
    const Drawing d = PlayInBodies("ERASE|4005,30||ERASE|C|900,-50|1100,50|W|2900,1400|3100,1600||");
    EXPECT_THAT(d.OfType("LINE"), IsEmpty());
    EXPECT_THAT(d.entities, testing::SizeIs(3));
}
