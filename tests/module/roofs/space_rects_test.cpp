// Spatial rectangles: dragged, inserted by each base point, aligned, and edited keeping their base corner.
#include "module/roofs/roof_support.h"

namespace {

Entities Rects(const Drawing& d) {
    return d.OfType("KYV_RECT");
}

const std::string kInsert = "TRECT|:click 32853|:set 5098 1000|:set 1090 500|";

}  // namespace

TEST(SpaceRects, DraggedFromCornerToCornerWithUndoOfTheFirst) {
    const Drawing d = Play("TRECT|100,100|U|0,0|3000,2000|:esc");
    ASSERT_THAT(Rects(d), SizeIs(1));
    EXPECT_THAT(Rects(d)[0], AllOf(With("center", IsPoint(1500, 1000)), With("length", 3000), With("width", 2000),
                                   With("thickness", 0)));
    EXPECT_THAT(d.transcript, HasSubstr("撤消第一个角点(U)]<退出>:U\n输入第一个角点或 [插入矩形(I)]<退出>:0,0"));
    // A first corner away from the origin is where the rectangle starts.
    const Drawing away = Play("TRECT|1000,500|4000,2500|:esc");
    ASSERT_THAT(Rects(away), SizeIs(1));
    EXPECT_THAT(Rects(away)[0], AllOf(With("center", IsPoint(2500, 1500)), With("length", 3000), With("width", 2000)));
    // The dialog's mode button ends the waiting drag, and the command goes on in the other mode.
    const Drawing switched = Play("TRECT|:click 32853|:esc");
    EXPECT_THAT(
        switched.transcript,
        HasSubstr("输入第一个角点或 [插入矩形(I)]<退出>:\n输入插入点或 [拖制矩形(D)/对齐(F)/改基点(T)]<退出>:"));
}

TEST(SpaceRects, EachBasePointPlacesTheInsertedRectangle) {
    // L = 1000 and W = 500, inserted at the origin.
    const std::pair<int, std::pair<double, double>> cases[] = {
        {32861, {0, 0}}, {32857, {500, -250}}, {32858, {-500, -250}}, {32869, {-500, 250}}, {32860, {500, 250}}};
    for (const auto& [tool, center] : cases) {
        const Drawing d = Play(kInsert + ":click " + std::to_string(tool) + "|0,0|:esc");
        ASSERT_THAT(Rects(d), SizeIs(1)) << tool;
        EXPECT_THAT(Rects(d)[0], With("center", IsPoint(center.first, center.second))) << tool;
    }
    // A picked base point: the upper right corner of the rectangle under the pointer.
    const Drawing picked = Play(kInsert + ":click 32857|:move 0,0|T|1000,0|5000,5000|:esc");
    ASSERT_THAT(Rects(picked), SizeIs(1));
    EXPECT_THAT(Rects(picked)[0], AllOf(With("center", IsPoint(4500, 4750)), With("basePosition", 5)));
    // With continuous drawing off the command ends after one.
    const Drawing single = Play(kInsert + ":click 32855|0,0|10000,0|");
    EXPECT_THAT(Rects(single), SizeIs(1));
}

TEST(SpaceRects, AlignedByTwoPairsOfPointsIn3d) {
    const Drawing d = Play(kInsert +
                           ":click 32860|:click 32854|:set 1065 300|:set 5027 100|:move 5000,-3000|F|0,0|"
                           "1000,0|10000,0|10000,1000|:esc|VPOINT|-1,-1,1|EXPLODE|ALL||");
    // The rectangle under the pointer, moved by 10000 and turned a quarter about the target.
    EXPECT_TRUE(HasCornerAt(d, 13000, 5000, 100));
    EXPECT_TRUE(HasCornerAt(d, 12500, 6000, 400));
    EXPECT_NEAR(HighestZ(d), 400, 1e-9);
}

TEST(SpaceRects, TheEditorKeepsTheBaseCornerAndNeeds3dForTheElevation) {
    const std::string drawn = kInsert + ":click 32860|:click 32851|5000,-3000|:esc|";
    const Drawing d = Play(drawn + ":edit 5000,-3000|:set 5098 2000|:click 1");
    ASSERT_THAT(Rects(d), SizeIs(1));
    EXPECT_THAT(Rects(d)[0], AllOf(With("center", IsPoint(6000, -2750)), With("length", 2000), With("elevation", 0),
                                   With("diagonal", 2)));
    const Drawing raised = Play(drawn + ":edit 5000,-3000|:click 32854|:set 5027 800|:click 1");
    EXPECT_THAT(Rects(raised)[0], With("elevation", 800));
    const Drawing refused = Play(drawn + ":edit 5000,-3000|:set 5098 0|:click 1");
    EXPECT_THAT(refused.transcript, HasSubstr("长或宽不能太小！"));
    EXPECT_THAT(Rects(refused)[0], With("length", 1000));
}

// The sizes are remembered in millimetres: a new rectangle is 100 mm square in a metre drawing, and a size typed in a
// millimetre drawing is shown in metres in the next.
TEST(SpaceRects, InAMetreDrawingTheSizesAreMetres) {
    const Drawing fresh = Play("TUnionScale|B||TRECT|:click 32853|:get 5098|:get 1090|0,0|:esc");
    EXPECT_THAT(fresh.transcript, AllOf(HasSubstr("[5098] 0.100\n"), HasSubstr("[1090] 0.100\n")));
    EXPECT_THAT(Rects(fresh), ElementsAre(AllOf(With("length", 0.1), With("width", 0.1))));
    // To the millimetre, though LUPREC is 0.
    const Drawing coarse = Play("TUnionScale|B||LUPREC|0|TRECT|:click 32853|:get 5098|:get 1090|0,0|:esc");
    EXPECT_THAT(coarse.transcript, AllOf(HasSubstr("[5098] 0.100\n"), HasSubstr("[1090] 0.100\n")));
    const Drawing next = Play(kInsert +
                              ":click 32854|:set 1065 300|0,0|:esc|NEW|TUnionScale|B||TRECT|:get 5098|"
                              ":get 1090|:get 1065|5,0|:esc");
    EXPECT_THAT(next.transcript,
                AllOf(HasSubstr("[5098] 1.000\n"), HasSubstr("[1090] 0.500\n"), HasSubstr("[1065] 0.300\n")));
    EXPECT_THAT(Rects(next), ElementsAre(AllOf(With("center", IsPoint(5, 0)), With("length", 1), With("width", 0.5),
                                               With("thickness", 0.3))));
}
