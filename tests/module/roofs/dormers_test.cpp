#include <cmath>
#include <numbers>

#include "host/db/surfaces.h"
#include "module/roofs/roof_support.h"
#include "support/play_in.h"

using testing::DoubleNear;
using testing::Pair;

namespace {

// A hip roof 12000 by 8000 without eaves: the long slopes rise 3000 over 4000, the ends at 45°.
const std::string kHipRoof = "TRectRoof|:choose 1002 四坡屋顶|:set 5135 0|0,0|12000,0|12000,8000|:esc|";
const std::string kAddDormers = kHipRoof + "TDormer|6000,0||";

Entities Dormers(const Drawing& d) {
    return d.OfType("KYV_DORMER");
}

// The corners of the exploded faces on one layer.
std::vector<std::vector<Point3>> FacesOn(const Drawing& d, const std::string& layer) {
    std::vector<std::vector<Point3>> faces;
    for (const Json& face : d.OfType("3DFACE")) {
        if (face["layer"].Text() != layer) continue;
        std::vector<Point3> corners;
        for (const Json& corner : face["corners"].Items())
            corners.push_back(PointOf(corner));
        faces.push_back(corners);
    }
    return faces;
}

// The z of a face's unit normal, from its first three corners.
double NormalZ(const std::vector<Point3>& f) {
    const double ux = f[1].x - f[0].x, uy = f[1].y - f[0].y, uz = f[1].z - f[0].z;
    const double vx = f[2].x - f[0].x, vy = f[2].y - f[0].y, vz = f[2].z - f[0].z;
    const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
    return nz / std::hypot(nx, ny, nz);
}

// ground.dxf joins a project whose other floor is `floor`.
void JoinProject(const Desk& desk, const std::string& floor) {
    WriteFile(desk.File("house.nqp"), "<Project version='1'><Group name='楼层'><Floor name='" + floor +
                                          "' floors='2' height='3000'/></Group></Project>");
    AcDbDatabase ground;
    const CString path = CString::FromUtf8(desk.File("ground.dxf"));
    ASSERT_FALSE(ReadDxfFile(ground, path));
    GetDwgGlobal(AcDb::kForWrite, &ground)->projectFile = CString::FromUtf8(desk.File("house.nqp"));
    ASSERT_FALSE(WriteDxfFile(ground, path));
}

}  // namespace

TEST(Dormers, EachFaceOfAHipRoofTakesOneFacingUpItsSlope) {
    const Drawing d = Play(kAddDormers + ":click 1|6000,1500|1500,4000|6000,6500|10500,4000|:esc");
    const Entities dormers = Dormers(d);
    ASSERT_THAT(dormers, SizeIs(4));
    const double h = std::sqrt(0.5);
    const std::tuple<double, double, double, double, double, double> expected[] = {{6000, 1500, 1125, 0, 0.8, 0.6},
                                                                                   {1500, 4000, 1500, h, 0, h},
                                                                                   {6000, 6500, 1125, 0, -0.8, 0.6},
                                                                                   {10500, 4000, 1500, -h, 0, h}};
    for (int i = 0; i < 4; ++i) {
        const auto& [x, y, z, dx, dy, dz] = expected[i];
        EXPECT_THAT(dormers[i]["position"], IsPoint(x, y, z)) << i;
        EXPECT_THAT(dormers[i]["direction"], IsPoint(dx, dy, dz)) << i;
    }
}

TEST(Dormers, APointOffTheRoofPlacesNothingAndAsksAgain) {
    const Drawing d = Play(kAddDormers + ":click 1|20000,20000|6000,1500|:esc");
    EXPECT_THAT(d.transcript, HasSubstr("插入点不在屋顶面上或老虎窗参数不对，请重新点取!"));
    EXPECT_THAT(Dormers(d), SizeIs(1));
}

