#include <cmath>
#include <fstream>
#include <sstream>

#include "support/metre_drawing.h"
#include "support/script.h"

namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::SizeIs;

using Corners = std::vector<std::pair<double, double>>;

// The outline in its own order, each vertex with its included angle.
testing::Matcher<const Json&> HasOutline(const Corners& corners) {
    std::vector<testing::Matcher<const Json&>> points;
    for (const auto& [x, y] : corners)
        points.push_back(IsPoint(x, y));
    return With("outline", testing::Property(&Json::Items, ElementsAreArray(points)));
}

testing::Matcher<const Json&> WithoutStepsAt(std::vector<int> edges) {
    std::vector<testing::Matcher<const Json&>> items;
    for (const int edge : edges)
        items.push_back(testing::Truly([edge](const Json& item) { return item == edge; }));
    return With("noSteps", testing::Property(&Json::Items, ElementsAreArray(items)));
}

testing::Matcher<const Json&> Joins(double x1, double y1, double x2, double y2) {
    return AllOf(HasEndAt(x1, y1), HasEndAt(x2, y2));
}

// The lines that :get printed, one after the other.
std::string Gets(const std::string& transcript) {
    std::istringstream lines(transcript);
    std::string got;
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("[")) got += line + "\n";
    return got;
}

const std::string kOneSide = ":check 32888 on|";
const std::string kThreeSides = ":check 32889 on|";
const std::string kInCorner = ":check 32899 on|";
const std::string kArc = ":check 32891 on|";

}  // namespace

// Platform 900 deep, treads 300, three risers of 150: the edge is picked from 0,0 to 3000,0.
TEST(Steps, TheFourDrawnShapesHaveTheirOutlinesAndSteppedEdges) {
    const double root3 = std::sqrt(3.0);
    const auto turned = [&](double x, double y) { return std::pair(x * root3 / 2 - y / 2, x / 2 + y * root3 / 2); };
    const struct {
        std::string lines;
        Corners outline;
        std::vector<int> noSteps;
    } cases[] = {
        {"TStep|" + kOneSide + "0,0|3000,0", {{0, 0}, {0, 900}, {3000, 900}, {3000, 0}}, {0, 2, 3}},
        {"TStep|" + kOneSide + "0,0|F|3000,0", {{0, 0}, {3000, 0}, {3000, -900}, {0, -900}}, {0, 1, 3}},
        {"TStep|" + kOneSide + ":click 5656|1500,0|3000,0", {{0, 0}, {0, 900}, {3000, 900}, {3000, 0}}, {0, 2, 3}},
        {"TStep|" + kOneSide + "C|1500,0|3000,0", {{1500, 0}, {1500, 900}, {3000, 900}, {3000, 0}}, {0, 2, 3}},
        {"TStep|" + kOneSide + ":set 5658 200|0,0|3000,0", {{-200, 0}, {-200, 900}, {3200, 900}, {3200, 0}}, {0, 2, 3}},
        {"TStep|" + kThreeSides + "0,0|3000,0", {{0, 0}, {0, 900}, {3000, 900}, {3000, 0}}, {3}},
        {"TStep|" + kInCorner + ":set 5658 200|0,0|3000,0", {{0, 900}, {3200, 900}, {3200, 0}, {0, 0}}, {2, 3}},
        {"UCS|Z|30|TStep|" + kOneSide + "0,0|3000,0",
         {turned(0, 0), turned(0, 900), turned(3000, 900), turned(3000, 0)},
         {0, 2, 3}},
    };
    for (const auto& c : cases)
        EXPECT_THAT(Play(c.lines + "|:esc").OfType("KYV_STEP"),
                    ElementsAre(AllOf(HasOutline(c.outline), WithoutStepsAt(c.noSteps), With("layer", "STAIR"),
                                      With("stepWidth", 300), With("stepHeight", 150), With("stepNum", 3))))
            << c.lines;
}

// A corner step always starts at its first point, so its prompt says so even after middle-point layout was chosen.
TEST(Steps, TheFirstPromptFollowsTheModeAndTheLetters) {
    const struct {
        std::string lines, prompt;
    } cases[] = {
        {kOneSide + "C", "指定中心点<退出>:"},
        {kOneSide + ":click 5656|" + kInCorner, "指定第一点 <退出>:"},
        {kInCorner, "指定第一点 <退出>:"},
    };
    for (const auto& c : cases)
        EXPECT_THAT(Play("TStep|" + c.lines + "|:esc").transcript, testing::HasSubstr(c.prompt)) << c.lines;
}

