/*
 * Plays the wall tools on small plans and checks the walls, openings, curves and prompts that come
 * out. Most plans are built directly in a database through Wall and Column, because the tests need
 * gaps, overlaps and stale links that drawing commands would join up; PlayWith and PlayInCorner
 * then pass the database to PlayIn with a script. Results are read by index, so the order in which
 * entities are appended matters throughout. Where a tool splits a wall, the first piece keeps the
 * wall's place and the other pieces come after the existing walls.
 */
#include <chrono>
#include <numbers>

#include "host/db/curves.h"
#include "host/db/database.h"
#include "host/dxf/dxf_file.h"
#include "package/entities/columns/column.h"
#include "package/entities/openings/placement.h"
#include "package/entities/walls/wall.h"
#include "package/entities/walls/wall_patch.h"
#include "package/services/config.h"
#include "support/metre_drawing.h"
#include "support/places.h"
#include "support/play_in.h"

namespace {

// The bulge is the swept angle in radians, positive for counter-clockwise, not the tangent that a
// polyline vertex stores. Widths and height are left at their defaults, which the tests count on
// as 120 on each side and 3000.
std::unique_ptr<TDbWall> Wall(const AcGePoint3d& start, const AcGePoint3d& end, double bulge = 0) {
    return std::make_unique<TDbWall>(TGGeCurveSegment(start, end, bulge));
}

// An uneven wall with a door, a second wall at its end, and a round wall apart from them.
Drawing PlayInCorner(const std::string& lines) {
    // The tests read these walls by position: 0 is the uneven one with faces at y = 240 and y =
    // -120, 1 the wall at its end and 2 the round one. New walls follow from 3.
    AcDbDatabase plan;
    TAcDbObjectPtr<TDbWall> wall(plan.append(Wall({0, 0}, {6000, 0})), AcDb::kForWrite);
    wall->SetWidth(kLeftSide, 240);
    plan.append(Wall({6000, 0}, {6000, 4000}));
    plan.append(std::make_unique<TDbWall>(TGGeCircle({12000, 0}, 2000)));
    auto door = std::make_unique<TDbOpening>();
    door->position = {2000, 0};
    InsertOpening(*wall, *TAcDbObjectPtr<TDbOpening>(plan.append(std::move(door)), AcDb::kForWrite));
    // The pointer would otherwise hold the wall open for write until the function returns, which
    // is after PlayIn has used the plan.
    wall.close();
    return PlayIn(plan, lines);
}

// Plays in a drawing of these entities, which unlike those that the commands draw need not be joined.
template <class... T>
Drawing PlayWith(const std::string& lines, std::unique_ptr<T>... entities) {
    // The fold over the comma operator appends the entities from left to right, so the first
    // argument becomes entity 0.
    AcDbDatabase plan;
    (plan.append(std::move(entities)), ...);
    return PlayIn(plan, lines);
}

// The rectangle is given by its middle, so the faces lie 300 from the origin and a pick at 300,0
// hits one.
std::unique_ptr<TDbColumn> Column() {
    auto column = std::make_unique<TDbColumn>();
    column->SetOutlinePoly(TGGeRectAngle({0, 0}, 600, 600).AsPoly2D());
    return column;
}

auto HasWidths(double left, double right) {
    return AllOf(With("left", left), With("right", right));
}

TEST(WallCorners, WorkInAMetreDrawing) {
    AcDbDatabase plan;
    MakeMetreDrawing(plan);
    // Both walls start at the corner. They are built in millimetres and then scaled by 0.001,
    // which brings their widths down to 0.12 as well.
    for (const AcGePoint3d& end : {AcGePoint3d(0, 0), AcGePoint3d(6000, 4000)}) {
        std::unique_ptr<TDbWall> wall = Wall({6000, 0}, end);
        wall->transformBy(AcGeMatrix3d::scaling(0.001));
        plan.append(std::move(wall));
    }
    const Drawing d = PlayIn(plan, "TChamfer|D|0.6|0.6|3,0.12|5.88,2|");
    EXPECT_THAT(d.Walls(), ElementsAre(Runs(5.4, 0, 0, 0), Runs(6, 0.6, 6, 4), Runs(6, 0.6, 5.4, 0)));

    // This play starts again from the two uncut walls in plan; the chamfer above exists only in
    // the drawing d.
    const Drawing glass = PlayIn(plan, "TConvertCurtain|ALL|||TFILLET|R|0.5|3.3,0.12|5.88,2.3|");
    EXPECT_THAT(glass.CurtainWalls(), ElementsAre(Runs(5.5, 0, 0, 0), Runs(6, 0.5, 6, 4), Runs(5.5, 0, 6, 0.5)));
    EXPECT_THAT(glass.CurtainWalls(), Each(HasWidths(0.12, 0.12)));
}

TEST(WallOffset, LeavesTheClearDistanceOnThePickedSide) {
    // Enter accepts the offered distance of 4000. The upper copy lies at 240 + 4000 + 120 = 4360,
    // the lower at -(120 + 4000 + 240) = -4360, since each copy turns its other face to the
    // original. Inside the round wall, whose inner radius is 1880, there is no room for 4000, so a
    // box appears and no wall is added.
    const Drawing d = PlayInCorner("TOffset||3500,240|3500,-120|12000,1880|");
    ASSERT_THAT(d.Walls(), SizeIs(5));
    EXPECT_THAT(d.Walls()[3], AllOf(Runs(0, 4360, 6000, 4360), HasWidths(240, 120)));
    EXPECT_THAT(d.Walls()[4], Runs(0, -4360, 6000, -4360));
    EXPECT_THAT(d.transcript, HasSubstr("[box] 选择弧墙内侧时"));
}

TEST(WallOffset, CurvesFollowTheJoinedFaceAndTheColumn) {
    // The default distance of 100 puts the curve at 240 + 100 = 340. It ends at 5880, where the
    // face of the joined wall stands, not at the base line's end at 6000.
    EXPECT_THAT(PlayInCorner("TWall2Curve|3500,240||").OfType("LINE"), ElementsAre(Runs(0, 340, 5880, 340)));
    // ERASE serves as a probe: its pick at 500,0 hits the curve only if that lies 300 + 200 from
    // the middle. The column is then the one entity left, as moving the outline 400 inwards from
    // 300 leaves nothing to draw.
    const Drawing d = PlayWith("TWall2Curve|300,0|200|TWall2Curve|300,0|-400|ERASE|500,0||", Column());
    EXPECT_THAT(d.entities, SizeIs(1)) << "one outline, 500 from the middle, and none where it would vanish";
}

TEST(WallOffset, RefusesAClearanceThatIsNotPositiveAndKeepsTheLastOne) {
    // The lower face is at -120, so a clearance of 1000 moves the base line 1000 + 360 down.
    const Drawing d = PlayInCorner("TOffset|0|-5|1000|3500,-120||TOffset||3500,-1480||");
    // The second TOffset takes the remembered 1000 with Enter and starts from the new wall's lower
    // face at -1360 - 120 = -1480, so its copy lies another 1360 down, at -2720.
    EXPECT_THAT(d.Walls(),
                AllOf(SizeIs(5), Contains(Runs(0, -1360, 6000, -1360)), Contains(Runs(0, -2720, 6000, -2720))));
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("值必须为正且非零"), HasSubstr("输入偏移距离<1000>")));
}

