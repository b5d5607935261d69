// In a metre drawing the opening dialogs show and take metres, as every dialog does; what they remember stays in
// millimetres.
#include "support/metre_drawing.h"
#include "host/db/database.h"
#include "host/dxf/dxf_file.h"
#include "package/services/config.h"
#include "support/script.h"

namespace {

// Two walls, 0.24 thick, with their inner corner at (8.88, 0.12).
Drawing PlayAtTheWalls(const std::string& script) {
    // The axes meet at (9, 0); half the thickness, 0.12, off both gives the inner corner. The wall
    // command is finished here, so a script begins with its next command.
    return PlayInMetres("TWALL|:set 1065 3|0,0|9,0|9,6|||" + script);
}

TEST(OpeningsInMetres, EveryKindIsInsertedAndEditedInMetres) {
    const std::pair<std::string, testing::Matcher<const Json&>> kinds[] = {
        {":click 32842", With("label", "M1521")},
        {":click 32843", AllOf(With("label", "C1515"), With("sill", 0.9))},
        {":click 32844", AllOf(With("doorWidth", 0.75), With("windowHeight", 1.5))},
        {":click 32847|:check 5150 on", AllOf(With("boardThickness", 0.1), With("label", "TC1515"))},
        {":click 32848|:check 5533 off|:set 5370 0.08", With("depth", 0.08)},
        {":click 32848|:choose 5632 #1", With("height", 1.5)},
        {":click 32887|:choose 31001 全部 组合门窗|:choose 31002 两侧带窗的门|:click 1", With("height", 2.4)},
    };
    for (const auto& [kind, values] : kinds) {
        // A width of 1.2 around 0.9 starts at 0.3, where the edit picks the opening. Widening it
        // to 1.5 leaves the middle at 0.9, and size labels still count in millimetres: 1500 by
        // 2100 gives M1521.
        const Drawing d = PlayAtTheWalls("TOpening|" + kind +
                                         "|:set 1090 1.2|:click 32825|1,0.05||:edit 0.3,0.1|:set 1090 1.5|:click 1");
        EXPECT_THAT(d.Openings(), ElementsAre(AllOf(IsAt(0.9, 0), With("width", 1.5), values))) << kind;
    }
}

TEST(OpeningsInMetres, TheOfferedSizesAreMetres) {
    const Drawing d = PlayAtTheWalls("TOpening|:click 32843|:choose 1065 2.1|:choose 1110 0.6|:click 32825|1,0.05||");
    // The sill shows up as the z of the position.
    EXPECT_THAT(d.Openings(), ElementsAre(AllOf(With("height", 2.1), With("position", IsPoint(1.2, 0, 0.6)))));
}

TEST(OpeningsInMetres, ANewWidthRenewsTheLabel) {
    EXPECT_THAT(PlayAtTheWalls("TOpening|:set 1090 0.8|1,0.05|:set 1090 0.9|3,0.05||").Openings(),
                ElementsAre(With("label", "M0821"), With("label", "M0921")));
}

TEST(OpeningsInMetres, ACornerWindowSurvivesItsEditor) {
    // The empty answer after 1.2 takes the offered second leg of 1, hence the 22 in the label for
    // 1.2 + 1.0.
    const Drawing d = PlayAtTheWalls(
        "TWALL|0,3|5,3|||TCornerWin|:set 1065 1.55|:check 5522 on|8.88,0.12|1.2|||:edit 8.5,0.12|:get 1065|:click 1");
    // The line end keeps a longer number from passing for 1.55.
    EXPECT_THAT(d.transcript, HasSubstr("[1065] 1.55\n"));
    EXPECT_THAT(d.OfType("KYV_CORNER_WINDOW"),
                ElementsAre(AllOf(With("label", "ZJC2215"), With("height", 1.55), With("glassInset", 0.1),
                                  With("slabThickness", 0.1), With("position", IsPoint(8.88, 0.12, 0.6)))));
}

// The remembered spacing of the mode along a wall is offered in metres too.
TEST(OpeningsInMetres, TheSpacingAlongAWallIsOfferedInMetres) {
    const Drawing d = PlayAtTheWalls("TOpening|:click 32843|:set 1090 1.5|:click 32829|3,0.1|0.6|L||");
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("[取间距1.2(L)]"), HasSubstr("取间距0.6(L)]")));
    // Each middle is the last edge plus the spacing plus half the width: 0 + 0.6 + 0.75 = 1.35,
    // then 2.1 + 0.6 + 0.75 = 3.45, as L repeats the spacing just typed.
    EXPECT_THAT(d.Openings(), ElementsAre(IsAt(1.35, 0), IsAt(3.45, 0)));
}

}  // namespace
