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
