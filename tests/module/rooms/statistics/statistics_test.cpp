/*
 * Checks the area tools from the inside out: first the functions on texts and rows, called
 * directly, then the commands TPlusText, TCountArea and THatchArea, driven by script lines parted
 * by bars. PlayInFlat builds a small plan of known areas, writes it as DXF and plays the lines on
 * it; Cells flattens the placed sheet to one string, so that a whole table is compared at once.
 * The hatch tests draw their outlines in the script itself. The tests of kept settings make
 * several runs on one Desk, because what one run writes is what the next one reads.
 */
#include "host/db/database.h"
#include "host/dxf/dxf_file.h"
#include "module/rooms/statistics/area_rows.h"
#include "module/rooms/statistics/area_text.h"
#include "module/rooms/statistics/formula.h"
#include "package/entities/annotation/leader.h"
#include "package/entities/rooms/space.h"
#include "support/places.h"
#include "support/script.h"

namespace {

using Status = FormulaStatus;

TEST(Formula, ValuesAndFailures) {
    // Precedence and grouping show in the numbers: 1+2*3^2 is 1+2*9 = 19, and 8/4/2 goes from the
    // left to 1, not to 4. v16+L100 is 4+2, and c takes degrees.
    const std::pair<const wchar_t*, double> good[] = {{L"2*(-3)", -6},         {L"-3+5", 2},         {L"1+2*3^2", 19},
                                                      {L"8/4/2", 1},           {L"c(60)", .5},       {L"v16+L100", 6},
                                                      {L"(0-12.5) + 20", 7.5}, {L"1/0.000001", 1e6}, {L"2^3", 8}};
    for (const auto& [formula, value] : good) {
        double result = 0;
        EXPECT_EQ(EvaluateFormula(formula, result), Status::Ok) << formula;
        EXPECT_NEAR(result, value, 1e-12) << formula;
    }
    // A sign may open a formula or a bracket, but not follow an operator: 2*(-3) passes above and
    // 2*-3 lacks an operand. A divisor as small as 0.00000001 counts as zero, while 0.000001 still
    // divides. The length limit already refuses 4999 characters.
    const std::pair<CString, Status> bad[] = {
        {L"2*-3", Status::MissingOperand},     {L"1/0.00000001", Status::DivisionByZero},
        {L"(1+2", Status::Unbalanced},         {L"1+2)", Status::Unbalanced},
        {L"1.2.3", Status::BadNumber},         {L"2x", Status::BadNumber},
        {L"2(3)", Status::Malformed},          {L"", Status::Malformed},
        {L"v(-4)", Status::Malformed},         {L"L(0)", Status::Malformed},
        {L"1/0", Status::DivisionByZero},      {CString(L'1', 5000), Status::TooLong},
        {CString(L'1', 4999), Status::TooLong}};
    for (const auto& [formula, status] : bad) {
        double result = 0;
        EXPECT_EQ(EvaluateFormula(formula, result), status) << formula.Utf8();
    }
    double result = 0;
    // The postfix stage is called here without the parser before it, so it has to hold the length
    // limit by itself.
    EXPECT_EQ(EvaluatePostfix(CString(L'1', 5000), result), Status::TooLong);
}

TEST(AreaTexts, NumbersAreFoundWithoutTheirUnits) {
    // The digit of the unit must not run into the number: neither the 2 between the ^U marks nor
    // that of m2 may turn 12.50 or 12 into something longer.
    EXPECT_EQ(CleanAreaText(L"建筑面积 12.50m^U2^U").Utf8(), "12.50");
    EXPECT_EQ(CleanAreaText(L"12 m2").Utf8(), "12");
    EXPECT_EQ(CleanAreaText(L"面积=12").Utf8(), "");
    CString name;
    CString number;
    ASSERT_TRUE(SplitAreaText(L"客厅 20.5 m2", name, number));
    EXPECT_EQ((name + L"/" + number).Utf8(), "客厅/20.5");
    // Refused are two numbers or two areas in one text, a number with two points, and a bare
    // number with neither name nor unit.
    for (const wchar_t* text : {L"12 34m²", L"1.2.3m²", L"3m² 4m²", L"12"})
        EXPECT_FALSE(SplitAreaText(text, name, number));
}

TEST(AreaRows, SortByInitialsAndMergeAllOfOneName) {
    // Each Chinese character gives the initial of its reading, digits and Latin letters stay as
    // they are, and the full-width brackets drop out.
    EXPECT_EQ(MakePinyinKey(L"卧室2卫（主）A区盥洗邸厢").Utf8(), "WS2WZAQGXDX");
    // 卧室 and 卫生 have the same initials, WS, so rows of one name may have another name between
    // them. Merging only neighbours would leave the third row apart.
    AreaRows rows{{L"卧室", L"12.50", L"1"}, {L"卫生", L"3", L"2"}, {L"卧室", L"8.2", L"3"}, {L"（）", L"1", L"10"}};
    MergeSameNameRows(rows);
    ASSERT_EQ(rows.size(), 3u);
    // 12.50+8.2 gives 20.70, written with the two decimals of the longer number.
    EXPECT_EQ((rows[0].area + rows[1].name1 + rows[2].code).Utf8(), "20.70卫生10");
    // The swap puts the codes at 10, 2, 1, so the sort has work to do. Compared as texts, 10 would
    // come before 2.
    std::swap(rows[0], rows[2]);
    SortRows(rows, CompareRowsByCode);
    EXPECT_EQ((rows[0].code + L"," + rows[1].code + L"," + rows[2].code).Utf8(), "1,2,10");

    // Codes of digits and dashes compare by their leading whole number, any others as texts.
    const std::tuple<const wchar_t*, const wchar_t*, bool> byCode[] = {
        {L"9", L"10", true},         {L"B10", L"B2", true},       {L"B2", L"B10", false},
        {L"1-203", L"1-105", false}, {L"1-105", L"1-203", false}, {L"", L"1", true}};
    // Name and area are the same in both rows, which leaves the code to decide. 1-203 and 1-105
    // tie on their leading 1, so neither may come before the other; a sort needs that answer in
    // both directions.
    for (const auto& [a, b, before] : byCode)
        EXPECT_EQ(CompareRowsByCode({L"卧室", L"1", a}, {L"卧室", L"1", b}), before) << CString(a).Utf8();
    // Three decimals survive when one of the numbers has them: 3+4.125 must not be cut to two.
    AreaRows sums{{L"厨房", L"3"}, {L"厨房", L"4.125"}};
    MergeSameNameRows(sums);
    ASSERT_EQ(sums.size(), 1u);
    EXPECT_EQ(sums[0].area.Utf8(), "7.125");
}

// Three rooms with their labels at y = 1000, and a leader note.
Drawing PlayInFlat(const std::string& lines) {
    AcDbDatabase plan;
    double x = 0;
    // The rooms stand side by side, 2500 deep, so their areas in square metres are 5 × 2.5 =
    // 12.50, 2 × 2.5 = 5.00 and 3.28 × 2.5 = 8.20. The expected sums below rest on these widths.
    for (const auto& [name, code, width] :
         {std::tuple(L"卧室", L"10", 5000), {L"阳台", L"9", 2000}, {L"卧室", L"2", 3280}}) {
        auto room = std::make_unique<TDbSpace>();
        room->SetPathPoly(TGGeRectAngle({x, 0}, AcGePoint3d(x + width, 2500)).AsPoly2D());
        room->name = name;
        room->code = code;
        room->textPosition = {x + 1000, 1000};
        // The balcony counts by half, so its 5.00 appears as 2.50 in the results.
        room->Set(kSpaceHalfArea, room->name == L"阳台");
        plan.append(std::move(room));
        x += width;
    }
    auto note = std::make_unique<TDbSymbMultiLeader>();
    note->SetText1(L"花园");
    note->SetText2(L"30m^U2^U");
    plan.append(std::move(note));
    const Desk desk;
    // WriteDxfFile returns false when it succeeds. The file must be there before Play opens it by
    // its name.
    EXPECT_FALSE(WriteDxfFile(plan, CString::FromUtf8(desk.File("flat.dxf"))));
    return desk.Play(lines, "flat.dxf");
}

// "a,b;c,d;"
std::string Cells(const Drawing& drawing) {
    // at(0) throws when the script placed no sheet, so a failed command ends the test here and not
    // in a comparison of empty texts.
    const Json sheet = drawing.OfType("KYV_SHEET").at(0);
    std::string cells;
    for (const Json& row : sheet["rows"].Items()) {
        for (const Json& text : row["texts"].Items())
            cells += text.Text() + ",";
        // The comma after a row's last cell becomes the semicolon that ends the row; this needs a
        // row of at least one cell.
        cells.back() = ';';
    }
    return cells;
}

TEST(Calculator, PlacesTheSumOfPickedAreasAndItsFormula) {
    const Drawing d =
        PlayInFlat("TPlusText|ALL||0,5000|:click 5482|0,6000|:click 5478|:click 5469|:click 5476|0,7000||");
    // 12.50+2.50+8.20 is 23.20, placed first as the bare sum and then with its formula. The last
    // text is twice that sum.
    EXPECT_THAT(d.OfType("KYV_TEXT"),
                ElementsAre(With("text", "23.20m^U2^U"), With("text", "12.50+2.50+8.20=23.20m^U2^U"),
                            With("text", "46.40m^U2^U")));
}

TEST(Calculator, KeepsABadFormulaAndPlacesNothing) {
    // The field is read right after the failed evaluation, to show that the formula stays as typed
    // for mending, and again at the end, to show that the calculator still works after the
    // message.
    const Drawing d = Play(
        "TPlusText|:set 5463 v(-4)|:click 5476|:get 5463|:click 5189|:click 5474|:click 5474|:click 5480|"
        ":click 5473|:get 5463|:close");
    EXPECT_THAT(d.entities, IsEmpty());
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("输入有错误"), HasSubstr("[5463] v(-4)"), HasSubstr("[5463] 9.00")));
}

