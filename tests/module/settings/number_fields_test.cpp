// The numeric fields of the options, the unit settings, the settings dictionary and the settings' prompts, with six
// values that a user may type: each is taken and shown again when the dialog opens anew, or is refused with a message
// and the old value, or is not stored and the old value shows again.
#include "support/number_field_table.h"
#include "support/places.h"
#include "support/script.h"

namespace {

const std::string kOptions = "TOptions|";
const std::string kFillPage = "TOptions|:choose 5424 加粗填充|";
const std::string kAdvancedPage = "TOptions|:choose 5424 高级选项|";
const std::string kOk = ":click 1|";

// A scale or floor height of 0 or below is not stored and leaves the old one, without a word; a text that is no
// number is refused with the exchange's own message.
const std::string kNotANumber = "请输入一个数。";
const Outcomes kScale = {Made("100"), Made("100"), No(kTooLarge), No(kTooLarge), No(kNotANumber), No(kNotANumber)};
const Outcomes kFloorHeight = {Made("3000"),  Made("3000"),    No(kTooLarge),
                               No(kTooLarge), No(kNotANumber), No(kNotANumber)};
// This ratio is a number field: the exchange refuses what is no number and leaves it as typed.
const Outcomes kTextToBase = {Made("0"),     No(kAtLeast0),          No(kTooLarge),
                              No(kTooLarge), No(kNotANumber, "abc"), No(kNotANumber, "")};
// TUnitSet stores no scale that is not above 0, and says nothing of it.
const Outcomes kUnitScale = {Made("100"), Made("100"), No(kTooLarge), No(kTooLarge), Made("100"), Made("100")};
// A threshold of 1 or less, or no number, is not stored.
const Outcomes kThreshold = {Made("100"), Made("100"), No(kTooLarge), No(kTooLarge), Made("100"), Made("100")};

// The host's prompt refuses 0, a negative number and what is no number, and Enter keeps the value shown.
const std::string kNotPositive = "值必须为正且非零。";
const Outcomes kPositivePrompt = {No(kNotPositive), No(kNotPositive), No(kTooLarge),
                                  No("需要数值。"), No("需要数值。"), Made("")};

const Row kRows[] = {
    {"CurrentScale", kOptions, 1008, "100", When::Ok, kOk, kOptions, kScale},
    {"FloorHeight", kOptions, 1009, "3000", When::Ok, kOk, kOptions, kFloorHeight},
    {"TextToBaseRatio", kOptions, 5443, "0.3", When::Ok, kOk, kOptions, kTextToBase},
    // Stands also for the dot diameter and the cross length, which may be 0 as well.
    {"LeaderEndDistance", kOptions, 5447, "0.3", When::Ok, kOk, kOptions, AtLeast0()},
    {"ElevationTriangleHeight", kOptions, 5445, "3", When::Ok, kOk, kOptions, Sizes()},
    {"UnitScale", "TUnitSet|", 40212, "100", When::Ok, kOk, "TUnitSet|", kUnitScale},
    {"DetailThreshold", kFillPage, 1004, "100", When::Ok, kOk, kFillPage, kThreshold},
    {"BoldLineWidth", "TLineBold|", kPrompt, "0.4", When::Left, "", "", kPositivePrompt},
    {"ArcPrecision", "TDeviation|", kPrompt, "1", When::Left, "", "", kPositivePrompt},
};

class SettingsNumberFields : public testing::TestWithParam<Row> {};

TEST_P(SettingsNumberFields, EachValueIsTakenOrRefusedWithTheOldOne) {
    ExpectEachTypedValue(GetParam());
}

INSTANTIATE_TEST_SUITE_P(OptionsAndPrompts, SettingsNumberFields, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row>& info) { return info.param.name; });

// A cell of a grid, typed into and read back, then read again once the options were closed with OK and opened anew.
struct Cell {
    std::string name;
    std::string page;
    std::string cell;  // "ROW COLUMN"
    std::string old;
    Outcomes outcomes;
};

