#include <cmath>

#include "host/dxf/dxf_file.h"
#include "package/entities/openings/placement.h"
#include "package/entities/rooms/space.h"
#include "package/entities/walls/wall.h"
#include "package/services/config.h"
#include "support/editor_fixture.h"
#include "support/metre_drawing.h"
#include "support/script.h"

namespace {

Entities Paths(const Drawing& d) {
    return d.OfType("KYV_EVACUATION_PATH");
}

testing::Matcher<const Json&> HasPath(const std::vector<std::pair<double, double>>& points) {
    std::vector<testing::Matcher<const Json&>> each;
    for (const auto& [x, y] : points)
        each.push_back(IsPoint(x, y));
    return With("path", testing::Property(&Json::Items, testing::ElementsAreArray(each)));
}

// The texts of the exploded paths.
std::vector<std::string> Labels(const Drawing& d) {
    std::vector<std::string> texts;
    for (const Json& text : d.OfType("TEXT"))
        texts.push_back(text["text"].Text());
    return texts;
}

TEST(EvacuationPaths, ManualPathsRunFromTheExitToTheStartWithTheLabelWherePicked) {
    // U takes back the latest point; the exit end is the last point picked.
    const Drawing room = Play("TSpaceEvacuatePath|0,0|5000,0|5000,3000|U|5000,4000||2000,5000|");
    EXPECT_THAT(Paths(room),
                ElementsAre(AllOf(HasPath({{5000, 4000}, {5000, 0}, {0, 0}}), With("textPosition", IsPoint(2000, 5000)),
                                  With("textPlaced", true), With("showText", true), With("pathMark", true),
                                  With("length", 9.0), With("lineWidth", 200), With("layer", "EVACUATION"))));
    EXPECT_THAT(room.transcript, HasSubstr("下一点[回退(U)]<结束>: "));

    // U with the start alone removes nothing; Enter then ends the command without a path.
    const Drawing alone = Play("TWalkwayEvacuatePath|0,0|U||");
    EXPECT_THAT(Paths(alone), IsEmpty());
    EXPECT_THAT(alone.transcript, Not(HasSubstr("请点取文字标注位置")));

    // Without 标注距离 no label is asked for; without 标注路径 the path is thin and unlabelled whatever 标注距离 says.
    const Drawing plain =
        Play("TWalkwayEvacuatePath|:check 40276 off|0,0|6000,0||:check 40276 on|:check 40275 off|0,1000|6000,1000||");
    EXPECT_THAT(Paths(plain), ElementsAre(AllOf(With("showText", false), With("pathMark", true)),
                                          AllOf(With("showText", false), With("pathMark", false))));
    EXPECT_THAT(plain.transcript, Not(HasSubstr("请点取文字标注位置")));
}

TEST(EvacuationPaths, TheDialogChangesThePathBeingDrawn) {
    // The width and the limit typed while the points are picked; 5 m over a limit of 3 m is drawn red with the limit.
    const Drawing d =
        Play("TWalkwayEvacuatePath|0,0|:set 40289 300|:set 40283 3|5000,0||1000,1000|:esc|EXPLODE|2500,0||");
    EXPECT_THAT(Labels(d), ElementsAre("5.00m(限值3m)"));
    EXPECT_THAT(d.entities, Each(With("color", 1)));
    EXPECT_THAT(d.OfType("LWPOLYLINE"), ElementsAre(With("outline", testing::Property(&Json::Items, SizeIs(2)))));
    const Drawing kept = Play("TWalkwayEvacuatePath|0,0|:set 40289 300|:set 40283 25|5000,0||1000,1000|");
    EXPECT_THAT(Paths(kept), ElementsAre(AllOf(With("lineWidth", 300), With("codeLimit", 25))));

    // Wrong texts come back with a message, and the path keeps the values before.
    const Drawing wrong = Play(
        "TWalkwayEvacuatePath|:set 40283 .8|:set 40289 2x0|:get 40289|:set 40283 0.8|:get 40283|0,0|3000,0||0,500|");
    EXPECT_THAT(wrong.transcript, HasSubstr("[box] 请输入≥0的数值！\n"));
    EXPECT_THAT(wrong.transcript, HasSubstr("[40289] 200\n"));
    EXPECT_THAT(wrong.transcript, HasSubstr("[box] 请输入>0的数值！\n"));
    EXPECT_THAT(wrong.transcript, HasSubstr("[40283] .8\n"));
    EXPECT_THAT(Paths(wrong), ElementsAre(AllOf(With("lineWidth", 200), With("codeLimit", 0.8))));
}

TEST(EvacuationPaths, AWidthOrLimitBeyondTheBoundIsRefusedAndNeverStored) {
    const Desk desk;
    // Both fields are left with it, the limit empty before; the path takes the width before and no limit.
    const Drawing d = desk.Play(
        "TWalkwayEvacuatePath|:set 40289 1000000000|:set 40283 1000000000|:get 40289|:get 40283|"
        "0,0|5000,0||1000,1000|:esc|");
    const std::string tooLarge = "[box] 数值太大！";
    int boxes = 0;
    for (std::size_t at = d.transcript.find(tooLarge); at != std::string::npos;
         at = d.transcript.find(tooLarge, at + 1))
        ++boxes;
    EXPECT_EQ(boxes, 2);
    EXPECT_THAT(Gotten(d.transcript), ElementsAre("[40289] 200", "[40283] "));
    EXPECT_THAT(Paths(d), ElementsAre(AllOf(With("lineWidth", 200), With("codeLimit", 0))));

    // A damaged record's width is left for the default.
    std::string settings = ReadFile(desk.HomeFile("settings.txt"));
    const std::string stored = "Walkway\\PathLineWidth=200";
    ASSERT_NE(settings.find(stored), std::string::npos);
    settings.replace(settings.find(stored), stored.size(), "Walkway\\PathLineWidth=1000000000");
    WriteFile(desk.HomeFile("settings.txt"), settings);
    EXPECT_THAT(desk.Play("TWalkwayEvacuatePath|:get 40289|:esc|").transcript, HasSubstr("[40289] 200\n"));
}

TEST(EvacuationPaths, APathIsSavedAndReadBackWithItsValues) {
    const Desk desk;
    desk.Play("TWalkwayEvacuatePath|:set 40283 4|0,0|3000,0|3000,2000||500,600|:esc|SAVEAS|:file paths.dxf");
    const Drawing d = desk.Play("", "paths.dxf");
    EXPECT_THAT(Paths(d), ElementsAre(AllOf(HasPath({{3000, 2000}, {3000, 0}, {0, 0}}), With("codeLimit", 4),
                                            With("textPosition", IsPoint(500, 600)), With("textPlaced", true),
                                            With("length", 5.0))));
    // Another reader sees the plan: the arrow, the line and the label, which names the limit that 5 m exceed.
    EXPECT_EQ(RunPython("import ezdxf\n"
                        "d = ezdxf.readfile('paths.dxf')\n"
                        "for e in d.modelspace():\n"
                        "    print(' '.join(x.dxftype() + (':' + x.dxf.text if x.dxftype() == 'TEXT' else '')\n"
                        "                   for x in d.blocks[e.dxf.name]))\n",
                        desk.Folder()),
              "HATCH LWPOLYLINE TEXT:5.00m(限值4m)\n");
}

TEST(EvacuationPaths, PointsOfATurnedUcsAndAMetreDrawingEndUpInTheWorld) {
    const Drawing turned = Play("UCS|Z|90|TWalkwayEvacuatePath|0,0|3000,0|3000,1000||-500,500|");
    EXPECT_THAT(Paths(turned), ElementsAre(AllOf(HasPath({{-1000, 3000}, {0, 3000}, {0, 0}}),
                                                 With("textPosition", IsPoint(-500, -500)), With("length", 4.0))));

    const Desk desk;
    WriteMetreDrawing(desk);
    const Drawing metres = desk.Play("TWalkwayEvacuatePath|0,0|4,0|4,3||1,1|", "metres.dxf");
    EXPECT_THAT(Paths(metres),
                ElementsAre(AllOf(With("length", 7.0), With("lineWidth", 0.2), With("textHeight", 0.35))));
}

TEST(EvacuationPaths, SwitchingToAutomaticDropsTheHalfDrawnPath) {
    const Drawing d = Play("TSpaceEvacuatePath|0,0|3000,0|:click 40287|:get 40275|:state 40275|");
    EXPECT_THAT(Paths(d), IsEmpty());
    EXPECT_THAT(d.transcript, HasSubstr("请选择房间及疏散门<退出>:"));
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("[40275] on\n"), HasSubstr("[40275] disabled\n")));
}

