#include <numbers>
#include <regex>
#include <sstream>

#include "host/db/database.h"
#include "host/dxf/dxf_file.h"
#include "package/services/config.h"
#include "support/metre_drawing.h"
#include "support/play_in.h"

namespace {

constexpr double kPi = std::numbers::pi;

int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// What the script's directives printed, without the prompts between them.
std::string Printed(const std::string& transcript) {
    std::istringstream lines(transcript);
    std::string printed;
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("[")) printed += line + "\n";
    return printed;
}

TEST(DrawWalls, TheExampleRoomOpensAgainAndShowsInOtherPrograms) {
    const Desk desk;
    const Drawing drawn = desk.Play(ReadFile(SourcePath("examples/room.scr")));
    EXPECT_THAT(drawn.Walls(), ElementsAre(Runs(0, 0, 6000, 0), Runs(6000, 0, 6000, 4000), Runs(6000, 4000, 0, 4000),
                                           Runs(0, 4000, 0, 0)));
    EXPECT_THAT(drawn.Walls(), Each(AllOf(With("left", 120), With("right", 240), With("height", 3000),
                                          With("material", "砖"), With("layer", "WALL"))));
    EXPECT_EQ(desk.Play("", "room.dxf").entities, drawn.entities);

    EXPECT_EQ(RunPython(R"(
import ezdxf
doc = ezdxf.readfile('room.dxf')
audit = doc.audit()
lines = [line for wall in doc.modelspace() for line in wall.virtual_entities()]
print(len(audit.errors), len(audit.fixes), len(lines))
print(sorted({(round(p.x), round(p.y)) for line in lines for p in (line.dxf.start, line.dxf.end)})))",
                        desk.Folder()),
              "0 0 8\n[(-240, -240), (-240, 4240), (120, 120), (120, 3880), (5880, 120), (5880, 3880), (6240, -240), "
              "(6240, 4240)]\n");
}

TEST(DrawWalls, CrossingSplitsBothWalls) {
    const Drawing d = Play("TWALL|0,0|6000,0||3000,-2000|3000,2000|||");
    EXPECT_THAT(d.Walls(), AllOf(SizeIs(4), Each(HasEndAt(3000, 0))));
}

// The columns are 600 square. One cuts a wall where its middle projects onto it, if that is no farther than 600;
// a column that holds an end of the wall cuts nothing.
TEST(DrawWalls, ColumnsCutTheWallsThatPassThemAndShortPiecesAreDropped) {
    const Drawing d = Play(
        "TInsColu|3000,3000|3000,6000||TWALL|0,3000|6000,3000||3000,6000|3000,9000||0,3300|6000,3300||"
        "0,3700|6000,3700||0,0|19,0||0,1000|20,1000|||");
    EXPECT_THAT(d.Walls(),
                ElementsAre(Runs(0, 3000, 3000, 3000), Runs(3000, 3000, 6000, 3000), Runs(3000, 6000, 3000, 9000),
                            Runs(0, 3300, 3000, 3300), Runs(3000, 3300, 6000, 3300), Runs(0, 3700, 6000, 3700),
                            Runs(0, 1000, 20, 1000)));
}

// A column on axis lines cuts the wall where one axis crosses it, or at the foot of the crossing of two, even where the
// wall passes beside that crossing.
TEST(DrawWalls, AColumnOnAxesCutsTheWallOnThem) {
    const struct {
        std::string axes;
        double cut;
    } cases[] = {
        {"LINE|3200,2000|3200,4000||", 3200},
        {"LINE|3100,2000|3100,4000||LINE|2000,3150|4000,3150||", 3100},
    };
    for (const auto& [axes, cut] : cases) {
        const Drawing d = Play("TInsColu|3000,3000||-LAYER|M|DOTE||" + axes + "-LAYER|M|WALL||" +
                               "TWALL|:click 32781|0,3000|6000,3000|||");
        EXPECT_THAT(d.Walls(), ElementsAre(Runs(0, 3000, cut, 3000), Runs(cut, 3000, 6000, 3000))) << axes;
    }
}

