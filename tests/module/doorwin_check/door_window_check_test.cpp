// The door and window check, played through the program: the tree, the grid, the status and the write-back.
#include <filesystem>
#include <fstream>
#include <regex>

#include <QImage>

#include "check_plan.h"

namespace {

struct PlanDesk : Desk {
    explicit PlanDesk(double unit = 1) {
        WritePlanOfAllKinds(File("plan.dxf"), unit);
        WriteReferencedPlan(File("ref.dxf"));
    }
    Drawing Check(const std::string& lines) const { return Play("XREF|A|ref.dxf|0,40000|1|1|0|" + lines, "plan.dxf"); }
};

constexpr char kAllKinds[] =
    "[2114] 本DWG全部门窗(门(M0921[1]|M1021[1]|M1521[1])|门连窗(MC1524[1])|子母门(ZM1521[1])|组合门窗(ZH2024[1])|"
    "窗(C1515[%d])|弧窗(HC1515[1])|凸窗(TC1518[1])|转角窗(ZJC1215[1])|带形窗(DC1215[1])|老虎窗(LC0909[1])|"
    "洞口(D1020[1]))|本DWG冲突门窗(窗(C1515[%d]))";

std::string Printed(const char* format, int a, int b) {
    char text[1024];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

TEST(DoorWindowCheck, EveryKindIsListedWithTheConflictsAndTheUnlabelledUnderTheScopeSwitches) {
    // The block's window counts once although it is inserted twice; the referenced drawing's window counts too.
    // Elevator and partition doors, and a text off the label layer, never take part.
    const struct {
        const char* blocks;
        const char* texts;
        int windows;
        int conflicting;  // label texts are not counted
    } cases[] = {{"on", "off", 4, 4}, {"on", "on", 5, 4}, {"off", "off", 2, 2}, {"off", "on", 3, 2}};
    const PlanDesk desk;
    std::string lines;
    for (const auto& one : cases)
        lines += std::string(":click 4|:check 2104 ") + one.blocks + "|:check 2106 " + one.texts +
                 "|:click 1|:items 2114|:get 7|";
    // First the window inside the block that is inserted twice.
    const Drawing d = desk.Check("TValidOp|:choose 2114 本DWG全部门窗 窗 C1515[4]|:click 2113 3|:get 7|" + lines);
    for (const auto& one : cases) {
        EXPECT_THAT(d.transcript, HasSubstr(Printed(kAllKinds, one.windows, one.windows) + "\n"))
            << one.blocks << one.texts;
        EXPECT_THAT(d.transcript,
                    HasSubstr(Printed("[7] 共发现%d个冲突门窗！详细参数请点击上方参数表查看\\n有%d个门窗未编号\n",
                                      one.conflicting, 1)));
    }
    EXPECT_THAT(d.transcript, HasSubstr("\\n所选门窗在块中，该块对应了多个引用\n"));
}

// Rows of the grid of the whole drawing, as the tree's first root shows it.
constexpr int kDoorM1021 = 4;
constexpr int kDoorM1521 = 6;  // 1499.6 wide
constexpr int kWindowGroup = 17;
constexpr int kBayWindow = 27;
constexpr int kCornerWindow = 30;
constexpr int kDormerGroup = 35;
// Columns.
constexpr int kSubKind = 2;
constexpr int kWidth = 3;
constexpr int kHeight = 4;
constexpr int kProjection = 5;
constexpr int kTrapezoid = 6;

std::string Cell(int row, int column, const std::string& text) {
    return ":cell 2113 " + std::to_string(row) + " " + std::to_string(column) + " " + text + "|";
}

Json Labelled(const Drawing& d, const std::string& label) {
    for (const Json& entity : d.entities)
        if (entity.Has("label") && entity["label"] == label) return entity;
    ADD_FAILURE() << "no " << label;
    return {};
}

// A size beyond the range of the labels is refused as too large, not read as 0.
TEST(DoorWindowCheck, ASizeOutOfRangeIsRefusedWithItsReason) {
    const PlanDesk desk;
    const struct {
        int column;
        const char* text;
        const char* refusal;
    } cases[] = {
        {kWidth, "0", "请输入大于0的数！"},
        {kWidth, "99999999999", "数值太大！"},
        {kHeight, "-99999999999", "请输入大于0的数！"},
    };
    for (const auto& one : cases) {
        const Drawing d = desk.Check("TValidOp|" + Cell(kDoorM1021, one.column, one.text) + ":get 2113|");
        EXPECT_THAT(d.transcript, HasSubstr(std::string("[box] ") + one.refusal + "\n")) << one.text;
        EXPECT_THAT(d.transcript, HasSubstr("; (1)M1021|M1021|普通门|1000|2100||;")) << one.text;
    }
}

// A typed size gives the label the first two digits of its text padded to four: its decimetres below 10,000.
TEST(DoorWindowCheck, ASizeRelabelsByTheFirstTwoDigitsOfItsText) {
    const PlanDesk desk;
    const struct {
        int column;
        const char* text;
        const char* row;
    } cases[] = {
        {kWidth, "950", "|M0921|普通门|950|2100||;"},
        {kWidth, "12000", "|M1221|普通门|12000|2100||;"},
        {kHeight, "12000", "|M1012|普通门|1000|12000||;"},
    };
    for (const auto& one : cases) {
        const Drawing d = desk.Check("TValidOp|" + Cell(kDoorM1021, one.column, one.text) + ":get 2113|");
        EXPECT_THAT(d.transcript, HasSubstr(one.row)) << one.text;
    }
}

// Keys typed into a cell, as a person types them: Enter takes the text and relabels the row, Esc drops it, and a
// refused value leaves the old one.
TEST(DoorWindowCheck, KeysTypedIntoACellAreTakenWithEnterAndDroppedWithEsc) {
    const auto typed = [](const std::string& cell, const std::string& keys) {
        std::string lines = ":click 2113 " + cell + "|";
        for (const char key : keys)
            lines += std::string(":key 2113 ") + key + "|";
        return lines;
    };
    // The door's group alone: 编号, 新编号, 宽度, 高度.
    const Drawing d =
        PlanDesk().Check("TValidOp|:choose 2114 本DWG全部门窗 门 M1021[1]|" + typed("1 3", "8") + ":key 2113 esc|" +
                         ":get 2113|" + typed("1 2", "0") + ":key 2113 enter|:get 2113|" + typed("1 2", "1100") +
                         ":key 2113 enter|:get 2113|:click 1|");
    EXPECT_THAT(Gotten(d.transcript), ElementsAre("[2113] M1021[1]|M1021|1000|2100; (1)M1021|M1021|1000|2100",
                                                  "[2113] M1021[1]|M1021|1000|2100; (1)M1021|M1021|1000|2100",
                                                  "[2113] M1121[1]|M1121|1100|2100; (1)M1121|M1121|1100|2100"));
    EXPECT_THAT(d.transcript, HasSubstr("[box] 请输入大于0的数！\n"));
    EXPECT_THAT(Labelled(d, "M1121"), With("width", 1100));
}

// A 新编号 typed into a group row reaches every child that can be edited, and the write-back gives it to each opening:
// the two in the drawing and the one in the block. The referenced drawing's keeps its label.
TEST(DoorWindowCheck, ANewLabelTypedForAGroupIsWrittenToEachOfItsOpenings) {
    const Drawing d = PlanDesk().Check("TValidOp|" + Cell(kWindowGroup, 1, "C2020") + ":get 2113|:click 1|");
    EXPECT_THAT(d.transcript, HasSubstr("; (1)C1515|C2020|普通窗|1500|1500||; (2)C1515|C2020|普通窗|1500|1800||; "
                                        "(3)C1515|C2020|普通窗|1500|1200||; (4)C1515|C1515|"));
    int relabelled = 0;
    for (const Json& opening : d.Openings())
        relabelled += opening["label"] == "C2020";
    EXPECT_EQ(relabelled, 2);
}

// An opening erased at the command line while the window shows it: its row takes no more edits, the write-back passes
// it by, and an undo brings it back as it was. The group's grid has 编号, 新编号, 宽度 and 高度.
TEST(DoorWindowCheck, TheRowOfAnErasedOpeningIsPassedByUntilAnUndoBringsItBack) {
    const std::string erased =
        "TValidOp|:choose 2114 本DWG全部门窗 弧窗 HC1515[1]|" + Cell(0, 2, "1600") + "ERASE|0,-5000||";
    const PlanDesk desk;
    EXPECT_THAT(desk.Try("XREF|A|ref.dxf|0,40000|1|1|0|" + erased + Cell(1, 3, "1600"), "plan.dxf").errors,
                HasSubstr("cell 1 3 cannot be edited"));
    const Drawing d = desk.Check(erased + ":click 1|");
    EXPECT_THAT(d.Openings(), Not(Contains(With("kind", 3))));
    const Drawing undone = desk.Check(erased + ":click 1|U|");
    EXPECT_THAT(undone.Openings(), Contains(AllOf(With("kind", 3), With("width", 1500))));
}

// The grid of a window left open reads the drawing again when an undo at the command line takes back what it wrote.
TEST(DoorWindowCheck, TheGridFollowsAnUndo) {
    const Drawing d =
        PlanDesk().Check("TValidOp|" + Cell(kDoorM1021, kWidth, "1100") + ":click 1|:get 2113|U|:get 2113|");
    const auto written = d.transcript.find("|M1121|普通门|1100|2100||;");
    ASSERT_NE(written, std::string::npos);
    EXPECT_NE(d.transcript.find("(1)M1021|M1021|普通门|1000|2100||;", written), std::string::npos);
}

TEST(DoorWindowCheck, EditsRelabelReachEveryChildAndOnlyWhatWasEditedIsWrittenBack) {
    const PlanDesk desk;
    const Drawing d =
        desk.Check("TValidOp|" + Cell(kCornerWindow, kHeight, "1800") + Cell(kDoorM1521, kHeight, "2400") +
                   Cell(kWindowGroup, kWidth, "1200") + Cell(kDoorM1021, kSubKind, "甲级防火门") +
                   Cell(kDoorM1521, kSubKind, "人防门") + Cell(kBayWindow, kSubKind, "梯形") +
                   Cell(kBayWindow, kTrapezoid, "800") + Cell(kDoorM1021, kWidth, "0") +
                   Cell(kDoorM1021, kHeight, "abc") + ":get 7|:click 1|:get 7|");
    EXPECT_THAT(d.transcript, HasSubstr("[box] 请输入大于0的数！\n命令: \n[box] 请输入大于0的数！"));
    EXPECT_THAT(d.transcript, HasSubstr("有1个门窗未编号\\n表中参数与图中门窗的实际参数不符"));
    EXPECT_THAT(d.transcript, HasSubstr("[7] 共发现4个冲突门窗！详细参数请点击上方参数表查看\\n有1个门窗未编号\n"));

    // The sizes relabel; the sub-kind gives its prefix.
    EXPECT_THAT(Labelled(d, "ZJC1218"),
                AllOf(With("height", 1800), With("projection", testing::Eq(Json::Parse("[600, 500]")))));
    EXPECT_THAT(Labelled(d, "RFM1524"), AllOf(With("width", 1499.6), With("height", 2400), With("subKind", "人防门")));
    EXPECT_THAT(Labelled(d, "FM甲1021"), With("subKind", "甲级防火门"));
    // Every child of the group, and the window inside the block, which both references show.
    EXPECT_THAT(d.Openings(), Contains(AllOf(With("label", "C1215"), With("height", 1800))));
    EXPECT_THAT(d.Openings(), Contains(AllOf(With("label", "C1215"), With("height", 1500))));
    EXPECT_THAT(Labelled(d, "TC1518")["bay"][0], AllOf(With("style", 1), With("trapezoidWidth", 800)));
    // A dormer's width is never written, so it cannot be typed either.
    EXPECT_THAT(
        desk.Try("XREF|A|ref.dxf|0,40000|1|1|0|TValidOp|" + Cell(kDormerGroup, kWidth, "1000"), "plan.dxf").errors,
        HasSubstr("cell 35 3 cannot be edited"));
}

// A bay corner window takes a typed projection for both of its legs, and a dormer its window's height, which also
// renews its label; a metre plan takes them in its own unit. A band window has no projection to type.
TEST(DoorWindowCheck, ACornerWindowsProjectionReachesBothLegsAndADormersHeightItsWindow) {
    for (const double unit : {1.0, 0.001}) {
        const PlanDesk desk(unit);
        const Drawing d = desk.Check("TValidOp|" + Cell(kCornerWindow, kProjection, "700") +
                                     Cell(kDormerGroup + 1, kHeight, "800") + ":click 1|");
        EXPECT_THAT(Labelled(d, "ZJC1215"),
                    With("projection", testing::Eq(Json::Parse(unit == 1 ? "[700, 700]" : "[0.7, 0.7]"))))
            << unit;
        EXPECT_THAT(Labelled(d, "LC0908"), With("height", 800 * unit)) << unit;
    }
    EXPECT_THAT(
        PlanDesk()
            .Try("XREF|A|ref.dxf|0,40000|1|1|0|TValidOp|" + Cell(kCornerWindow + 2, kProjection, "700"), "plan.dxf")
            .errors,
        HasSubstr("cannot be edited"));
}

// Floor 1 is the whole of a.dxf; floor 2 is a frame of b.dxf, which also holds a door outside it.
struct ProjectDesk : Desk {
    ProjectDesk() {
        WriteWallWithOpenings(File("a.dxf"), {{true, L"M1021", 3000, 2100}, {false, L"C1515", 1000, 1500}});
        WriteWallWithOpenings(File("b.dxf"), {{false, L"C1515", 1000, 1800}, {true, L"M1021", 20000, 2100}});
        std::ofstream(File("p.nqp")) << R"(<?xml version="1.0"?>
<Project version="1">
  <Group name="楼层">
    <Floor name="a.dxf" floors="1" height="3000" inFrame="false" base="0,0,0" lower="0,0,0" upper="0,0,0" />
    <Floor name="b.dxf" floors="2" height="3000" inFrame="true" base="0,0,0" lower="-1000,-2000,0" upper="10000,2000,0" />
  </Group>
  <Group name="图纸" />
</Project>
)";
    }
    // b.dxf is open in a tab of its own; a.dxf is current.
    Drawing Check(const std::string& lines) const {
        return Play("OPEN|:file b.dxf|OPEN|:file a.dxf|TProjectBar|:click 14|:menu 打开工程...|:file p.nqp|" + lines);
    }
};

TEST(DoorWindowCheck, AProjectIsReadFloorByFloorAndOtherFilesAreNeverWritten) {
    const ProjectDesk desk;
    const std::string before = ReadFile(desk.File("b.dxf"));
    const Drawing d = desk.Check(
        "TValidOp|:items 2114|:choose 2114 p全部门窗 窗 C1515[2]|:click 2113 2|:get 7|:click 4|:check 2110 on|:click "
        "1|:items 2114|"
        ":cell 2113 3 3 2400|:click 1|:get 2113|");
    EXPECT_THAT(d.transcript, HasSubstr("[2114] p全部门窗(门(M1021[1])|窗(C1515[2]))|p全部冲突门窗(窗(C1515[2]))\n"));
    EXPECT_THAT(d.transcript, HasSubstr("所选门窗不在当前图纸中"));
    EXPECT_THAT(
        d.transcript,
        HasSubstr("[2114] p全部门窗(1层(门(M1021[1])|窗(C1515[1]))|2层(窗(C1515[1])))|p全部冲突门窗(窗(C1515[2]))\n"));
    EXPECT_EQ(ReadFile(desk.File("b.dxf")), before);
    EXPECT_THAT(d.Openings(), Contains(AllOf(With("label", "M1024"), With("height", 2400))));
    // The other floor's rows cannot be edited: their drawing is gone once it has been read. The window opens by
    // floor, as it was left, and row 10 is the second floor's window.
    EXPECT_THAT(desk.Try("OPEN|:file a.dxf|TProjectBar|:click 14|:menu 打开工程...|:file p.nqp|TValidOp|"
                         ":cell 2113 10 3 2400|")
                    .errors,
                HasSubstr("cell 10 3 cannot be edited"));
}

// Under the project's root, which the tree selects first, the groups are folded: a click on a window inside one
// reaches no row, as the pointer cannot, and fails. The window test clicks it once its group is unfolded.
TEST(DoorWindowCheck, ARowOfAFoldedGroupCannotBeClicked) {
    const ProjectDesk desk;
    EXPECT_THAT(desk.Try("OPEN|:file b.dxf|OPEN|:file a.dxf|TProjectBar|:click 14|:menu 打开工程...|:file p.nqp|"
                         "TValidOp|:click 2113 6|")
                    .errors,
                HasSubstr("row 6 lies in a folded group"));
}

TEST(DoorWindowCheck, TheFirstTreeSinceTheStartFollowsTheSavedSettings) {
    const ProjectDesk desk;
    std::filesystem::create_directories(desk.HomeFile("SYS"));
    // A file written by hand, with no section for doors: their grid keeps the label columns.
    std::ofstream(desk.HomeFile("SYS/DoorWinCheckSet.ini")) << "[Window]\r\nvalue=390\r\n[AccordFloor]\r\nvalue=1\r\n";
    const Drawing d = desk.Check("TValidOp|:items 2114|:choose 2114 p全部门窗 1层 门 M1021[1]|:get 2113|");
    EXPECT_THAT(d.transcript, HasSubstr("[2114] p全部门窗(1层(门(M1021[1])|窗(C1515[1]))|2层(窗(C1515[1])))|"));
    EXPECT_THAT(d.transcript, HasSubstr("[2113] M1021[1]|M1021; (1)M1021|M1021\n"));
}

// Windows C1515 at 1500 and 4500, and C1215 at 7500, in a wall along y = 0.
constexpr char kWindows[] =
    "TWALL|0,0|9000,0|||TOpening|:click 32843|:set 1090 1500|:set 1065 1500|:set 1110 900|:click 32817|"
    "1500,50|4500,50|:set 1090 1200|7500,50||";

// A drawing without openings gets both roots, empty, and the word that nothing was found; the next check after a
// window was drawn lists it and takes the word back.
TEST(DoorWindowCheck, AnEmptyDrawingSaysNoOpeningWasFoundUntilOneIsDrawn) {
    const Drawing d = Play(std::string("TValidOp|:get 7|:items 2114|") + kWindows + "TValidOp|:get 7|:items 2114|");
    EXPECT_THAT(d.transcript, HasSubstr("[7] 未发现门窗\n命令: \n[2114] 本DWG全部门窗|本DWG冲突门窗\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[7] \n命令: \n[2114] 本DWG全部门窗(窗(C1215[1]|C1515[2]))|本DWG冲突门窗\n"));
}

TEST(DoorWindowCheck, ARefreshKeepsTheTreeUnlessALabelOrAnOpeningChanged) {
    const struct {
        const char* change;
        const char* selected;
    } cases[] = {{"MOVE|4500,50||0,0|300,0|", "C1515[2]"},
                 {"TChWinLab|4500,50||C1516|", "本DWG全部门窗"},
                 {"ERASE|4500,50||", "本DWG全部门窗"},
                 {"COPY|4500,50||0,0|0,3000||", "本DWG全部门窗"}};
    for (const auto& one : cases) {
        const Drawing d = Play(std::string(kWindows) + "TValidOp|:choose 2114 本DWG全部门窗 窗 C1515[2]|" + one.change +
                               "TValidOp|:get 2114|");
        EXPECT_THAT(d.transcript, HasSubstr(std::string("[2114] ") + one.selected + "\n")) << one.change;
    }
}

TEST(DoorWindowCheck, ARangeSelectionStaysUntilTheDrawingIsReadAgain) {
    const Drawing d = Play(std::string(kWindows) +
                           "TValidOp|:click 3|0,-500|5000,500||:items 2114|TValidOp|:items 2114|:click 2|:items 2114|");
    const std::string picked = "[2114] 框选门窗(窗(C1515[2]))|冲突门窗\n";
    EXPECT_THAT(d.transcript, HasSubstr(picked + "命令: TValidOp\n命令: \n" + picked));
    EXPECT_THAT(d.transcript, HasSubstr("[2114] 本DWG全部门窗(窗(C1215[1]|C1515[2]))|本DWG冲突门窗\n"));
}

// A pick given up leaves the picked range, its tree and its grid as they were.
TEST(DoorWindowCheck, ARangePickGivenUpKeepsWhatTheWindowShowed) {
    const Drawing d = Play(std::string(kWindows) +
                           "TValidOp|:click 3|0,-500|5000,500||:choose 2114 框选门窗 窗 C1515[2]|:click 3|:esc|"
                           ":items 2114|:get 2114|:get 2113|");
    EXPECT_THAT(d.transcript, HasSubstr("[2114] 框选门窗(窗(C1515[2]))|冲突门窗\n命令: \n[2114] C1515[2]\n命令: \n"
                                        "[2113] C1515[2]|C1515|1500|1500; (1)C1515|C1515|1500|1500; "
                                        "(2)C1515|C1515|1500|1500\n"));
}

TEST(DoorWindowCheck, AStylePickedInTheBrowserIsPreviewedAndReachesTheOpeningsAtTheWriteBack) {
    const Drawing d = Play(
        "TWALL|0,0|9000,0|||TOpening|:click 32842|:set 1090 1000|:click 32817|1500,50|4500,50||TValidOp|"
        ":choose 2114 本DWG全部门窗 门 M1021[2]|:click 5|:choose 31002 双扇平开门|:click 1|:dump picked.json|:click "
        "1|");
    for (const Json& door : d.Openings())
        EXPECT_EQ(door["style2d"], "$DorLib2D$00000004");
}

TEST(DoorWindowCheck, AMetrePlanGivesTheSameGrid) {
    const auto grid = [](double unit) {
        const PlanDesk desk(unit);
        const std::string transcript = desk.Check("TValidOp|:get 2113|").transcript;
        return transcript.substr(transcript.find("[2113]"));
    };
    const std::string millimetres = grid(1);
    EXPECT_THAT(millimetres, HasSubstr("(1)M1521|M1521|普通门|1499|2100||"));
    EXPECT_EQ(grid(0.001), millimetres);
}

TEST(DoorWindowCheck, AnOpeningRowZoomsToTheOpeningOrOnlyPansAndTheSettingsKeepTheSelection) {
    // Zoomed to four times the opening with its label, 6000 wide in the script's 1200 pixels; then, 门窗放大显示 off,
    // panned at that size. Without a project only this drawing can be checked, so an OK that changes the zoom alone
    // keeps the tree's selection.
    const Drawing d = Play(std::string(kWindows) +
                           "TValidOp|:choose 2114 本DWG全部门窗 窗 C1515[2]|:click 2113 1|VIEWSIZE|VIEWCTR|"
                           ":click 4|:check 2111 off|:click 1|:get 2114|:click 2113 2|VIEWSIZE|VIEWCTR|");
    EXPECT_THAT(d.transcript, HasSubstr("VIEWSIZE = 3500 (只读)\n命令: VIEWCTR\nVIEWCTR = "));
    EXPECT_THAT(d.transcript, HasSubstr("[2114] C1515[2]\n"));
    std::vector<std::pair<double, double>> centres;
    const std::regex centre(R"(VIEWCTR = ([-\d.]+),([-\d.]+),)");
    for (auto it = std::sregex_iterator(d.transcript.begin(), d.transcript.end(), centre); it != std::sregex_iterator();
         ++it)
        centres.emplace_back(std::stod((*it)[1]), std::stod((*it)[2]));
    ASSERT_THAT(centres, SizeIs(2));
    // The check window, 488 of the 1258 pixels that the drawing has beside the screen menu, covers its right side: the
    // opening stands in the middle of the rest, left of the view's middle by half of 488 / 1258 of the 6000.
    const double left = 488.0 / 1258 * 6000 / 2;
    constexpr double kPixel = 5;  // 3500 in 700 pixels
    EXPECT_NEAR(centres[0].first, 1500 + left, 2 * kPixel);
    EXPECT_NEAR(centres[1].first, 4500 + left, 2 * kPixel);
    EXPECT_EQ(centres[0].second, 200);
    EXPECT_EQ(centres[1].second, 200);
}

// The middle of the red pixels of the drawing area, left of the check window: of the rectangle round them, as lines of
// the wall and the opening hide parts of the box.
QPoint RedMiddle(const QImage& shot) {
    constexpr int kDrawingAreaRight = 900;
    QRect red;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < kDrawingAreaRight; ++x)
            if (const QRgb pixel = shot.pixel(x, y); qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60)
                red |= QRect(x, y, 1, 1);
    return red.isEmpty() ? QPoint(-1, -1) : red.center();
}

