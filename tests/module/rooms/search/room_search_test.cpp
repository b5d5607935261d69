/*
 * Room searches and the commands that build on them are played against plans made in the fixture's
 * current drawing. The helpers add walls, columns and earlier rooms to that drawing; Run then
 * plays a script on it and returns the outcome as a Drawing. Many scripts chain several commands,
 * because what a second search keeps, refits or replaces depends on the rooms that the first one
 * left. Tests that need settings or files to last from one Play to the next hold a Desk of their
 * own.
 */
#include <fstream>

#include "package/entities/accessories/balcony.h"
#include "package/entities/columns/column.h"
#include "package/entities/rooms/space.h"
#include "package/entities/walls/wall.h"
#include "package/services/config.h"
#include "support/editor_fixture.h"
#include "support/play_in.h"

namespace {

// The arguments are the four edges, not a corner and a size.
TGGePoly2D Box(double left, double bottom, double right, double top) {
    return TGGeRectAngle({left, bottom}, AcGePoint3d(right, top)).AsPoly2D();
}

auto Room(const char* name, const char* code, double area) {
    return AllOf(With("name", name), With("code", code), With("area", area));
}

// All walls are 240 thick, on the middle of their base lines.
class Rooms : public Editor {
protected:
    static void Walls(const TGGePoly2D& path) {
        for (const TGGeCurveSegment& side : path.Segments())
            AddToMSpace(std::make_unique<TDbWall>(side));
    }
    static void Column(double x, double y) {
        auto column = std::make_unique<TDbColumn>();
        column->SetLocation({x, y});
        column->SetOutlinePoly(Box(x - 300, y - 300, x + 300, y + 300));
        AddToMSpace(std::move(column));
    }
    // The code is fixed at A2003, so new rooms in these plans go on from 2004. Unless an outline
    // is given, the room is a square of 1 m² round its label, whatever the walls are; an expected
    // area of 1 therefore means a room left alone.
    static void OldRoom(const CString& name, AreaType type, double x, double y,
                        const std::optional<TGGePoly2D>& outline = std::nullopt) {
        auto room = std::make_unique<TDbSpace>();
        room->name = name;
        room->code = L"A2003";
        room->areaType = type;
        room->textPosition = {x, y};
        room->SetPathPoly(outline.value_or(Box(x - 500, y - 500, x + 500, y + 500)));
        AddToMSpace(std::move(room));
    }
    // 5.76 by 3.76 inside, 6.24 by 4.24 outside.
    static void House(double x = 0) { Walls(Box(x, 0, x + 6000, 4000)); }
    static constexpr double kInside = 21.6576;
    static constexpr double kOutside = 26.4576;