// Another program may leave a column's outline running anticlockwise; the curve still goes round it outside.
TEST(WallOffset, ACurveGoesRoundAColumnOutsideWhicheverWayItsOutlineRuns) {
    const Desk desk;
    desk.Play("TInsColu|0,0||SAVEAS|:file column.dxf");
    std::string saved = ReadFile(desk.File("column.dxf"));
    // These are three of the four corners as the saved file writes them. Reversing just these
    // three turns the whole outline round, because the fourth, -300,-300, lies between the first
    // and the last of them either way.
    const std::string clockwise = "[r-300,r300,r0,],[r300,r300,r0,],[r300,r-300,r0,]";
    const std::size_t at = saved.find(clockwise);
    // Without a match, replace would throw on npos; a change in the saved form should fail here
    // instead.
    ASSERT_NE(at, std::string::npos);
    WriteFile(desk.File("turned.dxf"),
              saved.replace(at, clockwise.size(), "[r300,r-300,r0,],[r300,r300,r0,],[r-300,r300,r0,]"));
    for (const char* file : {"column.dxf", "turned.dxf"}) {
        const Entities curves = desk.Play("TWall2Curve|300,0|200|", file).OfType("LWPOLYLINE");
        ASSERT_THAT(curves, SizeIs(1)) << file;
        // The curve may start at another corner or run the other way, so only the set of its
        // corners is compared.
        EXPECT_THAT(curves[0]["outline"].Items(), UnorderedElementsAre(IsPoint(-500, -500), IsPoint(-500, 500),
                                                                       IsPoint(500, 500), IsPoint(500, -500)))
            << file;
    }
}

TEST(WallShape, AnOutlineDrawnOnTheLeftFaceIsKeptAlongTheWall) {
    // Seen from its left the wall runs backwards.
    const std::string apply = "UCS||PLAN||TShapeWall|1000,120|3000,-120||";
    // The UCS has its origin at the pick and its x axis against the wall, so a drawn x stands at
    // 1000 - x along it: 1000 gives 0, -2000 gives 3000 and -5000 gives 6000. This part is played
    // before apply, which goes back to the world UCS to pick the polyline and the wall from above.
    const std::string draw = "TUcsWall|1000,120|PLINE|1000,3000|-2000,4500|-5000,3000||";
    const Drawing d = PlayWith(draw + apply, Wall({0, 0}, {6000, 0}));
    EXPECT_THAT(d.Walls().at(0)["shape"].Items(),
                ElementsAre(IsPoint(0, 3000), IsPoint(3000, 4500), IsPoint(6000, 3000)));
    const Drawing removed = PlayWith(draw + apply + "TDelWallShape|3000,-120||", Wall({0, 0}, {6000, 0}));
    EXPECT_THAT(removed.Walls().at(0)["shape"].Items(), IsEmpty());
}

