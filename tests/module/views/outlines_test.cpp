// TElevOutline, TSeOutline, TCurvePoly, TBlockPoly, TClip and TPoly2Face.
#include "module/views/outlines.h"
#include "host/db/block_reference.h"
#include "module/views/commands.h"
#include "support/editor_fixture.h"
#include "support/play_in.h"

namespace {

// A façade with a stepped roof line and a window, drawn from either bottom corner.
std::string Facade(bool fromLeft) {
    // Both paths run counter-clockwise through the same six corners, but the bottom edge differs:
    // started at the left it is the first segment drawn, started at the right it is the one that C
    // closes.
    const std::string outline = fromLeft ? "PLINE|0,0|12000,0|12000,6000|6000,6000|6000,9000|0,9000|C|"
                                         : "PLINE|12000,0|12000,6000|6000,6000|6000,9000|0,9000|0,0|C|";
    return outline + "LINE|2000,1000|4000,1000|4000,3000|2000,3000|C|";
}
// A crossing window with 100 to spare around the façade; the empty answer at its end finishes the
// selection.
const std::string kAll = "C|-100,-100|12100,9100||";

std::vector<std::pair<double, double>> Corners(const Json& polyline) {
    std::vector<std::pair<double, double>> corners;
    for (const Json& vertex : polyline["vertices"].Items())
        corners.emplace_back(vertex["x"].Number(), vertex["y"].Number());
    return corners;
}

using Corner = std::pair<double, double>;

}  // namespace

TEST(Outlines, TheElevationOutlineIsOpenAtTheBottomWhicheverWayItWasDrawn) {
    for (const bool fromLeft : {true, false}) {
        // The command runs twice: the first is answered with a width of 50, the second only with
        // Enter, which is how the kept width gets tested.
        const Drawing d = Play(Facade(fromLeft) + "TElevOutline|" + kAll + "50|TElevOutline|" + kAll + "|");
        const Entities made = d.OfType("LWPOLYLINE");
        // made[0] is the façade as drawn, made[1] and made[2] are the outlines of the two runs.
        // The window consists of LINE entities and so is not counted.
        ASSERT_THAT(made, SizeIs(3));
        EXPECT_THAT(made[1], With("closed", 0));
        // The order is checked as well: from the left foot over the roof to the right foot,
        // whichever way the façade was drawn. The missing segment is the one from 12000,0 back to
        // 0,0.
        EXPECT_THAT(Corners(made[1]), ElementsAre(Corner(0, 0), Corner(0, 9000), Corner(6000, 9000), Corner(6000, 6000),
                                                  Corner(12000, 6000), Corner(12000, 0)));
        EXPECT_EQ(made[1]["vertices"].Items()[0]["startWidth"].Number(), 50);
        // Enter keeps the width shown.
        EXPECT_THAT(d.transcript, HasSubstr("请输入轮廓线宽度(按模型空间的尺寸)<50>: \n成功的生成了轮廓线!"));
        EXPECT_EQ(made[2]["vertices"].Items()[0]["startWidth"].Number(), 50);
    }
}

TEST(Outlines, ALowestLevelOfOneOrThreeNodesLeavesTheOutlineClosed) {
    // Only one node lies at y = 0, so there is no bottom edge to take out.
    const TGGePoly2D pointed({{0, 0}, {1000, 1000}, {-1000, 1000}});
    EXPECT_TRUE(ElevationOutline(pointed).IsClosed());
    // Three nodes lie at y = 0, at x = 0, 500 and 1000, which is no longer a single bottom edge.
    const TGGePoly2D threeLow({{0, 0}, {500, 0}, {1000, 0}, {1000, 1000}, {0, 1000}});
    EXPECT_TRUE(ElevationOutline(threeLow).IsClosed());
    // The two lowest nodes are the first and the last, so the bottom edge is the closing segment.
    // Opening the outline there still leaves all 4 nodes.
    const TGGePoly2D closing({{1000, 0}, {1000, 1000}, {0, 1000}, {0, 0}});
    const TGGePoly2D open = ElevationOutline(closing);
    EXPECT_FALSE(open.IsClosed());
    EXPECT_EQ(open.Length(), 4);
}

