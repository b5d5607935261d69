/*
 * Plays scripts of answers and dialog steps through the curtain wall command and checks the walls
 * and transcript that come back. In a script | ends an answer, and a step that starts with a colon
 * works the dialog, where 1 is OK and 2 is Cancel. The sheet opens once the base line is given, so
 * its steps must follow the points. One test builds its walls straight in a database instead.
 */
#include <numbers>

#include "host/db/database.h"
#include "host/dxf/dxf_file.h"
#include "package/entities/walls/curtain_wall.h"
#include "package/services/config.h"
#include "support/metre_drawing.h"
#include "support/script.h"

namespace {

const std::string kSheet = "TCurtainWall|0,0|6000,0|";
// The mullion and transom pages share control ids such as 5097 and 5098, so a step reaches the
// page chosen last.
const std::string kMullions = ":choose 12320 竖挺|";
const std::string kTransoms = ":choose 12320 横框|";

TEST(DrawCurtainWall, DefaultsGiveSixBySixPanesOnACentredBaseLine) {
    const Drawing d = Play(kSheet + ":get 5108 5 1|:get 5109 0 1|:click 1|");
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("[5108] 500"), HasSubstr("[5109] 1000")));
    EXPECT_THAT(d.CurtainWalls(),
                ElementsAre(AllOf(Runs(0, 0, 6000, 0), With("left", 50), With("right", 50), With("height", 3000),
                                  With("style", 20), With("rows", With("count", 6)))));
}

TEST(DrawCurtainWall, Arcs) {
    using std::numbers::pi;
    // The chord is 5000. The point above it makes a clockwise half circle, hence -pi. An empty
    // radius takes 5000: 2 * asin(2500 / 5000) = pi / 3. The last radius is below half the chord
    // by less than the tolerance.
    const std::pair<std::string, double> cases[] = {
        {"2500,2500|", -pi}, {"R||", pi / 3}, {"R|2500|", pi}, {"R|2499.9999997|", pi}};
    for (const auto& [answers, angle] : cases)
        EXPECT_THAT(Play("TCurtainWall|0,0|A|5000,0|" + answers + ":click 1|").CurtainWalls(),
                    ElementsAre(AllOf(Runs(0, 0, 5000, 0), With("angle", angle))))
            << answers;
}

TEST(DrawCurtainWall, ShortWallSmallRadiusAndCancelMakeNothing) {
    const Drawing d = Play("TCurtainWall|0,0|19,0|TCurtainWall|0,0|A|5000,0|R|2499|" + kSheet + ":click 2|");
    EXPECT_THAT(d.transcript, HasSubstr("半径值太小!"));
    EXPECT_THAT(d.entities, IsEmpty());
}

TEST(DrawCurtainWall, TurnedUcs) {
    // Typed x runs along world Y here. The pick at 500,50 is on the left face of the glass, and
    // the part leaves glass on both sides of it.
    const Drawing d = Play("UCS|Z|90|" + kSheet + ":click 1|TPartWall|500,50|2000,0|3000,0||");
    EXPECT_THAT(d.CurtainWalls(), UnorderedElementsAre(Runs(0, 0, 0, 2000), Runs(0, 3000, 0, 6000)));
    EXPECT_THAT(d.Walls(), ElementsAre(Runs(0, 2000, 0, 3000)));
}

TEST(DrawCurtainWall, MetreDrawingTakesFramesAndPartsInMillimetres) {
    const Desk desk;
    WriteMetreDrawing(desk, {}, "m.dxf");
    const Drawing d =
        desk.Play("TCurtainWall|0,0|6,0|:set 5104 10|:click 1|TPartWall|0.5,0.05|0,0|2,0||", desk.File("m.dxf"));
    EXPECT_THAT(d.CurtainWalls(), ElementsAre(AllOf(Runs(2, 0, 6, 0), With("left", 0.05), With("height", 3))));
    EXPECT_THAT(d.Walls(), ElementsAre(AllOf(Runs(0, 0, 2, 0), With("left", 0.12), With("height", 3))));
}

TEST(DrawCurtainWall, MasonryTakesTheCorner) {
    AcDbDatabase plan;
    auto curtain = std::make_unique<TDbCurtainWall>();
    curtain->SetBaseCurve({{0, 0}, {6000, 0}});
    const TAcDbObjectPtr<TDbWall> glass(plan.append(std::move(curtain)));
    const TAcDbObjectPtr<TDbWall> brick(plan.append(std::make_unique<TDbWall>(TGGeCurveSegment({0, 4000}, {0, 0}))));
    // The brick runs on by half the glass, 4000 + 50, and the glass stops at the brick's face,
    // 6000 - 120. The sign of the area depends on the outline's direction, hence abs.
    EXPECT_NEAR(std::abs(glass->GetOutlinePoly().PathArea()), 5880 * 100, 1);
    EXPECT_NEAR(std::abs(brick->GetOutlinePoly().PathArea()), 4050 * 240, 1);
}

TEST(CurtainSheet, LastRowIsTheRemainderAndMustNotVanish) {
    // Rows of 2000 and 1000 use up the height of 3000, so the first OK is refused. At 3600 the
    // third row gets 600. The height of 9000 is dropped by Cancel.
    const Drawing d = Play(kSheet +
                           ":set 5104 3|:check 5091 off|:cell 5108 0 1 2000|:click 1|:set 1065 3600|:click 1|"
                           ":edit 500,50|:get 5091|:get 5108 2 1|:set 1065 9000|:click 2|");
    EXPECT_THAT(d.transcript,
                AllOf(HasSubstr("[box] 横向第3分格高度太小!"), HasSubstr("[5091] off"), HasSubstr("[5108] 600")));
    ASSERT_THAT(d.CurtainWalls(), ElementsAre(With("height", 3600)));
    EXPECT_THAT(d.CurtainWalls()[0]["rows"]["sizes"].Items(), ElementsAre(2000, 1000, 600));
}

