/*
 * Plays scripted command lines against drawings and checks the walls, patches, insulation and band
 * windows that come of them, with the printed transcript where prompts or messages matter. A
 * script is one string whose steps are parted by "|"; an empty step stands for Enter, and steps
 * that begin with ":" work the open dialog or dump the drawing to a file. Play starts from a
 * script alone, PlayIn from a database that the test has filled in code, and a Desk carries
 * settings and dumped files from one play to the next. The matchers then read the result as JSON,
 * so coordinates, widths and heights are in the unit of the drawing played.
 */
#include <numbers>

#include "host/base/home.h"
#include "host/base/settings.h"
#include "host/dxf/dxf_file.h"
#include "package/entities/walls/wall.h"
#include "package/services/config.h"
#include "package/services/user_settings.h"
#include "support/metre_drawing.h"
#include "support/play_in.h"

namespace {

// Two bays of 4000 by 3000; the axes overshoot.
const std::string kGrid =
    "-LAYER|M|DOTE||LINE|-900,0|8900,0||LINE|-900,3000|8900,3000||"
    "LINE|0,-900|0,3900||LINE|4000,-900|4000,3900||LINE|8000,-900|8000,3900||-LAYER|S|0||";
// Anticlockwise, so the right faces are outside; divided in the middle.
const std::string kHouse = "TWALL|0,0|8000,0|8000,3000|0,3000|C|4000,0|4000,3000||";

// The two bays have seven sides: two at the bottom, two at the top and three uprights. The
// overshoots of 900 beyond the grid give no walls.
TEST(LinesToWalls, AnAxisGridGivesOuterAndInnerWallsAndStays) {
    // The added line lies on layer 0 and not on DOTE. ALL takes it in too, yet it must neither
    // become a wall nor split the three upright axes at 1500, which would raise the count above
    // seven.
    const Drawing d = Play(kGrid + "LINE|0,1500|8000,1500||TSWALL|:set 5491 200|:set 5370 3300|ALL||");
    // Five axes and the added line: this mode leaves its source lines in the drawing.
    EXPECT_THAT(d.OfType("LINE"), SizeIs(6));
    ASSERT_THAT(d.Walls(), AllOf(SizeIs(7), Each(With("height", 3300))));
    for (const Json& wall : d.Walls()) {
        const double dx = wall["end"][0].Number() - wall["start"][0].Number();
        const double dy = wall["end"][1].Number() - wall["start"][1].Number();
        // The cross product of the wall's direction with the way from its start to the grid's
        // centre (4000,1500): positive when the centre lies to the left. A bottom wall from 0,0 to
        // 4000,0 gives 4000 * 1500 - 0 = 6000000, so its left side is inside. The middle axis runs
        // through the centre and gives exactly 0, whichever way the wall runs.
        const double centreToLeft = dx * (1500 - wall["start"][1].Number()) - dy * (4000 - wall["start"][0].Number());
        const auto widths = [](int left, int right) { return AllOf(With("left", left), With("right", right)); };
        // The 200 typed for inner walls is shared out as 100 and 100. Outer walls have 120 on the
        // side of the centre and 240 away from it, so the expected sides swap with the wall's
        // direction.
        EXPECT_THAT(wall, centreToLeft == 0  ? widths(100, 100)
                          : centreToLeft > 0 ? widths(120, 240)
                                             : widths(240, 120));
        EXPECT_EQ(wall["exterior"], centreToLeft != 0);
    }
}

// The polyline's first leg and the line cross at 2000,0. That makes two pieces of each, and the
// second leg from 4000,0 makes the fifth.
TEST(LinesToWalls, SingleLinesGoOrStayBrokenAtTheirCrossings) {
    const std::string lines = "PLINE|0,0|4000,0|4000,3000||LINE|2000,-1000|2000,1000||TSWALL|:click 5490|";
    // SizeIs(5) counts all entities, so it also shows that the polyline and the line are gone.
    EXPECT_THAT(Play(lines + "ALL||").entities, AllOf(SizeIs(5), Each(With("type", "KYV_WALL"))));
    // With 1120 on, the sources stay, but as lines broken at the crossing: five of them, one under
    // each of the five curtain walls, and no polyline is left.
    const Drawing kept = Play(lines + ":check 1120 on|:choose 5492 玻璃幕|ALL||");
    EXPECT_THAT(kept.CurtainWalls(), SizeIs(5));
    EXPECT_THAT(kept.OfType("LINE"), SizeIs(5));
    EXPECT_THAT(kept.entities, SizeIs(10));
}

// The upright line starts at 300, on the column's face. With the column picked too, its wall is
// carried down to 3000,0 and the level line is cut there, though the drawn lines do not touch each
// other.
TEST(LinesToWalls, AColumnCutsALineThatRunsThroughIt) {
    const std::string lines = "TInsColu|3000,0||LINE|0,0|6000,0||LINE|3000,300|3000,3000||TSWALL|:click 5490|ALL||";
    EXPECT_THAT(Play(lines).Walls(),
                UnorderedElementsAre(Runs(0, 0, 3000, 0), Runs(3000, 0, 6000, 0), Runs(3000, 0, 3000, 3000)));

    // The old menu's way leaves the columns out.
    const Desk desk;
    // The setting must go to the home that this desk plays with, and be flushed before the play
    // starts, or the script would run with the usual way of picking and give the three walls
    // above.
    SetHomeDir(CString::FromUtf8(desk.HomeFile("")));
    WriteSetting(GetRegLocation() + L"\\ScreenMenu", L"RunMode", 1);
    FlushSettings();
    // The same lines without the column's help: the level wall is not cut and the upright one
    // still starts at 300.
    EXPECT_THAT(desk.Play(lines).Walls(), UnorderedElementsAre(Runs(0, 0, 6000, 0), Runs(3000, 300, 3000, 3000)));
}

// The columns are 600 square, wider than the near misses that TSWALL closes.
TEST(LinesToWalls, LinesThatStopAtAColumnsFacesMeetInsideItAsWallsDrawnThroughIt) {
    const auto walls = [](const std::string& lines) {
        return Play("TInsColu|3000,0||" + lines + "TSWALL|:click 5490|ALL||").Walls();
    };
    // Each line ends 300 short of the column's middle, which leaves a gap of 600 between them.
    const std::string leftAndRight = "LINE|0,0|2700,0||LINE|3300,0|6000,0||";
    EXPECT_THAT(walls(leftAndRight), UnorderedElementsAre(Runs(0, 0, 3000, 0), Runs(3000, 0, 6000, 0)));
    EXPECT_THAT(walls("LINE|0,0|2700,0||LINE|3000,300|3000,3000||"),
                UnorderedElementsAre(Runs(0, 0, 3000, 0), Runs(3000, 0, 3000, 3000)));
    // Where the courses cross, not the column's middle.
    EXPECT_THAT(walls(leftAndRight + "LINE|3100,300|3100,3000||LINE|3100,-300|3100,-3000||"),
                UnorderedElementsAre(Runs(0, 0, 3100, 0), Runs(3100, 0, 6000, 0), Runs(3100, 0, 3100, 3000),
                                     Runs(3100, 0, 3100, -3000)));

    // Joined at the corner columns, the lines enclose a room, so the walls round it are outer walls.
    const Drawing room = Play(
        "TInsColu|0,0|6000,0|6000,4000|0,4000||"
        "LINE|300,0|5700,0||LINE|6000,300|6000,3700||LINE|5700,4000|300,4000||LINE|0,3700|0,300||"
        "TSWALL|:click 5490|ALL||");
    // The lines stop 300 short of every corner, and each wall is carried on to the corner itself.
    // The order of the ends matters below: the walls run anticlockwise, so the room is on their
    // left.
    EXPECT_THAT(room.Walls(), UnorderedElementsAre(Runs(0, 0, 6000, 0), Runs(6000, 0, 6000, 4000),
                                                   Runs(6000, 4000, 0, 4000), Runs(0, 4000, 0, 0)));
    // The 240 therefore lies on the right, outside the room.
    EXPECT_THAT(room.Walls(), Each(AllOf(With("left", 120), With("right", 240), With("exterior", true))));
}

// Ends that miss by 100 are brought to the meeting point along their own line, by lengthening or
// trimming it; no end is moved sideways.
TEST(LinesToWalls, NearMissesMeetAndNoLineIsBent) {
    const auto walls = [](const std::string& lines) { return Play(lines + "TSWALL|:click 5490|ALL||").Walls(); };
    const std::string base = "LINE|0,0|3000,0||";
    // At 100 the upright line stops short of the base, at -100 it overshoots it. Both must give
    // the same walls, with no stub of 100 left below the base.
    for (const std::string y : {"100", "-100"}) {
        EXPECT_THAT(walls(base + "LINE|1500," + y + "|1500,2000||"),
                    UnorderedElementsAre(Runs(0, 0, 1500, 0), Runs(1500, 0, 3000, 0), Runs(1500, 0, 1500, 2000)));
        // At a corner both lines can miss, each short or over, so the four combinations of x and y
        // must all end in one corner at 3000,0.
        for (const std::string x : {"2900", "3100"})
            EXPECT_THAT(walls("LINE|0,0|" + x + ",0||LINE|3000," + y + "|3000,2000||"),
                        UnorderedElementsAre(Runs(0, 0, 3000, 0), Runs(3000, 0, 3000, 2000)));
    }
    // Two lines in one course with a gap of 100: the first is lengthened to 3100 and the second
    // keeps its start, so the gap is closed from one side.
    EXPECT_THAT(walls(base + "LINE|3100,0|6000,0||"),
                UnorderedElementsAre(Runs(0, 0, 3100, 0), Runs(3100, 0, 6000, 0)));
    // A step of 150 between two parallel runs is no near miss. The short piece becomes a wall of
    // its own, and the runs keep their courses at 0 and 150.
    EXPECT_THAT(walls("PLINE|0,0|3000,0|3000,150|6000,150||"),
                UnorderedElementsAre(Runs(0, 0, 3000, 0), Runs(3000, 0, 3000, 150), Runs(3000, 150, 6000, 150)));
}

TEST(LinesToWalls, NewWallsTakeTheDialogsValuesOnALockedLayerAndWithoutWidth) {
    // The layer WALL is made and locked before the command runs, so the new walls have to be given
    // their height while their layer is locked.
    const std::string locked = kGrid + "-LAYER|N|WALL|LO|WALL||TSWALL|:set 5370 3300|";
    EXPECT_THAT(Play(locked + ":choose 5492 玻璃幕|ALL||").CurtainWalls(),
                AllOf(SizeIs(7), Each(With("height", 3300))));
    // The fence at x = 1000 crosses the bottom axis alone, hence one wall. A width of 0 must not
    // keep the height of 3300 from reaching it.
    EXPECT_THAT(Play(locked + ":click 2115|:set 5491 0|1000,-500|1000,500||").Walls(),
                ElementsAre(AllOf(With("left", 0), With("height", 3300))));
}

TEST(LinesToWalls, GlassMakesCurtainWallsInEveryMode) {
    const std::string glass = kGrid + "TSWALL|:choose 5492 玻璃幕|";
    const Drawing fenced = Play(glass + ":click 2115|1000,-500|1000,500||");
    EXPECT_THAT(fenced.CurtainWalls(), ElementsAre(Runs(0, 0, 4000, 0)));
    EXPECT_THAT(fenced.Walls(), IsEmpty());
    // Each would also hold for an empty drawing, so Not(IsEmpty()) is needed to show that walls
    // were made at all.
    EXPECT_THAT(Play(glass + ":click 5490|ALL||").entities,
                AllOf(Not(IsEmpty()), Each(With("type", "KYV_CURTAIN_WALL"))));
}

// A wall must stand: a height text that reads as no height above 0 puts back the height before it.
TEST(LinesToWalls, AHeightOfNothingKeepsTheOneBefore) {
    // "abc" puts back the text that the dialog opened with, and -5 puts back 3300. The 0 is
    // entered last and not read back; the wall's height of 3300 shows that it was refused as well.
    const Drawing d = Play(
        "LINE|0,0|6000,0||TSWALL|:click 5490|:set 5370 abc|:get 5370|:set 5370 3300|:set 5370 -5|"
        ":get 5370|:type 5370 0|ALL||");
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("[5370] 当前层高\n"), HasSubstr("[5370] 3300\n")));
    EXPECT_THAT(d.Walls(), ElementsAre(AllOf(Runs(0, 0, 6000, 0), With("height", 3300))));
}

