// TDeviation: the facets of round bodies; TOsnapWall, which does nothing.
#include "support/script.h"

namespace {

// A round hand rail of 60 along a line, exploded into the faces of its body.
const std::string kRoundRailFaces =
    "LINE|0,0|3000,0||THandRail|1500,0|||M|:edit 1500,0|:check 5066 on|:click 1|VPOINT|-1,-1,1|EXPLODE|L||";

}  // namespace

TEST(Deviation, ACoarseArcPrecisionLeavesFewerFacets) {
    // 20 against a radius of 30 allows chords of 2·acos(1/3) ≈ 141°, but a round thing keeps four: four sides and two
    // ends.
    const Drawing coarse = Play("TDeviation|0|20|TDeviation||" + kRoundRailFaces);
    EXPECT_THAT(coarse.transcript, HasSubstr("分弧精度<1>:0\n值必须为正且非零。\n"));
    EXPECT_THAT(coarse.transcript, HasSubstr("分弧精度<20>:"));
    EXPECT_THAT(coarse.OfType("3DFACE"), SizeIs(6));
    EXPECT_GT(Play(kRoundRailFaces).OfType("3DFACE").size(), 6u);
}

// Typed alone or in the middle of a line, it returns at once and the line goes on.
TEST(OsnapWall, RunsAnywhereAndDoesNothing) {
    const Drawing d = Play("TOsnapWall|LINE|0,0|'TOsnapWall|1000,0||");
    EXPECT_THAT(d.OfType("LINE"), ElementsAre(Runs(0, 0, 1000, 0)));
    EXPECT_THAT(d.transcript, Not(HasSubstr("不能透明使用")));
}