// A virtual wall has no body; a curtain wall's columns are as deep as its two widths together.
TEST(DrawWalls, VirtualAndCurtainWallsTakeTheirOwnWidths) {
    const Drawing d = Play(
        "TWALL|:set 5109 80|:set 5110 70|:choose 1023 虚墙|0,0|5000,0||"
        ":choose 1023 外墙|:choose 1022 玻璃幕|:set 5109 80|:set 5110 70|0,2000|5000,2000|||");
    EXPECT_THAT(d.Walls(), ElementsAre(AllOf(With("left", 0), With("right", 0), With("usage", 3), With("catalog", 5))));
    ASSERT_THAT(d.CurtainWalls(), ElementsAre(AllOf(With("left", 80), With("right", 70), With("style", 20))));
    EXPECT_EQ(d.CurtainWalls()[0]["columns"]["v"], 150);
}

TEST(DrawWalls, AClosedRunWithAnArcAndAStepBack) {
    const Drawing d = Play("TWALL|0,0|4000,0|9000,9000|U|A|4000,4000|6000,2000|L|0,4000|C||");
    EXPECT_THAT(d.Walls(), ElementsAre(Runs(0, 0, 4000, 0), AllOf(Runs(4000, 0, 4000, 4000), With("angle", kPi)),
                                       Runs(4000, 4000, 0, 4000), Runs(0, 4000, 0, 0)));
}

// An option letter takes Enter like any answer, so a word that starts with one is refused at its own prompt.
TEST(DrawWalls, AWordThatStartsWithAnOptionLetterIsRefusedAndTheRunGoesOn) {
    const Drawing d = Play("TWALL|0,0|4000,0|4000,3000|CLOSE|0,3000|C||");
    EXPECT_THAT(d.Walls(), ElementsAre(Runs(0, 0, 4000, 0), Runs(4000, 0, 4000, 3000), Runs(4000, 3000, 0, 3000),
                                       Runs(0, 3000, 0, 0)));
    EXPECT_THAT(d.transcript, HasSubstr("<另一段>: CLOSE\n需要点或选项关键字。"));
    EXPECT_EQ(Count(d.transcript, "需要点或选项关键字。"), 1);
}

TEST(DrawWalls, AClockwiseArcKeepsItsWidthsOnTheDrawnSides) {
    const Drawing d = Play("TWALL|:set 5109 300|:click 32778|0,0|4000,0|2000,2000|||");
    EXPECT_THAT(d.Walls(), ElementsAre(AllOf(Runs(4000, 0, 0, 0), With("left", 120), With("right", 300))));
}

TEST(DrawWalls, ARadiusOfHalfTheChordIsTheSmallest) {
    EXPECT_THAT(Play("TWALL|0,0|A|1000,0|R|499.9999999|||").Walls(), ElementsAre(With("angle", kPi)));
    const Drawing refused = Play("TWALL|0,0|A|1000,0|R|499||");
    EXPECT_THAT(refused.Walls(), IsEmpty());
    EXPECT_THAT(refused.transcript, HasSubstr("半径值太小!"));
}

// A person tabs between the length and the angle of the dragged wall and types into them.
TEST(DrawWalls, TypedLengthAndAngle) {
    const double c30 = std::cos(kPi / 6);
    const double diagonal = 1000 * std::sqrt(2.0);
    const std::pair<std::string, std::pair<double, double>> cases[] = {
        {":tab 3000|30", {3000 * c30, 1500}},
        // The angle is taken on the side of the X axis where the wall points.
        {":move 1000,-1000|:tab 3000|30", {3000 * c30, -1500}},
        // A length of 0 keeps the length that there is.
        {":move 2000,0|:tab 0|:tab 45|", {2000 * std::sqrt(0.5), 2000 * std::sqrt(0.5)}},
        {":move 1000,1000|:tab|30", {diagonal * c30, diagonal / 2}},
        // Only 0 switches the dimensions off; Tab then does nothing and 30 is a distance along the pointer.
        {"DYNMODE|-1|TWALL|0,0|:tab 3000|30", {3000 * c30, 1500}},
        {"DYNMODE|0|TWALL|0,0|:move 1000,1000|:tab|30", {30 * std::sqrt(0.5), 30 * std::sqrt(0.5)}},
    };
    for (const auto& [steps, end] : cases) {
        const std::string start = steps.starts_with("DYNMODE") ? "" : "TWALL|0,0|";
        EXPECT_THAT(Play(start + steps + "|||").Walls(), ElementsAre(Runs(0, 0, end.first, end.second))) << steps;
    }
}