TEST(Dormers, ALevelFaceHasNoSlopeToFace) {
    // A flat roof face beside a face rising to the north: over the flat one a dormer is never placed.
    AcDbDatabase plan;
    auto face = [&plan](std::array<AcGePoint3d, 4> corners) {
        auto made = std::make_unique<AcDbFace>();
        made->corners = corners;
        plan.append(std::move(made));
    };
    face({{{0, 0, 3000}, {5000, 0, 3000}, {5000, 5000, 3000}, {0, 5000, 3000}}});
    face({{{5000, 0, 3000}, {10000, 0, 3000}, {10000, 5000, 5000}, {5000, 5000, 5000}}});
    const Drawing d = PlayIn(plan, "TDormer|0,0|10000,0||:click 1|2500,2500|7500,2500|:move 2500,2500|2500,2600|:esc");
    EXPECT_THAT(d.transcript, HasSubstr("插入点不在屋顶面上或老虎窗参数不对，请重新点取!"));
    ASSERT_THAT(Dormers(d), SizeIs(1));
    EXPECT_THAT(Dormers(d)[0]["position"], IsPoint(7500, 2500, 4000));
}

TEST(Dormers, AFaceSeenEdgeOnInTheUcsTakesNone) {
    // The UCS looks along x: the south slope shows as a line, the west hip does not. Points are typed in the UCS.
    const Drawing d =
        Play(kHipRoof + "UCS|3P|0,0,0|0,1,0|0,0,1|TDormer|0,0,6000||:click 1|1500,0,6000|4000,0,1500|:esc");
    EXPECT_THAT(d.transcript, HasSubstr("插入点不在屋顶面上或老虎窗参数不对，请重新点取!"));
    ASSERT_THAT(Dormers(d), SizeIs(1));
    EXPECT_THAT(Dormers(d)[0]["position"], IsPoint(1500, 4000, 1500));
}

TEST(Dormers, SReopensTheDialogAndLabelsFollowTheWindowSize) {
    const Drawing d = Play(kAddDormers +
                           ":click 1|6000,1500|S|:set 209 1000|:click 1|3000,1500|S|:set 209 1200|"
                           ":click 1|9000,1500|:esc");
    const Entities dormers = Dormers(d);
    ASSERT_THAT(dormers, SizeIs(3));
    EXPECT_THAT(dormers[0], AllOf(With("label", "LHC1209"), With("width", 1200)));
    EXPECT_THAT(dormers[1], AllOf(With("label", "LHC1009"), With("width", 1000)));
    EXPECT_THAT(dormers[2], AllOf(With("label", "LHC1209"), With("width", 1200)));
    // Labels are lettered like the labels of openings.
    for (const Json& dormer : dormers)
        EXPECT_THAT(dormer, AllOf(With("labelLayer", "WINDOW_TEXT"), With("labelStyle", "_KYV_WINDOW")));
}

