// Rain pipe inlets, and the outlet and slope drainage marks drawn beside their dialog.
#include "module/roofs/roof_support.h"

namespace {

Entities Arrows(const Drawing& d) {
    return d.OfType("KYV_SYMBARROW");
}

}  // namespace

TEST(RainPipeInlets, TwoDashedLinesAndThePipeBeyondTheEnd) {
    // An end on the start is asked again; a diameter of 0 is refused by the prompt.
    const Drawing d = Play("TSTRM|0,0|0,0|1000,0|D|0|300|W|100|2000,0|2000,2000||TSTRM||");
    const Entities lines = d.OfType("LINE");
    ASSERT_THAT(lines, SizeIs(4));
    EXPECT_THAT(lines[0], AllOf(Runs(0, 70, 1000, 70), With("linetype", "DASH")));
    EXPECT_THAT(lines[1], Runs(0, -70, 1000, -70));
    EXPECT_THAT(lines[2], Runs(1950, 0, 1950, 2000));
    const Entities circles = d.OfType("CIRCLE");
    ASSERT_THAT(circles, SizeIs(2));
    EXPECT_THAT(circles[0], AllOf(With("center", IsPoint(1170, 0)), With("radius", 100)));
    EXPECT_THAT(circles[1], AllOf(With("center", IsPoint(2000, 2200)), With("radius", 150)));
    // The sizes typed in one run are offered in the next.
    EXPECT_THAT(d.transcript, HasSubstr("命令: TSTRM\n当前管径为300,洞口宽100"));
    EXPECT_EQ(d.OfType("CIRCLE")[0]["layer"], d.OfType("LINE")[0]["layer"]);
}

TEST(RainPipeInlets, InAMetreDrawingTheSizesAreOfferedAndTakenInMetres) {
    const Desk desk;
    WriteMetreDrawing(desk);
    const Drawing d = desk.Play("TSTRM|0,0|1,0|D|0.3|2,0|2,2||", "metres.dxf");
    EXPECT_THAT(d.transcript, HasSubstr("当前管径为0.2,洞口宽0.14"));
    EXPECT_THAT(d.transcript, HasSubstr("请指定雨水管直径<0.2>:0.3"));
    EXPECT_THAT(d.transcript, HasSubstr("当前管径为0.3,洞口宽0.14"));
    const Entities lines = d.OfType("LINE");
    ASSERT_THAT(lines, SizeIs(4));
    EXPECT_THAT(lines[0], Runs(0, 0.07, 1, 0.07));
    EXPECT_THAT(lines[2], Runs(1.93, 0, 1.93, 2));
    const Entities circles = d.OfType("CIRCLE");
    ASSERT_THAT(circles, SizeIs(2));
    EXPECT_THAT(circles[0], AllOf(With("center", IsPoint(1.17, 0)), With("radius", 0.1)));
    EXPECT_THAT(circles[1], AllOf(With("center", IsPoint(2, 2.22)), With("radius", 0.15)));
}

TEST(RainPipeInlets, AReferencePointServesOneMarkAndTheSnapsComeBack) {
    const Drawing d = Play("OSMODE|1|TSTRM|R|500,500|0,0|1000,0|0,1000|1000,1000|:esc|OSMODE||");
    const std::string prompt = "请给出雨水管入水洞口的起始点";
    const size_t reference = d.transcript.find("请指定雨水管的参考点:500,500");
    ASSERT_NE(reference, std::string::npos);
    // Only the start right after R rubber-bands from the reference, and offers no R.
    EXPECT_THAT(d.transcript.substr(reference), HasSubstr(prompt + "[管径(D)/洞口宽(W)]<退出>:0,0"));
    EXPECT_THAT(d.transcript, HasSubstr(prompt + "[参考点(R)/管径(D)/洞口宽(W)]<退出>:0,1000"));
    EXPECT_THAT(d.OfType("CIRCLE"), SizeIs(2));
    // Nearest and perpendicular were added for one prompt each.
    EXPECT_THAT(d.transcript, HasSubstr("输入 OSMODE 的新值 <1>:"));
}

TEST(RoofDrainage, AnOutletMarkWorkedOutByHandAlsoAfterFlipAndAHalfEnd) {
    // Slope height 1000, arrows 10 mm at 1:100: the apex lies 1000 beside the middle, arrows 1000 long a quarter up.
    const Drawing d = Play("TROOFOUTLET|0,0|10000,0|F|J|20000,0|:esc");
    const Entities lines = d.OfType("LINE");
    ASSERT_THAT(lines, SizeIs(5));
    EXPECT_THAT(lines[0], Runs(0, 0, 5000, 1000));
    EXPECT_THAT(lines[1], Runs(5000, 0, 5000, 1000));
    EXPECT_THAT(lines[2], Runs(5000, 1000, 10000, 0));
    // Flipped, and ended half way: the apex is above the end point, on the other side.
    EXPECT_THAT(lines[3], Runs(10000, 0, 20000, -1000));
    EXPECT_THAT(lines[4], Runs(20000, -1000, 20000, 0));
    const Entities arrows = Arrows(d);
    ASSERT_THAT(arrows, SizeIs(3));
    EXPECT_THAT(arrows[0],
                AllOf(With("tail", IsPoint(3625, 250)), With("head", IsPoint(2625, 250)), With("text", "2%")));
    EXPECT_THAT(arrows[1], AllOf(With("tail", IsPoint(6375, 250)), With("head", IsPoint(7375, 250))));
    EXPECT_THAT(arrows[2], AllOf(With("tail", IsPoint(16750, -250)), With("head", IsPoint(15750, -250))));
    // A point on the start is no segment: it is asked again, and nothing is drawn for it.
    const Drawing again = Play("TROOFOUTLET|0,0|0,0|10000,0|:esc|TROOFOUTLET|:click 40415|0,0|0,0|:esc");
    EXPECT_THAT(again.OfType("LINE"), SizeIs(3));
    EXPECT_THAT(Arrows(again), SizeIs(2));
    // A segment too short for its arrows has none.
    EXPECT_THAT(Arrows(Play("TROOFOUTLET|0,0|2000,0|:esc")), IsEmpty());
}

