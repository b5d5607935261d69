/*
 * Tests the grid, the preview and the folding group inside real dialogs, driven by command strings
 * whose replies gather notes, messages and control contents in order. HoleGrid adds the hooks that
 * change, refuse or lock input, and the Grid fixture fills it before the control is created. Where
 * text replies cannot show the result, the tests read the Qt table's model and header or count
 * pixels in a grabbed picture.
 */
#include <set>

#include <QHeaderView>
#include <QImage>
#include <QTableView>

#include "host/ui/peer.h"
#include "package/widgets/dialog_bases.h"
#include "package/widgets/grid.h"
#include "package/widgets/preview.h"
#include "support/dialog_bench.h"

using namespace ui;

namespace {

// Refuses the width 0, and locks the width of a round hole.
class HoleGrid : public WDGrid {
    // The text is changed in place, so a name typed as bb is stored as BB. Returning false turns
    // the edit down and leaves the old value.
    bool OnModified(WDGridCell& cell, CString& text) override {
        if (cell.GetColIndex() == 0) text.MakeUpper();
        if (text == L"0") AutoEditCell(cell);
        return text != L"0";
    }
    // The lock is worked out again at each refresh from the text of column 1, so changing the
    // shape also changes whether the width can be edited.
    void OnBeforeRefresh(WDGridCell& cell) override {
        cell.SetReadOnly(cell.GetColIndex() == 2 && cell.GetRow()[1].GetText() == L"圆");
    }
    // The last remaining row cannot be deleted.
    bool OnBeforeDeleteRow() override { return GetRowNum() > 1; }
};

class Grid : public DialogBench {
protected:
    Grid() {
        grid.AppendCol(L"名称", 80);
        grid.AppendCol(L"型式", 60).SetComboSel({L"方", L"圆"});
        grid.AppendCol(L"宽").SetEditor(WDGridCol::Editor::Number);
        grid.FitLastCol();
        grid.AppendRow({L"a", L"方", L"1"});
        grid.AppendRow({L"b", L"方", L"2"});
        dialog.Create();
        grid.Create(&dialog, 10);
    }