TEST(Dormers, NumberedInSequenceAWindowOfAKnownSizeTakesItsLabel) {
    const Drawing d = Play("TSetWinLab|:click 5505|:click 1|" + kAddDormers +
                           ":click 1|6000,1500|3000,1500|S|:set 209 1000|:click 1|9000,1500|S|:set 209 1200|:click 1|"
                           "4500,1500|:esc");
    const Entities dormers = Dormers(d);
    ASSERT_THAT(dormers, SizeIs(4));
    const char* labels[] = {"LHC1", "LHC1", "LHC2", "LHC1"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(dormers[i]["label"], labels[i]) << i;
}

TEST(DormerDialog, HeightsFollowTheGradeAndTheWindowMustFit) {
    // A triangular dormer 1200 wide at a grade of 0.5 rises 300, 200 under its board; a window 600 wide gets half.
    const Drawing d = Play(kAddDormers +
                           ":set 209 600|:choose 200 三角坡|:set 206 1200|:set 201 0.5|:get 202|:get 207|"
                           ":get 210|:choose 200 双坡|:set 207 1500|:set 209 1000|:click 1|"
                           ":set 209 960|:click 1|6000,1500|:esc");
    EXPECT_THAT(Gotten(d.transcript), ElementsAre("[202] 300", "[207] 300", "[210] 100"));
    EXPECT_THAT(d.transcript, HasSubstr("[box] 窗的宽度不能大于内墙的宽度！"));
    ASSERT_THAT(Dormers(d), SizeIs(1));
    EXPECT_EQ(Dormers(d)[0]["width"], 960);
}

// Each type opens the sizes it uses; without a window in the front wall its window's sizes close too.
TEST(DormerDialog, EachTypeOpensItsOwnSizes) {
    const std::string walls = "203 204 205 206 207 208 ";
    const std::tuple<const char*, std::string, std::string> types[] = {
        {"三角坡", "201 203 205 206 208 ", ""}, {"双坡", "201 " + walls, "209 210 "},
        {"三坡", "201 " + walls, "209 210 "},   {"梯形坡", "201 202 " + walls, "209 210 "},
        {"平顶窗", walls, "209 210 "},
    };
    for (const auto& [type, sizes, window] : types) {
        const Drawing d = Play(kAddDormers + ":choose 200 " + type + "|:fields|:check 223 off|:fields|:click 2");
        EXPECT_THAT(d.transcript, HasSubstr("[fields] 5054 modal 1118 " + sizes + window + "211")) << type;
        EXPECT_THAT(d.transcript, HasSubstr("[fields] 5054 modal 1118 " + sizes + "211")) << type;
    }
}

// What is typed into a size key by key keeps only a signed decimal number.
TEST(DormerDialog, SizesTakeOnlyANumberAsItIsTyped) {
    const auto typed = [](int id, const std::string& keys) {
        std::string script = ":set " + std::to_string(id) + " \"\"|";
        for (const char key : keys)
            script += ":key " + std::to_string(id) + " " + key + "|";
        return script + ":get " + std::to_string(id) + "|";
    };
    const Drawing d = Play(kAddDormers + typed(201, "0.5x") + typed(206, "x-5") + typed(209, "1,200") +
                           typed(210, "1.2e-3.-") + ":esc");
    EXPECT_THAT(Gotten(d.transcript), ElementsAre("[201] 0.5", "[206] -5", "[209] 1200", "[210] 1.2e-3"));
}

TEST(DormerEditor, ChangesTheWindowAndRefusesAnUnbuildableDormer) {
    const std::string placed = kAddDormers + ":click 1|6000,1500|:esc|:edit 6000,1000|";
    const Drawing changed = Play(placed + ":set 209 800|:set 210 600|:click 1");
    ASSERT_THAT(Dormers(changed), SizeIs(1));
    EXPECT_THAT(Dormers(changed)[0], AllOf(With("width", 800), With("height", 600), With("label", "LHC0806")));
    // Walls without a thickness make no dormer.
    const Drawing refused = Play(placed + ":set 208 0|:click 1");
    EXPECT_THAT(refused.transcript, HasSubstr("[box] 老虎窗参数不对！"));
    EXPECT_EQ(Dormers(refused)[0]["wallThickness"], 120);
}

// A size that is no number, or too large for a dormer, is refused on OK with the size the editor opened with.
TEST(DormerEditor, ASizeThatIsNoNumberOrTooLargeIsRefusedWithTheOldOne) {
    std::string script = kAddDormers + ":click 1|6000,1500|:esc|:edit 6000,1000|";
    for (const char* value : {"1e12", "1e308", "abc", "-2e6"})
        // A number beyond the bound of every number is refused as the field is left, before OK.
        script += std::string(":set 206 ") + value + (std::string_view(value).starts_with("1e") ? "|" : "|:click 1|") +
                  ":get 206|";
    const Drawing d = Play(script + ":click 2");
    EXPECT_THAT(Gotten(d.transcript), ElementsAre("[206] 1500", "[206] 1500", "[206] 1500", "[206] 1500"));
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("[box] 数值太大！"), HasSubstr("[box] 请输入≥0的数值！")));
    ASSERT_THAT(Dormers(d), SizeIs(1));
    EXPECT_EQ(Dormers(d)[0]["wallWidth"], 1500);
}