TEST(RoofDrainage, ByAngleTheApexFollowsTheSegmentsLength) {
    const Drawing d = Play("TROOFOUTLET|:click 56393|:set 56391 45|0,0|10000,0|J|20000,0|:esc");
    const Entities lines = d.OfType("LINE");
    ASSERT_THAT(lines, SizeIs(5));
    EXPECT_THAT(lines[1], Runs(5000, 0, 5000, 5000));
    EXPECT_THAT(lines[4], Runs(20000, 10000, 20000, 0));
}

TEST(RoofDrainage, SlopeArrowsAtTheSpacingAndPicksFromTheDialogMidDrag) {
    // Picked in the middle of the drag: the slope height; the command asks for the same point again.
    const Drawing d = Play(
        "TROOFOUTLET|0,0|:move 3000,0|:click 40393|950|10000,0|:click 40415|0,-5000|20000,-5000|"
        "0,-8000|:move 20000,-8000|:click 40394|500|7999,-8000|:get 40410|:esc|TROOFOUTLET|:click 40414|:get "
        "40396|:esc");
    EXPECT_THAT(d.OfType("LINE")[1], Runs(5000, 0, 5000, 950));
    const Entities arrows = Arrows(d);
    ASSERT_THAT(arrows, SizeIs(2 + 3 + 1));
    EXPECT_THAT(arrows[2], AllOf(With("tail", IsPoint(0, -5000)), With("head", IsPoint(0, -4000))));
    EXPECT_THAT(arrows[3], With("tail", IsPoint(8000, -5000)));
    EXPECT_THAT(arrows[4], With("tail", IsPoint(16000, -5000)));
    // 500 picked at 1:100 is a text of 5 mm.
    EXPECT_EQ(arrows[5]["textHeight"], 5);
    EXPECT_THAT(Gotten(d.transcript), ElementsAre("[40410] 5.0", "[40396] 950"));
}

TEST(RoofDrainage, FTurnsSlopeArrowsToTheOtherSideAndTheNextRowKeepsIt) {
    const Drawing d = Play("TROOFOUTLET|:click 40415|0,0|F|16000,0|0,-5000|8000,-5000|:esc");
    const Entities arrows = Arrows(d);
    ASSERT_THAT(arrows, SizeIs(3 + 2));
    EXPECT_THAT(arrows[0], AllOf(With("tail", IsPoint(0, 0)), With("head", IsPoint(0, -1000))));
    EXPECT_THAT(arrows[2], AllOf(With("tail", IsPoint(16000, 0)), With("head", IsPoint(16000, -1000))));
    EXPECT_THAT(arrows[4], AllOf(With("tail", IsPoint(8000, -5000)), With("head", IsPoint(8000, -6000))));
}

TEST(RoofDrainage, ClosingTheDialogEndsTheCommandAndKeepsTheMarksDrawn) {
    const Drawing d = Play("TROOFOUTLET|0,0|10000,0|:close|LINE|0,0|0,1||");
    EXPECT_THAT(d.transcript, HasSubstr("命令: LINE"));
    EXPECT_THAT(d.OfType("LINE"), SizeIs(3 + 1));
    EXPECT_THAT(Arrows(d), SizeIs(2));
}

TEST(RoofDrainage, TheDialogRefusesWhatIsNoGradeOrAngle) {
    const Drawing d = Play(
        "TROOFOUTLET|:set 40417 0|:set 40417 1.2.3|:set 40417 0.5|:get 40417|:click 56393|:set 56391 90|"
        ":get 56391|:set 56391 89|:get 56391|:esc");
    EXPECT_THAT(d.transcript, HasSubstr("[box] 请输入大于0的数\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[box] 请输入0到90之间的数"));
    EXPECT_THAT(Gotten(d.transcript), ElementsAre("[40417] 0.5", "[56391] 12", "[56391] 89"));
}

// The spacing reads its text as every field does: a hexadecimal number is no spacing.
TEST(RoofDrainage, TheSpacingRefusesAHexadecimalNumber) {
    const Drawing d = Play("TROOFOUTLET|:click 40415|:set 40416 0x1p40|:get 40416|:set 40416 0x10|:get 40416|:esc");
    EXPECT_THAT(Gotten(d.transcript), ElementsAre("[40416] 8000", "[40416] 8000"));
}
