#include "stair_cases.h"
#include "support/script.h"

// A rise beyond any drawing lays a run that the file could not be read back with: OK says so, and nothing is drawn.
TEST(EscalatorBounds, ARiseBeyondAnyDrawingIsNotDrawn) {
    const Drawing d = Play("TDrawAutoStair|:set 5383 1000000000000|:click 1");
    EXPECT_THAT(d.transcript, HasSubstr("[box] 对话窗输入的数据不合适,请检查!"));
    EXPECT_THAT(d.OfType("KYV_AUTOSTAIR"), IsEmpty());
}
