// The size cells of the door and window check, each with six values that a user may type: each either reaches the
// opening at 更新原图, which the check then reads again, or is refused with a message and the old value.
#include "support/number_field_table.h"

namespace {

// Windows C1515 at 1500 and 4500, and C1215 at 7500, in a wall along y = 0; the check shows 底高 as well, and the
// row of C1215.
const std::string kWindows =
    "TWALL|0,0|9000,0|||TOpening|:click 32843|:set 1090 1500|:set 1065 1500|:set 1110 900|:click 32817|"
    "1500,50|4500,50|:set 1090 1200|7500,50||";
const std::string kC1215 = ":choose 2114 本DWG全部门窗 窗 C1215[1]|";
const std::string kCheck = kWindows + "TValidOp|:click 4|:choose 2107 窗|:check 2108 底高 on|:click 1|" + kC1215;
const std::string kWritten = ":click 1|";
const std::string kReadAgain = ":click 2|" + kC1215;
const std::string kGrid = "C1215[1]|C1215|1200|1500|900; (1)C1215|C1215|1200|1500|900";
const std::string kSillAt0 = "C1215[1]|C1215|1200|1500|0; (1)C1215|C1215|1200|1500|0";

const std::string kAbove0 = "请输入大于0的数！";
// The width and the height share one rule.
const Outcomes kSize = {No(kAbove0), No(kAbove0), No(kTooLarge), No(kTooLarge), No(kAbove0), No(kAbove0)};
// A sill is read by its leading digits: a text without them, as an empty one, is a sill at 0.
const Outcomes kSill = {Made(kSillAt0), No("请输入大于等于0的数！"), No(kTooLarge), No(kTooLarge), Made(kSillAt0),
                        Made(kSillAt0)};

const Row kRows[] = {
    {"CheckWidth", kCheck, 2113, kGrid, When::Left, kWritten, kReadAgain, kSize, "1 2", "1200"},
    {"CheckSill", kCheck, 2113, kGrid, When::Left, kWritten, kReadAgain, kSill, "1 4", "900"},
};

class DoorWindowCheckNumberFields : public testing::TestWithParam<Row> {};

TEST_P(DoorWindowCheckNumberFields, EachValueReachesTheOpeningOrIsRefusedWithTheOldOne) {
    ExpectEachTypedValue(GetParam());
}

INSTANTIATE_TEST_SUITE_P(CheckGrid, DoorWindowCheckNumberFields, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row>& info) { return info.param.name; });

}  // namespace