TEST(WallShape, AnArchDrawnFromTheLeftStillRises) {
    // With the normal along +Y, the polyline's own x axis points to -X and its y axis up, so -6000
    // is 6000 along the wall. Bulge 1 is a half circle, counter-clockwise in that plane; seen
    // along the wall it is mirrored, hence the sweep of -π, which still curves upwards.
    auto arch = std::make_unique<AcDbPolyline>();
    arch->normal = AcGeVector3d::kYAxis;
    arch->elevation = 1000;
    arch->vertices = {{0, 3000, 1}, {-6000, 3000}};
    const Drawing d = PlayWith("TShapeWall|0,1000|ALL||", std::move(arch), Wall({0, 0}, {6000, 0}));
    EXPECT_THAT(d.Walls().at(0)["shape"].Items(),
                ElementsAre(IsPoint(0, 3000, -std::numbers::pi), IsPoint(6000, 3000)));
}

// A closed polyline cannot be picked, and an arc wall keeps its plain elevation.
TEST(WallShape, TakesNoClosedOutlineAndLeavesArcWallsAlone) {
    auto closed = std::make_unique<AcDbPolyline>();
    closed->vertices = {{0, -3000}, {2000, -3000}, {2000, -2000}};
    closed->closed = true;
    auto arch = std::make_unique<AcDbPolyline>();
    arch->normal = AcGeVector3d::kYAxis;
    arch->elevation = 1000;
    arch->vertices = {{0, 3000, 1}, {-6000, 3000}};
    const Drawing d = PlayWith("TShapeWall|1000,-3000|0,1000|ALL||", std::move(closed), std::move(arch),
                               Wall({0, 0}, {6000, 0}), Wall({0, -6000}, {6000, -6000}, std::numbers::pi / 2));
    // ALL offers both walls to the command: the straight one takes the arch's two vertices and the
    // arc wall keeps an empty shape.
    ASSERT_THAT(d.Walls(), SizeIs(2));
    EXPECT_THAT(d.Walls()[0]["shape"].Items(), SizeIs(2));
    EXPECT_THAT(d.Walls()[1]["shape"].Items(), IsEmpty());
    // Asked again, with nothing said between.
    EXPECT_THAT(d.transcript,
                HasSubstr("不闭合多段线<退出>: 1000,-3000\n选择定制墙立面的形状的不闭合多段线<退出>: 0,1000\n"));
}

TEST(WallAlign, TakesTheRunUpToAnotherWidthOrACorner) {
    auto thick = Wall({9000, 0}, {12000, 0});
    thick->SetWidth(kLeftSide, 200);
    const Drawing d = PlayWith("TAlignWall|0,200|4500,120|", Wall({0, 0}, {3000, 0}), Wall({3000, 0}, {6000, 0}),
                               Wall({9000, 0}, {6000, 0}), std::move(thick), Wall({0, 0}, {0, 3000}));
    // The face moves to y = 200 while the base line and the total of 240 stay, which gives 200 and
    // 40. The third wall runs the other way and gets 40 and 200. The run stops at the wall that is
    // 320 thick, and the upright wall at the corner is left out.
    EXPECT_THAT(d.Walls(), ElementsAre(HasWidths(200, 40), HasWidths(200, 40), HasWidths(40, 200), HasWidths(200, 120),
                                       HasWidths(120, 120)));
}

// Arcs of one circle continue each other; around a closed ring the run takes 151 of them at most.
TEST(WallAlign, FollowsArcsOfOneCircleUpToALimit) {
    // The circle is divided into pieces, of which only the first drawn are built, so ring(4, 2) is
    // an open half circle. The pick lies on the outer face at the middle of piece 0. The arcs run
    // counter-clockwise with the centre on their left, so the outer width is the right one: 200,
    // leaving 40.
    const auto ring = [](int pieces, int drawn) {
        AcDbDatabase plan;
        const double step = 2 * std::numbers::pi / pieces;
        for (int i = 0; i < drawn; ++i)
            plan.append(Wall(AcGePoint3d::kOrigin.Polar(i * step, 30000),
                             AcGePoint3d::kOrigin.Polar((i + 1) * step, 30000), step));
        const AcGePoint3d on = AcGePoint3d::kOrigin.Polar(step / 2, 30000 + 120);
        const AcGePoint3d through = AcGePoint3d::kOrigin.Polar(step / 2, 30000 + 200);
        return PlayIn(plan, Format(L"TAlignWall|%.6f,%.6f|%.6f,%.6f|", through.x, through.y, on.x, on.y).Utf8());
    };
    const Drawing quarter = ring(4, 2);
    EXPECT_THAT(quarter.Walls(), Each(HasWidths(40, 200)));
    const Drawing full = ring(160, 160);
    EXPECT_THAT(full.Walls(), Contains(HasWidths(40, 200)).Times(151));
    EXPECT_THAT(full.Walls(), Contains(HasWidths(120, 120)).Times(9));
}

// A round wall is refused and a pick on nothing missed, each asking for the wall again; the straight wall then picked
// aligns.
TEST(WallAlign, ARoundWallIsRefusedAndAnotherAskedFor) {
    const Drawing d = PlayInCorner("TAlignWall|3000,200|14000,0|3000,-3000|4500,120|");
    EXPECT_THAT(d.transcript,
                HasSubstr("请点取一段墙<退出>:14000,0\n选择不合要求。必须选择直墙、弧墙.\n请点取一段墙<退出>:"));
    // The total of 240 + 120 = 360 is kept: 200 up to the point leaves 160 on the right.
    EXPECT_THAT(d.Walls()[0], HasWidths(200, 160));
    EXPECT_THAT(d.Walls()[2], HasWidths(120, 120));
}