TEST(DoorWindowCheck, TheBoxAroundTheOpeningOfTheRowFollowsItInATurnedView) {
    // The view is centred on the opening either way, and so must be the box drawn round it.
    const Desk desk;
    for (const char* turn : {"", "UCS|Z|30|PLAN||"})
        desk.Play(std::string(kWindows) + turn +
                  "TValidOp|:choose 2114 本DWG全部门窗 窗 C1515[2]|:click 2113 2|:shot " +
                  (*turn ? "turned" : "plain") + ".png|");
    const QPoint plain = RedMiddle(QImage(QString::fromStdString(desk.File("plain.png"))));
    const QPoint turned = RedMiddle(QImage(QString::fromStdString(desk.File("turned.png"))));
    ASSERT_GT(plain.x(), 0);
    EXPECT_LT((turned - plain).manhattanLength(), 20) << turned.x() << "," << turned.y();
}

// Read anew after its edit was written, the grid loses the row, and the drawing the box round its opening.
TEST(DoorWindowCheck, ReadingAgainTakesTheBoxOfAGoneRow) {
    const Desk desk;
    desk.Play(std::string(kWindows) +
              "TValidOp|:choose 2114 本DWG全部门窗 窗 C1515[2]|:cell 2113 1 2 1600|:click 1|"
              ":shot written.png|:click 2|:shot read.png|");
    EXPECT_GT(RedMiddle(QImage(QString::fromStdString(desk.File("written.png")))).x(), 0);
    EXPECT_EQ(RedMiddle(QImage(QString::fromStdString(desk.File("read.png")))), QPoint(-1, -1));
}

