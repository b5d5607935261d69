// The page 基本设置 of TCustomize: the font height of the in-place editor keeps to 1 to 40, and the right-click menu's
// triggers and delay are open only while the menu is on, the delay only for the slow click.
#include "support/script.h"

TEST(InterfacePage, AFontHeightBeyondItsRangeGivesThePreviousOneBack) {
    const Drawing d = Play(
        "TCustomize|:set 5234 0|:get 5234|:set 5234 41|:get 5234|:set 5234 40|:get 5234|:click 1|"
        "TCustomize|:get 5234|:click 2|");
    EXPECT_THAT(d.transcript, HasSubstr("[5234] 16\n[5234] 16\n[5234] 40\n命令: TCustomize\n[5234] 40\n"));
}

TEST(InterfacePage, TheMenusTriggersAndDelayAreOpenOnlyWhileTheyMeanSomething) {
    const Drawing d = Play(
        "TCustomize|:state 1104|:state 1181|:check 1106 on|:get 1104|:state 1181|:click 1107|:state 1181|"
        ":check 1106 off|:get 1104|:get 1107|:state 1107|:click 1|");
    EXPECT_THAT(d.transcript, HasSubstr("[1104] disabled\n[1181] disabled\n"            // off at first
                                        "[1104] on\n[1181] disabled\n"                  // on: a plain right click
                                        "[1181] enabled\n"                              // the slow click takes a delay
                                        "[1104] off\n[1107] off\n[1107] disabled\n"));  // off clears the choice
}

// A delay beyond 5000 keeps the page open while the slow click would use it; once the menu is off it is forgotten.
TEST(InterfacePage, AWrongDelayIsRefusedOnlyWhileTheSlowClickUsesIt) {
    const Drawing d = Play(
        "TCustomize|:check 1106 on|:click 1107|:set 1181 6000|:click 1|:get 1181|:check 1106 off|:click 1|"
        "TCustomize|:get 1181|:click 2|");
    EXPECT_THAT(d.transcript, HasSubstr("[box] 请输入一个 0 到 5000 之间的数。\n[1181] 6000\n"));
    EXPECT_THAT(d.transcript, HasSubstr("命令: TCustomize\n[1181] 250\n"));
}