// Tab takes a number into the dimension as Enter does: beyond the bound it is refused, and the dimension in focus
// keeps its place for the next number.
TEST(DrawWalls, ANumberBeyondTheBoundTabbedIntoADimensionIsRefused) {
    for (const char* typed : {"1e9", "-1e9", "100000000.5"}) {
        const Drawing d = Play(std::string("TWALL|0,0|:move 1000,0|:tab ") + typed + "|:tab 3000|||");
        EXPECT_THAT(d.transcript, HasSubstr("数值太大！")) << typed;
        EXPECT_THAT(d.Walls(), ElementsAre(Runs(0, 0, 3000, 0))) << typed;
    }
}

TEST(DrawWalls, TypedRadiusAndIncludedAngleOfAnArc) {
    // Through (500, 300) the radius is (500² + 300²) / 600.
    const std::pair<std::string, double> cases[] = {
        {":tab 499|:tab 500|", kPi},
        {":tab|90|", kPi / 2},
        // Points on the line through both ends, also beyond them, are asked again.
        {"2000,0|-500,0|500,300", 2 * std::asin(500 / (340000.0 / 600))},
    };
    for (const auto& [steps, angle] : cases) {
        const Drawing d = Play("TWALL|0,0|A|1000,0|:move 500,300|" + steps + "|||");
        EXPECT_THAT(d.Walls(), ElementsAre(AllOf(HasEndAt(0, 0), HasEndAt(1000, 0), With("angle", angle)))) << steps;
    }
    // Below half the chord.
    EXPECT_THAT(Play("TWALL|0,0|A|1000,0|:move 500,300|:tab 499|||").transcript, HasSubstr("无效的值。"));
}

TEST(DrawWalls, RoundedLengthsGoToTheNearestStep) {
    const Drawing d = Play("TWALL|:click 32910|0,0|1249,0||0,1000|1250,1000||0,2000|30,2000|||");
    EXPECT_THAT(d.Walls(), ElementsAre(Runs(0, 0, 1200, 0), Runs(0, 1000, 1300, 1000), Runs(0, 2000, 30, 2000)));
    // A snapped point is taken as it is.
    const Drawing snapped = Play("TWALL|1249,500|1249,2000||:click 32910|0,2000|1245,2004|||");
    EXPECT_THAT(snapped.Walls(), Contains(Runs(0, 2000, 1249, 2000)));
}

TEST(DrawWalls, ARefusedSegmentChangesNothingAndBackStillTakesTheLastWall) {
    const Drawing d = Play("TWALL|0,0|6000,0||0,3000|-1000,0|8000,0|-1019,0|U|||");
    EXPECT_THAT(d.transcript, HasSubstr("不能与已有墙重叠!"));
    EXPECT_THAT(d.Walls(), ElementsAre(Runs(0, 0, 6000, 0)));
    EXPECT_THAT(Play("TWALL|0,0|6000,0||:set 5027 3000|-1000,0|8000,0|||").Walls(), SizeIs(2));
}

TEST(DrawWalls, ValuesThatLeaveNoBodyAreRefusedForEachSegment) {
    for (const char* values : {":set 5109 0|:set 5110 0|", ":set 5109 120|:set 5110 -120|", ":set 1065 0|",
                               ":set 1065 -3000|", ":click 32779|:set 5109 0|:set 5110 0|"}) {
        const Drawing d = Play(std::string("TWALL|") + values + "0,0|6000,4000||");
        EXPECT_THAT(d.Walls(), IsEmpty()) << values;
        // A rectangle says it once, not for each side.
        EXPECT_EQ(Count(d.transcript, "墙宽或墙高无效"), 1) << values;
    }
    EXPECT_THAT(Play("TWALL|:set 5109 0|:set 5110 0|:choose 1023 虚墙|0,0|6000,0|||").Walls(), SizeIs(1));
    // Nor is such a pair remembered.
    const auto pairs = [](const Desk& desk) { return desk.Play("TWALL|:items 5111|").transcript; };
    const Desk fresh;
    const Desk refused;
    refused.Play("TWALL|:set 5109 0|:set 5110 0|0,0|6000,0||");
    EXPECT_EQ(pairs(refused), pairs(fresh));
}

TEST(DrawWalls, WidthsChangedDuringARunReachTheNextSegment) {
    const Drawing d = Play("TWALL|0,0|3000,0|:set 5109 300|3000,3000|:choose 5111 #0|0,3000|||");
    EXPECT_THAT(d.Walls(),
                ElementsAre(AllOf(With("left", 120), With("right", 120)), AllOf(With("left", 300), With("right", 120)),
                            AllOf(With("left", 60), With("right", 60))));
}