TEST(Dormers, EachPieceIsDrawnOnItsLayer) {
    // A gable dormer 1500 wide on the south slope, its window 1200 wide in the middle of the front.
    const Drawing d = Play(kAddDormers +
                           ":set 212 CEILING|:set 213 BOARD|:set 215 GLASS|:set 216 FRAME|:click 1|6000,1500|:esc|"
                           "VPOINT|-1,-1,1|EXPLODE|L||");
    const auto ceiling = FacesOn(d, "CEILING"), boards = FacesOn(d, "BOARD"), frame = FacesOn(d, "FRAME");
    ASSERT_THAT(ceiling, Not(IsEmpty()));
    ASSERT_THAT(boards, Not(IsEmpty()));
    ASSERT_THAT(frame, Not(IsEmpty()));
    // The roof's underside looks down, its boards stand upright along its edges.
    for (const auto& face : ceiling)
        EXPECT_LT(NormalZ(face), -0.5);
    for (const auto& face : boards)
        EXPECT_NEAR(NormalZ(face), 0, 1e-6);
    // The frame fills the window's opening round the glass, which stays 50 inside it.
    auto across = [](const std::vector<std::vector<Point3>>& faces) {
        double low = 1e300, high = -1e300;
        for (const auto& face : faces)
            for (const Point3& p : face) {
                low = std::min(low, p.x);
                high = std::max(high, p.x);
            }
        return std::pair{low, high};
    };
    EXPECT_THAT(across(frame), Pair(DoubleNear(5400, 1e-6), DoubleNear(6600, 1e-6)));
    EXPECT_THAT(across(FacesOn(d, "GLASS")), Pair(DoubleNear(5450, 1e-6), DoubleNear(6550, 1e-6)));
}

TEST(DormerDialog, LabelsOfDormersOnOtherFloorsAreOfferedWithTheirWindows) {
    const Desk desk;
    desk.Play(kAddDormers + ":set 1118 TD1|:set 209 1000|:set 210 800|:click 1|6000,1500|:esc|SAVEAS|:file upper.dxf|");
    desk.Play("SAVEAS|:file ground.dxf|");
    JoinProject(desk, "upper.dxf");
    const Drawing d =
        desk.Play(kAddDormers + ":choose 1118 TD1|:get 209|:get 210|:click 1|6000,1500|:esc", "ground.dxf");
    EXPECT_THAT(Gotten(d.transcript), ElementsAre("[209] 1000", "[210] 800"));
    ASSERT_THAT(Dormers(d), SizeIs(1));
    EXPECT_THAT(Dormers(d)[0], AllOf(With("label", "TD1"), With("width", 1000), With("height", 800)));
}

TEST(DormerDialog, TheLastLabelIsRememberedAndChoosingALabelCopiesOnlyItsWindow) {
    const Drawing d = Play(kAddDormers +
                           ":set 1118 TD1|:set 209 1000|:click 1|6000,1500|:esc|TDormer|6000,0||:get 1118|"
                           ":choose 1118 自动编号|:get 209|:get 1118|:choose 1118 TD1|:get 209|:get 210|:click 2|"
                           ":edit 6000,1000|:get 1118|:click 2");
    // The next run opens with the label last placed; choosing the automatic one leaves the window as it was.
    EXPECT_THAT(Gotten(d.transcript),
                ElementsAre("[1118] TD1", "[209] 1200", "[1118] 自动编号", "[209] 1000", "[210] 900", "[1118] TD1"));
}

TEST(DormerDialog, AFloorDrawingOfTheProjectThatIsMissingAddsNoLabels) {
    const Desk desk;
    desk.Play("SAVEAS|:file ground.dxf|");
    JoinProject(desk, "gone.dxf");
    const Drawing d = desk.Play(kAddDormers + ":click 1|6000,1500|:esc", "ground.dxf");
    ASSERT_THAT(Dormers(d), SizeIs(1));
    EXPECT_EQ(Dormers(d)[0]["label"], "LHC1209");
}

TEST(Dormers, InAMetreDrawingTheDefaultsAreInMetres) {
    // The dialog shows its sizes to LUPREC places.
    const Desk desk;
    WriteMetreDrawing(desk);
    const Drawing d = desk.Play(
        "LUPREC|3|TRectRoof|:choose 1002 四坡屋顶|:set 5135 0|0,0|12,0|12,8|:esc|TDormer|6,0||:click 1|6,1.5|:esc",
        "metres.dxf");
    ASSERT_THAT(Dormers(d), SizeIs(1));
    EXPECT_THAT(Dormers(d)[0], AllOf(With("wallWidth", 1.5), With("width", 1.2), With("label", "LHC1209")));
}

