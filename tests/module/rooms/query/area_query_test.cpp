/*
 * Scripted input is played into the room area commands, and the rooms, texts and messages that
 * come out are checked. Where a test needs a plan, its entities are built in memory, written to a
 * DXF file on a Desk and opened there by the script; matchers then read the returned Drawing. In a
 * script a bar parts the inputs, a pair of numbers is a pick, and an item that begins with a colon
 * works a dialog control by its number.
 */
#include "host/db/block_reference.h"
#include "host/db/database.h"
#include "host/db/surfaces.h"
#include "host/dxf/dxf_file.h"
#include "module/rooms/query/house_area_dlg.h"
#include "package/entities/accessories/balcony.h"
#include "package/entities/columns/column.h"
#include "package/entities/rooms/space.h"
#include "package/entities/walls/wall.h"
#include "package/services/config.h"
#include "support/metre_drawing.h"
#include "support/script.h"

namespace {

// The last two arguments are sizes, not the opposite corner: Box(5700, -300, 600, 600) ends at
// (6300, 300).
TGGePoly2D Box(double x, double y, double width, double height) {
    return TGGeRectAngle(AcGePoint3d(x, y), AcGePoint3d(x + width, y + height)).AsPoly2D();
}

// Two rooms of 3000 by 4000 between 240 walls, a free column of 400 in the left, one of 600 on the right's lower
// corner, and a balcony of 4.5 m².
EntityList Flat() {
    EntityList flat;
    const TGGePoly2D outline({{0, 0}, {3000, 0}, {6000, 0}, {6000, 4000}, {3000, 4000}, {0, 4000}});
    for (const TGGeCurveSegment& side : outline.Segments())
        flat.push_back(std::make_unique<TDbWall>(side));
    flat.push_back(std::make_unique<TDbWall>(TGGeLine({3000, 0}, AcGePoint3d(3000, 4000))));
    // The centres come out at (1500, 1000) and (6000, 0). Of the second column 180 by 180 lies
    // inside the right room, whose faces are at x = 5880 and y = 120.
    for (const TGGePoly2D& section : {Box(1300, 800, 400, 400), Box(5700, -300, 600, 600)}) {
        auto column = std::make_unique<TDbColumn>();
        column->SetLocation(section.Center());
        column->SetOutlinePoly(section);
        flat.push_back(std::move(column));
    }
    auto balcony = std::make_unique<TDbBalcony>();
    balcony->SetOutline(Box(0, -1620, 3000, 1500), {0, 1, 3});
    flat.push_back(std::move(balcony));
    return flat;
}

Drawing PlayIn(AcDbDatabase& plan, const std::string& lines) {
    const Desk desk;
    EXPECT_FALSE(WriteDxfFile(plan, CString::FromUtf8(desk.File("plan.dxf"))));
    return desk.Play(lines, "plan.dxf");
}

// The flat at the origin, and once more as a block 20 m to the right.
Drawing PlayInFlats(const std::string& lines) {
    AcDbDatabase plan;
    for (auto& entity : Flat())
        plan.append(std::move(entity));
    // Flat is built a second time because the loop above has moved its entities into the plan.
    plan.append(std::make_unique<AcDbBlockReference>(AcGePoint3d(20000, 0), plan.addBlock(L"FLAT", Flat())));
    return PlayIn(plan, lines);
}

auto IsRoom(const char* name, double area) {
    return AllOf(With("name", name), With("area", area));
}

// A drawing opened afresh that has rooms 1001 to 1003 gives the new rooms the codes that follow.
TEST(AreaQuery, NewRoomsOfAReopenedDrawingGoOnFromItsHighestCode) {
    AcDbDatabase plan;
    for (auto& entity : Flat())
        plan.append(std::move(entity));
    // The highest code is neither first nor last, so going on from the last room would give 1003
    // instead of 1004.
    for (const auto& [code, x] : {std::pair{L"1001", 20000.0}, {L"1003", 23000.0}, {L"1002", 26000.0}}) {
        auto room = std::make_unique<TDbSpace>();
        room->name = L"旧";
        room->code = code;
        room->textPosition = {x, 0};
        room->SetPathPoly(Box(x - 500, -500, 1000, 1000));
        plan.append(std::move(room));
    }
    const Drawing d = PlayIn(plan, "TSpArea|1500,2500|4500,2500||");
    EXPECT_THAT(d.Rooms(), AllOf(Contains(AllOf(With("name", "房间"), With("code", "1004"), IsAt(1500, 2500))),
                                 Contains(AllOf(With("name", "房间"), With("code", "1005")))));
    EXPECT_THAT(d.Rooms(), Each(Not(AllOf(With("name", "房间"), With("code", "1001")))));
}

TEST(AreaQuery, MakesTheRoomUnderThePointerOrTheBuilding) {
    const Drawing d = PlayInFlats(
        "TSpArea|1500,2500|4500,2500|:check 56424 on|1500,2500|-900,2000|:check 56427 off|-900,2000|"
        ":choose 56421 墙中线|:state 56427|:set 56420 书房|4500,2500|:items 56420|:choose 56420 自动命名|-900,2000||");
    // In the order of the picks. With 56424 on, the free column comes off: 10.3776 - 0.16 =
    // 10.2176. The corner column cuts the right room without that switch. With 56427 off, the
    // building gains what that column sticks out: 0.36 less the 420 by 420 already within the
    // outer faces. On the wall middles the sizes are 3 × 4 and 6 × 4.
    EXPECT_THAT(d.Rooms(), ElementsAre(AllOf(IsRoom("房间", 2.76 * 3.76), With("code", "1001"), IsAt(1500, 2500)),
                                       AllOf(IsRoom("房间", 2.76 * 3.76 - 0.18 * 0.18), With("code", "1002")),
                                       IsRoom("房间", 2.76 * 3.76 - 0.16),
                                       AllOf(IsRoom("建筑面积", 6.24 * 4.24), With("layer", "SPACE_ALL")),
                                       IsRoom("建筑面积", 6.24 * 4.24 + 0.36 - 0.42 * 0.42), IsRoom("书房", 12),
                                       AllOf(IsRoom("面积", 24), With("areaType", 2))));
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("面积=10.2176 平方米"), HasSubstr("[56427] disabled"),
                                    HasSubstr("[56420] 自动命名|书房")));
}

