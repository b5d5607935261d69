// The numeric fields of the conversion's dialogs, each tried with six values that a user may type: each either makes
// objects that draw, or is refused with a message and the old value.
#include "support/number_field_table.h"
#include "support/script.h"

namespace {

// Two wall lines 240 apart, converted.
const std::string kConvert = "-LAYER|M|WALL||LINE|0,0|6000,0||LINE|0,240|6000,240||TConvKyv|";
const std::string kConverted = ":click 1|";

// The outline drawn freely; the width box takes digits and points only.
const std::string kOutline = "TBuildOutLine|:click 40194|";
const std::string kOutlineDrawn = "0,0|10000,0|10000,5000||";
const std::string kNotDigits = "请输入≥0的数值!";
const Outcomes kOutlineWidth = {Made(""), No(kNotDigits), No(kNotDigits), No(kNotDigits), No(kNotDigits), Made("")};

const Row kRows[] = {
    {"ConvertMaxThickness", kConvert, 5068, "500", When::Left, kConverted, "", Sizes(), {}, {}, "KYV_WALL"},
    {"ConvertWallHeight", kConvert, 1020, "3000", When::Left, kConverted, "", Sizes(), {}, {}, "KYV_WALL"},
    {"ConvertDoorHeight", kConvert, 5072, "2100", When::Left, kConverted, "", Sizes(), {}, {}, "KYV_WALL"},
    {"ConvertWindowHeight", kConvert, 5070, "1500", When::Left, kConverted, "", Sizes(), {}, {}, "KYV_WALL"},
    {"ConvertWindowSill", kConvert, 5071, "800", When::Left, kConverted, "", Sizes(), {}, {}, "KYV_WALL"},
    {"OutlineWidth", kOutline, 40206, "300", When::Left, kOutlineDrawn, "", kOutlineWidth, {}, {}, "LWPOLYLINE"},
};

class ConvertNumberFields : public testing::TestWithParam<Row> {};

TEST_P(ConvertNumberFields, EachValueMakesObjectsThatDrawOrIsRefusedWithTheOldOne) {
    ExpectEachTypedValue(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Conversion, ConvertNumberFields, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row>& info) { return info.param.name; });

}  // namespace
