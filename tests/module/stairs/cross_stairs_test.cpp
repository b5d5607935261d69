/*
 * Plays scripts against the stair dialogs and checks two results: the transcript, where reads and
 * message boxes leave their lines in order, and the entities left in the drawing. TDrawCrossStair
 * has tests of its own; rules that it shares with TDrawScissorsStair and TDrawTriangleStair run
 * from tables with one row per command. Those tables build a list of scripts, play them together
 * through PlayFresh and match drawing i with row i, so both loops must keep the same order.
 */
#include "stair_cases.h"
#include "support/script.h"

namespace {

// Walls are entities of their own and are left out here, so ElementsAre over this result also
// checks how many stairs were made.
Entities CrossStairs(const Drawing& d) {
    return d.OfType("KYV_CROSSSTAIR");
}

}  // namespace

TEST(CrossStairs, TheDialogsValuesReachTheStair) {
    // Field 5413 is the well left between the flights: 2560 - 2 * 1200 = 160 at first, then 3000 -
    // 2 * 1200 = 600. The step height in 5029 follows the count: 3000 / 22 = 136.36.
    const Drawing d = Play("TDrawCrossStair|:get 5413|:set 6033 3000|:get 5413|:set 5030 22|:get 5029|:click 1|0,0");
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("[5413] 160"), HasSubstr("[5413] 600"), HasSubstr("[5029] 136.36")));
    EXPECT_THAT(CrossStairs(d), ElementsAre(AllOf(With("stairwellWidth", 3000), With("steps", 22),
                                                  With("sectionStep", 11), With("ascent", 0))));
    // The script never turns on 5625, the fire wall's check box, so the stair must come alone.
    EXPECT_THAT(d.OfType("KYV_WALL"), IsEmpty());
}

TEST(CrossStairs, RefusedValuesKeepTheLastAcceptedOne) {
    // A flight wider than half the stairwell, a stairwell under 1000 and one step.
    const Drawing d = Play(
        "TDrawCrossStair|:set 5027 1500|:get 5027|:set 6033 900|:get 6033|"
        ":set 5030 1|:get 5030|:click 1|0,0");
    // Half of the 2560 stairwell is 1280, so a flight of 1500 is refused. Each read comes right
    // after its refused value and must show the old number again.
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("梯段宽不正确！"), HasSubstr("[5027] 1200"), HasSubstr("梯间宽不正确！"),
                                    HasSubstr("[6033] 2560"), HasSubstr("踏步数目不正确！"), HasSubstr("[5030] 20")));
    // OK still makes a stair after three refusals, and from the kept values.
    EXPECT_THAT(CrossStairs(d), ElementsAre(AllOf(With("flightWidth", 1200), With("stairwellWidth", 2560))));
}

// The flight width is taken at each key; the field is not rewritten under the keys, which made 990 typed "9.010".
TEST(CrossStairs, AFlightWidthTypedKeyByKeyStaysAsTyped) {
    // Ctrl+A selects the old 1200, so the first 9 replaces it instead of being added to it.
    const Drawing d = Play(
        "TDrawCrossStair|:focus 5027|:key 5027 ctrl+a|:key 5027 9|:key 5027 9|:key 5027 0|:get 5027|:get 5413|"
        ":click 1|0,0");
    // The line end in the pattern matters: without it, a field rewritten as 990.00 would match
    // too. The well follows the typed width: 2560 - 2 * 990 = 580.
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("[5027] 990\n"), HasSubstr("[5413] 580\n")));
    EXPECT_THAT(CrossStairs(d), ElementsAre(With("flightWidth", 990)));
}

