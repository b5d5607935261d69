// Lists whose rows are selected several at a time and dragged, inside the list and into another one, where the hook
// lets them go.
#include "host/ui/list_drag.h"
#include "support/dialog_bench.h"

using namespace ui;

namespace {

class ListDrag : public DialogBench {
protected:
    // Each drop as "ROWS>TARGET@BEFORE".
    ListDragHooks NotingHooks(int refusedTarget) {
        return {.accepts = [=](int target, int) { return target != refusedTarget; },
                .drop =
                    [this](const std::vector<int>& rows, int target, int before) {
                        std::string moved;
                        for (const int row : rows)
                            moved += (moved.empty() ? "" : ",") + std::to_string(row);
                        Note(moved + ">" + std::to_string(target) + "@" + std::to_string(before));
                    }};
    }
};

}  // namespace

TEST_F(ListDrag, ClicksWithCtrlOrShiftAndShiftedArrowsSelectSeveralRows) {
    TestDialog dialog(Row{List{10, {L"a", L"b", L"c", L"d", L"e"}}.MultiSelect(), List{11, {L"x", L"y"}}});
    dialog.Create();
    EXPECT_EQ(Do(L"select 10 b d|selected 10|ctrlclick 10 b|selected 10|shiftclick 10 e|selected 10"),
              "[10] b|d [10] d [10] b|c|d|e");
    EXPECT_EQ(Do(L"choose 10 a|key 10 shift+down|key 10 shift+down|selected 10"), "[10] a|b|c");
    // A plain click on one of several selected rows keeps it alone.
    EXPECT_EQ(Do(L"click 10 b|selected 10"), "[10] b");
    EXPECT_EQ(Do(L"select 11 x y"), "!control 11 takes one row at a time");
}

TEST_F(ListDrag, TheDraggedRowsLandBeforeOrAfterARowOrAtTheEndOfAnotherList) {
    TestDialog dialog(Row{List{10, {L"a", L"b", L"c", L"d"}}.MultiSelect(), List{11, {L"x"}}, List{12}});
    dialog.Create();
    auto rows = dialog.Item<CListBox>(10);
    EnableListDrag(rows, NotingHooks(12));
    // A row that is not selected goes alone; a selected one takes the others with it.
    EXPECT_EQ(Do(L"drag 10 c before a|select 10 a c|drag 10 c after d|selected 10"), "2>10@0 0,2>10@4 [10] a|c");
    EXPECT_EQ(Do(L"drag 10 b to 11|drag 10 b to 11 before x|drag 10 a to 12"), "1>11@1 1>11@0");
    EXPECT_EQ(Do(L"drag 10 a after"), "!expected :drag ID ROW [to ID] before|after ROW");
}