TEST(Dormers, WithNoDecimalPlacesAMetreDrawingKeepsItsSizesAndAMillimetreOneShowsWholeNumbers) {
    const Desk desk;
    WriteMetreDrawing(desk);
    const Drawing metres = desk.Play(
        "LUPREC|0|TRectRoof|:choose 1002 四坡屋顶|:set 5135 0|0,0|12,0|12,8|:esc|TDormer|6,0||:get 203|:get 208|"
        ":click 1|6,1.5|:esc",
        "metres.dxf");
    EXPECT_THAT(Gotten(metres.transcript), ElementsAre("[203] 0.100", "[208] 0.120"));
    ASSERT_THAT(Dormers(metres), SizeIs(1));
    EXPECT_THAT(Dormers(metres)[0],
                AllOf(With("slopeThickness", 0.1), With("wallThickness", 0.12), With("width", 1.2)));

    const Drawing millimetres = Play("LUPREC|0|" + kAddDormers + ":get 203|:get 208|:click 1|6000,1500|:esc");
    EXPECT_THAT(Gotten(millimetres.transcript), ElementsAre("[203] 100", "[208] 120"));
    ASSERT_THAT(Dormers(millimetres), SizeIs(1));
}

TEST(Dormers, ATriangularDormersWindowStandsInsideItsFrontWallUnderTheBoard) {
    // 1500 wide at a grade of 0.5 the front rises 375, its wall 275 under the board; the window 1200 wide gets the
    // wall's triangle scaled to its width. A board as thick as the rise leaves no room and is refused.
    const Drawing d = Play(kAddDormers +
                           ":choose 200 三角坡|:set 203 400|:click 1|:set 203 100|:get 202|:get 207|:get 210|"
                           ":set 216 FRAME|:click 1|6000,1500|:esc|VPOINT|0,-1,0.3|EXPLODE|L||");
    EXPECT_THAT(d.transcript, HasSubstr("[box] 窗的高度不能大于墙的高度！"));
    EXPECT_THAT(Gotten(d.transcript), ElementsAre("[202] 375", "[207] 375", "[210] 220"));
    // The frame's corners lie inside the front wall's triangle, whose foot is the base point at z = 1125.
    const auto frame = FacesOn(d, "FRAME");
    ASSERT_THAT(frame, Not(IsEmpty()));
    double apex = 0;
    for (const auto& face : frame)
        for (const Point3& p : face) {
            const double z = p.z - 1125;
            EXPECT_GE(z, -1e-6) << p.x;
            EXPECT_LE(z, 275 * (1 - std::abs(p.x - 6000) / 750) + 1e-6) << p.x << " " << z;
            apex = std::max(apex, z);
        }
    EXPECT_NEAR(apex, (275 + 220) / 2.0, 1e-6);
}

TEST(Dormers, ATriangularDormerChosenWithTheDefaultsIsPlacedWithHeightsUnderItsSlopes) {
    const Drawing d = Play(kAddDormers + ":choose 200 三角坡|:get 202|:get 207|:get 210|:click 1|6000,1500|:esc");
    EXPECT_THAT(Gotten(d.transcript), ElementsAre("[202] 375", "[207] 375", "[210] 220"));
    ASSERT_THAT(Dormers(d), SizeIs(1));
    EXPECT_THAT(Dormers(d)[0], AllOf(With("dormerType", 0), With("slopeHeight", 375), With("height", 220)));
}

TEST(Dormers, LabelsReadFromTheBottomOrTheRightOnEveryFace) {
    // South, west, north and east faces: each label stays below its dormer's front, turned to read upright.
    const Drawing d = Play(kAddDormers + ":click 1|6000,1500|1500,4000|6000,6500|10500,4000|:esc|EXPLODE|ALL||");
    const Entities texts = d.OfType("TEXT");
    ASSERT_THAT(texts, SizeIs(4));
    const double pi = std::numbers::pi;
    const double rotations[] = {0, pi / 2, 0, pi / 2};
    for (int i = 0; i < 4; ++i) {
        EXPECT_THAT(texts[i], With("text", "LHC1209")) << i;
        EXPECT_NEAR(std::remainder(texts[i]["rotation"].Number() - rotations[i], 2 * pi), 0, 1e-9) << i;
    }
    const Point3 south = PointOf(texts[0]["position"]), west = PointOf(texts[1]["position"]);
    const Point3 north = PointOf(texts[2]["position"]), east = PointOf(texts[3]["position"]);
    EXPECT_LT(south.y, 1300);
    EXPECT_LT(west.x, 1300);
    EXPECT_GT(north.y, 6700);
    EXPECT_GT(east.x, 10700);
}