// A stairwell typed key by key narrows the flights only as it is left: 12000 passes through 1200 on the way.
TEST(TwoFlightStairs, AStairwellNarrowsTheFlightsOnlyWhenItsBoxIsLeft) {
    // The keys spell 12000. Were the flights narrowed at each key, the prefix 1200 would cut them
    // to 600 and they would not grow back.
    const std::string keys = ":focus 6033|:key 6033 ctrl+a|:key 6033 1|:key 6033 2|:key 6033 0|:key 6033 0|:key 6033 0";
    const std::string kinds[] = {"TDrawCrossStair", "TDrawScissorsStair"};
    std::vector<std::string> scripts;
    for (const std::string& command : kinds)
        scripts.push_back(command + "|" + keys + "|:get 5027|:get 5413|:set 6033 2000|:get 5027|:click 2");
    const std::vector<Drawing> played = PlayFresh(scripts);
    // The flights are still 1200 wide after the typing, so the well is 12000 - 2 * 1200 = 9600.
    // The 2000 set afterwards does narrow them, to half of it, 1000.00.
    for (size_t i = 0; i < std::size(kinds); ++i)
        EXPECT_THAT(Gotten(played[i].transcript), ElementsAre("[5027] 1200", "[5413] 9600", "[5027] 1000.00"))
            << kinds[i];
}

// The scissor stair and the crossing stair pick their stairwell and flight widths alike, each with its own messages.
TEST(TwoFlightStairs, APickedWidthOutOfTheStairwellChangesNothing) {
    // The ids cannot be shared between the rows: 5189 picks the stairwell in one dialog and the
    // flight in the other.
    const struct {
        const char* command;
        const char *pickStairwell, *pickFlight;
        const char *stairwell, *narrowStairwell, *wideFlight;
    } kinds[] = {
        {"TDrawCrossStair", "5189", "5242", "2560", "梯间宽度不正确", "梯段宽度不正确"},
        {"TDrawScissorsStair", "5317", "5189", "2600", "梯间宽度过小，请重新输入", "梯段宽度过大，请重新输入"},
    };
    // The number after each click answers the pick. 900 is too narrow for a stairwell and 1500 is
    // over half of 2560 or 2600, so both are refused; 2000 is then taken and narrows the flights.
    std::vector<std::string> scripts;
    for (const auto& k : kinds)
        scripts.push_back(std::string(k.command) + "|:click " + k.pickStairwell + "|900|:get 6033|:click " +
                          k.pickFlight + "|1500|:get 5027|:click " + k.pickStairwell +
                          "|2000|:get 5027|:get 5413|:click 2");
    const std::vector<Drawing> played = PlayFresh(scripts);
    for (size_t i = 0; i < std::size(kinds); ++i) {
        const auto& k = kinds[i];
        const Drawing& d = played[i];
        // Field 5027 is read twice. The last pattern spans two lines to tie the second read to the
        // well after it: 2000 - 2 * 1000 = 0.
        EXPECT_THAT(d.transcript, AllOf(HasSubstr(std::string("[box] ") + k.narrowStairwell + "\n"),
                                        HasSubstr(std::string("[6033] ") + k.stairwell + "\n"),
                                        HasSubstr(std::string("[box] ") + k.wideFlight + "\n"),
                                        HasSubstr("[5027] 1200\n"), HasSubstr("[5027] 1000.00\n[5413] 0\n")))
            << k.command;
    }
}

TEST(CrossStairs, TheFireWallStandsBetweenTheFlightsAndMovesWithTheStair) {
    // The second script widens the flights to 1280, exactly half of the 2560 stairwell. That is
    // still accepted, but it leaves a well of 0.
    const std::vector<Drawing> played = PlayFresh({"TDrawCrossStair|:check 5625 on|:click 1|5000,1000",
                                                   "TDrawCrossStair|:set 5027 1280|:check 5625 on|:click 1|0,0"});
    const Drawing& d = played[0];
    ASSERT_THAT(CrossStairs(d), SizeIs(1));
    // The wall stands on the middle of the stairwell, x = 5000 + 2560 / 2 = 6280, and its two
    // halves of 80 fill the 160 well. Its ends lie 1200 and 6330 below the insertion point's y of
    // 1000.
    EXPECT_THAT(d.OfType("KYV_WALL"),
                ElementsAre(AllOf(With("height", 3000), With("left", 80), With("right", 80),
                                  With("start", IsPoint(6280, -200, 0)), With("end", IsPoint(6280, -5330, 0)))));
    // With no well between the flights there is no wall, and the user is told.
    const Drawing& none = played[1];
    EXPECT_THAT(none.OfType("KYV_WALL"), IsEmpty());
    EXPECT_THAT(none.transcript, HasSubstr("梯井宽度为0"));
    EXPECT_THAT(CrossStairs(none), SizeIs(1));
}

