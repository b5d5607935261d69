// TJointLine: corners of lines, lines merged along one line, a line and an arc brought together, and arcs of one
// circle joined across their gap.
#include <cmath>
#include <numbers>

#include "support/script.h"

namespace {

Drawing JoinIn(const std::string& curves, const std::string& picks) {
    const Desk desk;
    RunPython("import ezdxf, math\ndoc = ezdxf.new(units=4)\nmsp = doc.modelspace()\n" + curves +
                  "doc.saveas('curves.dxf')\n",
              desk.Folder());
    return desk.Play("TJointLine|" + picks, "curves.dxf");
}

constexpr double kDegree = std::numbers::pi / 180;

}  // namespace

TEST(JoinCurves, LinesMeetAtTheirCrossing) {
    const std::tuple<std::string, std::string, std::vector<testing::Matcher<const Json&>>> cases[] = {
        // Crossing: each keeps its longer piece.
        {"msp.add_line((0, 0), (800, 0)); msp.add_line((500, -500), (500, 200))\n",
         "100,0|500,-300",
         {Runs(0, 0, 500, 0), Runs(500, -500, 500, 0)}},
        // Falling short: both are carried on.
        {"msp.add_line((0, 0), (400, 0)); msp.add_line((500, -500), (500, -100))\n",
         "100,0|500,-300",
         {Runs(0, 0, 500, 0), Runs(500, -500, 500, 0)}},
        // One inside the other on one line: the first spans both.
        {"msp.add_line((0, 0), (100, 0)); msp.add_line((20, 0), (40, 0))\n", "80,0|30,0", {Runs(0, 0, 100, 0)}},
        {"msp.add_line((0, 0), (100, 0)); msp.add_line((60, 0), (150, 0))\n", "10,0|140,0", {Runs(0, 0, 150, 0)}},
        // Overlapping the other way round: from the first's end away from the second to the second's far end.
        {"msp.add_line((100, 0), (0, 0)); msp.add_line((60, 0), (150, 0))\n", "10,0|140,0", {Runs(0, 0, 150, 0)}},
        {"msp.add_line((0, 0), (100, 0)); msp.add_line((150, 0), (60, 0))\n", "10,0|140,0", {Runs(0, 0, 150, 0)}},
        // Side by side: nothing changes.
        {"msp.add_line((0, 0), (100, 0)); msp.add_line((0, 50), (100, 50))\n",
         "10,0|10,50",
         {Runs(0, 0, 100, 0), Runs(0, 50, 100, 50)}},
    };
    for (const auto& [curves, picks, lines] : cases)
        EXPECT_THAT(JoinIn(curves, picks).OfType("LINE"), ElementsAreArray(lines)) << curves;
}

// A pick on nothing at the second curve is refused and asked again; the first curve picked again ends the command
// with nothing changed.
TEST(JoinCurves, AMissIsAskedAgainAndTheSameCurveEnds) {
    const std::string lines = "msp.add_line((0, 0), (400, 0)); msp.add_line((500, -500), (500, -100))\n";
    const Drawing missed = JoinIn(lines, "100,0|300,300|500,-300");
    EXPECT_THAT(missed.transcript, HasSubstr("选择无效，请重新选择！"));
    EXPECT_THAT(missed.OfType("LINE"), ElementsAre(Runs(0, 0, 500, 0), Runs(500, -500, 500, 0)));
    const Drawing same = JoinIn(lines, "100,0|300,0|500,-300");
    EXPECT_THAT(same.transcript, Not(HasSubstr("选择无效")));
    EXPECT_THAT(same.OfType("LINE"), ElementsAre(Runs(0, 0, 400, 0), Runs(500, -500, 500, -100)));
}

TEST(JoinCurves, ALineAndAnArcMeetOnTheCircle) {
    const Drawing d = JoinIn("msp.add_line((300, 0), (150, 0)); msp.add_arc((0, 0), 100, 10, 90)\n", "250,0|0,100");
    EXPECT_THAT(d.OfType("LINE"), ElementsAre(Runs(300, 0, 100, 0)));
    EXPECT_THAT(d.OfType("ARC"),
                ElementsAre(AllOf(With("radius", 100), With("startAngle", 0.0), With("endAngle", 90 * kDegree))));
}

// Across the gap between 60 and 120 degrees, from one far end to the other.
TEST(JoinCurves, ArcsOfOneCircleBecomeOne) {
    const std::string arcs = "msp.add_arc((0, 0), 100, 0, 60); msp.add_arc((0, 0), %s, 120, 180)\n";
    const std::string picks = "76.6044,64.2788|-86.6025,50";  // at 40 and 150 degrees
    std::string same = arcs;
    same.replace(same.find("%s"), 2, "100.000000005");
    EXPECT_THAT(JoinIn(same, picks).OfType("ARC"),
                ElementsAre(AllOf(With("startAngle", 0.0), With("endAngle", 180 * kDegree))));
    std::string other = arcs;
    other.replace(other.find("%s"), 2, "100.001");
    EXPECT_THAT(JoinIn(other, picks).OfType("ARC"), SizeIs(2));
}
