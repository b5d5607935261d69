#include "stair_cases.h"
#include "support/script.h"

// A rise beyond any drawing lays a run that the file could not be read back with: OK says so, and nothing is drawn.
TEST(EscalatorBounds, ARiseBeyondAnyDrawingIsNotDrawn) {
    const Drawing d = Play("TDrawAutoStair|:set 5383 1000000000000|:click 1|0,0");
    // The field refuses the rise as it is left, and the escalator takes the old one.
    EXPECT_THAT(d.transcript, HasSubstr("[box] 数值太大！"));
    EXPECT_THAT(d.OfType("KYV_AUTOSTAIR"), ElementsAre(With("stairHeight", 3000)));
}