// Leaving a count out of range puts the count back and keeps the focus there, so the click on OK is lost.
TEST(CurtainSheet, CountsOutOfRangeKeepTheCountAndTheSizes) {
    // 255 is the largest count taken. The second column is the remainder, 6000 - 1500, and
    // outlives the refused 256.
    const Drawing d = Play(kSheet +
                           ":set 5105 2|:check 5092 off|:cell 5109 0 1 1500|:set 5105 256|:get 5105|"
                           ":set 5104 255|:type 5104 300|:click 1|:get 5104|:click 1|");
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("[5105] 2\n"), HasSubstr("[5104] 255\n")));
    const Json wall = d.CurtainWalls().at(0);
    EXPECT_EQ(wall["rows"]["count"], 255);
    EXPECT_THAT(wall["columns"]["sizes"].Items(), ElementsAre(1500, 4500));
}

TEST(CurtainSheet, TransomFollowsTheGlass) {
    // The transom's offset moves with the mullion's: 10 + 30 = 40. The second case ends at 30 + 40
    // / 2 = 50, half the section length from the glass, not at 35 + 30. In the third, half-typed
    // values must leave nothing behind.
    const std::pair<std::string, int> cases[] = {
        {kTransoms + ":set 5097 10|" + kMullions + ":set 5097 30|", 40},
        {kTransoms + ":set 5098 40|:set 5097 35|" + kMullions + ":set 5097 30|", 50},
        {kMullions + ":type 5097 -|:type 5097 3|:type 5097 30|" + kTransoms, 30},
    };
    for (const auto& [steps, transom] : cases) {
        const Json wall = Play(kSheet + steps + ":click 1|").CurtainWalls().at(0);
        EXPECT_EQ(wall["columns"]["offset"], 30) << steps;
        EXPECT_EQ(wall["rows"]["offset"], transom) << steps;
    }
}

TEST(CurtainSheet, HiddenFramesLieBehindTheGlass) {
    // A hidden mullion 100 deep has an offset of 50, or 100 when aligned on its inner side. The
    // transom, 60 deep, then gets 100 - 60 / 2 = 70.
    const Drawing d =
        Play(kSheet + kMullions + ":check 5100 on|:get 5097|:choose 5502 竖挺内侧|:get 5097|:state 5097|" + kTransoms +
             ":set 5098 60|:check 5100 on|:get 5097|:click 1|");
    EXPECT_THAT(d.transcript, HasSubstr("[5097] 50\n[5097] 100\n[5097] disabled\n[5097] 70\n"));
    EXPECT_THAT(d.CurtainWalls(), ElementsAre(AllOf(With("left", 0), With("right", 100))));
}

TEST(CurtainSheet, SectionLengthOfZeroIsStoredAndCanBeMended) {
    // Without depth the wall has to be picked on its base line, 500,0.
    const Drawing d = Play(kSheet + kMullions + ":set 5098 0|:click 1|:edit 500,0|" + kMullions +
                           ":get 5098|:shot zero.png|:set 5098 80|:click 1|");
    EXPECT_THAT(d.transcript, HasSubstr("[5098] 0"));
    EXPECT_THAT(d.CurtainWalls(), ElementsAre(With("left", 40)));
}

}  // namespace

namespace {

// OK writes back the pages that were never shown with what they were filled with; Cancel writes nothing.
TEST(CurtainSheet, EditorKeepsWhatItWasNotToldToChange) {
    const Desk desk;
    // Alignment on the mullion's inner side makes the left width 0, so the later picks at 500,0
    // are on a face.
    const Drawing d = desk.Play(kSheet + ":set 5104 3|:check 5091 off|:cell 5108 0 1 1200|:check 5111 on|:set 5099 0|" +
                                kMullions + ":choose 5502 竖挺内侧|:set 5097 30|:set 1090 80|" + kTransoms +
                                ":check 5100 on|:set 5099 0|:click 1|:dump drawn.json|"
                                ":edit 500,0|:click 1|:dump confirmed.json|"
                                ":edit 500,0|:get 5099|:set 1065 5000|" +
                                kMullions + ":set 5097 60|" + kTransoms + ":get 5099|:click 2|");
    const Json drawn = desk.Dump("drawn.json").CurtainWalls().at(0);
    // Layer 0 is stored as null, for the glass as for the transoms.
    EXPECT_THAT(drawn, AllOf(With("glassLayer", Json()), With("bottomFrame", true), With("alignment", 0)));
    EXPECT_THAT(drawn["rows"], AllOf(With("hidden", true), With("frameLayer", Json())));
    EXPECT_THAT(drawn["rows"]["sizes"].Items(), ElementsAre(1200, 1000, 800));
    EXPECT_THAT(drawn["columns"], AllOf(With("u", 80), With("offset", 30)));
    EXPECT_EQ(desk.Dump("confirmed.json").entities, desk.Dump("drawn.json").entities);
    EXPECT_EQ(d.entities, desk.Dump("drawn.json").entities);
    // That null has to be shown as 0 again, not as a layer name that begins with 3D.
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("[5099] 0\n"), Not(HasSubstr("[5099] 3D"))));
}

}  // namespace
