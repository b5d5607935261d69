// The label rule of the door and window check, and the records that an opening's readings make.
#include "module/doorwin_check/check_data.h"
#include "module/openings/edit/opening_selection.h"
#include "support/script.h"

namespace NDoorWinCheck {
namespace {

TEST(CheckLabels, ALabelIsAKindsPrefixAndTwoSizeCodesThatReadAsMoreThanNothing) {
    // Each size code is two digits counting hundreds of millimetres, width first, so M1021 is 1000
    // by 2100. M1O21, with a letter O, still counts as standard at width 100, while M10A1 does
    // not.
    const struct {
        const wchar_t* label;
        bool standard;
        double width;
        double height;
    } cases[] = {{L"M1021", true, 1000, 2100}, {L"C-1515", true, 1500, 1500}, {L"1021", false, 0, 0},
                 {L"M0021", false, 0, 0},      {L"M1000", false, 0, 0},       {L"M10A1", false, 0, 0},
                 {L"M1O21", true, 100, 2100},  {L"X1021", false, 1000, 2100}};
    for (const auto& one : cases) {
        EXPECT_EQ(IsStandardOpeningLabel(one.label), one.standard) << CString(one.label).Utf8();
        CString prefix;
        double width = 0;
        double height = 0;
        // The out parameters take height before width, the reverse of their order in a label.
        // Sizes are compared only where the label parses.
        if (ParseLabelSizes(one.label, prefix, height, width)) {
            EXPECT_EQ(width, one.width) << CString(one.label).Utf8();
            EXPECT_EQ(height, one.height) << CString(one.label).Utf8();
        }
    }
    const LabelRules rules;
    // A trailing hyphen does not hide the kind, but a hyphen alone names none.
    EXPECT_EQ(rules.KindOfPrefix(L"M-"), kDoor);
    EXPECT_EQ(rules.KindOfPrefix(L"-"), kNoKind);
}

TEST(CheckLabels, AnUnlabelledOpeningIsGroupedUnderTheLabelThatItsSizesGive) {
    const LabelRules rules;
    SOpeningProp door;
    // Part hundreds are dropped and the code is padded to two digits: 950 gives 09, not 10.
    door.width = 950;
    door.height = 2100;
    EXPECT_EQ(MakeAutoLabel(rules, kDoor, door), L"M0921");
    // 12000 needs three digits, 120, so the label grows instead of being cut.
    door.width = 12000;
    EXPECT_EQ(MakeAutoLabel(rules, kDoor, door), L"M12021");
    EXPECT_EQ(GetItemText(door, kLabel), L"empty");
}

TEST(CheckLabels, RecordsOfOneKeyShareAnItemWhateverTheLetterCase) {
    CDataTable table;
    SOpeningProp prop;
    prop.width = 1000;
    prop.height = 2100;
    // Without a label of its own the record is keyed by its generated one, M1021, which the
    // lower-case m1021 below must meet.
    CItem* unlabelled = table.AddRecord(table.current, {}, prop, kDoor);
    prop.label = L"m1021";
    EXPECT_EQ(table.AddRecord(table.current, {}, prop, kDoor), unlabelled);
    EXPECT_EQ(unlabelled->props.back().item, unlabelled);
    EXPECT_EQ(ItemCaption(*unlabelled, false, false), L"M1021[1]");  // one id, twice
    // Blanks around the number and a unit after it are accepted.
    SetItemFromText(unlabelled->props.back(), kWidth, L" 900mm ");
    EXPECT_EQ(unlabelled->props.back().width, 900);
    EXPECT_EQ(FindIdIndex({}, {}), -1);
}

}  // namespace
}  // namespace NDoorWinCheck
