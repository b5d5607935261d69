#include "stair_cases.h"
#include "support/script.h"

namespace {

Entities CornerStairs(const std::string& lines) {
    return Play(lines).OfType("KYV_RECTCORNERSTAIR");
}

Json List(const char* items) {
    return Json::Parse(items);
}

}  // namespace

TEST(CornerStairs, EachStairTakesTheDialogsValuesAndItsLandingsFollowTheStairwell) {
    const Entities made = CornerStairs(
        "TDrawRectCornerStair|:click 1|0,0|TDrawRectCornerStair|:choose 5370 4|:set 5027 1500|:click 1|8000,0");
    EXPECT_THAT(made, ElementsAre(AllOf(IsAt(0, 0), With("flights", 2), With("flightSteps", List("[9,9,9,9]")),
                                        With("landingLengths", List("[1440,1440,1440]")),
                                        With("landingSizes", List("[1440,1440,1440]")), With("stepHeight", 3000.0 / 18),
                                        With("ascent", 0), With("layer", "STAIR")),
                                  // Four symmetric flights fit 5 steps each into 3600; 1500 wide, flight 2 takes 3.
                                  AllOf(IsAt(8000, 0), With("flights", 4), With("flightSteps", List("[5,3,5,3]")),
                                        With("flightWidths", List("[1500,1200,1500,1200]")),
                                        With("landingLengths", List("[1530,1530,1530]")),
                                        With("landingSizes", List("[1260,1260,1260]")), With("stepHeight", 187.5))));
}

TEST(CornerStairs, ALandingShorterThanItsFlightIsWidenedJustBeyondItAndOneAsLongIsKept) {
    // 1440 wide, flight 1 takes just the 3600 - 8 * 270 that flight 2 leaves; treads of 400 leave 3600 - 3200.
    const Entities made = CornerStairs(
        "TDrawRectCornerStair|:set 5027 1440|:click 1|0,0|"
        "TDrawRectCornerStair|:set 5027 1200|:set 5028 400|:click 1|8000,0");
    ASSERT_THAT(made, SizeIs(2));
    EXPECT_THAT(made[0],
                AllOf(With("flightSteps", List("[9,9,9,9]")), With("flightWidths", List("[1440,1200,1200,1200]"))));
    EXPECT_EQ(made[0]["landingLengths"][0].Number(), 1440);
    for (const char* landing : {"landingLengths", "landingSizes"}) {
        const double widened = made[1][landing][0].Number();
        EXPECT_GT(widened, 1200) << landing;
        EXPECT_NEAR(widened, 1200, 0.01) << landing;
    }
}

TEST(CornerStairs, TheDialogIsModalAndOneStairFollowsIt) {
    // Cancel places nothing; OK, one drag, and the command is over.
    const Drawing d = Play("TDrawRectCornerStair|:state 1|:click 2|TDrawRectCornerStair|:click 1|0,0");
    EXPECT_THAT(d.transcript, HasSubstr("[1] enabled"));
    EXPECT_THAT(d.transcript, HasSubstr(": 0,0\n命令:"));
    EXPECT_THAT(d.OfType("KYV_RECTCORNERSTAIR"), ElementsAre(IsAt(0, 0)));
}

TEST(CornerStairs, ValuesFollowEachOtherAndRefusalsKeepTheLastAccepted) {
    const std::vector<Shown> cases = {
        {"", {"[5339] 3000", "[5029] 166.67", "[5107] 9", "[6034] 9", "[5390] 3600", "[5231] 3600"}},
        {":set 5027 1400", {"[6034] 9"}},
        {":set 5027 1500", {"[6034] 8", "[5029] 176.47"}},
        {":set 5027 3400", {"[box] 一跑梯段宽不正确", "[5027] 1200"}},
        // Flight 2 lies across the stairwell's width.
        {":set 5231 5000|:set 5364 3500", {"[5364] 3500", "[5107] 6"}},
        {":set 5231 1999", {"[box] 梯间总宽不正确", "[5231] 3600"}},
        {":set 5390 2000", {"[6034] 3", "[5390] 2000"}},
        {":set 5107 1.5", {"[box] 一跑步数不正确", "[5107] 9"}},
        // A count whose number is two or more but whose whole part is one.
        {":set 5107 1e1", {"[box] 第一跑踏步数太少!", "[5107] 9"}},
        {":set 5107 2.5", {"[5107] 2", "[5029] 272.73"}},
        {":set 5107 12", {"[box] 第一跑踏步数太多!", "[5107] 9"}},
        {":set 5339 12000", {"[box] 梯段高度不正确!", "[5339] 3000\n", "[5029] 166.67"}},
        {":set 5339 3600", {"[5107] 11", "[6034] 11", "[5029] 163.64"}},
        // The next opening shows the height it was left with; the list keeps its own heights.
        {":set 5339 3100|:click 2|TDrawRectCornerStair|:items 5339",
         {"[5339] 3100", "[5029] 163.16", "[5339] 2400|2700|2800|3000|3300|3600|3900|4200|4500|4800\n"}},
        {":set 5029 900", {"[box] 踏步高度不正确", "[5029] 166.67"}},
        {":click 5179|:set 6035 0|:get 6035", {"[box] 扶手宽度不正确", "[6035] 60"}},
        // Three flights whose heights leave a one-step flight are refused, as the flight's own rule would.
        {":choose 5370 3|:set 5339 700", {"[box] 梯段高度不正确!", "[5107] 9"}},
        {":choose 5370 4", {"[5285] on", "[5362] 5", "[5363] 5", "[5029] 150.00"}},
        // Back to two flights, they take the steps of the landings they lose.
        {":choose 5370 4|:choose 5370 2", {"[5285] off", "[5107] 9", "[6034] 9", "[5029] 166.67"}},
        // Flight 2 fits five steps between the others; flights 1 and 3 share the rest.
        {":choose 5370 3|:set 5029 150", {"[5107] 7", "[6034] 5", "[5362] 7", "[5029] 157.89"}},
        // A plan cut beyond the stair stays as typed until the steps change.
        {":click 5179|:set 5332 40|:set 5339 2400|:set 5029 150|:get 5332|:set 6034 7|:get 5332",
         {"[5332] 40", "[5332] 7"}},
    };
    ExpectShown("TDrawRectCornerStair",
                ":get 5339|:get 5029|:get 5107|:get 6034|:get 5390|:get 5231|:get 5027|:get 5364|:get 5362|:get 5363|"
                ":get 5285|",
                ":esc", cases);
}

