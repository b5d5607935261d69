#include "host/db/database.h"
#include "host/dxf/dxf_file.h"
#include "package/services/config.h"
#include "support/script.h"

namespace {

const std::string kWall = "TWALL|0,0|20000,0|||";
const std::string kWindows = "TOpening|:click 32843|:set 1090 1560|:set 1065 1500|:set 1110 900|:click 32817|";

std::vector<std::string> Labels(const Drawing& d) {
    std::vector<std::string> labels;
    for (const Json& opening : d.Openings())
        labels.push_back(opening["label"].Text());
    return labels;
}

TEST(LabelRules, DecideTheLabelsAtTheNextStart) {
    const std::pair<std::string, std::string> cases[] = {
        {":check 5562 on|:click 1|", "C1615"},
        {":choose 5645 6位|:check 5506 on|:click 1|", "C-156150"},
        {":click 5505|:choose 5370 窗|:cell 5375 0 1 W|:choose 5370 门|:click 1|", "W1"},
        {":click 5505|:choose 5370 窗|:cell 5375 0 1 W|:click 2|", "C1515"}};
    for (const auto& [edits, label] : cases) {
        const Desk desk;
        desk.Play("TSetWinLab|" + edits);
        EXPECT_THAT(Labels(desk.Play(kWall + kWindows + "2000,50||")), ElementsAre(label)) << edits;
    }
}

TEST(LabelRules, EveryClassKeepsASubType) {
    const std::string refusal = "[box] 请至少保留一种门窗类型";
    const std::string oneLeft = "TSetWinLab|:choose 5370 窗|:cell 5375 0 0 \" \"|";
    for (const std::string removal : {":cell 5375 0 0 \"\"|", ":rclick 5375 0|:menu 2|"})
        EXPECT_THAT(Play(oneLeft + removal + ":get 5375|").transcript,
                    AllOf(HasSubstr(refusal), HasSubstr("[5375] 防火窗|FC\n")));
}

TEST(LabelRules, ANewSubTypeIsOfferedByTheOpeningDialog) {
    const Drawing d = Play(kWall + kWindows + ":click 40231|:choose 5370 窗|:cell 5375 2 0 百叶窗|:cell 5375 2 1 BY|" +
                           ":click 1|:choose 5370 百叶窗|2000,50||TSetWinLab|:get 5370|");
    EXPECT_THAT(Labels(d), ElementsAre("BY1515"));
    EXPECT_THAT(d.transcript, HasSubstr("[5370] 窗\n"));
}

TEST(LabelRules, CornerAndBandWindowsShareTheWidthRule) {
    const Drawing d = Play(
        "TSetWinLab|:state 5564|:choose 5370 转角窗|:choose 5564 墙角阳面|:choose 5370 带形窗|"
        ":state 5564|:click 1|TSetWinLab|:get 5646|:click 5505|:state 5562|:state 5646|");
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("[5564] disabled"), HasSubstr("[5564] hidden"),
                                    HasSubstr("[5646] 墙外表皮"), HasSubstr("[5562] disabled")));
    // Labelling by sequence greys the band windows' list out but keeps its wording.
    EXPECT_THAT(d.transcript, HasSubstr("[5646] disabled"));
}

// C1 twice, 1560 wide; C2, 1560 wide; C3, 900 wide; and a door.
const std::string kLabelled = kWall + kWindows +
                              ":set 1118 C1|2000,50|4000,50|:set 1118 C2|6000,50|:set 1118 C3|:set 1090 900|8000,50|"
                              ":click 32842|:set 1118 M1|10000,50||";

TEST(LabelTable, GivesTheValuesOfALabelOfTheSameKind) {
    const Drawing d = Play(kLabelled + "TOpening|:click 32843|:click 5059|:get 1059|:click 1|:click 5539|" +
                           ":click 1059 1|:click 1|12000,50||");
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("[1059] M1|1|1|普通门|"), HasSubstr("; C1|2|2|普通窗|1560|1500|"),
                                    HasSubstr("[box] 类别不匹配，请选择同类门窗编号!")));
    EXPECT_THAT(d.Openings().back(), AllOf(With("label", "C1"), With("width", 1560), IsAt(12000, 0)));
}

TEST(LabelTable, ShowsAConflictAndRefusesIt) {
    const Drawing d = Play(kLabelled + "TChWinLab|8000,120||C2|TOpening|:click 32843|:click 5059|:get 1059|" +
                           ":click 1059 2|:click 1|");
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("C2|2|2|普通窗|<冲突>|1500|"), HasSubstr("[box] 类别不匹配")));
}