// The registry and the module keep millimetres; each drawing shows them, and offers its presets, in its own unit.
TEST(LinesToWalls, LengthsShowInTheDrawingsUnitAndAreRememberedInMillimetres) {
    const Desk desk;
    WriteMetreDrawing(desk, {}, "m.dxf");
    // The wall is dumped before NEW, since what the play returns is the drawing current at its
    // end. The new drawing is in millimetres, so the 3.3 and 0.3 chosen in metres must be offered
    // there as 3300 and 300.
    const Drawing metres = desk.Play(
        "LINE|0,0|6,0||TSWALL|:click 5490|:get 1119|:get 1118|:get 5491|:set 1119 0.3|:choose 5492 石材|"
        ":choose 5370 3.3|:choose 5491 0.24|:choose 5485 0.3|ALL||:dump metres.json|"
        "NEW|TSWALL|:get 5370|:get 5485|:close|",
        "m.dxf");
    EXPECT_THAT(metres.transcript,
                AllOf(HasSubstr("[1119] 0.24\n"), HasSubstr("[1118] 0.12\n"), HasSubstr("[5491] 0.24\n"),
                      HasSubstr("[5370] 3300\n"), HasSubstr("[5485] 300\n")));
    EXPECT_THAT(desk.Dump("metres.json").Walls(),
                ElementsAre(AllOf(Runs(0, 0, 6, 0), With("height", 3.3), With("elevation", 0.3), With("left", 0.12),
                                  With("style", 50))));
    // A second play on the same desk starts from what the first one stored: the 0.3 set for 1119
    // in metres comes back as 300.
    const Drawing millimetres = desk.Play("TSWALL|:get 1119|:get 5492|:close|");
    EXPECT_THAT(millimetres.transcript, AllOf(HasSubstr("[1119] 300\n"), HasSubstr("[5492] 石材\n")));
}