TEST(CrossStairs, TheEditorKeepsEveryFieldOnOk) {
    // The trailing bar lets the editor's script be joined on. The choices differ from the dialog's
    // first ones, so an editor that fell back to those would be noticed.
    const std::string made =
        "TDrawCrossStair|:click 5068|:click 5259|:check 5096 on|:check 5285 on|:check 5624 on|:check 5268 on|"
        ":click 5270|:check 5058 on|:check 5031 off|:set 6032 1000|:click 1|0,0|";
    const auto [madeOnly, same] = PlayMadeThen(made, ":edit 600,-3000|:click 1");
    const Entities before = CrossStairs(madeOnly);
    // Proves that the choices reached the stair; without this, the comparison below could pass on
    // a stair of first values.
    ASSERT_THAT(before, ElementsAre(AllOf(With("storey", 2), With("startSide", 0), With("railHeight", 1000),
                                          With("sideFlag", 2), With("flags", 0x100000), With("flags3d", 0))));
    // Compares the whole entity, so a changed field fails here even if no test names it.
    EXPECT_THAT(CrossStairs(same), ElementsAre(before[0]));
}

// The editor shows the picked stair's own flight beyond the storey, not the one last chosen for a new stair.
TEST(CrossStairs, TheEditorKeepsAStairWithoutABasementOnOk) {
    // The order matters: the stair at 8000,0 is made first, without the extra flight, and the one
    // at 0,0 then leaves 5267 on as the last choice. The editor opens on the first stair.
    const std::string made =
        "TDrawCrossStair|:click 5066|:check 5267 off|:click 1|8000,0|"
        "TDrawCrossStair|:click 5066|:check 5267 on|:click 5256|:click 1|0,0|";
    const auto [madeOnly, same] = PlayMadeThen(made, ":edit 8600,-3000|:get 5267|:click 1");
    const Entities before = CrossStairs(madeOnly);
    ASSERT_THAT(before, ElementsAre(With("sideFlag", 0), With("sideFlag", 2)));
    EXPECT_THAT(same.transcript, HasSubstr("[5267] off"));
    // Both stairs are compared, so an OK that wrote to the wrong one would fail too.
    EXPECT_THAT(CrossStairs(same), ElementsAre(before[0], before[1]));
}

TEST(CrossStairs, ABasementOrARoofExitSendsOneFlightOnBeyondTheStorey) {
    const struct {
        std::string act;
        // 0 when no flight goes on; otherwise 1 or 2 tells which one does. Turning on 5267 alone
        // gives 1, and choosing 5256 after it gives 2.
        int sideFlag;
        // Lines that the transcript must hold. The script reads six controls for each case, but a
        // row lists just those that its choice decides.
        std::vector<std::string> states;
    } cases[] = {
        {":click 5066|:check 5267 on|:click 5256", 2, {"[5255] enabled", "[5268] disabled", "[5269] disabled"}},
        {":click 5066|:check 5267 on", 1, {"[5267] enabled", "[5256] enabled"}},
        {":click 5066|:check 5267 off", 0, {"[5255] disabled"}},
        {":click 5068|:check 5268 on|:click 5269", 1, {"[5267] disabled", "[5270] enabled"}},
        // The middle floor has neither, whatever was chosen before.
        {":click 5066|:check 5267 on|:click 5067", 0, {"[5267] disabled", "[5268] disabled", "[5255] disabled"}},
    };
    std::vector<std::string> scripts;
    // The states are read before the click on 1, while the dialog is still open.
    for (const auto& c : cases)
        scripts.push_back("TDrawCrossStair|" + c.act + "|:state 5267|:state 5255|:state 5256|:state 5268|" +
                          ":state 5269|:state 5270|:click 1|0,0");
    const std::vector<Drawing> played = PlayFresh(scripts);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        const Drawing& d = played[i];
        for (const std::string& state : c.states)
            EXPECT_THAT(d.transcript, HasSubstr(state)) << c.act;
        EXPECT_THAT(CrossStairs(d), ElementsAre(With("sideFlag", c.sideFlag))) << c.act;
    }
}

