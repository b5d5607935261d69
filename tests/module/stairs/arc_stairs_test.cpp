/*
 * Plays scripts of the TAStair command and its editor, then checks the KYV_ARCSTAIR entities left
 * in the drawing and what the transcript shows. The dialog stays open while flights are placed, so
 * one script can place a flight, change values and place the next. The expected figures rest on
 * the starting values: radii 800 and 2000, half a turn, 20 steps of 150. An entity holds its
 * turning direction in the sign of the sweep, while the dialog shows a positive angle and a
 * separate box, 5052, for clockwise.
 */
#include <numbers>

#include "stair_cases.h"
#include "support/script.h"

namespace {

constexpr double kPi = std::numbers::pi;

Entities ArcFlights(const std::string& lines) {
    return Play(lines).OfType("KYV_ARCSTAIR");
}

}  // namespace

// The values set after the first point reach only the second flight. Its height stays 3000, so 10
// steps are 300 high each.
TEST(ArcStairs, EachFlightIsCentredOnThePointerWithTheDialogsValues) {
    EXPECT_THAT(ArcFlights("TAStair|0,0|:set 5055 90|:check 5052 on|:set 5054 30|:set 5030 10|6000,0|:esc"),
                ElementsAre(AllOf(IsAt(0, 0), With("innerRadius", 800), With("outerRadius", 2000), With("sweep", kPi),
                                  With("startAngle", 0), With("steps", 20), With("stepHeight", 150)),
                            AllOf(IsAt(6000, 0), With("sweep", -kPi / 2), With("startAngle", kPi / 6),
                                  With("steps", 10), With("stepHeight", 300))));
}

TEST(ArcStairs, TheWidthMovesTheCircleThatIsNotKept) {
    // Unless a case says otherwise, the width is 2000 - 800 = 1200. With 5061 on the outer radius
    // is kept, so a width of 2000 still gives an inner radius of 0 and 2001 is refused. A typed
    // step height is fitted to whole steps: 3000 / 1600 = 1.875 becomes 2 steps of 1500, but 3000
    // / 2100 = 1.43 would leave one.
    const std::vector<Shown> cases = {
        {":set 5027 1000", {"[5040] 800", "[5041] 1800"}},
        {":check 5061 on|:set 5027 1000", {"[5040] 1000", "[5041] 2000"}},
        {":check 5061 on|:set 5027 2000", {"[5040] 0", "[5027] 2000"}},
        {":check 5061 on|:set 5027 2001", {"[box] 宽度超过了外半径!", "[5027] 1200"}},
        {":set 5027 0", {"[box] 宽度太小!", "[5027] 1200"}},
        {":set 5027 1e308", {"[box] 数值太大！", "[5027] 1200"}},
        {":set 5040 2000", {"[box] 内半径必须小于外半径!", "[5040] 800"}},
        {":set 5040 -5", {"[box] 内半径必须小于外半径!", "[5040] 800"}},
        {":set 5041 800", {"[box] 外半径必须大于内半径!", "[5041] 2000"}},
        {":set 5041 2500", {"[5027] 1700", "[5040] 800"}},
        {":set 5055 0.1", {"[box] 圆心角太小!", "[5055] 180"}},
        {":set 5026 3010", {"[5030] 20", "[5029] 150.50"}},
        {":set 5026 200", {"[box] 梯段高度太小!"}},
        {":set 5029 1600", {"[5030] 2", "[5029] 1500.00"}},
        {":set 5029 2100", {"[box] 新踏步高度将造成踏步数小于2，请重新输入或先增大梯段高度!", "[5030] 20"}},
        {":set 5030 1", {"[box] 踏步数必须大于1!", "[5030] 20"}},
    };
    ExpectShown("TAStair", ":get 5040|:get 5041|:get 5027|:get 5055|:get 5029|:get 5030|", ":esc", cases);
}

TEST(ArcStairs, RadiusPicksAreAskedAgainUntilTheyFitAndEnterKeepsTheRadius) {
    // A refused radius repeats the question, so 0 and 2000 are used up before 700 is taken, and
    // 500 before 2500. The empty answer after the last :click 5066 keeps 2500.
    const Drawing d = Play("TAStair|:click 5065|0|2000|700|0,0|:click 5066|500|2500|6000,0|:click 5066||0,6000|:esc");
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("[box] 内圆半径不能为零"), HasSubstr("[box] 内圆半径应当小于外圆半径"),
                                    HasSubstr("[box] 外圆半径应当大于内圆半径")));
    EXPECT_THAT(d.OfType("KYV_ARCSTAIR"),
                ElementsAre(AllOf(IsAt(0, 0), With("innerRadius", 700), With("outerRadius", 2000)),
                            AllOf(IsAt(6000, 0), With("innerRadius", 700), With("outerRadius", 2500)),
                            AllOf(IsAt(0, 6000), With("outerRadius", 2500))));
}

TEST(ArcStairs, TheArcKindKeepsItsHeightsApartFromTheOtherKinds) {
    // All three commands share one session: the L stair must still show its own 20 steps after the
    // arc stair was set to 10.
    const Drawing d = Play("TAStair|:set 5030 10|0,0|:esc|TLStair|:get 5030|:esc|TAStair|:get 5030|:esc");
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("[5030] 20"), HasSubstr("[5030] 10")));
}