TEST(Steps, AnArcStepBulgesByThePlatformWidthAndKeepsItsChordFree) {
    // Chord 3000 with its middle 900 away: the included angle is 4 atan(2 * 900 / 3000).
    const double angle = 4 * std::atan(0.6);
    const Drawing d = Play("TStep|" + kArc + "0,0|3000,0|:esc");
    ASSERT_THAT(d.OfType("KYV_STEP"), ElementsAre(WithoutStepsAt({1})));
    const Json outline = d.OfType("KYV_STEP")[0]["outline"];
    ASSERT_THAT(outline.Items(), SizeIs(2));
    EXPECT_NEAR(std::abs(outline[0][2].Number()), angle, 1e-6);
    EXPECT_NEAR(outline[0][1].Number(), 0, 1e-6);
    EXPECT_NEAR(outline[1][0].Number(), 3000, 1e-6);
}

// Exploded in plan: the platform, and a line for each further riser, mitred where two flights meet.
TEST(Steps, FlightsMitreAtCornersAndEndAgainstTheEdgesWithoutSteps) {
    const Drawing three = Play("TStep|" + kThreeSides + "0,0|3000,0|:esc|EXPLODE|1500,900||");
    EXPECT_THAT(three.OfType("LINE"),
                AllOf(Contains(Joins(-300, 0, -300, 1200)), Contains(Joins(-300, 1200, 3300, 1200)),
                      Contains(Joins(-600, 1500, 3600, 1500)), Contains(Joins(3600, 0, 3600, 1500))));
    const Drawing one = Play("TStep|" + kOneSide + "0,0|3000,0|:esc|EXPLODE|1500,900||");
    EXPECT_THAT(one.OfType("LINE"), AllOf(Contains(Joins(0, 1200, 3000, 1200)), Contains(Joins(0, 1500, 3000, 1500)),
                                          Contains(Joins(0, 0, 0, 1500))));
}

TEST(Steps, SunkenStepsAndTheOuterContourChangeTheSigns) {
    const struct {
        std::string tools;
        double width, height;
    } cases[] = {
        {":check 32904 on", 300, -150},
        {":check 32898 on", -300, -150},
        {":check 32898 on|:check 32904 on", -300, 150},
    };
    for (const auto& c : cases)
        EXPECT_THAT(Play("TStep|" + c.tools + "|" + kOneSide + "0,0|3000,0|:esc").OfType("KYV_STEP"),
                    ElementsAre(AllOf(With("stepWidth", c.width), With("stepHeight", c.height))))
            << c.tools;
}

TEST(Steps, AClosedPathIsTheOutlineAndThePickedEdgesCarryNoSteps) {
    const Drawing d = Play("PLINE|0,0|3000,0|3000,2000|0,2000|C|TStep|:check 32902 on|1500,0|0,1000||:esc");
    EXPECT_THAT(d.OfType("LWPOLYLINE"), testing::IsEmpty());
    ASSERT_THAT(d.OfType("KYV_STEP"), ElementsAre(HasOutline({{0, 0}, {0, 2000}, {3000, 2000}, {3000, 0}})));
    EXPECT_THAT(d.OfType("KYV_STEP"), ElementsAre(WithoutStepsAt({0})));
}