TEST(WallAlign, ADeclinedWallStaysOutOfALaterRun) {
    const Drawing d = PlayWith("TAlignWall|0,500|1500,120|:answer no|4500,120|:answer yes|", Wall({0, 0}, {3000, 0}),
                               Wall({3000, 0}, {6000, 0}));
    // A face at 500 with a thickness of 240 puts the other face at 260, still above the base line,
    // so the right width is negative. The second wall's run would reach the first along the same
    // line, but the answer no keeps that one out.
    EXPECT_THAT(d.Walls(), ElementsAre(HasWidths(120, 120), HasWidths(500, -260)));
}

// Selecting the first wall moves its end nearer to the point. The second wall starts at that node,
// so its start goes along though it was not selected.
TEST(WallAlign, JoinedBaseLinesFollowAMovedNode) {
    const Drawing d = PlayInCorner("TAdjWallBase|6500,0|3500,240|||");
    EXPECT_THAT(d.Walls()[0], Runs(0, 0, 6500, 0));
    EXPECT_THAT(d.Walls()[1], Runs(6500, 0, 6000, 4000));
}

TEST(WallAlign, EachSelectedWallTakesItsNodeToThePoint) {
    // The window crosses both walls, which share no node. Each moves the end nearer to 3500,1000,
    // so they meet there and keep their starts.
    const Drawing d = PlayWith("TAdjWallBase|3500,1000|2500,-500|2000,2500||", Wall({0, 0}, {3000, 0}),
                               Wall({0, 2000}, {3000, 2000}));
    EXPECT_THAT(d.Walls(), ElementsAre(Runs(0, 0, 3500, 1000), Runs(0, 2000, 3500, 1000)));
}

// An exploded wall leaves its base line only while base lines are shown.
TEST(WallAlign, MovingANodeLeavesTheBaseLinesShownOrHiddenAsTheyWere) {
    const struct {
        std::string before;
        std::size_t lines;
    } cases[] = {{"", 4}, {"TogWallBase|", 5}};
    // TAdjWallBase is left with Esc, so the count after EXPLODE shows whether the cancelled
    // command put the display back. The fifth line is the base line.
    for (const auto& [before, lines] : cases)
        EXPECT_THAT(Play("TWALL|0,0|6000,0|||" + before + "TAdjWallBase|:esc|EXPLODE|3000,0||").OfType("LINE"),
                    SizeIs(lines))
            << before;
}

// The door reaches from 1850 to 2750. An end moved to 2200 leaves it off the wall, and undo brings both back.
TEST(WallAlign, AnOpeningThatAMovedEndLeavesOffTheWallGoesWithIt) {
    const std::string door = "TWALL|0,0|3000,0|||TOpening|:click 32842|:set 1090 900|:click 32817|2300,50||";
    EXPECT_THAT(Play(door + "TAdjWallBase|2800,0|1500,50||").Openings(), SizeIs(1));
    EXPECT_THAT(Play(door + "TAdjWallBase|2200,0|1500,50||").Openings(), IsEmpty());
    // The extra empty input ends TAdjWallBase, so that U is read as a command of its own.
    const Drawing undone = Play(door + "TAdjWallBase|2200,0|1500,50|||U|");
    EXPECT_THAT(undone.Walls(), ElementsAre(Runs(0, 0, 3000, 0)));
    EXPECT_THAT(undone.Openings(), ElementsAre(With("position", IsPoint(2300, 0, 0))));
}

TEST(WallRepair, BreaksAtEveryCrossingWithinTheWalls) {
    const Drawing d =
        PlayWith("TFixWall|500,-500|5500,1500||", Wall({0, 0}, {6000, 0}), Wall({1000, -2000}, {1000, 2000}),
                 Wall({3000, -2000}, {3000, 2000}), Wall({5000, 1000}, {5000, 2000}));
    // The long wall becomes three pieces and the walls at 1000 and 3000 two each. The wall at 5000
    // starts at y = 1000 and does not reach the long one, so it stays whole: 3 + 4 + 1 = 8.
    EXPECT_THAT(d.Walls(), AllOf(SizeIs(8), Contains(Runs(1000, 0, 3000, 0)), Contains(Runs(3000, 0, 6000, 0))));
}

TEST(WallRepair, JoinsBaseLinesWithoutCuttingOffAPassingWall) {
    // The window surrounds 3000,0, where the base lines should meet. Gaps of up to 100 are closed
    // there, and a wall that runs on past the point is split in two, with both parts kept.
    const std::string fix = "TFixWallEx|2500,-500|3500,500||";
    EXPECT_THAT(PlayWith(fix, Wall({0, 0}, {2900, 0}), Wall({3000, 50}, {3000, 2000})).Walls(),
                ElementsAre(Runs(0, 0, 3000, 0), Runs(3000, 0, 3000, 2000)));
    EXPECT_THAT(PlayWith(fix, Wall({3000, 0}, {3000, 2000}), Wall({0, 0}, {5000, 0})).Walls(),
                ElementsAre(Runs(3000, 0, 3000, 2000), Runs(0, 0, 3000, 0), Runs(3000, 0, 5000, 0)));
    EXPECT_THAT(PlayWith(fix, Wall({3000, -100}, {3000, -2000}), Wall({0, 0}, {3000, 0}), Wall({3000, 0}, {3000, 2000}))
                    .Walls(),
                AllOf(SizeIs(3), Each(HasEndAt(3000, 0))));
}

