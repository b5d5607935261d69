// Aprons round buildings, along drawn paths and along polylines; their platforms, the roof line and the
// height-difference slab; 3D aprons from apron lines; and the apron's editor.
#include "module/roofs/roof_support.h"
#include "package/entities/accessories/balcony.h"
#include "package/entities/columns/column.h"
#include "package/entities/walls/wall.h"
#include "support/metre_drawing.h"
#include "support/play_in.h"

namespace {

const std::string kRectangle = PolylineScript({{0, 0}, {10000, 0}, {10000, 8000}, {0, 8000}});
const std::string kBuilding = "TWALL|0,0|12000,0|12000,8000|0,8000|C||";
const std::string kAllWalls = "-1000,-1000|13000,9000||";
const std::string kFromPath = "TOUTLNA|:click 40192|";

Entities Aprons(const Drawing& d) {
    return d.OfType("KYV_APRON");
}

Entities Slabs(const Drawing& d) {
    return d.OfType("KYV_SLAB");
}

// A metre drawing, whose record holds a height difference of 0.45 m.
AcDbDatabase& MetrePlan(AcDbDatabase& plan) {
    MakeMetreDrawing(plan);
    return plan;
}

}  // namespace

TEST(Aprons, AClosedPathGivesThePlatformAndAnApronBelowIt) {
    const Drawing d = Play(kRectangle + kFromPath + "5000,0|:esc|" + "VPOINT|-1,-1,1|EXPLODE|ALL||");
    // Exploded in 3D; the objects themselves are checked below.
    EXPECT_TRUE(HasCornerAt(d, -600, -600, -440));  // the mitred outer corner, 10 above the apron's elevation
    EXPECT_TRUE(HasCornerAt(d, 0, 0, -430));        // the inner edge, 20 above it
    EXPECT_TRUE(HasCornerAt(d, 10000, 8000, 0));    // the platform's top

    const Drawing made = Play(kRectangle + kFromPath + "5000,0|:esc");
    ASSERT_THAT(Aprons(made), SizeIs(1));
    EXPECT_THAT(Aprons(made)[0], AllOf(With("pathZ", -450), With("pathClosed", true), With("inHeight", 20),
                                       With("outHeight", 10), With("widths", Json::Parse("[600, 600, 600, 600]"))));
    EXPECT_THAT(Aprons(made)[0]["path"].Items(),
                UnorderedElementsAre(IsPoint(0, 0), IsPoint(10000, 0), IsPoint(10000, 8000), IsPoint(0, 8000)));
    ASSERT_THAT(Slabs(made), SizeIs(1));
    EXPECT_THAT(Slabs(made)[0],
                AllOf(With("thickness", -450), With("elevation", 0), With("hiddenEdges", Json::Parse("[0, 1, 2, 3]"))));
    // A circle is a closed path too.
    const Drawing circle = Play("CIRCLE|0,0|3000|" + kFromPath + "3000,0|:esc");
    ASSERT_THAT(Aprons(circle), SizeIs(1));
    EXPECT_THAT(Aprons(circle)[0], AllOf(With("pathClosed", true), With("widths", Json::Parse("[600, 600]"))));
    EXPECT_THAT(Slabs(circle), SizeIs(1));
    // An open path makes no platform.
    const Drawing open = Play("PLINE|0,0|10000,0|10000,8000||" + kFromPath + "5000,0|:esc");
    EXPECT_THAT(Aprons(open), SizeIs(1));
    EXPECT_THAT(Slabs(open), IsEmpty());
}

TEST(Aprons, RoundTheOuterFacesOfTheSelectedWalls) {
    const Drawing d = Play(kBuilding + "TOUTLNA|:set 5152 100|" + kAllWalls);
    ASSERT_THAT(Aprons(d), SizeIs(1));
    EXPECT_THAT(Aprons(d)[0]["path"].Items(), UnorderedElementsAre(IsPoint(-220, -220), IsPoint(12220, -220),
                                                                   IsPoint(12220, 8220), IsPoint(-220, 8220)));
    EXPECT_THAT(Slabs(d), SizeIs(1));
    // Inwards past the middle the outline cannot be moved: neither platform nor apron.
    const Drawing refused = Play(kBuilding + "TOUTLNA|:set 5152 -5000|" + kAllWalls);
    EXPECT_THAT(refused.transcript, HasSubstr("给定距离不合适,不能偏移!"));
    EXPECT_THAT(Aprons(refused), IsEmpty());
    EXPECT_THAT(Slabs(refused), IsEmpty());
    // One wall encloses nothing.
    const Drawing lone = Play("TWALL|0,0|12000,0|||TOUTLNA|6000,0||");
    EXPECT_THAT(lone.transcript, HasSubstr("找不到外墙!"));
}

