// Fire compartments drawn beside their dialog, their holes, and their editor.
#include "host/db/curves.h"
#include "package/entities/columns/column.h"
#include "package/entities/rooms/space.h"
#include "package/entities/walls/wall.h"
#include "package/services/config.h"
#include "support/metre_drawing.h"
#include "support/play_in.h"

namespace {

// A 10 m by 8 m closed polyline with a circle of 1 m radius in its middle.
const std::string kPlan = "PLINE|0,0|10000,0|10000,8000|0,8000|C|CIRCLE|5000,4000|1000|";

Entities Zones(const Drawing& d) {
    return d.OfType("KYV_FIREZONE");
}

// What each :get of the control printed, in order.
std::vector<std::string> Gotten(const Drawing& d, const std::string& id) {
    const std::string tag = "[" + id + "] ";
    std::vector<std::string> values;
    for (std::size_t at = d.transcript.find(tag); at != std::string::npos; at = d.transcript.find(tag, at + 1))
        values.push_back(d.transcript.substr(at + tag.size(), d.transcript.find('\n', at) - at - tag.size()));
    return values;
}

TEST(FireZoneCreate, DrawnOutlinesTakeTheDialogsValuesAndTheSubNumberMovesOn) {
    // Three in a row with sub-zone numbers; the second label is dragged, the others go to the centre with Enter.
    const Drawing d = Play(
        "TFireZoneCreate|:set 7036 第二防火分区|:check 7042 on|:set 7044 商业|:click 7039|"
        "0,0|20000,0|20000,10000|0,10000||8000,5000|"
        "20000,0|30000,0|30000,10000|20000,10000|||"
        "30000,0|30020,0|40000,0|40000,10000|30000,10000|30010,20|||:esc|");
    const Entities zones = Zones(d);
    ASSERT_THAT(zones, SizeIs(3));
    EXPECT_THAT(zones[0], AllOf(With("number", "第二防火分区"), With("subNumber", "A-1"), With("hasSubNumber", 1),
                                With("function", "商业"), With("extinguishing", 1), With("area", 200),
                                With("position", IsPoint(8000, 5000)),
                                HasCorners({{0, 0}, {20000, 0}, {20000, 10000}, {0, 10000}})));
    EXPECT_THAT(zones[1], AllOf(With("subNumber", "A-2"), With("area", 100), With("position", IsPoint(25000, 5000))));
    // A node nearer than 50 mm to the next goes, and so does the last when it lies as near to the first: a trapezoid
    // of 9.98 m and 10 m by 10 m is left.
    EXPECT_THAT(zones[2], AllOf(With("subNumber", "A-3"), With("area", 99.9),
                                HasCorners({{30020, 0}, {40000, 0}, {40000, 10000}, {30000, 10000}})));
    EXPECT_THAT(zones, Each(AllOf(With("layer", "FIRE_ZONE"), With("hatchLayer", "FIRE_ZONE_HATCH"),
                                  With("textStyle", "_KYV_FIREZONE"))));
}

TEST(FireZoneCreate, EachPieceShowsItsTotalAsSoonAsItIsPlaced) {
    const std::string wide = "0,0|20000,0|20000,10000|0,10000||";
    const std::string narrow = "20000,0|30000,0|30000,10000|20000,10000||";
    const auto totals = [](const Drawing& d) {
        std::vector<double> shown;
        for (const Json& zone : Zones(d))
            shown.push_back(zone["totalArea"].Number());
        return shown;
    };
    const Desk desk;
    desk.Play("TFireZoneCreate|:set 7036 1|" + wide + "|:dump one.json|" + narrow + "25000,3000|:dump two.json|" +
              ":set 7036 2|0,-10000|10000,-10000|10000,0|0,0|||:dump other.json|:esc|");
    EXPECT_THAT(totals(desk.Dump("one.json")), ElementsAre(200));
    EXPECT_THAT(totals(desk.Dump("two.json")), ElementsAre(300, 300));
    // Another number has a total of its own.
    EXPECT_THAT(totals(desk.Dump("other.json")), ElementsAre(300, 300, 100));
}

TEST(FireZoneCreate, SubZoneNumbersMoveOnInLettersAndChineseNumerals) {
    const std::string square = "0,0|1000,0|1000,1000|0,1000|||";
    for (const auto& [first, next] :
         {std::pair("AZ", "AA"), {"第九分区", "第十分区"}, {"十九区", "二十区"}, {"a-b", "a-b"}}) {
        const Drawing d =
            Play(std::string("TFireZoneCreate|:check 7042 on|:set 7041 ") + first + "|" + square + ":get 7041|:esc|");
        EXPECT_THAT(Gotten(d, "7041"), ElementsAre(next)) << first;
    }
}

TEST(FireZoneCreate, PickedOutlinesAndRefusedOnes) {
    const Drawing d = Play(kPlan +
                           "TFireZoneCreate|:click 40217|0,4000||5000,3000||:esc|"
                           // A line is no outline; the command goes on.
                           "LINE|0,-3000|9000,-3000||TFireZoneCreate|4000,-3000||:esc|"
                           // A drawn outline that crosses itself is refused, and the command ends.
                           "TFireZoneCreate|:click 40216|0,20000|10000,30000|10000,20000|0,30000||");
    const Entities zones = Zones(d);
    ASSERT_THAT(zones, SizeIs(2));
    EXPECT_THAT(zones[0], With("area", 80));
    EXPECT_NEAR(zones[1]["area"].Number(), 3.14159, 0.01);
    EXPECT_THAT(d.transcript, HasSubstr("请正确选择!"));
    EXPECT_THAT(d.transcript, HasSubstr("选择无效！"));
    // The drawn outline was shown while its label was placed, and is gone.
    EXPECT_THAT(d.OfType("LWPOLYLINE"), SizeIs(1));
}

// A 10 m by 8 m building of 240 walls, parted at x = 5000.
const std::string kBuilding = "TWALL|0,0|10000,0|10000,8000|0,8000|C||TWALL|5000,0|5000,8000||";
// The walls of the left half, picked by a window, and the label at the centre.
const std::string kLeftHalf = "TFireZoneCreate|:click 40215|-1000,-1000|6000,9000|||:esc|";

TEST(FireZoneCreate, FromWallsOnInteriorCentreLinesAndExteriorFaces) {
    // Before the outer walls are known every wall counts as interior, and a corner at 0,0 is a corner like any other.
    const Drawing inner = Play(kBuilding + kLeftHalf);
    ASSERT_THAT(Zones(inner), SizeIs(1));
    EXPECT_THAT(Zones(inner)[0], AllOf(With("area", 40), HasCorners({{0, 0}, {0, 8000}, {5000, 8000}, {5000, 0}})));
    EXPECT_THAT(inner.transcript, HasSubstr("请先执行“识别内外”操作区分内外墙!"));

    const Drawing outer = Play(kBuilding + "TMARKWALL|-1000,-1000|11000,9000||:esc|" + kLeftHalf);
    ASSERT_THAT(Zones(outer), SizeIs(1));
    EXPECT_THAT(Zones(outer)[0],
                AllOf(With("area", 5.12 * 8.24), HasCorners({{-120, -120}, {-120, 8120}, {5000, 8120}, {5000, -120}})));
    // Walls that enclose nothing.
    const Drawing open = Play("TWALL|0,0|10000,0|10000,8000|||TFireZoneCreate|:click 40215|-1000,-1000|11000,9000||");
    EXPECT_THAT(Zones(open), IsEmpty());
    EXPECT_THAT(open.transcript, HasSubstr("找不到闭合的墙!"));
}

TEST(FireZoneCreate, AWindowThatAlsoCatchesTheNeighboursWallsTakesTheEnclosedRoomAlone) {
    // The crossing window from the right also takes the left half's lower and upper walls, which stick out of the
    // right half's loop.
    const Drawing d = Play(kBuilding + "TMARKWALL|-1000,-1000|11000,9000||:esc|" +
                           "TFireZoneCreate|:click 40215|11000,9000|4900,-1000|||:esc|");
    ASSERT_THAT(Zones(d), SizeIs(1));
    EXPECT_THAT(Zones(d)[0], AllOf(With("area", 5.12 * 8.24),
                                   HasCorners({{5000, -120}, {5000, 8120}, {10120, 8120}, {10120, -120}})));
    EXPECT_THAT(d.transcript, Not(HasSubstr("选择无效！")));
}

TEST(FireZoneCreate, AMetreDrawingKeepsItsNodesAndFindsItsWalls) {
    AcDbDatabase plan;
    MakeMetreDrawing(plan);
    // Walls of 0.24 m round 10 m by 8 m, parted at 5 m.
    for (const auto& [x1, y1, x2, y2] : {std::array{100., 0., 105., 0.},
                                         {105, 0, 110, 0},
                                         {110, 0, 110, 8},
                                         {110, 8, 105, 8},
                                         {105, 8, 100, 8},
                                         {100, 8, 100, 0},
                                         {105, 0, 105, 8}}) {
        auto wall = std::make_unique<TDbWall>(TGGeCurveSegment({x1, y1}, {x2, y2}));
        wall->SetWidth(kLeftSide, 0.12);
        wall->SetWidth(kRightSide, 0.12);
        plan.append(std::move(wall));
    }
    // 20 m by 10 m drawn, with a node 30 mm after the first.
    const Drawing d = PlayIn(plan,
                             "TFireZoneCreate|0,0|0.03,0|20,0|20,10|0,10|||:esc|"
                             "TFireZoneCreate|:click 40215|80,-30|106,30|||:esc|");
    const Entities zones = Zones(d);
    ASSERT_THAT(zones, SizeIs(2));
    EXPECT_THAT(zones[0], AllOf(With("area", 199.85), HasCorners({{0.03, 0}, {20, 0}, {20, 10}, {0, 10}})));
    EXPECT_THAT(zones[1], AllOf(With("area", 40), HasCorners({{100, 0}, {105, 0}, {105, 8}, {100, 8}})));
}

TEST(FireZoneDialog, RefusesLimitsThatAreNoWholeNumberAndEmptyNumbers) {
    for (const char* limit : {"0", "012", "1.5", "25a"}) {
        const Drawing d = Play(std::string("TFireZoneCreate|:set 7047 2500|:set 7047 ") + limit + "|:get 7047|");
        EXPECT_THAT(d.transcript, HasSubstr("[box] 请输入>0的整数")) << limit;
        EXPECT_THAT(Gotten(d, "7047"), ElementsAre("2500")) << limit;
    }
    // A whole number that no drawing keeps, typed into the empty field, is refused by the bound of every number.
    const Drawing large = Play("TFireZoneCreate|:set 7047 1000000000|:get 7047|");
    EXPECT_THAT(large.transcript, HasSubstr("[box] 数值太大！"));
    EXPECT_THAT(Gotten(large, "7047"), ElementsAre(""));
    const Drawing empty = Play("TFireZoneCreate|:set 7047 |:set 7036 |:get 7036|:get 7047|");
    EXPECT_THAT(empty.transcript, HasSubstr("[box] 请输入防火分区编号"));
    EXPECT_THAT(Gotten(empty, "7036"), ElementsAre("第一防火分区"));
    EXPECT_THAT(Gotten(empty, "7047"), ElementsAre(""));
}

TEST(FireZoneDialog, TheFunctionTakesACommonNameAndTheNamesCanBeEdited) {
    const Drawing d = Play(
        "TFireZoneCreate|:focus 7044|:choose 7064 营业厅|:get 7044|"
        ":click 7063|:set 7072 仓库\\n商业|:click 1|:items 7064|:choose 7064 商业|:get 7044|");
    EXPECT_THAT(Gotten(d, "7044"), ElementsAre("营业厅", "商业"));
    EXPECT_THAT(Gotten(d, "7064"), ElementsAre("仓库|商业"));
}

TEST(FireZoneDialog, ClosingItEndsTheCommandAndSwitchingModesDoesNot) {
    const Drawing d = Play("TFireZoneCreate|:click 40215|:click 40217|:click 40216|:close|LINE|0,0|1000,0||");
    EXPECT_THAT(d.OfType("LINE"), SizeIs(1));
    // Each mode's prompt came once, in turn.
    EXPECT_THAT(d.transcript, HasSubstr("请选择属于同一防火分区的墙体<退出>:*取消*\n请选择闭合多段线或圆<退出>:*取消*\n"
                                        "请点取防火分区轮廓线起点<退出>:*取消*\n"));
    // The hint about the walls comes again each time their mode is chosen anew.
    const Drawing again = Play("TFireZoneCreate|:click 40215|:click 40216|:click 40215|:close|");
    const std::string hint = "请先执行“识别内外”操作区分内外墙!\n请选择属于同一防火分区的墙体<退出>:*取消*\n";
    EXPECT_THAT(again.transcript, HasSubstr(hint + "请点取防火分区轮廓线起点<退出>:*取消*\n" + hint));
}

TEST(FireZoneDialog, TheHatchChosenReachesTheCompartmentWithItsAngleInRadians) {
    // The pattern from the picker on a click on the preview; the angle typed, then stepped by the spin button.
    const Drawing d = Play(
        "TFireZoneCreate|:click 7053|:choose 31002 ANSI37|:click 1|:set 7055 300|:set 7057 45|:spin 5444 up|"
        ":choose 7060 红|0,0|10000,0|10000,8000|0,8000|||"
        // Without the hatch its values are greyed and kept.
        ":check 7052 off|:state 7055|:state 7053|20000,0|30000,0|30000,8000|20000,8000|||:esc|");
    const Entities zones = Zones(d);
    ASSERT_THAT(zones, SizeIs(2));
    EXPECT_THAT(zones, Each(AllOf(With("hatchPattern", "ANSI37"), With("hatchScale", 300), With("hatchColor", 1))));
    EXPECT_NEAR(zones[0]["hatchAngle"].Number(), 46 * kPi / 180, 1e-12);
    EXPECT_EQ(static_cast<int>(zones[0]["flags"].Number()) & kSpaceShowHatch, kSpaceShowHatch);
    EXPECT_EQ(static_cast<int>(zones[1]["flags"].Number()) & kSpaceShowHatch, 0);
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("[7055] disabled\n"), HasSubstr("[7053] disabled\n")));
}