// The window crosses only the wall that ends short of the others, so only its own node may move.
TEST(WallRepair, AWallEndingAmongOthersGoesToWhereTwoOfThemMeet) {
    using Others = std::vector<std::pair<AcGePoint3d, AcGePoint3d>>;
    const Others corner = {{{3100, 0}, {3100, 2000}}, {{3000, -100}, {3000, -2000}}, {{3100, 0}, {6000, 0}}};
    // Each call extends its own copy of corner, so the stub and the long wall do not end up in the
    // same case.
    const auto with = [&](const AcGePoint3d& start, const AcGePoint3d& end) {
        Others others = corner;
        others.emplace_back(start, end);
        return others;
    };
    // In the first case the line y = x - 3000 crosses x = 3000 at y = 0, so the end goes to 3000.
    // Parallel lines offer no such point and the end stays at 2900. A corner already joined at
    // 3100,0 wins over the third wall at 3000. The stub is about 99 long and is passed over, while
    // a long wall in its place leaves the end unmoved.
    const struct {
        const char* name;
        Others others;
        double endX;
    } cases[] = {
        {"two others whose lines cross", {{{3000, -2000}, {3000, -100}}, {{3100, 100}, {5000, 2000}}}, 3000},
        {"two parallel others", {{{3000, -2000}, {3000, -100}}, {{3000, 100}, {3000, 2000}}}, 2900},
        {"a corner of two and a third", corner, 3100},
        {"the same with a stub", with({3020, 30}, {3090, 100}), 3100},
        {"the same with a fifth long wall", with({3020, 30}, {3020, 2000}), 2900},
    };
    // The same in a metre drawing, where the stub is shorter than 0.2.
    for (const double unit : {1.0, 0.001})
        for (const auto& [name, others, endX] : cases) {
            AcDbDatabase plan;
            GetDwgGlobal(AcDb::kForWrite, &plan)->Set(kConfigMeterDrawing, unit < 1);
            GetDwgGlobal(AcDb::kForWrite, &plan)->printScale *= unit;
            // The wall under test goes in first so that it can be read back as wall 0 whatever the
            // others are.
            Others walls = {{{0, 0}, {2900, 0}}};
            walls.insert(walls.end(), others.begin(), others.end());
            for (const auto& [start, end] : walls) {
                std::unique_ptr<TDbWall> wall = Wall(start, end);
                wall->transformBy(AcGeMatrix3d::scaling(unit));
                plan.append(std::move(wall));
            }
            const std::string window =
                Format(L"TFixWallEx|%g,%g|%g,%g||", 2850 * unit, -150 * unit, 2870 * unit, 150 * unit).Utf8();
            EXPECT_THAT(PlayIn(plan, window).Walls()[0], Runs(0, 0, endX * unit, 0)) << name << " " << unit;
        }
}

// The wall overshoots where the other two meet and is cut back to it; a door that then reaches past its end goes, one
// that still fits stays, and undo brings back both the end and the door.
TEST(WallRepair, ADoorThatACutBackEndLeavesOffTheWallGoesWithIt) {
    const auto play = [](double doorAt, const std::string& after) {
        AcDbDatabase plan;
        // The other two lines meet at 3000,0, so the end at 3200 is cut back by 200. The window at
        // 1000 to 1100 crosses this wall alone.
        const AcDbObjectId wallId = plan.append(Wall({0, 0}, {3200, 0}));
        plan.append(Wall({3000, -2000}, {3000, -100}));
        plan.append(Wall({3100, 100}, {5000, 2000}));
        auto door = std::make_unique<TDbOpening>();
        door->position = {doorAt, 0};
        // Both pointers are temporaries that last for this statement only, so neither object is
        // still open for write when PlayIn runs.
        InsertOpening(*TAcDbObjectPtr<TDbWall>(wallId, AcDb::kForWrite),
                      *TAcDbObjectPtr<TDbOpening>(plan.append(std::move(door)), AcDb::kForWrite));
        return PlayIn(plan, "TFixWallEx|1000,-150|1100,150||" + after);
    };
    const Drawing cut = play(2600, "");
    EXPECT_THAT(cut.Walls()[0], Runs(0, 0, 3000, 0));
    EXPECT_THAT(cut.Openings(), IsEmpty());
    EXPECT_THAT(play(1500, "").Openings(), SizeIs(1));
    const Drawing undone = play(2600, "U|");
    EXPECT_THAT(undone.Walls()[0], Runs(0, 0, 3200, 0));
    EXPECT_THAT(undone.Openings(), ElementsAre(With("position", IsPoint(2600, 0, 0))));
}

