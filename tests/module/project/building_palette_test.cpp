// The building palette: the buildings of a drawing, their records and their floor frames.
#include <cmath>
#include <filesystem>
#include <numbers>

#include "host/base/picture_file.h"
#include "module/project/building_info/floor_grid.h"
#include "support/script.h"

namespace {

// Two buildings, A and B, with the frames 4 and 3 of A and 1 of B.
constexpr char kTwoBuildings[] =
    "LINE|0,0|10000,0||ORMAKINFO|"
    ":click 57334|:set 57326 A|:choose 5162 居住建筑 住宅|:set 57319 6|:set 57320 18|:set 57321 0.45|:click 1|"
    ":click 57334|:set 57326 B|:click 1|"
    ":click 57329 A|:cell 144514 0 1 3300|:cell 144514 1 0 3|:cell 144514 0 2 \"\"|"
    "TNewFloorRect|0,0|5000,4000|100,100|"
    ":cell 144514 1 2 \"\"|TNewFloorRect|0,5000|5000,9000|100,5100|"
    ":click 57329 B|:cell 144514 0 1 3000|TNewFloorRect|6000,0|9000,4000|6000,0|";

// What the tests compare of a KYV_FLOORRECT entity. The number is text, since a floor may be a
// range or a word, such as 1-10 or 屋顶.
struct Frame {
    std::string number;
    std::string building;
    bool shown;
};

// The frames come in the order in which OfType gives them, so tests with several frames compare
// them without regard to order.
std::vector<Frame> Frames(const Drawing& d) {
    std::vector<Frame> frames;
    for (const Json& frame : d.OfType("KYV_FLOORRECT"))
        frames.push_back({frame["floorNo"].Text(), frame["building"].Text(), frame["shown"].Number() != 0});
    return frames;
}

// Frames are expected to be shown unless the caller says otherwise; only the hiding test passes
// false.
testing::Matcher<const Frame&> IsFrame(const std::string& number, const std::string& building, bool shown = true) {
    return AllOf(testing::Field(&Frame::number, number), testing::Field(&Frame::building, building),
                 testing::Field(&Frame::shown, shown));
}

}  // namespace

TEST(BuildingPalette, OnlyNewBuildingAndImportWorkInADrawingWithoutBuildings) {
    const Drawing d = Desk().Play(
        "ORMAKINFO|:state 57334|:state 57311|:state 57305|:state 57313|:state 57307|"
        "ORMAKINFO|ORMAKINFO|:state 57329|");
    EXPECT_THAT(d.transcript, HasSubstr("[57334] enabled\n命令: \n[57311] enabled\n命令: \n[57305] disabled\n"
                                        "命令: \n[57313] disabled\n命令: \n[57307] hidden"));
    // The second ORMAKINFO hides the palette, the third shows it again.
    EXPECT_THAT(d.transcript, HasSubstr("[57329] enabled"));
    // This run ends while the palette is hidden. Asking for a control of a hidden palette is an
    // error that stops the script, hence Try, and the message is looked for in both output
    // streams.
    const ProcessResult hidden = Desk().Try("ORMAKINFO|ORMAKINFO|:state 57329|");
    EXPECT_THAT(hidden.output + hidden.errors, HasSubstr("no control 57329"));
}

TEST(BuildingPalette, AnotherDrawingTakesThePaletteAwayUntilOrmakinfoShowsItsBuildings) {
    const std::string oneBuilding = "ORMAKINFO|:click 57334|:set 57326 A|:click 1|NEW|";
    // NEW makes another drawing current, and the palette goes with the old one, so its tree can no
    // longer be found.
    EXPECT_THAT(Desk().Try(oneBuilding + ":state 57329|").errors, HasSubstr("no control 57329"));
    // Building A belongs to the first drawing. In the new one the tree is empty and 57305, which
    // needs a building, is disabled.
    const Drawing d = Desk().Play(oneBuilding + "ORMAKINFO|:items 57329|:state 57305|");
    EXPECT_THAT(d.transcript, HasSubstr("[57329] \n命令: \n[57305] disabled"));
}

