// TMove, TDragMove, TDragCopy, TPasteClip and TUcsElev.
#include "support/script.h"

namespace {

// Plays scripts that move, copy, paste, set an elevation UCS and orbit, then compares the
// resulting coordinates or transcript with values worked out by hand. Each play draws its own
// objects, so no case depends on another. A wall draws its faces 120 to each side of its base
// line, which is why its lower left corner, used as a base point here, is at y = -120 for a wall
// along y = 0. The door shows whether openings follow their wall.
const std::string kWallWithDoor = "TWALL|0,0|6000,0|||TOpening|:set 1090 900|:click 32817|3000,50||";

}  // namespace

TEST(Moves, TypedMovesCarryTheOpeningsOfWalls) {
    struct Case {
        std::string answer;
        double x, y, z;
    };
    // One number is a move along x, and a letter picks an axis whose distance is asked next. "X|"
    // answers that with Enter, which moves nothing; "ABC" is refused with a message and moves
    // nothing either.
    for (const Case& move : std::vector<Case>{{"100", 100, 0, 0},
                                              {"100,200", 100, 200, 0},
                                              {"10,20,30", 10, 20, 30},
                                              {"Z|300", 0, 0, 300},
                                              {"X|", 0, 0, 0},
                                              {"ABC", 0, 0, 0}}) {
        const Drawing d = Play(kWallWithDoor + "TMove|1000,0||" + move.answer + "|");
        // The wall starts at the origin, so its new start is the displacement itself; the door
        // adds its 3000: "10,20,30" puts it at (3010, 20, 30).
        EXPECT_THAT(d.Walls()[0], With("start", IsPoint(move.x, move.y, move.z))) << move.answer;
        EXPECT_THAT(d.Openings()[0], With("position", IsPoint(3000 + move.x, move.y, move.z))) << move.answer;
        if (move.answer == "ABC") {
            EXPECT_THAT(d.transcript, HasSubstr("格式错误!"));
        }
    }
}

TEST(Moves, DraggedFromTheLowerLeftCornerAndCopiesEndWithTheCancelledOne) {
    // The second Enter takes the corner as base point. "@0,1000" is relative to it, so the
    // corner's place does not matter here.
    const Drawing moved = Play(kWallWithDoor + "TDragMove|1000,0|||@0,1000|");
    EXPECT_THAT(moved.Walls()[0], Runs(0, 1000, 6000, 1000));
    EXPECT_THAT(moved.Openings()[0], With("position", IsPoint(3000, 1000, 0)));
    // The corner is that of the wall's faces, 120 below its base line.
    const Drawing cornered = Play("TWALL|0,0|6000,0|||TDragMove|3000,0|||0,0|");
    // The corner (0,-120) lands on (0,0), which lifts the base line by 120.
    EXPECT_THAT(cornered.Walls()[0], Runs(0, 120, 6000, 120));

    // Each point after the base 0,0 leaves a copy; Esc drops just the one still being dragged.
    const Drawing copied = Play("LINE|0,0|1000,0||TDragCopy|500,0||0,0|0,2000|0,4000|:esc|");
    EXPECT_THAT(copied.OfType("LINE"),
                ElementsAre(Runs(0, 0, 1000, 0), Runs(0, 2000, 1000, 2000), Runs(0, 4000, 1000, 4000)));
}

TEST(Moves, PasteIsDraggedFromTheOriginAndAnEmptyClipboardIsSaid) {
    const Drawing empty = Play("TPasteClip|");
    EXPECT_THAT(empty.transcript, HasSubstr("剪贴板为空，请重新选择!"));
    // The copied line's lower left corner (1000,1000) lands on 5000,0, and its length of 1000 ends
    // it at 6000.
    const Drawing d = Play("LINE|1000,1000|2000,1000||COPYCLIP|1500,1000||TPasteClip|5000,0|");
    EXPECT_THAT(d.OfType("LINE"), ElementsAre(Runs(1000, 1000, 2000, 1000), Runs(5000, 0, 6000, 0)));
    const Drawing cancelled = Play("LINE|1000,1000|2000,1000||COPYCLIP|1500,1000||TPasteClip|:esc|");
    EXPECT_THAT(cancelled.OfType("LINE"), SizeIs(1));
}

// The clipboard's base point is the lower left corner of what a wall draws, not of the wider box it is indexed by.
TEST(Moves, AWallPastedAtItsLowerLeftCornerLandsOnItself) {
    // Pasting at (0,-120) is a move by nothing only if the base point is exactly the corner of the
    // faces.
    const Drawing d = Play("TWALL|0,0|6000,0|||COPYCLIP|3000,0||PASTECLIP|0,-120|");
    ASSERT_THAT(d.Walls(), SizeIs(2));
    EXPECT_THAT(d.Walls()[1], Runs(0, 0, 6000, 0));
}

TEST(Moves, TheElevationUcsHasItsYAxisUp) {
    const Drawing d = Play("TUcsElev|0,0|1000,1000|LINE|0,0|1000,1000||");
    // The UCS x axis runs along (1,1) and its y axis is the world's z: 1000 along x gives 1000 /
    // √2 = 707.107 in x and y, and 1000 along y gives the height.
    EXPECT_THAT(d.OfType("LINE")[0], With("end", IsPoint(707.107, 707.107, 1000)));
}

// The orbit starts from the parallel view as it is, and Esc gives it back.
TEST(Moves, TheOrbitNeedsA3dViewAndTurnsAboutThePickedCentre) {
    // The first T3DO runs in plan view and is refused. VIEWSIZE is printed before and after the
    // cancelled orbit, for the comparison below.
    const Drawing d = Play(
        "TWALL|0,0|6000,0|||T3DO|VPOINT|1,-1,1|VIEWSIZE|T3DO|3000,0,1500|0,0|:move 500,500|:esc|VIEWMODE|VIEWDIR|"
        "VIEWSIZE|");
    EXPECT_THAT(d.transcript, HasSubstr("不能对二维视图进行三维动态观察！"));
    EXPECT_THAT(d.transcript, HasSubstr("请点取观察中心<退出>: 3000,0,1500\n命令: 3DORBIT"));
    EXPECT_THAT(d.transcript, HasSubstr("VIEWMODE = 0 "));
    EXPECT_THAT(d.transcript, HasSubstr("VIEWDIR = 1,-1,1 "));
    const std::string size = "VIEWSIZE = ";
    const std::size_t first = d.transcript.find(size), last = d.transcript.rfind(size);
    // Equal positions would mean one printout or none, and the comparison would then prove
    // nothing.
    ASSERT_NE(first, last);
    EXPECT_EQ(d.transcript.substr(first, d.transcript.find('\n', first) - first),
              d.transcript.substr(last, d.transcript.find('\n', last) - last));
}