TEST(BatchLabels, RelabelsOnlyEqualOpenings) {
    const Drawing d = Play(kLabelled + "TBatLabel|6000,120|TBatLabel|6000,120|");
    EXPECT_THAT(Labels(d), ElementsAre("C2", "C2", "C2", "C3", "M1"));
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("共有2个与参照门窗尺寸、样式相同的门窗被编号为C2"),
                                    HasSubstr("未找到与参照门窗尺寸、样式相同且编号不同的门窗")));
}

// A reference without a label takes the labels off the openings equal to it.
TEST(BatchLabels, AnEmptyReferenceLabelIsGivenToo) {
    const Drawing d =
        Play(kLabelled + "TOpening|:click 32843|:set 1090 1560|:set 1118 \"\"|12000,50||TBatLabel|12000,120|");
    EXPECT_THAT(Labels(d), ElementsAre("", "", "", "C3", "M1", ""));
    EXPECT_THAT(d.transcript, HasSubstr("共有3个与参照门窗尺寸、样式相同的门窗被编号为\n"));
}

// Makes ground.dxf a floor of a project whose only other floor is upper.dxf.
void JoinProject(const Desk& desk) {
    WriteFile(
        desk.File("house.nqp"),
        "<Project version='1'><Group name='楼层'><Floor name='upper.dxf' floors='2' height='3000'/></Group></Project>");
    AcDbDatabase ground;
    const CString groundPath = CString::FromUtf8(desk.File("ground.dxf"));
    ASSERT_FALSE(ReadDxfFile(ground, groundPath));
    GetDwgGlobal(AcDb::kForWrite, &ground)->projectFile = CString::FromUtf8(desk.File("house.nqp"));
    ASSERT_FALSE(WriteDxfFile(ground, groundPath));
}

TEST(BatchLabels, OtherFloorsAreRelabelledAndCountedButNotWritten) {
    const Desk desk;
    desk.Play(kWall + kWindows + ":set 1118 C9|2000,50|:set 1118 C8|:set 1090 900|4000,50||SAVEAS|:file upper.dxf|");
    desk.Play(kLabelled + "SAVEAS|:file ground.dxf|");
    JoinProject(desk);
    const std::string upper = ReadFile(desk.File("upper.dxf"));

    // C2 here and C9 upstairs are equal to the C1 picked; C8 upstairs is narrower. Run again, only the upper floor,
    // read anew from its unchanged file, still has one to relabel.
    const Drawing d = desk.Play(
        "TBatLabel|2000,120|TBatLabel|2000,120|TOpening|:click 32843|:click 5059|:check 5539 off|:get 1059|"
        ":click 1059 4|:click 1|:click 32817|12000,50||",
        "ground.dxf");
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("共有2个与参照门窗尺寸、样式相同的门窗被编号为C1"),
                                    HasSubstr("共有1个与参照门窗尺寸、样式相同的门窗被编号为C1"),
                                    HasSubstr("; C9|1|0|普通窗|1560|")));
    EXPECT_THAT(Labels(d), ElementsAre("C1", "C1", "C1", "C3", "M1", "C9"));
    EXPECT_EQ(ReadFile(desk.File("upper.dxf")), upper);
}

TEST(AutoLabels, NumberOnFromTheOtherFloorsOfTheProject) {
    const Desk desk;
    desk.Play("TSetWinLab|:check 5505 on|:click 1|");
    const std::string doors = "TOpening|:click 32842|:click 32817|";
    desk.Play(kWall + doors + ":set 1090 900|2000,50|:set 1090 1000|4000,50||SAVEAS|:file upper.dxf|");
    // The window lets the label table open; its label numbers only windows.
    desk.Play(kWall + kWindows + "8000,50||SAVEAS|:file ground.dxf|");
    JoinProject(desk);

    // Unchecking "本Dwg门窗" in the table widens the numbering to all floors.
    const Drawing d = desk.Play(
        doors + ":click 5059|:check 5539 off|:click 2|:items 1118|:set 1090 1200|2000,50|:set 1090 900|4000,50||",
        "ground.dxf");
    // M1 and M2 stand upstairs: the combo offers them, a new door comes after them, and one equal to M1 takes its
    // label.
    EXPECT_THAT(d.transcript, HasSubstr("[1118] 自动编号|M1|M2\n"));
    EXPECT_THAT(Labels(d), ElementsAre("C1", "M3", "M1"));
}

}  // namespace
