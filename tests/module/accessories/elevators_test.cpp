/*
 * Plays whole TElevator sessions and checks the car, counterweight and door they leave in the
 * drawing, the refusals in the transcript and the values in the dialog. The placing tests join one
 * script from shared pieces whose order matters: walls and command, then a dialog setting if there
 * is one, two shaft corners, a point on the door's wall and a point for the counterweight. The
 * expected coordinates follow from that shaft, so moving a wall or a corner changes them
 * throughout.
 */
#include <cmath>
#include <sstream>

#include "support/script.h"

namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

// A shaft 2400 wide along its lower wall and 2300 deep, inside 240 walls: from 120,120 to 2520,2420.
const std::string kShaft = "TWALL|0,0|2640,0|2640,2540|0,2540|C||TElevator|";
const std::string kCorners = "120,120|2520,2420|";
// The point lies inside the lower wall, between its line at y = 0 and its inner face at y = 120;
// the door still lands on the line, at 1320,0.
const std::string kDoorWall = "1320,60|";

// The lines that :get, :items and :state printed, one after the other.
std::string Gets(const std::string& transcript) {
    // Prompts and echoed input drop out; whatever begins with "[" stays in printed order, so an
    // exact comparison also fails on an extra or a missing value.
    std::istringstream lines(transcript);
    std::string got;
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("[")) got += line + "\n";
    return got;
}

// Asks for both ends without saying which comes first, so a line matches whichever way it was
// drawn.
testing::Matcher<const Json&> Joins(double x1, double y1, double x2, double y2) {
    return AllOf(HasEndAt(x1, y1), HasEndAt(x2, y2));
}

}  // namespace

// A 1600 by 1400 car with the counterweight at the back: g = (2300 - 1400) / 4 = 225.
TEST(Elevators, CarAndCounterweightFromTheTableWithTheDoorInTheWall) {
    // The empty answer after the counterweight's point stands where a further door could be
    // picked, and ends that prompt.
    const Drawing d = Play(kShaft + kCorners + kDoorWall + "1320,2400||:esc");
    const Entities lines = d.OfType("LINE");
    // Four sides each for car and counterweight and the car's two diagonals make ten; the upright
    // sides are only counted.
    EXPECT_THAT(lines, SizeIs(10));
    // Going up from the wall's face at y = 120: a gap of 225 to 345, the car's 1400 to 1745, a gap
    // to 1970, the counterweight's 225 to 2195, and a last gap to the far face at 2420.
    EXPECT_THAT(lines, AllOf(Contains(Joins(720, 2195, 1920, 2195)), Contains(Joins(720, 1970, 1920, 1970)),
                             Contains(Joins(520, 345, 2120, 345)), Contains(Joins(520, 1745, 2120, 1745)),
                             Contains(Joins(520, 345, 2120, 1745)), Contains(Joins(2120, 345, 520, 1745))));
    EXPECT_THAT(d.Openings(), ElementsAre(AllOf(With("position", IsPoint(1320, 0, 0)), With("width", 1100),
                                                With("height", 2100), With("subKind", "电梯门"))));
}

// 1900 along the counterweight's edge and (2300 - 450) * 0.8 = 1480 across it, 225 from the far wall.
TEST(Elevators, FromTheShaftTheCarFillsIt) {
    // The box is ticked before the corners are picked. Of the 1850 left across the shaft the car
    // takes 1480; the other 370 is split into a gap of 185, up to y = 2010, and a counterweight of
    // 185.
    const Drawing d = Play(kShaft + ":check 5496 on|" + kCorners + kDoorWall + "1320,2400||:esc");
    EXPECT_THAT(d.OfType("LINE"),
                AllOf(SizeIs(10), Contains(Joins(370, 345, 2270, 345)), Contains(Joins(370, 1825, 2270, 1825)),
                      Contains(Joins(750, 2195, 1890, 2195)), Contains(Joins(750, 2010, 1890, 2010))));
}

TEST(Elevators, WrongPicksAndTooSmallShaftsAreRefused) {
    // The counterweight's point is 10 from the face of the wall that has the door, so that side is
    // refused and nothing is drawn.
    const Drawing onDoor = Play(kShaft + kCorners + kDoorWall + "1320,130|:esc");
    EXPECT_THAT(onDoor.transcript, HasSubstr("请正确点取平衡块位置!"));
    EXPECT_THAT(onDoor.OfType("LINE"), IsEmpty());

    // A car 3000 wide cannot fit the 2400 shaft; the message reports both sizes, and no line may
    // be left behind.
    const Drawing small = Play(kShaft + ":set 1005 3000|" + kCorners + kDoorWall + "1320,2400|:esc");
    EXPECT_THAT(small.transcript, AllOf(HasSubstr("井道尺寸过小无法容纳轿厢和平衡块!"),
                                        HasSubstr("井宽=2400; 井深=2300;  轿箱宽=3000; 轿箱深=1400")));
    EXPECT_THAT(small.OfType("LINE"), IsEmpty());

    // A second door on the counterweight's wall.
    const Drawing second = Play(kShaft + kCorners + kDoorWall + "1320,2400|1320,2480|:esc");
    // 1320,2480 lies in the upper wall, behind the counterweight; the first door was accepted
    // before it and stays.
    EXPECT_THAT(second.transcript, HasSubstr("点取的墙线不合适!"));
    EXPECT_THAT(second.Openings(), SizeIs(1));
}

