#include <cmath>
#include <sstream>

#include "host/db/database.h"
#include "host/dxf/dxf_file.h"
#include "support/metre_drawing.h"
#include "support/script.h"

namespace {

using Corners = std::vector<std::pair<double, double>>;

const double kRoot3 = std::sqrt(3.0);
const std::string kAxisLayer = "-LAYER|M|DOTE||";
// Crossings at x = 0, 4000 and y = 0, 3000.
const std::string kGrid =
    kAxisLayer + "LINE|-900,0|4900,0||LINE|-900,3000|4900,3000||LINE|0,-900|0,3900||LINE|4000,-900|4000,3900||";
const std::string kTurnedGrid = "UCS|Z|30|" + kGrid + "UCS||";
const std::string kSquareOutline = "PLINE|0,0|600,0|600,600|0,600|C|";

int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

Corners Box(double left, double bottom, double right, double top) {
    return {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
}

Corners Turned30(Corners corners) {
    for (auto& [x, y] : corners)
        std::tie(x, y) = std::pair(x * kRoot3 / 2 - y / 2, x / 2 + y * kRoot3 / 2);
    return corners;
}

Corners Moved(Corners corners, double dx, double dy) {
    for (auto& [x, y] : corners)
        std::tie(x, y) = std::pair(x + dx, y + dy);
    return corners;
}

TEST(StandardColumns, ShapesHaveTheirOutlines) {
    const double far = 300 + 300 * std::sqrt(2.0);
    const std::pair<std::string, Corners> cases[] = {
        {":set 5072 400", Box(-300, -200, 300, 200)},
        {":set 5072 400|:choose 1039 30", Turned30(Box(-300, -200, 300, 200))},
        {":choose 5074 圆形", {{300, 0}, {-300, 0}}},
        {":choose 5074 正三角形|:set 1039 90", {{100 * kRoot3, -300}, {100 * kRoot3, 300}, {-200 * kRoot3, 0}}},
        {":choose 5074 正五边形",
         {{-300, -412.9146}, {300, -412.9146}, {485.4102, 157.7193}, {0, 510.3905}, {-485.4102, 157.7193}}},
        {":choose 5074 正六边形",
         {{-300, -300 * kRoot3}, {300, -300 * kRoot3}, {600, 0}, {300, 300 * kRoot3}, {-300, 300 * kRoot3}, {-600, 0}}},
        {":choose 5074 正八边形",
         {{-300, -far}, {300, -far}, {far, -300}, {far, 300}, {300, far}, {-300, far}, {-far, 300}, {-far, -300}}},
    };
    for (const auto& [settings, corners] : cases)
        EXPECT_THAT(Play("TInsColu|" + settings + "|0,0||").entities,
                    ElementsAre(AllOf(HasCorners(corners), With("layer", "COLUMN"), With("height", 3000))))
            << settings;
    const Json outline = Play("TInsColu|:choose 5074 正十二边形|0,0||").entities.at(0)["outline"];
    EXPECT_THAT(outline.Items(), AllOf(SizeIs(12), Contains(IsPoint(300, -300 * (2 + kRoot3)))));
}

TEST(StandardColumns, BreakAWallAndRefuseOverlapsAndBadValues) {
    const Drawing d = Play("TWALL|0,0|6000,0|||TInsColu|2000,0|2300,100|:set 1065 0|5000,0||");
    EXPECT_THAT(d.Columns(), ElementsAre(IsAt(2000, 0)));
    EXPECT_THAT(d.Walls(), ElementsAre(Runs(0, 0, 2000, 0), Runs(2000, 0, 6000, 0)));
    EXPECT_THAT(d.transcript, HasSubstr("同一位置已经有其他柱子!"));
}

// As KEY=VALUE, texts in quotes.
std::vector<std::string> NotesOf(const Json& column) {
    std::vector<std::string> notes;
    for (const Json& note : column["dataMap"].Items()) {
        std::ostringstream text;
        text << note["key"].Text() << "=" << note["value"];
        notes.push_back(text.str());
    }
    return notes;
}

// Two materials share each code, so the column keeps its material's name, and opens again with it.
TEST(StandardColumns, KeepTheirMaterialByName) {
    const std::pair<std::string, int> cases[] = {{"钢筋砼", 60}, {"混凝土", 60}, {"耐火砖", 40},
                                                 {"石材", 50},   {"毛石", 50},   {"金属", 70}};
    for (const auto& [name, code] : cases) {
        const Drawing d = Play("TInsColu|:choose 1022 " + name +
                               "|0,0||TInsColu|:choose 1022 砖|3000,0||:edit 0,0|:get 1022|:click 1");
        ASSERT_THAT(d.Columns(), SizeIs(2));
        EXPECT_THAT(d.Columns()[0], With("material", code)) << name;
        EXPECT_THAT(NotesOf(d.Columns()[0]), ElementsAre("Z73s5=\"" + name + "\""));
        EXPECT_THAT(d.transcript, HasSubstr("[1022] " + name + "\n"));
    }
    // One made from an outline also notes the colour by layer and the print scale.
    const Drawing outlined = Play(kSquareOutline + "TPolyColu|300,0||6");
    EXPECT_THAT(NotesOf(outlined.Columns().at(0)), UnorderedElementsAre("Z73s3=256", "Z73s4=100", "Z73s5=\"金属\""));
}

// Each material is one of four codes; another in a file is damage, read as concrete and named at opening.
TEST(StandardColumns, AMaterialCodeOfNoMaterialIsDamage) {
    const Desk desk;
    desk.Play("TInsColu|0,0||SAVEAS|:file saved.dxf");
    std::string text = ReadFile(desk.File("saved.dxf"));
    const size_t brick = text.find("material:i40,");
    ASSERT_NE(brick, std::string::npos);
    WriteFile(desk.File("damaged.dxf"), text.replace(brick, 13, "material:i45,"));
    const Drawing d = desk.Play("", "damaged.dxf");
    EXPECT_THAT(d.Columns(), ElementsAre(With("material", 60)));
    EXPECT_THAT(d.transcript, HasSubstr("material 的值已损坏"));
}

TEST(StandardColumns, ColumnsThatOnlyTouchDoNotOverlap) {
    // 600 square: the second shares a side with the first, the third a side with the second and a corner with the
    // first, and the one at 0,599 would cover a strip 1 wide of the first. The polyline's column touches the first.
    const Drawing d = Play(
        "TInsColu|0,0|600,0|600,600|0,599||PLINE|-300,-300|-900,-300|-900,300|-300,300|C|TPolyColu|"
        "-900,0|||");
    EXPECT_THAT(d.Columns(), ElementsAre(IsAt(0, 0), IsAt(600, 0), IsAt(600, 600), IsAt(-600, 0)));
    EXPECT_THAT(d.transcript, HasSubstr("同一位置已经有其他柱子!"));
    // Round columns 600 across, 707 apart: their boxes overlap, they do not.
    EXPECT_THAT(Play("TInsColu|:choose 5074 圆形|0,0|500,500||").Columns(), SizeIs(2));
}

TEST(StandardColumns, KeywordsTurnFlipAndMoveTheColumn) {
    const std::pair<std::string, Corners> cases[] = {
        {"A|0,0", Box(-250, -200, 150, 400)},
        {"S|0,0", Box(-400, -150, 200, 250)},
        {"D|0,0", Box(-200, -250, 400, 150)},
        {":move 0,0|R|90|0,0", Box(-250, -200, 150, 400)},
        {":move 0,0|T|-200,-150|0,0", Box(0, 0, 600, 400)},
        {":move 0,0|F|-200,-150|400,-150|1000,0|1000,500", Box(600, 0, 1000, 600)},
        {":move 0,0|G|1000,1000|@200,0", Box(1000, 850, 1600, 1250)},
    };
    for (const auto& [keys, corners] : cases)
        EXPECT_THAT(Play("TInsColu|:set 5072 400|:set 1082 100|:set 1083 50|" + keys + "||").entities,
                    ElementsAre(HasCorners(corners)))
            << keys;
}

TEST(StandardColumns, FollowASlantedGridInEveryMode) {
    const Corners expected = Turned30(Box(-200, -300, 400, 300));
    EXPECT_THAT(Play(kTurnedGrid + "TInsColu|:set 1082 100|0,0||").Columns(), ElementsAre(HasCorners(expected)));
    EXPECT_THAT(Play(kTurnedGrid + "TInsColu|:set 1082 100|:click 32831|866,500||").Columns(),
                AllOf(SizeIs(2), Contains(HasCorners(expected))));
    EXPECT_THAT(
        Play(kTurnedGrid + "TInsColu|:choose 5074 圆形|50,0|:choose 5074 矩形|:set 1082 100|:click 32833|350,0|||")
            .Columns(),
        ElementsAre(HasCorners(expected)));
}

TEST(StandardColumns, AWindowTakesOnlyCrossingsStrictlyInside) {
    const Drawing d = Play(kGrid + "TInsColu|:click 32832|9000,0|9900,900|-500,-500|4500,3000||");
    EXPECT_THAT(d.Columns(), UnorderedElementsAre(IsAt(0, 0), IsAt(4000, 0)));
    EXPECT_THAT(d.transcript, HasSubstr("没有选中轴线!"));
}

TEST(StandardColumns, AModeButtonWorksInTheMiddleOfAKeywordOrASelection) {
    EXPECT_THAT(Play(kGrid + "TInsColu|T|:click 32831|2000,0||").Columns(),
                UnorderedElementsAre(IsAt(0, 0), IsAt(4000, 0)));
    EXPECT_THAT(Play("TInsColu|0,0|:click 32833|300,0|:click 32830|5000,0||").Columns(),
                ElementsAre(IsAt(0, 0), IsAt(5000, 0)));
}

TEST(StandardColumns, TurnWithAnArcAxis) {
    const Drawing d = Play("UCS|Z|30|" + kAxisLayer + "CIRCLE|0,0|5000|LINE|0,0|6000,0||UCS||" +
                           "TInsColu|:set 5072 400|:click 32831|0,5000||");
    EXPECT_THAT(d.Columns(), ElementsAre(HasCorners(Turned30(Box(4800, -300, 5200, 300)))));
}

// On a diagonal grid both lines are as near to the X axis; the way that the first one was drawn decides.
TEST(StandardColumns, OnADiagonalGridTheFirstAxisDrawnDecidesTheTurn) {
    const double half = std::sqrt(0.5);
    const auto turned = [&](double sine) {
        Corners corners = Box(-300, -200, 300, 200);
        for (auto& [x, y] : corners)
            std::tie(x, y) = std::pair(500 + x * half - y * sine, 500 + x * sine + y * half);
        return corners;
    };
    const std::pair<std::string, Corners> cases[] = {
        {"LINE|0,0|1000,1000||LINE|1000,0|0,1000||", turned(half)},   // first up to the right: its own 45°
        {"LINE|1000,1000|0,0||LINE|1000,0|0,1000||", turned(-half)},  // first down to the left: the other's -45°
        {"LINE|1000,0|0,1000||LINE|0,0|1000,1000||", turned(half)},   // first up to the left: the other's 45°
    };
    for (const auto& [axes, corners] : cases)
        EXPECT_THAT(Play(kAxisLayer + axes + "TInsColu|:set 5072 400|500,500||").Columns(),
                    ElementsAre(HasCorners(corners)))
            << axes;
}

const std::string kLShape = "PLINE|0,0|600,0|600,200|200,200|200,600|0,600|C|";

TEST(IrregularColumns, ComeFromPolylinesThePickedShapeAndTheLibrary) {
    const Drawing made = Play(kLShape + "TPolyColu|300,0||7|6");
    EXPECT_THAT(made.entities, ElementsAre(AllOf(With("material", 70), With("shape", 0), IsAt(800.0 / 3, 800.0 / 3))));
    EXPECT_THAT(made.transcript, HasSubstr("请正确输入!"));
    // Enter takes the first material; Esc ends with the polyline left as it was.
    EXPECT_THAT(Play(kLShape + "TPolyColu|300,0|||").entities,
                ElementsAre(AllOf(With("material", 60), With("height", 3000))));
    EXPECT_THAT(Play(kLShape + "TPolyColu|300,0||:esc").entities, ElementsAre(With("type", "LWPOLYLINE")));

    const Drawing counted =
        Play(kLShape + "PLINE|2000,0|2600,0|2600,600|C|TInsColu|2300,500|:click 32123|ALL||5000,0||");
    EXPECT_THAT(counted.transcript, AllOf(HasSubstr("成功 1 个"), HasSubstr("失败 1 个")));
    EXPECT_THAT(counted.Columns(), SizeIs(3));

    const Drawing round = Play(
        "TInsColu|:choose 5074 圆形|:set 5071 800|0,0|:choose 5074 矩形|:set 5071 300|:click 32124|400,0|:get 5074|"
        "5000,0||");
    EXPECT_THAT(round.Columns(), ElementsAre(HasCorners({{400, 0}, {-400, 0}}), HasCorners({{5400, 0}, {4600, 0}})));
    EXPECT_THAT(round.transcript, HasSubstr("[5074] 圆形"));

    EXPECT_THAT(Play(kLShape + "TInsColu|:click 32124|300,0|0,0|1000,0||").Columns(),
                ElementsAre(HasCorners({{1000, 0}, {1600, 0}, {1600, 200}, {1200, 200}, {1200, 600}, {1000, 600}})));
    EXPECT_THAT(Play("TInsColu|:choose 5074 异形柱|:click 2|0,0|:click 5174|:click 1|5000,0||").Columns(),
                ElementsAre(With("shape", 1), With("shape", 0)));
}

TEST(ColumnEditor, KeepsTheColumnOnItsAxesAndChangesNothingUnasked) {
    const Desk desk;
    const Drawing d = desk.Play(kTurnedGrid + "TInsColu|0,0||:edit 209.8,236.6|:set 5071 800|:set 1082 100|:click 1");
    EXPECT_THAT(d.Columns(), ElementsAre(HasCorners(Turned30(Box(-300, -300, 500, 300)))));

    const Drawing same = desk.Play(
        "TInsColu|:set 5071 433.33|:set 1039 22.25|0,0||:dump before.json|"
        "TObjEdit|200.5,82|:state 1082|:click 1");
    EXPECT_EQ(same.entities, desk.Dump("before.json").entities);
    EXPECT_THAT(same.transcript, HasSubstr("[1082] disabled"));
}

// A column 9000 long holds the crossings at x = 0 and x = 4000; its offset is from the nearer one.
TEST(ColumnEditor, MeasuresOffsetsFromTheNearestCrossingInsideTheColumn) {
    const std::pair<std::string, std::string> cases[] = {{"1500", "[1082] 1500"}, {"2500", "[1082] -1500"}};
    for (const auto& [x, offset] : cases) {
        const Drawing d =
            Play(kGrid + "TInsColu|:set 5071 9000|" + x + ",0||:edit " + x + ",250|:get 1082|:get 1083|:click 2");
        EXPECT_THAT(Gotten(d.transcript), ElementsAre(offset, "[1083] 0")) << x;
    }
}

TEST(ColumnEditor, TurnsIrregularOutlinesAndKeepsFreeColumnsInPlace) {
    // The L's location is its centroid, 800 / 3 from each leg's outer side; a quarter turn takes x, y to 1600 / 3 - y,
    // x.
    const double far = 1600.0 / 3;
    const std::pair<std::string, Corners> cases[] = {
        {kLShape + "TPolyColu|300,0||0|:edit 300,100|:set 1039 90|:click 1",
         {{far, 0}, {far, 600}, {far - 200, 600}, {far - 200, 200}, {far - 600, 200}, {far - 600, 0}}},
        {kLShape + "TPolyColu|300,0||0|:edit 300,100|:set 1065 2000|:click 1",
         {{0, 0}, {600, 0}, {600, 200}, {200, 200}, {200, 600}, {0, 600}}},
        {"TInsColu|:set 1039 30|5000,5000||:edit 5000,5000|:set 5071 800|:click 1",
         Moved(Turned30(Box(-400, -300, 400, 300)), 5000, 5000)},
        {"TInsColu|0,0||:edit 0,0|:set 5071 800|:choose 5074 圆形|:click 2", Box(-300, -300, 300, 300)},
    };
    for (const auto& [steps, corners] : cases)
        EXPECT_THAT(Play(steps).Columns(), ElementsAre(HasCorners(corners))) << steps;
}

TEST(AlignColumns, MovesAllSelectedByOneEdge) {
    const Drawing d = Play("TWALL|0,0|9000,0|||TInsColu|2000,0|5000,50||TAlignColu|8000,120|ALL||2000,300||");
    EXPECT_THAT(d.Columns(), ElementsAre(IsAt(2000, -180), IsAt(5000, -130)));
}

TEST(AlignColumns, TakeThePickedFaceAndMoveOneByOneAlongACurvedWall) {
    // The other face of the straight wall.
    EXPECT_THAT(Play("TWALL|0,0|9000,0|||TInsColu|2000,0|5000,50||TAlignColu|8000,-120|ALL||2000,-300||").Columns(),
                ElementsAre(IsAt(2000, 180), IsAt(5000, 230)));
    // Round a wall of radius 5000, 240 thick: each picked column moves along its radius until the picked point, the
    // edge's middle or a corner, lies on the inner face; no prompt asks for several.
    const double corner = std::hypot(3836, 3836);
    const double along = 3536 + (4880 - corner) * std::sqrt(0.5);
    const Drawing d =
        Play("TWALL|5000,0|A|0,5000|-5000,0|||TInsColu|0,4500|3536,3536||TAlignColu|0,4900|0,4800|3836,3836||");
    EXPECT_THAT(d.Columns(), ElementsAre(IsAt(0, 4580), IsAt(along, along)));
    EXPECT_THAT(d.transcript, Not(HasSubstr("选择对齐方式相同的多个柱子")));
}

// A wall 240 thick to the east and one 200 thick to the north.
const std::string kCorner = "TWALL|4000,0|0,0||:set 5109 100|:set 5110 100|0,0|0,4000||";

TEST(CornerColumns, LTAndCrossShapesBetweenUnequalWalls) {
    const std::string west = ":set 5109 120|:set 5110 120|0,0|-4000,0||";
    const std::pair<std::string, Corners> cases[] = {
        {"|TCornColu|300,0|:set 5027 600|:set 5144 400",
         {{-100, -200}, {500, -200}, {500, 200}, {100, 200}, {100, 600}, {-100, 600}}},
        // Picked so far along that the first search window misses the west wall.
        {west + "|TCornColu|580,0",
         {{-500, -120}, {500, -120}, {500, 120}, {100, 120}, {100, 500}, {-100, 500}, {-100, 120}, {-500, 120}}},
        {west + "0,0|0,-4000|||TCornColu|300,0|:click 5031",
         {{-500, -120},
          {-120, -120},
          {-120, -500},
          {120, -500},
          {120, -120},
          {500, -120},
          {500, 120},
          {100, 120},
          {100, 500},
          {-100, 500},
          {-100, 120},
          {-500, 120}}},
        {"|UCS|Z|90|TCornColu|0,-300|:click 5029|900,0",
         {{-100, -120}, {500, -120}, {500, 120}, {100, 120}, {100, 900}, {-100, 900}}},
    };
    for (const auto& [steps, corners] : cases)
        EXPECT_THAT(Play(kCorner + steps + "|:click 1").Columns(), ElementsAre(AllOf(HasCorners(corners), IsAt(0, 0))))
            << steps;
}

TEST(CornerColumns, RefusalsMakeNothing) {
    const std::pair<std::string, std::string> cases[] = {
        {"3500,0", "您选取的不是墙角!"},
        {"400,400", "您选取的点不在墙体内!"},
        {"300,0|:set 5027 5000|:click 2", "墙体的长度为:4000.0"},
        {"300,0|:set 5141 2001|:click 2", "输入数据不合理"},
        {"300,0|:set 5141 0|:click 2", "输入数据不合理"},
        {"300,0|:set 5027 0|:set 5028 0|:click 1", ""},
    };
    for (const auto& [steps, message] : cases) {
        const Drawing d = Play(kCorner + "|TCornColu|" + steps);
        EXPECT_THAT(d.Columns(), IsEmpty()) << steps;
        EXPECT_THAT(d.transcript, HasSubstr(message));
    }
}

TEST(CornerColumns, FieldsKeepTheirValueWhenRefusedAndFurtherLegsShareARow) {
    // A number beyond any drawing is refused once, by the field, and the leg keeps its size; a pick at the corner
    // leaves the length; a width of 2000 is taken.
    const Drawing d =
        Play(kCorner + "|TCornColu|300,0|:set 5027 1e9|:get 5027|:set 5141 1e9|:get 5141|:click 5029|0,0|" +
             ":get 5027|:set 5141 2000|:get 5141|:click 2");
    EXPECT_THAT(Gotten(d.transcript), ElementsAre("[5027] 500", "[5141] 200", "[5027] 500", "[5141] 2000"));
    EXPECT_EQ(Count(d.transcript, "[box]"), 2);
    EXPECT_THAT(d.transcript, HasSubstr("[box] 数值太大！"));

    // Six walls 60 degrees apart: legs E and F are chosen in the last row.
    std::string walls;
    for (const char* end : {"4000,0", "2000,3464.1", "-2000,3464.1", "-4000,0", "-2000,-3464.1", "2000,-3464.1"})
        walls += std::string("TWALL|0,0|") + end + "|||";
    const Drawing six = Play(walls + "TCornColu|300,0|:items 5041|:get 5042|:choose 5041 #1|:get 5042|:get 5149|" +
                             ":set 5150 300|:click 1");
    EXPECT_THAT(Gotten(six.transcript),
                ElementsAre("[5041] 长度E|长度F", "[5042] 取点E<", "[5042] 取点F<", "[5149] 宽度F："));
    // Leg F runs east along the picked wall, now 300 wide.
    EXPECT_THAT(six.Columns().at(0)["outline"].Items(),
                AllOf(Contains(IsPoint(500, 150)), Contains(IsPoint(500, -150))));
}

TEST(ConstructionalColumns, SitInTheFrameAsChosenAndStayConcreteWhenEdited) {
    EXPECT_THAT(Play(kCorner + "|TFortiColu|300,0|:click 1").Columns(),
                ElementsAre(HasCorners(Box(-100, -120, 100, 120))));
    const Drawing d =
        Play(kCorner + "|TFortiColu|3000,0|:set 1001 500|:set 1001 180|:click 5130|:click 1|:edit 3000,-60|:click 1");
    EXPECT_THAT(d.Columns(),
                ElementsAre(AllOf(HasCorners(Box(2880, -60, 3120, 120)), IsAt(3000, 0), With("material", 60))));
    EXPECT_THAT(d.transcript, HasSubstr("柱子不能超出墙体(B-D)"));
}

std::string Wall(const std::string& from, const std::string& to) {
    return "TWALL|" + from + "|" + to + "|||";
}

// Walls 240 thick from the origin: east, north and west.
const std::string kTee = Wall("4000,0", "0,0") + Wall("0,0", "0,4000") + Wall("0,0", "-4000,0");

TEST(ConstructionalColumns, RefuseWhatIsNoWallMiddleOrCorner) {
    const std::pair<std::string, std::string> cases[] = {
        {kTee + Wall("0,0", "0,-4000") + Wall("0,0", "3000,3000") + "TFortiColu|300,0",
         "[box] 您选取的不是墙中或墙角!"},
        // A wall nearby that shares no end keeps the search going until its last window.
        {Wall("0,0", "6000,0") + Wall("3000,400", "3000,3000") + "TFortiColu|3000,0", "[box] 您选取的不是墙中或墙角!"},
        {kCorner + "|TFortiColu|400,400", "[box] 您选取的点不在墙体内!"},
    };
    for (const auto& [steps, message] : cases) {
        const Drawing d = Play(steps);
        EXPECT_THAT(d.Columns(), IsEmpty()) << steps;
        EXPECT_THAT(d.transcript, HasSubstr(message)) << steps;
    }
}

// The lists offer the standard sizes that fit each side of the frame; each size starts at 240, at 200 for a side of
// 200, and at 180 below 240, even when that is wider than the side. A lone wall's frame is 600 long.
TEST(ConstructionalColumns, OfferTheSizesThatFitTheFrame) {
    const std::string all = "180|200|240|250|300|360|370";
    const std::tuple<int, std::string, std::string> cases[] = {
        {150, "180", ""}, {190, "180", "180"}, {200, "200", "180|200"}, {240, "240", "180|200|240"}, {370, "240", all}};
    for (const auto& [thickness, first, offered] : cases) {
        const std::string half = std::to_string(thickness / 2.0);
        const std::string widths = ":set 5109 " + half + "|:set 5110 " + half + "|";
        const Drawing d = Play("TWALL|" + widths + "0,0|6000,0|||TFortiColu|3000,0|:get 1001|:items 5110|:items 1001|" +
                               ":click 2|TWALL|" + widths + "0,3000|0,6000|6000,6000|||TFortiColu|0,6000|:get 5110|" +
                               ":get 1001|:items 5110|:items 1001|:click 2");
        EXPECT_THAT(Gotten(d.transcript),
                    ElementsAre("[1001] " + first, "[5110] " + all, "[1001] " + offered, "[5110] " + first,
                                "[1001] " + first, "[5110] " + offered, "[1001] " + offered))
            << thickness;
    }
}

// In a T the frame is 240 square about the origin: side A faces west, B north, C east and D south. A centred column
// lies against one side only; out of the middle it takes a corner.
TEST(ConstructionalColumns, CentredColumnsLieAgainstOneSideAndOthersInACorner) {
    const std::pair<std::string, Corners> cases[] = {
        {"", Box(-120, -90, 60, 90)},
        {":click 5131|", Box(-90, -120, 90, 60)},
        {":click 5131|:click 5126|", Box(-120, -90, 60, 90)},
        {":click 5127|", Box(-60, -90, 120, 90)},
        {":check 5128 off|", Box(-120, -120, 60, 60)},
        {":check 5128 off|:click 5130|", Box(-120, -60, 60, 120)},
        {":click 5131|:check 5128 off|", Box(-120, -120, 60, 60)},
    };
    for (const auto& [steps, corners] : cases)
        EXPECT_THAT(Play(kTee + "TFortiColu|300,0|:set 5110 180|:set 1001 180|" + steps + ":click 1").Columns(),
                    ElementsAre(AllOf(HasCorners(corners), IsAt(0, 0))))
            << steps;
}

TEST(ConstructionalColumns, RefusedSizesGiveThePreviousOneBack) {
    const Drawing d =
        Play(kCorner + "|TFortiColu|300,0|:set 5110 1e9|:get 5110|:set 1001 -5|:set 1001 \"\"|:get 1001|" +
             ":set 1001 180|:click 1");
    EXPECT_THAT(Gotten(d.transcript), ElementsAre("[5110] 240", "[1001] 200"));
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("[box] 数值太大！"), HasSubstr("[box] 尺寸不能为零或负值(B-D)"),
                                    HasSubstr("[box] 未选定尺寸(B-D)")));
    EXPECT_THAT(d.Columns(), ElementsAre(HasCorners(Box(-100, -120, 80, 120))));

