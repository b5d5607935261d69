/*
 * Checks the double-split stairs (parallel, corner and three-run), with a few cases for the
 * triangle, cross and straight stairs, by playing dialog scripts. Tables of one edit and its
 * expected readings cover how widths, risers and heights pull on each other; other tests place a
 * stair and compare its stored values. The editor tests go the whole way round: make a stair,
 * reopen it by a point on it, press OK and compare. Most expected numbers follow from a few
 * defaults: steps of 150, and heights of 3000, or 4500 for three runs.
 */
#include "stair_cases.h"
#include "support/script.h"

TEST(ParallelStairs, WidthsStayInTheStairwellAndStepsFollowTheHeights) {
    // The stairwell is filled by two side flights, the middle flight and two gaps: 2 * 1200 + 2400
    // + 2 * 100 = 5000. Narrowing it to 4000 uses up the gaps and shares the rest 1000, 2000,
    // 1000. A side flight of 1400 leaves 5000 - 2800 = 2200 for the middle; a middle of 3000
    // leaves 1000 for each side. A refused stairwell comes back as 4800, the flights without gaps.
    // For the height, 500 / 150 is under 4 risers and is refused, while 600 gives exactly 4.
    ExpectShown("TDrawParallelStair",
                ":get 5027|:get 5287|:get 5293|:get 5413|:get 5030|:get 5107|:get 6034|:get 5029|:get 5339|:get 5324|",
                ":click 2",
                {
                    {"",
                     {"[5027] 5000", "[5287] 1200", "[5293] 2400", "[5413] 100", "[5030] 20", "[5107] 10", "[6034] 10",
                      "[5029] 150", "[5339] 3000"}},
                    {":set 5027 4000", {"[5287] 1000.00", "[5293] 2000.00", "[5413] 0"}},
                    {":set 5027 1400", {"[box] 梯间宽不正确", "[5027] 4800"}},
                    {":set 5027 1500", {"[5027] 1500", "[5287] 375.00"}},
                    {":set 5287 1400", {"[5293] 2200.00", "[5413] 0"}},
                    {":set 5287 2600", {"[box] 边梯宽度不正确!", "[5287] 1200"}},
                    {":set 5293 3000", {"[5287] 1000.00"}},
                    {":set 5293 5001", {"[box] 中梯宽度不正确!", "[5293] 2400"}},
                    {":set 5030 21", {"[5107] 10", "[6034] 11", "[5029] 142.86"}},
                    {":set 5324 15|:set 5030 12", {"[5324] 7", "[5107] 6", "[6034] 6"}},
                    {":set 5339 500", {"[box] 楼梯高度不正确", "[5339] 3000"}},
                    {":set 5339 600", {"[5030] 4", "[5107] 2"}},
                    {":set 5339 12000", {"[box] 楼梯高度不正确"}},
                    {":choose 5339 3300", {"[5030] 22", "[5107] 11", "[6034] 11", "[5029] 150.00"}},
                    {":set 5107 19", {"[box] 边梯踏步数太多!，请重新输入或先增大总踏步数。", "[5107] 10"}},
                    {":set 6034 1", {"[box] 中梯踏步数太少!", "[6034] 10"}},
                    // A flight keeps at most 255 risers.
                    {":set 5030 600", {"[box] 踏步数太多!", "[5030] 20"}},
                    {":set 5030 510", {"[5107] 255", "[6034] 255"}},
                });
}

TEST(ParallelStairs, APickedWidthTooLargeChangesNothing) {
    // Two side flights of 2500 would fill the whole stairwell of 5000, so the first pick is
    // refused and 1200 stays. The second pick sets the middle flight to 3000, which fits and
    // leaves (5000 - 3000) / 2 = 1000 for each side.
    const Drawing d = Play("TDrawParallelStair|:click 5190|2500|:get 5287|:click 5191|3000|:get 5287|:click 2");
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("[box] 输入的边梯宽度过大，请重新输入"), HasSubstr("[5287] 1200\n"),
                                    HasSubstr("[5287] 1000\n")));
}