TEST(DrawWalls, RectanglesFollowTheUcs) {
    const Drawing d = Play("UCS|Z|90|TWALL|:click 32779|0,0|4000,3000||");
    EXPECT_THAT(d.Walls(), ElementsAre(Runs(0, 0, 0, 4000), Runs(0, 4000, -3000, 4000), Runs(-3000, 4000, -3000, 0),
                                       Runs(-3000, 0, 0, 0)));
}

// Ortho holds a pointer, not typed points: the corner is clicked, at 10 units a pixel.
TEST(DrawWalls, ARectanglesCornerMovesFreelyWithOrthoOnAndOrthoStaysOn) {
    const Drawing d =
        Play("ZOOM|W|0,0|12000,7000|ORTHOMODE|1|TWALL|:click 32779|0,0|:click drawing 400 400||ORTHOMODE||");
    EXPECT_THAT(d.Walls(), ElementsAre(Runs(0, 0, 4000, 0), Runs(4000, 0, 4000, 3000), Runs(4000, 3000, 0, 3000),
                                       Runs(0, 3000, 0, 0)));
    EXPECT_THAT(d.transcript, HasSubstr("ORTHOMODE 的新值 <1>"));
}

// The flat rectangle's null sides are passed over, and its back side would lie on its front side.
TEST(DrawWalls, EachSideOfARectangleIsBuiltOrRefusedOnItsOwn) {
    const Drawing d = Play("TWALL|:click 32779|0,0|3000,0||");
    EXPECT_THAT(d.Walls(), ElementsAre(Runs(0, 0, 3000, 0)));
    EXPECT_THAT(d.transcript, HasSubstr("不能与已有墙重叠!"));
}

// The dialog shows and takes the drawing's unit, as every dialog does; its remembered widths are kept in millimetres.
TEST(DrawWalls, InMetresTheDialogTakesMetres) {
    AcDbDatabase plan;
    MakeMetreDrawing(plan);
    const Desk desk;
    ASSERT_FALSE(WriteDxfFile(plan, CString::FromUtf8(desk.File("metres.dxf"))));
    const Drawing d =
        desk.Play("TWALL|:get 5109|:set 1065 2.8|:set 5110 0.24|0,0|0.15,0|6,0||3,-2|3,2|||TWALL|:get 5110|:close|",
                  "metres.dxf");
    EXPECT_THAT(d.Walls(), AllOf(SizeIs(4), Each(AllOf(HasEndAt(3, 0), With("left", 0.12), With("height", 2.8)))));
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("[5109] 0.12\n"), HasSubstr("[5110] 0.24\n")));
    // In a millimetre drawing the same remembered width is 240.
    EXPECT_THAT(desk.Play("TWALL|:get 5110|:close|").transcript, HasSubstr("[5110] 240\n"));
}

// The remembered radius is a length like any other: 5000 mm is offered as 5 in a metre drawing, not as 5 km.
TEST(DrawWalls, InMetresTheArcRadiusIsOfferedAndTakenInMetres) {
    AcDbDatabase plan;
    MakeMetreDrawing(plan);
    const Drawing d = PlayIn(plan,
                             "TWALL|0,0|A|6,0|R||12,0|R|4|||TWALL|0,5|6,5|R||||"
                             "TCurtainWall|0,10|A|6,10|R||:click 1|");
    const double byDefault = 2 * std::asin(0.6);
    const double byTyped = 2 * std::asin(0.75);
    EXPECT_THAT(d.Walls(), ElementsAre(AllOf(Runs(0, 0, 6, 0), With("angle", byDefault)),
                                       AllOf(Runs(6, 0, 12, 0), With("angle", byTyped)),
                                       AllOf(Runs(0, 5, 6, 5), With("angle", byTyped))));
    EXPECT_THAT(d.CurtainWalls(), ElementsAre(With("angle", byDefault)));
    EXPECT_EQ(Count(d.transcript, "半径<5>:"), 3);
    EXPECT_EQ(Count(d.transcript, "半径<4>:"), 1);
}