TEST(CornerStairs, APickGoesThroughTheFieldsRule) {
    const Drawing d = Play("TDrawRectCornerStair|:click 5392|1500|:click 5391|4200|:click 1|0,0");
    EXPECT_THAT(d.transcript, HasSubstr("[box] 梯间总宽不正确"));
    EXPECT_THAT(d.OfType("KYV_RECTCORNERSTAIR"), ElementsAre(AllOf(With("flightSteps", List("[9,9,9,9]")),
                                                                   With("landingLengths", List("[2040,1440,1440]")),
                                                                   With("landingSizes", List("[1440,1440,1440]")))));
}

TEST(CornerStairs, APickKeepsTheRunningSnapsAndATooWideThirdFlightIsRefused) {
    const Drawing d = Play(
        "OSMODE|16385|TDrawRectCornerStair|:click 5392|'OSMODE||:esc|"
        ":choose 5370 3|:check 5285 off|:click 5198|3000|:get 5359|:get 6034|:click 1|0,0|OSMODE||");
    // The running snaps stay with the nearest point added, and come back after the pick.
    EXPECT_THAT(d.transcript, HasSubstr("OSMODE 的新值 <513>"));
    EXPECT_THAT(d.transcript, HasSubstr("OSMODE 的新值 <16385>"));
    EXPECT_THAT(d.transcript,
                AllOf(HasSubstr("[box] 输入的梯段宽度过大"), HasSubstr("[5359] 1200.00"), HasSubstr("[6034] 5")));
    EXPECT_THAT(d.OfType("KYV_RECTCORNERSTAIR"), ElementsAre(With("flightWidths", List("[1200,1200,1200,1200]"))));
}

TEST(CornerStairs, ANewStairIsNoRampAfterARampOfAnotherKind) {
    const Entities made = CornerStairs("TRStair|:check 5090 on|0,0|:esc|TDrawRectCornerStair|:click 1|8000,0");
    EXPECT_THAT(made, ElementsAre(With("ascent", 0)));
}

TEST(CornerStairs, TheEditorKeepsEveryFieldOnOk) {
    const std::string made =
        "TDrawRectCornerStair|:choose 5370 3|:check 5285 off|:check 5312 on|:check 5057 on|:set 5362 7|:click 1|0,0|";
    const auto [madeOnly, same, others] =
        PlayMadeThen(made, ":edit 540,600|:get 5362|:get 5285|:click 1", {":edit 540,600|:set 5029 150|:click 1"});
    const Entities before = madeOnly.OfType("KYV_RECTCORNERSTAIR");
    ASSERT_THAT(before, ElementsAre(AllOf(With("flights", 3), With("flightSteps", List("[9,5,7,9]")))));
    EXPECT_THAT(same.transcript, AllOf(HasSubstr("[5362] 7"), HasSubstr("[5285] off")));
    EXPECT_THAT(same.OfType("KYV_RECTCORNERSTAIR"), ElementsAre(before[0]));
    EXPECT_THAT(others[0].OfType("KYV_RECTCORNERSTAIR"), ElementsAre(With("stepHeight", Not(before[0]["stepHeight"]))));
}

// While a new stair follows the pointer it is the only one shown: the drawing holds no stair at the point where the
// drag began until a point is given, and then one, there.
TEST(CornerStairs, WhilePlacedOnlyTheStairUnderThePointerIsShown) {
    for (const std::string opened : {"TDrawRectCornerStair|:click 1", "TRStair", "TDrawParallelStair|:click 1"}) {
        const Desk desk;
        const Drawing placed = desk.Play(opened + "|:move 6000,2000|:dump during.json|6000,2000|:esc");
        EXPECT_THAT(desk.Dump("during.json").entities, IsEmpty()) << opened;
        ASSERT_THAT(placed.entities, SizeIs(1)) << opened;
        EXPECT_THAT(placed.entities[0], IsAt(6000, 2000)) << opened;
    }
}

TEST(CornerStairs, TheCloseBoxAndEscLeaveATypedValueUntakenAndUnsaid) {
    std::vector<std::string> scripts;
    for (const char* cancel : {":close", ":esc"})
        for (const char* typed : {":type 5107 1", ":type 5029 0"})
            scripts.push_back(std::string("TDrawRectCornerStair|") + typed + "|" + cancel +
                              "|TDrawRectCornerStair|:get 5107|:get 5029|:click 2");
    for (const Drawing& d : PlayFresh(scripts))
        EXPECT_THAT(d.transcript,
                    AllOf(Not(HasSubstr("[box]")), HasSubstr("[5107] 9\n"), HasSubstr("[5029] 166.67\n")));
}
