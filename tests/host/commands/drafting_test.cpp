// The host's drafting commands, through the real program.
#include <cmath>

#include "support/script.h"

namespace {

// Two lines that do not touch: extended, they would meet at 1200,0. The corner commands below must
// therefore lengthen as well as trim.
const std::string kCorner = "LINE|0,0|1000,0||LINE|1200,200|1200,1500||";

// Compares type, centre and radius; an arc's angles are not looked at, so a test that cares about
// them must check them itself.
auto IsRound(const char* type, double x, double y, double radius) {
    return AllOf(With("type", type), With("center", IsPoint(x, y)), With("radius", radius));
}

}  // namespace

TEST(Drafting, LineTakesBackAndCloses) {
    // The repeated 100,0 adds no line of zero length. U takes back the line to 500,500, so @0,80
    // counts from 100,0 again, and C returns to the first point.
    EXPECT_THAT(Play("LINE|0,0|100,0|100,0|500,500|U|@0,80|C|").entities,
                ElementsAre(Runs(0, 0, 100, 0), Runs(100, 0, 100, 80), Runs(100, 80, 0, 0)));
}

TEST(Drafting, CurvesAndTextFollowTheUcs) {
    // The UCS has its origin at 1000,0, its x axis along the world's y and its y axis along the
    // world's negative x, so 100,0 becomes 1000,100. The radius 0 is refused and asked for again,
    // and the blank in the text does not end it.
    const Drawing d = Play(
        "UCS|3P|1000,0|1000,1|999,0|CIRCLE|100,0|0|50|ARC|10,0|0,10|-10,0|TEXT|0,0|300|0|a b||"
        "UCS||LINE|0,0|1,0||");
    EXPECT_THAT(d.entities, ElementsAre(IsRound("CIRCLE", 1000, 100, 50), IsRound("ARC", 1000, 0, 10),
                                        With("text", "a b"), Runs(0, 0, 1, 0)));
}

TEST(Drafting, MoveCopyRotateAndEraseAreUndoneOneByOne) {
    // The line moves up to y = 500, its copy starts at 1000,500 and is turned upright about that
    // point, and the pick at 50,500 erases the moved one. That leaves the upright copy alone.
    const std::string edits =
        "LINE|0,0|100,0||MOVE|L||0,0|0,500|COPY|L||0,0|1000,0||ROTATE|L||1000,500|90|ERASE|50,500||";
    EXPECT_THAT(Play(edits).entities, ElementsAre(Runs(1000, 500, 1000, 600)));
    // U gives back the erased line, and UNDO 2 takes away the turn and the copy.
    EXPECT_THAT(Play(edits + "U|UNDO|2|").entities, ElementsAre(Runs(0, 500, 100, 500)));
    EXPECT_THAT(Play(edits + "U|U|REDO|").entities, ElementsAre(Runs(0, 500, 100, 500), Runs(1000, 500, 1000, 600)));
    // One REDO brings back all that one UNDO took back, each step still a step of its own.
    EXPECT_THAT(Play(edits + "UNDO|2|REDO|").entities, ElementsAre(Runs(1000, 500, 1000, 600)));
    EXPECT_THAT(Play(edits + "UNDO|2|REDO|U|").entities,
                ElementsAre(Runs(0, 500, 100, 500), Runs(1000, 500, 1000, 600)));
    EXPECT_THAT(Play("LINE|0,0|1,0||UNDO|M|" + edits + "UNDO|B|").entities, ElementsAre(Runs(0, 0, 1, 0)));
}

TEST(Drafting, OffsetGoesToThePickedSide) {
    // Each pair of points picks a curve and then the side. The circle's side point is its centre,
    // so the radius shrinks from 100 to 60. Three curves and three offsets, less the erased
    // square, leave five.
    const Drawing d = Play(
        "LINE|0,0|100,0||CIRCLE|900,0|100|PLINE|0,900|500,900|500,1400|0,1400|C|"
        "OFFSET|40|50,0|0,-9|1000,0|900,0|250,900|250,1000||ERASE|250,900||");
    EXPECT_THAT(d.entities,
                AllOf(SizeIs(5), Contains(Runs(0, -40, 100, -40)), Contains(IsRound("CIRCLE", 900, 0, 60))));
    // The inner square's lower edge must lie at y = 40 for the erase to hit it; a miss would leave
    // two.
    EXPECT_THAT(Play("PLINE|0,0|500,0|500,500|0,500|C|OFFSET|40|250,0|250,99||ERASE|250,40||").entities, SizeIs(1));
}