    // Enter leaves the field before it presses OK: the refused size keeps the dialog open.
    const Drawing entered = Play(kCorner +
                                 "|TFortiColu|300,0|:focus 5110|:key 5110 ctrl+a|:key 5110 5|:key 5110 0|:key 5110 0|"
                                 ":key 5110 enter|:get 5110|:set 5110 180|:click 1");
    EXPECT_THAT(Gotten(entered.transcript), ElementsAre("[5110] 240"));
    EXPECT_EQ(Count(entered.transcript, "[box] 柱子不能超出墙体(A-C)"), 1);
    EXPECT_THAT(entered.Columns(), ElementsAre(HasCorners(Box(-100, -60, 100, 120))));
}

TEST(ColumnsInMetres, LibraryAndConstructionalColumnsKeepTheirRealSize) {
    const Desk desk;
    WriteMetreDrawing(desk);
    const Drawing d = desk.Play(
        "TWALL|4,0|0,0|0,4|||TFortiColu|0.3,0|:click 1|TFortiColu|3,0|:click 1|TInsColu|:click 5174|:click 1|9,9||",
        "metres.dxf");
    EXPECT_THAT(d.Columns(),
                ElementsAre(HasCorners(Box(-0.12, -0.12, 0.12, 0.12)), HasCorners(Box(2.88, -0.12, 3.12, 0.12)),
                            HasCorners({{8.9, 8.9}, {8.9, 9.5}, {9.1, 9.5}, {9.1, 9.1}, {9.5, 9.1}, {9.5, 8.9}})));
}