// Back in 手动测量 the path stays marked; unmarked, it takes no distance or width. A width of 0 is taken.
TEST(EvacuationPaths, BackToManualKeepsThePathMarkedAndAnUnmarkedPathTakesNoDistanceOrWidth) {
    const Drawing d = Play(
        "TSpaceEvacuatePath|:set 40289 0|:get 40289|:click 40287|:click 40288|:get 40275|:state 40275|"
        ":check 40275 off|:state 40276|:state 40289|:esc|");
    EXPECT_THAT(d.transcript, Not(HasSubstr("[box]")));
    EXPECT_THAT(Gotten(d.transcript),
                ElementsAre("[40289] 0", "[40275] on", "[40275] enabled", "[40276] disabled", "[40289] disabled"));
}

TEST(EvacuationPaths, TheDialogsRememberTheirChecksAndWidthButNotTheLimit) {
    const Desk desk;
    const Drawing first = desk.Play(
        "TWalkwayEvacuatePath|:check 40276 off|:choose 40289 350|:set 40283 30|:esc|"
        "TWalkwayEvacuatePath|:get 40283|:esc|TSpaceEvacuatePath|:check 40275 off|:esc");
    EXPECT_THAT(first.transcript, HasSubstr("[40283] 30\n"));
    const Drawing again = desk.Play(
        "TWalkwayEvacuatePath|:get 40276|:get 40289|:get 40283|:esc|"
        "TSpaceEvacuatePath|:get 40275|:state 40276|:esc");
    EXPECT_THAT(again.transcript, AllOf(HasSubstr("[40276] off\n"), HasSubstr("[40289] 350\n"), HasSubstr("[40283] \n"),
                                        HasSubstr("[40275] off\n"), HasSubstr("[40276] disabled\n")));
}