    // What the script changes stays in the returned Drawing. Several Runs in one test therefore
    // start from the same plan.
    static Drawing Run(const std::string& lines) { return PlayIn(*acdbCurDwg(), lines); }
};

// With walls in the plan this stops where the place of a building area is asked for, so the caller
// goes on with a point for each building or with :esc. The second script switches building areas
// off and needs no such answer.
const std::string kSearch = "TUpdSpace|ALL||";
const std::string kSearchRoomsOnly = "TUpdSpace|:check 5154 off|ALL||";

TEST_F(Rooms, TwoBuildingsAreSearchedChangedAndSearchedAgain) {
    Walls(Box(0, 0, 10000, 8000));
    Walls(Box(2000, 2000, 2800, 2800));  // a shaft
    Column(7000, 5000);
    Column(10000, 4000);
    Walls(TGGePoly2D::FromNodes({{{20000, 0}, 0}, {{26000, 0}, kPi}}));
    const Desk desk;
    ASSERT_FALSE(WriteDxfFile(*acdbCurDwg(), CString::FromUtf8(desk.File("plan.dxf"))));
    const Drawing changed = desk.Play(
        "TUpdSpace|:check 56443 on|:check 56444 on|:check 56446 on|ALL||5000,4000|5000,-2000|23000,-2000|:dump "
        "first.json|ZOOM|E|"
        ":edit 120,1000|:set 1061 大厅|:click 1|TWALL|1000,0|1000,8000||TUpdSpace|:check 5154 off|ALL||",
        "plan.dxf");

    // Less the shaft's outside, the free column and the 180 that the other one sticks out.
    const double hall = 9.76 * 7.76 - 1.04 * 1.04 - 0.36 - 0.6 * 0.18;
    // The second argument is the distance of the chord from the centre, not its length. At 0 the
    // result is half a disc; a negative distance gives the larger part, as for the outer faces,
    // which reach 0.12 beyond the base line.
    const auto segment = [](double radius, double chord) {
        return radius * radius * std::acos(chord / radius) - chord * std::sqrt(radius * radius - chord * chord);
    };
    // This is the state dumped in mid-script, before the hall is renamed and the wall at x = 1000
    // is drawn.
    const Drawing first = desk.Dump("first.json");
    EXPECT_THAT(first.Rooms(), ElementsAre(With("area", hall), AllOf(With("name", "洞口"), With("area", 0.56 * 0.56)),
                                           Room("建筑面积", "0", 10.24 * 8.24), With("area", segment(2.88, 0.12)),
                                           Room("建筑面积", "0", segment(3.12, -0.12))));
    EXPECT_EQ(first.Rooms()[1]["areaType"], kAreaHole);
    EXPECT_THAT(changed.transcript, HasSubstr("请在空间区域内部点取!"));
    ASSERT_THAT(changed.Rooms(), SizeIs(6));
    EXPECT_EQ(changed.Rooms()[0]["name"], "大厅");
    // The second search must refit the rooms in place. A room erased and made anew would have
    // another handle, and the hall would lose the name typed for it.
    for (int kept = 0; kept < 5; ++kept)
        EXPECT_EQ(changed.Rooms()[kept]["handle"], first.Rooms()[kept]["handle"]);
    // The new wall takes a strip of 0.24 by 7.76 from the hall, and the two rooms beside it share
    // the rest: 74.188 - 1.8624 = 72.3256.
    EXPECT_NEAR(changed.Rooms()[0]["area"].Number() + changed.Rooms()[5]["area"].Number(), hall - 0.24 * 7.76, 1e-6);
}

TEST_F(Rooms, ARefittedRoomFollowsShaftsAndColumnsAndKeepsWhatWasCutByHand) {
    House();
    Column(5000, 3000);
    const std::string start = "TUpdSpace|:check 5154 off|:check 56443 on|:check 56446 on|ALL||";
    // The cut runs from (4000, 500) to (5000, 1500), which is 1 m², and stays clear of the column.
    const std::string cut = "TMODIFYSPACEEDGE|:click 7075|3000,120|4000,500|5000,1500||";
    const std::string shaft = "TWALL|:set 5109 120|:set 5110 120|3400,700|4200,700|4200,1500|3400,1500|C||";
    const std::string eraseShaft = "ERASE|W|3100,400|4500,1800||";
    const std::string eraseColumn = "ERASE|W|4600,2600|5400,3400||";
    const std::string columnsOff = "TUpdSpace|:check 5154 off|:check 56443 off|ALL||";
    // Each case gives what is missing from the full inside area. The shaft is 1.04 square outside
    // and overlaps the cut by 0.32 × 0.92, which must not come off twice. The wall at x = 4500
    // leaves a left room that is 1.5 narrower, and of the cut a strip of 0.38 by 1 falls in it.
    // With the column still standing, a search with 56443 off keeps it deducted; once it is
    // erased, its area comes back.
    const struct {
        std::string lines;
        double deducted;
    } cases[] = {
        {kSearchRoomsOnly + start, 0.36},
        {start + columnsOff, 0.36},
        {start + eraseColumn + columnsOff, 0},
        {start + cut + eraseColumn + start + start, 1},
        {start + cut + shaft + start, 0.36 + 1 + 1.04 * 1.04 - 0.32 * 0.92},
        {start + cut + shaft + start + eraseShaft + start, 0.36 + 1},
        {start + cut + "TWALL|4500,0|4500,4000||" + start, 1.5 * 3.76 + 0.38},  // a wall through the cut
    };
    for (const auto& [lines, deducted] : cases)
        EXPECT_THAT(Run(lines).Rooms(), Contains(With("area", kInside - deducted))) << lines;
}

TEST_F(Rooms, OneLabelKeepsItsRoomAndTwoGiveWayToANewOne) {
    House(9000);
    House();
    OldRoom(L"客厅", kAreaRoom, 3000, 2000);
    OldRoom(L"户", kAreaHousehold, 2000, 2000);
    OldRoom(L"甲", kAreaRoom, 10000, 2000);
    OldRoom(L"乙", kAreaRoom, 13000, 2000);
    // The living room's label is alone in its house, so the room is refitted and takes the next
    // code, 2004. The household does not count as a second label and is left as it was. The two
    // labels in the other house are both replaced by one new room, 2005.
    EXPECT_THAT(Run(kSearchRoomsOnly).Rooms(),
                ElementsAre(Room("客厅", "2004", kInside), Room("户", "A2003", 1), Room("房间", "2005", kInside)));
}

TEST_F(Rooms, NoRoomIsLaidOnTopOfLockedOnes) {
    House();
    OldRoom(L"甲", kAreaRoom, 1000, 2000);
    OldRoom(L"乙", kAreaRoom, 4000, 2000);
    // On the locked layer the two old rooms cannot give way, so a new one would overlap them. Both
    // search commands are tried.
    EXPECT_THAT(Run("-LAYER|LO|SPACE||" + kSearchRoomsOnly + "TEnUpdSpace|ALL||").Rooms(),
                ElementsAre(With("name", "甲"), With("name", "乙")));
}

TEST_F(Rooms, ALabelStaysOffAnIslandAndMatchesOnlyItsOwnCell) {
    Walls(Box(0, 0, 9000, 9000));
    Walls(Box(1000, 1000, 8000, 8000));
    // The plan is searched twice, so a label matched to the wrong cell would show as an extra room
    // or a wrong area.
    const Entities rooms = Run(kSearchRoomsOnly + kSearchRoomsOnly).Rooms();
    ASSERT_THAT(rooms, ElementsAre(With("area", 8.76 * 8.76 - 7.24 * 7.24), With("area", 6.76 * 6.76)));
    const AcGePoint3d label(rooms[0]["position"][0].Number(), rooms[0]["position"][1].Number());
    // The label has to lie in the ring: within the outer walls' inner faces, but off the 7.24
    // square that the inner walls cover.
    EXPECT_TRUE(Box(120, 120, 8880, 8880).Encloses(label));
    EXPECT_FALSE(Box(880, 880, 8120, 8120).Encloses(label));
}

TEST_F(Rooms, ABuildingAreaIsRefittedToOneBuildingOnly) {
    House();
    Walls(Box(9000, 0, 12000, 3000));
    OldRoom(L"总", kAreaBuilding, 3000, -3000);
    // One place is given for two buildings, since the old label serves the first of them.
    const Entities rooms = Run(kSearch + "10000,-3000|").Rooms();
    EXPECT_THAT(
        rooms, AllOf(SizeIs(4), Contains(Room("总", "A2003", kOutside)), Contains(Room("建筑面积", "0", 3.24 * 3.24))));
}

// The old label covers the second house, which is searched after the first.
TEST_F(Rooms, ABuildingAreaThatCoversAnotherBuildingIsLeftToIt) {
    House();
    House(9000);
    OldRoom(L"总", kAreaBuilding, 12000, -3000, Box(8880, -120, 15120, 4120));
    const Entities rooms = Run(kSearch + "3000,-3000|").Rooms();
    // The lower left corner of the outline shows which house a label belongs to: 8880 for the
    // second, -120 for the first.
    const auto labelled = [](const char* name, double x, double left) {
        return AllOf(With("name", name), With("position", IsPoint(x, -3000)),
                     With("outline", testing::Property(&Json::Items, Contains(IsPoint(left, -120)))));
    };
    EXPECT_THAT(rooms,
                AllOf(SizeIs(4), Contains(labelled("总", 12000, 8880)), Contains(labelled("建筑面积", 3000, -120))));
}

TEST_F(Rooms, ColumnsCountInTheBuildingAreaOnRequestAndCancellingSkipsTheRest) {
    House();
    Column(3000, 0);
    House(9000);
    // The window leaves out the second house. The column reaches 180 beyond the outer face at y =
    // -120, which adds 0.6 × 0.18.
    EXPECT_THAT(Run("TUpdSpace|:check 5172 off|-1000,-1000|7000,5000||0,-3000|").Rooms(),
                Contains(Room("建筑面积", "0", kOutside + 0.6 * 0.18)));
    // One Esc at the first building's prompt ends the prompts for both; the two rooms are made all
    // the same.
    EXPECT_THAT(Run(kSearch + ":esc|").Rooms(), ElementsAre(With("name", "房间"), With("name", "房间")));
}

TEST_F(Rooms, EachBuildingAreaGivesWayOnlyToItsOwnNewLabel) {
    for (const double x : {0, 9000, 18000})
        House(x);
    const std::string labelled = kSearch + "3000,-3000|12000,-3000|21000,-3000|";
    const auto buildingLabels = [](const Drawing& d) {
        std::vector<std::pair<double, double>> places;
        for (const Json& room : d.Rooms())
            if (room["name"] == "建筑面积")
                places.emplace_back(room["position"][0].Number(), room["position"][1].Number());
        return places;
    };
    using Places = std::vector<std::pair<double, double>>;
    // With Esc at the first prompt the three old labels stay. In the next check a place is given
    // for the first building and Esc follows, so one label moves and two stay.
    EXPECT_THAT(buildingLabels(Run(labelled + kSearch + ":esc|")),
                testing::UnorderedElementsAreArray(Places{{3000, -3000}, {12000, -3000}, {21000, -3000}}));
    EXPECT_THAT(buildingLabels(Run(labelled + kSearch + "3000,-2000|:esc|")),
                testing::UnorderedElementsAreArray(Places{{3000, -2000}, {12000, -3000}, {21000, -3000}}));
}

TEST_F(Rooms, ABalconyGetsOneHalfCountedRoom) {
    auto balcony = std::make_unique<TDbBalcony>();
    balcony->SetOutline(Box(0, 0, 3000, 1500), {0, 1, 2});
    AddToMSpace(std::move(balcony));
    // The second search finds the room of the first and adds none. The area is kept in full: 3 ×
    // 1.5 = 4.5.
    EXPECT_THAT(Run(kSearch + kSearch).Rooms(),
                ElementsAre(AllOf(Room("阳台", "1001", 4.5), With("areaType", 5), With("flags", 0x54))));
}

TEST_F(Rooms, SizeLimitsAndKeptOptionsComeFromTheirFiles) {
    House();
    Walls(Box(9000, 0, 10000, 1000));
    const Desk desk;
    ASSERT_FALSE(WriteDxfFile(*acdbCurDwg(), CString::FromUtf8(desk.File("plan.dxf"))));
    // The thickness of -5 is refused and 120 comes back; 1a is refused as well. The 0.8 entered
    // before it is kept although the dialog is left with Esc, and the next Play on this desk reads
    // it.
    const Drawing refused =
        desk.Play("TUpdSpace|:set 5069 -5|:get 5069|:check 56444 on|:set 56445 0.8|:set 56445 1a|:esc|");
    EXPECT_THAT(refused.transcript,
                AllOf(HasSubstr("[5069] 120"), HasSubstr("请输入>=0的数！"), Not(HasSubstr("无法保存"))));

    std::ofstream(desk.HomeFile("SYS/kyvspace.ini")) << "[Space]\nMinSpace=1\nMaxSpace=20\n";
    const Drawing d = desk.Play("TUpdSpace|:get 56445|:set 5173 B01|:check 5154 off|ALL||", "plan.dxf");
    // With limits of 1 and 20 the small house, 0.5776 inside, gets no room. The large one,
    // 21.6576, is over the limit and draws the message, but its room is still made.
    EXPECT_THAT(d.Rooms(), ElementsAre(Room("房间", "B01", kInside)));
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("[56445] 0.8"), HasSubstr("面积太大，越界！")));

    // No upper limit, and a small room is as welcome as a large one.
    std::ofstream(desk.HomeFile("SYS/kyvspace.ini")) << "[Space]\nMinSpace=0\nMaxSpace=infinite\n";
    const Drawing unlimited = desk.Play("TUpdSpace|:check 5154 off|ALL||", "plan.dxf");
    EXPECT_THAT(unlimited.Rooms(), ElementsAre(With("area", kInside), With("area", 0.76 * 0.76)));
    EXPECT_THAT(unlimited.transcript, Not(HasSubstr("面积太大")));
}