TEST(BuildingPalette, ARecordIsStoredAndSummedUpAndBadInputIsNamedInOneMessage) {
    // The first :click 1 has three faults at once: a name already taken, -1 storeys and height 0.
    // Later a taken name and an empty one are each tried with no other fault, and :click 2 leaves
    // the dialog after the refusal.
    const Drawing d = Desk().Play(std::string(kTwoBuildings) +
                                  ":click 57329 A|:items 57333|"
                                  ":click 57334|:set 57326 A|:set 57319 -1|:set 57320 0|:click 1|"
                                  ":set 57326 E|:set 57319 2|:set 57320 6|:click 1|"
                                  ":click 57334|:set 57326 B|:click 1|:click 2|"
                                  ":click 57334|:set 57326 \"\"|:click 1|:click 2|:items 57329|");
    EXPECT_THAT(d.transcript, HasSubstr("[57333] 建筑用途：住宅|建筑类别：一类高层住宅|耐火等级：一级|地上层数：6|"
                                        "建筑高度：18m|室内外高差：0.45m"));
    // A taken name is listed here as one wrong field among others; its own message, checked next,
    // appears when it is the only fault.
    EXPECT_THAT(d.transcript, HasSubstr("[box] 建筑名称,建筑层数,建筑高度,输入不符合要求，请重新输入!"));
    EXPECT_THAT(d.transcript, HasSubstr("[box] 建筑名称已存在,请重新输入!"));
    EXPECT_THAT(d.transcript, HasSubstr("[box] 建筑名称不能为空,请重新输入!"));
    // E was saved once its values were put right, while the second B and the empty name left
    // nothing in the tree.
    EXPECT_THAT(d.transcript, HasSubstr("[57329] A|B|E\n"));
}

TEST(BuildingPalette, TheUseIsChosenInADropDownTreeAndTheCategoriesFollowItsUseCategory) {
    // The use is chosen by its path through the tree, here three levels deep. The categories in
    // 1002 are read before and after, to show that they change with the top level of that path.
    const Drawing d = Desk().Play(
        "ORMAKINFO|:click 57334|:items 5162|:get 5162|:items 1002|:choose 5162 公共建筑 教育 中小学|:items 1002|"
        ":set 57326 学校|:click 1|:click 57305|:get 5162|:get 1002|:click 2|");
    // Brackets hold the children of an entry, so 教育 is a branch inside 公共建筑 and 办公 is a leaf.
    EXPECT_THAT(d.transcript,
                HasSubstr("[5162] 居住建筑(住宅|宿舍|公寓)|公共建筑(办公|商业|教育(中小学|托儿所、幼儿园)|"
                          "医疗|旅馆)|工业建筑(厂房|仓库)\n"));
    // Before a choice is made the dialog stands on 居住建筑 and offers the residential categories.
    EXPECT_THAT(d.transcript, HasSubstr("[5162] 居住建筑\n[1002] 一类高层住宅|二类高层住宅|多层住宅\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[1002] 一类高层公共建筑|二类高层公共建筑|单、多层公共建筑\n"));
    // Opened again, the dialog shows the stored use and category.
    EXPECT_THAT(d.transcript, HasSubstr("[5162] 中小学\n[1002] 一类高层公共建筑\n"));
}