// A height typed with its unit is read as far as its number goes, and kept in millimetres like the others: in the next
// drawing, of millimetres, it is 3300 and not 3.3.
TEST(LinesToWalls, AHeightTypedWithItsUnitKeepsItsSizeInTheNextDrawing) {
    const Desk desk;
    WriteMetreDrawing(desk, {}, "m.dxf");
    // The dump holds the wall of the metre drawing, while d is the millimetre drawing opened after
    // it. The height is not typed again there, so its 3300 must come from the 3.3m typed before.
    const Drawing d = desk.Play(
        "LINE|0,0|6,0||TSWALL|:click 5490|:set 5370 3.3m|:get 5370|ALL||:dump metres.json|"
        "NEW|LINE|0,0|6000,0||TSWALL|:click 5490|:get 5370|ALL||",
        "m.dxf");
    EXPECT_THAT(Gotten(d.transcript), ElementsAre("[5370] 3.3", "[5370] 3300"));
    EXPECT_THAT(desk.Dump("metres.json").Walls(), ElementsAre(With("height", 3.3)));
    EXPECT_THAT(d.Walls(), ElementsAre(With("height", 3300)));
}

// Choosing another mode ends the waiting pick and starts that of the new mode; the mode already chosen does not.
TEST(LinesToWalls, TheRadiosSwitchThePickAndClosingEndsTheCommand) {
    const std::string pick = "选择要变成墙体的直线、圆弧或多段线:";
    const std::string fence = "请用线选要生成墙体的轴线!\n请选择起点<退出>: ";
    // The second click on 2115 falls on the mode already chosen and must print nothing. 1120 is
    // read once in each mode, as it is hidden while the fence is asked for and enabled while lines
    // are picked.
    const Drawing d = Play("TSWALL|:click 2115|:click 2115|:state 1120|:get 5639|:click 5490|:state 1120|:close|");
    // The expected text is one unbroken piece, so an extra cancel or a repeated fence prompt would
    // spoil the match. After each value read from the dialog, the last line of the waiting prompt
    // is printed again; closing cancels the pick and returns to the command prompt.
    EXPECT_THAT(d.transcript, HasSubstr(pick + "*取消*\n" + fence + "\n[1120] hidden\n" + "请选择起点<退出>: \n" +
                                        "[5639] 墙  宽：\n请选择起点<退出>: *取消*\n" + pick + "\n[1120] enabled\n" +
                                        pick + "*取消*\n命令: "));
}

