#include <cmath>

#include "module/roofs/roof_support.h"

namespace {

// A hip roof 12000 by 8000 without eaves: the long slopes rise 3000 over 4000, the ends at 45°.
const std::string kHipRoof = "TRectRoof|:choose 1002 四坡屋顶|:set 5135 0|0,0|12000,0|12000,8000|:esc|";
const std::string kAddDormers = kHipRoof + "TDormer|6000,0||";

Entities Dormers(const Drawing& d) {
    return d.OfType("KYV_DORMER");
}

}  // namespace

TEST(Dormers, EachFaceOfAHipRoofTakesOneFacingUpItsSlope) {
    const Drawing d = Play(kAddDormers + ":click 1|6000,1500|1500,4000|6000,6500|10500,4000|:esc");
    const Entities dormers = Dormers(d);
    ASSERT_THAT(dormers, SizeIs(4));
    const double h = std::sqrt(0.5);
    const std::tuple<double, double, double, double, double, double> expected[] = {{6000, 1500, 1125, 0, 0.8, 0.6},
                                                                                   {1500, 4000, 1500, h, 0, h},
                                                                                   {6000, 6500, 1125, 0, -0.8, 0.6},
                                                                                   {10500, 4000, 1500, -h, 0, h}};
    for (int i = 0; i < 4; ++i) {
        const auto& [x, y, z, dx, dy, dz] = expected[i];
        EXPECT_THAT(dormers[i]["position"], IsPoint(x, y, z)) << i;
        EXPECT_THAT(dormers[i]["direction"], IsPoint(dx, dy, dz)) << i;
    }
}

TEST(Dormers, APointOffTheRoofPlacesNothingAndAsksAgain) {
    const Drawing d = Play(kAddDormers + ":click 1|20000,20000|6000,1500|:esc");
    EXPECT_THAT(d.transcript, HasSubstr("插入点不在屋顶面上或老虎窗参数不对，请重新点取!"));
    EXPECT_THAT(Dormers(d), SizeIs(1));
}

TEST(Dormers, SReopensTheDialogAndLabelsFollowTheWindowSize) {
    const Drawing d = Play(kAddDormers +
                           ":click 1|6000,1500|S|:set 209 1000|:click 1|3000,1500|S|:set 209 1200|"
                           ":click 1|9000,1500|:esc");
    const Entities dormers = Dormers(d);
    ASSERT_THAT(dormers, SizeIs(3));
    EXPECT_THAT(dormers[0], AllOf(With("label", "LHC1209"), With("width", 1200)));
    EXPECT_THAT(dormers[1], AllOf(With("label", "LHC1009"), With("width", 1000)));
    EXPECT_THAT(dormers[2], AllOf(With("label", "LHC1209"), With("width", 1200)));
}

TEST(DormerDialog, HeightsFollowTheGradeAndTheWindowMustFit) {
    // A triangular dormer 1200 wide at a grade of 0.5 rises 300; a window 600 wide gets 150.
    const Drawing d = Play(kAddDormers +
                           ":set 209 600|:choose 200 三角坡|:set 206 1200|:set 201 0.5|:get 202|:get 207|"
                           ":get 210|:choose 200 双坡|:set 207 1500|:set 209 1000|:click 1|"
                           ":set 209 960|:click 1|6000,1500|:esc");
    EXPECT_THAT(Gotten(d.transcript), ElementsAre("[202] 300", "[207] 300", "[210] 150"));
    EXPECT_THAT(d.transcript, HasSubstr("[box] 窗的宽度不能大于内墙的宽度！"));
    ASSERT_THAT(Dormers(d), SizeIs(1));
    EXPECT_EQ(Dormers(d)[0]["width"], 960);
}

TEST(DormerEditor, ChangesTheWindowAndRefusesAnUnbuildableDormer) {
    const std::string placed = kAddDormers + ":click 1|6000,1500|:esc|:edit 6000,1000|";
    const Drawing changed = Play(placed + ":set 209 800|:set 210 600|:click 1");
    ASSERT_THAT(Dormers(changed), SizeIs(1));
    EXPECT_THAT(Dormers(changed)[0], AllOf(With("width", 800), With("height", 600), With("label", "LHC0806")));
    // Walls without a thickness make no dormer.
    const Drawing refused = Play(placed + ":set 208 0|:click 1");
    EXPECT_THAT(refused.transcript, HasSubstr("[box] 老虎窗参数不对！"));
    EXPECT_EQ(Dormers(refused)[0]["wallThickness"], 120);
}
