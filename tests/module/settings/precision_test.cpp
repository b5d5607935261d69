// TDeviation and TLineBold: the facets of round bodies, and the width of thickened lines.
#include "support/script.h"

namespace {

// A round hand rail of 60 along a line, exploded into the faces of its body.
const std::string kRoundRailFaces =
    "LINE|0,0|3000,0||THandRail|1500,0|||M|:edit 1500,0|:check 5066 on|:click 1|VPOINT|-1,-1,1|EXPLODE|L||";

}  // namespace

TEST(Precision, ACoarseArcPrecisionLeavesFewerFacets) {
    // 20 against a radius of 30 allows chords of 2·acos(1/3) ≈ 141°, but a round thing keeps four: four sides and two
    // ends.
    EXPECT_THAT(Play("TDeviation|20|" + kRoundRailFaces).OfType("3DFACE"), SizeIs(6));
    EXPECT_GT(Play(kRoundRailFaces).OfType("3DFACE").size(), 6u);
}

TEST(Precision, ThickenedLinesOfAMaterialWithoutItsOwnWidthTakeTheBoldWidth) {
    // Bricks, row 4, thickened with a width of 0; 0.5 of paper at 1:100 is 50.
    const Drawing d = Play(
        "TOptions|:choose 5424 加粗填充|:check 1112 on|:cell 1059 4 6 0|:click 1|TLineBold|0|-1|0.5|"
        "TWALL|0,0|6000,0|||EXPLODE|3000,0||TLineBold||");
    EXPECT_THAT(d.transcript, HasSubstr("墙柱粗线的宽度<0.4>:0\n值必须为正且非零。\n墙柱粗线的宽度<0.4>:-1\n"));
    EXPECT_THAT(d.transcript, HasSubstr("墙柱粗线的宽度<0.5>:"));
    const Entities lines = d.OfType("LWPOLYLINE");
    ASSERT_THAT(lines, SizeIs(4));
    for (const Json& line : lines)
        EXPECT_EQ(line["vertices"].Items()[0]["startWidth"].Number(), 50);
}
