/*
 * Replaces a stretch of a wall in the sample plan and checks the pieces that result. A script sets
 * the dialog's values, picks the wall, then gives the two ends of the part, which are projected
 * onto the base line. The values apply to the part alone, and a refused answer leaves the plan as
 * it was.
 */
#include "sample_plan.h"

namespace {

// On the left face, clear of the door and the window.
const std::string kPickFirstWall = "3500,240|";

TEST(WallPart, OnlyTheMiddleTakesTheDialogsValuesWhicheverEndComesFirst) {
    // The spin adds 10 to 290. The unticked right width stays at 120. The end point may lie 900
    // off the line, though a start point may not. Three walls become five.
    const Drawing d = PlayInSamplePlan(
        "TPartWall|:set 5547 290|:spin 5548 up|:check 5549 off|:choose 5370 3600|:check 5551 on|:set 5552 -300|"
        ":choose 5554 钢筋砼|:check 5265 on|:choose 5555 分户墙|" +
        kPickFirstWall + "4500,100|3000,-900||");
    const auto unchanged = AllOf(With("left", 240), With("height", 3000), With("style", 40));
    EXPECT_THAT(d.Walls(), SizeIs(5));
    EXPECT_THAT(d.Walls(), Contains(AllOf(Runs(0, 0, 3000, 0), unchanged)));
    EXPECT_THAT(d.Walls(), Contains(AllOf(Runs(4500, 0, 6000, 0), unchanged)));
    EXPECT_THAT(d.Walls(), Contains(AllOf(Runs(3000, 0, 4500, 0), With("left", 300), With("right", 120),
                                          With("height", 3600), With("elevation", -300), With("style", 60),
                                          With("material", "钢筋砼"), With("catalog", 3))));
}

TEST(WallPart, RefusedPointsAndValuesChangeNothing) {
    // 361 is just over the wall's full width, 240 + 120. An end point beyond the wall is pulled
    // back to its end, so 0,0 and -500,0 coincide. 2000 falls in the door and 5500 in the band
    // window.
    const std::pair<std::string, std::string> cases[] = {
        {"-100,0|", "选择点投影超出基线范围，请重新选择起点！"},
        {"3000,361|", "选择点距离基线太远，请重新选择起点！"},
        {"2000,0|", "选择点不能投影在门窗处，请重新选择起点！"},
        {"3000,0|3000,500|", "选择点与起点距离太小，请重新选择终点！"},
        {"0,0|-500,0|", "选择点与起点距离太小，请重新选择终点！"},
        {":set 5547 0|:set 5390 0|3000,0|4000,0|", "墙宽或墙高无效"},
        {":set 5370 0|3000,0|4000,0|", "墙宽或墙高无效"},
        // The ticked insulation is read before the refused width, and must not reach the wall either.
        {":check 5557 on|:set 5547 -5|3000,0|4000,0|", "[box] 请输入一个 0 到 2147483647 之间的数。"},
        {"3000,0|5500,0|", "选择点不能投影在门窗处，请重新选择终点！"},
    };
    // Read from the same file as the cases, so that the comparison shows only what the command
    // did.
    const Entities before = PlayInSamplePlan("REGEN|").entities;
    for (const auto& [points, message] : cases) {
        const Drawing d = PlayInSamplePlan("TPartWall|" + kPickFirstWall + points + "||");
        EXPECT_THAT(d.transcript, HasSubstr(message));
        EXPECT_EQ(d.entities, before) << points;
    }
}

TEST(WallPart, GlassFromAJambToBeyondTheStartAndMasonryWithinIt) {
    // A jamb itself is allowed, and -700 is pulled back to 0. The second part cuts the new glass,
    // whose face is at 120; the door then belongs to the piece from 1000 to 2450.
    const Drawing d = PlayInSamplePlan("TPartWall|:choose 5554 玻璃幕|" + kPickFirstWall +
                                       "2450,0|-700,0|:choose 5554 石材|600,120|500,0|1000,0||");
    EXPECT_THAT(d.CurtainWalls(), UnorderedElementsAre(Runs(0, 0, 500, 0), Runs(1000, 0, 2450, 0)));
    EXPECT_THAT(d.Walls(), Contains(AllOf(Runs(500, 0, 1000, 0), With("style", 50))));
    EXPECT_EQ(d.Openings().at(0)["wall"], d.CurtainWalls().at(1)["handle"]);
}

TEST(WallPart, GlassStaysGlassWithTheMaterialBoxOff) {
    const Drawing d = PlayInSamplePlan("TConvertCurtain|3500,240|||TPartWall|:check 5553 off|:set 5370 2000|" +
                                       kPickFirstWall + "2500,0|4500,0||");
    ASSERT_THAT(d.CurtainWalls(), SizeIs(3));
    EXPECT_THAT(d.CurtainWalls()[1], AllOf(Runs(2500, 0, 4500, 0), With("height", 2000)));
    // The old divisions at 3000 and 4000 stay in place, so the cut ends are 500 wide.
    EXPECT_THAT(d.CurtainWalls()[1]["columns"]["sizes"].Items(), ElementsAre(500, 1000, 500));
}

TEST(WallPart, MoreThanHalfOfACircle) {
    // The part covers 270 degrees and is stored as two walls, a half circle to 10000,0 and the
    // quarter after it.
    const Drawing d = PlayInSamplePlan("TPartWall|:choose 5554 石材|12000,2120|14000,0|12000,-2000||");
    EXPECT_THAT(d.Walls(), Contains(AllOf(Runs(14000, 0, 10000, 0), With("style", 50))));
    EXPECT_THAT(d.Walls(), Contains(AllOf(Runs(10000, 0, 12000, -2000), With("style", 50))));
    EXPECT_THAT(d.Walls(), Contains(AllOf(Runs(12000, -2000, 14000, 0), With("style", 40))));
}

}  // namespace