TEST(FireZoneCreate, AChangeInTheDialogWhileTheLabelIsDraggedReachesTheCompartment) {
    const Drawing d = Play(
        "TFireZoneCreate|0,0|20000,0|20000,10000|0,10000||:set 7036 第三防火分区|:click 7039|"
        ":move 6000,5000|7000,5000|:esc|");
    ASSERT_THAT(Zones(d), SizeIs(1));
    EXPECT_THAT(Zones(d)[0],
                AllOf(With("number", "第三防火分区"), With("extinguishing", 1), With("position", IsPoint(7000, 5000))));
}

TEST(FireZoneEdit, ADoubleClickEditsTheCompartmentAndLeavesTheDialogsValuesForTheNext) {
    // The compartment is picked on its outline's band, clear of the polyline under it.
    const Drawing d = Play(kPlan +
                           "TFireZoneCreate|:set 7044 商业|:set 7047 2500|:click 40217|0,4000||:items 7064|:esc|"
                           ":edit 10100,4000|:get 7036|:get 7047|:set 7036 第九防火分区|:set 7047 4000|:click 7061|"
                           ":edit 10100,4000|:set 7044 仓库|:click 7062|"
                           ":edit 10100,4000|:click 7049|5000,3000||"
                           "TFireZoneCreate|:get 7036|:get 7047|:esc|");
    EXPECT_THAT(Gotten(d, "7064"), ElementsAre("第一防火分区"));
    ASSERT_THAT(Zones(d), SizeIs(1));
    EXPECT_THAT(Zones(d)[0], AllOf(With("number", "第九防火分区"), With("limit", 4000), With("function", "商业")));
    EXPECT_THAT(Zones(d)[0]["holes"].Items(), SizeIs(1));
    // The editor showed the compartment's values, and what the next compartment takes has not changed.
    EXPECT_THAT(Gotten(d, "7036"), ElementsAre("第一防火分区", "第一防火分区"));
    EXPECT_THAT(Gotten(d, "7047"), ElementsAre("2500", "2500"));
}

