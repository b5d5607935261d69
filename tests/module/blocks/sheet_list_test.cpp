// The sheet list: reading the title bars of drawings, filling a template, and TTitleList through the program.
#include <filesystem>

#include "module/blocks/sheet_list_dlg.h"
#include "package/entities/annotation/sheet.h"
#include "support/script.h"

namespace {

// The attributes keep the order given here, so a case can store them in another order than the one
// it expects to read back.
AcDbBlockReference TitleBlock(const std::vector<std::pair<CString, CString>>& attributes) {
    AcDbBlockReference reference;
    for (const auto& [tag, text] : attributes) {
        AcDbAttribute& attribute = reference.attributes.emplace_back();
        attribute.tag = tag;
        attribute.textString = text;
    }
    return reference;
}

// Row 0 takes the headings, and the last row takes a dot in each cell. After filling, a dot that
// is still there shows a column that no field claimed.
TDbSheet Template(const std::vector<CString>& headings, int dataRows = 1) {
    TDbSheet sheet;
    sheet.InitSheet(1 + dataRows, static_cast<int>(headings.size()), 8, 20);
    for (int column = 0; column < static_cast<int>(headings.size()); ++column) {
        sheet.SetCellText(0, column, headings[column]);
        sheet.SetCellText(dataRows, column, L"·");
    }
    return sheet;
}

// Copying out each cell lets one comparison check the number of rows, the number of columns and
// the texts together.
std::vector<std::vector<CString>> Texts(const TDbSheet& sheet) {
    std::vector<std::vector<CString>> rows(sheet.RowCount());
    for (int row = 0; row < sheet.RowCount(); ++row)
        for (int column = 0; column < sheet.ColumnCount(); ++column)
            rows[row].push_back(sheet.GetCellText(row, column));
    return rows;
}

using Row = std::vector<CString>;

}  // namespace

TEST(SheetRecords, LabelsCompareTheirNumbersAsNumbers) {
    // As plain text 建施-10 would come before 建施-2; as numbers 2 is less than 10. A leading zero
    // does not count, so 02 equals 2, and an empty label comes before 1.
    const std::tuple<const wchar_t*, const wchar_t*, int> cases[] = {
        {L"建施-2", L"建施-10", -1}, {L"建施-10", L"建施-2", 1},  {L"建施-02", L"建施-2", 0},
        {L"A1", L"B1", -1},          {L"建施-1", L"建施-1a", -1}, {L"", L"1", -1}};
    for (const auto& [first, second, sign] : cases) {
        const int order = KyvExport::UCmpLabel(first, second);
        // Only the sign of the result is compared: a result of 7 becomes 1 - 0 = 1 and one of -3
        // becomes 0 - 1 = -1, so the size of the difference is free to change.
        EXPECT_EQ((order > 0) - (order < 0), sign) << CString(first).Utf8() << " " << CString(second).Utf8();
    }
}

TEST(SheetRecords, NamesJoinTheNameAttributesInTheOrderOfTheirDigits) {
    // 图名 without digits comes first, then the others by number: 图名2 is stored before 图名1, yet the
    // name is P;A;B. An empty value leaves no piece and no stray semicolon. 图名10 follows 图名2, and
    // so does a number one above the largest signed 64-bit integer, which must not wrap round to a
    // negative one.
    const std::pair<std::vector<std::pair<CString, CString>>, const wchar_t*> cases[] = {
        {{{L"图号", L"1"}, {L"图名", L"P"}, {L"图名2", L"B"}, {L"图名1", L"A"}}, L"P;A;B"},
        {{{L"图号", L"1"}, {L"图名", L""}, {L"图名2", L"B"}, {L"图名1", L"A"}}, L"A;B"},
        {{{L"图号", L"1"}, {L"图名", L"P"}, {L"图名2", L"B"}, {L"图名1", L""}}, L"P;B"},
        {{{L"图号", L"1"}, {L"图名10", L"Z"}, {L"图名2", L"B"}}, L"B;Z"},
        {{{L"图号", L"1"}, {L"图名9223372036854775808", L"Z"}, {L"图名2", L"B"}}, L"B;Z"},
        {{{L"图纸名称", L"首层平面"}, {L"图号", L"1"}}, L"首层平面"},
    };
    for (const auto& [attributes, name] : cases) {
        const auto sheet = ReadTitleBlockAttributes(TitleBlock(attributes));
        // A fatal check, because the next line dereferences the result.
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->name, name);
    }
    // The 图号 attribute decides whether a reference is a sheet at all. Without it there is no
    // record even if a name is given; with an empty one there is a record whose number is empty.
    EXPECT_FALSE(ReadTitleBlockAttributes(TitleBlock({{L"图名", L"P"}})));
    EXPECT_EQ(ReadTitleBlockAttributes(TitleBlock({{L"图号", L""}}))->number, L"");
}

