// 面积修正: each compartment shows the sum of the pieces of its number, worked out by hand below.
#include <filesystem>

#include "support/script.h"

namespace {

// A compartment from its corners, with its label at the centre.
std::string Zone(const std::string& number, int left, int bottom, int right, int top) {
    const auto at = [](int x, int y) { return std::to_string(x) + "," + std::to_string(y) + "|"; };
    return ":set 7036 " + number + "|" + at(left, bottom) + at(right, bottom) + at(right, top) + at(left, top) + "||";
}

std::vector<std::pair<std::string, double>> Totals(const Drawing& d) {
    std::vector<std::pair<std::string, double>> totals;
    for (const Json& zone : d.OfType("KYV_FIREZONE"))
        totals.emplace_back(zone["number"].Text(), zone["totalArea"].Number());
    return totals;
}

using Totalled = std::vector<std::pair<std::string, double>>;

class ZoneTotals : public testing::Test {
protected:
    ZoneTotals() { std::filesystem::create_directory(desk.File("plans")); }

    Desk desk;
};

// Number 1: 50 m² in the basement, 300 m² on floor 1 and 200 m² on floor 2, 500 m² in all above ground; number 2:
// 100 m². Floor 1 is the current drawing and the basement is open beside it; floor 2 is closed and also holds a line.
TEST_F(ZoneTotals, SumThePiecesOfEachNumberOverTheFloorsOfTheProject) {
    const std::string floors =
        "TFireZoneCreate|" + Zone("1", -10000, -5000, 0, 0) + ":esc|SAVEAS|:file plans/b1.dxf|NEW|" +
        "TFireZoneCreate|" + Zone("1", 0, 0, 20000, 10000) + ":esc|LINE|0,-1000|5000,-1000||" +
        "SAVEAS|:file plans/f2.dxf|CLOSE|NEW|" + "TFireZoneCreate|" + Zone("1", 0, 0, 30000, 10000) +
        Zone("2", 40000, 0, 50000, 10000) + ":esc|SAVEAS|:file plans/f1.dxf|" +
        "TProjectBar|:click 14|:menu 新建工程...|:file p1.nqp|"
        ":cell 1059 0 0 -1|:cell 1059 0 1 3000|:cell 1059 0 2 plans/b1.dxf|"
        ":cell 1059 1 0 1|:cell 1059 1 1 3000|:cell 1059 1 2 plans/f1.dxf|"
        ":cell 1059 2 0 2|:cell 1059 2 1 3000|:cell 1059 2 2 plans/f2.dxf|";
    const Drawing open = desk.Play(floors +
                                   "TFireZoneUpdata|:get 5622|:click 1|:dump f1.json|U|:dump undone.json|"
                                   "OPEN|:file plans/f2.dxf|:dump f2.json|OPEN|:file plans/b1.dxf|:dump b1.json|");
    EXPECT_THAT(open.transcript,
                HasSubstr("当前工程: p1.nqp！某编号防火分区的总面积为当前工程中所有该编号的防火分区面积之和"));
    EXPECT_EQ(Totals(desk.Dump("f1.json")), (Totalled{{"1", 500}, {"2", 100}}));
    // The open floor changed in its document, as one step that U takes back, to the totals of its own pieces.
    EXPECT_EQ(Totals(desk.Dump("undone.json")), (Totalled{{"1", 300}, {"2", 100}}));
    const Drawing second = desk.Dump("f2.json");
    EXPECT_EQ(Totals(second), (Totalled{{"1", 500}}));
    EXPECT_THAT(second.OfType("LINE"), SizeIs(1));
    // The basement keeps the total of its own piece, as it was drawn.
    EXPECT_EQ(Totals(desk.Dump("b1.json")), (Totalled{{"1", 50}}));
    // The closed floor was written back over its backup; the open ones were not saved.
    EXPECT_TRUE(std::filesystem::exists(desk.File("plans/f2.bak")));
    EXPECT_FALSE(std::filesystem::exists(desk.File("plans/b1.bak")));
    EXPECT_FALSE(std::filesystem::exists(desk.File("plans/f1.bak")));
}

// Floor 2's drawing is missing or damaged: both passes say so, with its path, the file stays as it was and floor 1 is
// summed and updated all the same.
TEST_F(ZoneTotals, AFloorDrawingThatCannotBeReadIsReportedAndLeftAsItWas) {
    WriteFile(desk.File("plans/bad.dxf"), "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\nnot a number\n");
    for (const std::string second : {"plans/gone.dxf", "plans/bad.dxf"}) {
        SCOPED_TRACE(second);
        const Drawing d =
            desk.Play("TFireZoneCreate|" + Zone("1", 0, 0, 10000, 10000) + ":esc|SAVEAS|:file plans/f1.dxf|" +
                      "TProjectBar|:click 14|:menu 新建工程...|:file p1.nqp|"
                      ":cell 1059 0 0 1|:cell 1059 0 1 3000|:cell 1059 0 2 plans/f1.dxf|"
                      ":cell 1059 1 0 2|:cell 1059 1 1 3000|:cell 1059 1 2 " +
                      second + "|TFireZoneUpdata|:click 1|");
        EXPECT_THAT(d.transcript,
                    AllOf(HasSubstr("读取"), HasSubstr("文件失败，请检查该文件是否正常！"),
                          HasSubstr("文件失败，请检查该文件是否是可读写状态！"), Not(HasSubstr("\n保存"))));
        EXPECT_THAT(d.transcript, HasSubstr(second.substr(6)));
        EXPECT_EQ(Totals(d), (Totalled{{"1", 100}}));
    }
    EXPECT_FALSE(std::filesystem::exists(desk.File("plans/gone.dxf")));
    EXPECT_EQ(ReadFile(desk.File("plans/bad.dxf")), "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\nnot a number\n");
}

// Floors 1 and 2 framed in one drawing: 300 m² and 200 m² of number 1, 500 m² in all. Counted once for each row of the
// floor table without the frames, the drawing would give 1,000.
TEST_F(ZoneTotals, FloorsFramedInOneDrawingCountTheirOwnFrames) {
    const Drawing d = desk.Play(
        "TFireZoneCreate|" + Zone("1", 0, 0, 30000, 10000) + Zone("1", 100000, 0, 120000, 10000) +
        ":esc|SAVEAS|:file plans/f.dxf|TProjectBar|:click 14|:menu 新建工程...|:file p1.nqp|"
        ":cell 1059 0 0 1|:cell 1059 0 1 3000|:cell 1059 0 2 plans/f.dxf|"
        ":cell 1059 1 0 2|:cell 1059 1 1 3000|:cell 1059 1 2 plans/f.dxf|"
        ":click 1059 0|TSelectFloor|-1000,-1000|40000,11000|0,0|:click 1059 1|TSelectFloor|99000,-1000|140000,11000|"
        "100000,0|TFireZoneUpdata|:click 1|");
    EXPECT_EQ(Totals(d), (Totalled{{"1", 500}, {"1", 500}}));
}

// One drawing of 300 m² stands for floors 1 and 2, without frames: its piece counts for each floor.
TEST_F(ZoneTotals, ADrawingOfTwoFloorsCountsForEach) {
    const Drawing d = desk.Play("TFireZoneCreate|" + Zone("1", 0, 0, 30000, 10000) +
                                ":esc|SAVEAS|:file plans/f.dxf|TProjectBar|:click 14|:menu 新建工程...|:file p1.nqp|"
                                ":cell 1059 0 0 1|:cell 1059 0 1 3000|:cell 1059 0 2 plans/f.dxf|"
                                ":cell 1059 1 0 2|:cell 1059 1 1 3000|:cell 1059 1 2 plans/f.dxf|"
                                "TFireZoneUpdata|:click 1|");
    EXPECT_EQ(Totals(d), (Totalled{{"1", 600}}));
}

TEST_F(ZoneTotals, WithoutAProjectTheCurrentDrawingOrThePickedPieces) {
    const std::string zones = "TFireZoneCreate|" + Zone("A", 0, 0, 10000, 10000) + Zone("A", 20000, 0, 25000, 10000) +
                              Zone("A", 40000, 0, 42000, 10000) + Zone("B", 50000, 0, 52000, 10000) + ":esc|";
    const Drawing all = desk.Play(zones + "TFireZoneUpdata|:click 1|");
    EXPECT_THAT(all.transcript, Not(HasSubstr("未发现防火分区对象")));
    EXPECT_EQ(Totals(all), (Totalled{{"A", 170}, {"A", 170}, {"A", 170}, {"B", 20}}));
    // The first two are picked: the third keeps its total.
    const Drawing picked = desk.Play(zones +
                                     "TFireZoneUpdata|:click 1|TFireZoneUpdata|:click 5619|:click 5620|"
                                     "10000,5000|25000,5000||:click 1|"
                                     // The next opening keeps the rule, with nothing picked yet.
                                     "TFireZoneUpdata|:get 5619|:state 5620|:state 1|:get 5622|:click 2|");
    EXPECT_EQ(Totals(picked), (Totalled{{"A", 150}, {"A", 150}, {"A", 170}, {"B", 20}}));
    EXPECT_THAT(picked.transcript, HasSubstr("[5619] on\n[5620] enabled\n[1] disabled\n"
                                             "[5622] 请先选择需要进行面积累加的防火分区对象！\n"));
    // The same two, selected before the command, are taken without a prompt.
    const Drawing preselected =
        desk.Play(zones +
                  "TFireZoneUpdata|:click 1|10100,5000|25100,5000|TFireZoneUpdata|:click 5619|:click 5620|"
                  ":click 1|");
    EXPECT_EQ(Totals(preselected), (Totalled{{"A", 150}, {"A", 150}, {"A", 170}, {"B", 20}}));
    EXPECT_THAT(preselected.transcript, Not(HasSubstr("请选择需要修正总面积的防火分区对象")));
    // A second pick given up with Esc leaves nothing to sum: 刷新 is disabled and the totals stay.
    const Drawing givenUp = desk.Play(zones +
                                      "TFireZoneUpdata|:click 5619|:click 5620|10000,5000|25000,5000||"
                                      ":click 5620|:esc|:state 1|:get 5622|");
    EXPECT_THAT(givenUp.transcript, HasSubstr("请先选择需要进行面积累加的防火分区对象！"));
    EXPECT_THAT(givenUp.transcript, HasSubstr("disabled"));

    const Drawing none = desk.Play("TFireZoneUpdata|:get 5622|:state 1|");
    EXPECT_THAT(none.transcript, HasSubstr("当前未创建工程项目！\n未发现防火分区对象！"));
    EXPECT_THAT(none.transcript, HasSubstr("disabled"));
}

// Without 面积修正, number 1 of 100 m² and 200 m², and number 2 of 50 m², through the edits of their pieces.
TEST_F(ZoneTotals, FollowThePiecesFromTheirCreationThroughEveryEdit) {
    const std::vector<std::pair<std::string, Totalled>> steps = {
        {"TFireZoneCreate|" + Zone("1", 0, 0, 10000, 10000) + ":esc", {{"1", 100}}},
        {"TFireZoneCreate|" + Zone("1", 50000, 0, 70000, 10000) + Zone("2", 80000, 0, 85000, 10000) + ":esc",
         {{"1", 300}, {"1", 300}, {"2", 50}}},
        // Twice as wide and high, the first gives 400 m².
        {"SCALE|10100,5000||0,0|2", {{"1", 600}, {"1", 600}, {"2", 50}}},
        // A hole of 2 m by 5 m in the second.
        {"PLINE|60000,2000|62000,2000|62000,7000|60000,7000|C|TAddHole|70100,5000|60000,5000|",
         {{"1", 590}, {"1", 590}, {"2", 50}}},
        {"COPY|85100,5000||0,0|10000,0|", {{"1", 590}, {"1", 590}, {"2", 100}, {"2", 100}}},
        {"ERASE|70100,5000|", {{"1", 400}, {"2", 100}, {"2", 100}}},
        {"U", {{"1", 590}, {"1", 590}, {"2", 100}, {"2", 100}}},
    };
    std::string script;
    for (std::size_t i = 0; i < steps.size(); ++i)
        script += steps[i].first + "|:dump " + std::to_string(i) + ".json|";
    desk.Play(script);
    for (std::size_t i = 0; i < steps.size(); ++i)
        EXPECT_EQ(Totals(desk.Dump(std::to_string(i) + ".json")), steps[i].second) << steps[i].first;
}

// The check takes a1 and A1 for one compartment, so their pieces share one total: 100 m² and 50 m², 150 m² in all.
TEST_F(ZoneTotals, NumbersInAnotherLetterCaseShareTheirTotal) {
    const Drawing d =
        desk.Play("TFireZoneCreate|" + Zone("a1", 0, 0, 10000, 10000) + Zone("A1", 20000, 0, 25000, 10000) +
                  Zone("b", 40000, 0, 42000, 10000) + ":esc|TFireZoneUpdata|:click 1|");
    EXPECT_EQ(Totals(d), (Totalled{{"a1", 150}, {"A1", 150}, {"b", 20}}));
}

}  // namespace
