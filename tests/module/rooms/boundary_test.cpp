/*
 * Checks how TMODIFYSPACEEDGE changes room areas by enlarging, reducing, splitting and merging.
 * Edit builds four named rooms in a database, plays a script on it and returns the drawing, which
 * Areas then turns into one sorted line to compare. Tests that need a file or remembered settings
 * use a Desk, whose folder lasts from one play to the next. In the scripts bars separate the
 * entries, and an empty entry is Enter.
 */
#include <algorithm>

#include "package/entities/rooms/space.h"
#include "package/services/config.h"
#include "support/metre_drawing.h"
#include "support/play_in.h"

namespace {

// In a row, 3 m deep: A of 12 m² with a hole of 1 m² at 1000..2000, B of 9 m², C of 6 m², and D of 3 m² apart.
// Each is picked on its lower edge: at x = 500, 5500, 8000 and 20500.
Drawing Edit(const std::string& lines, const std::string& before = "", double unit = 1) {
    AcDbDatabase plan;
    // The database is made a metre drawing before the rooms go in, as their coordinates are scaled
    // by `unit`: with 0.001 the left edge of B at 4000 becomes 4.
    if (unit != 1) MakeMetreDrawing(plan);
    for (const auto& [name, left, right] :
         {std::tuple(L"A", 0., 4000.), {L"B", 4000, 7000}, {L"C", 7000, 9000}, {L"D", 20000, 21000}}) {
        auto room = std::make_unique<TDbSpace>();
        room->name = name;
        room->SetPathPoly(TGGeRectAngle({left * unit, 0}, AcGePoint3d(right * unit, 3000 * unit)).AsPoly2D());
        if (left == 0)
            room->AddHole(TGGeRectAngle({1000 * unit, 1000 * unit}, AcGePoint3d(2000 * unit, 2000 * unit)).AsPoly2D());
        room->textPosition = {(left + 500) * unit, 2500 * unit};
        room->SetShowOutline(true);
        plan.append(std::move(room));
    }
    // The rooms are in place when `before` is played, so the command finds both them and whatever
    // `before` draws.
    return PlayIn(plan, before + "TMODIFYSPACEEDGE|" + lines);
}

// "A11 B9": the names with their areas in square metres, sorted.
std::string Areas(const Drawing& d) {
    std::vector<CString> rooms;
    for (const Json& room : d.Rooms())
        rooms.push_back(CString::FromUtf8(room["name"].Text()) + Format(L"%.4g", room["area"].Number()));
    // A split leaves two rooms named A, so the order has to come from the text and not from the
    // drawing. Four significant digits are kept: 10.2146 reads as 10.21.
    std::ranges::sort(rooms);
    return Join(rooms, L" ").Utf8();
}

TEST(RoomBoundary, AreasAfterEachOperation) {
    const std::string same = "A11 B9 C6 D3";
    const std::string reduce = ":click 7075|500,0|";
    const std::string split = ":click 7081|500,0|";
    const std::string merge = ":click 7082|";
    // Areas follow from A = 4 × 3 − 1 = 11. The strip from 2500 to 3000 cuts A into 2.5 × 3 − 1 =
    // 6.5 and 1 × 3 = 3. The U is 12 − 3 × 2.5 = 4.5. Where two holes are joined, the first takes
    // 1 and the second only the 0.25 between 2000 and 2500, the rest being hole already. Merging
    // picks C before B, though A and C touch only through B.
    const struct {
        std::string lines, areas, complaint;
    } cases[] = {
        {"500,0|0,0|1000,-1000", "A12 B9 C6 D3", ""},
        {"500,0|500,500|2500,1500", "A11.5 B9 C6 D3", ""},  // fills half the hole
        {"500,0|0,-500|1000,-1000", same, "请正确绘制矩形区域"},
        {"500,0|-500,-500|4500,3500", same, "请正确绘制矩形区域"},
        {":click 7079|500,0|0,0|2000,0|0,-1000|", "A12 B9 C6 D3", ""},
        {reduce + "1200,1200|1800,1800", same, "请正确绘制矩形区域"},
        {reduce + "2500,1000|3500,2000|500,0|1500,1000|3000,1500", "A9.75 B9 C6 D3", ""},  // joins two holes
        {reduce + "2500,-500|3000,3500", "A3 A6.5 B9 C6 D3", ""},
        {":click 7079|:click 7075|500,0|2500,-500|3500,500|3500,-500|2500,500|", same, "请正确绘制多边形区域"},
        {split + "1500,-500|1500,3500|", "A4 A7 B9 C6 D3", ""},                      // through the hole
        {split + "500,3500|500,500|3500,500|3500,3500|", "A4.5 A6.5 B9 C6 D3", ""},  // leaves a U
        {split + "3000,-500|3000,1500|", same, "请正确绘制房间分割线"},
        {merge + "500,0|8000,0|5500,0|20500,0|", "A26 D3", ""},
        {merge + "500,0|", same, "无法合并房间，请重新选择"},
        {merge + "Q|8000,0|ALL|", "C26 D3", "存在无法合并的房间!"},
    };
    for (const auto& [lines, areas, complaint] : cases) {
        SCOPED_TRACE(lines);
        const Drawing d = Edit(lines + "||");
        EXPECT_EQ(Areas(d), areas);
        if (complaint.empty())
            EXPECT_THAT(d.transcript, Not(HasSubstr("无法")));
        else
            EXPECT_THAT(d.transcript, HasSubstr(complaint));
    }
}

TEST(RoomBoundary, WorksInAMetreDrawing) {
    const struct {
        std::string lines, areas;
    } cases[] = {
        {":click 7075|0.5,0|2.5,-0.5|3,3.5", "A3 A6.5 B9 C6 D3"},
        {":click 7081|0.5,0|1.5,-0.5|1.5,3.5|", "A4 A7 B9 C6 D3"},
        {":click 7082|0.5,0|8,0|5.5,0|20.5,0|", "A26 D3"},
        {"0.5,0|0,0|1,-1", "A12 B9 C6 D3"},
        {":click 7075|0.5,0|2.5,1|3.5,2|0.5,0|1.5,1|3,1.5", "A9.75 B9 C6 D3"},
    };
    for (const auto& [lines, areas] : cases) {
        SCOPED_TRACE(lines);
        // The script gives the same shapes in metres, and the expected areas stay those of the
        // millimetre drawing, as they are square metres in both.
        const Drawing d = Edit(lines + "||", "", 0.001);
        EXPECT_EQ(Areas(d), areas);
    }
}

TEST(RoomBoundary, ObjectsAreErasedUnlessRefused) {
    const std::string objects = "CIRCLE|3000,1500|500|TInsColu|:set 1065 400|4000,5000||";
    const std::string all = "500,0|ALL|||";
    const Drawing reduced = Edit(":click 7080|:check 7076 on|:click 7075|" + all, objects);
    // The circle takes π × 0.5² = 0.785 from 11. The column stands at y = 5000, beyond the rooms,
    // and so takes nothing, yet it is erased as well: only the four rooms remain.
    EXPECT_EQ(Areas(reduced), "A10.21 B9 C6 D3");
    EXPECT_THAT(reduced.entities, SizeIs(4));
    EXPECT_THAT(Edit(":click 7080|:check 7076 on|" + all, objects).Columns(), SizeIs(1));
}

TEST(RoomBoundary, APilasterOnlyReducesAndANicheOnlyEnlarges) {
    const std::string patches =
        "TWALL|20000,-120|21000,-120||:esc|TAddPatch|T|20100,0|20100,500|20500,500|20500,0||"
        "TAddPatch|A|20600,0|20600,-100|20900,-100|20900,0||";
    // Both patches stand on D's lower edge and both are selected each time. The one rising into D
    // measures 0.4 × 0.5 = 0.2, the one sunk into the wall 0.3 × 0.1 = 0.03, and each run applies
    // just one of them to the 3 m² of D.
    EXPECT_EQ(Areas(Edit(":click 7080|:click 7075|21000,2000|ALL|||", patches)), "A11 B9 C6 D2.8");
    EXPECT_EQ(Areas(Edit(":click 7080|21000,2000|ALL|||", patches)), "A11 B9 C6 D3.03");
}

TEST(RoomBoundary, AnOldStylePolylineIsUsedOrKept) {
    const Desk desk;
    RunPython(R"(
import ezdxf
plan = ezdxf.new(units=4)
plan.modelspace().add_polyline2d([(500, 500), (1500, 500), (1500, 1500), (500, 1500)], close=True)
plan.modelspace().add_polyline2d([(9000, 0), (9500, 0)])
plan.modelspace().add_text("A", dxfattribs={"insert": (2000, 2000)})
plan.saveas("old.dxf"))",
              desk.Folder());
    // The walls leave 4 by 3 m between their faces, so A starts at 12 and the closed polyline
    // takes 1. The layer filter 56460 goes off because the text lies on layer 0.
    const Drawing d = desk.Play(
        "TWALL|0,0|4240,0|4240,3240|0,3240|C||TTextToSpace|:check 56460 off|:check 56454 on|:check 56457 on|ALL||"
        "TMODIFYSPACEEDGE|:click 7080|:click 7075|:check 7076 on|3000,120|ALL|||",
        "old.dxf");
    EXPECT_EQ(Areas(d), "A11");
    EXPECT_THAT(d.entities, SizeIs(6));  // four walls, the room, and the polyline without area
}

TEST(RoomBoundary, RemembersItsModeAndSurvivesABadOne) {
    const Desk desk;
    desk.Play("TMODIFYSPACEEDGE|:click 7082|:close");
    // Prompting for rooms to merge shows that the mode was read back from the home folder, which
    // both plays share through `desk`.
    EXPECT_THAT(desk.Play("TMODIFYSPACEEDGE|:state 7074||").transcript,
                AllOf(HasSubstr("请选择需要合并的房间或"), HasSubstr("disabled")));
    WriteFile(desk.HomeFile("SYS/TmodifySpaceEdgeSet.ini"), "[Set]\nMode=9\n");
    EXPECT_THAT(desk.Play("TMODIFYSPACEEDGE||").transcript, HasSubstr("请选择需要修改边界的房间"));
}

}  // namespace
