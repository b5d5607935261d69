// The colour numbers of the layer tools, each with six values that a user may type: each either gives the colour,
// which the colour chooser shows again, or is refused with a message and the field keeps what was typed; a number
// beyond the bound of every number gives way to the old one as the field is left.
#include "support/number_field_table.h"

namespace {

const std::string kIndexRange = "请输入一个 1 到 255 之间的数。";
const std::string kRgbRange = "请输入一个 0 到 255 之间的数。";
const std::string kWhole = "请输入一个整数。";
Outcomes ColourNumber(const Outcome& zero, const std::string& range) {
    return {zero, No(range, "-10"), No(kTooLarge), No(kTooLarge), No(kWhole, "abc"), No(kWhole, "")};
}

// The colour of the layer manager's third row, 轴线标注, and the red of 图元改色's colour.
const std::string kLayerColour = "TLayerManager|:click 5142 2 2|";
const std::string kRed = "TPelChangeColor|:choose 2129 选择颜色...|";

const Row kRows[] = {
    {"LayerColourIndex", kLayerColour, 100, "3", When::Ok, ":click 1|", ":click 5142 2 2|",
     ColourNumber(No(kIndexRange, "0"), kIndexRange)},
    {"ObjectColourRed", kRed, 110, "128", When::Ok, ":click 1|", ":choose 2129 选择颜色...|",
     ColourNumber(Made("0"), kRgbRange)},
};

class LayerNumberFields : public testing::TestWithParam<Row> {};

TEST_P(LayerNumberFields, EachValueGivesAColourOrIsRefused) {
    ExpectEachTypedValue(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Colours, LayerNumberFields, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row>& info) { return info.param.name; });

}  // namespace
