#include "module/walls/building_outline.h"

#include <cmath>

#include "package/entities/openings/placement.h"
#include "package/entities/walls/wall.h"
#include "support/editor_fixture.h"
#include "support/script.h"

namespace {

class BuildingOutline : public Editor {
protected:
    // Returns the south wall.
    static AcDbObjectId House(double x) {
        const AcDbObjectId before = acdbEntLast();
        for (const TGGeCurveSegment& side : TGGeRectAngle({x, 0}, AcGePoint3d(x + 6000, 4000)).AsPoly2D().Segments())
            AddToMSpace(std::make_unique<TDbWall>(side));
        return acdbCurDwg()->entitiesAfter(before).front();
    }

    std::vector<const AcDbPolyline*> Outline(const CString& answers) {
        Type(answers);
        RunAsCommand(L"TEST", [] { BuildBuildingOutline(SelectAll(), {.lineWidth = 50, .marksEntrances = true}); });
        return EntitiesOf<AcDbPolyline>(acdbCurDwg()->entities());
    }
};

TEST_F(BuildingOutline, IsPlacedWithAMarkBeforeEachOuterDoor) {
    auto door = std::make_unique<TDbOpening>();
    door->position = {2000, 0};
    AddOpeningToWall(House(0), std::move(door));
    const auto lines = Outline(L"-120,9880");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NEAR(lines[0]->getArea(), 6240 * 4240, 1e-3);
    EXPECT_EQ(lines[1]->startPoint(), AcGePoint3d(2000, 10000 - 120 - 600));
    EXPECT_EQ(lines[1]->endPoint(), AcGePoint3d(2000, 10000 - 120 - 900));
}

TEST_F(BuildingOutline, RefusesTwoBuildings) {
    House(0);
    House(9000);
    EXPECT_TRUE(Outline(L"0,0").empty());
    EXPECT_THAT(transcript, testing::HasSubstr("无法生成建筑轮廓线"));
}

// A house of 240 walls with an inner wall at x = 3000. Below: a door at 1500 and a window at 4500; above: a door with a
// window at 1500 and a mother-son door at 4500; a door in the inner wall; a balcony before the left wall whose outer
// edge has lost its rail, so that its rails run along its two short edges.
const std::string kHouse =
    "TWALL|:set 5109 120|:set 5110 120|0,0|6000,0|6000,4000|0,4000|C|3000,0|3000,4000||"
    "TOpening|:click 32842|:set 1090 900|:click 32817|1500,50|3050,2000||"
    "TOpening|:click 32843|:set 1090 900|:click 32817|4500,50||"
    "TOpening|:click 32844|:click 32817|1500,3950||"
    "TOpening|:click 32845|:click 32817|4500,3950||"
    "TBalcony|-120,1000|-120,3000||TRailingSwitch|-800,2000|-1620,2000||";
const std::string kOutline = "TBuildOutLine|:set 40206 50|:check 40208 on|:check 40207 on|ALL||";

auto Vertices(const Json& polyline) {
    return polyline["vertices"].Items();
}

auto HasVertex(double x, double y, double startWidth, double endWidth) {
    return AllOf(With("x", x), With("y", y), With("startWidth", startWidth), With("endWidth", endWidth));
}

TEST(BuildingOutlineCommand, MarksOnlyOuterDoorsAndJoinsTheRailedEdgesOfABalcony) {
    const Drawing d = Play(kHouse + kOutline + "-120,-120|");
    const Entities lines = d.OfType("LWPOLYLINE");
    ASSERT_THAT(lines, SizeIs(4));
    EXPECT_THAT(lines[0]["outline"].Items(), UnorderedElementsAre(IsPoint(-120, -120), IsPoint(6120, -120),
                                                                  IsPoint(6120, 4120), IsPoint(-120, 4120)));
    EXPECT_THAT(Vertices(lines[0]), Each(AllOf(With("startWidth", 50), With("endWidth", 50))));
    // A wedge 300 long, 600 before the outline, that points at the building.
    EXPECT_THAT(lines[1], With("layer", "DIM_OTHER"));
    EXPECT_THAT(Vertices(lines[1]), ElementsAre(HasVertex(1500, -720, 0, 600), HasVertex(1500, -1020, 0, 0)));
    EXPECT_THAT(Vertices(lines[2]), ElementsAre(HasVertex(4500, 4720, 0, 600), HasVertex(4500, 5020, 0, 0)));
    EXPECT_THAT(lines[3]["outline"].Items(),
                ElementsAre(IsPoint(-120, 1000), IsPoint(-1620, 1000), IsPoint(-120, 3000)));
}

TEST(BuildingOutlineCommand, CancellingTheDragTakesEverythingAway) {
    const Desk desk;
    const Drawing d = desk.Play(kHouse + ":dump before.json|" + kOutline + ":esc|");
    // The search has marked the outer walls, which stays.
    EXPECT_THAT(d.OfType("LWPOLYLINE"), IsEmpty());
    EXPECT_EQ(d.entities.size(), desk.Dump("before.json").entities.size());
}

// The arc wall runs round 4500,2000 with radius 2500, so its outer face has radius 2620 and meets the outer faces of
// the straight walls 2120 from the centre line.
TEST(BuildingOutlineCommand, AnArcWallGivesABulgedEdge) {
    const Drawing d = Play("TWALL|:set 5109 120|:set 5110 120|0,0|6000,0|A|6000,4000|7000,2000|L|0,4000|C||" +
                           std::string("TBuildOutLine|ALL||-120,-120|"));
    const double included = 2 * std::asin(2120.0 / 2620);
    const double x = 4500 + std::sqrt(2620.0 * 2620 - 2120 * 2120);
    const Entities lines = d.OfType("LWPOLYLINE");
    ASSERT_THAT(lines, SizeIs(1));
    EXPECT_THAT(lines[0]["outline"].Items(), ElementsAre(IsPoint(x, -120, 0), IsPoint(-120, -120, 0),
                                                         IsPoint(-120, 4120, 0), IsPoint(x, 4120, -included)));
    EXPECT_THAT(Vertices(lines[0]).back(), With("bulge", -std::tan(included / 4)));
}

}  // namespace