TEST(SheetList, TheDataRowIsRepeatedForEachSheetUnderTheHeadersThatNameAField) {
    // Each record is number, name and size. The 序号 column has no source here: it is counted from 1
    // while filling.
    const SheetRecords sheets{{L"建施-1", L"总平面", L"A1"}, {L"建施-2", L"首层;二层", L"A2"}};
    TDbSheet words = Template({L"序号", L"图号", L"图纸名称", L"图幅", L"备注"});
    EXPECT_EQ(FillSheetTable(words, sheets), L"");
    // Two records turn the single data row into two, three rows with the headings. 备注 names no
    // field, so its dot is repeated with the row.
    EXPECT_EQ(Texts(words), (std::vector<Row>{{L"序号", L"图号", L"图纸名称", L"图幅", L"备注"},
                                              {L"1", L"建施-1", L"总平面", L"A1", L"·"},
                                              {L"2", L"建施-2", L"首层;二层", L"A2", L"·"}}));
    // Markers are cut off; of two columns that claim a field, the first gets it.
    TDbSheet marked = Template({L"编号(序号)", L"名称（图纸名称）", L"图号", L"图号(旧)"});
    EXPECT_EQ(FillSheetTable(marked, sheets), L"");
    // Both plain and full-width brackets are cut off, and the field inside them decides the
    // column: 名称（图纸名称） gets the name. The second column for 图号 is not matched, so it keeps its
    // brackets and its dot.
    EXPECT_EQ(Texts(marked), (std::vector<Row>{{L"编号", L"名称", L"图号", L"图号(旧)"},
                                               {L"1", L"总平面", L"建施-1", L"·"},
                                               {L"2", L"首层;二层", L"建施-2", L"·"}}));
    TDbSheet empty = Template({L"序号", L"图号"});
    // No sheets is not an error: the data row goes and the heading row stays.
    EXPECT_EQ(FillSheetTable(empty, {}), L"");
    EXPECT_EQ(empty.RowCount(), 1);

    // Only 图号 matches here, one short of the two fields that a table needs.
    TDbSheet one = Template({L"图号", L"备注"});
    EXPECT_EQ(FillSheetTable(one, sheets), L"表格错误,至少匹配两个字段!");
    // A table of one row has no data row to repeat and gets a message of its own.
    TDbSheet single = Template({L"序号", L"图号"}, 0);
    EXPECT_EQ(FillSheetTable(single, sheets), L"表格错误!");
}

// In the start folder the folder is dropped, and the extension too if it is .dwg in small letters;
// .DWG and .dxf stay. A file elsewhere keeps its full path.
TEST(SheetList, FileNamesAreShortInTheStartFolder) {
    EXPECT_EQ(DisplayName(L"/d/Ground.dwg", L"/d/"), L"Ground");
    EXPECT_EQ(DisplayName(L"/d/PLAN.DWG", L"/d/"), L"PLAN.DWG");
    EXPECT_EQ(DisplayName(L"/d/plan.dxf", L"/d/"), L"plan.dxf");
    EXPECT_EQ(DisplayName(L"/e/plan.dxf", L"/d/"), L"/e/plan.dxf");
}