TEST(ColumnsInMetres, TheStandardColumnStartsAndChoosesInMetres) {
    const Desk desk;
    WriteMetreDrawing(desk);
    const Drawing d = desk.Play(
        "TInsColu|:get 5071|:items 5071|:items 1065|9,9|:choose 5072 0.8|:choose 1065 2.7|12,9||", "metres.dxf");
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("[5071] 0.6"), HasSubstr("0.35|0.4|"), HasSubstr("|1.2"),
                                    HasSubstr("当前层高|2.7|2.8|")));
    EXPECT_THAT(d.Columns(), ElementsAre(AllOf(HasCorners(Box(8.7, 8.7, 9.3, 9.3)), With("height", 3)),
                                         AllOf(HasCorners(Box(11.7, 8.6, 12.3, 9.4)), With("height", 2.7))));
}

// A corner leg's width typed key by key begins with "0" and "0.": it is refused only if the field is left so.
TEST(ColumnsInMetres, ACornerLegWidthBelowAMetreCanBeTypedKeyByKey) {
    const Desk desk;
    WriteMetreDrawing(desk);
    const Drawing d = desk.Play(
        "TWALL|4,0|0,0|0,4|||TCornColu|0.3,0|:focus 5141|:key 5141 ctrl+a|:key 5141 0|:key 5141 .|:key 5141 3|"
        ":key 5141 tab|:get 5141|:focus 5144|:key 5144 ctrl+a|:key 5144 0|:key 5144 tab|:get 5144|:click 1",
        "metres.dxf");
    EXPECT_THAT(Gotten(d.transcript), ElementsAre("[5141] 0.3", "[5144] 0.24"));
    EXPECT_EQ(Count(d.transcript, "[box] 输入数据不合理,请重新输入！"), 1);
    ASSERT_THAT(d.Columns(), SizeIs(1));

    // Enter leaves the field too; the refused width keeps the dialog open, and OK then takes the width put back.
    const Drawing entered = desk.Play(
        "TWALL|4,0|0,0|0,4|||TCornColu|0.3,0|:focus 5141|:key 5141 ctrl+a|:key 5141 0|:key 5141 enter|:get 5141|"
        ":click 1",
        "metres.dxf");
    EXPECT_THAT(Gotten(entered.transcript), ElementsAre("[5141] 0.24"));
    EXPECT_EQ(Count(entered.transcript, "[box] 输入数据不合理,请重新输入！"), 1);
    ASSERT_THAT(entered.Columns(), SizeIs(1));
    EXPECT_THAT(entered.Columns()[0]["outline"].Items(), Contains(IsPoint(0.12, 0.5)));
}