TEST_F(Rooms, ThePlainSearchLeavesHouseholdsBalconiesAndOtherBuildingsRooms) {
    House();
    OldRoom(L"户", kAreaHousehold, 2000, 2000);
    OldRoom(L"阳台", kAreaBalcony, 3000, 6000);
    OldRoom(L"别处", kAreaRoom, 9000, 0);
    // The second search asks for no place, as the building outline from the first is found again.
    // The household lies inside the house, yet does not stop a new room from being made there.
    const Entities rooms = Run("TEnUpdSpace|:click 5171|ALL||3000,-2000|TEnUpdSpace|ALL||").Rooms();
    // The new room goes on from the highest number that the drawing's rooms carry.
    EXPECT_THAT(rooms, ElementsAre(With("area", 1), With("area", 1), With("area", 1), Room("房间", "2004", kInside),
                                   Room("外墙轮廓", "0", kOutside)));
    EXPECT_THAT(rooms, Each(AllOf(With("showCode", 1), With("showName", 0))));
}

// A drawing opened afresh goes on from its highest code, whichever search makes its new rooms.
TEST_F(Rooms, NewRoomsOfAReopenedDrawingGoOnFromItsHighestCode) {
    House();
    Walls(Box(10000, 0, 16000, 4000));
    for (const auto& [code, x] : {std::pair{L"1001", 20000.0}, {L"1003", 23000.0}, {L"1002", 26000.0}}) {
        auto room = std::make_unique<TDbSpace>();
        room->name = L"旧";
        room->code = code;
        room->textPosition = {x, 0};
        room->SetPathPoly(Box(x - 500, -500, x + 500, 500));
        AddToMSpace(std::move(room));
    }
    const Desk desk;
    ASSERT_FALSE(WriteDxfFile(*acdbCurDwg(), CString::FromUtf8(desk.File("plan.dxf"))));
    // Both commands open the plan as it was saved, so the second does not see the rooms of the
    // first. The window takes in the two houses and leaves the old rooms out, and the code offered
    // must still follow theirs.
    for (const char* command : {"TEnUpdSpace", "TUpdSpace|:check 5154 off"}) {
        const Drawing d = desk.Play(std::string(command) + "|:get 5173|-1000,-1000|17000,5000||", "plan.dxf");
        EXPECT_THAT(d.transcript, HasSubstr("[5173] 1004")) << command;
        EXPECT_THAT(d.Rooms(), testing::IsSupersetOf({With("code", "1004"), With("code", "1005")})) << command;
        EXPECT_THAT(d.Rooms(), Each(Not(AllOf(With("name", "房间"), With("code", "1001"))))) << command;
    }
}