TEST(LinesToWalls, AFenceBuildsOneBayOnEachCrossedAxis) {
    // The fence rises 2 for every 3 to the right. It meets the bottom axis at x = 1750, the middle
    // one at y = 1500 and the top one at x = 6250, and so gives the left bay below, the middle
    // wall and the right bay above. For the middle wall both ends are checked, but not which of
    // them comes first.
    EXPECT_THAT(Play(kGrid + "TSWALL|:click 2115|1000,-500|7000,3500||").Walls(),
                UnorderedElementsAre(Runs(0, 0, 4000, 0), Runs(8000, 3000, 4000, 3000),
                                     AllOf(HasEndAt(4000, 0), HasEndAt(4000, 3000))));
    // The line cuts the circle at its top and bottom. The fence starts at x = 2000, to the right
    // of that line, and crosses just the right half, so the wall runs from the top clockwise to
    // the bottom: an angle of minus pi.
    const Drawing ring =
        Play("-LAYER|M|DOTE||CIRCLE|0,0|3000|LINE|0,-4000|0,4000||TSWALL|:click 2115|2000,500|4000,500||");
    EXPECT_THAT(ring.Walls(), ElementsAre(AllOf(Runs(0, 3000, 0, -3000), With("angle", -std::numbers::pi))));
    // An arc gives the part of itself from the nearer crossing to the further one.
    const Drawing arc = Play(
        "-LAYER|M|DOTE||ARC|C|0,0|3000,0|0,3000|LINE|0,0|4000,4000||"
        "TSWALL|:click 2115|2500,500|3500,1500||");
    // The line at 45 degrees meets the arc of radius 3000 at about 2121,2121. The fence crosses
    // the arc below that point, so the wall is the lower half, from the arc's start at 3000,0.
    const double diagonal = 3000 / std::numbers::sqrt2;
    EXPECT_THAT(arc.Walls(),
                ElementsAre(AllOf(Runs(3000, 0, diagonal, diagonal), With("angle", std::numbers::pi / 4))));
    // From a grid node, each axis gives the bay before the node.
    EXPECT_THAT(Play(kGrid + "TSWALL|:click 2115|4000,0|4500,-500||").Walls(),
                UnorderedElementsAre(Runs(4000, 0, 0, 0), Runs(4000, 0, 4000, -900)));
}

TEST(LinesToWalls, InMetresAndATurnedUcsTheWallsTakeInsulationAndABandWindow) {
    AcDbDatabase plan;
    MakeMetreDrawing(plan);
    // With the UCS turned by 90 degrees, a typed x,y lands at -y,x in the world, so the side from
    // 0,0 to 4,0 becomes the wall from 0,0 to 0,4. The polyline stops 0.1 short of its start, a
    // near miss of 100 millimetres that must be closed in metres too.
    const Drawing d = PlayIn(plan,
                             "UCS|Z|90|-LAYER|M|DOTE||PLINE|0,0|4,0|4,3|0,3|0,0.1||TSWALL|ALL||"
                             "TAddInsulate|E|ALL||TBanWin|1,0|3,0|ALL||");
    EXPECT_THAT(d.Walls(), AllOf(SizeIs(4), Each(With("height", 3))));
    EXPECT_THAT(d.Walls(), Contains(AllOf(Runs(0, 0, 0, 4), With("left", 0.12), With("right", 0.24),
                                          With("insulated", IsPoint(0, 1)), With("insulation", IsPoint(0.08, 0.08)))));
    // The window reaches from 1 to 3 along the first wall. Its middle at 2,0 in the UCS is 0,2 in
    // the world, with the sill at 0.9.
    EXPECT_THAT(d.Openings(), ElementsAre(AllOf(With("width", 2), With("height", 1.5), With("label", "DC2015"),
                                                With("position", IsPoint(0, 2, 0.9)))));
}