TEST(FireZoneEdit, ACompartmentOnALockedLayerKeepsItsValuesAndItsHolesAndSaysWhy) {
    const Drawing d = Play(kPlan +
                           "TFireZoneCreate|:click 40217|0,4000||:esc|-LAYER|LO|FIRE_ZONE||"
                           ":edit 10100,4000|:set 7036 第九防火分区|:click 7061|"
                           // No hole outline is asked for.
                           ":edit 10100,4000|:click 7049|LINE|0,-1000|1000,-1000||");
    ASSERT_THAT(Zones(d), SizeIs(1));
    EXPECT_THAT(Zones(d)[0], With("number", "第一防火分区"));
    EXPECT_THAT(Zones(d)[0]["holes"].Items(), IsEmpty());
    EXPECT_THAT(d.OfType("LINE"), SizeIs(1));
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("锁定图层请解锁后再操作!"), Not(HasSubstr("请选择洞口边界线"))));
}

TEST(FireZoneCreate, AColumnOnAnExteriorFaceWidensTheOutlineUnlessIgnored) {
    // 600 by 600 about 2500,-120: 300 of it stands out of the lower wall's outer face, 0.18 m² more.
    const auto playWithColumn = [](const std::string& lines) {
        AcDbDatabase plan;
        auto column = std::make_unique<TDbColumn>();
        column->SetOutlinePoly(TGGeRectAngle({2200, -420}, AcGePoint3d(2800, 180)).AsPoly2D());
        column->SetLocation({2500, -120});
        plan.append(std::move(column));
        return PlayIn(plan, kBuilding + "TMARKWALL|-1000,-1000|11000,9000||:esc|" + lines);
    };
    const Drawing ignored = playWithColumn(kLeftHalf);
    ASSERT_THAT(Zones(ignored), SizeIs(1));
    EXPECT_THAT(Zones(ignored)[0], With("area", 5.12 * 8.24));
    const Drawing merged = playWithColumn("TFireZoneCreate|:click 40215|:check 7065 off|-1000,-1000|6000,9000|||:esc|");
    ASSERT_THAT(Zones(merged), SizeIs(1));
    EXPECT_THAT(Zones(merged)[0], With("area", 5.12 * 8.24 + 0.18));

    // A column where the interior wall meets the exterior one touches both, and is not merged.
    AcDbDatabase plan;
    auto column = std::make_unique<TDbColumn>();
    column->SetOutlinePoly(TGGeRectAngle({4700, -420}, AcGePoint3d(5300, 180)).AsPoly2D());
    column->SetLocation({5000, -120});
    plan.append(std::move(column));
    const Drawing joint =
        PlayIn(plan, kBuilding + "TMARKWALL|-1000,-1000|11000,9000||:esc|" +
                         "TFireZoneCreate|:click 40215|:check 7065 off|-1000,-1000|6000,9000|||:esc|");
    ASSERT_THAT(Zones(joint), SizeIs(1));
    EXPECT_THAT(Zones(joint)[0], With("area", 5.12 * 8.24));
}