// The first pick comes before there are walls and draws the message. With 5175 off, the pick in
// the ring leaves a text and no room; with 5166 off as well, the last pick leaves just a line in
// the transcript, 1.76² / 2 = 1.5488.
TEST(AreaQuery, AnIslandIsAHoleAndItsInsideARoom) {
    const Drawing d = Play(
        "TSpArea|0,0||TWALL|0,0|9000,0|9000,9000|0,9000|C|3000,3000|5000,3000|5000,5000|3000,5000|C||"
        "TSpArea|4000,4000|:check 5175 off|:check 5176 on|:check 5169 on|1000,1000|:check 5166 off|4000,4000||");
    EXPECT_THAT(d.Rooms(), ElementsAre(IsRoom("房间", 1.76 * 1.76)));
    // (8.76² - 2.24²) / 2, half a text height below the pick
    EXPECT_THAT(d.OfType("KYV_TEXT"), ElementsAre(AllOf(With("text", "35.86m^U2^U"), IsAt(1000, 825))));
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("请正确点取!"), HasSubstr("面积=1.5488 平方米")));
}

TEST(AreaQuery, ReachesIntoBlocksAndLeavesNothingBehind) {
    const Drawing d = PlayInFlats(
        "TSpArea|:click 57303|18000,-3000|28000,6000|24500,2000|19000,2000||:click 32913|:get 5176|21500,-1620|||"
        ":click 32912|:get 5176|:close");
    // The pick at 24500,2000 is in the block's right room, the one at 19000,2000 outside its
    // walls. The balcony is picked on its outer side and labelled at its centre: (-1620 - 120) / 2
    // = -870.
    EXPECT_THAT(d.Rooms(), ElementsAre(IsRoom("房间", 2.76 * 3.76 - 0.18 * 0.18),
                                       IsRoom("建筑面积", 6.24 * 4.24 + 0.36 - 0.42 * 0.42),
                                       AllOf(IsRoom("阳台", 4.5), With("areaType", 5), IsAt(21500, -870))));
    // 5176 halves the area that is reported, 2.25, while the room keeps 4.5.
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("[5176] on"), HasSubstr("面积=2.25 "), HasSubstr("[5176] off")));
    // This is the balcony at the origin; the block's copy must stay inside the block.
    EXPECT_THAT(d.OfType("KYV_BALCONY"), SizeIs(1));
    EXPECT_THAT(d.OfType("LWPOLYLINE"), IsEmpty());
}

TEST(AreaQuery, TheAdvancedModeOffersNoWallBodyAsARoom) {
    // A window through the room leaves it open, and picks in a wall body and in the room find no room.
    const Drawing d = Play(
        "TWALL|0,0|6000,0|6000,4000|0,4000|C||"
        "TSpArea|:click 57303|-1000,-1000|3000,5000|1500,0|1500,2000||"
        ":click 57303|-1000,-1000|7000,5000|1500,0|1500,2000|||");
    // The walls in the first window, by their base lines: 6 + 4 + 6 m, 0.24 m thick.
    const auto threeWalls = IsRoom("建筑面积", 16 * 0.24);
    // Both rounds pick the same two points, in the lower wall and in the room. The first window
    // ends at x = 3000 and misses the right wall, so either pick gives 3.84. The second window
    // takes the four walls and tells building from room.
    EXPECT_THAT(d.Rooms(),
                ElementsAre(threeWalls, threeWalls, IsRoom("建筑面积", 6.24 * 4.24), IsRoom("房间", 5.76 * 3.76)));
}