TEST(MarkWalls, FindsShowsAndChangesTheOuterFaces) {
    const Desk desk;
    // The first dump is taken while the outline found by the search is on show, the second while
    // the single faces are. Then the outer face of the lower left wall is marked as inner, and
    // both faces of the middle wall, at 4120 and 3880, as outer.
    const Drawing d = desk.Play(kHouse + "TMARKWALL|ALL||:dump outline.json||THLExtWall|:dump faces.json||" +
                                "TMarkIntWall|2000,-120|||TMarkExtWall|4120,1500|3880,1500||");
    EXPECT_THAT(desk.Dump("outline.json").OfType("LWPOLYLINE"), ElementsAre(With("color", 1)));
    // One mark for each outer wall: two below, two above and one at either end. The middle wall
    // has none yet.
    EXPECT_THAT(desk.Dump("faces.json").OfType("LWPOLYLINE"), SizeIs(6));
    // The seven walls alone: the marks shown during the commands do not stay in the drawing.
    EXPECT_THAT(d.entities, SizeIs(7));
    EXPECT_THAT(d.Walls(), Contains(AllOf(Runs(0, 0, 4000, 0), With("flags", 0))));
    EXPECT_THAT(d.Walls(), Contains(AllOf(Runs(4000, 0, 8000, 0), With("flags", 1))));
    // The flags hold one bit for each face: 1 is the right face alone, as on the untouched wall
    // above, and 3 is both.
    EXPECT_THAT(d.Walls(), Contains(AllOf(Runs(4000, 0, 4000, 3000), With("flags", 3))));
    // A single open wall encloses nothing, so the search must report that it could not tell inside
    // from outside.
    EXPECT_THAT(Play("TWALL|0,0|900,0|||TMARKWALL|ALL||").transcript, HasSubstr("没有判别出内外墙!"));
}

// The marks of one display are all as wide as half the thickness of one wall: of the last outer wall that the search
// decided, of the drawing's last wall when the faces are shown, of its first while faces are picked.
TEST(MarkWalls, TheMarksOfOneDisplayTakeTheThicknessOfOneWall) {
    const Desk desk;
    // The walls round the house keep their usual thickness, half of which is 120; the partition is
    // drawn last with 50 on either side, half of its 100. The width of a mark thus tells which
    // wall it came from. The dumps are taken before Enter or Esc ends the display.
    desk.Play(
        "TWALL|0,0|8000,0|8000,3000|0,3000|C|:set 5109 50|:set 5110 50|4000,0|4000,3000||"
        "TMARKWALL|ALL||:dump search.json||THLExtWall|:dump shown.json||TMarkIntWall|:dump inner.json|:esc|"
        "TMarkExtWall|:dump outer.json|:esc|");
    const auto widths = [&](const char* dump) {
        std::vector<double> found;
        for (const Json& mark : desk.Dump(dump).OfType("LWPOLYLINE"))
            found.push_back(mark["vertices"][0]["startWidth"].Number());
        return found;
    };
    EXPECT_THAT(widths("search.json"), ElementsAre(120));
    EXPECT_THAT(widths("shown.json"), AllOf(SizeIs(6), Each(50)));
    EXPECT_THAT(widths("inner.json"), AllOf(SizeIs(6), Each(50)));
    EXPECT_THAT(widths("outer.json"), AllOf(SizeIs(6), Each(120)));
}

TEST(MarkWalls, AWallWithoutABodyDoesNotStopTheSearch) {
    // The walls are built in code, since the dividing wall is to have no width on either side.
    AcDbDatabase plan;
    for (const TGGeCurveSegment& side : TGGeRectAngle({0, 0}, AcGePoint3d(8000, 3000)).AsPoly2D().Segments())
        plan.append(std::make_unique<TDbWall>(side));
    auto flat = std::make_unique<TDbWall>(TGGeLine({4000, 0}, AcGePoint3d(4000, 3000)));
    flat->SetWidth(kLeftSide, 0);
    flat->SetWidth(kRightSide, 0);
    plan.append(std::move(flat));
    const Drawing d = PlayIn(plan, "TMARKWALL|ALL|||");
    EXPECT_THAT(d.transcript, Not(HasSubstr("发生例外情况")));
    // Exactly the four sides are outer; the wall without width is passed over and does not spoil
    // the result.
    EXPECT_THAT(d.Walls(), Contains(With("exterior", true)).Times(4));
}

