// 分区校核: the checks of one number worked out by hand, and the window run through the program.
#include <filesystem>
#include <optional>

#include "module/fire/zone_check_window.h"
#include "package/entities/rooms/fire_zone.h"
#include "package/services/config.h"
#include "support/metre_drawing.h"
#include "support/play_in.h"

namespace {

using namespace NFireZoneCheck;

struct Piece {
    double total = 0;
    double sub = 0;
    double limit = 0;
    int system = 0;
    const wchar_t* subNumber = L"";
    double spray = 0;
    std::optional<bool> hasSub;  // else told by the sub-zone number or the areas
};

// The pieces of number 1, each record one floor's; a record of one piece when `together` is false.
struct Number {
    std::vector<std::unique_ptr<CItem>> records;
    CWidItem group;

    explicit Number(const std::vector<std::vector<Piece>>& floors) {
        int floor = 1;
        for (const std::vector<Piece>& pieces : floors) {
            auto& record = records.emplace_back(std::make_unique<CItem>());
            record->strName = L"1";
            for (const Piece& piece : pieces) {
                SFireZoneProp prop{.strNumber = L"1",
                                   .strSubNumber = piece.subNumber,
                                   .dSumArea = piece.total,
                                   .dSubArea = piece.sub,
                                   .dLimit = piece.limit,
                                   .dLocalSprayArea = piece.spray,
                                   .nExtinguishing = piece.system,
                                   .bHasSub = piece.hasSub.value_or(piece.subNumber != std::wstring_view(L"") ||
                                                                    piece.sub != piece.total),
                                   .strFloor = Format(L"%d", floor)};
                prop.pItem = record.get();
                record->ids.emplace_back();
                record->props.push_back(prop);
            }
            group.AddItem(record.get());
            ++floor;
        }
    }
};

std::string Summary(const Number& number, const NumberAreas* whole = nullptr) {
    const GroupCheck check = CheckGroup(number.group, whole);
    return Join(GroupRowTexts(number.group, check), L"|").Utf8() + " " + std::to_string(check.bits);
}

TEST(ZoneCheck, EachNumberIsCheckedOverAllItsPieces) {
    const struct {
        std::vector<std::vector<Piece>> floors;
        std::string summary;
    } cases[] = {
        // 300 m² over two floors, 200 and 100: sound, although each floor's record alone does not add up.
        {{{{300, 200, 2500, 1, L"A"}}, {{300, 100, 2500, 1, L"B"}}}, "1|1,2|有||300.00|2500.00 0"},
        // Labels carrying different totals.
        {{{{300, 200, 2500, 1, L"A"}, {290, 100, 2500, 1, L"B"}}}, "1|1|有||冲突|2500.00 4"},
        // The total is not the sum of the pieces.
        {{{{300, 200, 2500, 1, L"A"}, {300, 50, 2500, 1, L"B"}}}, "1|1|有||冲突|2500.00 8"},
        // 无 beside 局部 is 局部, with the pieces' sprinkler areas added; 无 beside 有 is a fault.
        {{{{300, 200, 2500, 0, L"A"}, {300, 100, 2500, 2, L"B", 40}}}, "1|1|局部|40.00|300.00|2500.00 0"},
        {{{{300, 200, 2500, 0, L"A"}, {300, 100, 2500, 1, L"B"}}}, "1|1|冲突||300.00|2500.00 2"},
        // A missing limit takes the other's, and is still reported; two limits that differ are a fault.
        {{{{300, 200, 0, 1, L"A"}, {300, 100, 2500, 1, L"B"}}}, "1|1|有||300.00|2500.00 32"},
        {{{{300, 200, 3000, 1, L"A"}, {300, 100, 2500, 1, L"B"}}}, "1|1|有||300.00|冲突 16"},
        {{{{300, 300, 0, 0}}}, "1|1|无||300.00|无规范限值 32"},
        // Two pieces of 200 and 50 m² whose labels were never brought up to date: the area is in doubt, and the
        // status says so as it does for sub-zones.
        {{{{0, 200, 0, 0, L"", 0, false}, {0, 50, 0, 0, L"", 0, false}}}, "1|1|无||冲突|无规范限值 40"},
        {{{{250, 200, 0, 0, L"", 0, false}, {250, 50, 0, 0, L"", 0, false}}}, "1|1|无||250.00|无规范限值 32"},
        // A piece with sub-zones but no sub-zone number.
        {{{{300, 200, 2500, 1, L"A"}, {300, 100, 2500, 1, L""}}}, "1|1|有||300.00|2500.00 1"},
    };
    for (const auto& [floors, summary] : cases) {
        const Number number(floors);
        EXPECT_EQ(Summary(number), summary);
    }
}

// Floor 1's share of number 1, whose pieces come to 500 m² over the project.
TEST(ZoneCheck, AFloorsShareOfANumberIsCheckedAgainstAllItsPieces) {
    const NumberAreas whole{{L"1", 500}};
    EXPECT_EQ(Summary(Number({{{500, 300, 2500, 0, L"1-A"}}}), &whole), "1|1|无||500.00|2500.00 0");
    // A total that the pieces of all floors do not make up.
    EXPECT_EQ(Summary(Number({{{450, 300, 2500, 0, L"1-A"}}}), &whole), "1|1|无||冲突|2500.00 8");
    EXPECT_EQ(Summary(Number({{{600, 300, 2500, 0, L"", 0, false}}}), &whole), "1|1|无||冲突|2500.00 8");
    // Pieces without a number take part in no total.
    Number unnumbered({{{0, 300, 2500, 0, L"", 0, false}}});
    unnumbered.records[0]->strName.Empty();
    unnumbered.group.strName.Empty();
    EXPECT_EQ(Summary(unnumbered, &whole), "|1|无||0.00|2500.00 0");
}

TEST(ZoneCheck, StatusLinesFollowTheirOrder) {
    EXPECT_EQ(StatusText(L"A1", kNumberMissing | kLimitConflict | kLimitMissing | kSumDiffers).Utf8(),
              "A1有编号缺失，请补充！\r\nA1标注在图上的总面积不等于各子分区面积之和，请更正！\r\n"
              "A1未设置规范限值，请补充！\r\nA1规范限值设置有误，请更正！");
    EXPECT_EQ(StatusText(L"A1", kSystemConflict | kTotalsDiffer).Utf8(),
              "A1自动灭火系统设置有误，请更正！\r\nA1各子分区标注在图上的总面积不一致，请更正！");
    EXPECT_EQ(StatusText(L"A1", 0).Utf8(), "");
}

// Compartment 1 in two pieces, 200 and 100 m², with sub-zone numbers and a limit of 2500 m², and 2 without.
const std::string kZones =
    "TFireZoneCreate|:set 7036 1|:check 7042 on|:set 7041 1-A|:set 7047 2500|:click 7039|"
    "0,0|20000,0|20000,10000|0,10000|||:set 7041 1-B|20000,0|30000,0|30000,10000|20000,10000|||:esc|"
    "TFireZoneCreate|:check 7042 off|:set 7036 2|:set 7047 |0,20000|10000,20000|10000,30000|0,30000|||:esc|"
    "TFireZoneUpdata|:click 1|";

TEST(ZoneCheckWindow, ListsTheNumbersAndPlacesTheSummaryTableWithTheEdits) {
    const Desk desk;
    const Drawing d = desk.Play(kZones +
                                "TFireZoneCheck|:items 2112|:get 2113|:choose 2112 本DWG全部防火分区 2|:get 2117|"
                                ":choose 2112 本DWG全部防火分区 1|:get 2113|:get 2117|:cell 2113 1 4 250|"
                                // Another drawing cannot become current while the window is shown.
                                "NEW|:click 2116|-20000,-10000|:dump placed.json|"
                                // Hidden by 标注结果, it lets another drawing become current.
                                "NEW|");
    EXPECT_THAT(d.transcript, HasSubstr("[2112] 本DWG全部防火分区(1|2)\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[2113] 1||有||300.00|2500.00; 1-A||有||200.00|2500.0; 1-B||有||100.00|"
                                        "2500.0; 2||有||100.00|无规范限值; ||有||100.00|无规范限值\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[2117] 2未设置规范限值，请补充！\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[2113] 1||有||300.00|2500.00; 1-A||有||200.00|2500.0; 1-B||有||100.00|"
                                        "2500.0\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[2117] \n"));
    EXPECT_THAT(d.transcript, HasSubstr("[box] 检查窗口打开时不能切换当前图形"));
    EXPECT_EQ(d.transcript.find("[box]"), d.transcript.rfind("[box]"));
    EXPECT_THAT(d.OfType("KYV_FIREZONE"), IsEmpty());
    const Entities tables = desk.Dump("placed.json").OfType("KYV_SHEET");
    ASSERT_THAT(tables, SizeIs(1));
    const auto& rows = tables[0]["rows"].Items();
    ASSERT_EQ(rows.size(), 6u);
    const auto texts = [&](int row) {
        std::vector<std::string> cells;
        for (const Json& cell : rows[row]["texts"].Items())
            cells.push_back(cell.Text());
        return cells;
    };
    EXPECT_THAT(texts(0), ElementsAre("栋号/子项", "防火分区", "", "", "", "", "", ""));
    EXPECT_THAT(texts(2), ElementsAre("", "", "1", "1-A", "", "有", "250", "2500.0"));
    EXPECT_THAT(texts(3), ElementsAre("", "", "1", "1-B", "", "有", "100.00", "2500.0"));
    EXPECT_THAT(texts(4), Each(""));
}

// Esc or Enter at the placing leaves no table; the hidden window comes back with the next TFireZoneCheck, and an empty
// grid gives the headings and the two empty rows.
TEST(ZoneCheckWindow, ACancelledSummaryTableLeavesNothingAndAnEmptyGridGivesTheHeadings) {
    const Desk desk;
    desk.Play(kZones +
              "TFireZoneCheck|:click 2116|:esc|:dump escaped.json|TFireZoneCheck|:click 2116||:dump ended.json|"
              "TFireZoneCheck|ERASE|50000,50000|-1000,-1000||:click 2115|:get 2113|:click 2116|0,-20000|"
              ":dump empty.json");
    EXPECT_THAT(desk.Dump("escaped.json").OfType("KYV_SHEET"), IsEmpty());
    EXPECT_THAT(desk.Dump("ended.json").OfType("KYV_SHEET"), IsEmpty());
    const Entities tables = desk.Dump("empty.json").OfType("KYV_SHEET");
    ASSERT_THAT(tables, SizeIs(1));
    const auto& rows = tables[0]["rows"].Items();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_THAT(rows[1]["texts"].Items()[6].Text(), "防火分区设计面积(m²)");
    // Untitled, with a title height for a title given later, and the two area columns wider.
    EXPECT_EQ(tables[0]["title"]["text"].Text(), "");
    EXPECT_EQ(tables[0]["title"]["textHeight"].Number(), 7);
    EXPECT_THAT(tables[0]["columnWidths"].Items(), ElementsAre(28, 28, 28, 28, 28, 28, 30, 35));
    for (const std::size_t row : {2u, 3u})
        for (const Json& cell : rows[row]["texts"].Items())
            EXPECT_EQ(cell.Text(), "");
}

// A metre drawing checks square metres all the same, and its table keeps its size on paper.
TEST(ZoneCheckWindow, AMetreDrawingListsSquareMetresAndScalesTheTable) {
    AcDbDatabase plan;
    MakeMetreDrawing(plan);
    const Drawing d = PlayIn(plan,
                             "TFireZoneCreate|:set 7036 1|0,0|20,0|20,10|0,10|||10,0|30,0|30,10|10,10|||:esc|"
                             "TFireZoneCheck|:get 2113|:click 2116|0,-20|");
    EXPECT_THAT(Gotten(d.transcript),
                ElementsAre("[2113] 1||无||400.00|无规范限值; ||无||400.00|无规范限值; ||无||400.00|无规范限值"));
    const Entities tables = d.OfType("KYV_SHEET");
    ASSERT_THAT(tables, SizeIs(1));
    EXPECT_THAT(tables[0], With("printScale", 0.1));
}

// The areas and the limit take square metres, at least 0; an empty sprinkler area or limit is none.
TEST(ZoneCheckWindow, AreaCellsTakeNumbersOfSquareMetresAlone) {
    const Drawing d = Play(kZones +
                           "TFireZoneCheck|:choose 2112 本DWG全部防火分区 1|"
                           ":cell 2113 1 3 abc|:cell 2113 1 3 -10|:cell 2113 1 3 1e12|:cell 2113 1 4 \"\"|"
                           ":cell 2113 1 3 40|:cell 2113 2 3 \"\"|:cell 2113 1 5 无规范限值|:cell 2113 2 5 -1|"
                           ":get 2113|");
    // abc, -10, 1e12, the empty total area and the limit of -1 are refused, one message each.
    EXPECT_THAT(d.transcript, HasSubstr("命令: TFireZoneCheck\n命令: \n[box] 请输入≥0的数值！\n命令: \n"
                                        "[box] 请输入≥0的数值！\n命令: \n[box] 数值太大！\n命令: \n"
                                        "[box] 请输入≥0的数值！\n命令: \n[box] 请输入≥0的数值！\n命令: \n[2113]"));
    EXPECT_THAT(d.transcript,
                HasSubstr("[2113] 1||有||300.00|2500.00; 1-A||有|40|200.00|无规范限值; 1-B||有||100.00|2500.0\n"));
}

TEST(ZoneCheckWindow, ARerunShowsACorrectedCompartmentAndNoneLeavesNoWindow) {
    // The second piece is given other values in its editor; the window, shown again, reads them.
    const Drawing d = Play(kZones + "TFireZoneCheck|:choose 2112 本DWG全部防火分区 1|:get 2117|:close|" +
                           ":edit 25000,5000|:click 7038|:click 7061|TFireZoneCheck|:choose 2112 本DWG全部防火分区 1|"
                           ":get 2113|:get 2117|");
    EXPECT_THAT(d.transcript, HasSubstr("[2117] 1自动灭火系统设置有误，请更正！\n"));
    EXPECT_THAT(d.transcript, HasSubstr("1-B||无||100.00|2500.0\n"));

    // 提取图纸 with the window shown reads the drawing again; until then the grid shows what it read.
    const Drawing extracted = Play(kZones + "TFireZoneCheck|:choose 2112 本DWG全部防火分区 1|:edit 25000,5000|" +
                                   ":click 7038|:click 7061|:focus 2112|:get 2113|:click 2115|:get 2113|");
    EXPECT_THAT(extracted.transcript, HasSubstr("1-B||有||100.00|2500.0\n"));
    EXPECT_THAT(extracted.transcript, HasSubstr("[2113] 1||冲突||300.00|2500.00;"));

    const ProcessResult none = Desk().Try("TFireZoneCheck|:state 2112");
    EXPECT_THAT(none.output, HasSubstr("未发现防火分区!"));
    EXPECT_THAT(none.errors, HasSubstr("no control 2112"));
}

// Numbers in any letter case share one node, and the compartments without a number have theirs, with no total to
// check; a table that lost its last compartment keeps the root alone.
TEST(ZoneCheckWindow, TheTreeGroupsNumbersInAnyLetterCaseAndTheUnnumbered) {
    AcDbDatabase plan;
    const struct {
        const wchar_t* number;
        double left;
        double total;
    } zones[] = {{L"b", 0, 100}, {L"A1", 20000, 200}, {L"", 40000, 0}, {L"a1", 60000, 200}};
    for (const auto& [number, left, total] : zones) {
        auto zone = std::make_unique<TDbFireZone>();
        zone->SetFireZoneName(number);
        zone->SetFireZoneSumArea(total);
        zone->SetPathPoly(TGGeRectAngle({left, 0}, AcGePoint3d(left + 10000, 10000)).AsPoly2D());
        plan.append(std::move(zone));
    }
    const Drawing d = PlayIn(plan,
                             "TFireZoneCheck|:items 2112|:choose 2112 本DWG全部防火分区 A1|:get 2113|"
                             ":choose 2112 本DWG全部防火分区 未编号|:get 2113|:get 2117|"
                             "ERASE|80000,20000|-1000,-1000||:click 2115|:items 2112|:get 2113|");
    EXPECT_THAT(Gotten(d.transcript),
                ElementsAre("[2112] 本DWG全部防火分区(A1|b|未编号)",
                            "[2113] A1||无||200.00|无规范限值; ||无||200.00|无规范限值; ||无||200.00|无规范限值",
                            "[2113] 未编号||无||0.00|无规范限值; ||无||0.00|无规范限值",
                            "[2117] 未编号未设置规范限值，请补充！", "[2112] 本DWG全部防火分区", "[2113] "));
}

}  // namespace