TEST(ParallelStairs, TheDialogsValuesMakeTheStair) {
    // A ramp is placed first so that ascent 0 below proves that the ramp setting does not pass
    // from the rectangular stair's dialog to this one. State 5095 is read twice, before and after
    // the handrail is chosen, because the check that follows needs the box enabled.
    const Drawing d = Play(
        "TRStair|:check 5090 on|0,0|:esc|"
        "TDrawParallelStair|:state 5095|:click 5311|:click 5420|:click 5093|:check 5252 on|:state 5095|"
        ":check 5095 on|:check 5058 on|:check 25074 on|:check 5032 off|:state 5323|:set 5287 1400|:click 1|10000,0");
    // The outer rail waits for the outer handrail, the up arrow for the plan.
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("[5095] disabled\n[5095] enabled"), HasSubstr("[5323] disabled")));
    const Entities made = d.OfType("KYV_PARALLELSTAIR");
    // The middle width was not typed: it is 5000 - 2 * 1400 = 2200. The rectangular ramp is in the
    // drawing too, but OfType leaves it out, so one match is expected.
    EXPECT_THAT(made,
                ElementsAre(AllOf(IsAt(10000, 0), With("startSide", 1), With("alignment", 3), With("arcLanding", true),
                                  With("outerHandrail", true), With("outerRail", true), With("sideWidth", 1400),
                                  With("middleWidth", 2200), With("flags2d", 0), With("flags3d", 1),
                                  With("flags", 0x140000), With("ascent", 0), With("layer", "STAIR"))));
}

TEST(SplitStairs, TheEditorsKeepEveryFieldOnOk) {
    // A second stair of other values comes between: the editor shows the edited stair's, not what the dialog last held.
    const struct {
        const char* type;
        std::string made;
        // Leaves the dialog holding values that differ from the first stair's, and places its
        // stair 40000 away, clear of the pick.
        std::string other;
        // A point on the first stair, by which :edit finds it.
        const char* pick;
    } kinds[] = {
        {"KYV_PARALLELSTAIR",
         "TDrawParallelStair|:click 5311|:click 5075|:click 5094|:click 5066|:check 5252 on|:check 5057 on|"
         ":check 5323 off|:set 5324 3|:check 5031 off|:set 6032 1000|:choose 5339 3600|:click 1|0,0|",
         "TDrawParallelStair|:click 5312|:click 5073|:click 6092|:click 5068|:check 5252 off|:check 5057 off|"
         ":check 5323 on|:set 5324 6|:check 5031 on|:check 5032 off|:set 6032 900|:choose 5339 2400|:click 1|40000,0|",
         "540,-1900"},
        {"KYV_CORNERSTAIR",
         "TDrawCornerStair|:click 5312|:click 5068|:check 5058 on|:set 5334 4|:set 5327 100|"
         ":set 5333 -50|:choose 5339 3600|:click 1|0,0|",
         "TDrawCornerStair|:click 5311|:click 5066|:check 5058 off|:set 5334 7|:set 5327 60|:set 5333 60|"
         ":check 5032 off|:choose 5339 2400|:click 1|40000,0|",
         "540,0"},
        {"KYV_DOUBLEMULSTAIR",
         "TDrawDoubleMulStair|:click 5312|:click 5066|:check 5355 off|:set 6036 12|:set 5326 30|:set 5359 90|"
         ":check 5323 off|:set 5324 7|:click 1|0,0|",
         "TDrawDoubleMulStair|:click 5311|:click 5067|:check 5355 on|:choose 5339 3000|:set 5326 60|:set 5359 60|"
         ":check 5323 on|:set 5324 3|:check 5032 off|:click 1|40000,0|",
         "540,0"},
    };
    // One desk serves both the scripts and the reading of the dumps, since the dump files are
    // looked up through it afterwards.
    const Desk desk;
    std::vector<std::string> scripts;
    // The dump is taken after both stairs are made and before the edit, so it is the state to
    // compare with. The index in its name keeps the kinds from overwriting one another's file.
    for (size_t i = 0; i < std::size(kinds); ++i)
        scripts.push_back(kinds[i].made + kinds[i].other + ":dump made" + std::to_string(i) + ".json|:edit " +
                          kinds[i].pick + "|:click 1");
    const std::vector<Drawing> edited = desk.PlayFresh(scripts);
    for (size_t i = 0; i < std::size(kinds); ++i) {
        const auto& kind = kinds[i];
        const Entities before = desk.Dump("made" + std::to_string(i) + ".json").OfType(kind.type);
        ASSERT_THAT(before, SizeIs(2)) << kind.type;
        // If both stairs were alike, an editor that wrongly showed the dialog's last values would
        // still pass the comparison below.
        ASSERT_NE(before[0], before[1]) << kind.type;
        // Compares both stairs, so pressing OK must also leave the unedited one as it was.
        EXPECT_THAT(edited[i].OfType(kind.type), testing::ElementsAreArray(before)) << kind.type;
    }
}