// The three buttons that explain themselves in a tip write their words in blue; nothing else in the window is pure
// blue (the group rows of the grid are a lighter one).
TEST(DoorWindowCheck, TheButtonsWithATipSayTheirWordsInBlue) {
    const Desk desk;
    desk.Play(std::string(kWindows) + "TValidOp|:shot window.png|");
    const QImage shot(QString::fromStdString(desk.File("window.png")));
    QRect blue;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (const QRgb pixel = shot.pixel(x, y); qBlue(pixel) > 180 && qRed(pixel) < 80 && qGreen(pixel) < 80)
                blue |= QRect(x, y, 1, 1);
    // One line of text across the three buttons at the bottom right of the window.
    EXPECT_LT(blue.height(), 25);
    EXPECT_GT(blue.width(), 150);
    EXPECT_GT(blue.top(), shot.height() / 2);
}

TEST(DoorWindowCheck, AStyleLeadingThroughAnotherFolderPaintsNoPreview) {
    // Beside the library lies a slide that a style text through "../" would reach.
    const Desk desk;
    std::filesystem::create_directories(desk.HomeFile("Other"));
    desk.Play("LINE|0,0|10,10||ZOOM|E|MSLIDE|:file " + desk.HomeFile("Other/A(B)") + "|");
    ASSERT_TRUE(std::filesystem::exists(desk.HomeFile("Other/A(B).sld")));
    WriteWindowOfStyle(desk.File("plain.dxf"), L"plain");
    WriteWindowOfStyle(desk.File("led.dxf"), L"$../Other/A$B");
    const auto preview = [&](const std::string& drawing) {
        desk.Play("TValidOp|:choose 2114 本DWG全部门窗 窗 C1515[1]|:click 2113 1|:shot " + drawing + ".png|",
                  drawing + ".dxf");
        return QImage(QString::fromStdString(desk.File(drawing + ".png"))).copy(990, 95, 135, 92);
    };
    EXPECT_EQ(preview("led"), preview("plain"));
}