    // Declared before the grid, so the grid is destroyed while its parent still exists.
    TestDialog dialog{Column{Slot{10, 300, 160}, OkCancel{}}};
    HoleGrid grid;
};

TEST_F(Grid, EditsPassTheColumnAndTheHooks) {
    dialog.OnChange(10, [this] { Note("changed"); });
    // The hook turns 0 down silently, and the number editor turns x down with its message. Neither
    // counts as a change, and the cell keeps 1.
    EXPECT_EQ(Do(L"cell 10 0 2 0|cell 10 0 2 x|get 10 0 2"), "请输入一个数。 [10] 1");
    EXPECT_FALSE(grid.IsModified());
    // Making row 1 round locks its width, so the 5 that follows is refused.
    EXPECT_EQ(Do(L"cell 10 0 2 9|cell 10 1 1 圆|cell 10 1 2 5|cell 10 0 1 扁"),
              "changed changed !cell 1 2 cannot be edited !the cell has no entry 扁");
    // Row 2 does not exist yet: writing to the row just past the end adds it.
    EXPECT_EQ(Do(L"cell 10 2 0 c|cell 10 1 0 bb|get 10"), "changed changed [10] a|方|9; BB|圆|2; C||");
    EXPECT_TRUE(grid.IsModified());
    Shoot("grid");
}

TEST_F(Grid, RowsAreCopiedMovedAndDeleted) {
    dialog.OnSelect(10, [this] { Note(std::to_string(grid.GetCurRowIndex())); });
    // The copy of row 1 is pasted above row 0, which was right-clicked, and becomes the current
    // row.
    EXPECT_EQ(Do(L"click 10 1|key 10 ctrl+c|rclick 10 0|menu 粘贴(V)|get 10"), "1 0 0 [10] b|方|2; a|方|1; b|方|2");
    grid.MoveRow(0, 2);
    EXPECT_EQ(grid.GetCurRowIndex(), 2);
    Do(L"ctrlclick 10 0");
    EXPECT_THAT(grid.GetSelectedRows(), testing::ElementsAre(0, 2));
    // The first delete takes both selected rows, 0 and 2; the second is refused because one row is
    // left.
    EXPECT_EQ(Do(L"key 10 delete|key 10 delete|get 10"), "0 [10] b|方|2");
}

TEST_F(Grid, ChildrenFollowTheirParentAndGoWithIt) {
    // AppendChild returns the new child, so chaining the calls nests a11 under a1.
    grid.GetRow(0).AppendChild({L"a1"}).AppendChild({L"a11"});
    grid.GetRow(0).AppendChild({L"a2"});
    EXPECT_EQ(Do(L"get 10"), "[10] a|方|1; a1||; a11||; a2||; b|方|2");
    Shoot("tree_grid");
    // A child is drawn as a branch of its parent, the last one closing it.
    auto* view = grid.GetPeer()->widget->findChild<QTableView*>();
    ASSERT_NE(view, nullptr);
    const auto shown = [&](int row) { return view->model()->index(row, 0).data().toString().toStdString(); };
    EXPECT_EQ(shown(0), "▾ a");
    EXPECT_EQ(shown(1), "\u3000▾ a1");
    EXPECT_EQ(shown(2), "\u3000└ a11");
    EXPECT_EQ(shown(3), "└ a2");
    EXPECT_EQ(shown(4), "b");
    // Row indices count the children in the order shown, so 1 is a1, and a11 goes with it.
    grid.DelRowEx(1);
    EXPECT_EQ(Do(L"get 10"), "[10] a|方|1; a2||; b|方|2");
}

using Widgets = DialogBench;

// A column that fits its heading is widened past its width to show the heading whole; the others keep their widths.
TEST_F(Widgets, AColumnFittingItsHeadingShowsItWhole) {
    TestDialog dialog{Column{Slot{10, 300, 160}}};
    WDGrid grid;
    grid.AppendCol(L"局部喷淋面积(m2)", 40).SetFitName();
    grid.AppendCol(L"面积(m2)", 200).SetFitName();
    grid.AppendCol(L"自动灭火系统", 40);
    dialog.Create();
    grid.Create(&dialog, 10);
    Do(L"get 10");
    // The peer's widget may be the table itself or a container around it.
    auto* view = qobject_cast<QTableView*>(grid.GetPeer()->widget);
    if (!view) view = grid.GetPeer()->widget->findChild<QTableView*>();
    ASSERT_NE(view, nullptr);
    const QHeaderView& header = *view->horizontalHeader();
    // Makes sure that the heading really needs more than the 40 it was given; without this the
    // next check would prove little.
    EXPECT_GT(header.sectionSizeHint(0), 40);
    EXPECT_EQ(header.sectionSize(0), header.sectionSizeHint(0));
    EXPECT_EQ(header.sectionSize(1), 200);
    EXPECT_EQ(header.sectionSize(2), 40);
}

// A cell painted in one colour hides its value, also while its row is selected.
TEST_F(Widgets, ABlankFieldStaysBlankInASelectedRow) {
    constexpr COLORREF kGrey = RGB(205, 201, 201);
    TestDialog dialog{Column{Slot{10, 300, 160}}};
    WDGrid grid;
    grid.AppendCol(L"名称", 80);
    grid.AppendCol(L"梯形宽", 80);
    grid.AppendRow({L"TC1818", L"900"});
    grid.GetCell(0, 1).SetColors(kGrey, kGrey);
    dialog.Create();
    grid.Create(&dialog, 10);
    grid.SelectRow(0);
    Do(L"get 10");
    auto* view = qobject_cast<QTableView*>(grid.GetPeer()->widget);
    if (!view) view = grid.GetPeer()->widget->findChild<QTableView*>();
    ASSERT_NE(view, nullptr);
    const QImage picture = view->viewport()->grab().toImage();
    const auto colours = [&](int column) {
        std::set<QRgb> found;
        // Two pixels are trimmed from each edge to keep the cell's border out of the count.
        const QRect cell = view->visualRect(view->model()->index(0, column)).adjusted(2, 2, -2, -2);
        for (int x = cell.left(); x <= cell.right(); ++x)
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                found.insert(picture.pixel(x, y) & 0xffffff);
        return found;
    };
    EXPECT_THAT(colours(1), testing::ElementsAre(qRgb(205, 201, 201) & 0xffffff));
    // The row is selected: its other cell is not plain.
    EXPECT_GT(colours(0).size(), 1U);
}

TEST_F(Widgets, APreviewShowsItsDrawingWithAMarginAndTheErrorPicture) {
    TestDialog dialog(Canvas{10, 260, 100});
    dialog.Create();
    CGsPreviewCtrl preview;
    preview.SubclassDlgItem(10, &dialog);
    // Counts the pixels along the middle row that differ from the corner pixel, which is taken as
    // background.
    const auto paintedWidth = [&] {
        const QImage picture = preview.GetPeer()->widget->grab().toImage();
        int painted = 0;
        for (int x = 0; x < picture.width(); ++x)
            painted += picture.pixel(x, picture.height() / 2) != picture.pixel(0, 0);
        return painted;
    };
    preview.ShowDrawing([](DrawSink& sink) {
        sink.Fill({ToPath(std::vector<AcGePoint3d>{{0, 0, 0}, {3000, 0, 0}, {3000, 240, 0}, {0, 240, 0}})});
    });
    // The drawing is 3000 by 240, so the width decides the scale: 260 / 1.3 = 200 pixels wide and
    // only 16 high.
    EXPECT_NEAR(paintedWidth(), 260 / 1.3, 3);
    preview.ShowError();
    EXPECT_THAT(paintedWidth(), testing::AllOf(testing::Gt(5), testing::Lt(50)));
    preview.PaintSlide(L"no/such/slide");
    // A slide that cannot be found clears the earlier picture.
    EXPECT_EQ(paintedWidth(), 0);
}

TEST_F(Widgets, FoldingAGroupShrinksTheDialog) {
    TestDialog dialog(Column{FoldGroup{10, L"保温层", List{11}}, OkCancel{}});
    int status = 0;
    dialog.exchange = [&](CDataExchange& dx) { DDX_GroupStatus(dx, 10, status); };
    dialog.Create();
    const double openHeight = dialog.GetClientRect().Height();
    EXPECT_EQ(Do(L"click 10|state 11"), "[11] hidden");
    EXPECT_LT(dialog.GetClientRect().Height(), openHeight - 50);
    // Carries the group's state into the variable, which began as 0 and is 1 once folded.
    dialog.UpdateData();
    EXPECT_EQ(status, 1);
}

}  // namespace