// A drawing of another program has no settings of ours: a header that says metres makes it a metre drawing, as it
// is when it is pasted, inserted or referenced, and the wall copied from it keeps its size in a millimetre drawing.
TEST(DrawWalls, AForeignDrawingWhoseHeaderSaysMetresIsDrawnInMetres) {
    AcDbDatabase plan;
    constexpr int kUnitsMetres = 6;
    plan.setHeaderInt(L"INSUNITS", kUnitsMetres);
    const Desk desk;
    ASSERT_FALSE(WriteDxfFile(plan, CString::FromUtf8(desk.File("foreign.dxf"))));
    const Drawing d =
        desk.Play("TWALL|:get 5110|0,0|6,0|||COPYCLIP|ALL||:dump metres.json|NEW|PASTECLIP|0,0|", "foreign.dxf");
    EXPECT_THAT(d.transcript, HasSubstr("[5110] 0.12\n"));
    EXPECT_THAT(desk.Dump("metres.json").Walls(),
                ElementsAre(AllOf(Runs(0, 0, 6, 0), With("left", 0.12), With("height", 3), With("printScale", 0.1))));
    // Pasted with its lower left corner at the point.
    EXPECT_THAT(d.Walls(), ElementsAre(AllOf(Runs(0, 120, 6000, 120), With("left", 120), With("height", 3000),
                                             With("printScale", 100))));
}

TEST(DrawWalls, TheDialogActsOnTheWaitingPrompt) {
    const Drawing d = Play(
        "TWALL|:choose 1022 毛石|:choose 1023 分户墙|:click 5112|0,0|6000,0||"
        ":choose 1022 玻璃幕|0,2000|6000,2000||:choose 1023 虚墙|:choose 1023 内墙|"
        ":click 32782|3000,400|0,5000|:click 32910|1249,5000|:click 32778|:close|OSMODE||");
    const auto rubble = AllOf(With("material", "毛石"), With("left", 400), With("right", 0), With("catalog", 3));
    EXPECT_THAT(d.Walls(), ElementsAre(rubble, AllOf(rubble, Runs(0, 5000, 1200, 5000))));
    EXPECT_THAT(d.CurtainWalls(), ElementsAre(With("left", 50)));
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("弧墙终点"), HasSubstr("<35>")));
}

// OSMODE is 35 at first; 16384 suspends the running snaps. The switch stays off for the next TWALL.
TEST(DrawWalls, TheWallSnapSuspendsTheRunningSnapsWhileItIsOn) {
    const Drawing d = Play(
        "TWALL|'OSMODE||:click 32781|'OSMODE||:click 32781|'OSMODE||:click 32781|:esc|"
        "OSMODE||TWALL|'OSMODE||:esc|");
    const std::regex value("OSMODE 的新值 <(\\d+)>");
    std::vector<std::string> shown;
    for (auto at = std::sregex_iterator(d.transcript.begin(), d.transcript.end(), value); at != std::sregex_iterator();
         ++at)
        shown.push_back((*at)[1]);
    EXPECT_THAT(shown, ElementsAre("16419", "35", "16419", "35", "35"));
}

TEST(DrawWalls, TheSideButtonsMoveTheBaseLineAcrossTheWidth) {
    const std::pair<std::string, std::string> cases[] = {
        {"5113", "[5109] 180\n[5110] 180\n"},
        {"5112", "[5109] 360\n[5110] 0\n"},
        {"5114", "[5109] 0\n[5110] 360\n"},
        {"5115|:click 5115", "[5109] 120\n[5110] 240\n"},
    };
    for (const auto& [buttons, widths] : cases) {
        const Drawing d = Play("TWALL|:set 5109 120|:set 5110 240|:click " + buttons + "|:get 5109|:get 5110|:close|");
        EXPECT_EQ(Printed(d.transcript), widths) << buttons;
    }
}

// A virtual wall has neither body nor material; a low wall has no material of its own.
TEST(DrawWalls, TheUsageTakesAwayWhatAWallOfItsKindCannotHave) {
    const int ids[] = {1065, 5027, 5109, 5110, 5111, 5112, 5113, 5114, 5115, 1022};
    std::string states;
    for (const int id : ids)
        states += ":state " + std::to_string(id) + "|";
    const Drawing d = Play("TWALL|:choose 1023 虚墙|" + states + ":choose 1023 矮墙|" + states + "0,0|5000,0|||");
    std::string expected;
    for (const char* usage : {"virtual", "low"})
        for (const int id : ids)
            expected += "[" + std::to_string(id) + "] " +
                        (id == 1022 || usage == std::string("virtual") ? "disabled" : "enabled") + "\n";
    EXPECT_EQ(Printed(d.transcript), expected);
    EXPECT_THAT(d.Walls(), ElementsAre(AllOf(With("usage", 4), With("catalog", 2))));
}

