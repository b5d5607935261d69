#include "module/convert/line_plans.h"
#include "support/script.h"

namespace {

TEST(CutDrawing, TheCopyHoldsWhatLiesInsideTrimmedAtTheFrame) {
    const Desk desk;
    RunPython(kLineApartment + R"(
doc = ezdxf.readfile('line_apartment.dxf')
msp = doc.modelspace()
for a, b in [((0, -200), (3600, -200)), ((3600, -200), (7200, -200))]:
    msp.add_linear_dim(base=(0, -1500), p1=a, p2=b).render()
doc.saveas('dimensioned.dxf')
)",
              desk.Folder());
    const std::string convert = "TConvKyv|:set 5068 240|:click 1|";
    const Drawing before = desk.Play(convert, "dimensioned.dxf");
    ASSERT_THAT(before.OfType("KYV_DIMENSION"), SizeIs(2));
    const Drawing d = desk.Play(convert + "TCutDrawing|-1000,-2000|5000,7000|19000,-2000|", "dimensioned.dxf");

    // The axes that cross the frame are cut at it; the one beyond it is not copied.
    EXPECT_THAT(d.OfType("LINE"),
                AllOf(SizeIs(9), Contains(Runs(19000, 0, 25000, 0)), Contains(Runs(19000, 6000, 25000, 6000)),
                      Contains(Runs(20000, -1000, 20000, 7000)), Contains(Runs(23600, -1000, 23600, 7000))));
    // Package objects come whole: every wall but the east one, the window, the door and the two western columns.
    EXPECT_EQ(d.Walls().size(), before.Walls().size() + 6);
    EXPECT_EQ(d.Openings().size(), before.Openings().size() + 2);
    EXPECT_EQ(d.Columns().size(), before.Columns().size() + 2);
    // The dimension that reached beyond the frame has no segment left inside it.
    const Entities dimensions = d.OfType("KYV_DIMENSION");
    ASSERT_THAT(dimensions, SizeIs(3));
    EXPECT_THAT(dimensions[2]["points"].Items(), ElementsAre(IsPoint(20000, -200), IsPoint(23600, -200)));
    EXPECT_THAT(d.OfType("KYV_CUT"),
                ElementsAre((HasCorners({{19000, -2000}, {25000, -2000}, {25000, 7000}, {19000, 7000}}))));
}

TEST(CutDrawing, APickedDestinationOnTheBaseOrEscCopiesNothing) {
    const Desk desk;
    RunPython(kLineApartment, desk.Folder());
    const Drawing original = desk.Play("", "line_apartment.dxf");
    EXPECT_EQ(desk.Play("TCutDrawing|-1000,-2000|5000,7000|-1000,-2000|", "line_apartment.dxf").entities,
              original.entities);
    EXPECT_EQ(desk.Play("TCutDrawing|P|-1000,-2000|5000,-2000|5000,7000||:esc|", "line_apartment.dxf").entities,
              original.entities);
}

}  // namespace