// Rooms with their walls and doors, built in this process and played in the program.
class AutomaticPaths : public Editor {
protected:
    struct Cell : SpaceBoundary {
        TGGePoly2D outline;
        AcDbObjectIdArray walls;
        TGGePoly2D OutlineFor(SpaceFit) const override { return outline; }
        AcDbObjectIdArray WallIds() const override { return walls; }
    };

    static AcDbObjectId Wall(const TGGeCurveSegment& base) { return AddToMSpace(std::make_unique<TDbWall>(base)); }

    // Walls 240 thick round the outline's centre line; the room inside their faces. Returns the walls in order.
    static AcDbObjectIdArray Room(const TGGePoly2D& centreLine, const AcDbObjectIdArray& shared = {},
                                  double halfWall = 120) {
        AcDbObjectIdArray walls = shared;
        for (const TGGeCurveSegment& side : centreLine.Segments())
            walls.push_back(Wall(side));
        TGGePoly2D inside = centreLine;
        inside.SetClosed();
        inside.MakeClockwise();
        inside.Offset(-halfWall);
        Cell cell;
        cell.outline = inside;
        cell.walls = walls;
        auto room = std::make_unique<TDbSpace>();
        room->name = L"办公室";
        room->UpdateFrom(cell, kFitRoom);
        room->textPosition = inside.Center();
        AddToMSpace(std::move(room));
        return walls;
    }

    static void Door(AcDbObjectId wall, double x, double y, EvacuationType type = EvacuationType::RoomDoor,
                     double width = 900) {
        auto door = std::make_unique<TDbOpening>();
        door->SetWidth(width);
        door->position = {x, y};
        door->evacuationType = type;
        AddOpeningToWall(wall, std::move(door));
    }

    static TGGePoly2D Box(double left, double bottom, double right, double top) {
        return TGGeRectAngle({left, bottom}, AcGePoint3d(right, top)).AsPoly2D();
    }

    // Picks everything, automatic mode.
    Drawing Run(const std::string& more = "") {
        const Desk desk;
        EXPECT_FALSE(WriteDxfFile(*acdbCurDwg(), CString::FromUtf8(desk.File("plan.dxf"))));
        return desk.Play("TSpaceEvacuatePath|:click 40287|-5000,-5000|30000,20000||" + more, "plan.dxf");
    }
};

TEST_F(AutomaticPaths, OneDoorLeadsToTheFarthestCornerWithTheLabelBesideIt) {
    // The room's faces run at 0,0 and 6000,4000; the door's jambs stand at 550 and 1450 in the south wall.
    const AcDbObjectIdArray walls = Room(Box(-120, -120, 6120, 4120));
    Door(walls[0], 1000, -120);
    const Drawing d = Run();
    // The labelled segment runs from A (1450,0) to B (6000,4000), 6058.26 long: the label stands 2 text heights (700)
    // back from its middle (3725,2000) and 350 + 100 to its left.
    const double ax = 4550 / 6058.262, ay = 4000 / 6058.262;
    EXPECT_THAT(Paths(d), ElementsAre(AllOf(
                              HasPath({{1450, 0}, {6000, 4000}}), With("textPlaced", true), With("pathMark", true),
                              With("showText", true),
                              With("textPosition", IsPoint(3725 - 700 * ax - 450 * ay, 2000 - 700 * ay + 450 * ax)))));
}

TEST_F(AutomaticPaths, AnLShapedRoomBendsAtItsInnerCorner) {
    const AcDbObjectIdArray walls =
        Room(TGGePoly2D({{-120, -120}, {6120, -120}, {6120, 3120}, {3120, 3120}, {3120, 6120}, {-120, 6120}}));
    Door(walls[1], 6120, 1500);
    EXPECT_THAT(Paths(Run()), ElementsAre(HasPath({{6000, 1950}, {3000, 3000}, {0, 6000}})));
}

