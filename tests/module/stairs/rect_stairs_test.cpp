#include "stair_cases.h"
#include "support/places.h"
#include "support/script.h"

namespace {

Entities RectStairs(const std::string& lines) {
    return Play(lines).OfType("KYV_RECTSTAIR");
}

// A point on a tread line of a default stair at the origin.
const std::string kOnStair = "1080,300";

}  // namespace

TEST(RectStairs, EachStairTakesTheDialogsValuesWithItsAnnotation) {
    const Entities made = RectStairs("TRStair|0,0|:set 6034 12|:check 5068 on|:check 5094 on|8000,0|:esc");
    EXPECT_THAT(
        made, ElementsAre(
                  AllOf(IsAt(0, 0), With("stairwellWidth", 2560), With("flightWidth", 1230), With("firstSteps", 10),
                        With("secondSteps", 10), With("stepHeight", 150), With("storey", 1), With("landingDepth", 1200),
                        With("layer", "STAIR"), With("textLayer", "TEXT"), With("arrowLayer", "DIM_ARROW")),
                  AllOf(IsAt(8000, 0), With("firstSteps", 8), With("secondSteps", 12), With("storey", 2))));
    EXPECT_NE(made[0]["flags"], made[1]["flags"]);  // the landing flag went off
}

TEST(RectStairs, WidthsStepsAndSectionFollowEachOther) {
    const std::vector<Shown> cases = {
        {"",
         {"[5113] 3000", "[5030] 20", "[5029] 150.00", "[5107] 10", "[6034] 10", "[6033] 2560", "[5027] 1230",
          "[5039] 100.00"}},
        {":set 5039 300", {"[5027] 1130.00"}},
        {":set 5027 1280", {"[5039] 0.00"}},
        {":set 5027 1300", {"[box] 梯段宽度总和超过了梯间宽，请重新输入或先增大梯间宽!", "[5027] 1230"}},
        {":set 6033 2000", {"[5039] 0\n", "[5027] 1000.00"}},
        {":set 6033 1000", {"[box] 梯间宽太小,请重新输入或先减小梯段宽!", "[6033] 2560"}},
        {":set 5029 170", {"[5030] 18", "[5029] 166.67", "[5107] 9", "[6034] 9"}},
        {":type 5029 17", {"[5030] 20", "[5029] 17\n"}},
        {":type 5029 17|:set 5029 170", {"[5030] 18", "[5029] 166.67"}},
        {":set 5029 900", {"[box] 新踏步高度将造成踏步数小于4，请重新输入或先增大梯段高度!", "[5030] 20"}},
        {":set 5030 21", {"[5107] 10", "[6034] 11"}},
        {":set 5030 21|:set 5107 20", {"[box] 第一跑踏步数太多!，请重新输入或先增大总踏步数", "[5107] 10"}},
        {":set 5030 21|:set 5107 19", {"[5107] 19", "[6034] 2"}},
        {":set 5107 1", {"[box] 第一跑踏步数太少!", "[5107] 10"}},
        {":set 5030 3", {"[box] 总踏步数至少为4!", "[5030] 20"}},
        {":choose 5113 3300", {"[5030] 22", "[5029] 150.00", "[5107] 11"}},
        {":check 5596 on|:set 6033 3000", {"[5051] 1500"}},
    };
    ExpectShown("TRStair", ":get 5113|:get 5030|:get 5029|:get 5107|:get 6034|:get 6033|:get 5027|:get 5039|:get 5051|",
                ":esc", cases);
}

TEST(RectStairs, ARampCutsAtTheSectionHeightInWholeMillimetres) {
    const Drawing d = Play("TRStair|:check 5090 on|:set 5231 512.7|:get 5231|:set 5231 60|0,0|:esc");
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("[5231] 512"), HasSubstr("[box] 剖切高度不正确!")));
    EXPECT_THAT(d.OfType("KYV_RECTSTAIR"), ElementsAre(AllOf(With("ascent", 1), With("sectionHeight", 512))));
}

