#include "sample_plan.h"

namespace {

const std::string kToCurtain = "TConvertCurtain|3500,240||";

void ExpectOpeningsIn(const Drawing& d, const Json& wall) {
    const Json door = d.Openings().at(0);
    const Json band = d.OfType("KYV_CORNER_WINDOW").at(0);
    EXPECT_EQ(door["wall"], wall["handle"]);
    EXPECT_THAT(door, IsAt(2000, 0));
    EXPECT_THAT(band["walls"].Items(), ElementsAre(wall["handle"], d.Walls().at(0)["handle"]));
    EXPECT_THAT(wall["openings"].Items(), UnorderedElementsAre(door["handle"], band["handle"]));
}

TEST(ConvertCurtain, WallWithOpeningsBecomesGlassAndComesBack) {
    const auto sameBody = AllOf(Runs(0, 0, 6000, 0), With("left", 240), With("right", 120), With("height", 3000));
    const Desk desk;
    const Drawing d = PlayInSamplePlan(kToCurtain + ":dump glass.json|Q|3500,240||9||", desk);

    const Drawing glass = desk.Dump("glass.json");
    ASSERT_THAT(glass.CurtainWalls(), ElementsAre(AllOf(sameBody, With("style", 20), With("material", "玻璃幕"))));
    ExpectOpeningsIn(glass, glass.CurtainWalls()[0]);

    EXPECT_THAT(d.CurtainWalls(), IsEmpty());
    ASSERT_THAT(d.Walls(), SizeIs(3));
    EXPECT_THAT(d.Walls()[2], AllOf(sameBody, With("style", 60), With("material", "混凝土")));
    ExpectOpeningsIn(d, d.Walls()[2]);
}

TEST(ConvertCurtain, RemembersItsModeAndOffersBrick) {
    const Drawing d = PlayInSamplePlan(kToCurtain + "Q||TConvertCurtain|3500,240||||");
    EXPECT_THAT(d.transcript, HasSubstr("[填充墙(0)/加气块(1)/空心砖(2)/石膏板(3)/砖(4)/耐火砖(5)/石材(6)/毛石(7)/"
                                        "钢筋砼(8)/混凝土(9)]<4>: "));
    EXPECT_THAT(d.Walls(), AllOf(SizeIs(3), Each(With("style", 40))));
}

TEST(ConvertCurtain, UndoGivesTheWallItsOpeningsBack) {
    EXPECT_EQ(PlayInSamplePlan(kToCurtain + "|U|").entities, PlayInSamplePlan("REGEN|").entities);
}

TEST(ConvertCurtain, EditorKeepsUnevenWidthsUntilTheMullionsChange) {
    const std::string edit = kToCurtain + "|:edit 3500,240|:choose 12320 竖挺|";
    EXPECT_THAT(PlayInSamplePlan(edit + ":click 1|").CurtainWalls(),
                ElementsAre(AllOf(With("left", 240), With("right", 120))));
    EXPECT_THAT(PlayInSamplePlan(edit + ":set 5098 200|:click 1|").CurtainWalls(),
                ElementsAre(AllOf(With("left", 100), With("right", 100))));
}

}  // namespace