TEST_F(Rooms, SortingGoesRowByRowInTheChosenDirection) {
    OldRoom(L"右", kAreaRoom, 5000, 0);
    OldRoom(L"上", kAreaShared, 0, 5000);
    OldRoom(L"左", kAreaRoom, 0, 0.05);
    OldRoom(L"户", kAreaHousehold, 0, -5000);
    const auto coded = [](auto... codes) { return ElementsAre(With("code", codes)...); };
    // The lowest row comes first, from left to right: 左 gets A09, 右 A10, and 上 in the row above
    // A11. The 0.05 by which 左 stands higher does not make a row of its own. The household is not
    // numbered.
    EXPECT_THAT(Run("TSortSpace|ALL|||A09||").Rooms(), coded("A10", "A11", "A09", "A2003"));
    // At 90 degrees rows run upwards and follow each other from right to left, so 右 comes first,
    // then 左, then 上.
    EXPECT_THAT(Run("TSortSpace|ALL||||ALL||0,0|90|||").Rooms(), coded("1004", "1006", "1005", "A2003"));
    // Esc at the base point keeps the UCS; at the angle or the start code it ends before anything is numbered.
    EXPECT_THAT(Run("TSortSpace|ALL||0,0|90||ALL||:esc|B7|").Rooms(), coded("B8", "B9", "B7", "A2003"));
    EXPECT_THAT(Run("TSortSpace|ALL||0,0|:esc|").Rooms(), coded("A2003", "A2003", "A2003", "A2003"));
    EXPECT_THAT(Run("TSortSpace|ALL|||:esc|").Rooms(), coded("A2003", "A2003", "A2003", "A2003"));
}