TEST(Drafting, CornersKeepThePickedParts) {
    // No radius has been set, so the lines meet in a sharp corner without an arc.
    EXPECT_THAT(Play(kCorner + "FILLET|500,0|1200,900|").entities,
                ElementsAre(Runs(0, 0, 1200, 0), Runs(1200, 0, 1200, 1500)));
    EXPECT_THAT(Play(kCorner + "FILLET|R|300|500,0|1200,900|").entities,
                ElementsAre(Runs(0, 0, 900, 0), Runs(1200, 300, 1200, 1500), IsRound("ARC", 900, 300, 300)));
    // The first distance belongs to the line picked first: 1200 - 100 = 1100 along it, and 400 up
    // the other.
    EXPECT_THAT(Play(kCorner + "CHAMFER|D|100|400|500,0|1200,900|").entities,
                ElementsAre(Runs(0, 0, 1100, 0), Runs(1200, 400, 1200, 1500), Runs(1100, 0, 1200, 400)));
    // The lines cross at 300,0, and the part on the picked side of the crossing is the one that
    // stays.
    EXPECT_THAT(Play("LINE|0,0|900,0||LINE|300,-500|300,500||FILLET|800,0|300,-400|").entities,
                ElementsAre(Runs(300, 0, 900, 0), Runs(300, -500, 300, 0)));
    // The fillet's centre is 300 above the line and 200 + 300 from the arc's centre.
    EXPECT_THAT(Play("LINE|0,0|900,0||ARC|200,0|0,200|-200,0|FILLET|R|300|800,0|0,200|").entities,
                ElementsAre(Runs(400, 0, 900, 0), With("startAngle", std::atan2(3, 4)), IsRound("ARC", 400, 300, 300)));
    const Drawing tooLarge = Play(kCorner + "FILLET|R|5000|500,0|1200,900|");
    // The arc would touch the first line at 1200 - 5000 = -3800, far beyond its start, so both
    // lines stay as drawn.
    EXPECT_THAT(tooLarge.entities, ElementsAre(Runs(0, 0, 1000, 0), Runs(1200, 200, 1200, 1500)));
    EXPECT_THAT(tooLarge.transcript, HasSubstr("半径太大"));
}

TEST(Drafting, LockedLayersAreLeftAlone) {
    // The second line is drawn on the locked layer, so ERASE ALL takes the first one and leaves
    // it.
    EXPECT_THAT(Play("LINE|0,0|9,0||-LAYER|M|墙|LO|墙||LINE|0,50|9,50||ERASE|ALL||").entities,
                ElementsAre(With("layer", "墙")));
}

TEST(Drafting, HatchesClosedCurvesAndInsertsAFile) {
    const Desk desk;
    EXPECT_THAT(desk.Play("PLINE|0,0|900,0|A|900,600|L|0,600|C|-HATCH|S|L|||SAVEAS|:file part.dxf|").OfType("HATCH"),
                SizeIs(1));
    // The unknown name does not stop the script, and part is found without its extension. The
    // angle is typed in degrees and held in radians.
    const Drawing d = desk.Play("INSERT|nothing|INSERT|part|50,60|2||90|");
    EXPECT_THAT(d.entities, ElementsAre(AllOf(With("type", "INSERT"), IsAt(50, 60), With("rotation", M_PI / 2))));
}

TEST(Drafting, APickTakesTheBoundaryRatherThanItsHatch) {
    // The point 900,0 lies on the circle and on the hatch's edge alike. The hatch outlives its
    // boundary.
    EXPECT_THAT(Play("CIRCLE|0,0|900|-HATCH|S|L|||ERASE|900,0||").entities, ElementsAre(With("type", "HATCH")));
}