// A wall as high as a floor is shown as one of the current floor's height.
TEST(DrawWalls, APickedWallGivesItsValuesButNotItsWidthList) {
    const Drawing d = Play(
        "TWALL|:choose 1023 分户墙|:choose 1022 耐火砖|:set 5109 200|:set 5027 300|0,0|5000,0||"
        ":set 1065 3300|0,2000|5000,2000||:choose 1023 外墙|:choose 1022 石材|:set 1065 2000|:set 5027 0|"
        ":items 5111|:click 32782|2500,0|:get 1065|:get 5027|:get 1022|:get 1023|:get 5109|:items 5111|"
        ":click 32782|2500,2000|:get 1065|:close|");
    EXPECT_EQ(Printed(d.transcript),
              "[5111] 150         150|200         200|250         250\n[1065] 当前层高\n[5027] 300\n[1022] 耐火砖\n"
              "[1023] 分户墙\n[5109] 200\n[5111] 150         150|200         200|250         250\n[1065] 3300\n");
}

TEST(DrawWalls, SnapsToWallEndsAndAxisCrossings) {
    const Drawing d = Play(
        "-LAYER|M|DOTE||LINE|0,-500|0,500||LINE|-500,0|500,0||"
        "TWALL|4,-6|3000,0||3005,7|3000,2000|||");
    EXPECT_THAT(d.Walls(), ElementsAre(Runs(0, 0, 3000, 0), Runs(3000, 0, 3000, 2000)));
}

// Near a wall the end goes to the foot of the perpendicular from the start when the pointer is within 5 degrees of
// it and the foot lies on the wall, else to the nearest point of the wall; a wall end comes first. The wall snap
// button switches all of it off.
TEST(DrawWalls, SnapsToEndsAndAxisCrossingsFirstThenSquareOrNearestToAWall) {
    struct Case {
        std::string steps;
        AcGePoint3d start;
        AcGePoint3d end;
    };
    const Case cases[] = {
        {"1000,0|1069.9,995", {1000, 0}, {1000, 1000}},    // 4 degrees off the perpendicular
        {"1000,0|1105.1,995", {1000, 0}, {1105.1, 1000}},  // 6 degrees
        {"4050,0|3985,995", {4050, 0}, {3985, 1000}},      // the foot lies beyond the wall's end
        {"1000,0|3995,1005", {1000, 0}, {4000, 1000}},     // the end is as near as the face
        {":click 32781|1000,0|1069.9,995", {1000, 0}, {1069.9, 995}},
    };
    for (const Case& c : cases) {
        const Drawing d = Play("TWALL|0,1000|4000,1000||" + c.steps + "|||");
        EXPECT_THAT(d.Walls(), Contains(Runs(c.start.x, c.start.y, c.end.x, c.end.y))) << c.steps;
    }
    // Two axes that cross within the aperture come before a nearer wall face.
    const Drawing d = Play(
        "-LAYER|M|DOTE||LINE|1000,1126|3000,1126||LINE|2000,0|2000,2000||-LAYER|S|0||"
        "TWALL|0,1000|4000,1000||1000,3000|2000,1119|||");
    EXPECT_THAT(d.Walls(), Contains(Runs(1000, 3000, 2000, 1126)));
}

// A run ends on a point of another wall's base line, its ends included, but not on the line beyond its end.
TEST(DrawWalls, ARunEndsOnAnotherWallButNotOnItsExtension) {
    const std::pair<const char*, bool> cases[] = {{"4000,1000", true}, {"2000,1000", true}, {"4500,1000", false}};
    for (const auto& [point, ends] : cases) {
        const Drawing d = Play(std::string("TWALL|0,1000|4000,1000||5000,0|") + point + "|6000,2000|7000,2000|||");
        EXPECT_THAT(d.Walls(), Contains(HasEndAt(6000, 2000)).Times(ends ? 1 : 2)) << point;
    }
}

TEST(DrawWalls, TheNextStartRemembersMaterialWidthsAndDeletedPairs) {
    const Desk desk;
    desk.Play("TWALL|:choose 1022 石膏板|:set 5109 45|:set 5027 300|0,0|1000,0||:choose 5111 #0|:key 5111 delete||");
    const Drawing d = desk.Play("TWALL|:items 5111|0,0|1000,0|||");
    EXPECT_THAT(d.Walls(), ElementsAre(AllOf(With("material", "石膏板"), With("left", 45), With("elevation", 300))));
    EXPECT_THAT(d.transcript, HasSubstr("[5111] 45          50|50          50|60          60\n"));
}

}  // namespace