TEST(Outlines, RegionPicksInsideAroundAnIslandAndOutside) {
    // The first pick lies in the window (2000 to 4000 by 1000 to 3000), the second in the façade
    // beside it, the third outside both. Each adds one polyline to the façade's own, hence 4.
    const Drawing d = Play(Facade(true) + "TSeOutline|" + kAll + "3000,2000|1000,500|20000,0||");
    const Entities made = d.OfType("LWPOLYLINE");
    ASSERT_THAT(made, SizeIs(4));
    EXPECT_THAT(Corners(made[1]),
                UnorderedElementsAre(Corner(2000, 1000), Corner(2000, 3000), Corner(4000, 3000), Corner(4000, 1000)));
    // Around the window and outside everything, the façade's outline.
    EXPECT_THAT(Corners(made[2]), SizeIs(6));
    EXPECT_THAT(Corners(made[3]), SizeIs(6));
    EXPECT_THAT(d.transcript, HasSubstr("成功生成轮廓，接着点取生成其他轮廓!"));
    // A single line encloses nothing, so the command has only its message to give.
    const Drawing none = Play("LINE|0,0|1000,0||TSeOutline|500,0||");
    EXPECT_THAT(none.transcript, HasSubstr("对不起, 找不出轮廓线!"));
}

TEST(Outlines, BoundariesAreOfferedWithTheLastAnswerAsDefault) {
    // Two free squares: yes to the first, then Enter takes yes again.
    const Drawing d = Play(
        "LINE|0,0|1000,0|1000,1000|0,1000|C|LINE|3000,0|3500,0|3500,500|3000,500|C|"
        "TCurvePoly|C|-100,-100|4000,1100||Y||");
    EXPECT_THAT(d.OfType("LWPOLYLINE"), SizeIs(2));
    // After N the second square is offered with N as default, so Enter declines it too. The
    // squares are drawn as lines, so a polyline could only come from the command.
    const Drawing no = Play(
        "LINE|0,0|1000,0|1000,1000|0,1000|C|LINE|3000,0|3500,0|3500,500|3000,500|C|"
        "TCurvePoly|C|-100,-100|4000,1100||N||");
    EXPECT_THAT(no.OfType("LWPOLYLINE"), IsEmpty());
    EXPECT_THAT(no.transcript, HasSubstr("是否生成pline?[是(Y)/否(N)]<N>"));
}

TEST(Outlines, ClippingKeepsWhatLiesInside) {
    // The long line is cut to 0..1000 and the short one lies inside whole. The arc of radius 1500
    // misses the square entirely: even the corner 1000,1000 is only about 1414 from its centre.
    const Drawing d = Play(
        "LINE|-1000,500|2000,500||ARC|C|0,0|1500,0|0,1500|LINE|200,200|400,200||"
        "TClip|C|-2000,-100|3000,2000||0,0|1000,0|1000,1000|0,1000||");
    EXPECT_THAT(d.OfType("LINE"), UnorderedElementsAre(Runs(0, 500, 1000, 500), Runs(200, 200, 400, 200)));
    EXPECT_THAT(d.OfType("ARC"), IsEmpty());
}

TEST_F(Editor, AClippedReferenceLeavesItsPiecesInside) {
    // The block's line runs from 0 to 3000 and is inserted at -1000,800, so in the drawing it
    // spans -1000 to 2000 at y = 800. Only 0 to 1000 of it is inside the boundary.
    AcDbDatabase plan;
    EntityList contents;
    contents.push_back(std::make_unique<AcDbLine>(AcGePoint3d(0, 0), AcGePoint3d(3000, 0)));
    plan.append(
        std::make_unique<AcDbBlockReference>(AcGePoint3d(-1000, 800), plan.addBlock(L"B", std::move(contents))));
    // The boundary is a picked closed polyline.
    plan.append(std::make_unique<AcDbPolyline>(TGGePoly2D({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}})));
    const Drawing d = PlayIn(plan, "TClip|500,800||S|1000,500|");
    EXPECT_THAT(d.OfType("INSERT"), IsEmpty());
    EXPECT_THAT(d.OfType("LINE"), ElementsAre(Runs(0, 800, 1000, 800)));
}