// A wall from 0,0 to 6000,0, 240 thick: its lower face is at y -120.
TEST(Steps, AnOpenPathIsClosedAgainstTheWallsAndHasNoStepsAlongThem) {
    const std::string wall = "TWALL|0,0|6000,0|||";
    const Drawing walled = Play(wall + "TStep|:check 32894 on|2000,-120|@0,-1500|@2000,0|@0,1500||3000,0|||:esc");
    EXPECT_THAT(walled.OfType("KYV_STEP"),
                ElementsAre(AllOf(HasOutline({{2000, -120}, {4000, -120}, {4000, -1620}, {2000, -1620}}),
                                  WithoutStepsAt({0}))));
    // A selected column standing against the wall bounds the outline too, and its faces carry no steps either.
    const Drawing column = Play(wall + "TInsColu|4000,-420||TStep|:check 32894 on|1000,-120|1000,-2000|4000,-2000|" +
                                "4000,-720||3000,0|4000,-420|||:esc");
    EXPECT_THAT(column.OfType("KYV_STEP"),
                ElementsAre(AllOf(
                    HasOutline({{1000, -120}, {3700, -120}, {3700, -720}, {4000, -720}, {4000, -2000}, {1000, -2000}}),
                    WithoutStepsAt({0, 1, 2}))));

    // Nothing selected: the chord closes an arc, and a straight line encloses nothing. The arc runs anticlockwise, so
    // the outline is turned round and the chord comes first.
    const Drawing chord = Play("TStep|:check 32894 on|0,0|A|3000,0|1500,-1000|||Y||:esc");
    ASSERT_THAT(chord.OfType("KYV_STEP"), ElementsAre(WithoutStepsAt({0})));
    EXPECT_THAT(chord.OfType("KYV_STEP")[0]["outline"].Items(), SizeIs(2));
    EXPECT_THAT(Play("TStep|:check 32894 on|0,0|3000,0|||Y|:esc").OfType("KYV_STEP"), testing::IsEmpty());
}

TEST(Steps, TheDialogRecountsFromTheTotalAndRefusesAStepHeightOfNothing) {
    const Drawing d = Play(
        "TStep|:set 5029 200|:get 5027|:get 5029|:set 5029 1000|:get 5027|:get 5029|:set 5029 0|:get 5027|:get 5029|"
        ":set 5030 0|:get 5030|:esc");
    EXPECT_EQ(Gets(d.transcript), "[5027] 2\n[5029] 225\n[5027] 1\n[5029] 450\n[5027] 1\n[5029] 450\n[5030] 450\n");
    // A step count of 0 is not taken.
    EXPECT_EQ(Gets(Play("TStep|:set 5027 0|:get 5027|:esc").transcript), "[5027] 3\n");
}

// The extension takes a plain signed decimal; anything else is refused with a word and the old text comes back.
TEST(Steps, TheExtensionRefusesATextThatIsNoNumber) {
    const struct {
        std::string typed, shown;
        bool refused;
    } cases[] = {
        {"abc", "200", true}, {"1.", "200", true}, {"", "200", true}, {"-1.5", "-1.5", false}, {"1.50", "1.5", false},
    };
    for (const auto& c : cases) {
        const Drawing d = Play("TStep|:set 5658 200|:set 5658 " + c.typed + "|:get 5658|:esc");
        EXPECT_EQ(d.transcript.find("[box] 请输入数值!") != std::string::npos, c.refused) << c.typed;
        EXPECT_THAT(d.transcript, testing::HasSubstr("[5658] " + c.shown + "\n")) << c.typed;
    }
}

TEST(Steps, TheSettingsStayInMillimetresAfterAMetreDrawing) {
    const Desk desk;
    WriteMetreDrawing(desk);
    const Drawing metres = desk.Play("TStep|:get 5030|:set 5234 1.2|:set 5031 0.3|:close", "metres.dxf");
    EXPECT_THAT(metres.transcript, testing::HasSubstr("[5030] 0.45"));
    std::ifstream file(desk.HomeFile("SYS/DlgDefaultData.ini"));
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_THAT(text.str(),
                AllOf(testing::HasSubstr("StepHighSum=450.000000"), testing::HasSubstr("StepPlateWidth=1200.000000"),
                      testing::HasSubstr("StepElevation=300")));
    // The elevation read back is that of new steps, without touching the field.
    const Drawing again = desk.Play("TStep|:check 32888 on|0,0|3000,0|:esc");
    EXPECT_THAT(again.OfType("KYV_STEP"),
                ElementsAre(AllOf(With("outlineZ", 300), HasOutline({{0, 0}, {0, 1200}, {3000, 1200}, {3000, 0}}))));
}