TEST(AreaQuery, MeasuresCurvesAndHatchesOfAMetreDrawing) {
    AcDbDatabase plan;
    MakeMetreDrawing(plan);
    auto hatch = std::make_unique<AcDbHatch>();
    // The hole comes before the loop around it, so the nesting cannot be read from the order. The
    // net areas are 100 - 20 = 80, and 3 for the loop that lies apart.
    for (const TGGePoly2D& loop : {Box(1, 1, 4, 5), Box(0, 0, 10, 10), Box(20, 0, 3, 1)})
        hatch->appendLoop(loop);
    plan.append(std::move(hatch));
    const Drawing d = PlayIn(plan,
                             "CIRCLE|50,0|2|CIRCLE|60,0|1|TSpArea|:click 56426|ALL|||:check 5175 off|ALL||7,7|"
                             ":click 32912|ALL||:click 32937|0,20|3,24||:esc");
    // The room holds the larger piece alone, while the text made with 5175 off gives the sum, 83.
    // Lengths are in metres, so the slab is 0.12 and not 120.
    EXPECT_THAT(d.Rooms(), ElementsAre(AllOf(IsRoom("填充", 80), With("slabThickness", 0.12))));
    EXPECT_THAT(d.OfType("KYV_TEXT"), ElementsAre(With("text", "83.00"), AllOf(With("text", "12.57"), IsAt(50, 0)),
                                                  With("text", "3.14"), AllOf(With("text", "12.00"), IsAt(1.5, 22))));
}

TEST(AreaQuery, MeasuresDrawnPolygonsWithArcs) {
    const double segment = 2 * (kPi / 3 - std::sqrt(3) / 2);  // of radius 2 over a chord of 2
    // The right side of a 2 m square is replaced. After A comes the arc's end, then either a point
    // on the arc or R and a point whose distance from that end is the radius. (4000, 2000) and (0,
    // 2000) both give 2000 and choose the side to bulge to. A radius of 500 is under half the
    // chord, so the side stays straight. U takes back the arc, and the next point draws a line.
    const std::pair<const char*, double> cases[] = {
        {"A|2000,2000|3000,1000", 4 + kPi / 2},   {"A|2000,2000|R|4000,2000", 4 + segment},
        {"A|2000,2000|R|0,2000", 4 - segment},    {"A|2000,2000|R|2500,2000", 4},
        {"A|2000,3000|3000,1000|U|2000,2000", 4},
    };
    for (const auto& [side, area] : cases) {
        const Drawing d = Play(std::string("TSpArea|:click 32914|0,0|2000,0|") + side + "|0,2000||500,600||");
        EXPECT_THAT(d.Rooms(), ElementsAre(AllOf(IsRoom("面积", area), IsAt(500, 600)))) << side;
        EXPECT_THAT(d.OfType("LWPOLYLINE"), SizeIs(1));
    }
}

// The sides follow the axes of a turned UCS; a corner on the first corner's x axis encloses nothing.
TEST(AreaQuery, ARectangleFollowsTheUcs) {
    const Drawing d = Play("UCS|Z|30|TSpArea|:click 32937|0,0|2000,1000||0,0|3000,0|:esc");
    const double c = std::cos(kPi / 6), s = std::sin(kPi / 6);
    // The far corner (2000, 1000) lands at about (1232, 1866).
    EXPECT_THAT(d.Rooms(), ElementsAre(AllOf(IsRoom("面积", 2), HasCorners({{0, 0},
                                                                            {-1000 * s, 1000 * c},
                                                                            {2000 * c - 1000 * s, 2000 * s + 1000 * c},
                                                                            {2000 * c, 2000 * s}}))));
    EXPECT_THAT(d.transcript, HasSubstr("面积=0 平方米"));
}