TEST(BuildingPalette, FramesAreNumberedSortedAndFollowARename) {
    const Desk desk;
    // Row 0 of A has no number and row 1 has 3, so the frame drawn for row 0 becomes 4 and the one
    // for row 1 stays 3. Clicking A again reloads the grid, now with 3 first.
    const Drawing d = desk.Play(std::string(kTwoBuildings) +
                                ":click 57329 A|:get 144514|:dump made.json|"
                                ":dblclick 57329 A|:set 57329 C|:items 57329|:get 144514|"
                                ":dblclick 57329 C|:set 57329 B|:items 57329|");
    // The empty row took one above the highest number of the table; rows load in the order of their floors.
    EXPECT_THAT(d.transcript, HasSubstr("[144514] 3|3000||; 4|3000||"));
    // This dump was made before the rename, so the frames still carry A; the final drawing below
    // has C in its place.
    EXPECT_THAT(Frames(desk.Dump("made.json")),
                UnorderedElementsAre(IsFrame("4", "A"), IsFrame("3", "A"), IsFrame("1", "B")));
    // A rename to another building's name is refused and keeps the label.
    EXPECT_THAT(d.transcript, HasSubstr("[57329] C|B\n命令: \n[144514] 3|3000||; 4|3000||\n"));
    // After the refused rename to B the tree reads C|B as before, and the frames checked next keep
    // C too.
    EXPECT_THAT(d.transcript, HasSubstr("命令: \n[57329] C|B\n命令: "));
    EXPECT_THAT(Frames(d), UnorderedElementsAre(IsFrame("4", "C"), IsFrame("3", "C"), IsFrame("1", "B")));
}

// Numeric floors sort by their ranges, a range before the floors inside it, and any other number follows in the
// drawing's order; loading echoes what follows each number's leading digits and separators.
TEST(BuildingPalette, FramesLoadNumericFloorsInOrderAndTheOthersAfterThem) {
    std::string script = "ORMAKINFO|:click 57334|:set 57326 A|:click 1|:click 57329 A|";
    // The row gives both the grid line and the place in the drawing: row 3 is framed from x 6000
    // to 7000, clear of its neighbours.
    int row = 0;
    for (const char* number : {"3", "1-10", "5,6", "屋顶", "F1", "12、13"}) {
        const std::string x = std::to_string(row * 2000);
        script += ":cell 144514 " + std::to_string(row) + " 0 " + number + "|TNewFloorRect|" + x + ",0|" +
                  std::to_string(row * 2000 + 1000) + ",1000|" + x + ",0|";
        ++row;
    }
    // The rows are typed out of order, so the order read back comes from the loading. 1-10 starts
    // below 3 and goes first, then 3, 5,6 and 12、13; 屋顶 and F1 are not numeric and keep the order
    // in which they were drawn.
    const Drawing d = Desk().Play(script + ":click 57312|:get 144514|");
    // The numeric floors leave nothing to echo, as digits and separators are all they hold. 屋顶 and
    // F1 have no leading digits and are echoed whole.
    EXPECT_THAT(d.transcript,
                HasSubstr("命令: \n屋顶\nF1\n命令: \n"
                          "[144514] 1-10|3000||; 3|3000||; 5,6|3000||; 12、13|3000||; 屋顶|3000||; F1|3000||"));
}

TEST(BuildingPalette, F2RenamesTheSelectedBuildingAsADoubleClickDoes) {
    // The key acts on the selected building, so A is clicked first; the :set that follows fills in
    // the label's editor.
    const Drawing d = Desk().Play(
        "ORMAKINFO|:click 57334|:set 57326 A|:click 1|:click 57329 A|:key 57329 f2|:set 57329 C|:items 57329|");
    EXPECT_THAT(d.transcript, HasSubstr("[57329] C\n"));
}

// The label's editor stops at 256 characters, and the frames take the name as the tree shows it.
TEST(BuildingPalette, ABuildingsNameIsCutAt256Characters) {
    const Drawing d = Desk().Play(
        "ORMAKINFO|:click 57334|:set 57326 A|:click 1|:click 57329 A|:cell 144514 0 1 3000|"
        "TNewFloorRect|0,0|5000,4000|0,0|:dblclick 57329 A|:set 57329 " +
        std::string(300, 'x') + "|:items 57329|");
    // The line break right after the 256th x proves the cut, since a longer name would not match.
    EXPECT_THAT(d.transcript, HasSubstr("[57329] " + std::string(256, 'x') + "\n"));
    // The frame was drawn while the building was still A, so its name shows that the rename hands
    // on the cut text and not the 300 characters typed.
    EXPECT_THAT(Frames(d), ElementsAre(IsFrame("1", std::string(256, 'x'))));
}