TEST(DoorWindowCheck, TheProjectPaletteStartsItAndAProjectWithoutFloorsChecksThisDrawing) {
    const Desk desk;
    desk.Play("TWALL|0,0|9000,0|||SAVEAS|:file a.dxf|");
    std::ofstream(desk.File("p.nqp")) << R"(<Project version="1"><Group name="楼层" /><Group name="图纸" /></Project>)";
    const Drawing d = desk.Play("TProjectBar|:click 14|:menu 打开工程...|:file p.nqp|:click 32882|:get 7|", "a.dxf");
    EXPECT_THAT(d.transcript, HasSubstr("命令: TValidOP"));
    EXPECT_THAT(d.transcript, HasSubstr("尚未定义楼层表，请通过【工程管理】命令创建！当前检查对象为本DWG中所有门窗"));
}

TEST(DoorWindowCheck, TheSettingsKeepOneScopeOnAndTheColumnsOfEachKind) {
    const Desk desk;
    const Drawing d =
        desk.Play(std::string(kWindows) +
                  "TValidOp|:click 4|:get 2101|:state 2102|:check 2101 off|:get 2101|:choose 2107 窗|:items 2108|"
                  ":check 2108 底高 on|:click 1|:get 2113|:click 4|:get 2107|:shot settings.png|:click 2|");
    // Without a project only this drawing can be checked.
    EXPECT_THAT(d.transcript, HasSubstr("[2101] on\n[2102] disabled\n[2101] on\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[2108] 类型=off|宽度=on|高度=on|底高=off\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[2113] 窗||||; C1215[1]|C1215|1200|1500|900;"));
    EXPECT_THAT(d.transcript, HasSubstr("[2107] 窗\n"));
    EXPECT_THAT(ReadFile(desk.HomeFile("SYS/DoorWinCheckSet.ini")), HasSubstr("[Window]\r\nvalue=398\r\n"));
}