// A wall drawn across a door by other means is not broken there, nor the wall of the door: the door would stand in the
// joint. Their other crossings are broken as ever.
TEST(WallRepair, WallsThatCrossAtADoorStayWhole) {
    AcDbDatabase plan;
    const AcDbObjectId wallId = plan.append(Wall({0, 0}, {6000, 0}));
    plan.append(Wall({3000, -2000}, {3000, 2000}));
    plan.append(Wall({5000, -2000}, {5000, 2000}));
    auto door = std::make_unique<TDbOpening>();
    door->position = {3000, 0};
    InsertOpening(*TAcDbObjectPtr<TDbWall>(wallId, AcDb::kForWrite),
                  *TAcDbObjectPtr<TDbOpening>(plan.append(std::move(door)), AcDb::kForWrite));
    const Drawing d = PlayIn(plan, "TFixWall|2500,-500|5500,500||");
    // The crossing at 3000 is left alone because the door stands there, while the one at 5000
    // splits both of its walls. The first three entries are the original walls, shortened where
    // they were split, and the two far pieces follow.
    EXPECT_THAT(d.Walls(), ElementsAre(Runs(0, 0, 5000, 0), Runs(3000, -2000, 3000, 2000), Runs(5000, -2000, 5000, 0),
                                       Runs(5000, 0, 6000, 0), Runs(5000, 0, 5000, 2000)));
    EXPECT_THAT(d.Openings(), ElementsAre(With("position", IsPoint(3000, 0, 0))));
}

// One long wall crossed by the others: below the limit every crossing is broken, at it none is.
TEST(WallRepair, ACrowdedWindowBreaksNothing) {
    // With n walls there are n - 1 crossings. Each adds one piece to the long wall and one to the
    // wall that crosses it, so 19 walls grow by 2 * 18 to 55. TFixWallEx still works with 20 walls
    // and stops at 21.
    const struct {
        const char* command;
        int walls;
        size_t after;
    } cases[] = {
        {"TFixWall", 19, 19 + 2 * 18}, {"TFixWall", 20, 20}, {"TFixWallEx", 20, 20 + 2 * 19}, {"TFixWallEx", 21, 21}};
    for (const auto& [command, walls, after] : cases) {
        AcDbDatabase plan;
        plan.append(Wall({0, 0}, {30000, 0}));
        for (int i = 1; i < walls; ++i)
            plan.append(Wall({1000.0 * i, -2000}, {1000.0 * i, 2000}));
        EXPECT_THAT(PlayIn(plan, std::string(command) + "|500,-500|29500,500||").Walls(), SizeIs(after))
            << command << " " << walls;
    }
}

// A patch that was left behind when its wall moved away drops the link on both sides.
TEST(WallRepair, APatchThatTouchesNoWallKeepsNoLink) {
    // The link is stored on both objects and each side needs the other's id, so the wall is
    // appended first, then the patch that names it, and last the wall is reopened to name the
    // patch.
    AcDbDatabase plan;
    const AcDbObjectId wallId = plan.append(Wall({0, 3000}, {3000, 3000}));
    auto patch = std::make_unique<TDbWallPatch>();
    patch->SetOutlinePoly(TGGeRectAngle({1000, 270}, 400, 300).AsPoly2D());
    patch->AddPatchId(wallId);
    const AcDbObjectId patchId = plan.append(std::move(patch));
    TAcDbObjectPtr<TDbWall>(wallId, AcDb::kForWrite)->AddPatchId(patchId);
    // The window holds the patch but is far from the wall at y = 3000, so the wall's side of the
    // link has to be cleared by way of the patch.
    const Drawing d = PlayIn(plan, "TFixWall|500,200|1500,500||");
    EXPECT_THAT(d.Walls()[0]["patches"].Items(), IsEmpty());
    EXPECT_THAT(d.OfType("KYV_WALL_PATCH")[0]["walls"].Items(), IsEmpty());
}

TEST(WallRepair, LinksAPatchOnlyWithTheWallThatItTouches) {
    auto patch = std::make_unique<TDbWallPatch>();
    patch->SetOutlinePoly(TGGeRectAngle({1000, 270}, 400, 300).AsPoly2D());
    // The patch reaches from y = 120 to 420. It touches the lower wall's face at 120 but stays 60
    // short of the other's at 480, although the window takes in both walls.
    const Drawing d =
        PlayWith("TFixWall|500,200|1500,500||", std::move(patch), Wall({0, 0}, {3000, 0}), Wall({0, 600}, {3000, 600}));
    EXPECT_THAT(d.Walls()[0]["patches"].Items(), ElementsAre(d.entities[0]["handle"]));
    EXPECT_THAT(d.Walls()[1]["patches"].Items(), IsEmpty());
}

TEST(WallSizes, OpeningsRiseWithTheWallOnlyWhenAsked) {
    // The answer Y lifts the door by the same 300 as the wall. In the next play Enter stands in
    // its place, and the door keeps its level while the wall goes down.
    const Drawing with = PlayInCorner("TChHeight|3500,240||3600|300|Y|");
    EXPECT_THAT(with.Walls()[0], AllOf(With("height", 3600), With("elevation", 300)));
    EXPECT_THAT(with.Openings(), ElementsAre(With("position", IsPoint(2000, 0, 300))));
    EXPECT_THAT(PlayInCorner("TChHeight|3500,240|||-300||").Openings(),
                ElementsAre(With("position", IsPoint(2000, 0, 0))));
    EXPECT_THAT(PlayWith("TChHeight|300,0||4200||", Column()).Columns(), ElementsAre(With("height", 4200)));
}