// A new frame's row without a number takes one above the highest first or last number of the rows.
TEST(BuildingPalette, ANewFrameTakesTheFloorAboveTheHighestAndAfterBasementsAloneTheGroundFloor) {
    // Two numbers already in the table, and the one that the next frame's row must take.
    struct Case {
        const char* first;
        const char* second;
        const char* next;
    } const cases[] = {{"-2", "-1", "1"}, {"1~3", "5,7", "8"}, {"6", "1~3", "7"}};
    // After -2 and -1 the next number would be 0, but there is no floor 0, so it is 1. In "5,7"
    // the last number counts and gives 8. The 6 in the first row outranks the later 1~3 and gives
    // 7.
    for (const Case& c : cases) {
        // Row 2 gets a height but no number and is the last row touched before TNewFloorRect, so
        // the frame is made for it.
        const Drawing d = Desk().Play(std::string("ORMAKINFO|:click 57334|:set 57326 A|:click 1|:cell 144514 0 0 ") +
                                      c.first + "|:cell 144514 1 0 " + c.second +
                                      "|:cell 144514 2 1 3000|TNewFloorRect|0,0|5000,4000|0,0|:get 144514 2 0|");
        EXPECT_THAT(d.transcript, HasSubstr(std::string("[144514] ") + c.next + "\n")) << c.first << " " << c.second;
    }
}

TEST(BuildingPalette, EditsAndDeletedRowsReachTheFramesAndHidingReachesThemAll) {
    const Desk desk;
    // Going to B and back to A reloads the grid in floor order, so row 1 is now floor 4 and takes
    // the name 标准层, while row 0, deleted at the end, is floor 3.
    const Drawing d =
        desk.Play(std::string(kTwoBuildings) +
                  ":click 57329 B|:click 57329 A|:cell 144514 1 2 标准层|:click 57315|:dump hidden.json|:click 57314|"
                  ":cell 144514 0 2 首层|:key 144514 delete|");
    // A is the current building when 57315 hides the frames, yet the frame of B is hidden as well.
    EXPECT_THAT(Frames(desk.Dump("hidden.json")),
                UnorderedElementsAre(IsFrame("4", "A", false), IsFrame("3", "A", false), IsFrame("1", "B", false)));
    // Floor 3 went with its row, and 57314 has made the other frames visible again.
    EXPECT_THAT(Frames(d), UnorderedElementsAre(IsFrame("4", "A"), IsFrame("1", "B")));
    const auto named = d.OfType("KYV_FLOORRECT");
    // The two names are joined, so the check does not depend on which frame comes first.
    EXPECT_THAT(named[0]["floorName"].Text() + named[1]["floorName"].Text(), HasSubstr("标准层"));
}

// U and REDO of the grid's edits and deletions show in the grid, which would otherwise write the undone values back.
TEST(BuildingPalette, TheGridFollowsUndoAndRedoOfItsFramesAndKeepsTheChosenBuilding) {
    // The height goes from 3000 to 3300, back with U and forward with REDO. Then the row is
    // deleted and U restores it, and the last edit writes a name into the restored row.
    const Drawing d =
        Desk().Play(std::string(kTwoBuildings) +
                    ":click 57329 B|:cell 144514 0 1 3300|U|:get 144514|REDO|:get 144514|"
                    ":click 144514 0 0|:key 144514 delete|:get 144514|U|:get 144514|:cell 144514 0 2 首层|");
    EXPECT_THAT(d.transcript, HasSubstr("U\n命令: \n[144514] 1|3000||\n"));
    EXPECT_THAT(d.transcript, HasSubstr("REDO\n命令: \n[144514] 1|3300||\n"));
    // Between the deletion and U the grid is empty. Afterwards it shows B's row again and not
    // those of A, so the chosen building has survived the undo.
    EXPECT_THAT(d.transcript, HasSubstr("[144514] \n命令: U\n命令: \n[144514] 1|3300||\n"));
    const auto frames = d.OfType("KYV_FLOORRECT");
    // Three frames mean that U brought back the erased entity itself and not just its row in the
    // grid.
    ASSERT_THAT(frames, SizeIs(3));
    for (const Json& frame : frames)
        if (frame["building"].Text() == "B") {
            // The last edit changed only the name; the height must still be the redone 3300.
            EXPECT_EQ(frame["floorHeight"].Number(), 3300);
            EXPECT_EQ(frame["floorName"].Text(), "首层");
        }
}