TEST_F(Rooms, AHouseholdAroundAShaftSaysSoAndTheBuildingOutlineCannotBePicked) {
    Walls(Box(0, 0, 9000, 6000));
    Walls(Box(2000, 2000, 2800, 2800));
    const Drawing d = Run("TUpdSpace|:check 56444 on|ALL||-1000,-1000|TApartArea|ALL||||");
    EXPECT_THAT(d.transcript, HasSubstr("找到 2 个"));  // the room and the shaft, not the building's outline
    // The shaft is part of the household's area, 9 × 6 = 54 on the base lines, and the name says
    // so.
    EXPECT_THAT(d.Rooms(), Contains(AllOf(With("name", "1-A(含洞口)"), With("areaType", kAreaHousehold),
                                          With("layer", "SPACE_HOUSE"), With("area", 54))));
}

TEST_F(Rooms, SharedAreasLoseTheirOldMark) {
    // The mark is removed in front as well as behind, so marking a room again cannot pile it up.
    OldRoom(L"办公(全楼公摊)", kAreaRoom, 0, 0);
    OldRoom(L"(全楼公摊)走廊(全楼公摊)", kAreaShared, 3000, 0);
    const auto shared = [](const char* name) {
        return AllOf(With("name", name), With("areaType", 4),
                     With("layer", LayerOfAreaType(kAreaShared).Utf8().c_str()));
    };
    EXPECT_THAT(Run("TShareArea|ALL||").Rooms(), ElementsAre(shared("办公"), shared("走廊")));
}