TEST(Outlines, ArcsStayArcsWhenClipped) {
    // The arc crosses x = 1000 at y = √(1500² − 1000²), about 1118. The piece from there to 0,1500
    // stays, and its unchanged radius shows that it was not broken into chords.
    const Drawing d = Play("ARC|C|0,0|1500,0|0,1500|TClip|1500,0||0,0|1000,0|1000,2000|0,2000||");
    ASSERT_THAT(d.OfType("ARC"), SizeIs(1));
    EXPECT_EQ(d.OfType("ARC")[0]["radius"].Number(), 1500);
}

TEST(Outlines, AClosedPolylineBecomesOneMesh) {
    // The outline is an L with an inward corner at 1000,1000, so the single mesh has to cope with
    // a concave shape.
    const Drawing d = Play("PLINE|0,0|2000,0|2000,1000|1000,1000|1000,2000|0,2000|C|TPoly2Face|0,500|");
    EXPECT_THAT(d.transcript, HasSubstr("成功的转成面!"));
    EXPECT_THAT(d.OfType("POLYLINE"), SizeIs(1));
}

TEST(Outlines, TheMeshFollowsAnArcWithinTheCurveSettingInMillimetresAndInMetres) {
    // A half circle of radius 1000 on a rectangle: 36 chords lie within 1 mm of it.
    const std::string shape = "PLINE|0,0|2000,0|2000,1000|A|0,1000|L|C|";
    // The second case turns the drawing into metres before the command, so the pick on the bottom
    // edge moves from 1000,0 to 1,0. The tolerance must shrink along with it, or the half circle
    // would get far fewer chords.
    for (const auto& [units, pick] : {std::pair{"", "1000,0"}, std::pair{"TUnionScale|B||", "1,0"}}) {
        const Drawing d = Play(shape + units + "TPoly2Face|" + pick + "|");
        ASSERT_THAT(d.OfType("POLYLINE"), SizeIs(1)) << units;
        // Four corners of the rectangle and the 35 points between 36 chords. The chord height is
        // 1000 × (1 − cos 2.5°), about 0.95 mm; 35 chords would already miss by slightly more than
        // 1 mm.
        EXPECT_THAT(d.OfType("POLYLINE")[0]["vertices"].Items(), SizeIs(4 + 35)) << units;
    }
}

TEST_F(Editor, WhatIsAboutToBeDrawnIsShownWhileTheCommandAsks) {
    // A façade with a stepped roof line.
    acdbCurDwg()->append(std::make_unique<AcDbPolyline>(
        TGGePoly2D({{0, 0}, {12000, 0}, {12000, 6000}, {6000, 6000}, {6000, 9000}, {0, 9000}})));
    const struct {
        const char* command;
        void (*handler)();
        int corners;  // of the outline shown
        const wchar_t* answer;
    } cases[] = {
        {"TElevOutline", TElevOutline, 6, L"50"},  // open at the bottom
        {"TCurvePoly", TCurvePoly, 6, L"N"},
        {"TGetExtend", TGetExtend, 4, L"N"},  // the box
    };
    for (const auto& c : cases) {
        std::vector<int> shown;
        Type(L"ALL|");
        // This step runs while the handler waits for its answer, the only moment the preview
        // exists. It has to look before it feeds the answer, and it may hold references to locals
        // because the handler returns within the same pass of the loop.
        steps.push_back([&] {
            for (const auto& entity : curDoc()->graphics.entities)
                if (const AcDbFlatPolyline* outline = AcDbFlatPolyline::cast(entity.get()))
                    shown.push_back(int(outline->vertices.size()));
            FeedLine(c.answer);
        });
        c.handler();
        // One element also means that exactly one outline was on show, not just one with the right
        // number of corners.
        EXPECT_THAT(shown, ElementsAre(c.corners)) << c.command << transcript;
        // Once answered, the preview is gone.
        EXPECT_THAT(curDoc()->graphics.entities, IsEmpty()) << c.command;
    }
}