TEST(DoorWindowCheck, FramesOfAMetreDrawingReachFiveMillimetresBeyondTheirBorder) {
    const Desk desk;
    WriteWallWithOpenings(desk.File("a.dxf"), {{false, L"C1515", 2000, 1500}, {false, L"C1515", 12000, 1500}}, 0.001);
    std::ofstream(desk.File("p.nqp")) << R"(<Project version="1"><Group name="楼层">
<Floor name="a.dxf" floors="1" height="3" inFrame="true" base="0,0,0" lower="-1,-1,0" upper="9,1,0" />
<Floor name="a.dxf" floors="2" height="3" inFrame="true" base="0,0,0" lower="10,-1,0" upper="20,1,0" />
</Group><Group name="图纸" /></Project>)";
    const Drawing d = desk.Play(
        "TProjectBar|:click 14|:menu 打开工程...|:file p.nqp|TValidOp|:click 4|:check 2110 on|:click 1|:items 2114|"
        ":choose 2114 p全部门窗 2层 窗 C1515[1]|:cell 2113 1 3 1800|:click 1|:dump written.json|U|",
        "a.dxf");
    EXPECT_THAT(d.transcript, HasSubstr("[2114] p全部门窗(1层(窗(C1515[1]))|2层(窗(C1515[1])))|"));
    EXPECT_THAT(desk.Dump("written.json").Openings(), Contains(AllOf(With("label", "C1518"), With("height", 1.8))));
    // The write-back was one step.
    EXPECT_THAT(d.Openings(), Each(AllOf(With("label", "C1515"), With("height", 1.5))));
}