TEST(Aprons, DrawnFreelyTheyCloseWithCOrStayOpenWithEnter) {
    const Drawing closed = Play("TOUTLNA|:click 40191|0,0|5000,0|5000,-3000|0,-3000|C");
    ASSERT_THAT(Aprons(closed), SizeIs(1));
    EXPECT_EQ(Aprons(closed)[0]["pathClosed"], true);
    // The platform runs from the floor down, as in the other modes.
    ASSERT_THAT(Slabs(closed), SizeIs(1));
    EXPECT_THAT(Slabs(closed)[0], AllOf(With("elevation", 0), With("thickness", -450)));

    // Enter keeps the open apron and asks for the next; U takes back a point; an arc bends through its third point.
    const Drawing open = Play("TOUTLNA|:click 40191|0,0|5000,0|7000,0|U|A|5000,-3000|6500,-1500||20000,0|:esc|:esc");
    ASSERT_THAT(Aprons(open), SizeIs(1));
    const Json apron = Aprons(open)[0];
    EXPECT_EQ(apron["pathClosed"], false);
    ASSERT_THAT(apron["path"].Items(), SizeIs(3));
    EXPECT_NEAR(apron["path"][1][2].Number(), -kPi, 1e-9);  // a half circle to the right
    EXPECT_THAT(Slabs(open), IsEmpty());
    // The apron begun at 20000,0 never got a second point and is gone.

    // A point on the last one is asked again, also as the second point, which once drew an apron of no edge.
    const Drawing repeated = Play("TOUTLNA|:click 40191|0,0|0,0|5000,0|5000,0|5000,3000||:esc|:esc");
    ASSERT_THAT(Aprons(repeated), SizeIs(1));
    EXPECT_THAT(Aprons(repeated)[0]["path"].Items(), ElementsAre(IsPoint(0, 0), IsPoint(5000, 0), IsPoint(5000, 3000)));
}

TEST(Aprons, AModeButtonInterruptsThePromptWithoutEndingTheCommand) {
    const Drawing d = Play("TOUTLNA|:click 40190|:click 40191|:click 40192|:click 40191|:esc");
    EXPECT_THAT(d.transcript, HasSubstr("请选择作为散水路径的多段线或圆<退出>:"));
    const std::string prompts = d.transcript.substr(d.transcript.find("TOUTLNA"));
    // Search (clicking it again does nothing), drawing, path, drawing; then Esc ends.
    EXPECT_THAT(prompts, HasSubstr("请点取散水起点<退出>:*取消*\n请选择作为散水路径"));
    EXPECT_THAT(prompts, HasSubstr("请选择作为散水路径的多段线或圆<退出>:*取消*\n请点取散水起点<退出>:*取消*\n命令"));
}

TEST(Aprons, InAMetreDrawingTheDialogShowsMetresAndRemembersMillimetres) {
    AcDbDatabase plan;
    const Drawing d =
        PlayIn(MetrePlan(plan),
               "TOUTLNA|:get 5068|:get 5150|:esc|TOUTLNA|:get 5068|:set 5068 0.8|:esc|TOUTLNA|:get 5068|:esc");
    EXPECT_THAT(Gotten(d.transcript), ElementsAre("[5068] 0.6", "[5150] 0.45", "[5068] 0.6", "[5068] 0.6"));
}

TEST(BuildingLines, TheRoofLineAndTheSlabShareTheStoredHeightDifferenceWithThe3dApron) {
    const Drawing roofLine = Play(kBuilding + "TROFLNA|" + kAllWalls + "0|");
    const Entities lines = roofLine.OfType("LWPOLYLINE");
    ASSERT_THAT(lines, SizeIs(1));
    EXPECT_THAT(lines[0], HasCorners({{-120, -120}, {12120, -120}, {12120, 8120}, {-120, 8120}}));

    // 300 typed as the slab's height difference is what TOutl3d offers next.
    const Drawing d = Play(kBuilding + "TELEVDIFF|" + kAllWalls + "100|300|TOUTL3D|||");
    ASSERT_THAT(Slabs(d), SizeIs(1));
    EXPECT_THAT(Slabs(d)[0],
                AllOf(With("thickness", -300), HasCorners({{-220, -220}, {12220, -220}, {12220, 8220}, {-220, 8220}})));
    EXPECT_THAT(d.transcript, HasSubstr("室内外高差<300>:"));
    // Esc at the height makes no slab but keeps the offered value.
    const Drawing none = Play(kBuilding + "TELEVDIFF|" + kAllWalls + "|:esc|TOUTL3D|:esc");
    EXPECT_THAT(Slabs(none), IsEmpty());
    EXPECT_THAT(none.transcript, HasSubstr("室内外高差<450>:*取消*"));
}

