// The settings dictionary in 高级选项: each row's value is edited the way its type asks, a choice among its entries for
// a yes-or-no or a choice item, free text for a number.
#include "support/script.h"

using testing::HasSubstr;

TEST(DictGrid, EachRowsValueTakesWhatItsTypeOffers) {
    const Desk desk;
    // Row 2 is the walls' drag step (a number), 5 a yes-or-no, 6 a choice of two styles.
    const std::string page = "TOptions|:choose 5424 高级选项|";
    const Drawing d = desk.Play(page +
                                ":items 1059 5 1|:items 1059 6 1|:cell 1059 5 1 是|:cell 1059 6 1 简化样式|"
                                ":cell 1059 2 1 250|:get 1059 5 1|:get 1059 6 1|:get 1059 2 1|:click 2|");
    EXPECT_THAT(d.transcript,
                HasSubstr("[1059] 是|否\n[1059] 标准样式|简化样式\n[1059] 是\n[1059] 简化样式\n[1059] 250\n"));
    EXPECT_THAT(desk.Try(page + ":cell 1059 5 1 可能|").errors, HasSubstr("the cell has no entry 可能"));
    EXPECT_THAT(desk.Try(page + ":cell 1059 6 1 别的样式|").errors, HasSubstr("the cell has no entry 别的样式"));
}

// In the structure editor a row put in is an item at once: a whole number 0 until its type is chosen.
TEST(DictGrid, ARowPutInTheStructureIsAWholeNumberZeroAtOnce) {
    const Desk desk;
    const Drawing d = desk.Play("TSettingEx|:rclick 1059 2|:menu 插入行(Ins)|:get 1059 2 1|:get 1059 2 2|:click 2|");
    EXPECT_THAT(d.transcript, HasSubstr("[1059] 0\n[1059] 整型\n"));
}