// A step height half typed gives no step count: it is taken when Enter is pressed or its box is left.
TEST(FlightStairDialogs, TheStepHeightIsTakenWhenItsBoxIsLeft) {
    const struct {
        std::string command;
        std::string count;  // the field of the step count that follows the step height
        // The first pattern joins two reads: the count stays 20 while 14 is being typed, and Enter
        // makes it 214, the whole part of 3000 / 14. Leaving the box with 15 gives 3000 / 15 =
        // 200.
        std::vector<std::string> shown;
    } kinds[] = {
        {"TDrawCrossStair", "5030", {"[5030] 20\n[5030] 214\n", "[5030] 200\n"}},
        {"TDrawScissorsStair", "5030", {"[5030] 20\n[5030] 214\n", "[5030] 200\n"}},
        {"TDrawTriangleStair", "5107", {"[5107] 6\n[5107] 64\n", "[5107] 60\n"}},
    };
    std::vector<std::string> scripts;
    for (const auto& k : kinds)
        scripts.push_back(k.command + "|:type 5029 14|:get " + k.count + "|:key 5029 enter|:get " + k.count +
                          "|:type 5029 15|:focus 5028|:get " + k.count + "|:click 2");
    const std::vector<Drawing> played = PlayFresh(scripts);
    for (size_t i = 0; i < std::size(kinds); ++i)
        for (const std::string& shown : kinds[i].shown)
            EXPECT_THAT(played[i].transcript, HasSubstr(shown)) << kinds[i].command;
}

// The plan cut's arrows stop at the top riser of the step count last taken.
TEST(FlightStairDialogs, TheSectionSpinStopsAtTheTopRiser) {
    // The new count has to move the limit: the first two dialogs open with 20 steps, but must stop
    // at 4. In the triangle stair 5107 counts a third of the risers, so 2 gives a top of 6.
    const struct {
        std::string command, steps, spin, section, top;
    } kinds[] = {
        {"TDrawCrossStair", ":set 5030 4", "5282", "5263", "4"},
        {"TDrawScissorsStair", ":set 5030 4", "5330", "5332", "4"},
        {"TDrawTriangleStair", ":set 5107 2", "5330", "5332", "6"},
    };
    std::vector<std::string> scripts;
    for (const auto& k : kinds) {
        const std::string up = "|:spin " + k.spin + " up";
        scripts.push_back(k.command + "|" + k.steps + up + up + up + up + "|:get " + k.section + "|:click 2");
    }
    const std::vector<Drawing> played = PlayFresh(scripts);
    for (size_t i = 0; i < std::size(kinds); ++i)
        EXPECT_THAT(played[i].transcript, HasSubstr("[" + kinds[i].section + "] " + kinds[i].top + "\n"))
            << kinds[i].command;
}

// The close box is Cancel: a value still being typed is neither refused nor kept.
TEST(FlightStairDialogs, TheCloseBoxTakesNothing) {
    const struct {
        std::string command, typed, shown;
    } kinds[] = {
        {"TDrawCrossStair", ":type 5027 9999", "[5027] 1200\n"},
        {"TDrawScissorsStair", ":type 5027 9999", "[5027] 1200\n"},
        {"TDrawTriangleStair", ":type 5107 1", "[5107] 6\n"},
    };
    std::vector<std::string> scripts;
    for (const auto& k : kinds) {
        // Cuts the id out of the expected line, "5027" from "[5027] 1200"; this works for ids of
        // four digits.
        const std::string field = k.shown.substr(1, 4);
        // The command runs again in the same script because a new dialog starts from the values
        // last kept, so a value wrongly taken at closing would show in the second one.
        scripts.push_back(k.command + "|" + k.typed + "|:close|" + k.command + "|:get " + field + "|:click 2");
    }
    const std::vector<Drawing> played = PlayFresh(scripts);
    for (size_t i = 0; i < std::size(kinds); ++i)
        EXPECT_THAT(played[i].transcript, AllOf(Not(HasSubstr("[box]")), HasSubstr(kinds[i].shown)))
            << kinds[i].command;
}