namespace {

std::string Zone(const std::string& number, int left, int bottom, int right, int top) {
    const auto at = [](int x, int y) { return std::to_string(x) + "," + std::to_string(y) + "|"; };
    return ":set 7036 " + number + "|" + at(left, bottom) + at(right, bottom) + at(right, top) + at(left, top) + "||";
}

// Number 1: 50 m² in the basement, 300 m² on floor 1 and 200 m² on floor 2; number 2: 100 m² on floor 1, which stays
// open.
const std::string kProject =
    "TFireZoneCreate|:set 7047 2500|" + Zone("1", -10000, -5000, 0, 0) + ":esc|SAVEAS|:file plans/b1.dxf|CLOSE|NEW|" +
    "TFireZoneCreate|" + Zone("1", 0, 0, 20000, 10000) + ":esc|SAVEAS|:file plans/f2.dxf|CLOSE|NEW|" +
    "TFireZoneCreate|" + Zone("1", 0, 0, 30000, 10000) + Zone("2", 40000, 0, 50000, 10000) +
    ":esc|SAVEAS|:file plans/f1.dxf|" +
    "TProjectBar|:click 14|:menu 新建工程...|:file p1.nqp|"
    ":cell 1059 0 0 -1|:cell 1059 0 1 3000|:cell 1059 0 2 plans/b1.dxf|"
    ":cell 1059 1 0 1|:cell 1059 1 1 3000|:cell 1059 1 2 plans/f1.dxf|"
    ":cell 1059 2 0 2|:cell 1059 2 1 3000|:cell 1059 2 2 plans/f2.dxf|TFireZoneUpdata|:click 1|";

TEST(ZoneCheckWindow, AProjectIsListedByNumberAndByFloor) {
    const Desk desk;
    std::filesystem::create_directory(desk.File("plans"));
    const Drawing d =
        desk.Play(kProject +
                  "TFireZoneCheck|:items 2112|:get 2113|:click 2114|:check 5629 on|:click 1|:items 2112|"
                  ":choose 2112 p1全部防火分区 1层|:get 2113|:choose 2112 p1全部防火分区 1层 1|:get 2117|"
                  ":click 2114|:click 5626|:click 1|:items 2112|"
                  ":click 2114|:check 5629 on|:click 1|:items 2112|:choose 2112 p1本DWG防火分区|:get 2113|"
                  ":shot zone_check.png");
    EXPECT_THAT(d.transcript, HasSubstr("[2112] p1全部防火分区(1|2)\n"));
    // 面积修正 leaves the basement out: its piece keeps its own 50 m², the others show 500 m², and number 1 conflicts.
    EXPECT_THAT(d.transcript, HasSubstr("[2113] 1|-1,1,2|无||冲突|2500.00; |-1|无||50.00|2500.0; "
                                        "|1|无||500.00|2500.0; |2|无||500.00|2500.0; 2|1|无||100.00|2500.00; "
                                        "|1|无||100.00|2500.0\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[2112] p1全部防火分区(-1层(1)|1层(1|2)|2层(1))\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[2113] 1|1|无||冲突|2500.00; |1|无||500.00|2500.0; 2|1|无||100.00|2500.00; "
                                        "|1|无||100.00|2500.0\n"));
    // The status says why the area conflicts.
    EXPECT_THAT(d.transcript, HasSubstr("[2117] 1标注在图上的总面积不等于各子分区面积之和，请更正！\n"));
    // DWG mode: the open floor alone.
    EXPECT_THAT(d.transcript, HasSubstr("[2112] p1本DWG防火分区(1|2)\n"));
    // With 分层显示 the open floor's row carries its compartments.
    EXPECT_THAT(d.transcript, HasSubstr("[2112] p1本DWG防火分区(1层(1|2))\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[2113] 1层|||||; 1|1|无||冲突|2500.00; |1|无||500.00|2500.0; "
                                        "2|1|无||100.00|2500.00; |1|无||100.00|2500.0\n"));
    // 分层显示 and 放大显示 stand in the user's SYS, with CR LF.
    EXPECT_EQ(ReadFile(desk.HomeFile("SYS/FireZoneCheckSet.ini")),
              "[AccordFloor]\r\nvalue=1\r\n[ZoomFireZone]\r\nvalue=1\r\n");
}

// A mode clicked before 取消 holds without a rebuild; the next 确定 rebuilds the tree for it. A settings file without
// 放大显示 reads it as off.
TEST(ZoneCheckWindow, AModeClickedBeforeCancelHoldsAndTheNextOkShowsIt) {
    const Desk desk;
    std::filesystem::create_directory(desk.File("plans"));
    desk.Play(kProject);
    WriteFile(desk.HomeFile("SYS/FireZoneCheckSet.ini"), "[AccordFloor]\r\nvalue=0\r\n");
    const Drawing d = desk.Play(
        "OPEN|:file plans/f1.dxf|TProjectBar|:click 14|:menu 打开工程...|:file p1.nqp|TFireZoneCheck|:items 2112|"
        ":click 2114|:get 5631|:click 5626|:click 2|:items 2112|:click 2114|:get 5626|:click 1|:items 2112|");
    EXPECT_THAT(Gotten(d.transcript),
                ElementsAre("[2112] p1全部防火分区(1|2)", "[5631] off", "[2112] p1全部防火分区(1|2)", "[5626] on",
                            "[2112] p1本DWG防火分区(1|2)"));
}

// Without a project only DWG mode is offered. A changed 放大显示 alone keeps the tree and its selection; when the
// file cannot be written, the settings hold for the session.
TEST(ZoneCheckWindow, ZoomAloneKeepsTheTreeAndAnUnwritableFileKeepsTheSettingsForTheSession) {
    const Desk desk;
    desk.Play(kZones);
    std::filesystem::create_directory(desk.HomeFile("SYS/FireZoneCheckSet.ini"));
    const Drawing d = desk.Play(kZones +
                                "TFireZoneCheck|:click 2114|:state 5627|:state 5629|:click 1|"
                                ":choose 2112 本DWG全部防火分区 2|:click 2114|:check 5631 off|:click 1|:get 2113|"
                                ":click 2114|:get 5631|:click 2|");
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("[5627] disabled\n"), HasSubstr("[5629] disabled\n")));
    EXPECT_THAT(d.transcript, HasSubstr("[box] 无法写入文件"));
    EXPECT_THAT(d.transcript, HasSubstr("[2113] 2||有||100.00|无规范限值; ||有||100.00|无规范限值\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[5631] off\n"));
}