TEST(CornerSplitStairs, StepsAndLandingsFollowTheFlights) {
    // An odd total gives its extra riser to the second count: 7 becomes 3 + 4. Both flights need
    // at least 2 risers, so of 20 one may take 18 but not 19. Landings follow their flights
    // upwards: a middle flight of 2600 lifts the landing length from 2500 to 2600, and a side
    // flight of 1400 lifts the depth to 1400. A landing length of 2000 typed directly is refused
    // instead of being raised. Cutting the total to 12 also pulls field 5334 from 15 down to 7.
    ExpectShown("TDrawCornerStair",
                ":get 5339|:get 5030|:get 5029|:get 5107|:get 6034|:get 5314|:get 5319|:get 5287|:get 5334|",
                ":click 2",
                {
                    {"", {"[5339] 3000", "[5030] 20", "[5029] 150", "[5107] 10", "[6034] 10"}},
                    {":choose 5339 3600", {"[5030] 24", "[5029] 150.00", "[5107] 12", "[6034] 12"}},
                    {":set 5030 7", {"[5107] 3", "[6034] 4"}},
                    {":set 5030 3", {"[box] 总踏步数至少为4!", "[5030] 20"}},
                    {":set 5107 18", {"[6034] 2"}},
                    {":set 5107 19", {"[box] 边梯踏步数太多!，请重新输入或先增大总踏步数。"}},
                    {":set 5107 1", {"[box] 边梯踏步数太少!"}},
                    {":set 6034 19", {"[box] 中梯踏步数太多!，请重新输入或先增大总踏步数。"}},
                    {":set 5293 2600", {"[5319] 2600\n"}},
                    {":set 5319 2000", {"[box] 休息平台长度不正确!", "[5319] 2500"}},
                    {":set 5287 1400", {"[5314] 1400\n"}},
                    {":set 5287 0", {"[box] 边梯段宽不正确!", "[5287] 1200"}},
                    {":set 5339 10001", {"[box] 楼梯高度不正确!"}},
                    {":set 5339 500", {"[box] 楼梯高度不正确!", "[5339] 3000"}},
                    {":set 5334 15|:set 5030 12", {"[5107] 6", "[5334] 7"}},
                });
}

TEST(CornerSplitStairs, ADrawingOfThePlanAloneStaysSoWhenEdited) {
    const std::string made = "TDrawCornerStair|:check 5031 off|:click 1|0,0|";
    // The boxes are read in the editor before OK, so the test covers both directions: flags3d 0
    // must show as 5031 off, and OK must write it back without switching it on.
    const Drawing d = Play(made + ":edit 540,0|:get 5032|:get 5031|:click 1");
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("[5032] on"), HasSubstr("[5031] off")));
    EXPECT_THAT(d.OfType("KYV_CORNERSTAIR"), ElementsAre(AllOf(With("flags3d", 0), With("flags2d", 3))));
}

