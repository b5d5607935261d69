#include "module/convert/line_plans.h"
#include "support/script.h"

namespace {

// Every vertex of the polyline is that wide.
void ExpectWidth(const Json& polyline, double width) {
    EXPECT_THAT(polyline["vertices"].Items(), Each(AllOf(With("startWidth", width), With("endWidth", width))));
}

TEST(BuildOutline, SearchedDrawnAndItsLooksPickedInAMillimetreDrawing) {
    const Desk desk;
    RunPython(kLineApartment, desk.Folder());
    const Drawing d = desk.Play(
        "TConvKyv|:set 5068 240|:click 1|TBuildOutLine|-3000,-3000|20000,20000||-200,-200|"
        ":click 40194|20000,0|30000,0|30000,5000||20000,0|"
        ":click 40195|25000,0|:get 40206|:click 40195|0,-900|:get 40204|:get 40206|:esc|",
        "line_apartment.dxf");
    const Entities outlines = d.OfType("LWPOLYLINE");
    ASSERT_THAT(outlines, SizeIs(2));
    // Round the outer faces of the walls and the columns at the corners, where the drag put it back.
    EXPECT_THAT(outlines[0], AllOf(With("layer", "OUTLINE"), With("closed", true)));
    ExpectWidth(outlines[0], 300);
    EXPECT_THAT(outlines[0]["outline"].Items(), AllOf(SizeIs(20), Contains(IsPoint(-200, -200)),
                                                      Contains(IsPoint(7400, 6200)), Contains(IsPoint(-120, 200))));
    EXPECT_THAT(outlines[1], With("closed", true));
    ExpectWidth(outlines[1], 300);
    EXPECT_THAT(outlines[1]["outline"].Items(),
                ElementsAre(IsPoint(20000, 0), IsPoint(30000, 0), IsPoint(30000, 5000)));
    // A picked outline gives its width; a picked axis its layer and no width.
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("[40206] 300"), HasSubstr("[40204] DOTE"), HasSubstr("[40206] 0")));
}

TEST(BuildOutline, AMetreDrawingOffersAndDrawsWidthsInMetres) {
    const Drawing d =
        Play("TUnionScale|B||TBuildOutLine|:click 40194|:items 40206|:choose 40206 0.45|0,0|10,0|10,5||0,0|:esc|");
    EXPECT_THAT(d.transcript, HasSubstr("[40206] 0.1|0.15|0.2|0.25|0.3|0.35|0.4|0.45|0.5|0.55|0.6"));
    const Entities outlines = d.OfType("LWPOLYLINE");
    ASSERT_THAT(outlines, ElementsAre(With("layer", "OUTLINE")));
    ExpectWidth(outlines[0], 0.45);
}

// A line on a layer and a line type of its own, and a layer of an attached drawing; another drawing has neither.
constexpr char kLooks[] = R"(
import ezdxf
d = ezdxf.new('R2010', setup=True, units=4)
d.layers.add('GONE'); d.layers.add('X|WALL')
d.modelspace().add_line((-5000, -5000), (5000, -5000), dxfattribs={'layer': 'GONE', 'linetype': 'DASHED'})
d.modelspace().add_lwpolyline([(-5000, -8000, 120, 120), (5000, -8000, 120, 300)], format='xyse')
d.saveas('looks.dxf')
ezdxf.new('R2010', units=4).saveas('plain.dxf')
)";

// The looks picked from a line: its layer, its line type and no width; a tapered polyline has no width either. Esc at
// the pick goes back to drawing, whose drag starts at the lower left of the vertices, not of the arc below them. In a
// drawing without that layer and line type the dialog falls back to the outline layer and BYLAYER; a letter typed into
// the width is refused, and the box gets back what it held before the letter.
TEST(BuildOutline, PickedLooksDrawTheOutlineAndFallBackWhereAnotherDrawingLacksThem) {
    const Desk desk;
    RunPython(kLooks, desk.Folder());
    const Drawing d = desk.Play(
        "TBuildOutLine|:items 40204|:click 40194|:click 40195|0,-8000|:get 40206|:click 40195|0,-5000|:get 40204|:get "
        "40205|:get 40206|:click 40195|"
        ":esc|0,0|A|10000,0|5000,-5000|L|10000,5000||0,0|:esc|:dump looks.json|"
        "OPEN|:file " +
            desk.File("plain.dxf") +
            "|TBuildOutLine|:get 40204|:get 40205|:type 40206 4|:type 40206 45|:type 40206 45a|:get 40206|:esc|",
        desk.File("looks.dxf"));
    EXPECT_THAT(d.transcript, HasSubstr("[box] 请输入≥0的数值!"));
    EXPECT_THAT(Gotten(d.transcript),
                ElementsAre("[40204] 0|Defpoints|GONE|OUTLINE", "[40206] 0", "[40204] GONE", "[40205] DASHED",
                            "[40206] 0", "[40204] OUTLINE", "[40205] BYLAYER", "[40206] 45"));
    const Entities outlines = desk.Dump("looks.json").OfType("LWPOLYLINE");
    ASSERT_THAT(outlines, SizeIs(2));  // the tapered polyline, and the outline
    EXPECT_THAT(outlines[1], AllOf(With("layer", "GONE"), With("linetype", "DASHED"), With("closed", true)));
    ExpectWidth(outlines[1], 0);
    EXPECT_THAT(outlines[1]["vertices"].Items(),
                ElementsAre(AllOf(With("x", 0), With("y", 0), With("bulge", 1)), AllOf(With("x", 10000), With("y", 0)),
                            AllOf(With("x", 10000), With("y", 5000))));
}

// Digits alone may still be too wide a line, or no number.
TEST(BuildOutline, AWidthOfDigitsTooLargeOrOfNoNumberIsRefused) {
    const Drawing d = Play(
        "TBuildOutLine|:click 40194|:set 40206 1000000000000|:get 40206|:set 40206 .|"
        ":get 40206|0,0|10000,0|10000,5000||");
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("[box] 数值太大！"), HasSubstr("[box] 请输入≥0的数值！")));
    EXPECT_THAT(Gotten(d.transcript), ElementsAre("[40206] 300", "[40206] 300"));
    EXPECT_THAT(d.OfType("LWPOLYLINE"),
                ElementsAre(With("vertices", testing::Property(&Json::Items, Each(With("startWidth", 300))))));
}

}  // namespace