// The drawing shows lengths to no decimal places, which would make 0.45 a 0 and a floor height of 2.85 a 3.
TEST(ColumnsInMetres, LengthsAreShownToTheMillimetreWhateverTheUnitPrecision) {
    const Desk desk;
    WriteMetreDrawing(desk, {.floorHeight = 2.85});
    const Drawing d = desk.Play(
        "TInsColu|:set 5072 0.45|9,9||:edit 9,9|:get 5071|:get 5072|:get 1065|:set 1065 2.5|:click 1", "metres.dxf");
    EXPECT_THAT(Gotten(d.transcript), ElementsAre("[5071] 0.600", "[5072] 0.450", "[1065] 2.850"));
    EXPECT_THAT(d.Columns(), ElementsAre(AllOf(HasCorners(Box(8.7, 8.775, 9.3, 9.225)), With("height", 2.5))));
}

TEST(ColumnsInMetres, TurningKeepsTheOffsetsToTheMillimetre) {
    const Desk desk;
    WriteMetreDrawing(desk);
    const Drawing d = desk.Play("TInsColu|:set 1082 0.125|:set 1083 0.035|A|:get 1082|:get 1083|9,9||", "metres.dxf");
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("[1082] -0.03500\n"), HasSubstr("[1083] 0.12500\n")));
    EXPECT_THAT(d.Columns(), ElementsAre(HasCorners(Box(8.665, 8.825, 9.265, 9.425))));
}