TEST(BuildingLines, A3dApronLiesBetweenItsLineAndThePickedWallSide) {
    // The line runs 600 below the wall face along +X; the wall is on its left.
    const std::string lines = "PLINE|0,-600|10000,-600||TOUTL3D|||";
    const Drawing d = Play(lines + "5000,-600|5000,0|:esc");
    ASSERT_THAT(Aprons(d), SizeIs(1));
    EXPECT_THAT(Aprons(d)[0], AllOf(With("pathZ", -450), With("widths", Json::Parse("[-600]"))));
    EXPECT_THAT(Aprons(d)[0]["path"].Items(), ElementsAre(IsPoint(0, 0), IsPoint(10000, 0)));
    EXPECT_THAT(d.OfType("LWPOLYLINE"), SizeIs(1));
    // Picked on the other side, the apron lies below the line, and its inner edge 600 further down.
    const Drawing below = Play(lines + "5000,-600|5000,-2000|:esc");
    EXPECT_THAT(Aprons(below)[0]["path"].Items(), ElementsAre(IsPoint(0, -1200), IsPoint(10000, -1200)));
    EXPECT_EQ(Aprons(below)[0]["widths"], Json::Parse("[600]"));
    // Both prompts refuse 0.
    EXPECT_THAT(Play("TOUTL3D|0|:esc").transcript, HasSubstr("散水偏移外墙距离<600>:0"));
    EXPECT_THAT(Aprons(Play("TOUTL3D|0|:esc")), IsEmpty());

    AcDbDatabase plan;
    const Drawing metres = PlayIn(MetrePlan(plan), "PLINE|0,-0.6|10,-0.6||TOUTL3D|||5,-0.6|5,0|:esc");
    ASSERT_THAT(Aprons(metres), SizeIs(1));
    EXPECT_THAT(Aprons(metres)[0],
                AllOf(With("pathZ", -0.45), With("inHeight", 0.02), With("widths", Json::Parse("[-0.6]"))));
}

TEST(ApronEditor, EachOptionChangesItsPart) {
    const std::string apron = kRectangle + "TOUTLNA|:check 5151 off|:click 40192|5000,0|:esc|:edit 5000,-600|";
    // Path: 0,0 → 0,8000 → 10000,8000 → 10000,0, so the bottom edge is the fourth.
    const Drawing d = Play(apron + "W|5000,0|-600|1000||Z|800|A|5000,0||S|0,0|-30||E|-300||");
    ASSERT_THAT(Aprons(d), SizeIs(1));
    const Json edited = Aprons(d)[0];
    EXPECT_THAT(d.transcript, HasSubstr("请输入正确!"));
    // Z set all widths, then A split the bottom edge: the new half takes the first edge's width.
    EXPECT_EQ(edited["widths"], Json::Parse("[800, 800, 800, 800, 800]"));
    EXPECT_THAT(edited["path"].Items(), SizeIs(5));
    EXPECT_NEAR(edited["path"][0][2].Number(), -kPi / 6, 1e-12);
    EXPECT_EQ(edited["pathZ"], -300);

    // Widths that differ: Z offers the remembered 600; A gives the new edge the first edge's width; D takes it out.
    const Drawing split = Play(apron + "W|5000,0|1000||Z|:esc|A|5000,0||:dump split.json|D|5000,0||");
    EXPECT_THAT(split.transcript, HasSubstr("输入新宽度<600>:"));
    EXPECT_EQ(Aprons(split)[0]["widths"], Json::Parse("[600, 600, 600, 1000]"));
    EXPECT_THAT(Aprons(split)[0]["path"].Items(), SizeIs(4));
    // A picked beside the first edge puts the vertex on it: the half that leaves it takes the first edge's width and
    // the bottom edge keeps its own.
    const Drawing beside = Play(apron + "W|5000,0|1000||A|-300,4000||");
    EXPECT_THAT(Aprons(beside)[0]["path"].Items(), Contains(IsPoint(0, 4000)));
    EXPECT_EQ(Aprons(beside)[0]["widths"], Json::Parse("[600, 600, 600, 600, 1000]"));
    // In an upright UCS vertices can be neither added nor removed; the widths can still be changed.
    const Drawing upright = Play(kRectangle +
                                 "TOUTLNA|:check 5151 off|:click 40192|5000,0|:esc|UCS|3P|0,0,0|1,0,0|0,0,1|"
                                 ":edit 5000,0|A|D|Z|700||");
    EXPECT_THAT(upright.transcript, HasSubstr("D\n当前构造平面与对象的构造平面不一致!"));
    EXPECT_THAT(upright.transcript, HasSubstr("A\n当前构造平面与对象的构造平面不一致!"));
    EXPECT_EQ(Aprons(upright)[0]["widths"], Json::Parse("[700, 700, 700, 700]"));
    // In a metre drawing Z offers the remembered width in metres, not the first edge's, once the widths differ; W and
    // Z offer widths to the millimetre, though LUPREC is 0.
    AcDbDatabase plan;
    const Drawing metres = PlayIn(MetrePlan(plan),
                                  "PLINE|0,0|10,0|10,8|0,8|C|TOUTLNA|:check 5151 off|:click 40192|"
                                  "5,0|:esc|:edit 5,-0.6|W|0,4|1||Z|||");
    EXPECT_THAT(metres.transcript, HasSubstr("输入新宽度<0.600>:1\n"));
    EXPECT_THAT(metres.transcript, HasSubstr("输入新宽度<0.600>:\n"));
    // A pick on nothing is refused; Enter at the options ends the editor.
    EXPECT_THAT(Play(apron + "D|5000,4000|||").transcript, HasSubstr("请正确点取!"));
}