TEST(Calculator, BreaksALongFormulaBetweenItsNumbers) {
    std::string sum = "11111.11";
    // The string already holds one number, so eleven more make twelve: 12 × 11111.11 = 133333.32,
    // and the 9 keyed in afterwards gives 133342.32.
    for (int i = 1; i < 12; ++i)
        sum += "+11111.11";
    const Drawing d = Play("TPlusText|:set 5463 " + sum +
                           "|:click 5467|:click 5474|:click 5474|:click 5480|:get 5463|:click 5482|0,0||");
    // The field shows its break as a backslash and an n. The sum must not appear unbroken, and no
    // break may have a digit or point of the numbers on both sides. The placed text has no break
    // at all.
    EXPECT_THAT(d.transcript, AllOf(Not(HasSubstr(sum)), Not(testing::ContainsRegex(R"([1.]\\n[1.])"))));
    EXPECT_THAT(d.entities, ElementsAre(With("text", (sum + "+9=133342.32m^U2^U").c_str())));
}

// The size index that the calculator keeps: one beyond the table leaves the template's font, whose index is 3.
TEST(Calculator, TakesOnlyAKnownTextSize) {
    const std::string key = "\\DialogPosition\\AccountAreaDlg\\TextHeight=";
    // 15 is the last index that is taken, and one step larger leaves it at 15. With 16 or -1 the
    // start is 3, so the step gives 4.
    const struct {
        int stored;
        int afterLarger;
    } cases[] = {{16, 4}, {-1, 4}, {15, 15}, {0, 1}};
    for (const auto& [stored, afterLarger] : cases) {
        const Desk desk;
        // The first run only makes the settings file with its key; the value is then replaced up
        // to the end of its line, and the second run reads it.
        desk.Play("TPlusText|:close|");
        std::string settings = ReadFile(desk.HomeFile("settings.txt"));
        const std::size_t at = settings.find(key) + key.size();
        settings.replace(at, settings.find_first_of("\r\n", at) - at, std::to_string(stored));
        WriteFile(desk.HomeFile("settings.txt"), settings);
        desk.Play("TPlusText|:click 5652|:close|");
        settings = ReadFile(desk.HomeFile("settings.txt"));
        EXPECT_EQ(std::stoi(settings.substr(settings.find(key) + key.size())), afterLarger) << stored;
    }
}