// A ramp has no evacuation radius: its frame greys with the box, and the box comes back as it was with the stair.
TEST(RectStairs, TheRampTakesTheEvacuationRadiusAwayAndGivesItBack) {
    const Drawing d = Play(
        "TRStair|:check 5596 on|:check 5599 on|:check 5090 on|:state 5601|:state 5596|:get 5596|0,0|"
        ":check 5090 off|:state 5601|:get 5596|:state 5599|8000,0|:esc");
    EXPECT_THAT(Gotten(d.transcript), ElementsAre("[5601] disabled", "[5596] disabled", "[5596] off", "[5601] enabled",
                                                  "[5596] on", "[5599] enabled"));
    EXPECT_THAT(d.OfType("KYV_RECTSTAIR"),
                ElementsAre(AllOf(With("ascent", 1), With("evacuationRadius", 0)),
                            AllOf(With("ascent", 0), With("floorSideRadius", 0), With("landingSideRadius", 1))));
}

TEST(RectStairs, PicksAreAskedAgainUntilTheyFit) {
    const Drawing d = Play("TRStair|:click 5072|900|3000|:click 5047|1600|1400|0,0|:esc");
    EXPECT_THAT(d.transcript,
                AllOf(HasSubstr("[box] 输入的梯间宽度太小"), HasSubstr("[box] 输入的梯段宽度应当小于1/2的梯间宽度")));
    EXPECT_THAT(d.OfType("KYV_RECTSTAIR"), ElementsAre(AllOf(With("stairwellWidth", 3000), With("flightWidth", 1400))));
}

TEST(RectStairs, TheEditorKeepsEveryFieldOnOk) {
    const std::string made = "UCS|Z|90|TRStair|:check 5094 on|:check 5096 on|:set 5107 8|0,0|:esc|UCS|W|";
    const auto [madeOnly, same, others] =
        PlayMadeThen(made, ":edit -300,1080|:get 5107|:get 5094|:click 1", {":edit -300,1080|:set 6033 3000|:click 1"});
    const Entities before = madeOnly.OfType("KYV_RECTSTAIR");
    ASSERT_THAT(before, ElementsAre(AllOf(With("firstSteps", 8), With("outerHandrail", 1))));
    // Turned by 90 degrees, the tread line 1080 up the first flight lies at y 1080.
    EXPECT_THAT(same.transcript, AllOf(HasSubstr("[5107] 8"), HasSubstr("[5094] on")));
    EXPECT_THAT(same.OfType("KYV_RECTSTAIR"), ElementsAre(before[0]));
    EXPECT_THAT(others[0].OfType("KYV_RECTSTAIR"),
                ElementsAre(AllOf(With("stairwellWidth", 3000), With("rotation", before[0]["rotation"]))));
}

// With free alignment a landing deeper at one flight's end than the landing itself keeps that depth there alone; a
// landing made deeper still takes over both ends.
TEST(RectStairs, AFreeLandingKeepsItsDeeperEndUntilTheLandingPassesIt) {
    const Desk desk;
    ASSERT_TRUE(
        SaveChanged(desk, "TRStair|:check 5417 on|0,0|:esc", "firstLandingDepth:r1200,", "firstLandingDepth:r1500,"));
    const struct {
        std::string edit;
        double landing, atFirst, atSecond;
    } cases[] = {{"", 1200, 1500, 1200}, {":set 5051 1600|", 1600, 1600, 1600}};
    for (const auto& c : cases) {
        // On the handrail along the first flight, which a deeper landing does not move.
        const Drawing d = desk.Play(":edit 1080,1230|" + c.edit + ":click 1", "changed.dxf");
        EXPECT_THAT(d.OfType("KYV_RECTSTAIR"),
                    ElementsAre(AllOf(With("landingDepth", c.landing), With("firstLandingDepth", c.atFirst),
                                      With("secondLandingDepth", c.atSecond))))
            << c.edit;
    }
}

// The close box takes nothing half typed, beside the drawing or as the editor: no refusal, and the stair unchanged.
TEST(RectStairs, TheCloseBoxLeavesATypedValueUntaken) {
    const Drawing d =
        Play("TRStair|0,0|:esc|:edit " + kOnStair + "|:type 6033 500|:close|TRStair|:type 6033 500|:close");
    EXPECT_THAT(d.transcript, Not(HasSubstr("[box]")));
    EXPECT_THAT(d.OfType("KYV_RECTSTAIR"), ElementsAre(With("stairwellWidth", 2560)));
}