TEST(Aprons, RoundColumnsAndBalconiesWhenAsked) {
    const auto box = [](double x1, double y1, double x2, double y2) {
        return TGGePoly2D({{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}});
    };
    const auto plan = [&](AcDbDatabase& drawing) {
        for (const TGGeCurveSegment& side : box(0, 0, 12000, 8000).Segments())
            drawing.append(std::make_unique<TDbWall>(side));
        auto column = std::make_unique<TDbColumn>();
        column->SetLocation({0, 0});
        column->SetOutlinePoly(box(-300, -300, 300, 300));
        drawing.append(std::move(column));
        auto balcony = std::make_unique<TDbBalcony>();
        balcony->SetOutline(box(4000, -1500, 7000, -120));
        drawing.append(std::move(balcony));
    };
    AcDbDatabase both;
    plan(both);
    const Drawing d = PlayIn(both, "TOUTLNA|:check 5151 off|-2000,-2000|13000,9000||");
    ASSERT_THAT(Aprons(d), SizeIs(1));
    const Json path = Aprons(d)[0]["path"];
    EXPECT_THAT(path.Items(), Contains(IsPoint(-300, -300)));
    EXPECT_THAT(path.Items(), Contains(IsPoint(4000, -1500)));
    EXPECT_THAT(path.Items(), Contains(IsPoint(12120, 8120)));

    AcDbDatabase bare;
    plan(bare);
    const Drawing plain =
        PlayIn(bare, "TOUTLNA|:check 5151 off|:check 5153 off|:check 5154 off|-2000,-2000|13000,9000||");
    ASSERT_THAT(Aprons(plain), SizeIs(1));
    EXPECT_THAT(Aprons(plain)[0]["path"].Items(), UnorderedElementsAre(IsPoint(-120, -120), IsPoint(12120, -120),
                                                                       IsPoint(12120, 8120), IsPoint(-120, 8120)));
}

TEST(BuildingLines, InAMetreDrawingTheSlabsHeightDifferenceIsStoredAsTyped) {
    AcDbDatabase plan;
    MetrePlan(plan);
    for (const TGGeCurveSegment& side : TGGePoly2D({{0, 0}, {12, 0}, {12, 8}, {0, 8}}).Segments()) {
        auto wall = std::make_unique<TDbWall>(side);
        wall->SetWidth(0, 0.12);
        wall->SetWidth(1, 0.12);
        plan.append(std::move(wall));
    }
    // 0.3 m typed at the slab is what TOutl3d then lays its apron below. The roof line is offered 0.6 m, not 600.
    const Drawing d =
        PlayIn(plan, "TROFLNA|-1,-1|13,9|||TELEVDIFF|-1,-1|13,9||0|0.3|PLINE|0,-1|10,-1||TOUTL3D|||5,-1|5,0|:esc");
    // Offered to the millimetre, though LUPREC is 0.
    EXPECT_THAT(d.transcript, HasSubstr("偏移外皮距离<0.600>:"));
    EXPECT_THAT(d.transcript, HasSubstr("室内外高差<0.450>:0.3"));
    EXPECT_THAT(d.transcript, HasSubstr("散水偏移外墙距离<0.600>:\n室内外高差<0.300>:"));
    ASSERT_THAT(d.OfType("LWPOLYLINE"), SizeIs(2));
    EXPECT_THAT(d.OfType("LWPOLYLINE")[0], HasCorners({{-0.72, -0.72}, {12.72, -0.72}, {12.72, 8.72}, {-0.72, 8.72}}));
    ASSERT_THAT(Slabs(d), SizeIs(1));
    EXPECT_EQ(Slabs(d)[0]["thickness"], -0.3);
    ASSERT_THAT(Aprons(d), SizeIs(1));
    EXPECT_EQ(Aprons(d)[0]["pathZ"], -0.3);
}
