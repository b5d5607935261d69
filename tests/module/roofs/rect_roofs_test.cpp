/*
 * Plays command scripts for the rectangular roof and checks the entities and transcript that come
 * back. Steps are split by bars: points go to the command, while words after a colon, such as :set
 * and :get, work the dialogs. The editor tests place a roof from three corners, end the command
 * with :esc, then open the editor with :edit on the roof's edge. There :click 1 confirms and
 * :click 2 cancels. A :get answer lands in the transcript as [field] value.
 */
#include <cmath>
#include <numbers>

#include "module/roofs/roof_support.h"

namespace {

// The first two points give the length, 12000, and the third the width, 8000; the closing bar lets
// the next step be glued on.
const std::string kCorners = "0,0|12000,0|12000,8000|";

Entities Roofs(const Drawing& d) {
    return d.OfType("KYV_MOUNTROOF");
}

}  // namespace

TEST(RectRoofCommands, EachTypeIsPlacedAndKnownAgainByTheEditor) {
    const std::pair<const char*, const char*> cases[] = {
        {"歇山屋顶", ""}, {"四坡屋顶", ""}, {"人字屋顶", ""}, {"攒尖屋顶", ""}};
    for (const auto& [type, _] : cases) {
        // The pick at 6000,-600 lies 600 outside the typed edge, as much as field 5135 offers, so
        // it has to meet the roof's drawn eave.
        const Drawing d = Play(std::string("TRectRoof|:choose 1002 ") + type + "|" + kCorners +
                               ":esc|:edit 6000,-600|" + ":get 1002|:click 2");
        EXPECT_THAT(Roofs(d), SizeIs(1)) << type;
        EXPECT_THAT(d.transcript, HasSubstr(std::string("[1002] ") + type)) << type;
    }
}

TEST(RectRoofCommands, AHipRoofHasItsRidgeAndThePyramidItsSlope) {
    // Sides at 45° rise 3000 over 3000 from each end: the ridge runs from 3000 to 9000 along the middle.
    const Drawing hip =
        Play("TRectRoof|:choose 1002 四坡屋顶|:set 5135 0|" + kCorners + ":esc|VPOINT|-1,-1,1|EXPLODE|L||");
    EXPECT_NEAR(HighestZ(hip), 3000, 1e-6);
    EXPECT_TRUE(HasCornerAt(hip, 3000, 4000, 3000));
    EXPECT_TRUE(HasCornerAt(hip, 9000, 4000, 3000));
    EXPECT_TRUE(HasCornerAt(hip, 0, 0, 0));
    EXPECT_TRUE(HasCornerAt(hip, 12000, 8000, -120));

    const Drawing pyramid = Play("TRectRoof|:choose 1002 攒尖屋顶|0,0|10000,0|10000,5000|:esc");
    ASSERT_THAT(Roofs(pyramid), SizeIs(1));
    // The apex is 3000 up over the middle of the 10000 length: 3000 / 5000 = 6000 / 10000. The 45
    // offered in field 5360 plays no part.
    EXPECT_NEAR(Roofs(pyramid)[0]["sideAngle"].Number(), std::atan(6000.0 / 10000), 1e-12);
    EXPECT_EQ(Roofs(pyramid)[0]["width"], 5000);
}

TEST(RectRoofCommands, TheWidthComesFromTheLeftOnlyAndTooSteepSidesAreRefused) {
    // The third point is on the right of the first edge, so its 8000 is not taken and the width is
    // 6000.
    const Drawing right = Play("TRectRoof|0,0|12000,0|12000,-8000|:esc");
    ASSERT_THAT(Roofs(right), SizeIs(1));
    EXPECT_EQ(Roofs(right)[0]["width"], 6000);
    // 3000 high at 45° needs 6000 of length.
    EXPECT_THAT(Roofs(Play("TRectRoof|0,0|5000,0|5000,4000|:esc")), IsEmpty());
}

TEST(RectRoofCommands, TheSecondCommandOffersItsOwnValues) {
    const Drawing d = Play(
        "TRectRoof|:get 5438|:get 5135|:get 5390|:get 5360|:get 5231|:esc|TRectRoof2|:get 5438|"
        ":get 5135|:esc");
    EXPECT_THAT(Gotten(d.transcript), ElementsAre("[5438] 0", "[5135] 600", "[5390] 3000", "[5360] 45", "[5231] 1100",
                                                  "[5438] 24000", "[5135] 0"));
}

TEST(RectRoofEditor, ReadsTheTypeFromTheValuesAndRefusesWhatCannotBeBuilt) {
    const std::string hip = "TRectRoof|:choose 1002 四坡屋顶|" + kCorners + ":esc|:edit 6000,-600|";
    // At 45° a height of 7000 needs 7000 from each end, 14000 in all, but the length is 12000. OK
    // is refused, so :click 2 is still needed to leave.
    const Drawing d = Play(hip + ":set 5390 7000|:click 1|:click 2");
    EXPECT_THAT(d.transcript, HasSubstr("[box] 屋顶高和侧坡角不合理,无法生成屋顶!"));
    ASSERT_THAT(Roofs(d), SizeIs(1));
    EXPECT_EQ(Roofs(d)[0]["height"], 3000);

    const Drawing steep = Play(hip + ":choose 1002 人字屋顶|:click 1|:edit 6000,-600|:get 1002|:get 5360|:click 2");
    EXPECT_THAT(Gotten(steep.transcript), ElementsAre("[1002] 人字屋顶", "[5360] 45"));
    // A pyramid has no gablet: the field offers half the height.
    const Drawing pyramid =
        Play("TRectRoof|:choose 1002 攒尖屋顶|" + kCorners + ":esc|:edit 6000,-600|:get 5231|:click 2");
    EXPECT_THAT(Gotten(pyramid.transcript), ElementsAre("[5231] 1500"));
}

TEST(RectRoofEditor, TheGableOverhangIsTheRoofsOwn) {
    // The second roof is placed with an overhang of 200; editing the first keeps its 500.
    const Drawing d = Play("TRectRoof|:choose 1002 人字屋顶|:set 5440 500|" + kCorners +
                           ":set 5440 200|0,20000|12000,20000|12000,28000|:esc|:edit 6000,-600|:get 5440|:click 1");
    EXPECT_THAT(d.transcript, HasSubstr("[5440] 500"));
    ASSERT_THAT(Roofs(d), SizeIs(2));
    EXPECT_EQ(Roofs(d)[0]["mountLength"], 500);
    EXPECT_EQ(Roofs(d)[1]["mountLength"], 200);
    // Cancel puts back what the fields changed.
    const Drawing kept = Play("TRectRoof|:choose 1002 人字屋顶|:set 5440 500|" + kCorners +
                              ":esc|:edit 6000,-600|:set 5440 900|:set 5390 2000|:click 2");
    ASSERT_THAT(Roofs(kept), SizeIs(1));
    EXPECT_THAT(Roofs(kept)[0], AllOf(With("mountLength", 500), With("height", 3000)));
}

TEST(RectRoofEditor, LeavingForCancelOrTheCloseBoxChecksNothing) {
    for (const std::string out : {":click 2", ":close"}) {
        // The 0 is still in the height field as the dialog goes, so a check on the way out would
        // show up as a [box] line.
        const Drawing d = Play("TRectRoof|" + kCorners + ":esc|:edit 6000,-600|:type 5390 0|" + out);
        EXPECT_THAT(d.transcript, Not(HasSubstr("[box]"))) << out;
        ASSERT_THAT(Roofs(d), SizeIs(1));
        EXPECT_EQ(Roofs(d)[0]["height"], 3000) << out;
    }
}