// The size the calculator keeps is the one it opens at again: it neither grows nor shrinks by its frame.
TEST(Calculator, OpensAgainAtTheSizeItKept) {
    const Desk desk;
    const auto kept = [&] {
        const std::string settings = ReadFile(desk.HomeFile("settings.txt"));
        std::string size;
        for (const char* value : {"DlgWidth=", "DlgHeight="}) {
            const std::size_t at = settings.find(std::string("\\DialogPosition\\AccountAreaDlg\\") + value);
            // A missing value is spelled out, for two runs that both kept nothing would otherwise
            // compare as equal.
            size += at == std::string::npos ? "none" : settings.substr(at, settings.find_first_of("\r\n", at) - at);
        }
        return size;
    };
    desk.Play("TPlusText|:close|");
    const std::string first = kept();
    desk.Play("TPlusText|:close|");
    EXPECT_EQ(kept(), first);
    EXPECT_THAT(first, Not(HasSubstr("none")));
}

TEST(AreaTable, ListsRoomsByCodeOrMergesThemByName) {
    // The codes sort as numbers, so 10 comes after 9, and the leader note is not listed.
    EXPECT_EQ(Cells(PlayInFlat("TCountArea|ALL||0,9000||")), "编号,名称,面积;2,卧室,8.20;9,阳台,2.50;10,卧室,12.50;");
    // Merged by name, the bedrooms give 12.50+8.20 = 20.70, and the code column goes. The note now
    // joins as a row with its number as written, 30 and not 30.00.
    EXPECT_EQ(Cells(PlayInFlat("TCountArea|:check 5285 on|ALL||:click 5507|:check 5662 on|0,9000||")),
              "名称,面积;卧室,20.70;阳台,2.50;花园,30;");
}