// The row menu inserts, deletes and adds rows; it copies none, for a row stands for its frame.
TEST(BuildingPalette, TheRowMenuDeletesARowWithItsFrameAndCopiesNone) {
    const Desk desk;
    // The script ends with the row's menu open, so each run below can pick its own entry from it.
    const std::string framed =
        "ORMAKINFO|:click 57334|:set 57326 A|:click 1|:click 57329 A|:cell 144514 0 1 3000|"
        "TNewFloorRect|0,0|5000,4000|0,0|:rclick 144514 0 0|";
    const Drawing d = desk.Play(framed + ":menu 删除行(Del)|:get 144514|");
    EXPECT_THAT(d.transcript, HasSubstr("[144514] \n"));
    EXPECT_THAT(d.OfType("KYV_FLOORRECT"), IsEmpty());
    // The drawing was not saved, so this run builds the frame anew. The missing entry stops the
    // script, which is why it goes through Try.
    EXPECT_THAT(desk.Try(framed + ":menu 复制(C)|").errors, HasSubstr("no such menu entry"));
}

TEST(BuildingPalette, DeletingBuildingsErasesTheirFramesAndKeepsTheCurrentOneWhenItStays) {
    // B is deleted first while D is current, then A and D together, which leaves no building and
    // so disables 57305.
    const Drawing d = Desk().Play(std::string(kTwoBuildings) +
                                  ":click 57334|:set 57326 D|:click 1|:click 57329 D|"
                                  ":click 57306|:check 555557 B on|:click 1|:items 57329|:get 144514|"
                                  ":click 57306|:check 555557 A on|:check 555557 D on|:click 1|:items 57329|"
                                  ":state 57305|");
    EXPECT_THAT(d.transcript, HasSubstr("[57329] A|D\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[57329] \n"));
    EXPECT_THAT(d.transcript, HasSubstr("[57305] disabled"));
    // D never had a frame; the three that must be gone are two of A and one of B.
    EXPECT_THAT(Frames(d), IsEmpty());
}

TEST(BuildingPalette, BuildingsAndTheirOrderAreKeptInTheDrawing) {
    const Desk desk;
    desk.Play(std::string(kTwoBuildings) + ":click 57334|:set 57326 住宅A|:click 1|SAVEAS|:file b.dxf|");
    // A second run opens the saved file, so the tree and the grid can only come from the drawing.
    // No building is clicked: the grid shows the floors of A, the first one, by itself.
    const Drawing again = desk.Play("ORMAKINFO|:items 57329|:get 144514|", "b.dxf");
    EXPECT_THAT(again.transcript, HasSubstr("[57329] A|B|住宅A\n"));
    EXPECT_THAT(again.transcript, HasSubstr("[144514] 3|3000||; 4|3000||"));
}

TEST(BuildingPalette, AProjectFramedInThisDrawingIsImportedAsABuildingAndAnyOtherIsRefused) {
    const Desk desk;
    std::filesystem::create_directory(desk.File("v1.0"));
    // The project's one floor is a frame picked in plan.dxf, the drawing that stays open, which is
    // what allows the import.
    const std::string framed =
        "LINE|0,0|5000,0||SAVEAS|:file v1.0/plan.dxf|TProjectBar|:click 14|:menu 新建工程...|:file p1.nqp|"
        "TSelectFloor|-500,-500|5500,1000|0,0|:click 32884|";
    const Drawing d = desk.Play(framed + "ORMAKINFO|:click 57311|:file p1.nqp|:items 57329|:get 144514|:dump b.json|");
    // The building takes the project file's name without its extension.
    EXPECT_THAT(d.transcript, HasSubstr("[57329] p1\n"));
    // The floor name keeps the dot of the folder and drops only the extension.
    EXPECT_THAT(d.transcript, HasSubstr("[144514] 1|3000|" + desk.Folder() + "/v1.0/plan<框选>|\n"));
    // The frame entity must carry the same name as the grid. A name cut at its first dot would end
    // at "v1" and fail here.
    for (const Json& frame : desk.Dump("b.json").OfType("KYV_FLOORRECT"))
        EXPECT_THAT(frame["floorName"].Text(), HasSubstr("v1.0/plan<框选>"));
}