// Two drawings with sheets in model space and in two layouts, with attributes on other layers and without numbers.
TEST(SheetList, SheetsOfChosenFilesAreListedByTheirNumbers) {
    const Desk desk;
    RunPython(R"(
import ezdxf
def frame(space, number, names, size=None, layer="BORDER"):
    ref = space.add_blockref("TB", (0, 0), dxfattribs={"layer": layer})
    for tag, text in ([("图号", number)] if number is not None else []) + names:
        ref.add_attrib(tag, text, (0, 0))
    if size:
        ref.set_xdata("_KYV_VARNEL", [(1000, size)])
for name in ("plan", "Section"):
    doc = ezdxf.new(units=4)
    doc.appids.new("_KYV_VARNEL")
    doc.blocks.new("TB").add_line((0, 0), (100, 0))
    msp = doc.modelspace()
    if name == "plan":
        frame(msp, "建施-10", [("图名", "P"), ("图名2", "B"), ("图名1", "A")], "A1")
        frame(msp, "建施-2", [("图纸名称", "首层平面")], "A2+1/2")
        frame(msp, "建施-3", [("图名", "x")], layer="OTHER")
        frame(doc.layout("Layout1"), "建施-1", [("图名", "封面")])
        frame(doc.layouts.new("Layout2"), "建施-11", [("图名", "详图")], "A3")
    else:
        frame(msp, None, [("图名", "no number")])
        frame(msp, "建施-4", [("图名", "")], "A0", layer="border")
    doc.saveas(name + ".dxf")
)",
              desk.Folder());
    // Both files are read again at the end and compared with this: listing sheets must not change
    // the drawings it reads.
    const std::string before = ReadFile(desk.File("plan.dxf")) + ReadFile(desk.File("Section.dxf"));
    // With 5145 off the sheets in model space are left out, so Section.dxf, which has none
    // elsewhere, falls to 0. Switching 5146 off as well, which leaves out the layouts, brings 5145
    // back on: the two are never both off here. 5146 is on again before the table is made, so the
    // sheets of the layouts are in it.
    const Drawing d = desk.Play(
        "TTitleList|:click 5143|:file plan.dxf Section.dxf|:get 5142|:click 5143|:file PLAN.dxf|"
        ":check 5145 off|:get 5142|:check 5146 off|:get 5145|:get 5142|:check 5146 on|:click 1|0,0");
    // plan.dxf counts two sheets in model space and two in layouts; the one on layer OTHER is left
    // out. Section.dxf counts one: layer "border" matches in small letters, and the reference
    // without a number is no sheet.
    EXPECT_THAT(d.transcript, HasSubstr("[5142] plan.dxf|2+2; Section.dxf|1\n"));
    EXPECT_THAT(d.transcript, HasSubstr("已经存在"));
    EXPECT_THAT(d.transcript,
                HasSubstr("[5142] plan.dxf|2; Section.dxf|0\n[5145] on\n[5142] plan.dxf|2; Section.dxf|1\n"));
    ASSERT_THAT(d.OfType("KYV_SHEET"), SizeIs(1));
    const Json rows = d.OfType("KYV_SHEET").front()["rows"];
    std::vector<std::string> listed;
    for (const Json& row : rows.Items()) {
        std::string line;
        // The bar after each text keeps empty cells visible, the last one included.
        for (const Json& text : row["texts"].Items())
            line += text.Text() + "|";
        listed.push_back(line);
    }
    // The sheets of both files are sorted together, so 建施-4 from Section.dxf stands between two
    // sheets of plan.dxf. A reference without size data leaves 图幅 empty, and an empty 图名 leaves
    // the name empty.
    EXPECT_THAT(listed, ElementsAre("序号|图号|图纸名称|图幅|备注|", "1|建施-1|封面|||", "2|建施-2|首层平面|A2+1/2||",
                                    "3|建施-4||A0||", "4|建施-10|P;A;B|A1||", "5|建施-11|详图|A3||"));
    EXPECT_EQ(ReadFile(desk.File("plan.dxf")) + ReadFile(desk.File("Section.dxf")), before);
}

TEST(SheetList, CancellingTheDragLeavesNoTable) {
    // No file is chosen, but the list would still give a table if a point followed, as the next
    // test shows; so it is the Esc that leaves the drawing empty.
    const Drawing d = Play("TTitleList|:click 1|:esc");
    EXPECT_THAT(d.entities, IsEmpty());
}

// While its place is asked, the table only follows the pointer: the drawing holds none, at the origin or elsewhere,
// until it is placed.
TEST(SheetList, TheTableJoinsTheDrawingOnlyWhereItIsPlaced) {
    const Desk desk;
    // The dump is written while the prompt for the place is still open, after the pointer has
    // moved. The point answered differs from the pointer's last place, so the final check tells
    // the two apart.
    const Drawing d = desk.Play("TTitleList|:click 1|:move 2000,1000|:dump during.json|5000,3000|");
    EXPECT_THAT(ReadFile(desk.File("during.json")), Not(HasSubstr("KYV_SHEET")));
    EXPECT_THAT(d.OfType("KYV_SHEET"), ElementsAre(IsAt(5000, 3000)));
}

