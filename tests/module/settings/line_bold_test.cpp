// TLineBold: the width of thickened lines.
#include "support/script.h"

TEST(LineBold, ThickenedLinesOfAMaterialWithoutItsOwnWidthTakeTheBoldWidth) {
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