TEST_F(AutomaticPaths, AnArcWallIsWalkedAsChords) {
    // A half circle of radius 3120 about (3000,3000) on the walls' centre line; the room's arc has radius 3000.
    TGGePoly2D centre({{-120, 3000}, {-120, -120}, {6120, -120}, {6120, 3000}});
    centre.SetBulge(3, kPi);
    const AcDbObjectIdArray walls = Room(centre);
    Door(walls[1], 1000, -120);
    // Of the chords' ends, the one at 54° lies farthest from the door (see the routes' test).
    EXPECT_THAT(
        Paths(Run()),
        ElementsAre(HasPath({{1450, 0}, {3000 + 3000 * std::cos(0.3 * kPi), 3000 + 3000 * std::sin(0.3 * kPi)}})));
}

TEST_F(AutomaticPaths, TwoDoorsAndADoorBetweenTwoRooms) {
    // Left room: doors at 2000 in the south wall and at 3000 in the east wall, which the right room shares.
    const AcDbObjectIdArray left = Room(Box(-120, -120, 6120, 4120));
    const AcDbObjectIdArray right =
        Room(TGGePoly2D({{6120, 4120}, {12120, 4120}, {12120, -120}, {6120, -120}}, false), {left[1]});
    Door(left[0], 2000, -120);
    Door(left[1], 6120, 3000);
    const Drawing d = Run();
    // The left room's path ends at the sample (60,3900), which is 4355.87 from the nearer door; the right room has
    // one door, whose jambs stand at y 2550 and 3450, and its farthest corner is (12000,0).
    EXPECT_THAT(Paths(d), UnorderedElementsAre(HasPath({{1550, 0}, {60, 3900}}), HasPath({{6240, 2550}, {12000, 0}})));
}

TEST_F(AutomaticPaths, AMetreDrawingIsSampledToTheTopOfTheRoom) {
    // 6 m by 4.5 m inside, doors at 1 m and 4.6 m. The cells are 0.12 m; the top row of samples lies at 4.38 m, and
    // (2.82, 4.38) is the sample farthest from its nearer door: 4.7279 m from the second, 4.7431 m from the first.
    MakeMetreDrawing(*acdbCurDwg());
    const AcDbObjectIdArray walls = Room(Box(-0.12, -0.12, 6.12, 4.62), {}, 0.12);
    Door(walls[0], 1, -0.12, EvacuationType::RoomDoor, 0.9);
    Door(walls[0], 4.6, -0.12, EvacuationType::SafetyExit, 0.9);
    const Entities paths = Paths(Run());
    ASSERT_THAT(paths, SizeIs(1));
    const auto& path = paths[0]["path"].Items();
    ASSERT_EQ(path.size(), 2u);
    EXPECT_NEAR(path[0][0].Number(), 4.15, 1e-6);
    EXPECT_NEAR(path[1][0].Number(), 2.82, 1e-6);
    EXPECT_NEAR(path[1][1].Number(), 4.38, 1e-6);
    EXPECT_THAT(paths[0], With("lineWidth", 0.2));
}

TEST_F(AutomaticPaths, RoomsWithoutTheirDoorsSayWhy) {
    const AcDbObjectIdArray first = Room(Box(-120, -120, 6120, 4120));
    Room(Box(10000, -120, 16240, 4120));
    Wall(TGGeLine({0, 8000}, {6000, 8000}));
    const AcDbObjectId apart = acdbEntLast();
    Door(apart, 3000, 8000);
    const Drawing two = Run();
    EXPECT_THAT(Paths(two), IsEmpty());
    EXPECT_THAT(two.transcript,
                HasSubstr("有些房间不支持自动计算,请选择手动模式!\n有些房间不支持自动计算,请选择手动模式!"));

    // One room picked alone, by its label; a door whose type is none counts as no door.
    Door(first[2], 3000, 4120, EvacuationType::None);
    const Desk desk;
    ASSERT_FALSE(WriteDxfFile(*acdbCurDwg(), CString::FromUtf8(desk.File("plan.dxf"))));
    const Drawing one = desk.Play("TSpaceEvacuatePath|:click 40287|-1000,-1000|7000,9000||", "plan.dxf");
    EXPECT_THAT(one.transcript, HasSubstr("不支持自动计算,请选择手动模式!"));
    EXPECT_THAT(one.transcript, Not(HasSubstr("有些房间")));
    const Drawing none = desk.Play("TSpaceEvacuatePath|:click 40287|-1000,-1000|7000,5000||", "plan.dxf");
    EXPECT_THAT(none.transcript, HasSubstr("未发现疏散门或安全出口，请设置"));
}

}  // namespace
