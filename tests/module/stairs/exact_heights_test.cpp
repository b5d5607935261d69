#include "support/script.h"

// The step height field shows two decimals; the stair keeps its height over its risers unrounded, so that its risers
// climb to the height that was typed.
TEST(StairHeights, EveryKindClimbsExactlyToItsHeightThoughItsStepHeightIsShownRounded) {
    const struct {
        std::string script;
        std::string type;
        double height;
    } cases[] = {
        {"TLStair|:set 5030 18|0,0|:esc", "KYV_LINESTAIR", 3000},
        {"TAStair|:set 5030 18|0,0|:esc", "KYV_ARCSTAIR", 3000},
        {"TRStair|:set 5030 18|0,0|:esc", "KYV_RECTSTAIR", 3000},
        {"TDrawScissorsStair|:set 5030 22|:click 1|0,0", "KYV_SCISSORSSTAIR", 3000},
        {"TDrawCrossStair|:set 5030 22|:click 1|0,0", "KYV_CROSSSTAIR", 3000},
        {"TDrawRectCornerStair|:click 1|0,0", "KYV_RECTCORNERSTAIR", 3000},
        {"TDrawParallelStair|:set 5339 2900|:click 1|0,0", "KYV_PARALLELSTAIR", 2900},
        {"TDrawCornerStair|:set 5339 2900|:click 1|0,0", "KYV_CORNERSTAIR", 2900},
        {"TDrawDoubleMulStair|:set 5339 4400|:click 1|0,0", "KYV_DOUBLEMULSTAIR", 4400},
        {"TDrawTriangleStair|:set 5339 2800|:click 1|0,0", "KYV_TRIANGLESTAIR", 2800},
        // A box clicked: the height is not remade from the rounded step height.
        {"TDrawTriangleStair|:set 5339 2999.6|:check 5360 off|:click 1|0,0", "KYV_TRIANGLESTAIR", 2999.6},
        {"LUPREC|2|TDrawTriangleStair|:set 5107 7|:check 5360 off|:click 1|0,0", "KYV_TRIANGLESTAIR", 2700},
    };
    std::vector<std::string> scripts;
    for (const auto& c : cases)
        scripts.push_back(c.script);
    const std::vector<Drawing> played = PlayFresh(scripts);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        const Entities made = played[i].OfType(c.type);
        ASSERT_THAT(made, SizeIs(1)) << c.script;
        const double stepHeight = made[0]["stepHeight"].Number();
        const int steps = static_cast<int>(made[0]["steps"].Number());
        // Rounded to the field's two decimals, the risers would fall short of the height or pass it.
        EXPECT_NE(std::round(stepHeight * 100) / 100 * steps, c.height) << c.script;
        EXPECT_NEAR(stepHeight * steps, c.height, 1e-9) << c.script;
        EXPECT_NEAR(made[0]["stairHeight"].Number(), c.height, 1e-9) << c.script;
    }
}

// The editor's height field shows whole millimetres; OK on an unchanged stair keeps the hundredths it was typed with.
TEST(StairHeights, AnEditorKeepsAHeightThatItsFieldWouldRound) {
    const struct {
        std::string made, onStair, type;
    } kinds[] = {
        {"TDrawTriangleStair", "540,600", "KYV_TRIANGLESTAIR"},
        {"TDrawCrossStair|:set 5030 21", "600,-3000", "KYV_CROSSSTAIR"},
        {"TDrawScissorsStair|:set 5030 21", "540,2300", "KYV_SCISSORSSTAIR"},
    };
    std::vector<std::string> scripts;
    for (const auto& k : kinds)
        scripts.push_back(k.made + "|:set 5339 2999.6|:click 1|0,0|:edit " + k.onStair + "|:get 5339|:click 1");
    const std::vector<Drawing> played = PlayFresh(scripts);
    for (size_t i = 0; i < std::size(kinds); ++i) {
        const Entities stairs = played[i].OfType(kinds[i].type);
        ASSERT_THAT(stairs, SizeIs(1)) << kinds[i].type;
        EXPECT_THAT(played[i].transcript, HasSubstr("[5339] 2999.6")) << kinds[i].type;
        EXPECT_EQ(stairs[0]["steps"].Number(), 21) << kinds[i].type;
        EXPECT_NEAR(stairs[0]["stairHeight"].Number(), 2999.6, 1e-9) << kinds[i].type;
    }
}