TEST(WallSizes, ExteriorToolsTouchOnlyExteriorWalls) {
    auto outer = Wall({0, 0}, {3000, 0});
    outer->SetExternalSide(kLeftSide);
    // The first pick is on the inner wall and is refused. TEXTTHICK takes 100 for the inner side,
    // and Enter for the outer side gives the offered 240, not the 120 that the wall had.
    const Drawing d = PlayWith("TChEWallHeight|1000,2120||TChEWallHeight|ALL||3300|-450||TEXTTHICK|ALL||100||",
                               std::move(outer), Wall({0, 2000}, {3000, 2000}));
    EXPECT_THAT(d.transcript, HasSubstr("您选择的不是外墙!"));
    EXPECT_THAT(d.Walls(), ElementsAre(AllOf(HasWidths(240, 100), With("height", 3300), With("elevation", -450)),
                                       AllOf(HasWidths(120, 120), With("height", 3000))));
    EXPECT_THAT(PlayInCorner("TChEWallHeight|ALL||").transcript, HasSubstr("未发现外墙"));
}

// The first exterior wall's height and elevation are offered; Enter at both gives them to every exterior wall selected.
TEST(WallSizes, EnterGivesTheFirstExteriorWallsLevelsToTheOthers) {
    AcDbDatabase plan;
    const struct {
        double y, height, elevation;
        bool exterior;
    } walls[] = {{0, 3300, 300, true}, {2000, 2000, 0, false}, {4000, 2500, -100, true}};
    for (const auto& [y, height, elevation, exterior] : walls) {
        std::unique_ptr<TDbWall> wall = Wall({0, y}, {3000, y});
        wall->SetHeight(height);
        wall->SetElevation(elevation);
        if (exterior) wall->SetExternalSide(kLeftSide);
        plan.append(std::move(wall));
    }
    const Drawing d = PlayIn(plan, "TChEWallHeight|ALL||||Y|");
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("新的高度<3300>:"), HasSubstr("新的标高<300>:")));
    EXPECT_THAT(d.Walls(), ElementsAre(AllOf(With("height", 3300), With("elevation", 300)),
                                       AllOf(With("height", 2000), With("elevation", 0)),
                                       AllOf(With("height", 3300), With("elevation", 300))));
}

TEST(WallSizes, ThicknessIsCentredAndOnlyFreeEndsOpen) {
    // Enter keeps the offered total of 240 + 120 = 360 and halves it to 180 on each side.
    EXPECT_THAT(PlayInCorner("TWallThick|3500,240|||").Walls()[0], HasWidths(180, 180));
    // The three walls form an open U: the first and the last have one free end each, while the
    // middle one is joined at both and keeps its flags at 0.
    EXPECT_THAT(Play("TWALL|0,0|3000,0|3000,3000|0,3000|||TChWallTerm|ALL||").Walls(),
                ElementsAre(With("flags", 0x80), With("flags", 0), With("flags", 0x80)));
}

TEST(WallSizes, AWallThatCannotHaveTheWidthKeepsItsOwn) {
    // Half of 5000 is 2500, more than the round wall's radius of 2000, so that wall is refused
    // while the two straight ones still change.
    const Drawing d = PlayInCorner("TWallThick|ALL||5000|");
    EXPECT_THAT(d.Walls(), ElementsAre(HasWidths(2500, 2500), HasWidths(2500, 2500), HasWidths(120, 120)));
    EXPECT_THAT(d.transcript, HasSubstr("墙宽无效"));
}

TEST(DivideWall, ReachesTheBoundarysLineAndRemembersItsValues) {
    // Three parts of 6000 put the new walls at 2000 and 4000. The boundary is only 1000 long, so
    // they end on its line at y = 4000 beyond its end. The second run shows the count of 3 kept
    // but the thickness back at 240, and then picks the divided wall itself as boundary, which is
    // refused.
    const Drawing d = PlayWith(
        "TDivWall|500,120|:set 5164 3|:set 5166 100|:choose 5162 外墙|:close|500,3880|"
        "TDivWall|500,120|:get 5164|:get 5166|500,120|",
        Wall({0, 0}, {6000, 0}), Wall({0, 4000}, {1000, 4000}));
    ASSERT_THAT(d.Walls(), SizeIs(4));
    EXPECT_THAT(d.Walls()[2], AllOf(Runs(2000, 0, 2000, 4000), HasWidths(50, 50), With("catalog", 1)));
    EXPECT_THAT(d.Walls()[3], Runs(4000, 0, 4000, 4000));
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("[5164] 3"), HasSubstr("[5166] 240"), HasSubstr("非法选择!")));
}