TEST(BuildingPalette, AProjectWithAWholeDrawingFloorIsRefused) {
    const Desk desk;
    std::filesystem::create_directory(desk.File("v1.0"));
    // Here the floor names a whole drawing file in the table instead of a frame picked in the
    // drawing. The import is refused even though that file is the open drawing.
    const Drawing d = desk.Play(
        "LINE|0,0|5000,0||SAVEAS|:file v1.0/plan.dxf|TProjectBar|:click 14|:menu 新建工程...|:file p2.nqp|"
        ":cell 1059 0 0 1|:cell 1059 0 1 3000|:cell 1059 0 2 v1.0/plan.dxf|:click 14|:menu 保存工程|"
        "ORMAKINFO|:click 57311|:file p2.nqp|:items 57329|");
    EXPECT_THAT(d.transcript, HasSubstr("[box] 该NQP工程文件中包含非当前的楼层信息,无法导入!"));
    // The refusal comes before a building is made, so the tree stays empty.
    EXPECT_THAT(d.transcript, HasSubstr("[57329] \n"));
}

TEST(BuildingPalette, FloorNumberRangesReadBasementsAsNegative) {
    // A range of std::nullopt stands for a text that is not read as floor numbers.
    struct Case {
        const wchar_t* text;
        std::optional<std::pair<double, double>> range;
    } const cases[] = {
        {L"3", {{3, 3}}},    {L"1-3,5", {{1, 5}}}, {L"-1", {{-1, -1}}}, {L"-2--1", {{-2, -1}}},  {L"1--2", {{-2, 1}}},
        {L"5、7", {{5, 7}}}, {L"1,,3", {{1, 3}}},  {L"", {{0, 0}}},     {L"屋顶", std::nullopt}, {L"1~3", std::nullopt},
    };
    // A minus after a number separates and one before a number is its sign: "-2--1" runs from -2
    // to -1, and "1--2" is put in order as -2 to 1. "1-3,5" spans its lowest and highest number, 1
    // to 5. An empty text is 0 to 0, and "1~3" is not read, as ~ is no separator here.
    for (const Case& c : cases) {
        const std::optional<FloorRange> range = ParseFloorNumberRange(c.text);
        // This must stop the test on a mismatch, since the range is dereferenced below; where both
        // sides are empty there is nothing more to compare.
        ASSERT_EQ(range.has_value(), c.range.has_value()) << CString(c.text).Utf8();
        if (range) {
            EXPECT_EQ(std::make_pair(range->low, range->high), *c.range) << CString(c.text).Utf8();
        }
    }
    EXPECT_TRUE(FloorRangeLess({1, 2}, {3, 3}));
    EXPECT_TRUE(FloorRangeLess({1, 10}, {3, 3}));  // 3 lies inside 1-10
    // The reverse of the first pair must be false, as a sort needs a strict order.
    EXPECT_FALSE(FloorRangeLess({3, 3}, {1, 2}));
    EXPECT_TRUE(FloorRangeLess({-1, -1}, {1, 1}));
}

