/*
 * Checks system variables through the values that commands take from them and write back.
 */
#include "support/script.h"

// The W option writes its width back, so PLINEWID offers 20 at the end, not 50.
TEST(VariableCommands, PlineStartsAtTheWidthThatPlinewidKeeps) {
    const Drawing d = Play("PLINEWID|50|PLINE|0,0|100,0||PLINE|0,0|W|20|0,100||PLINEWID||");
    ASSERT_THAT(d.entities, SizeIs(2));
    EXPECT_EQ(d.entities[0]["vertices"][0]["startWidth"], 50);
    EXPECT_EQ(d.entities[1]["vertices"][0]["startWidth"], 20);
    EXPECT_THAT(d.transcript, HasSubstr("PLINEWID 的新值 <20>"));
}

// On the sheet the extents are the corners of its one viewport.
TEST(VariableCommands, TheExtentsAreThoseOfTheCurrentSpace) {
    const Drawing d = Play("LINE|-100,0|5000,3000||TILEMODE|0|MVIEW|10,20|100,200|EXTMIN|EXTMAX|TILEMODE|1|EXTMAX");
    EXPECT_THAT(d.transcript, HasSubstr("EXTMIN = 10,20,0 (只读)"));
    EXPECT_THAT(d.transcript, HasSubstr("EXTMAX = 100,200,0 (只读)"));
    EXPECT_THAT(d.transcript, HasSubstr("EXTMAX = 5000,3000,0 (只读)"));
}
