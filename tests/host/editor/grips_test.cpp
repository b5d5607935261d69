// Grips on a selection, dragged through the real program: a click selects, a click on a grip takes it, and the next
// point places it.
#include "support/script.h"

namespace {

// Two walls meeting at (6000, 0), a door in the first with its middle at (2000, 0) and its leaf at x = 1550. The door
// opens to the left of the wall, where its side point lies 240 from the middle; its label is 370 to the right.
constexpr char kCorner[] = "TWALL|0,0|6000,0|6000,4000||:esc|";
constexpr char kDoor[] = "TOpening|2000,0|:esc|:esc|";
constexpr char kPickDoor[] = "1560,500|";

struct Stretch {
    const char* what;
    std::string lines;
    std::string type;
    testing::Matcher<const Entities&> result;
};

void PrintTo(const Stretch& stretch, std::ostream* out) {
    *out << stretch.what;
}

class Grips : public testing::TestWithParam<Stretch> {};

TEST_P(Grips, DragStretchesOrMovesWhatIsSelected) {
    const Drawing d = Play(GetParam().lines);
    EXPECT_THAT(d.OfType(GetParam().type), GetParam().result) << d.transcript;
}

INSTANTIATE_TEST_SUITE_P(
    EachKindOfGrip, Grips,
    testing::Values(
        Stretch{"the end of a wall, which stays joined at the other end", std::string(kCorner) + "3000,0|0,0|-1000,0|",
                "KYV_WALL", ElementsAre(Runs(-1000, 0, 6000, 0), Runs(6000, 0, 6000, 4000))},
        Stretch{"a corner that two selected walls share", std::string(kCorner) + "3000,0|6000,2000|6000,0|7000,-500|",
                "KYV_WALL", ElementsAre(Runs(0, 0, 7000, -500), Runs(7000, -500, 6000, 4000))},
        Stretch{"the middle of a wall, which takes its door along",
                std::string(kCorner) + kDoor + "1000,0|3000,0|3000,-1000|", "KYV_OPENING",
                ElementsAre(IsAt(2000, -1000))},
        // A chord of 6000 with the arc point raised to 3000 above it is a half circle.
        Stretch{"the arc point of an arc wall",
                "TWALL|10000,0|A|16000,0|13000,1500||:esc|13000,1500|13000,1500|13000,3000|", "KYV_WALL",
                ElementsAre(AllOf(Runs(16000, 0, 10000, 0), With("angle", 3.14159265358979)))},
        Stretch{"the middle of a door, which slides along its wall and stays clear of the corner",
                std::string(kCorner) + kDoor + kPickDoor + "2000,0|5900,700|", "KYV_OPENING",
                ElementsAre(AllOf(IsAt(5430, 0), With("width", 900)))},
        Stretch{"a jamb of a door, which widens it from the other jamb",
                std::string(kCorner) + kDoor + kPickDoor + "2450,0|2800,300|", "KYV_OPENING",
                ElementsAre(AllOf(IsAt(2175, 0), With("width", 1250)))},
        // Left and ahead becomes right and ahead.
        Stretch{"the side point of a door, which turns it to the other side of its wall",
                std::string(kCorner) + kDoor + kPickDoor + "2000,240|2000,-800|", "KYV_OPENING",
                ElementsAre(AllOf(IsAt(2000, 0), With("side", 3)))},
        Stretch{"the label of a door, which moves alone",
                std::string(kCorner) + kDoor + kPickDoor + "2000,-370|2500,-1000|", "KYV_OPENING",
                ElementsAre(AllOf(IsAt(2000, 0), With("labelPosition", IsPoint(2500, -1000))))},
        Stretch{
            "the centre of a column", "TInsColu|20000,0||:esc|19700,0|20000,0|21000,500|", "KYV_COLUMN",
            ElementsAre(AllOf(IsAt(21000, 500), HasCorners({{20700, 200}, {20700, 800}, {21300, 800}, {21300, 200}})))},
        Stretch{"the label of a room, which leaves the outline",
                "TWALL|0,0|6000,0|6000,4000|0,4000|C||:esc|TUpdSpace|ALL|||3000,2000|3000,2000|2000,1000|", "KYV_SPACE",
                ElementsAre(AllOf(IsAt(2000, 1000), HasCorners({{120, 120}, {120, 3880}, {5880, 3880}, {5880, 120}})))},
        Stretch{"the end of a line", "LINE|0,0|5000,0||2500,0|5000,0|5000,2000|", "LINE",
                ElementsAre(Runs(0, 0, 5000, 2000))},
        // Through (14000, 0), (12000, 1000) and (10000, 0): radius (2000² + 1000²) / 2000.
        Stretch{"the middle of an arc", "ARC|10000,0|12000,2000|14000,0|12000,2000|12000,2000|12000,1000|", "ARC",
                ElementsAre(AllOf(With("center", IsPoint(12000, -1500)), With("radius", 2500)))},
        Stretch{
            "a vertex of a polyline", "PLINE|0,0|4000,0|4000,4000||2000,0|4000,0|5000,-1000|", "LWPOLYLINE",
            ElementsAre(With("outline", testing::Property(&Json::Items, ElementsAre(IsPoint(0, 0), IsPoint(5000, -1000),
                                                                                    IsPoint(4000, 4000)))))},
        Stretch{"the place of a text", "TEXT|0,0|300|0|hello||100,100|0,0|0,1000|", "TEXT",
                ElementsAre(IsAt(0, 1000))}));

TEST(Grips, EscPutsBackWhatWasDraggedAndUndoTakesBackTheWholeDrag) {
    const std::string drag = std::string(kCorner) + "3000,0|6000,0|:move 7000,1000|";
    EXPECT_THAT(Play(drag + ":esc|").Walls(), ElementsAre(Runs(0, 0, 6000, 0), Runs(6000, 0, 6000, 4000)));
    const Drawing undone = Play(drag + "7000,1000|U|");
    EXPECT_THAT(undone.Walls(), ElementsAre(Runs(0, 0, 6000, 0), Runs(6000, 0, 6000, 4000)));
}

// A wall 3 m up, moved and stretched by grips picked in plan.
TEST(Grips, AWallKeepsItsBaseHeight) {
    const std::string wall = "TWALL|:set 5027 3000|0,0|6000,0||:esc|3000,0|";
    for (const std::string drag : {"3000,0|3000,-1000|", "0,0|-1000,0|"}) {
        const Drawing d = Play(wall + drag);
        EXPECT_THAT(d.Walls(), ElementsAre(With("elevation", 3000))) << drag;
        EXPECT_THAT(d.Walls()[0]["start"][0].Number() + d.Walls()[0]["start"][1].Number(), -1000) << drag;
    }
}

// The door spans 1550 to 2450 of the first wall, whose start is dragged along it.
TEST(Grips, AWallEndStopsShortOfItsOpenings) {
    const std::string start = std::string(kCorner) + kDoor + "3000,0|0,0|";
    const Drawing past = Play(start + "2000,0|");
    EXPECT_THAT(past.transcript, HasSubstr("1 个对象无法拉伸到该点。"));
    EXPECT_THAT(past.Walls(), ElementsAre(Runs(0, 0, 6000, 0), Runs(6000, 0, 6000, 4000)));
    const Drawing clear = Play(start + "1500,0|");
    EXPECT_THAT(clear.Walls(), ElementsAre(Runs(1500, 0, 6000, 0), Runs(6000, 0, 6000, 4000)));
    EXPECT_THAT(clear.OfType("KYV_OPENING"), ElementsAre(AllOf(IsAt(2000, 0), With("width", 900))));
}

// The corner that both walls share is dragged back along the first, towards its door at 4850 to 5750: once the walls
// rejoin, the second wall's half width of 120 is taken from the first's end.
TEST(Grips, ACornerStopsShortOfAnOpeningThatWouldReachIntoTheJoint) {
    // Either wall may be selected first.
    for (const std::string walls : {"3000,0|6000,2000|", "6000,2000|3000,0|"}) {
        const std::string corner = std::string(kCorner) + "TOpening|5300,0|:esc|:esc|" + walls + "6000,0|";
        const Drawing into = Play(corner + "5780,0|");
        EXPECT_THAT(into.transcript, HasSubstr("1 个对象无法拉伸到该点。")) << walls;
        EXPECT_THAT(into.Walls(), ElementsAre(Runs(0, 0, 6000, 0), Runs(6000, 0, 6000, 4000))) << walls;
        const Drawing clear = Play(corner + "5870,0|");
        EXPECT_THAT(clear.Walls(), ElementsAre(Runs(0, 0, 5870, 0), Runs(5870, 0, 6000, 4000))) << walls;
        EXPECT_THAT(clear.OfType("KYV_OPENING"), ElementsAre(AllOf(IsAt(5300, 0), With("width", 900)))) << walls;
    }
}

TEST(Grips, AVertexPutDownOnItsNeighbourLeavesThePolylineAsItWas) {
    const auto outline = [](const Drawing& d) { return d.OfType("LWPOLYLINE")[0]["outline"].Items(); };
    const auto triangle = ElementsAre(IsPoint(5000, 0), IsPoint(9000, 0), IsPoint(9000, 4000));
    // Onto the vertex before it, and across the closing segment onto the first.
    for (const std::string neighbour : {"9000,0", "5000,0"}) {
        const Drawing d = Play("PLINE|5000,0|9000,0|9000,4000|C|9000,2000|9000,4000|" + neighbour + "|");
        EXPECT_THAT(d.transcript, HasSubstr("1 个对象无法拉伸到该点。")) << neighbour;
        EXPECT_THAT(outline(d), triangle) << neighbour;
    }
}

TEST(Grips, AnObjectOnALockedLayerKeepsItsGrips) {
    const Drawing d = Play(std::string(kCorner) + "-LAYER|LO|WALL||3000,0|0,0|");
    EXPECT_THAT(d.transcript, HasSubstr("1 个对象在锁定的图层上。"));
    EXPECT_THAT(d.Walls(), ElementsAre(Runs(0, 0, 6000, 0), Runs(6000, 0, 6000, 4000)));
}

}  // namespace