TEST(BuildingPalette, AFrameIsNamedByTheTitleBlocksThatItCrosses) {
    const Desk desk;
    // Title blocks: one inside the frame, one across its edge and one outside it; and one without a title.
    RunPython(R"(
import ezdxf
doc = ezdxf.new(units=4)
title = doc.blocks.new('TITLE')
title.add_line((0, 0), (2000, 0))
title.add_attdef('图名', (0, 100))
plain = doc.blocks.new('PLAIN')
plain.add_line((0, 0), (2000, 0))
plain.add_attdef('比例', (0, 100))
msp = doc.modelspace()
for x, name in ((1000, '首层平面图'), (4000, '夹层平面图'), (20000, '屋顶平面图')):
    msp.add_blockref('TITLE', (x, 1000)).add_auto_attribs({'图名': name})
msp.add_blockref('PLAIN', (1000, 2000)).add_auto_attribs({'比例': '1:100'})
doc.saveas('titles.dxf')
)",
              desk.Folder());
    // The frame covers x 0 to 5000. The title lines are 2000 long: the one from 1000 lies inside,
    // the one from 4000 crosses the edge at 5000, and the one from 20000 is outside. The PLAIN
    // block inside has no 图名 attribute and adds nothing.
    const Drawing d = desk.Play(
        "ORMAKINFO|:click 57334|:set 57326 A|:click 1|:click 57329 A|"
        ":cell 144514 0 1 3000|TNewFloorRect|0,0|5000,4000|100,100|",
        "titles.dxf");
    ASSERT_THAT(d.OfType("KYV_FLOORRECT"), SizeIs(1));
    // The names of the two blocks are joined by a comma, and the block that only crosses the edge
    // counts in full.
    EXPECT_EQ(d.OfType("KYV_FLOORRECT")[0]["floorName"].Text(), "首层平面图,夹层平面图");
}

TEST(BuildingPalette, AFrameDrawnInATurnedUcsIsTurnedWithIt) {
    // The UCS is turned by 30°; the frame is picked around the plan in it and then exploded, there too.
    const Drawing d = Desk().Play(
        "UCS|Z|30|TWALL|0,0|12000,0|12000,8000|0,8000|C||SAVEAS|:file u.dxf|"
        "ORMAKINFO|:click 57334|:set 57326 A|:click 1|:click 57329 A|:cell 144514 0 1 3000|"
        "TNewFloorRect|-1000,-1000|13000,9000|0,0|EXPLODE|6000,-1000||");
    // Turns a point of the UCS into world coordinates: (13000, -1000) becomes about (11758, 5634).
    const auto world = [](double x, double y) {
        const double turn = std::numbers::pi / 6;
        return std::pair(x * std::cos(turn) - y * std::sin(turn), x * std::sin(turn) + y * std::cos(turn));
    };
    // Exploding the frame yields its border as one polyline and the cross at the alignment point
    // as two lines.
    ASSERT_THAT(d.OfType("LWPOLYLINE"), SizeIs(1));
    EXPECT_THAT(d.OfType("LWPOLYLINE")[0],
                HasCorners({world(-1000, -1000), world(13000, -1000), world(13000, 9000), world(-1000, 9000)}));
    // The cross at the alignment point runs along the axes of the UCS.
    const auto lines = d.OfType("LINE");
    ASSERT_THAT(lines, SizeIs(2));
    // Each arm is a hundredth of the frame's diagonal: 14000 by 10000 gives about 17205, so an arm
    // is about 172 long.
    const double arm = std::hypot(14000, 10000) / 100;
    // Runs takes four numbers, so this unpacks the pairs that world returns.
    const auto runs = [&](std::pair<double, double> from, std::pair<double, double> to) {
        return Runs(from.first, from.second, to.first, to.second);
    };
    EXPECT_THAT(lines[0], runs(world(-arm, 0), world(arm, 0)));
    EXPECT_THAT(lines[1], runs(world(0, -arm), world(0, arm)));
}