TEST(DoubleMulStairs, TheThreeRunsShareTheRisers) {
    // The first and third counts get a third of the total rounded down and 6036 gets the rest: 31
    // gives 10, 10, 11 and 20 gives 6, 6, 8. When 5107 is set, 6036 keeps its 10 as long as 6034
    // can have 2, so 18 gives 18, 2, 10. At 19 that fails, and the remaining 11 are split into 5
    // and 6. At 27 only 3 would remain for two flights that need 4, so it is refused. Setting 6036
    // to 14 halves the other 16 into 8 and 8.
    ExpectShown("TDrawDoubleMulStair", ":get 5339|:get 5029|:get 5030|:get 5107|:get 6034|:get 6036|:get 5314|",
                ":click 2",
                {
                    {"", {"[5339] 4500", "[5029] 150", "[5030] 30", "[5107] 10", "[6034] 10", "[6036] 10"}},
                    {":set 5030 31", {"[5107] 10", "[6034] 10", "[6036] 11"}},
                    {":set 5030 6", {"[5107] 2", "[6034] 2", "[6036] 2"}},
                    {":set 5030 5", {"[box] 总踏步数至少为6!", "[5030] 30"}},
                    {":choose 5339 3000", {"[5030] 20", "[5107] 6", "[6034] 6", "[6036] 8", "[5029] 150.00"}},
                    {":set 5339 10001", {"[box] 楼梯高度不正确"}},
                    // Four or five risers would leave a one-step flight.
                    {":set 5339 700", {"[box] 楼梯高度不正确", "[5339] 4500.00"}},
                    // As with the other kinds, the height must reach the least total of risers; it is not rounded up.
                    {":set 5339 880", {"[box] 楼梯高度不正确"}},
                    {":set 5339 900", {"[5030] 6", "[6036] 2"}},
                    {":set 5107 27", {"[box] 边梯踏步数太多!，请重新输入或先增大总踏步数。", "[5107] 10"}},
                    {":set 5107 18", {"[6034] 2", "[6036] 10"}},
                    {":set 5107 19", {"[6034] 5", "[6036] 6"}},
                    {":set 6036 1", {"[box] 二跑踏步数太少!"}},
                    {":set 6036 14", {"[5107] 8", "[6034] 8"}},
                    {":set 5287 1500", {"[5314] 1500\n"}},
                    {":set 5314 1000", {"[box] 边平台宽不正确", "[5314] 1400"}},
                });
}

TEST(DoubleMulStairs, ThePickOfAWidthRaisesItsLanding) {
    const Entities made = Play("TDrawDoubleMulStair|:click 5190|1500|:click 1|0,0").OfType("KYV_DOUBLEMULSTAIR");
    // The landing starts at 1400 and is raised to the picked 1500. The stairwell counts it on both
    // sides, so it grows by 200, from 10360 to 10560; the 9 * 270 is a run of ten risers, which
    // has nine treads.
    EXPECT_THAT(made, ElementsAre(AllOf(With("sideWidth", 1500), With("sideLandingWidth", 1500), With("steps", 30),
                                        With("stairwellWidth", 2 * (1350 + 9 * 270 + 1500)), With("ascent", 0))));
}

TEST(SplitStairs, DefaultsMakeTheStairsOfTheirDescription) {
    // Twice ten risers of 150; three runs of ten; three flights of six.
    const std::vector<Drawing> d = PlayFresh({"TDrawParallelStair|:click 1|0,0", "TDrawCornerStair|:click 1|0,0",
                                              "TDrawDoubleMulStair|:click 1|0,0", "TDrawTriangleStair|:click 1|0,0"});
    // The flights take 2 * 1200 + 2400 = 4800 of the 5000, so the default stair has a gap of 100
    // on each side of the middle flight.
    EXPECT_THAT(d[0].OfType("KYV_PARALLELSTAIR"),
                ElementsAre(AllOf(With("steps", 20), With("stairHeight", 3000), With("stairwellWidth", 5000),
                                  With("sideWidth", 1200), With("middleWidth", 2400), With("startSide", 0))));
    // The default landing of 1300 is deeper than the side flight's 1200, unlike a landing that has
    // followed its flight.
    EXPECT_THAT(d[1].OfType("KYV_CORNERSTAIR"),
                ElementsAre(AllOf(With("steps", 20), With("stairHeight", 3000), With("landingDepth", 1300),
                                  With("landingLength", 2500), With("startSide", 1), With("sectionStep", 6))));
    // 2 * (1350 + 2430 + 1400) = 10360.
    EXPECT_THAT(d[2].OfType("KYV_DOUBLEMULSTAIR"),
                ElementsAre(AllOf(With("steps", 30), With("stairHeight", 4500), With("secondSteps", 10),
                                  With("stairwellWidth", 2 * (1350 + 9 * 270 + 1400)), With("startSide", 1))));
    // stepNum counts the risers of one flight: 3 * 6 * 150 = 2700.
    EXPECT_THAT(d[3].OfType("KYV_TRIANGLESTAIR"),
                ElementsAre(AllOf(With("stepNum", 6), With("stairHeight", 2700), With("wellWidth", 300),
                                  With("flagWord", 0x20000))));
}