TEST(WallPatches, LinkToTheWallsTheyTouchAndGoWithThem) {
    // The patch stands against the outside of the lower left wall, between 1000 and 1500, and
    // touches no other wall.
    const std::string patched = kHouse + "TAddPatch||1000,0|1000,-500|1500,-500|1500,0||";
    const auto links = [](const Drawing& d) { return d.OfType("KYV_WALL_PATCH").at(0)["walls"].Items().size(); };
    EXPECT_EQ(links(Play(patched)), 1u);
    // Relinking by hand takes the picked walls whether they touch the patch or not, so ALL links
    // all seven. The automatic way goes by touch again and brings the count back to one.
    EXPECT_EQ(links(Play(patched + "TMUpdPatch|1200,-500|ALL||")), 7u);
    EXPECT_EQ(links(Play(patched + "TMUpdPatch|1200,-500|ALL||TAUpdPatch|ALL||")), 1u);
    // The point lies on the inner face of the linked wall, away from the patch. Erasing that wall
    // must take the patch with it.
    EXPECT_THAT(Play(patched + "ERASE|3000,120||").OfType("KYV_WALL_PATCH"), IsEmpty());
    // This outline lies inside the room clear of the walls, and with no wall to link no patch is
    // made.
    EXPECT_THAT(Play(kHouse + "TAddPatch|A|1000,900|1500,900|1500,1500||").OfType("KYV_WALL_PATCH"), IsEmpty());
}

// The shape is remembered from one patch to the next, also when the first found no wall and kept its source outline.
TEST(WallPatches, KeepTheShapeRunClockwiseAndTakeTheHeightOfTheLastWall) {
    // The first patch chooses its shape with A and takes the polyline, which no wall touches. The
    // second gives no option, so its usage of 3 comes from the first. It spans the joint at 4000,
    // where the second wall is 2000 high.
    const Drawing d = Play(
        "TWALL|0,0|4000,0||:set 1065 2000|4000,0|8000,0|||PLINE|1000,900|1500,900|1500,1500||TAddPatch|A|P|1200,900|"
        "TAddPatch||3000,0|5000,0|5000,500|3000,500||");
    EXPECT_THAT(d.OfType("LWPOLYLINE"), SizeIs(1));
    ASSERT_THAT(d.OfType("KYV_WALL_PATCH"), ElementsAre(AllOf(With("usage", 3), With("height", 2000))));
    const Json patch = d.OfType("KYV_WALL_PATCH").at(0);
    std::vector<std::pair<double, double>> outline;
    for (const Json& vertex : patch["outline"].Items())
        outline.emplace_back(vertex[0].Number(), vertex[1].Number());
    // The corners were given anticlockwise. The patch keeps the first one, 3000,0, and runs
    // through the others in reverse order.
    EXPECT_THAT(outline, ElementsAre(testing::Pair(3000, 0), testing::Pair(3000, 500), testing::Pair(5000, 500),
                                     testing::Pair(5000, 0)));
}

// A wall on a locked layer can neither take a link nor lose one: relinking, by the walls around or by the walls
// picked, leaves its link as it was.
TEST(WallPatches, RelinkOnlyWallsThatAreNotLocked) {
    const std::string patch = "TAddPatch||3000,0|5000,0|5000,500|3000,500||";
    const std::string lock = "-LAYER|LO|LOCKED||";
    // The links expected on the locked wall: 1 where the patch was made before the layer was
    // locked, 0 where it was locked first. The second case picks just the open wall at 6000,0, and
    // even that must not take the locked wall's link away.
    const struct {
        std::string steps;
        size_t lockedLinks;
    } cases[] = {
        {patch + lock + "TAUpdPatch|ALL||", 1},
        {patch + lock + "TMUpdPatch|3500,500|6000,0||", 1},
        {lock + patch + "TAUpdPatch|ALL||", 0},
    };
    for (const auto& [steps, lockedLinks] : cases) {
        AcDbDatabase plan;
        // This wall needs a layer of its own, since TWALL draws the other on WALL and that one
        // must stay open. It is appended first, so it also comes first among the walls checked
        // below.
        auto locked = std::make_unique<TDbWall>(TGGeLine({0, 0}, AcGePoint3d(4000, 0)));
        locked->setLayer(plan.ensureLayer(L"LOCKED"));
        plan.append(std::move(locked));
        const Drawing d = PlayIn(plan, "TWALL|4000,0|8000,0|||" + steps);
        ASSERT_THAT(d.OfType("KYV_WALL_PATCH"), SizeIs(1)) << steps;
        // A link is recorded at both ends. The patch lists the open wall and, where it is linked,
        // the locked one; the lists on the walls must agree with that.
        EXPECT_THAT(d.OfType("KYV_WALL_PATCH")[0]["walls"].Items(), SizeIs(1 + lockedLinks)) << steps;
        const auto patches = [](const Json& wall) { return wall["patches"].Items().size(); };
        EXPECT_THAT(d.Walls(), ElementsAre(AllOf(With("layer", "LOCKED"), testing::ResultOf(patches, lockedLinks)),
                                           AllOf(With("layer", "WALL"), testing::ResultOf(patches, 1u))))
            << steps;
    }
}