TEST(RectStairs, ChangingTheFlightWidthsRefusesTwoThatDoNotFitTheStairwell) {
    const Drawing d = Play("TRStair|0,0|:esc|TChangeRStair|" + kOnStair + "|1300|1400|0|1200|1300");
    EXPECT_THAT(d.transcript, HasSubstr("输入的总楼梯宽度大于楼间宽，请重新输入"));
    EXPECT_THAT(d.OfType("KYV_RECTSTAIR"),
                ElementsAre(AllOf(With("flightWidth", 1200), With("secondFlightWidth", 1300))));
}

TEST(RectStairs, AFlightKeepsAtMost255Risers) {
    const Drawing d = Play("TRStair|:set 5030 600|:get 5030|:set 5030 510|:get 5107|:get 6034|:set 5107 100|:esc");
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("[box] 踏步数太多!"), HasSubstr("[5030] 20\n"), HasSubstr("[5107] 255\n"),
                                    HasSubstr("[6034] 255\n"), HasSubstr("[box] 第一跑踏步数太少!")));
}

// A length of a thousand kilometres is more than any object holds: each size field refuses it, shows its old value
// again, and the stair placed after it keeps its values.
TEST(RectStairs, ASizeBeyondAnyObjectIsRefusedAndTheOldValueStays) {
    const Drawing d = Play(
        "TRStair|:set 6032 1e9|:set 6035 1e9|:set 5028 1e9|:set 5051 1e9|:set 6033 1e9|:get 6032|:get 6035|"
        ":get 5028|:get 5051|:get 6033|0,0|:esc");
    EXPECT_THAT(Gotten(d.transcript),
                ElementsAre("[6032] 900", "[6035] 60", "[5028] 270", "[5051] 1200", "[6033] 2560"));
    std::size_t boxes = 0;
    for (std::size_t at = d.transcript.find("[box] 数值太大！"); at != std::string::npos;
         at = d.transcript.find("[box] 数值太大！", at + 1))
        ++boxes;
    EXPECT_EQ(boxes, 5u);
    EXPECT_THAT(d.OfType("KYV_RECTSTAIR"), ElementsAre(AllOf(With("railHeight", 900), With("railWidth", 60),
                                                             With("stepWidth", 270), With("landingDepth", 1200))));
}

// The landing, the well and the handrail's distance from the side refuse text that is no number, in the dialog of a new
// stair and in the editor alike: the field's message, its old value shown again, and a stair that keeps it.
TEST(RectStairs, ALengthThatIsNoNumberIsRefusedAndTheOldValueStays) {
    struct Case {
        int id;
        const char* refusal;
        const char* kept;
    };
    const Case fields[] = {
        {5051, "平台宽度不正确!", "1200"}, {5039, "井宽太小!", "100.00"}, {5037, "扶手距边距离不正确!", "0"}};
    const char* texts[] = {"abc", "１２", "", "1,5"};
    std::vector<std::string> scripts;
    for (const Case& field : fields) {
        for (const char* text : texts) {
            const std::string act =
                ":set " + std::to_string(field.id) + " " + text + "|:get " + std::to_string(field.id);
            scripts.push_back("TRStair|" + act + "|0,0|:esc");
            scripts.push_back("TRStair|0,0|:esc|:edit " + kOnStair + "|" + act + "|:click 1");
        }
    }
    const std::vector<Drawing> played = PlayFresh(scripts);
    std::size_t i = 0;
    for (const Case& field : fields) {
        for (const char* text : texts) {
            for (const char* where : {"dialog", "editor"}) {
                const Drawing& d = played[i++];
                SCOPED_TRACE(std::to_string(field.id) + " \"" + text + "\" in the " + where);
                EXPECT_THAT(d.transcript, HasSubstr(std::string("[box] ") + field.refusal));
                EXPECT_THAT(Gotten(d.transcript), ElementsAre("[" + std::to_string(field.id) + "] " + field.kept));
                EXPECT_THAT(d.OfType("KYV_RECTSTAIR"),
                            ElementsAre(AllOf(With("landingDepth", 1200), With("stairwellWidth", 2560),
                                              With("flightWidth", 1230), With("railToSide", 0))));
            }
        }
    }
}