TEST_F(Rooms, OutlinesAreOffsetInwards) {
    House();
    const Drawing d = Run("TSpOutline|9000,0|100,2000|N|S|100|3000,2000|||");
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("请正确选择!"), HasSubstr("当前偏移距离：100")));
    // The inner faces are at 120 and 5880; 100 further in gives 220 and 5780.
    EXPECT_THAT(d.OfType("LWPOLYLINE"), ElementsAre(HasCorners({{220, 220}, {5780, 220}, {5780, 3780}, {220, 3780}})));
}

TEST_F(Rooms, AMetreDrawingsOutlineIsOffsetByATenthOfAMetre) {
    // The unit and the scale are set before the walls are added, and the scale is divided by 1000
    // to match. The walls then have their faces 0.12 from the base lines.
    DocSetCurMeterUnitDraw(true);
    DocSetPScale(DocGetPScale() / 1000);
    Walls(Box(0, 0, 6, 4));
    const Drawing d = Run("TSpOutline|S|0.1|3,2||S|1e9|:esc|");
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("当前偏移距离：0.100"), HasSubstr("数值太大！")));
    EXPECT_THAT(d.OfType("LWPOLYLINE"),
                ElementsAre(HasCorners({{0.22, 0.22}, {5.78, 0.22}, {5.78, 3.78}, {0.22, 3.78}})));
}

TEST_F(Rooms, FloorsAreAsThickInAMetreDrawing) {
    DocSetCurMeterUnitDraw(true);
    DocSetPScale(DocGetPScale() / 1000);
    Walls(Box(0, 0, 6, 4));
    const Drawing d = Run("TSpGround|3,2|||" + kSearchRoomsOnly);
    // The floor reaches the inner faces, not the base lines.
    EXPECT_THAT(d.OfType("KYV_SLAB"),
                ElementsAre(AllOf(With("thickness", -0.2),
                                  HasCorners({{0.12, 0.12}, {5.88, 0.12}, {5.88, 3.88}, {0.12, 3.88}}))));
    EXPECT_THAT(d.Rooms(), ElementsAre(AllOf(With("area", kInside), With("slabThickness", 0.12))));
}