TEST(Elevators, AnOverlappingDoorIsRefusedAndTheLinesStay) {
    // The walls are written out here because the 900 opening has to stand in the lower wall before
    // TElevator starts.
    const Drawing d = Play(
        "TWALL|0,0|2640,0|2640,2540|0,2540|C||TOpening|:set 1090 900|:click 32817|1320,50||"
        "TElevator|" +
        kCorners + "500,60|1320,2400||:esc");
    EXPECT_THAT(d.transcript,
                AllOf(HasSubstr("插入后, 该墙上的洞口将发生干涉! 拒绝插入!"), HasSubstr("不能插入电梯门!")));
    // Refusing the door does not take back the car and counterweight: the count is the same as
    // with an accepted door.
    EXPECT_THAT(d.OfType("LINE"), SizeIs(10));
    EXPECT_THAT(d.Openings(), ElementsAre(With("width", 900)));
}

TEST(Elevators, TheDialogOffersTheStandardSizes) {
    const Drawing first = Play(
        "TElevator|:get 1005|:get 1006|:get 1004|:get 1001|:items 1003|:choose 1001 630|"
        ":get 1005|:get 1006|:get 1004|:check 5496 on|:state 1002|:state 1005|:get 1004|"
        ":items 1003|:esc");
    // Ticking 5496 greys the type and the car's width, puts the door back from 800 to 1100 and
    // adds a second door form.
    EXPECT_EQ(Gets(first.transcript),
              "[1005] 1600\n[1006] 1400\n[1004] 1100\n[1001] 1000\n[1003] 中分\n"
              "[1005] 1100\n[1006] 1400\n[1004] 800\n"
              "[1002] disabled\n[1005] disabled\n[1004] 1100\n[1003] 中分|旁开\n");
    // Opened again, a passenger elevator starts at "1000" while the sizes come back as they were left.
    const Drawing again =
        Play("TElevator|:choose 1001 630|:esc|TElevator|:get 1001|:get 1005|:get 1006|:get 1004|:esc");
    EXPECT_EQ(Gets(again.transcript), "[1001] 1000\n[1005] 1100\n[1006] 1400\n[1004] 800\n");
}

// A damaged record's sizes and door form are left for the table's: 630 of a goods elevator, 1100 by 1400, door 1100.
TEST(Elevators, ADamagedRecordLeavesTheTableSizesAndTheCentreOpeningDoor) {
    // One desk serves both sessions, so the second reads the settings the first one saved. The
    // saved 1200 and 900 differ from the table's 1100 and 1100, which tells a fallback from a
    // value that survived.
    const Desk desk;
    desk.Play("TElevator|:choose 1002 货梯|:choose 1003 旁开|:set 1005 1200|:set 1004 900|:esc");
    std::string settings = ReadFile(desk.HomeFile("settings.txt"));
    for (const auto& [name, value] :
         {std::pair{"RoomWidth", "1e308"}, {"RoomDeep", "-1"}, {"DoorWidth", "abc"}, {"DoorForm", "7"}}) {
        const std::string key = std::string("ElevatorData\\") + name + "=";
        const std::size_t at = settings.find(key);
        ASSERT_NE(at, std::string::npos) << name;
        // Only the text between "=" and the line's end is swapped: for "1200" that is four
        // characters, and the following settings stay intact.
        settings.replace(at + key.size(), settings.find('\n', at) - at - key.size(), value);
    }
    WriteFile(desk.HomeFile("settings.txt"), settings);
    const Drawing d = desk.Play("TElevator|:get 1002|:get 1003|:get 1005|:get 1006|:get 1004|:esc");
    // The type was not damaged, so it must still be the goods elevator.
    EXPECT_EQ(Gets(d.transcript), "[1002] 货梯\n[1003] 中分\n[1005] 1100\n[1006] 1400\n[1004] 1100\n");
}

TEST(Elevators, InATurnedUcsTheLayoutTurnsWithTheShaft) {
    const double c = std::cos(M_PI / 6);
    const double s = std::sin(M_PI / 6);
    // Takes a point typed in the turned UCS to world coordinates, as the drawing is dumped: 1320,0
    // becomes about 1143.15,660.
    const auto turned = [&](double x, double y) { return std::pair(x * c - y * s, x * s + y * c); };
    const Drawing d = Play("UCS|Z|30|" + kShaft + kCorners + kDoorWall + "1320,2400||:esc");
    const auto [x1, y1] = turned(520, 345);
    const auto [x2, y2] = turned(2120, 1745);
    // One diagonal is enough here, since its ends fix two opposite corners of the car.
    EXPECT_THAT(d.OfType("LINE"), AllOf(SizeIs(10), Contains(Joins(x1, y1, x2, y2))));
    const auto [dx, dy] = turned(1320, 0);
    EXPECT_THAT(d.Openings(), ElementsAre(With("position", IsPoint(dx, dy, 0))));
}