// A locked wall is crossed but not linked, and the patch does not take its height either.
TEST(WallPatches, StandAsHighAsTheLastWallThatTheyLink) {
    AcDbDatabase plan;
    // The open wall comes first and the locked one last, the other way round from a plain "last
    // wall" rule: a patch that took its height from the last wall crossed would be 2000 high, not
    // 2500.
    auto open = std::make_unique<TDbWall>(TGGeLine({0, 0}, AcGePoint3d(4000, 0)));
    open->setLayer(plan.ensureLayer(L"OPEN"));
    open->SetHeight(2500);
    plan.append(std::move(open));
    const Drawing d = PlayIn(plan,
                             "TWALL|:set 1065 2000|4000,0|8000,0|||-LAYER|LO|WALL||"
                             "TAddPatch||3000,0|5000,0|5000,500|3000,500||");
    ASSERT_THAT(d.OfType("KYV_WALL_PATCH"), ElementsAre(With("height", 2500)));
    EXPECT_THAT(d.OfType("KYV_WALL_PATCH")[0]["walls"].Items(), SizeIs(1));
}

TEST(Insulation, GoesOnPickedSidesOrRoundTheBuildingAndComesOff) {
    // The pick is on the inner face at y = 120, the left side, so side 0 is insulated. The
    // thickness of 30.5 is rounded to 31 there, while side 1 keeps its 80.
    const Drawing picked = Play(kHouse + "TAddInsulate|T|30.5|2000,120||");
    EXPECT_THAT(picked.Walls().at(0), AllOf(With("insulated", IsPoint(1, 0)), With("insulation", IsPoint(31, 80))));

    // TMARKWALL has to come first, as E goes by the marks for the outer faces. Six of the seven
    // walls are then insulated on the right; the partition has no outer face and gets nothing.
    const std::string clad = kHouse + "TInsColu|0,0||TMARKWALL|ALL|||TAddInsulate|E|ALL||";
    const Drawing outside = Play(clad);
    EXPECT_THAT(outside.Walls(), Contains(With("insulated", IsPoint(0, 1))).Times(6));
    EXPECT_THAT(outside.Columns(), ElementsAre(With("insulated", 1)));
    EXPECT_THAT(Play(clad + "TDelInsulate|ALL||").Walls(), Each(With("insulated", IsPoint(0, 0))));
    EXPECT_THAT(Play(clad + "TAddInsulate|D|ALL||").Columns(), ElementsAre(With("insulated", 0)));
}

// Side 0 outside for one wall, side 1 for the other; the column at their joint is insulated once.
TEST(Insulation, InnerAndOuterGoOnTheSideThatTheMarkSays) {
    // The pairs are the flags for side 0 and side 1. With I, the first wall, whose side 0 is
    // outside, gets 0,1 and the second gets 1,0; with E it is the reverse.
    const struct {
        const char* option;
        std::pair<int, int> first, second;
    } cases[] = {{"I", {0, 1}, {1, 0}}, {"E", {1, 0}, {0, 1}}};
    for (const auto& [option, first, second] : cases) {
        AcDbDatabase plan;
        for (const auto& [start, end, outside] :
             {std::tuple{AcGePoint3d(0, 0), AcGePoint3d(4000, 0), kLeftSide},
              std::tuple{AcGePoint3d(4000, 0), AcGePoint3d(4000, 3000), kRightSide}}) {
            auto wall = std::make_unique<TDbWall>(TGGeCurveSegment(start, end));
            // The mark is set directly and the two walls enclose nothing, so the insulation can go
            // by the marks alone.
            wall->SetExternalSide(outside);
            plan.append(std::move(wall));
        }
        const Drawing d = PlayIn(plan, "TInsColu|4000,0||TAddInsulate|" + std::string(option) + "|ALL||");
        EXPECT_THAT(d.Walls(), ElementsAre(With("insulated", IsPoint(first.first, first.second)),
                                           With("insulated", IsPoint(second.first, second.second))))
            << option;
        EXPECT_THAT(d.Columns(), ElementsAre(With("insulated", 1))) << option;
    }
}

TEST(Insulation, EachPickOnAColumnAddsADirection) {
    // One pick to the right of the column's middle and one above it. The column counts as
    // insulated once, but keeps both directions.
    const Drawing d = Play("TInsColu|0,0||TAddInsulate|150,0|0,150||");
    ASSERT_THAT(d.Columns(), SizeIs(1));
    EXPECT_THAT(d.Columns()[0], With("insulated", 1));
    EXPECT_THAT(d.Columns()[0]["insulatedDirections"].Items(), SizeIs(2));
}

TEST(Insulation, TheThicknessIsAskedInTheDrawingsUnitAndWrittenInWholeMillimetres) {
    AcDbDatabase plan;
    MakeMetreDrawing(plan);
    // 0.0305 is 30.5 millimetres and is stored as 31, that is 0.031. The next question still
    // offers the 0.0305 as it was typed, and Enter accepts it for the other side, which is rounded
    // in the same way.
    const Drawing d = PlayIn(plan, "TWALL|0,0|6,0|||TAddInsulate|T|0.0305|3,0.1|T||3,-0.1||");
    EXPECT_THAT(d.Walls(), ElementsAre(With("insulation", IsPoint(0.031, 0.031))));
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("(当前=0.08)(T)"), HasSubstr("保温层厚<0.08>:0.0305"),
                                    HasSubstr("(当前=0.031)(T)"), HasSubstr("保温层厚<0.0305>:")));
}

