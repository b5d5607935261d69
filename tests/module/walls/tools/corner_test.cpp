/*
 * Plays command scripts that draw walls with TWALL and then cut or round their corner with
 * TChamfer or TFILLET, and reads the base lines, widths, openings and transcript of the resulting
 * drawing. The shared strings are joined in the order of the prompts: widths, wall points, corner
 * command with its values, then the two picks. Their trailing separators and empty inputs are part
 * of the script, so a missing one would hand a value to the wrong prompt.
 */
#include <numbers>

#include "support/script.h"

namespace {

const std::string kCentred = "TWALL|:set 5109 120|:set 5110 120|";
const std::string kEccentric = "TWALL|:set 5109 180|:set 5110 60|";
const std::string kCorner = "0,0|6000,0|6000,4000|||";
// The second wall also runs towards the corner, so with kEccentric its 180 lies outside the corner
// while that of the first wall lies inside.
const std::string kBothTowardsCorner = "0,0|6000,0||6000,4000|6000,0||";
const std::string kChamfer = "TChamfer|D|600|600|";
const std::string kFillet = "TFILLET|R|500|";

TEST(WallChamfer, MeasuresAlongTheCentreLinesAndKeepsTheElevation) {
    // The centre lines cross at 5940,60. Their cut, moved out by 60, meets the base lines 720 - 60√2 from the corner.
    const double leg = 720 - 60 * std::numbers::sqrt2;
    // The cut on the centre lines is x - y = 5280. Moved out by 60 it is x - y = 5280 + 60√2,
    // which meets y = 0 near 5364.85 and gives a leg of about 635.15. The closing TChamfer is
    // entered just for its prompt, which shows the distances kept from the first.
    const Drawing d = Play(kEccentric + ":set 5027 300|" + kCorner + kChamfer + "3000,180|5820,2000|TChamfer||");
    EXPECT_THAT(d.entities,
                ElementsAre(Runs(0, 0, 6000 - leg, 0), Runs(6000, leg, 6000, 4000), Runs(6000 - leg, 0, 6000, leg)));
    EXPECT_THAT(d.Walls(), Each(AllOf(With("left", 180), With("right", 60), With("elevation", 300))));
    // Searching from the end finds the prompt of the second TChamfer, not that of the first.
    EXPECT_THAT(d.transcript.substr(d.transcript.rfind("当前距离")), HasSubstr("1=600,距离 2=600"));
}

TEST(WallChamfer, RunsWithTheFirstWallInATurnedUcs) {
    // In this UCS the point x,y is -y,x in the world, so the corner 6000,0 lands on 0,6000. The
    // second wall is picked first, yet the new wall still starts on the wall that was drawn first.
    const Drawing d = Play("UCS|Z|90|" + kCentred + kCorner + kChamfer + "6120,2000|3000,120|");
    EXPECT_THAT(d.entities, ElementsAre(Runs(0, 0, 0, 5400), Runs(-600, 6000, -4000, 6000), Runs(0, 5400, -600, 6000)));
}

// The walls stop 1000 short of 6000,0 on either side. Distances of 0 extend both to that point and
// add no third wall.
TEST(WallChamfer, WithoutDistancesTheWallsJustMeet) {
    EXPECT_THAT(Play(kCentred + "0,0|5000,0||6000,1000|6000,4000|||TChamfer|D|0|0|3000,120|6120,2000|").entities,
                ElementsAre(Runs(0, 0, 6000, 0), Runs(6000, 0, 6000, 4000)));
}

TEST(WallFillet, AnArcAgainstTheFirstWallTakesItsSidesTheOtherWayRound) {
    // The arc is counter-clockwise round 5500,-500, from the second wall back to the first.
    // Running against them, it needs 60 on its left and 180 on its right to keep the wide side
    // outside.
    const Drawing d = Play(kEccentric + "0,0|6000,0|6000,-4000|||" + kFillet + "3000,180|6180,-2000|");
    EXPECT_THAT(d.entities, ElementsAre(Runs(0, 0, 5500, 0), Runs(6000, -500, 6000, -4000),
                                        AllOf(Runs(6000, -500, 5500, 0), With("angle", std::numbers::pi / 2),
                                              With("left", 60), With("right", 180))));
}

TEST(WallFillet, AnArcAgainstTheFirstWallTakesItsInsulationToTheOtherSide) {
    const Drawing d =
        Play(kEccentric + "0,0|6000,0|6000,-4000|||TAddInsulate|T|30|3000,170||" + kFillet + "3000,170|6050,-2000|");
    ASSERT_THAT(d.Walls(), SizeIs(3));
    const auto insulated = [](const Json& wall) {
        std::vector<double> sides;
        for (const Json& side : wall["insulated"].Items())
            sides.push_back(side.Number());
        return sides;
    };
    // Index 0 is the left side: the pick at 3000,170 is near the left face of the first wall. The
    // reversed arc carries the same layer at index 1, with its thickness of 30.
    EXPECT_THAT(insulated(d.Walls()[0]), ElementsAre(1, 0));
    EXPECT_THAT(insulated(d.Walls()[2]), ElementsAre(0, 1));
    EXPECT_THAT(d.Walls()[2]["insulation"].Items(), ElementsAre(80, 30));
}

// Mirrored widths on two walls that both end at the corner put their wide sides on the same side of the arc.
TEST(WallFillet, MirroredWallsThatBothEndAtTheCornerNeedNoQuestion) {
    // The second wall comes down to the corner with 180 on its right, which is towards the first
    // wall, so both wide sides already lie inside the corner.
    const Drawing d = Play(kEccentric + "0,0|6000,0||:set 5109 60|:set 5110 180|6000,4000|6000,0||" + kFillet +
                           "3000,170|5900,2000|");
    EXPECT_THAT(d.transcript, Not(HasSubstr("调整吗?")));
    EXPECT_THAT(d.entities, ElementsAre(Runs(0, 0, 5500, 0), Runs(6000, 4000, 6000, 500),
                                        AllOf(Runs(5500, 0, 6000, 500), With("left", 180), With("right", 60))));
}

TEST(WallFillet, OffersToTurnTheSecondWall) {
    const Drawing d = Play(kEccentric + kBothTowardsCorner + kFillet + "3000,180|6180,2000|:answer yes|");
    EXPECT_THAT(d.entities, ElementsAre(Runs(0, 0, 5500, 0), Runs(6000, 500, 6000, 4000), Runs(5500, 0, 6000, 500)));
}

TEST(WallFillet, RoundsTheCornerWithAnArcWallWhereverTheStraightOneIsPicked) {
    // The arc has radius 2500 round 4500,2000, so its circle crosses the straight wall again at 3000,0.
    const double reach = std::sqrt(2000.0 * 2000 - 1500 * 1500);
    // The picks lie on either side of the false crossing at 3000,0. The fillet's centre is 500
    // above the base line and 2000 from the arc's centre, so it stands at 4500 + reach,500;
    // carried out to radius 2500, the touching point is 4500 + 1.25 * reach,125.
    for (const char* pick : {"1000,180|", "3000,180|", "5000,180|"}) {
        const Drawing d = Play(kEccentric + "0,0|6000,0|A|6000,4000|7000,2000|||" + kFillet + pick + "7060,2000|");
        EXPECT_THAT(d.entities, ElementsAre(Runs(0, 0, 4500 + reach, 0), Runs(4500 + 1.25 * reach, 125, 6000, 4000),
                                            Runs(4500 + reach, 0, 4500 + 1.25 * reach, 125)))
            << pick;
    }
}

TEST(WallCorners, AnOpeningInTheStretchThatIsCutAwayGoesWithIt) {
    const std::string door = "TOpening|:click 32842|:set 1090 800|:click 32817|";
    // With centred widths both commands cut the first wall at 4500. The door at 5400 reaches from
    // 5000 to 5800 and lies wholly in the lost stretch.
    for (const char* corner : {"TFILLET|R|1500|", "TChamfer|D|1500|1500|"}) {
        const Drawing d = Play(kCentred + kCorner + door + "5400,50|2000,50||" + corner + "3000,120|6120,2000|");
        EXPECT_THAT(d.Openings(), ElementsAre(With("position", IsPoint(2000, 0, 0)))) << corner;
    }
}

// A wall past the corner, trimmed there by a fillet of radius 0 with one that stops short of it: its door from 5050
// to 5950 stays on the base line, which ends at 6000, but would reach 70 into the joint, where the inner face ends at
// 5880. The one at 2000 stays.
TEST(WallCorners, AnOpeningThatWouldReachIntoTheNewJointGoesWithIt) {
    const Drawing d =
        Play(kCentred + "0,0|7000,0||6000,500|6000,4000|||" +
             "TOpening|:click 32842|:set 1090 900|:click 32817|5500,50|2000,50||" + "TFILLET|R|0|3000,120|6120,2000|");
    EXPECT_THAT(d.Walls(), ElementsAre(Runs(0, 0, 6000, 0), Runs(6000, 0, 6000, 4000)));
    EXPECT_THAT(d.Openings(), ElementsAre(With("position", IsPoint(2000, 0, 0))));
}

// Some rows turn on numbers: a radius of 9000 is longer than the 6000 wall, and 150 is less than
// the 180 on the inner side. Widths 80 and 120 make 200 against 240, while 60 and 180 do make 240
// but lie the other way round from the first wall.
TEST(WallCorners, RefusalsAndUndoLeaveTheWallsAsTheyWere) {
    const struct {
        std::string plan, lines, message;
    } cases[] = {
        {kCentred + kCorner, kChamfer + "3000,120|6120,2000|U|", ""},
        {kCentred + kCorner, kFillet + "3000,120|6120,2000|U|", ""},
        {kCentred + kCorner, "TChamfer|D|70|70|3000,120|6120,2000|", ""},
        {kCentred + kCorner, "TFILLET|R|9000|3000,120|6120,2000|", "半径太大"},
        {kEccentric + kCorner, "TFILLET|R|150|3000,180|5820,2000|", "内侧宽度"},
        {kCentred + kCorner, kChamfer + "3000,120|2000,120||", "请选择不同的两段墙!"},
        {kCentred + "0,0|A|4000,0|2000,-2000|||", kChamfer + "2000,-2120||", "不能用弧墙!"},
        {kCentred + "0,0|6000,0|:set 5109 80|6000,4000|||", kFillet + "3000,120|6120,2000|", "宽度不相等"},
        {kEccentric + "0,0|6000,0||0,2000|6000,2000|||", kFillet + "3000,180|3000,2180|", "(平行)"},
        {kEccentric + kBothTowardsCorner, kFillet + "3000,180|6180,2000|:answer no|", "调整吗?"},
        {kEccentric + "0,0|6000,0|:set 5109 60|:set 5110 180|6000,4000|||", kFillet + "3000,180|6180,2000|",
         "偏心情况不一致"},
    };
    for (const auto& [plan, lines, message] : cases) {
        const Desk desk;
        // The dump is taken in the same play, after the plan is drawn and before the corner
        // command, so both states hold the same entities unless the command changed them.
        const Drawing d = desk.Play(plan + ":dump before.json|" + lines);
        EXPECT_EQ(d.entities, desk.Dump("before.json").entities) << lines;
        EXPECT_THAT(d.transcript, HasSubstr(message));
    }
}

}  // namespace
