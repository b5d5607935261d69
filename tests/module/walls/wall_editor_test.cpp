/*
 * Plays command scripts that draw walls, open the wall dialog on them with :edit, set its controls
 * by number and press OK with :click 1, then checks the walls left in the drawing. The steps of a
 * script are parted by '|'. What the dialog answers, such as a disabled control or a refused
 * value, is read from the transcript.
 */
#include <cmath>

#include "package/services/config.h"
#include "support/metre_drawing.h"
#include "support/play_in.h"

namespace {

// Runs along the x axis with 120 to each side, so a pick at 3000,120 lands on its left face.
const std::string kWall = "TWALL|0,0|6000,0|||";

TEST(WallEditor, OkWritesTheValuesAndOneUndoTakesThemBack) {
    const Desk desk;
    // The dump is taken before the U, so one run gives both the edited wall and the undone one.
    const Drawing undone = desk.Play(kWall +
                                     ":edit 3000,120|:state 1028|:set 1065 3600|:set 1017 240|:click 5115|"
                                     ":choose 1022 混凝土|:choose 5162 分户墙|:check 5353 on|:set 5354 60|:click 1|"
                                     ":dump edited.json|U");
    // 5353 and 5354 act on the first of the two sides, so the second number of each pair is not
    // the one typed here.
    EXPECT_THAT(
        desk.Dump("edited.json").Walls(),
        ElementsAre(AllOf(With("height", 3600), With("left", 240), With("right", 120), With("style", 60),
                          With("catalog", 3), With("insulated", IsPoint(1, 0)), With("insulation", IsPoint(60, 80)))));
    EXPECT_THAT(undone.Walls(), ElementsAre(AllOf(With("height", 3000), With("left", 120))));
    EXPECT_THAT(undone.transcript, HasSubstr("[1028] disabled"));
}

TEST(WallEditor, AMajorArcStaysMajorAndBadValuesAreRefused) {
    // After a refused click the dialog stays open: the script goes on to put a good value in the
    // same control and clicks again.
    const Drawing d = Play(
        "TWALL|0,0|A|2000,0|1000,-3000|||TObjEdit|1000,-3120|:set 1028 2000|"
        ":set 1065 -5|:click 1|:set 1065 当前层高|:set 1016 -120|:click 1|:set 1016 120|:click 1");
    // A radius of 2000 over a chord of 2000 spans 60 degrees the short way and 300 the long way,
    // which is 5 * acos(0.5).
    EXPECT_THAT(d.Walls(), ElementsAre(AllOf(With("angle", 5 * std::acos(0.5)), With("height", 3000))));
    EXPECT_THAT(d.transcript, HasSubstr("对话窗输入的数据不合适"));
}

TEST(WallEditor, InMetresUntouchedHeightsStayAndListedWidthsAreMillimetres) {
    AcDbDatabase plan;
    MakeMetreDrawing(plan);
    // The first listed width is 60 millimetres and has to arrive as 0.06, while 2.8 and 0.3 were
    // typed in metres and must not be scaled.
    const Drawing d =
        PlayIn(plan, "TWALL|:set 1065 2.8|:set 5027 0.3|0,0|60,0|||:edit 30,0.12|:choose 5111 #0|:click 1");
    EXPECT_THAT(d.Walls(), ElementsAre(AllOf(With("height", 2.8), With("elevation", 0.3), With("left", 0.06))));
}

TEST(WallEditor, GlassMakesACurtainWall) {
    const Drawing d = Play(kWall + ":edit 3000,120|:choose 1022 玻璃幕|:click 1");
    EXPECT_THAT(d.entities, ElementsAre(AllOf(With("type", "KYV_CURTAIN_WALL"), Runs(0, 0, 6000, 0))));
}

TEST(WallEditor, AWallOnALayerOfItsOwnKeepsItAlsoAsACurtainWall) {
    // The line on OWN is the pattern from which both walls take their layer before they are
    // edited.
    const Drawing d = Play(
        "-LAYER|M|OWN||LINE|0,5000|1000,5000||TWALL|0,0|6000,0||0,3000|6000,3000|||"
        "TChangeLayer|3000,120||500,5000|TChangeLayer|3000,3120||500,5000|"
        ":edit 3000,120|:set 1016 300|:click 1|:edit 3000,3120|:choose 1022 玻璃幕|:click 1|");
    EXPECT_THAT(d.Walls(), ElementsAre(AllOf(With("layer", "OWN"), With("left", 300))));
    EXPECT_THAT(d.CurtainWalls(), ElementsAre(AllOf(With("layer", "OWN"), Runs(0, 3000, 6000, 3000))));
}

// A virtual wall has neither body nor insulation; a low wall has no material of its own.
TEST(WallEditor, TheUsageTakesAwayWhatAWallOfItsKindCannotHave) {
    const std::string ids[] = {"1065", "5027", "1016", "1017", "5111", "5112", "5115", "5353", "5352", "1022"};
    std::string states;
    for (const std::string& id : ids)
        states += ":state " + id + "|";
    const Drawing d =
        Play(kWall + ":edit 3000,120|:choose 5162 虚墙|" + states + ":choose 5162 矮墙|" + states + ":click 1|");
    // Matched as one string, so the answers must come in this order with nothing between them: all
    // ten disabled for the virtual wall, then just 1022 for the low one.
    std::string expected;
    for (const bool isVirtual : {true, false})
        for (const std::string& id : ids)
            expected += "[" + id + "] " + (isVirtual || id == "1022" ? "disabled" : "enabled") + "\n";
    EXPECT_THAT(d.transcript, HasSubstr(expected));
    EXPECT_THAT(d.Walls(), ElementsAre(AllOf(With("usage", 4), With("catalog", 2))));
}

}  // namespace
