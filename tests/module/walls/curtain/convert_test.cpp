/*
 * Turns a wall into a glass curtain wall and back by scripted command input, and checks that its
 * body, layer and links to doors and band windows survive. The tests on the sample plan share one
 * opening script that converts a wall and leaves the command waiting, so each adds what comes
 * next. The last test builds its own drawing in memory, saves it as DXF and plays the command on
 * that file.
 */
#include "sample_plan.h"

#include "host/db/database.h"
#include "host/dxf/dxf_file.h"
#include "package/entities/openings/corner_window.h"
#include "package/entities/walls/wall.h"

namespace {

// The pick lies on the wall's left face: the axis runs along y = 0 and the left width is 240. The
// blank ends the selection, not the command.
const std::string kToCurtain = "TConvertCurtain|3500,240||";

// Links are checked from both sides. The band window's other wall is the first plain wall, whether
// or not the converted one is glass at that moment.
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
    // The dump is taken while the command still runs, between the two conversions; Q then reverses
    // the direction and 9 picks the concrete.
    const Drawing d = PlayInSamplePlan(kToCurtain + ":dump glass.json|Q|3500,240||9||", desk);

    const Drawing glass = desk.Dump("glass.json");
    ASSERT_THAT(glass.CurtainWalls(), ElementsAre(AllOf(sameBody, With("style", 20), With("material", "玻璃幕"))));
    ExpectOpeningsIn(glass, glass.CurtainWalls()[0]);

    EXPECT_THAT(d.CurtainWalls(), IsEmpty());
    ASSERT_THAT(d.Walls(), SizeIs(3));
    // The wall that comes back is listed last, behind the two that were never converted.
    EXPECT_THAT(d.Walls()[2], AllOf(sameBody, With("style", 60), With("material", "混凝土")));
    ExpectOpeningsIn(d, d.Walls()[2]);
}

TEST(ConvertCurtain, RemembersItsModeAndOffersBrick) {
    // The second run gets no Q, yet asks for a wall material, so the direction was kept. Its blank
    // answer accepts the offered 4, which gives style 40.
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
    // A new total of 200 is split evenly, 100 to each side, replacing 240 and 120.
    EXPECT_THAT(PlayInSamplePlan(edit + ":set 5098 200|:click 1|").CurtainWalls(),
                ElementsAre(AllOf(With("left", 100), With("right", 100))));
}

// A wall on a layer of its own between two others, with a band window into each of them.
TEST(ConvertCurtain, KeepsTheLayerAndRelinksEveryBandWindow) {
    AcDbDatabase plan;
    const auto addWall = [&](double x0, double y0, double x1, double y1) {
        return plan.append(std::make_unique<TDbWall>(TGGeLine({x0, y0}, AcGePoint3d{x1, y1})));
    };
    const AcDbObjectId left = addWall(-4000, 0, 0, 0);
    const AcDbObjectId middle = addWall(0, 0, 6000, 0);
    const AcDbObjectId right = addWall(6000, 0, 6000, 4000);
    TAcDbObjectPtr<TDbWall>(middle, AcDb::kForWrite)->setLayer(plan.ensureLayer(L"OWN"));
    const auto addBand = [&](AcDbObjectId first, AcDbObjectId second, AcGePoint3d from, AcGePoint3d to) {
        auto band = std::make_unique<TDbBandWin>();
        band->wallIds = {first, second};
        band->startPoint = from;
        band->endPoint = to;
        EXPECT_TRUE(band->Update());
        const AcDbObjectId id = plan.append(std::move(band));
        // The band already names its walls; each wall must list the band too.
        for (const AcDbObjectId wall : {first, second})
            TAcDbObjectPtr<TDbWall>(wall, AcDb::kForWrite)->AddOpeningId(id);
    };
    // The middle wall is second in this band and first in the next, so relinking has to keep the
    // order.
    addBand(left, middle, {-1000, 0}, {1000, 0});
    addBand(middle, right, {5000, 0}, {6000, 1000});
    const Desk desk;
    ASSERT_FALSE(WriteDxfFile(plan, CString::FromUtf8(desk.File("bands.dxf"))));

    const Drawing d = desk.Play("TConvertCurtain|3000,0||", "bands.dxf");
    ASSERT_THAT(d.CurtainWalls(), ElementsAre(AllOf(Runs(0, 0, 6000, 0), With("layer", "OWN"))));
    const Json glass = d.CurtainWalls()[0]["handle"];
    ASSERT_THAT(d.Walls(), ElementsAre(Runs(-4000, 0, 0, 0), Runs(6000, 0, 6000, 4000)));
    const Entities bands = d.OfType("KYV_CORNER_WINDOW");
    ASSERT_THAT(bands, SizeIs(2));
    EXPECT_THAT(bands[0]["walls"].Items(), ElementsAre(d.Walls()[0]["handle"], glass));
    EXPECT_THAT(bands[1]["walls"].Items(), ElementsAre(glass, d.Walls()[1]["handle"]));
    EXPECT_THAT(d.CurtainWalls()[0]["openings"].Items(), UnorderedElementsAre(bands[0]["handle"], bands[1]["handle"]));
}

}  // namespace
