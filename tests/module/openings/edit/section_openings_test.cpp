/*
 * Scripts draw a wall as two S_LINE lines, run TSectWin on it and compare the resulting blocks,
 * lines and messages. A placed window is an INSERT whose y scale is its height over 1500; it
 * splits both wall lines and gains cross lines at sill and head. The later tests change such a
 * window's sill, height, style or lintel.
 */
#include "support/metre_drawing.h"

namespace {

// A cut wall 6000 high, whose lines run in opposite directions.
std::string Wall(int thickness = 240) {
    const std::string x = std::to_string(thickness);
    return "-LAYER|M|S_LINE||LINE|0,0|0,6000||LINE|" + x + ",6000|" + x + ",0||";
}

const std::string kWindow = Wall() + "TSectWin|240,100|900|1200|:esc|";

TEST(SectionOpenings, EachIsMeasuredFromTheHeadOfTheLast) {
    const Drawing d = Play(Wall() + "TSectWin|240,100|900|0|1200|600||:esc");
    EXPECT_THAT(d.transcript, HasSubstr("门窗高度不能为0"));
    // The second sill is 2100 + 600 = 2700, and the empty answer keeps the height of 1200, so that
    // window ends at 3900.
    EXPECT_THAT(d.OfType("INSERT"), ElementsAre(AllOf(IsAt(0, 900), With("scale", IsPoint(1, 0.8))), IsAt(0, 2700)));
    // Two windows cut each wall line into three, and each adds two cross lines: 6 + 4 = 10.
    EXPECT_THAT(d.OfType("LINE"),
                AllOf(SizeIs(10), Contains(Runs(0, 2100, 0, 2700)), Contains(Runs(240, 3900, 240, 6000))));
}

TEST(SectionOpenings, APickNearTheTopMeasuresDownwardsInAThickWall) {
    const Drawing d = Play(Wall(960) + "TSectWin|0,5900|1000|1500|:esc");
    // The block sits at the head, 6000 - 1000 = 5000, and 960 / 240 gives the x scale of 4.
    EXPECT_THAT(d.OfType("INSERT"), ElementsAre(AllOf(IsAt(960, 5000), With("scale", IsPoint(4, 1)))));
}

TEST(SectionOpenings, RefusalsLeaveTheWallWhole) {
    // A sill of 5000 fits but its head at 6500 does not; 7000 is already above the wall.
    const std::pair<std::string, const char*> cases[] = {
        {Wall() + "TSectWin|0,100|5000|1500", "超出墙体范围"},
        {Wall() + "TSectWin|0,100|7000|1500", "超出墙体范围"},
        {Wall(2000) + "TSectWin|0,100", "找不到另一条剖面墙线"},
        {"LINE|0,0|0,6000||LINE|240,0|240,6000||TSectWin|0,100", "不是剖面墙线"}};
    for (const auto& [script, message] : cases) {
        const Drawing d = Play(script);
        EXPECT_THAT(d.transcript, HasSubstr(message));
        EXPECT_THAT(d.entities, SizeIs(2)) << script;
    }
}

TEST(SectionOpenings, TheWallLinesFollowANewSillAndHeight) {
    const Drawing d = Play(kWindow + "TSectWin|E|ALL||-300|H|ALL||1800|");
    // The sill drops to 900 - 300 = 600, then the height of 1800 puts the head at 2400.
    EXPECT_THAT(d.OfType("INSERT"), ElementsAre(AllOf(IsAt(0, 600), With("scale", IsPoint(1, 1.2)))));
    EXPECT_THAT(d.OfType("LINE"), AllOf(Contains(Runs(0, 0, 0, 600)), Contains(Runs(240, 2400, 0, 2400)),
                                        Contains(Runs(0, 2400, 0, 6000))));
}

TEST(SectionOpenings, AnotherStyleKeepsTheSizeAndTakesALintel) {
    const Drawing d =
        Play(kWindow + "TSectWin|S|:choose 31001 全部|:choose 31002 固定窗|:click 1|R|ALL||MCGL|ALL||200");
    // In this style the x scale is 240 / 1500, not 240 / 240.
    EXPECT_THAT(d.OfType("INSERT"), ElementsAre(With("scale", IsPoint(0.16, 0.8))));
    EXPECT_THAT(d.OfType("HATCH"), SizeIs(1));
    EXPECT_THAT(d.OfType("LINE"), Contains(Runs(0, 2300, 240, 2300)));
}

TEST(SectionOpenings, AMetreDrawingIsOfferedTheSameSizes) {
    // Another line of a section 3 away, which is no part of the wall.
    const Drawing d = PlayInMetres(
        "-LAYER|M|S_LINE||LINE|0,0|0,6||LINE|0.24,6|0.24,0||LINE|3,0|3,6||TSectWin|0.24,0.1|||:esc|MCGL|ALL|||");
    EXPECT_THAT(d.OfType("INSERT"), ElementsAre(AllOf(IsAt(0, 0.9), With("scale", IsPoint(0.001, 0.001)))));
    // The accepted sizes add up to 0.9 + 1.5 + 0.12 of lintel.
    EXPECT_THAT(d.OfType("LINE"), Contains(Runs(0, 2.52, 0.24, 2.52)));
}

// The sill change and the new height are typed in metres.
TEST(SectionOpenings, AMetreDrawingTakesTheChangesInMetres) {
    const Drawing d = PlayInMetres(
        "-LAYER|M|S_LINE||LINE|0,0|0,6||LINE|0.24,6|0.24,0||TSectWin|0.24,0.1|0.9|1.2|:esc|"
        "TSectWin|E|ALL||-0.3|H|ALL||1.8|");
    EXPECT_THAT(d.OfType("INSERT"), ElementsAre(AllOf(IsAt(0, 0.6), With("scale", IsPoint(0.001, 0.0012)))));
    EXPECT_THAT(d.OfType("LINE"),
                AllOf(Contains(Runs(0, 0, 0, 0.6)), Contains(Runs(0.24, 2.4, 0, 2.4)), Contains(Runs(0, 2.4, 0, 6))));
}

}  // namespace