TEST(DoorWindowCheck, WhileShownTheDrawingStaysCurrentAndTheCloseBoxOnlyHidesTheWindow) {
    const Drawing d = Play(std::string(kWindows) + "TValidOp|NEW|:close|NEW|TValidOp|:items 2114|");
    EXPECT_THAT(d.transcript, HasSubstr("[box] 检查窗口打开时不能切换当前图形，请先关闭检查窗口。"));
    // The new drawing has no openings.
    EXPECT_THAT(d.transcript, HasSubstr("[2114] 本DWG全部门窗|本DWG冲突门窗\n"));
}

TEST(DoorWindowCheck, CheckingThisDrawingAsAFloorNeedsItToBeOneOfTheProjectsDrawings) {
    const ProjectDesk desk;
    const Drawing d =
        desk.Check("TValidOp|:click 4|:check 2101 on|:click 1|:items 2114|:close|NEW|TValidOp|:items 2114|:get 7|");
    EXPECT_THAT(d.transcript, HasSubstr("[2114] p本DWG门窗(门(M1021[1])|窗(C1515[1]))|p本DWG冲突门窗\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[2114] \n"));
    EXPECT_THAT(d.transcript, HasSubstr("当前DWG中的门窗不在p工程中，请重新设置或选择正确的工程文件。"));
}