TEST(FireZoneHoles, AddedToACompartmentAndRemovedByAPointInATurnedUcs) {
    const Drawing d = Play(kPlan +
                           "TFireZoneCreate|:click 40217|0,4000||:esc|"
                           "TAddHole|10000,2000|5000,3000||"
                           // In this UCS, turned a right angle, the hole's middle is at 4000,-5000, and the
                           // compartment's right edge at y = -10000; the world's 4000,-5000 lies outside both.
                           "UCS|Z|90|TAddHole|2000,-10100|Q|4000,-5000|:esc|UCS||"
                           // The next run starts in the mode that the last one ended in; a point in no hole is
                           // refused and asked again.
                           "TAddHole|10000,2000|5000,500|:esc|");
    ASSERT_THAT(Zones(d), SizeIs(1));
    EXPECT_THAT(Zones(d)[0], With("area", 80));
    EXPECT_THAT(Zones(d)[0]["holes"].Items(), IsEmpty());
    const std::size_t lastRun = d.transcript.rfind("TAddHole");
    EXPECT_THAT(d.transcript.substr(0, lastRun), Not(HasSubstr("请正确点取!")));
    EXPECT_THAT(d.transcript.substr(lastRun),
                HasSubstr("<退出>:10000,2000\n请点取洞口内一点或[添加洞口(Q)]：5000,500\n请正确点取!\n"
                          "请点取洞口内一点或[添加洞口(Q)]：*取消*"));
}