TEST(HatchTable, GroupsReducesAndDrawsALegend) {
    const std::string hatched =
        "PLINE|0,0|5000,0|5000,2000|0,2000|C|-HATCH|P|ANSI31|100|0|S|L|||-LAYER|M|B||"
        "PLINE|6000,0|7000,0|7000,2500|6000,2500|C|-HATCH|S|L|||THatchArea|";
    const Drawing d = Play(hatched + "ALL||:cell 40227 0 2 -1|:cell 40227 0 2 0.8|:check 5651 on|:click 40226|0,9000");
    // Both hatches are ANSI31, so one row holds 5 × 2 + 1 × 2.5 = 12.50. The factor -1 is refused
    // with a message and 0.8 taken, which gives 10.00.
    EXPECT_EQ(Cells(d), "编号,图例,图案名,面积,折减系数,折后面积;1,,ANSI31,12.50,0.8,10.00;");
    // The two drawn hatches and the one of the legend.
    EXPECT_THAT(d.OfType("HATCH"), SizeIs(3));
    EXPECT_THAT(d.transcript, HasSubstr("请输入>0的数值！"));
    // Grouped by layer the same hatches fall apart into 0 and B, since B was made current before
    // the second one; the chosen format leaves one decimal.
    EXPECT_EQ(Cells(Play(hatched + ":click 40229|:click 40225|ALL||:choose 40233 0.0|:click 40226|0,9000")),
              "编号,图层名,面积,折减系数,折后面积;1,0,10.0,1.0,10.0;2,B,2.5,1.0,2.5;");
}

// A factor must be a number above 0 within the bound of every field; a good one is taken without leading blanks.
TEST(HatchTable, RefusesFactorsThatAreNoNumberAboveZero) {
    std::string lines = "PLINE|0,0|5000,0|5000,2000|0,2000|C|-HATCH|S|L|||THatchArea|ALL||";
    const std::pair<const char*, const char*> refused[] = {{"0", "请输入>0的数值！"},   {"-1", "请输入>0的数值！"},
                                                           {"abc", "请输入>0的数值！"}, {"1.2.3", "请输入>0的数值！"},
                                                           {"1e9", "数值太大！"},       {"1000000000", "数值太大！"}};
    for (const auto& [factor, message] : refused)
        lines += ":cell 40227 0 2 " + std::string(factor) + "|";
    const Drawing d = Play(lines + ":cell 40227 0 2 \"  0.5\"|:get 40227");
    std::string boxes;
    for (const auto& [factor, message] : refused)
        boxes += "[box] " + std::string(message) + "\n请选择填充图案<退出>:\n";
    // The messages must follow one another without a gap, which proves one box for each refused
    // factor and none for the good one. The row then shows 10.00 × 0.5 = 5.00.
    EXPECT_THAT(d.transcript, HasSubstr(boxes + "[40227] ANSI31|10.00|0.5|5.00\n"));
}

// Each grouping keeps the groups of its last selection; the last row that holds a name cannot be deleted.
TEST(HatchTable, KeepsEachGroupingsRowsInAMetreDrawing) {
    // Lengths are metres here, so 5 by 2 is 10.00 without conversion. Deleting both layer rows at
    // once is refused and the list stays whole; deleting the second alone works. Back in the
    // grouping by pattern, the factor 0.8 set before the switch is still there.
    const Drawing d = Play(
        "TUnitSet|:choose 40213 #2|:click 1|PLINE|0,0|5,0|5,2|0,2|C|-HATCH|P|ANSI31|1|0|S|L|||-LAYER|M|B||"
        "PLINE|6,0|7,0|7,2.5|6,2.5|C|-HATCH|S|L|||THatchArea|ALL||:cell 40227 0 2 0.8|:click 40229|:click 40225|ALL||"
        ":click 40227 0|:ctrlclick 40227 1|:key 40227 delete|:get 40227|:click 40227 1|:key 40227 delete|:get 40227|"
        ":click 40228|:get 40227|:click 40226|0,9");
    EXPECT_THAT(d.transcript,
                AllOf(HasSubstr("[40227] 0|10.00|1.0|10.00; B|2.50|1.0|2.50\n"),
                      HasSubstr("[40227] 0|10.00|1.0|10.00\n"), HasSubstr("[40227] ANSI31|12.50|0.8|10.00\n")));
    EXPECT_EQ(Cells(d), "编号,图案名,面积,折减系数,折后面积;1,ANSI31,12.50,0.8,10.00;");
}

}  // namespace
