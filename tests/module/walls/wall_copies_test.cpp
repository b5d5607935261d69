// A wall copied, alone or with what it holds, and a copy's openings afterwards.
#include "support/metre_drawing.h"

namespace {

const std::string kDoor = "TWALL|0,0|6000,0|||TOpening|:click 32842|3000,50||";

std::string WallAt(const Drawing& d, double y) {
    for (const Json& wall : d.Walls())
        if (wall["start"][1].Number() == y) return wall["handle"].Text();
    return "none";
}

// The openings standing at the point, each with the handle of its wall.
std::vector<std::string> HostsAt(const Drawing& d, double x, double y) {
    std::vector<std::string> hosts;
    for (const Json& opening : d.Openings())
        if (opening["position"][0].Number() == x && opening["position"][1].Number() == y)
            hosts.push_back(opening["wall"].Text());
    return hosts;
}

// A copy of a wall takes its door along as a move of it does; picked with the wall, the door is copied once.
TEST(WallCopies, TakeTheirOpeningsAlong) {
    const std::pair<const char*, const char*> picks[] = {
        {"wall alone", "1000,0||"},
        {"wall and door", "1000,0|3000,50||"},
        {"crossing window over both", "3500,500|2500,-500||"},
    };
    for (const auto& [name, pick] : picks) {
        SCOPED_TRACE(name);
        // The copy is moved on, so its door must be linked to it to follow.
        const Drawing d = Play(kDoor + "COPY|" + pick + "0,0|0,3000||MOVE|1000,3000||0,0|0,1000|");
        ASSERT_THAT(d.Walls(), SizeIs(2));
        EXPECT_THAT(HostsAt(d, 3000, 0), ElementsAre(WallAt(d, 0)));
        EXPECT_THAT(HostsAt(d, 3000, 4000), ElementsAre(WallAt(d, 4000)));
        EXPECT_THAT(d.Openings(), SizeIs(2));
    }
}

// Undoing the copy takes both copies away; the original keeps its door, which still follows it.
TEST(WallCopies, UndoTakesTheCopiedOpeningAwayToo) {
    const Drawing d = Play(kDoor + "COPY|1000,0||0,0|0,3000||U|MOVE|1000,0||0,0|0,500|");
    ASSERT_THAT(d.Walls(), SizeIs(1));
    EXPECT_THAT(HostsAt(d, 3000, 500), ElementsAre(d.Walls()[0]["handle"].Text()));
    EXPECT_THAT(d.Openings(), SizeIs(1));
}

// The door is copied in the drawing's unit; an opening copied alone still finds the wall under it.
TEST(WallCopies, InAMetreDrawingAndAnOpeningAlone) {
    const Drawing d = PlayInMetres(
        "TWALL|:set 1065 3|0,0|6,0|6,6|0,6|||TOpening|:click 32842|3,0.05||"
        "COPY|1,0||0,0|0,3||COPY|3,0.05||0,0|-1.5,6||");
    ASSERT_THAT(d.Walls(), SizeIs(4));
    EXPECT_THAT(HostsAt(d, 3, 3), ElementsAre(WallAt(d, 3)));
    EXPECT_THAT(HostsAt(d, 1.5, 6), ElementsAre(WallAt(d, 6)));
    EXPECT_THAT(d.Openings(), AllOf(SizeIs(3), Each(With("width", 0.9))));
}

// A corner window sits in two walls: a copy of one of them leaves it to the walls that it stands in.
TEST(WallCopies, ACornerWindowStaysWithACopyOfOneOfItsWalls) {
    const std::string corner = "TWALL|0,0|6000,0|6000,6000|||TCornerWin|3000,120|5880,120|1200|||";
    const Drawing d = Play(corner + "COPY|1000,0||0,0|0,-10000||");
    EXPECT_THAT(d.Walls(), SizeIs(3));
    EXPECT_THAT(d.OfType("KYV_CORNER_WINDOW"), SizeIs(1));
}

}  // namespace
