#include "module/fire/evacuation_routes.h"

#include <gmock/gmock.h>

#include "module/fire/room_paths.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TGGePoly2D Outline(const std::vector<AcGePoint3d>& corners) {
    return TGGePoly2D(corners);
}

// An L: the notch is x > 3000, y > 3000.
const TGGePoly2D kL = Outline({{0, 0}, {6000, 0}, {6000, 3000}, {3000, 3000}, {3000, 6000}, {0, 6000}});
const TGGePoly2D kRoom = Outline({{0, 0}, {0, 4000}, {6000, 4000}, {6000, 0}});  // clockwise, as rooms keep them

testing::Matcher<const AcGePoint3d&> Near(double x, double y) {
    return testing::AllOf(testing::Field(&AcGePoint3d::x, testing::DoubleNear(x, 0.01)),
                          testing::Field(&AcGePoint3d::y, testing::DoubleNear(y, 0.01)));
}

std::vector<AcGePoint3d> Points(const std::optional<TGGePoly2D>& path) {
    return path ? std::vector<AcGePoint3d>(path->Points()) : std::vector<AcGePoint3d>{};
}

// A door of 900 in a wall along `angle`, its middle on the wall's base line.
DoorPlace Door(double x, double y, double angle) {
    const AcGeVector3d half = AcGeVector3d::FromAngle(angle) * 450;
    return {{x, y}, AcGePoint3d(x, y) - half, AcGePoint3d(x, y) + half};
}

TEST(EvacuationRoutes, CornersSeenThroughTheNotchAreReachedByTheInnerCorner) {
    const AcGePoint3d door(6000, 1500);
    const VisibilityTable table(kL, door);
    EXPECT_TRUE(table.Sees(6, 3));   // the inner corner
    EXPECT_FALSE(table.Sees(6, 5));  // the far corner, across the notch
    EXPECT_FALSE(table.Sees(5, 2));  // a chord through the notch
    EXPECT_TRUE(table.Sees(4, 3));   // along a side
    EXPECT_TRUE(table.Sees(5, 0));

    const std::vector<EvacuationRoute> routes = FindShortestRoutes(table, kL, door);
    ASSERT_EQ(routes.size(), 6u);
    // |door (3000,3000)| = 3354.10, and 4242.64 on to (0,6000).
    EXPECT_THAT(routes.back().indices, ElementsAre(6, 3, 5));
    EXPECT_NEAR(routes.back().length, 3354.102 + 4242.641, 0.01);
    // Nearest first: (6000,0) and (6000,3000) are both 1500 away, and the lower index goes first.
    EXPECT_THAT(routes[0].indices, ElementsAre(6, 1));
    EXPECT_THAT(routes[1].indices, ElementsAre(6, 2));
}

TEST(EvacuationRoutes, APointOutsideTheRoomSeesNothing) {
    EXPECT_THAT(FindShortestRoutes(VisibilityTable(kL, {5000, 5000}), kL, {5000, 5000}), IsEmpty());
    // Its feet on the sides' lines all fall outside the room too.
    EXPECT_EQ(GetNearestBoundaryPoint(kL, {9000, 9000}), std::nullopt);
}

TEST(EvacuationRoutes, TheNearestBoundaryPointMayLieOnTheClosingSide) {
    // The closing side runs from (6000,0) to (0,0); the door's foot on every other side falls outside.
    const TGGePoly2D wedge = Outline({{0, 0}, {3000, 300}, {6000, 0}});
    EXPECT_THAT(*GetNearestBoundaryPoint(wedge, {2000, -120}), Near(2000, 0));
    EXPECT_THAT(*GetNearestBoundaryPoint(kRoom, {1000, -120}), Near(1000, 0));
}

TEST(RoomPaths, OneDoorLeadsToTheFarthestCorner) {
    // In a rectangle the farthest corner is (6000,4000); the path starts by the jamb nearer to it.
    EXPECT_THAT(Points(OneDoorPath(kRoom, Door(1000, -120, 0))), ElementsAre(Near(1450, 0), Near(6000, 4000)));
    // In the L the walk bends at the inner corner; the door is in the right-hand wall, the jambs at y 1050 and 1950.
    EXPECT_THAT(Points(OneDoorPath(kL, Door(6120, 1500, kHalfPi))),
                ElementsAre(Near(6000, 1950), Near(3000, 3000), Near(0, 6000)));
    // A door on the closing side.
    EXPECT_THAT(Points(OneDoorPath(kRoom, Door(5000, -120, 0))), ElementsAre(Near(4550, 0), Near(0, 4000)));
}

TEST(RoomPaths, AnArcWallIsWalkedAsChords) {
    // A half circle of radius 3000 about (3000,3000) on top of a 6000 by 3000 rectangle. Seen from the door at
    // (1000,0) the farthest point of the circle lies at 56.3°; of the chords' ends, 54° is farther than 60°.
    TGGePoly2D room = Outline({{0, 3000}, {0, 0}, {6000, 0}, {6000, 3000}});
    room.SetBulge(3, kPi);
    EXPECT_THAT(Points(OneDoorPath(room.Disperse(30), Door(1000, -120, 0))),
                ElementsAre(Near(1450, 0), Near(3000 + 3000 * std::cos(0.3 * kPi), 3000 + 3000 * std::sin(0.3 * kPi))));
}

TEST(RoomPaths, WithTwoDoorsThePathEndsAtTheSampleFarthestFromItsNearerDoor) {
    // Doors in the bottom wall at 2000 and in the right wall at 3000. The cells are 120 wide; the sample at (60,3900)
    // is 4355.87 from the first door and 6007.8 from the second, and no sample lies farther from its nearer door.
    const auto path = ManyDoorsPath(kRoom, {Door(2000, -120, 0), Door(6120, 3000, kHalfPi)});
    EXPECT_THAT(Points(path), ElementsAre(Near(1550, 0), Near(60, 3900)));
}

TEST(RoomPaths, NoPathWithoutDoorsOrExtent) {
    EXPECT_EQ(ManyDoorsPath(kRoom, {}), std::nullopt);
    EXPECT_EQ(ManyDoorsPath(Outline({{0, 0}, {0, 4000}, {0.04, 4000}, {0.04, 0}}), {Door(0, -120, 0)}), std::nullopt);
}

}  // namespace
