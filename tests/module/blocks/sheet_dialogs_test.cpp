// 图纸目录 and 表格内容, which no command opens: the sheets in a grid that numbers and sorts them into a table of
// their own, and the cell texts of a table.
#include "module/blocks/sheet_dialogs.h"

#include "host/db/database.h"
#include "package/entities/annotation/sheet.h"
#include "support/dialog_bench.h"

namespace {

class SheetDialogs : public DialogBench {
protected:
    SheetDialogs() { acdbSetWorkingDatabase(&drawing_); }
    ~SheetDialogs() override { acdbSetWorkingDatabase(nullptr); }

    static std::vector<TListedSheet> Sheets() {
        return {{{L"建施-10", L"立面图;剖面图", L"A1"}, L"b"}, {{L"建施-2", L"平面图", L"A2"}, L"a"}};
    }

private:
    AcDbDatabase drawing_;
};

TEST_F(SheetDialogs, TheSheetListNumbersAndSortsItsRows) {
    CDrawingListNext dialog(Sheets());
    dialog.Create();
    EXPECT_EQ(Do(L"get 5159|click 5160|get 5159"),
              "[5159] 1|建施-10|立面图;剖面图|A1|b|; 2|建施-2|平面图|A2|a| "
              "[5159] 1|建施-2|平面图|A2|a|; 2|建施-10|立面图;剖面图|A1|b|");
    Shoot("drawing_list_next");
    // The serial numbers and the file are the program's; the other cells take what is typed.
    EXPECT_THAT(Do(L"cell 5159 0 0 9|cell 5159 0 5 改|get 5159"),
                testing::EndsWith("1|建施-2|平面图|A2|a|改; 2|建施-10|立面图;剖面图|A1|b|"));
    Queue(L"click 5161");
    EXPECT_EQ(CDrawingListNext(Sheets()).DoModal(), CDrawingListNext::kBackCode);
}

TEST_F(SheetDialogs, TheSheetListTableLeavesTheFileOutAndBreaksNames) {
    const auto table = BuildDrawingListTable({{L"1", L"建施-2", L"平面图;屋顶平面图", L"A2", L"a", L"改"}});
    ASSERT_TRUE(table && table->IsValid());
    ASSERT_EQ(table->RowCount(), 2);
    ASSERT_EQ(table->ColumnCount(), 5);
    std::vector<std::string> header;
    std::vector<std::string> row;
    std::vector<double> widths;
    for (int column = 0; column < 5; ++column) {
        header.push_back(table->GetCellText(0, column).Utf8());
        row.push_back(table->GetCellText(1, column).Utf8());
        widths.push_back(table->GetColumnWidth(column));
    }
    EXPECT_THAT(header, testing::ElementsAre("序号", "图号", "图纸名称", "图幅", "备注"));
    EXPECT_THAT(row, testing::ElementsAre("1", "建施-2", "平面图\n屋顶平面图", "A2", "改"));
    EXPECT_THAT(widths, testing::ElementsAre(15, 20, 90, 15, 40));
}

TEST_F(SheetDialogs, TheTableTakesTheGridsRowsAndTexts) {
    TDbSheet table;
    table.InitSheet(3, 2, 7, 20);
    table.SetCellText(0, 0, L"名称");
    table.SetCellText(0, 1, L"数量");
    table.SetCellText(1, 0, L"门");
    table.SetCellText(2, 0, L"窗");
    CGridSheetDlg dialog(table);
    dialog.Create();
    EXPECT_EQ(Do(L"get 5157"), "[5157] 名称|数量; 门|; 窗|");
    Shoot("grid_sheet");
    dialog.DestroyWindow();
    Queue(L"cell 5157 1 1 4|cell 5157 3 0 墙|cell 5157 3 1 2|click 1");
    EXPECT_EQ(CGridSheetDlg(table).DoModal(), IDOK);
    ASSERT_EQ(table.RowCount(), 4);
    EXPECT_EQ(table.GetCellText(1, 1), L"4");
    EXPECT_EQ(table.GetCellText(3, 0), L"墙");
    EXPECT_EQ(table.GetCellText(3, 1), L"2");
    // The header row cannot be deleted; another can, and the table loses a row.
    Queue(L"click 5157 0|key 5157 delete|click 5157 1|key 5157 delete|get 5157|click 1");
    EXPECT_EQ(CGridSheetDlg(table).DoModal(), IDOK);
    EXPECT_THAT(Noted(), testing::HasSubstr("[5157] 名称|数量; 窗|; 墙|2"));
    EXPECT_EQ(table.RowCount(), 3);
    EXPECT_EQ(table.GetCellText(1, 0), L"窗");
    // Nor can a row be inserted above it; below it, one can.
    Queue(L"click 5157 0|key 5157 insert|get 5157|click 5157 1|key 5157 insert|get 5157|click 1");
    EXPECT_EQ(CGridSheetDlg(table).DoModal(), IDOK);
    EXPECT_THAT(Noted(), testing::HasSubstr("[5157] 名称|数量; 窗|; 墙|2 [5157] 名称|数量; |; 窗|; 墙|2"));
    EXPECT_EQ(table.RowCount(), 4);
    // Enter in the grid is 确定.
    Queue(L"cell 5157 1 0 门|key 5157 enter");
    EXPECT_EQ(CGridSheetDlg(table).DoModal(), IDOK);
    EXPECT_EQ(table.GetCellText(1, 0), L"门");
}

}  // namespace