// This drawing checked alone, outside the project's scope: b.dxf's door outside the frame of floor 2 gets roots of its
// With a project open the two scopes toggle each other, and the one left on cannot be cleared.
TEST(DoorWindowCheck, WithAProjectEitherScopeMayBeClearedButNotBoth) {
    const Drawing d = ProjectDesk().Check(
        "TValidOp|:click 4|:get 2101|:get 2102|:click 2101|:get 2101|:click 2102|:get 2102|:click 2101|:get 2101|"
        ":click 2102|:get 2102|:click 2101|:get 2101|:click 2102|:get 2102|:click 2|");
    std::vector<std::string> states;
    for (const std::string& line : Gotten(d.transcript))
        if (line.starts_with("[210")) states.push_back(line);
    EXPECT_THAT(states, ElementsAre("[2101] off", "[2102] on",  // the project alone, as the module starts
                                    "[2101] on",                // both
                                    "[2102] off",               // this drawing alone
                                    "[2101] on",                // stays
                                    "[2102] on",                // both again
                                    "[2101] off",               // the project alone
                                    "[2102] on"));              // stays
}

// own, and its grid.
TEST(DoorWindowCheck, OpeningsOutsideEveryFloorFrameGetRootsOfTheirOwnWhenTheProjectIsNotChecked) {
    const ProjectDesk desk;
    const Drawing d = desk.Check(
        "OPEN|:file b.dxf|TValidOp|:click 4|:check 2101 on|:check 2102 off|:click 1|"
        ":items 2114|:choose 2114 本DWG未创建工程门窗|:get 2113|");
    EXPECT_THAT(d.transcript, HasSubstr("[2114] p本DWG门窗(窗(C1515[1]))|p本DWG冲突门窗|"
                                        "本DWG未创建工程门窗(门(M1021[1]))|本DWG未创建工程冲突门窗\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[2113] 门|||; M1021[1]|M1021|1000|2100; (1)M1021|M1021|1000|2100\n"));
}

TEST(DoorWindowCheck, APickedBlockReferenceBringsTheOpeningsInsideIt) {
    const PlanDesk desk;
    const Drawing d = desk.Check("TValidOp|:click 3|-2000,29000|2000,31000||:items 2114|");
    EXPECT_THAT(d.transcript, HasSubstr("[2114] 框选门窗(窗(C1515[1]))|冲突门窗\n"));
}

}  // namespace