// Sub-zones 1-A of 300 m² on floor 1 and 1-B of 200 m² on floor 2, brought up to 500 m²: each floor's row is sound.
TEST(ZoneCheckWindow, SubZonesOverTwoFloorsAreSoundOnEachFloor) {
    const Desk desk;
    std::filesystem::create_directory(desk.File("plans"));
    const std::string subZone = ":check 7042 on|:set 7047 2500|:set 7041 ";
    const Drawing d = desk.Play(
        "TFireZoneCreate|" + subZone + "1-B|" + Zone("1", 0, 0, 20000, 10000) + ":esc|SAVEAS|:file plans/f2.dxf|" +
        "CLOSE|NEW|TFireZoneCreate|" + subZone + "1-A|" + Zone("1", 0, 0, 30000, 10000) +
        ":esc|SAVEAS|:file plans/f1.dxf|TProjectBar|:click 14|:menu 新建工程...|:file p1.nqp|"
        ":cell 1059 0 0 1|:cell 1059 0 1 3000|:cell 1059 0 2 plans/f1.dxf|"
        ":cell 1059 1 0 2|:cell 1059 1 1 3000|:cell 1059 1 2 plans/f2.dxf|TFireZoneUpdata|:click 1|"
        "TFireZoneCheck|:click 2114|:check 5629 on|:click 1|:choose 2112 p1全部防火分区 2层 1|:get 2113|:get 2117|");
    EXPECT_THAT(d.transcript, HasSubstr("[2113] 1|2|无||500.00|2500.00; 1-B|2|无||200.00|2500.0\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[2117] \n"));
}

// A row of the floor table for floors 1 and 2 drawn once: its 300 m² count on both floors, 600 m² in all.
TEST(ZoneCheckWindow, AStandardFloorCountsOnEachOfItsFloors) {
    const Desk desk;
    std::filesystem::create_directory(desk.File("plans"));
    const Drawing d = desk.Play("TFireZoneCreate|:set 7047 2500|" + Zone("1", 0, 0, 30000, 10000) +
                                ":esc|SAVEAS|:file plans/f1.dxf|TProjectBar|:click 14|:menu 新建工程...|:file p1.nqp|"
                                ":cell 1059 0 0 1-2|:cell 1059 0 1 3000|:cell 1059 0 2 plans/f1.dxf|"
                                "TFireZoneUpdata|:click 1|TFireZoneCheck|:get 2113|");
    EXPECT_THAT(d.transcript, HasSubstr("[2113] 1|1-2|无||600.00|2500.00; |1-2|无||600.00|2500.0\n"));
}

}  // namespace