TEST(BandWindows, RunThroughSeveralWallsOrLieInOne) {
    // The first window starts in the lower left wall, passes the joint at 4000 and turns the
    // corner into the right wall. The second stays within one upper wall. The third starts where
    // three walls meet, and the fourth ends at 1000,1000 in the open room, so both are refused
    // with their messages.
    const Drawing d = Play(kHouse + "TBanWin|:set 5021 1800|3000,0|8000,2000|ALL||TBanWin|1000,3000|3400,3000|ALL||" +
                           "TBanWin|4000,0|8000,2000|ALL||TBanWin|1000,0|1000,1000|ALL||");
    EXPECT_THAT(d.OfType("KYV_CORNER_WINDOW"), ElementsAre(With("height", 1800)));
    // A window within one wall becomes an ordinary opening: from 1000 to 3400 it is 2400 wide with
    // its middle at 2200.
    EXPECT_THAT(d.Openings(),
                ElementsAre(AllOf(With("kind", 5), With("width", 2400), With("position", IsPoint(2200, 3000, 900)))));
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("起点处发现不止一段墙"), HasSubstr("找不到终点处的墙!")));
    EXPECT_THAT(Play(kHouse + "TBanWin|1000,0|3000,0|ALL||TWALL|2000,-900|2000,900|||").transcript,
                HasSubstr("墙体不能穿越已经存在的门窗!"));
}

// The dialog shows, offers and takes its heights in the drawing's unit; a label chosen from the list brings back the
// heights of its band window in that unit too.
TEST(BandWindows, TheDialogSpeaksInMetresInAMetreDrawing) {
    AcDbDatabase plan;
    MakeMetreDrawing(plan);
    // The window from 3 to 5 spans the joint at 4, so it is kept as a corner window though the
    // walls run straight on. In the second dialog the heights are first set to 1 and 0.3, so that
    // reading 2.1 and 0.6 afterwards shows that choosing DC1 replaced them.
    const Drawing d =
        PlayIn(plan,
               "TWALL|0,0|4,0|8,0|||TBanWin|:get 5021|:get 5154|:choose 5021 2.1|:set 5154 0.6|"
               ":set 5370 DC1|3,0|5,0|ALL||TBanWin|:set 5021 1|:set 5154 0.3|:choose 5370 DC1|:get 5021|:get 5154|");
    EXPECT_THAT(d.OfType("KYV_CORNER_WINDOW"), ElementsAre(AllOf(With("height", 2.1), With("label", "DC1"))));
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("[5021] 1.5\n"), HasSubstr("[5154] 0.9\n"), HasSubstr("[5021] 2.1\n"),
                                    HasSubstr("[5154] 0.6\n")));
}

TEST(BandWindows, LeaveWallsOnALockedLayerAlone) {
    const std::string message = "锁定图层请解锁后再操作!";
    const Desk desk;
    const Drawing locked = desk.Play(kHouse + "-LAYER|LO|WALL||:dump before.json|TBanWin|3000,0|8000,2000|ALL||" +
                                     "TBanWin|1000,3000|3400,3000|ALL||");
    // Neither of the two commands may change a wall or add a window.
    EXPECT_EQ(locked.entities, desk.Dump("before.json").entities);
    const std::size_t first = locked.transcript.find(message);
    EXPECT_NE(first, std::string::npos);
    // The next message after the first is also the last, so there are exactly two, one for each
    // command. Had there been one alone, find would give npos and rfind the first position, and
    // the check would fail.
    EXPECT_EQ(locked.transcript.find(message, first + 1), locked.transcript.rfind(message));  // once each

    // A locked wall that the band does not reach keeps no record of it, and the band is still made.
    AcDbDatabase plan;
    // This wall lies 3000 above the house, but ALL picks it along with the others. The message
    // therefore appears although the band's own walls are open.
    auto aside = std::make_unique<TDbWall>(TGGeLine({0, 6000}, AcGePoint3d(4000, 6000)));
    aside->setLayer(plan.ensureLayer(L"LOCKED"));
    plan.append(std::move(aside));
    const Drawing partly = PlayIn(plan, "-LAYER|LO|LOCKED||" + kHouse + "TBanWin|3000,0|8000,2000|ALL||");
    EXPECT_THAT(partly.OfType("KYV_CORNER_WINDOW"), SizeIs(1));
    EXPECT_THAT(partly.transcript, HasSubstr(message));
    const auto openingsOf = [](const Json& wall) { return wall["openings"].Items(); };
    EXPECT_THAT(partly.Walls(), Contains(AllOf(With("layer", "LOCKED"), ResultOf(openingsOf, IsEmpty()))));
}

}  // namespace
