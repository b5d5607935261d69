/*
 * Plays the style library commands as scripts and checks the block inserts they leave in the
 * drawing, the messages in the transcript and the library files on disk.
 */
#include "support/script.h"

namespace {

TEST(StyleLibraries, ElevationWindowsAreStretchedOntoTheirLayer) {
    const Drawing d = Play("TEWinLib|:choose 31002 推拉窗|:click 1|100,200|3100,950|5000,0|||LINE|0,0|9,9||");
    // The corners span 3000 by 750 and give a scale of 2 by 0.5, so the block is 1500 square. The
    // second window gets a point but no size and keeps scale 1.
    ASSERT_THAT(d.entities, SizeIs(3));
    EXPECT_THAT(d.entities[0], AllOf(IsAt(100, 200), With("block", "$EWDLib$00000003"), With("scale", IsPoint(2, 0.5)),
                                     Not(With("layer", "0"))));
    EXPECT_THAT(d.entities[1], AllOf(IsAt(5000, 0), With("scale", IsPoint(1, 1))));
    EXPECT_THAT(d.entities[2], With("layer", "0"));
}

TEST(StyleLibraries, OnlySomeCommandsPlaceThePick) {
    const Drawing d = Play(
        "TDoorLib2d|:click 1|TWinLib2d|:click 1|TRailLib|:click 2|TRailLib|:click 1|:esc|"
        "TRailLib|:click 31022|:click 1|1,0|TEBalLib|:choose 31001 全部 侧立面|:click 1|2,0|TWDLib3D|:click 1|3,0|");
    // Seven commands run but only three inserts appear: the door and window picks place nothing,
    // nor do the first two rail runs.
    EXPECT_THAT(d.entities, ElementsAre(With("block", "$Rail$00000011"), With("block", "$EBalLib$00000011"),
                                        With("block", "$WDLib3D$00000001")));
}

TEST(StyleLibraries, ANewNameLastsAndABadOneIsRefused) {
    const Desk desk;
    const Drawing first = desk.Play("TDoorLib2d|:click 31006|:set 31003 我的门|:click 31004|:set 31003 " +
                                    std::string(65, 'x') + "|:click 31004|:click 2|");
    EXPECT_THAT(first.transcript, HasSubstr("[box] 名称须为"));
    // The second run on the same desk must read the new name back from the library.
    EXPECT_THAT(desk.Play("TDoorLib2d|:choose 31001 全部 折叠门|:items 31002|").transcript,
                HasSubstr("我的门|双侧折叠门"));
}

TEST(StyleLibraries, ADamagedLibraryIsReportedAndLeftAlone) {
    // Either file of the pair can be the damaged one, so each is spoiled on a fresh desk.
    for (const std::string file : {"DWB/Rail.MBQ", "DWB/Rail.DWB"}) {
        const Desk desk;
        WriteFile(desk.HomeFile(file), "rubbish");
        EXPECT_THAT(desk.Play("TRailLib|").transcript, HasSubstr(file + " 已损坏"));
        EXPECT_EQ(ReadFile(desk.HomeFile(file)), "rubbish");
    }
}

}  // namespace
