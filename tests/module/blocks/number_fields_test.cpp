// The numeric fields of title frames, the block editor and thickening, each tried with six values that a user may
// type: each either makes an object that draws, or is refused with a message and the old value.
#include "support/number_field_table.h"
#include "support/script.h"

namespace {

const std::string kFrame = "TTitleFrame|";
const std::string kFramePlaced = ":click 1|0,0|";
// A scale that is no number, or none above 0, leaves the frame at its paper size.
const Outcomes kFrameScale = {Made(""), Made(""), No(kTooLarge), No(kTooLarge), Made(""), Made("")};

// A block of a 1000 by 500 rectangle whose base point is its centre, and its editor.
const std::string kBlock = "PLINE|0,0|1000,0|1000,500|0,500|C|TBlkBuild|-100,-100|1100,600|||";
const std::string kBlockEdit = kBlock + "TObjEdit|500,0|";
const std::string kNoScale = "比例不能为0！";
// A negative scale mirrors the reference about its bottom centre, which stays where it was.
const Outcomes kBlockScale = {No(kNoScale),  Made("-10.0000"), No(kTooLarge),
                              No(kTooLarge), No(kNoNumber),    No(kNoNumber)};

const Row kRows[] = {
    // Stands for the width too, which the same rule checks.
    {"TitleFrameLength", kFrame, 5135, "594", When::Left, kFramePlaced, "", Sizes(), {}, {}, "LWPOLYLINE", 2},
    {"TitleFrameScale", kFrame, 5129, "100", When::Left, kFramePlaced, "", kFrameScale, {}, {}, "LWPOLYLINE", 2},
    // Stands for the Y and Z scales.
    {"BlockScale", kBlockEdit, 1007, "1.0000", When::Left, ":click 1|", "", kBlockScale, {}, {}, "INSERT"},
    {"BlockRotation", kBlockEdit, 1039, "0", When::Left, ":click 1|", "TObjEdit|500,0|", AnyNumber()},
};

class BlockNumberFields : public testing::TestWithParam<Row> {};

TEST_P(BlockNumberFields, EachValueMakesAnObjectThatDrawsOrIsRefusedWithTheOldOne) {
    ExpectEachTypedValue(GetParam());
}

INSTANTIATE_TEST_SUITE_P(FramesAndBlocks, BlockNumberFields, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row>& info) { return info.param.name; });

}  // namespace

// A sheet smaller than its margins would turn its border inside out; the old size that is put back is the one last
// shown, here of the A1 sheet just chosen.
TEST(TitleFrameSizes, ASheetHoldsItsMarginsAndARefusalGivesBackTheSizeShownLast) {
    const Drawing d = Play(kFrame + ":click 1031|:set 5135 30|:get 5135|:set 5068 abc|:get 5068|" + kFramePlaced);
    EXPECT_THAT(d.transcript, HasSubstr("[box] 图纸尺寸必须大于图框边距（35）！"));
    EXPECT_THAT(Gotten(d.transcript), ElementsAre("[5135] 841", "[5068] 594"));
    const Entities outlines = d.OfType("LWPOLYLINE");
    ASSERT_THAT(outlines, SizeIs(2));
    // The sheet of A1 at 1:100.
    EXPECT_THAT(outlines[0]["vertices"][2]["x"].Number(), 84100);
}

// The thickness is refused in the dialog itself, by its hint, and goes back to the last one taken.
TEST(ThickenFields, AThicknessThatSweepsNothingOrTooFarGoesBackWithAHint) {
    for (const std::string typed : {"0", "-10", "1e12", "1e308", "abc", "\"\"", "0.000", "1000000000000"}) {
        const Drawing d =
            Play("LINE|0,0|1000,0||TSF3D|-5000,-5000|5000,5000||:set 5641 " + typed + "|:get 5641|:get 5645|:click 1|");
        // A number beyond the bound of every number that the hint lets through is refused by the field with a message.
        const bool beyond = typed == "1000000000000";
        EXPECT_THAT(Gotten(d.transcript),
                    ElementsAre("[5641] 3000", beyond ? "[5645] " : "[5645] 无效的拉伸厚度输入！"))
            << typed;
        EXPECT_EQ(d.transcript.find("[box] 数值太大！") != std::string::npos, beyond) << typed;
        const Entities faces = d.OfType("3DFACE");
        ASSERT_THAT(faces, SizeIs(1)) << typed;
        EXPECT_THAT(faces[0]["corners"][2], IsPoint(1000, 0, 3000)) << typed;
    }
}