// A count or thickness the dialog refuses is shown at its field; the boundary is asked again, not given up.
TEST(DivideWall, ARefusedValueAsksForTheBoundaryAgain) {
    // The boundary is picked three times: the count of 1 and the thickness of 0 each stop one
    // attempt, and the third draws a single wall at half of 6000, 200 thick.
    const Drawing d =
        PlayWith("TDivWall|500,120|:set 5164 1|500,3880|:set 5164 2|:set 5166 0|500,3880|:set 5166 200|500,3880|",
                 Wall({0, 0}, {6000, 0}), Wall({0, 4000}, {6000, 4000}));
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("请输入一个 2 到 2147483647 之间的数。"), HasSubstr("墙厚应大于0!")));
    ASSERT_THAT(d.Walls(), SizeIs(3));
    EXPECT_THAT(d.Walls()[2], AllOf(Runs(3000, 0, 3000, 4000), HasWidths(100, 100)));

    // Hidden by its close box, the dialog comes back to show the value it refused.
    const Drawing hidden = PlayWith("TDivWall|500,120|:set 5166 abc|:close|500,3880|:set 5166 200|500,3880|",
                                    Wall({0, 0}, {6000, 0}), Wall({0, 4000}, {6000, 4000}));
    ASSERT_THAT(hidden.Walls(), SizeIs(3));
    EXPECT_THAT(hidden.Walls()[2], HasWidths(100, 100));
}

TEST(DivideWall, GlassEndsOnAnArcAndMissesTheRestOfItsCircle) {
    // Four parts give lines at 1000, 2000 and 3000. The boundary arc spans x from 2500 to 5000, so
    // only the last line meets it, at y = 4000 + √(2500² - 500²), about 6449.5. The other two
    // cross the circle outside the arc and draw nothing.
    const Drawing d = PlayWith("TDivWall|500,120|:set 5164 4|:choose 5163 玻璃幕|5120,4005|", Wall({0, 0}, {4000, 0}),
                               Wall({5000, 4000}, {2500, 6500}, std::numbers::pi / 2));
    // The arc's centre is 2500,4000 and its radius 2500.
    EXPECT_THAT(d.CurtainWalls(), ElementsAre(Runs(3000, 0, 3000, 4000 + std::sqrt(2500.0 * 2500 - 500 * 500))));
}

TEST(DivideWall, SavesHundredsOfShortOverlappingPiecesInSeconds) {
    // Between a wall and one that leaves its end almost in line, each piece is a few millimetres long and overlaps
    // dozens of others; drawing each piece used to work out every neighbour's neighbours anew.
    const auto start = std::chrono::steady_clock::now();
    // The pieces stand 6000 / 900, about 6.7, apart and are 240 thick, so each lies over many
    // others. SAVEAS is part of the timed script because saving is what draws them.
    const Drawing d = PlayWith("TDivWall|500,120|:set 5164 900|:close|9000,5|SAVEAS|:file many.dxf|",
                               Wall({0, 0}, {6000, 0}), Wall({6000, 0}, {12000, 10}));
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
    // 900 parts need 899 new walls, and the two given ones make 901.
    EXPECT_THAT(d.Walls(), SizeIs(901));
    // The message shows that the save was finished within the measured time.
    EXPECT_THAT(d.transcript, HasSubstr("已保存"));
#ifdef __SANITIZE_ADDRESS__
    constexpr double kMostSeconds = 60;  // the sanitizers slow every step about tenfold
#else
    constexpr double kMostSeconds = 20;
#endif
    EXPECT_LT(taken.count(), kMostSeconds);
}

TEST(LockedWalls, ToolsThatWouldChangeThemSaySoOnceAndAnOffsetCopiesThem) {
    // The partition splits the two long sides, which makes seven walls. TMARKWALL runs before the
    // layer is locked, so that the tools for exterior walls have walls to work on and stop at the
    // lock.
    const std::string house = "TWALL|0,0|8000,0|8000,3000|0,3000|C|4000,0|4000,3000||TMARKWALL|ALL|||-LAYER|LO|WALL||";
    for (const char* tool :
         {"TWallThick|ALL||", "TEXTTHICK|ALL||", "TChHeight|ALL||", "TChEWallHeight|ALL||", "TChWallTerm|ALL||",
          "TDelWallShape|ALL||", "TAddInsulate|T|30|2000,120||", "TDelInsulate|ALL||", "TMarkIntWall|ALL|||",
          "TMarkExtWall|2000,120||", "TAlignWall|2000,200|2000,120|", "TAdjWallBase|9000,0|ALL||",
          "TConvertCurtain|ALL||", "TPartWall|2000,120||", "TFILLET|2000,120||", "TChamfer|2000,120||"}) {
        const Desk desk;
        const Drawing d = desk.Play(house + ":dump before.json|" + tool);
        EXPECT_EQ(d.entities, desk.Dump("before.json").entities) << tool;
        const std::string message = "锁定图层请解锁后再操作!";
        // Equal first and last positions rule out a second message but also hold when there is
        // none, so the next check asks for its presence.
        EXPECT_EQ(d.transcript.find(message), d.transcript.rfind(message)) << tool;
        EXPECT_THAT(d.transcript, HasSubstr(message)) << tool;
    }
    // The copy leaves the locked originals untouched, so it is allowed: 7 + 1 = 8.
    EXPECT_THAT(Play(house + "TOffset|1000|2000,-120||").Walls(), SizeIs(8));
}

}  // namespace