TEST(AreaQuery, AModeButtonDropsTheInputAndOptionsAreRemembered) {
    const Desk desk;
    const Drawing d = desk.Play(
        "TSpArea|:choose 56421 墙中线|:set 5069 -5|:click 32914|0,0|900,0|:click 32937|0,0|1000,1000|:click 32914|"
        ":click 32937|:check 5429 on|:set 5453 90|0,0|2000,1000||:esc");
    // All entities are compared, so a leftover outline would fail here too. The dropped polygon
    // and rectangle used up no code, the -5 typed as thickness did not take, and the 90 degrees
    // are stored in radians.
    EXPECT_THAT(d.entities, ElementsAre(AllOf(IsRoom("面积", 2), With("code", "1001"), With("slabThickness", 120),
                                              With("hatchAngle", kHalfPi))));
    // It has to be the same desk, since the choice is kept there between one Play and the next.
    EXPECT_THAT(desk.Play("TSpArea|:get 56421").transcript, HasSubstr("[56421] 墙中线"));
}

TEST(HouseholdArea, OutlinesNumbersAndLinksBalconies) {
    const Drawing d = PlayInFlats(
        "TSpArea|1500,2500|4500,2500|:click 32913|1500,-1620||||"
        "TApartArea|:get 1060|:check 5498 on|:set 1060 3 - A|:set 1061 B2|ALL||3000,5000|:get 1060|ALL||:esc");
    ASSERT_THAT(d.Rooms(), SizeIs(4));
    const Json household = d.Rooms()[3];
    // The household is measured on the base lines, 6 × 4 = 24, without the balcony. Its code was
    // typed as 3 - A and loses the blanks.
    EXPECT_THAT(household, AllOf(IsRoom("B2", 24), With("code", "3-A"), With("areaType", 1),
                                 With("layer", "SPACE_HOUSE"), IsAt(3000, 5000)));
    EXPECT_EQ(d.Rooms()[2]["house"], household["handle"]);
    EXPECT_NE(d.Rooms()[0]["house"], household["handle"]);
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("[1060] 101"), HasSubstr("[1060] 3-B")));
}

TEST(HouseholdArea, TakesARoomPickedBetweenTheLinesOfItsLabel) {
    const Drawing d = PlayInFlats("TSpArea|1500,2500||TApartArea|1500,2500||||");
    // No place is given for the label, so it goes to the middle of the 3000 by 4000 outline.
    EXPECT_THAT(d.Rooms(), Contains(AllOf(IsRoom("1-A", 12), With("code", "101"), IsAt(1500, 2000))));
}

TEST(HouseholdArea, FollowsAWallSplitAfterTheSearch) {
    const Drawing d = Play(
        "TWALL|0,0|6000,0|6000,4000|0,4000|C|3000,0|3000,4000||TUpdSpace|ALL||-1000,-1000|"
        "TWALL|1500,4000|1500,6000|||TApartArea|ALL||3000,5000|:esc");
    EXPECT_THAT(d.Rooms(), Contains(AllOf(IsRoom("1-A", 6 * 4), With("areaType", 1))));
}

TEST(HouseholdArea, OutlinesEachPartOfAHouseholdAndCountsThemAsOne) {
    const Drawing d = Play(
        "TWALL|0,0|3000,0|3000,4000|0,4000|C|5000,0|9000,0|9000,4000|5000,4000|C||"
        "TUpdSpace|ALL||-1000,-1000|10000,-1000|TApartArea|ALL||7000,5000|1500,5000|:esc|"
        "TFloorArea|ALL||");
    EXPECT_THAT(d.Rooms(), AllOf(Contains(AllOf(IsRoom("1-A", 4 * 4), With("code", "101"), IsAt(7000, 5000))),
                                 Contains(AllOf(IsRoom("1-A", 3 * 4), With("code", "101"), IsAt(1500, 5000)))));
    // The larger part comes first. 2.76 × 3.76 + 3.76 × 3.76 inside the walls.
    EXPECT_THAT(d.transcript, HasSubstr("套名:1-A,使用面积:24.5152,阳台面积:0,套内建筑面积:28,"));
}

TEST(HouseholdArea, NumbersCountOn) {
    // What follows the hyphen counts on, be it a number or a letter; Z or nothing there leaves the
    // code as it is. Without a hyphen, 100 counts on but A3 stays. Blanks and leading zeros go,
    // and a number too large for 32 bits still carries over.
    const std::pair<const char*, const char*> cases[] = {{"100", "101"},
                                                         {"1-09", "1-10"},
                                                         {"2-y", "2-z"},
                                                         {"1-Z", "1-Z"},
                                                         {" 3 - 4 ", "3-5"},
                                                         {"A3", "A3"},
                                                         {"5-", "5-"},
                                                         {"-7", "-8"},
                                                         {" ", ""},
                                                         {"007", "8"},
                                                         {"3-9999999999", "3-10000000000"}};
    for (const auto& [code, next] : cases)
        EXPECT_EQ(IncreaseRangeCode(CString::FromUtf8(code)).Utf8(), next);
}

}  // namespace