// The dialog's values outlast the drawing; what was typed in one unit keeps its real size in a drawing in the other.
TEST(ColumnsInMetres, RememberedValuesKeepTheirSizeInADrawingOfTheOtherUnit) {
    const Desk desk;
    WriteMetreDrawing(desk);
    AcDbDatabase plain;
    ASSERT_FALSE(WriteDxfFile(plain, CString::FromUtf8(desk.File("millimetres.dxf"))));

    const Drawing typed = desk.Play(
        "TInsColu|:set 5071 0.8|:set 1065 2.9|:set 1082 0.1|9,9||OPEN|:file millimetres.dxf|"
        "TInsColu|:get 5071|:get 5072|:get 1065|:get 1082|9000,9000||",
        "metres.dxf");
    EXPECT_THAT(typed.transcript, AllOf(HasSubstr("[5071] 800\n"), HasSubstr("[5072] 600\n"),
                                        HasSubstr("[1065] 2900\n"), HasSubstr("[1082] 100\n")));
    EXPECT_THAT(typed.Columns(), ElementsAre(AllOf(HasCorners(Box(8700, 8700, 9500, 9300)), With("height", 2900))));

    const Drawing fromLibrary =
        desk.Play("TInsColu|:click 5174|:click 1|0,0||OPEN|:file metres.dxf|TInsColu|9,9||", "millimetres.dxf");
    EXPECT_THAT(fromLibrary.Columns(),
                ElementsAre(AllOf(HasCorners({{8.9, 8.9}, {8.9, 9.5}, {9.1, 9.5}, {9.1, 9.1}, {9.5, 9.1}, {9.5, 8.9}}),
                                  With("height", 3))));
}

}  // namespace
