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
TEST(StairHeights, EveryEditorKeepsAHeightThatItsFieldWouldRound) {
    const std::string sides = "LINE|4000,0|0,0||LINE|0,-1200|4000,-1200||";
    const struct {
        std::string open;   // up to the dialog of a new stair
        int height;         // its height field
        std::string steps;  // risers that the height does not share out in hundredths, where a field sets them
        std::string made;   // places the stair of the values typed
        std::string onStair, type;
    } kinds[] = {
        {"TLStair", 5370, ":set 5030 21|", "0,0|:esc", "540,0", "KYV_LINESTAIR"},
        {"TAStair", 5026, ":set 5030 21|", "0,0|:esc", "1212,700", "KYV_ARCSTAIR"},
        {sides + "TCStair|2000,0|2000,-1200", 5026, ":set 5030 21|", ":click 1", "1000,-600", "KYV_CURVESTAIR"},
        {"TRStair", 5113, ":set 5030 21|", "0,0|:esc", "1080,300", "KYV_RECTSTAIR"},
        {"TMultiStair", 5423, ":set 5030 21|", "0,0|6000,0|:esc", "1080,-500", "KYV_MULTISTAIR"},
        {"TDrawRectCornerStair", 5339, "", ":click 1|0,0", "540,-600", "KYV_RECTCORNERSTAIR"},
        {"TDrawParallelStair", 5339, ":set 5030 21|", ":click 1|0,0", "540,0", "KYV_PARALLELSTAIR"},
        {"TDrawCornerStair", 5339, ":set 5030 21|", ":click 1|0,0", "540,0", "KYV_CORNERSTAIR"},
        {"TDrawDoubleMulStair", 5339, ":set 5030 21|", ":click 1|0,0", "540,0", "KYV_DOUBLEMULSTAIR"},
        {"TDrawTriangleStair|:set 5107 7", 5339, "", ":click 1|0,0", "540,600", "KYV_TRIANGLESTAIR"},
        {"TDrawCrossStair", 5339, ":set 5030 21|", ":click 1|0,0", "600,-3000", "KYV_CROSSSTAIR"},
        {"TDrawScissorsStair", 5339, ":set 5030 21|", ":click 1|0,0", "540,2300", "KYV_SCISSORSSTAIR"},
    };
    std::vector<std::string> scripts;
    for (const auto& k : kinds) {
        const std::string height = std::to_string(k.height);
        scripts.push_back(k.open + "|:set " + height + " 2999.6|" + k.steps + k.made + "|:edit " + k.onStair +
                          "|:get " + height + "|:click 1");
    }
    const std::vector<Drawing> played = PlayFresh(scripts);
    for (size_t i = 0; i < std::size(kinds); ++i) {
        const auto& k = kinds[i];
        const Entities stairs = played[i].OfType(k.type);
        ASSERT_THAT(stairs, SizeIs(1)) << k.type;
        const int steps = static_cast<int>(stairs[0]["steps"].Number());
        // Shown as whole millimetres, the height over these risers would give another step height.
        EXPECT_NE(std::round(3000.0 / steps * 100), std::round(2999.6 / steps * 100)) << k.type;
        EXPECT_THAT(played[i].transcript, testing::ContainsRegex("\\[" + std::to_string(k.height) + "\\] 2999\\.60?\n"))
            << k.type;
        EXPECT_NEAR(stairs[0]["stairHeight"].Number(), 2999.6, 1e-9) << k.type;
    }
}