TEST_F(Rooms, SearchedRoomsBecomeAHouseholdAndAReportInATurnedMetreDrawing) {
    DocSetCurMeterUnitDraw(true);
    DocSetPScale(DocGetPScale() / 1000);
    Walls(Box(0, 0, 6, 4));
    auto balcony = std::make_unique<TDbBalcony>();
    balcony->SetOutline(Box(1, 4.12, 4, 5.62), {1, 2, 3});
    AddToMSpace(std::move(balcony));
    const Drawing d = Run("UCS|Z|30|" + kSearch + "-5,-5|TApartArea|ALL||||TFloorArea|ALL||");
    // The balcony counts half, 4.5 / 2 = 2.25. The shared part is what the outer outline has
    // beyond the base lines, 26.4576 - 24 = 2.4576, and the total is 26.4576 + 2.25 = 28.7076. The
    // turned UCS must not change any of these figures.
    EXPECT_THAT(d.transcript,
                HasSubstr("使用面积:21.6576,阳台面积:2.25,套内建筑面积:24,分摊面积:2.4576,建筑面积:28.7076"));
}

// A room keeps its outline when a wall beside it is dragged, however the wall was picked, until it is searched again:
// its label shows the area of that outline, never that of the faces that the walls show now.
TEST_F(Rooms, ALabelShowsTheAreaOfTheOutlineAfterAWallIsDragged) {
    House();
    const struct {
        const char* name;
        std::string drag;
        AcGePoint3d wallEnd;  // where the drag put a wall's end
        const char* label;
    } paths[] = {
        {"wall alone", "6000,2000|6000,2000|7000,2000|:esc|", {7000, 4000, 0}, "3000,2000"},
        {"wall and room", "6000,2000|3000,2000|6000,2000|7000,2000|:esc|", {7000, 4000, 0}, "3000,2000"},
        {"crossing window, corner grip", "6500,4500|5500,3500|6000,4000|7000,5000|:esc|", {7000, 5000, 0}, "3000,2000"},
        {"moved together", "MOVE|C|7000,-1000|-1000,5000||0,0|1000,0|", {7000, 4000, 0}, "4000,2000"},
    };
    for (const auto& path : paths) {
        SCOPED_TRACE(path.name);
        // Exploding the room turns its label into plain texts, which can then be read: the name,
        // and 21.6576 rounded to two places.
        const Drawing d = Run(kSearchRoomsOnly + path.drag + "EXPLODE|" + path.label + "||");
        EXPECT_THAT(d.OfType("TEXT"), ElementsAre(With("text", "房间"), With("text", "21.66")));
        const auto [x, y, z] = std::tuple(path.wallEnd.x, path.wallEnd.y, path.wallEnd.z);
        // Without this check a drag that moved nothing would pass too, since the label would then
        // be right anyway.
        EXPECT_THAT(d.Walls(), Contains(AnyOf(With("start", IsPoint(x, y, z)), With("end", IsPoint(x, y, z)))));
    }
}

// This ends with the editor open on the room just made. The caller goes on with its controls, and
// :click 1 closes it with OK.
const std::string kEdit = "TUpdSpace|:check 5154 off|:check 56446 on|ALL||TObjEdit|L|";

TEST_F(Rooms, TheEditorKeepsWhatWasTypedBeforeTheAngleAndReadsItsOwnStucco) {
    House();
    const Drawing d =
        Run(kEdit + ":check 5429 on|:type 1061 书房|:set 5231 30|:set 1067 20.0|:set 1067 5x|:focus 1061|:click 1|" +
            "TObjEdit|L|:get 1067|:click 1|");
    // A stucco of 20 on each side makes the room 5.76 - 0.04 by 3.76 - 0.04. The 5x typed
    // afterwards was refused and did not replace it.
    EXPECT_THAT(d.Rooms(), ElementsAre(AllOf(Room("书房", "1001", 5.72 * 3.72), With("hatchAngle", kPi / 6))));
    // The line break belongs to the match, so that 20.0 would not pass for 20.
    EXPECT_THAT(d.transcript, HasSubstr("[1067] 20\n"));
}