TEST(ArcStairs, TheEditorLoadsTheTurnAndKeepsEveryFieldOnOk) {
    // The quarter turn, the clockwise direction and the left beam all differ from a new flight's
    // values, so an editor that fell back to those would be noticed.
    const std::string made = "TAStair|:set 5055 90|:check 5052 on|:check 5057 on|0,0|:esc|";
    const auto [madeOnly, same, others] =
        PlayMadeThen(made, ":edit 1316,-479|:get 5055|:get 5052|:click 1",
                     {":edit 1316,-479|:set 5041 2500|:set 5038 300|:check 5053 on|:click 1",
                      ":edit 1316,-479|:set 5041 2500|:click 2"});
    const Entities before = madeOnly.OfType("KYV_ARCSTAIR");
    ASSERT_THAT(before, ElementsAre(AllOf(With("sweep", -kPi / 2), With("leftBeam", 1))));
    // The flight turns clockwise from 0 to -90 degrees; this point lies on its treads at -20 degrees.
    EXPECT_THAT(same.transcript, AllOf(HasSubstr("[5055] 90"), HasSubstr("[5052] on")));
    // The size is asserted first because the next line indexes the list. Comparing whole entities
    // also covers the fields that the script never reads.
    ASSERT_THAT(same.OfType("KYV_ARCSTAIR"), SizeIs(1));
    EXPECT_EQ(same.OfType("KYV_ARCSTAIR")[0], before[0]);
    EXPECT_THAT(others[0].OfType("KYV_ARCSTAIR"),
                ElementsAre(AllOf(With("outerRadius", 2500), With("elevation", 300), With("sweep", kPi / 2))));
    // Button 2 cancels, so the typed 2500 is dropped.
    EXPECT_THAT(others[1].OfType("KYV_ARCSTAIR"), ElementsAre(With("outerRadius", 2000)));
}

TEST(ArcStairs, ARefusedValueEndsNoDragAndAStepHeightWaitsUntilItsBoxIsLeft) {
    // 17 is typed but its box is not left, so the count read next is still 20; taken at once, 3000
    // / 17 would give far more steps.
    const Drawing d = Play("TAStair|:set 5029 2100|:type 5030 1|:get 5029|:type 5029 17|:get 5030|:esc");
    EXPECT_THAT(d.transcript,
                AllOf(HasSubstr("[box] 新踏步高度将造成踏步数小于2，请重新输入或先增大梯段高度!"),
                      HasSubstr("[box] 踏步数必须大于1!"), HasSubstr("[5029] 150\n"), HasSubstr("[5030] 20\n")));
    // The one cancel is the Esc that ends the command.
    EXPECT_EQ(d.transcript.find("*取消*"), d.transcript.rfind("*取消*"));
}

TEST(ArcStairs, TheEditorsPicksAskOnTheCommandLineAndGoThroughTheFieldsRules) {
    // Unlike the picks of a new flight, a refused pick in the editor ends, and 5065 has to be
    // clicked again. The point -1000,1732.05 lies on the outer arc, 2000 from the centre at 120
    // degrees, within the turn from 30 to 210.
    const Drawing d = Play(
        "TAStair|:click 5060|30|0,0|:esc|:edit -1000,1732.05|:click 5065|3000|:click 5065|500|:click 5066|2500|"
        ":click 5060|45|:get 5027|:click 1");
    EXPECT_THAT(d.transcript,
                AllOf(HasSubstr("内圆半径<800>:3000\n[box] 内半径必须小于外半径!"), HasSubstr("内圆半径<800>:500"),
                      HasSubstr("外圆半径<2000>:2500"), HasSubstr("起始角度30: 45"), HasSubstr("[5027] 2000")));
    EXPECT_THAT(d.OfType("KYV_ARCSTAIR"), ElementsAre(AllOf(IsAt(0, 0), With("innerRadius", 500),
                                                            With("outerRadius", 2500), With("startAngle", kPi / 4))));
}

TEST(ArcStairs, TheEditorKeepsTheHeightOfARampWhateverTheDialogLastHeld) {
    // The second flight leaves the dialog with no ramp and a height of 2000, or 13 steps. Editing
    // the first must bring back 3600 and its 24 steps of 150.
    const Drawing d = Play(
        "TAStair|:set 5026 3600|:check 5090 on|0,0|:esc|TAStair|:check 5090 off|:set 5026 2000|7000,0|:esc|"
        ":edit 0,2000|:get 5026|:click 1");
    EXPECT_THAT(d.transcript, HasSubstr("[5026] 3600\n"));
    EXPECT_THAT(d.OfType("KYV_ARCSTAIR"),
                ElementsAre(AllOf(With("ascent", 1), With("stairHeight", 3600), With("steps", 24)),
                            AllOf(With("stairHeight", 2000), With("steps", 13))));
}

TEST(ArcStairs, ANegativeCentralAngleTurnsTheOtherWayAndLoadsBackPositive) {
    // 5052 is never checked here: the minus sign alone makes the turn clockwise, and the editor
    // shows it as 90 with the box on.
    const Drawing d = Play("TAStair|:set 5055 -90|0,0|:esc|:edit 1316,-479|:get 5055|:get 5052|:click 2");
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("[5055] 90\n"), HasSubstr("[5052] on\n")));
    EXPECT_THAT(d.OfType("KYV_ARCSTAIR"), ElementsAre(With("sweep", -kPi / 2)));
}