TEST(SplitStairs, APointTypedIntoTheHeightIsRefusedAndTheDialogStaysOpen) {
    // 双分平行 and 剪刀: the refusal keeps the dialog, and the stair takes the height it is given next.
    const std::string commands[] = {"TDrawParallelStair", "TDrawCrossStair"};
    std::vector<std::string> scripts;
    // Enter makes the box take the typed point, which is what brings the refusal. The later :set
    // and OK work only if the dialog is still open.
    for (const std::string& command : commands)
        scripts.push_back(command + "|:type 5339 0,0|:key 5339 enter|:set 5339 2800|:click 1|0,0");
    const std::vector<Drawing> played = PlayFresh(scripts);
    for (size_t i = 0; i < std::size(commands); ++i) {
        const std::string& command = commands[i];
        const Drawing& d = played[i];
        EXPECT_THAT(d.transcript, HasSubstr("[box] 楼梯高度不正确")) << command;
        // Looks at all entities, not one type, so a stray stair made from the refused text would
        // fail the test.
        EXPECT_THAT(d.entities, ElementsAre(With("stairHeight", 2800))) << command;
    }
}

TEST(SplitStairs, AStepHeightIsTakenWhenItsBoxIsLeft) {
    // Typed on the way to 120, 12 would have split the flights into 250 risers.
    const struct {
        const char* command;
        // The riser total the dialog opens with, expected to stay while the step height is being
        // typed.
        const char* opened;
        // The total once Enter takes 120: 3000 / 120 = 25, and 4500 / 120 = 37.5, which becomes
        // 38.
        const char* taken;
    } kinds[] = {{"TDrawParallelStair", "[5030] 20", "[5030] 25"},
                 {"TDrawCornerStair", "[5030] 20", "[5030] 25"},
                 {"TDrawDoubleMulStair", "[5030] 30", "[5030] 38"}};
    std::vector<std::string> scripts;
    // Three reads of the total: after 12 is typed, after 120 is typed, and after Enter. The first
    // two must match the opening value.
    for (const auto& kind : kinds)
        scripts.push_back(std::string(kind.command) +
                          "|:type 5029 12|:get 5030|:type 5029 120|:get 5030|:key 5029 enter|:get 5030|:click 2");
    const std::vector<Drawing> played = PlayFresh(scripts);
    for (size_t i = 0; i < std::size(kinds); ++i) {
        // A recalculation on each keystroke would show up in the first two readings.
        EXPECT_THAT(Gotten(played[i].transcript), ElementsAre(kinds[i].opened, kinds[i].opened, kinds[i].taken))
            << kinds[i].command;
    }
}