// Refused as it is left, or at OK while still in it: the message, the old value back, and the room keeps it.
TEST_F(Rooms, TheEditorRefusesAStuccoThatIsNoThicknessAndKeepsTheOldOne) {
    House();
    for (const char* typed : {"-10", "abc", "1e3", "", "1000000000000"}) {
        SCOPED_TRACE(typed);
        const std::string text(typed);
        // The text is entered once with the field left afterwards and once with OK pressed while
        // still in it. Both ways must bring back 12.5, the form in which 12.50 was stored.
        const Drawing d = Run(kEdit + ":set 1067 12.50|:click 1|TObjEdit|L|:set 1067 \"" + text + "\"|:get 1067|" +
                              ":type 1067 \"" + text + "\"|:click 1|:get 1067|:click 1|");
        // The length picks the expected message: of the texts tried, just the number of 13 digits
        // is longer than 9 characters.
        EXPECT_THAT(d.transcript, AllOf(HasSubstr(text.size() > 9 ? "[box] 数值太大！" : "[box] 请输入≥0的数值！"),
                                        HasSubstr("[1067] 12.5\n")));
        EXPECT_THAT(d.Rooms(), ElementsAre(With("stucco", 12.5)));
    }
}

TEST_F(Rooms, TheEditorFollowsTheAreaTypeAndOffersNames) {
    House();
    // The area type changes twice before OK, and the room must follow the last choice. The label
    // and the disabled stucco are read in between.
    const Drawing d = Run(kEdit + ":choose 5370 套内面积|:get 5359|:state 1067|:choose 5370 洞口面积|:click 1|");
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("[5359] 户号："), HasSubstr("disabled")));
    EXPECT_THAT(d.Rooms(), ElementsAre(AllOf(With("name", "洞口"), With("flags", 0),
                                             With("layer", LayerOfAreaType(kAreaHole).Utf8().c_str()))));
    EXPECT_THAT(Run(kEdit + ":focus 1061|:click 1064|:set 1065 琴房|:click 1|:choose 1063 琴房|:click 1|").Rooms(),
                ElementsAre(With("name", "琴房")));
}

}  // namespace

// Two editions always tell inner walls from outer ones: the switch stays on and cannot be changed.
TEST_F(Rooms, SomeEditionsAlwaysTellInnerWallsFromOuterOnes) {
    House();
    const Desk desk;
    ASSERT_FALSE(WriteDxfFile(*acdbCurDwg(), CString::FromUtf8(desk.File("plan.dxf"))));
    // The two editions with a fixed switch are tried between two that leave it free, so the same
    // desk must follow the file in both directions.
    for (const std::string edition : {"", "5", "9", "7"}) {
        SCOPED_TRACE("edition " + edition);
        WriteFile(desk.HomeFile("SYS/kyv.ini"), "[Product]\r\nProductId=" + edition + "\r\n");
        const bool fixed = edition == "5" || edition == "9";
        const Drawing d = desk.Play("TUpdSpace|:get 5174|:state 5174|:esc|", "plan.dxf");
        EXPECT_THAT(Gotten(d.transcript), ElementsAre("[5174] on", fixed ? "[5174] disabled" : "[5174] enabled"));
        const std::string off = "TUpdSpace|:check 5174 off|:check 5154 off|ALL||";
        // Switching off a disabled control is an error in the script, so Try is used there and its
        // errors are read.
        if (fixed)
            EXPECT_THAT(desk.Try(off, "plan.dxf").errors, HasSubstr("5174"));
        else
            EXPECT_THAT(desk.Play(off, "plan.dxf").Walls(), AllOf(SizeIs(4), Each(With("exterior", false))));
        // The switch starts on again, even in the editions where the Play before has turned it
        // off.
        const Drawing on = desk.Play("TUpdSpace|:check 5154 off|ALL||", "plan.dxf");
        EXPECT_THAT(on.Walls(), AllOf(SizeIs(4), Each(With("exterior", true))));
    }
}