// 排除文件 asks for a row first; the chosen rows go, and their sheets with them. A file that cannot be read stays
// with no sheets, and a file added later goes before the current row.
TEST(SheetList, ExcludedFilesLeaveTheirSheetsOut) {
    const Desk desk;
    // The second frame is added to the same drawing after a.dxf was saved, so a.dxf holds one
    // sheet and b.dxf two.
    desk.Play("TTitleFrame|:click 1|0,0|SAVEAS|:file a.dxf|TTitleFrame|:click 1|0,0|SAVEAS|:file b.dxf|");
    WriteFile(desk.File("bad.dxf"), "0\nSECTION\n2\nENTITIES\n0\nINSERT\n");
    // The first click on 5144 has no row chosen and only brings the message. Row 0, a.dxf, then
    // goes. With row 1, bad.dxf, current, a.dxf is added again and takes row 1 itself, so choosing
    // row 1 and excluding it removes a.dxf once more.
    const Drawing d = desk.Play(
        "TTitleList|:click 5143|:file a.dxf b.dxf bad.dxf|:click 5144|:click 5142 0|:click 5144|:get 5142|"
        ":click 5142 1|:click 5143|:file a.dxf|:get 5142|:click 5142 1|:click 5144|:click 1|0,0|");
    EXPECT_THAT(d.transcript, HasSubstr("[box] 请先选定行!\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[5142] b.dxf|2; bad.dxf|0\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[5142] b.dxf|2; a.dxf|1; bad.dxf|0\n"));
    ASSERT_THAT(d.OfType("KYV_SHEET"), SizeIs(1));
    // The heading row and the two sheets of b.dxf.
    EXPECT_THAT(d.OfType("KYV_SHEET")[0]["rows"].Items(), SizeIs(3));
}

// A template that names too few fields makes no table and is not remembered: the next list takes the one before.
TEST(SheetList, ARefusedTemplateIsNotRemembered) {
    const Desk desk;
    const Drawing refused = desk.Play("TTitleList|:click 5189|:choose 31002 无图例|:click 1|:click 1|");
    EXPECT_THAT(refused.transcript, HasSubstr("[box] 表格错误,至少匹配两个字段!\n"));
    EXPECT_THAT(refused.entities, IsEmpty());
    // This runs on the same desk, so it starts from the settings that the refused run left. No
    // template is chosen here: a table appears only if the refused one was not kept.
    const Drawing next = desk.Play("TTitleList|:click 1|0,0|");
    EXPECT_THAT(next.OfType("KYV_SHEET"), SizeIs(1));
}

// The grid starts with the drawings of the current project that hold sheets, under the names the project gives them.
TEST(SheetList, TheProjectsDrawingsWithSheetsAreListedAtTheStart) {
    const Desk desk;
    std::filesystem::create_directory(desk.File("plans"));
    // NEW starts an empty drawing, so b.dxf holds a line and no sheet.
    desk.Play("TTitleFrame|:click 1|0,0|SAVEAS|:file plans/a.dxf|NEW|LINE|0,0|5000,0||SAVEAS|:file plans/b.dxf|");
    // Both files join the project, b.dxf first, but only a.dxf is expected in the grid, and its
    // name there includes the folder plans.
    const Drawing d = desk.Play(
        "TProjectBar|:click 14|:menu 新建工程...|:file p1.nqp|:rclick 5141 p1 平面图|:menu 添加图纸...|"
        ":file plans/b.dxf plans/a.dxf|TTitleList|:get 5142|:click 1|0,0|");
    EXPECT_THAT(d.transcript, HasSubstr("[5142] plans/a.dxf|1\n"));
    ASSERT_THAT(d.OfType("KYV_SHEET"), SizeIs(1));
    // The heading row and the one sheet of a.dxf.
    EXPECT_THAT(d.OfType("KYV_SHEET")[0]["rows"].Items(), SizeIs(2));
}