// With free alignment a landing deeper beside one kind of flight keeps that depth there alone; a landing made deeper
// still takes over both.
TEST(ParallelStairs, AFreeLandingKeepsItsDeeperSideUntilTheLandingPassesIt) {
    const Desk desk;
    // Unequal depths are made by changing the side depth in the saved drawing's text from 1200 to
    // 1500; the edits below start from that file.
    ASSERT_TRUE(SaveChanged(desk, "TDrawParallelStair|:click 5420|:click 1|0,0", "sideLandingDepth:r1200,",
                            "sideLandingDepth:r1500,"));
    const struct {
        // Script put between opening the editor and OK; empty means OK with nothing touched.
        std::string edit;
        double landing, atSide, atMiddle;
    } cases[] = {{"", 1200, 1500, 1200}, {":set 5314 1600|", 1600, 1600, 1600}};
    for (const auto& c : cases) {
        // Both cases open changed.dxf, so the second does not build on the first. With no edit the
        // side keeps 1500 against a landing of 1200; a landing of 1600 passes 1500, so both sides
        // become 1600.
        const Drawing d = desk.Play(":edit 540,-1900|" + c.edit + ":click 1", "changed.dxf");
        EXPECT_THAT(d.OfType("KYV_PARALLELSTAIR"),
                    ElementsAre(AllOf(With("landingDepth", c.landing), With("sideLandingDepth", c.atSide),
                                      With("middleLandingDepth", c.atMiddle))))
            << c.edit;
    }
}

TEST(SplitStairs, TheirDialogsLeaveTheirStepsAndTheMatchingHeightToTheOtherStairs) {
    // A straight flight of 24 risers of 150, then a look at a double-split dialog: the next flight opens with the
    // kind's steps, every flight counted, at the same step height, and is made as high as it shows.
    const std::pair<const char*, int> kinds[] = {
        {"TDrawParallelStair", 20}, {"TDrawCornerStair", 20}, {"TDrawDoubleMulStair", 30}};
    std::vector<std::string> scripts;
    // The split dialog is left with :click 2 and makes no stair, yet its step count must reach the
    // next straight flight. The 3600 chosen first differs from every expected height, so a height
    // merely left over would be noticed.
    for (const auto& [command, steps] : kinds)
        scripts.push_back(std::string("TLStair|:choose 5370 3600|:esc|") + command + "|:click 2|TLStair|:get 5370|" +
                          ":get 5030|:get 5029|0,0|:esc");
    const std::vector<Drawing> played = PlayFresh(scripts);
    for (std::size_t i = 0; i < played.size(); ++i) {
        const int steps = kinds[i].second;
        // 20 risers give 3000 and 30 give 4500.
        const std::string height = std::to_string(150 * steps);
        EXPECT_THAT(Gotten(played[i].transcript),
                    ElementsAre("[5370] " + height, "[5030] " + std::to_string(steps), "[5029] 150.00"))
            << kinds[i].first;
        // The reading alone could be right while the stair was made with the old height, so the
        // stored values are checked too.
        EXPECT_THAT(played[i].OfType("KYV_LINESTAIR"),
                    ElementsAre(AllOf(With("stairHeight", 150 * steps), With("steps", steps))))
            << kinds[i].first;
    }
}

TEST(CornerSplitStairs, ALandingAsWideAsTheSideFlightIsTheLandingDrawn) {
    // Shown 1200 and taken, not the 1300 that the field held before.
    const Drawing d = Play("TDrawCornerStair|:set 5314 1200|:click 1|0,0");
    EXPECT_THAT(d.OfType("KYV_CORNERSTAIR"), ElementsAre(With("landingDepth", 1200)));
}

TEST(SplitStairs, TheCloseBoxAndEscLeaveATypedValueUntakenAndUnsaid) {
    std::vector<std::string> scripts;
    // The typed 0 is a width that the box would refuse if it were taken, so a cancel that took it
    // would leave a [box] line. Opening the command again then shows that the 0 was not remembered
    // either: the width is still 1200.
    for (const char* command : {"TDrawParallelStair", "TDrawCornerStair", "TDrawDoubleMulStair"})
        for (const char* cancel : {":close", ":esc"})
            scripts.push_back(std::string(command) + "|:type 5287 0|" + cancel + "|" + command + "|:get 5287|:click 2");
    for (const Drawing& d : PlayFresh(scripts))
        EXPECT_THAT(d.transcript, AllOf(Not(HasSubstr("[box]")), HasSubstr("[5287] 1200\n")));
}