TEST(FireZoneHoles, ACompartmentOnALockedLayerSaysWhyAndAsksForNothing) {
    const Drawing d = Play(kPlan + "TFireZoneCreate|:click 40217|0,4000||:esc|-LAYER|LO|FIRE_ZONE||" +
                           "TAddHole|10100,4000|LINE|0,-1000|1000,-1000||");
    ASSERT_THAT(Zones(d), SizeIs(1));
    EXPECT_THAT(Zones(d)[0]["holes"].Items(), IsEmpty());
    EXPECT_THAT(d.OfType("LINE"), SizeIs(1));
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("锁定图层请解锁后再操作!"), Not(HasSubstr("请选择洞口边界线"))));
}

TEST(FireZoneHoles, OnlyOutlinesInsideTheCompartmentAndClearOfItsHolesAreCut) {
    // 200 m²; of the outlines picked only the circle of 1 m radius lies inside: one reaches out across the right edge,
    // one lies outside and one lies in the circle.
    const Drawing d = Play(
        "TFireZoneCreate|0,0|20000,0|20000,10000|0,10000|||:esc|PLINE|18000,4000|22000,4000|22000,6000|18000,6000|C|"
        "PLINE|30000,4000|32000,4000|32000,6000|30000,6000|C|CIRCLE|5000,5000|1000|CIRCLE|5000,5000|500|"
        "TAddHole|10000,0|22000,5000|32000,5000|5000,6000|5000,5500||");
    ASSERT_THAT(Zones(d), SizeIs(1));
    EXPECT_THAT(Zones(d)[0]["holes"].Items(), SizeIs(1));
    EXPECT_NEAR(Zones(d)[0]["area"].Number(), 200 - 3.14159, 0.01);
}

