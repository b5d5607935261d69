/*
 * Drives the triangle stair's dialog by script and checks what its fields show, which stair it
 * makes, whether OK in the editor keeps that stair, and how lengths are taken in a metre drawing.
 * The table test reads transcripts only, while the others also compare the entities in the
 * drawing. Numbers after :set, :get and the like name dialog controls; :click 1 is OK and :click 2
 * is Cancel.
 */
#include "stair_cases.h"
#include "support/metre_drawing.h"
#include "support/script.h"

namespace {

Entities TriangleStairs(const std::string& lines) {
    return Play(lines).OfType("KYV_TRIANGLESTAIR");
}

}  // namespace

TEST(TriangleStairs, TheStairHeightIsThreeEqualFlights) {
    // Three values are bound together: height = 3 × steps × step height. With 3000 typed and six
    // steps the step height becomes 3000 / 18 = 166.67; choosing 3300 gives seven steps and 3300 /
    // 21 = 157.14. A refused value shows a box, and the field then reads a valid value again.
    const std::vector<Shown> cases = {
        // The stair height always follows the steps: 3 × 6 × 150.
        {"", {"[5339] 2700", "[5107] 6", "[5029] 150"}},
        {":set 5339 3000|:set 5029 150", {"[5107] 6", "[5029] 166.67"}},
        {":set 5339 3000|:set 5107 5", {"[5029] 200.00"}},
        {":set 5107 1", {"[box] 踏步数不正确", "[5107] 6"}},
        {":set 5107 256", {"[box] 踏步数不正确", "[5107] 6"}},
        {":choose 5339 3300", {"[5107] 7", "[5029] 157.14"}},
        {":set 5339 500", {"[box] 楼梯高度不正确", "[5339] 2700"}},
        // A refused height leaves the one taken before, not the rounded step height times the steps (3299.94).
        {":choose 5339 3300|:set 5339 500", {"[box] 楼梯高度不正确", "[5339] 3300\n"}},
        // 600 would leave flights of one step.
        {":set 5339 600", {"[box] 楼梯高度不正确", "[5107] 6"}},
        {":set 5359 150", {"[5359] 150", "[5107] 6"}},
        {":set 5037 -90", {"[5037] -90"}},
        {":set 5037 -100", {"[box] 扶手距边距离不正确", "[5037] 0"}},
        {":set 5332 19", {"[box] 剖切步数不正确", "[5332] 5"}},
        {":set 5332 16|:set 5107 5", {"[5332] 10"}},
        {":set 6033 0.5", {"[box] 梯间宽度不正确", "[6033] 300"}},
        {":set 6033 1.5", {"[6033] 1.5"}},
        {":set 5314 -1", {"[box] 平台宽度不正确", "[5314] 1200"}},
        {":set 5359 -1", {"[box] 平台厚度不正确", "[5359] 120"}},
        {":check 5360 off", {"[5361] enabled"}},
        {":check 5360 on", {"[5361] disabled"}},
    };
    ExpectShown("TDrawTriangleStair",
                ":get 5339|:get 5107|:get 5029|:get 5359|:get 5037|:get 5332|:get 6033|:get 5314|:state 5361|",
                ":click 2", cases);
}

TEST(TriangleStairs, TheDialogsValuesMakeTheStair) {
    // Eight steps a flight leave the height at 2700, so a step is 2700 / (3 × 8) = 112.5. A single
    // matcher in ElementsAre also demands exactly one triangle stair.
    const Entities made = TriangleStairs(
        "TRStair|:check 5090 on|0,0|:esc|"
        "TDrawTriangleStair|:set 5107 8|:click 5312|:click 5068|:check 5057 on|:set 5359 150|:check 5285 off|"
        ":check 5031 off|:set 6033 500|:set 5027 1000|:click 1|9000,0");
    // Connected handrails leave no open ends.
    EXPECT_THAT(made, ElementsAre(AllOf(IsAt(9000, 0), With("stepNum", 8), With("stairHeight", 2700),
                                        With("stepHeight", 112.5), With("startSide", 1), With("storey", 2),
                                        With("flagWord", 0x220000), With("showLandings", false), With("flags3d", 0),
                                        With("wellWidth", 500), With("flightWidth", 1000),
                                        With("landingThickness", 150), With("ascent", 0), With("layer", "STAIR"))));
}

TEST(TriangleStairs, TheEditorKeepsEveryFieldOnOk) {
    const std::string made =
        "TDrawTriangleStair|:click 5066|:check 5058 on|:check 5360 off|:check 5361 off|:check 5285 off|"
        ":check 5031 off|:check 25074 on|:set 5037 20|:set 5332 7|:click 1|0,0|";
    // The second dialog ticks two boxes that `made` had cleared and is then cancelled, so the
    // editor has to show them from the stair and not from the last dialog.
    const auto [madeOnly, same] =
        PlayMadeThen(made,
                     "TDrawTriangleStair|:check 5285 on|:check 5031 on|:click 2|:edit 540,600|"
                     ":get 5285|:get 5031|:click 1");
    const Entities before = madeOnly.OfType("KYV_TRIANGLESTAIR");
    // Stops the test unless there is exactly one stair, as before[0] is read below.
    ASSERT_THAT(before, ElementsAre(AllOf(With("flagWord", 0x100000), With("sectionStep", 7))));
    // A second dialog of the kind has left the shared boxes otherwise.
    EXPECT_THAT(same.transcript, AllOf(HasSubstr("[5285] off"), HasSubstr("[5031] off")));
    EXPECT_THAT(same.OfType("KYV_TRIANGLESTAIR"), ElementsAre(before[0]));
}

TEST(TriangleStairs, AMetreDrawingTakesHandrailsAndWellsUnderAMetre) {
    const Desk desk;
    WriteMetreDrawing(desk);
    // 0.0005 m is half a millimetre and is refused, like 0.5 in the table of the first test; the
    // 0.3 typed later is taken.
    const Drawing d = desk.Play(
        "TDrawTriangleStair|:set 6033 0.0005|:set 6032 0.9|:set 6035 0.06|:set 6033 0.3|:set 5027 1.2|:set 5028 0.27|"
        ":set 5339 3|:set 5314 1.2|:set 5359 0.12|:set 5329 0.06|:click 1|0,0|:esc",
        "metres.dxf");
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("[box] 梯间宽度不正确"), Not(HasSubstr("[box] 扶手"))));
    EXPECT_THAT(d.OfType("KYV_TRIANGLESTAIR"), ElementsAre(AllOf(With("railHeight", 0.9), With("railWidth", 0.06),
                                                                 With("wellWidth", 0.3), With("flightWidth", 1.2))));
}
