// 图块编辑 through TObjEdit: sizes, scales and rotation of a block reference about a point that stays put.
#include <cmath>
#include <numbers>

#include "support/script.h"

namespace {

// A block of a 1000 by 500 rectangle, placed at (1000, 1000) with the given rotation and scales.
std::string DrawingWithReference(const Desk& desk, double degrees = 0, const std::string& scales = "1, 1, 1",
                                 const std::string& base = "0, 0") {
    RunPython(R"(
import ezdxf, sys
doc = ezdxf.new(units=4)
doc.header["$AUPREC"] = 0
block = doc.blocks.new("BOX", base_point=()" +
                  base + R"())
block.add_lwpolyline([(0, 0), (1000, 0), (1000, 500), (0, 500)], close=True)
x, y, z = ()" + scales +
                  R"()
doc.modelspace().add_blockref("BOX", (1000, 1000), dxfattribs={"rotation": )" +
                  std::to_string(degrees) + R"(, "xscale": x, "yscale": y, "zscale": z})
doc.saveas("box.dxf")
)",
              desk.Folder());
    return "box.dxf";
}

Json TheReference(const Drawing& d) {
    const Entities inserts = d.OfType("INSERT");
    EXPECT_THAT(inserts, SizeIs(1));
    return inserts.empty() ? Json() : inserts.front();
}

}  // namespace

TEST(BlockInsertEditor, UniformScaleKeepsTheBottomCentre) {
    const Desk desk;
    const Drawing d = desk.Play(
        "TObjEdit|1000,1000|:get 5079|:get 5083|:get 1007|:set 1007 2|:get 1037|:get 1038|"
        ":click 5078|:get 1007|:get 1037|:click 1",
        DrawingWithReference(desk));
    EXPECT_THAT(d.transcript, HasSubstr("[5079] on\n[5083] on\n[1007] 1.0000\n[1037] 2\n[1038] 2\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[1007] 2000.0000\n[1037] 1000.0000\n"));
    // The other texts take the one typed. The bottom centre (1500, 1250) stays: the corner moves to (500, 750).
    EXPECT_THAT(TheReference(d), AllOf(With("position", IsPoint(500, 750, 0)), With("scale", IsPoint(2, 2, 2))));
}

// With its base point at the middle of the rectangle, the reference's position is the bottom centre, which stays.
TEST(BlockInsertEditor, TheBottomCentreOfABlockWithItsOwnBasePoint) {
    const Desk desk;
    const Drawing d =
        desk.Play("TObjEdit|1000,750|:set 1007 2|:click 1", DrawingWithReference(desk, 0, "1, 1, 1", "500, 250"));
    EXPECT_THAT(TheReference(d), AllOf(With("position", IsPoint(1000, 1000, 0)), With("scale", IsPoint(2, 2, 2))));
}

TEST(BlockInsertEditor, ASizeChangesOnlyItsOwnScale) {
    const Desk desk;
    // The input mode and the fixed point stay chosen for the next edit.
    const Drawing d = desk.Play(
        "TObjEdit|1000,1000|:click 5078|:check 5083 off|:set 1007 3000|:get 1007|"
        ":click 5079|:get 1007|:get 1037|:click 5081|:click 1|"
        "TObjEdit|1000,1000|:get 5079|:get 5081|:click 2",
        DrawingWithReference(desk));
    EXPECT_THAT(d.transcript, HasSubstr("[1007] 3000\n[1007] 3.0000\n[1037] 1.0000\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[5079] on\n[5081] on\n"));
    EXPECT_THAT(TheReference(d), AllOf(With("position", IsPoint(1000, 1000, 0)), With("scale", IsPoint(3, 1, 1))));
}

TEST(BlockInsertEditor, TurningAboutAPickedPoint) {
    const Desk desk;
    const Drawing d =
        desk.Play("TObjEdit|1000,1000|:click 5082|:set 1039 90|:click 1|2000,1000", DrawingWithReference(desk));
    // The picked corner (2000, 1000) stays where it was; the block now runs up from there.
    EXPECT_THAT(TheReference(d), AllOf(With("position", IsPoint(2000, 0, 0)), With("rotation", std::numbers::pi / 2)));
}

// Untouched fields keep their exact values, though they are shown rounded; a zero scale is refused.
TEST(BlockInsertEditor, UntouchedValuesStayExact) {
    const Desk desk;
    const Drawing d = desk.Play("TObjEdit|1000,1000|:get 1039|:get 1038|:set 1037 0|:click 1|:set 1037 1|:click 1",
                                DrawingWithReference(desk, 30.4, "1, 1, 0.00002"));
    EXPECT_THAT(d.transcript, HasSubstr("[1039] 30\n[1038] 0.0000\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[box] 比例不能为0！"));
    EXPECT_THAT(TheReference(d),
                AllOf(With("rotation", 30.4 * std::numbers::pi / 180), With("scale", IsPoint(1, 1, 0.00002)),
                      With("position", IsPoint(1000, 1000, 0))));
}

// Turned about its insertion point, the reference changes its rotation alone.
TEST(BlockInsertEditor, TurningAboutTheInsertionPoint) {
    const Desk desk;
    const Drawing d = desk.Play("TObjEdit|1000,1000|:click 5081|:set 1039 90|:click 1", DrawingWithReference(desk, 30));
    EXPECT_THAT(TheReference(d), AllOf(With("position", IsPoint(1000, 1000, 0)), With("rotation", std::numbers::pi / 2),
                                       With("scale", IsPoint(1, 1, 1))));
}