TEST(FireZoneHoles, ARoomsHoleIsAlsoARoomOfItsOwn) {
    AcDbDatabase plan;
    auto room = std::make_unique<TDbSpace>();
    room->name = L"办公";
    room->SetPathPoly(TGGeRectAngle({0, 0}, AcGePoint3d(10000, 8000)).AsPoly2D());
    room->textPosition = {5000, 6000};
    plan.append(std::move(room));
    plan.append(std::make_unique<AcDbCircle>(AcGePoint3d(5000, 4000), 1000));
    // A click on nothing asks again, and opens no window that could take the room; a click on its name takes it.
    const Drawing d = PlayIn(plan, "TAddHole|20000,20000|5000,6300|5000,3000||");
    EXPECT_THAT(d.transcript, HasSubstr("请选择房间\\防火分区对象<退出>:20000,20000\n请选择房间\\防火分区对象<退出>:"
                                        "5000,6300\n"));
    ASSERT_THAT(d.Rooms(), SizeIs(2));
    EXPECT_NEAR(d.Rooms()[0]["area"].Number(), 80 - 3.14159, 0.01);
    EXPECT_THAT(d.Rooms()[1], AllOf(With("name", "洞口"), With("areaType", 3), With("layer", "SPACE_HOLE")));
    EXPECT_NEAR(d.Rooms()[1]["area"].Number(), 3.14159, 0.01);
}

}  // namespace