TEST(Steps, TheEditorKeepsTheSignsAndTheSwitchTogglesSingleEdges) {
    const std::string step = "TStep|" + kThreeSides + "0,0|3000,0|:esc|";
    const Drawing edited = Play(
        step + ":edit 1500,450|:set 5030 450|:set 5029 1000|:check 5026 on|:check 5177 on|:set 5031 -300|:click 1");
    EXPECT_THAT(edited.OfType("KYV_STEP"), ElementsAre(AllOf(With("stepWidth", -300), With("stepHeight", 450),
                                                             With("stepNum", 1), With("outlineZ", -300))));
    const Drawing opened = Play(step +
                                ":edit 1500,450|:check 5026 on|:check 5177 on|:click 1|:edit 1500,450|:get 5026|:get "
                                "5177|:get 5029|:get 5030|:click 2");
    EXPECT_EQ(Gets(opened.transcript), "[5026] on\n[5177] on\n[5029] 150.00\n[5030] 450\n");

    // Edge 3 lies along the picked points and edge 0 from 0,0 up: the first pick gives edge 3 steps, the second
    // takes them from edge 0. Picking edge 3 twice gives its steps back, and a pick at the corner 0,0 takes the first
    // of the two edges that meet there, edge 0.
    const Drawing switched = Play(step + "TStepStoneSwitch|1500,450|1500,0|0,450||");
    EXPECT_THAT(switched.OfType("KYV_STEP"), ElementsAre(WithoutStepsAt({0})));
    EXPECT_THAT(Play(step + "TStepStoneSwitch|1500,450|1500,0|1500,0|0,0||").OfType("KYV_STEP"),
                ElementsAre(WithoutStepsAt({3, 0})));
}

// A closed room of 240 walls with a door 900 wide in the middle of its lower wall, which opens inwards (to +y).
TEST(Steps, AtADoorTheStepIsCentredOnTheChosenFace) {
    const std::string room = "TWALL|0,0|6000,0|6000,4000|0,4000|C||TOpening|:set 1090 900|:click 32817|3000,50||";
    const std::string atDoor = "TStep|:check 32888 on|:click 5657|:set 5658 300|";
    // Clockwise on either face, the wall edge last.
    const auto front = [](double face, double depth) {
        const double from = depth > 0 ? 2250 : 3750;
        const double to = depth > 0 ? 3750 : 2250;
        return HasOutline({{from, face}, {from, face + depth}, {to, face + depth}, {to, face}});
    };
    const struct {
        std::string lines;
        testing::Matcher<const Json&> outline;
    } cases[] = {
        {room + atDoor + ":check 5654 on|2550,60", front(120, 900)},
        {room + atDoor + ":check 5653 on|2550,60", front(-120, -900)},
        {room + atDoor + "2550,60|3000,-2000", front(-120, -900)},
        // D at the first point turns to laying at a door.
        {room + "TStep|:check 32888 on|:set 5658 300|D|:check 5654 on|2550,60", front(120, 900)},
        {room + "TAddInsulate|1000,-60||" + atDoor + ":check 5653 on|2550,60", front(-200, -900)},
    };
    for (const auto& c : cases)
        EXPECT_THAT(Play(c.lines + "|:esc").OfType("KYV_STEP"),
                    ElementsAre(AllOf(c.outline, WithoutStepsAt({0, 2, 3}))))
            << c.lines;

    // A lone wall has no outside: the side is asked.
    const Drawing lone = Play("TWALL|0,0|6000,0|||TOpening|:set 1090 900|:click 32817|3000,50||" + atDoor +
                              ":check 5653 on|2550,60|3000,2000|:esc");
    EXPECT_THAT(lone.transcript, testing::HasSubstr("请点取台阶所在一侧"));
    EXPECT_THAT(lone.OfType("KYV_STEP"), ElementsAre(front(120, 900)));
}

