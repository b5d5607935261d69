// The split stairs' dialogs refuse a flight width that no drawing holds, as their parameter types do.
#include "stair_cases.h"
#include "support/script.h"

TEST(SplitStairs, AFlightWidthBeyondAnyDrawingIsRefusedInEachDialog) {
    const Drawing d = Play(
        "TDrawParallelStair|:set 5293 1e308|:get 5293|:click 2|"
        "TDrawCornerStair|:set 5287 1e308|:get 5287|:click 2|"
        "TDrawDoubleMulStair|:set 5356 1e308|:get 5356|:click 1|0,0|");
    EXPECT_THAT(d.transcript,
                AllOf(HasSubstr("[box] 数值太大！\n[5293] 2400\n"), HasSubstr("[box] 数值太大！\n[5287] 1200\n"),
                      HasSubstr("[box] 数值太大！\n[5356] 1200\n")));
    EXPECT_THAT(d.OfType("KYV_DOUBLEMULSTAIR"), ElementsAre(AllOf(With("secondWidth", 1200), With("steps", 30))));
}