TEST(BuildingPalette, AFramePickedAgainInTheWorldIsNoLongerTurned) {
    // Both picks use the same numbers for the same row, first in the turned UCS and then, after
    // UCS W, in the world.
    const Drawing d = Desk().Play(
        "UCS|Z|30|LINE|0,0|5000,0||SAVEAS|:file u.dxf|"
        "ORMAKINFO|:click 57334|:set 57326 A|:click 1|:click 57329 A|:cell 144514 0 1 3000|"
        "TNewFloorRect|-1000,-1000|6000,1000|0,0|UCS|W|TNewFloorRect|-1000,-1000|6000,1000|0,0|");
    // One frame is left, so the second pick replaced the row's frame instead of adding another.
    ASSERT_THAT(d.OfType("KYV_FLOORRECT"), SizeIs(1));
    // The middle of -1000 to 6000 is 2500. Had the turn been kept, the centre would lie near
    // (2165, 1250).
    EXPECT_THAT(d.OfType("KYV_FLOORRECT")[0], AllOf(With("layoutRotation", 0.0), With("center", IsPoint(2500, 0, 0))));
}

// A double click on a hidden frame's row outlines the frame as it lies: turned with the UCS it was made in, the
// outline of the 7000 by 2000 frame is as high as about three quarters of its width, not two sevenths.
TEST(BuildingPalette, AHiddenFrameIsOutlinedAsItLiesWhenItsRowIsDoubleClicked) {
    const Desk desk;
    // The frame is hidden by 57315 before the double click, so the yellow in the picture is the
    // outline and not the frame itself.
    desk.Play(
        "UCS|Z|30|LINE|0,0|5000,0||SAVEAS|:file u.dxf|"
        "ORMAKINFO|:click 57334|:set 57326 A|:click 1|:click 57329 A|:cell 144514 0 1 3000|"
        "TNewFloorRect|-1000,-1000|6000,1000|0,0|:click 57315|:dblclick 144514 0 0|:shot flash.png|");
    const std::optional<Picture> shot = ReadPicture(CString::FromUtf8(desk.File("flash.png")));
    ASSERT_TRUE(shot);
    // The bounds start inside out, so a picture without yellow leaves right at -1 and fails the
    // check below before the division.
    int left = shot->width, right = -1, top = shot->height, bottom = -1;
    // The outline is yellow; the drawing lies above the command line and the status bar.
    for (int y = 0; y < shot->height * 8 / 10; ++y)
        for (int x = 0; x < shot->width; ++x) {
            const std::uint32_t pixel = shot->pixels[std::size_t(y) * shot->width + x];
            // Red is in bits 16 to 23, green in 8 to 15 and blue in the lowest eight; strong red
            // and green with little blue is yellow.
            if (((pixel >> 16) & 0xFF) > 200 && ((pixel >> 8) & 0xFF) > 200 && (pixel & 0xFF) < 80) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    ASSERT_GT(right, left);
    // Turned by 30°, 7000 by 2000 spans about 7062 by 5232, a ratio of 0.74. Lying straight it
    // would be 0.29, far outside the tolerance.
    EXPECT_NEAR(double(bottom - top) / (right - left), 0.74, 0.1);
}

// Without a building the floor grid takes no rows, which would be lost at the next refill; Esc leaves the palette up.
TEST(BuildingPalette, TheFloorGridWaitsForABuildingAndEscKeepsThePalette) {
    // Esc is sent once to the tree without a building, then to the grid and to the tree with a row
    // typed in. The state or contents read afterwards show that the palette is still there.
    const Drawing d = Desk().Play(
        "ORMAKINFO|:state 144514|:key 57329 esc|:state 57329|:click 57334|:set 57326 A|:click 1|:state 144514|"
        ":cell 144514 0 0 1|:key 144514 esc|:click 57329 A|:key 57329 esc|:get 144514|"
        ":click 57306|:check 555557 A on|:click 1|:state 144514|:get 144514|");
    EXPECT_THAT(d.transcript, HasSubstr("[144514] disabled\n命令: \n[57329] enabled\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[144514] enabled\n"));
    // The typed row has no frame yet, but it outlives both Esc keys and the click on the building
    // that is already current.
    EXPECT_THAT(d.transcript, HasSubstr("[144514] 1|||\n"));
    // Deleting the last building empties the grid and disables it again, as it was at the start.
    EXPECT_THAT(d.transcript, HasSubstr("[144514] disabled\n命令: \n[144514] \n"));
}