// Walls from 0,0 to 6000,0 and on to 6000,4000, 240 thick: the outer faces are y = -120 and x = 6120.
TEST(Steps, AlongAWallThePlatformFollowsTheFaceOnThePickedSide) {
    const std::string walls = "TWALL|0,0|6000,0|6000,4000|||TStep|:check 32901 on|";
    const Drawing straight = Play(walls + "1000,-100|7000,2000|5000,-100|3000,0||:esc");
    EXPECT_THAT(straight.transcript, testing::HasSubstr("请在墙上获取点!"));
    EXPECT_THAT(straight.OfType("KYV_STEP"),
                ElementsAre(AllOf(HasOutline({{1000, -120}, {5000, -120}, {5000, -1020}, {1000, -1020}}),
                                  WithoutStepsAt({0}))));
    const Drawing corner = Play(walls + ":check 5235 on|:check 5236 on|1000,-100|6100,2000|3000,0|6000,2000||:esc");
    EXPECT_THAT(corner.OfType("KYV_STEP"),
                ElementsAre(AllOf(
                    HasOutline({{1000, -120}, {6120, -120}, {6120, 2000}, {7020, 2000}, {7020, -1020}, {1000, -1020}}),
                    WithoutStepsAt({0, 1, 2, 5}))));
    // Picked from right to left the outline is still kept clockwise, and the start stays free at the first point.
    const Drawing leftwards = Play(walls + ":check 5235 on|5000,-100|1000,-100|3000,0||:esc");
    EXPECT_THAT(leftwards.OfType("KYV_STEP"),
                ElementsAre(AllOf(HasOutline({{5000, -120}, {5000, -1020}, {1000, -1020}, {1000, -120}}),
                                  WithoutStepsAt({3, 0}))));
}

// A wall that ends on the face of another, unsplit, interrupts that face: the path turns along the joining wall.
TEST(Steps, AlongAWallThePathTurnsAtAWallJoiningTheFace) {
    const Drawing d = Play(
        "TWALL|0,0|6000,0||3000,-120|3000,-3000|||TStep|:check 32901 on|"
        "1000,-100|2900,-2000|-500,-3500|6500,500||:esc");
    EXPECT_THAT(d.OfType("KYV_WALL"), SizeIs(2));
    EXPECT_THAT(
        d.OfType("KYV_STEP"),
        ElementsAre(
            AllOf(HasOutline({{1000, -120}, {2880, -120}, {2880, -2000}, {1980, -2000}, {1980, -1020}, {1000, -1020}}),
                  WithoutStepsAt({0, 1}))));
    // From the joining wall onto the face that it ends on.
    const Drawing back = Play(
        "TWALL|0,0|6000,0||3000,-120|3000,-3000|||TStep|:check 32901 on|"
        "2900,-2000|1000,-100|-500,-3500|6500,500||:esc");
    EXPECT_THAT(
        back.OfType("KYV_STEP"),
        ElementsAre(
            AllOf(HasOutline({{2880, -2000}, {1980, -2000}, {1980, -1020}, {1000, -1020}, {1000, -120}, {2880, -120}}),
                  WithoutStepsAt({5, 4}))));
}

TEST(Steps, EachModeShowsItsOwnControlsAndASecondPointOnTheFirstAddsNothing) {
    const Drawing d = Play(
        "TStep|:check 32888 on|:state 5235|:state 5658|:state 5653|:check 32901 on|:state 5235|"
        ":state 5658|:check 32902 on|:state 5235|:state 5659|:esc");
    EXPECT_EQ(Gets(d.transcript),
              "[5235] hidden\n[5658] enabled\n[5653] disabled\n[5235] enabled\n[5658] hidden\n"
              "[5235] hidden\n[5659] hidden\n");
    EXPECT_THAT(Play("TStep|:check 32888 on|1000,0|1000,0|:esc").OfType("KYV_STEP"), testing::IsEmpty());
}

TEST(Steps, ThePickButtonsAnswerTheWaitingPrompt) {
    const Drawing d = Play("TStep|:check 32888 on|:click 5242|1200|0,0|:click 5189|200|3000,0|:esc");
    EXPECT_THAT(d.transcript, AllOf(testing::HasSubstr("平台宽度<900>"), testing::HasSubstr("外延距离<0>")));
    EXPECT_THAT(d.OfType("KYV_STEP"), ElementsAre(HasOutline({{-200, 0}, {-200, 1200}, {3200, 1200}, {3200, 0}})));
}

// A picked distance is kept as measured, in metres too, whatever the precision shown.
TEST(Steps, PickedDistancesAreKeptAsMeasured) {
    const Drawing d =
        Play("TUnionScale|B||LUPREC|0|TStep|:check 32888 on|:click 5242|1.35|0,0|:click 5189|0.25|3,0|:esc");
    EXPECT_THAT(d.OfType("KYV_STEP"), ElementsAre(HasOutline({{-0.25, 0}, {-0.25, 1.35}, {3.25, 1.35}, {3.25, 0}})));
}