// The grid's number cells refuse a text that is no number before the page sees it.
const Outcomes kLineWidth = {Made("0.00"),  No(kAtLeast0),   No(kTooLarge),
                             No(kTooLarge), No(kNotANumber), No(kNotANumber)};
const Outcomes kDictNumber = {Made("0"), Made("-10"), No(kTooLarge), No(kTooLarge), No(kNoNumber), No(kNoNumber)};

const Cell kCells[] = {
    // Stands also for the detail line width.
    {"StandardLineWidth", kFillPage, "0 6", "0.40", kLineWidth},
    // 拖动步长, a real; 墙基线颜色号, an integer, goes by the same rule.
    {"DictionaryReal", kAdvancedPage, "2 1", "100", kDictNumber},
    {"DictionaryInteger", kAdvancedPage, "1 1", "1", kDictNumber},
};

class SettingsNumberCells : public testing::TestWithParam<Cell> {};

TEST_P(SettingsNumberCells, EachValueIsTakenOrRefusedWithTheOldOne) {
    const Cell& cell = GetParam();
    const std::string get = ":get 1059 " + cell.cell + "|";
    for (std::size_t k = 0; k < std::size(kTyped); ++k) {
        const Outcome& outcome = cell.outcomes[k];
        const Drawing d =
            Play(cell.page + ":cell 1059 " + cell.cell + " " + kTyped[k] + "|" + get + kOk + cell.page + get);
        const std::string shown = outcome.kind == Outcome::kMade ? outcome.text : cell.old;
        const std::string line = "[1059] " + shown;
        EXPECT_THAT(Gotten(d.transcript), testing::ElementsAre(line, line)) << kTyped[k];
        if (outcome.kind == Outcome::kRefused) {
            EXPECT_THAT(d.transcript, HasSubstr("[box] " + outcome.text)) << kTyped[k];
        } else {
            EXPECT_THAT(d.transcript, testing::Not(HasSubstr("[box] "))) << kTyped[k];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(OptionsGrids, SettingsNumberCells, testing::ValuesIn(kCells),
                         [](const testing::TestParamInfo<Cell>& info) { return info.param.name; });

// A refused bold width leaves the one shown, and the next run offers the width taken.
TEST(SettingsPrompts, RefusedNumbersLeaveTheSettingAsItWas) {
    const Drawing d = Play("TLineBold|1e12|0.5|TLineBold||TDeviation|1e12|2|TDeviation||");
    EXPECT_THAT(d.transcript, HasSubstr("墙柱粗线的宽度<0.4>:1e12\n数值太大！\n墙柱粗线的宽度<0.4>:0.5\n"));
    EXPECT_THAT(d.transcript, HasSubstr("墙柱粗线的宽度<0.5>:"));
    EXPECT_THAT(d.transcript, HasSubstr("分弧精度<2>:"));
}

// A drawing whose settings hold a scale that no field takes keeps the default one, and so do the objects drawn in it.
TEST(SettingsFromAFile, AScaleBeyondWhatTheFieldsTakeLeavesTheDefaultOne) {
    const Desk desk;
    desk.Play("TWALL|0,0|6000,0|||SAVEAS|:file plan.dxf");
    const std::string saved = ReadFile(desk.File("plan.dxf"));
    const std::string scale = "{printScale:r100,";
    ASSERT_THAT(saved, HasSubstr(scale));
    std::string damaged = saved;
    damaged.replace(damaged.find(scale), scale.size(), "{printScale:r1e308,");
    WriteFile(desk.File("damaged.dxf"), damaged);
    const Drawing d = desk.Play("TWALL|0,6000|6000,6000|||TOptions|:get 1008|:click 2|", "damaged.dxf");
    EXPECT_THAT(d.transcript, HasSubstr("[1008] 100\n"));
    EXPECT_THAT(d.OfType("KYV_WALL"), ElementsAre(With("printScale", 100), With("printScale", 100)));
}

}  // namespace
