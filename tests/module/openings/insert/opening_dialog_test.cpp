#include "host/base/home.h"
#include "host/base/settings.h"
#include "package/services/user_settings.h"
#include "support/script.h"

namespace {

const std::string kWall = "TWALL|0,0|12000,0|||";
// The mode that goes along the wall, from its left end; each further line is the distance to the next opening.
const std::string kAlongWall = ":click 32829|100,120|";

TEST(OpeningDialog, KindsKeepTheirOwnValuesAcrossSwitchesAndStarts) {
    const Desk desk;
    const Drawing first = desk.Play(
        "TOpening|:get 1090|:set 1090 1000|:click 32825|:click 32843|:get 1090|:get 1110|"
        ":get 32825|:state 40189|:click 32842|:click 32818|:close|");
    EXPECT_THAT(first.transcript, AllOf(HasSubstr("[1090] 900"), HasSubstr("[1090] 1800"), HasSubstr("[1110] 900"),
                                        HasSubstr("[32825] on"), HasSubstr("[40189] disabled")));
    // Filling a segment is a mode that no dialog starts in.
    EXPECT_THAT(desk.Play("TOpening|:get 1090|:get 32825||").transcript,
                AllOf(HasSubstr("[1090] 1000"), HasSubstr("[32825] on")));
}

// Each command opens the dialog of the kind it names or that the last one left; the replacing command follows the
// preselected opening unless no dialog is made for its kind.
TEST(OpeningDialog, CommandsOpenTheKindTheyNameOrTheLastOneLeft) {
    const std::string combined = ":click 32887|:choose 31001 全部 组合门窗|:choose 31002 两侧带窗的门|:click 1|";
    const std::pair<std::string, const char*> cases[] = {
        {"TOpening|" + combined + ":close|TOpening|:fields", "[fields] 177 "},
        {"THoldOpening|:close|TOpening|:fields", "[fields] 5000 "},
        {"TBayOpening|:close|TOpening|:fields", "[fields] 178 "},
        {"TOpening|:click 32845|:set 1090 1600|3000,50|:close|TOpening|:click 32842|:close|3000,120|"
         "TReplaceOpening|:fields|:get 1090|:get 32824",
         "[fields] 5020 modeless 1118 1090 1065 5022 1110\n选择对象: \n[1090] 1600\n选择对象: \n[32824] on"},
        {"TBanWin|1000,0|4000,0|ALL||THoldOpening|:close|2000,120|TReplaceOpening|:fields|:get 32824",
         "[fields] 5000 modeless 1118 1090 1065 1110\n选择对象: \n[32824] on"},
        {"TBayOpening|:close|TReplaceOpening|:fields|:get 32824",
         "[fields] 178 modeless 1118 1090 1112 1065 1110\n选择对象: \n[32824] on"},
    };
    for (const auto& [steps, expected] : cases)
        EXPECT_THAT(Play(kWall + steps + "|:close|").transcript, HasSubstr(expected)) << steps;
}

// A mode that the command does not run ends it, so that the next line is a command; any other mode takes the line.
TEST(OpeningDialog, CommandsEndAtTheModesTheyDoNotRun) {
    const std::pair<std::string, bool> cases[] = {
        {"TBayOpening|:click 40230", true},
        {"THoldOpening|:click 40230", true},
        {"TOpening|:click 40230", false},
        {"TReplaceOpening|:click 32828", true},
        {"TReplaceOpening|:click 40230", true},
        {"TReplaceOpening|:click 32818", false},
        {"TOpening|:close", true},
    };
    for (const auto& [steps, ends] : cases) {
        const Drawing d = Play(kWall + steps + "|LINE|0,-1000|100,-1000||");
        EXPECT_THAT(d.OfType("LINE"), SizeIs(ends ? 1 : 0)) << steps;
    }
}

// Doors and windows each keep their last sub-kind, and share the count, while the program runs; a new start offers
// the first ones again.
TEST(OpeningDialog, SubKindsAndCountLastUntilTheProgramEnds) {
    const Desk desk;
    const Drawing d = desk.Play(
        "TOpening|:choose 5370 甲级防火门|:set 5524 3|:close|TOpening|:get 5370|:click 32843|:get 5370|:get 5524|"
        ":choose 5370 防火窗|:click 32842|:get 5370|:click 32843|:get 5370|:close|");
    EXPECT_THAT(Gotten(d.transcript),
                ElementsAre("[5370] 甲级防火门", "[5370] 普通窗", "[5524] 3", "[5370] 甲级防火门", "[5370] 防火窗"));
    EXPECT_THAT(Gotten(desk.Play("TOpening|:get 5370|:get 5524|:close|").transcript),
                ElementsAre("[5370] 普通门", "[5524] 1"));
}

TEST(OpeningDialog, ModesEnableWhatTheyRead) {
    const std::pair<const char*, const char*> cases[] = {
        {":state 1066", "[1066] disabled"},
        {":click 32825|:state 1066", "[1066] enabled"},
        {":click 32822|:state 1110", "[1110] disabled"},
        {":click 40189|:state 1065", "[1065] disabled"},
        {":click 32824|:check 5008 高度 off|:state 1065", "[1065] disabled"},
        {":click 32824|:click 32817|:state 5008", "[5008] hidden"},
        {":choose 5370 隔断门|:state 1118", "[1118] disabled"},
        {":click 32843|:check 5049 on|:state 1095", "[1095] disabled"},
        {":set 5524 01", "[box] 个数输入正整数！"},
        {":set 5524 2a|:get 5524", "[5524] 1"},
    };
    for (const auto& [steps, expected] : cases)
        EXPECT_THAT(Play(std::string("TOpening|") + steps + "|:close|").transcript, HasSubstr(expected)) << steps;
}

// The kind buttons up to arc windows show the open dialog's kind; those of bay windows and holes do not stay pressed.
TEST(OpeningDialog, KindButtonsUpToArcWindowsStayPressed) {
    std::string steps = "TOpening|";
    for (const int tool : {32843, 32844, 32845, 32846, 32847, 32848, 32842})
        steps += Format(L":click %d|:get %d|:get 32842|", tool, tool).Utf8();
    EXPECT_THAT(Gotten(Play(steps + ":get 32887|:close|").transcript),
                ElementsAre("[32843] on", "[32842] off", "[32844] on", "[32842] off", "[32845] on", "[32842] off",
                            "[32846] on", "[32842] off", "[32847] ", "[32842] off", "[32848] ", "[32842] off",
                            "[32842] on", "[32842] on", "[32887] "));
}

TEST(OpeningDialog, ACommandThatPlacedNothingLeavesNoUndoStep) {
    for (const char* command : {"TOpening", "TBayOpening", "THoldOpening"}) {
        // The undo after it takes back the wall.
        EXPECT_THAT(Play(kWall + command + "|:close|U|").Walls(), IsEmpty()) << command;
        EXPECT_THAT(Play(kWall + command + "|" + kAlongWall + ":esc|:esc|U|").Walls(), IsEmpty()) << command;
    }
    const Drawing placed = Play(kWall + "TOpening|" + kAlongWall + "600||U|");
    EXPECT_THAT(placed.Openings(), IsEmpty());
    EXPECT_THAT(placed.Walls(), SizeIs(1));
}

TEST(OpeningDialog, RowRunsTowardsIncreasingXOnAWallDrawnBackwards) {
    const Drawing d = Play("TWALL|12000,0|0,0|||TOpening|:set 5524 3|" + kAlongWall + "600||");
    EXPECT_THAT(d.Openings(), ElementsAre(IsAt(1050, 0), IsAt(1950, 0), IsAt(2850, 0)));
    EXPECT_THAT(d.Openings(), Each(With("label", "M0921")));
}

TEST(OpeningDialog, RefusesALabelOfOtherSizesAndTakesTheSizesOfAChosenLabel) {
    const Drawing d = Play(kWall + "TOpening|:set 1118 M1|" + kAlongWall +
                           "600|:set 1090 1200|600|:items 1118|:choose 1118 M1|600||");
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("同样编号的门窗参数不一致!"), HasSubstr("[1118] 自动编号|M1")));
    EXPECT_THAT(d.Openings(), ElementsAre(IsAt(1050, 0), AllOf(IsAt(2550, 0), With("width", 900))));
}

TEST(OpeningDialog, ReplacingWritesOnlyTheTickedValuesAndChangesTheKind) {
    const Drawing d = Play(kWall + "TOpening|" + kAlongWall + "600||TReplaceOpening|:click 32843|" +
                           ":check 5008 高度 off|:check 5008 底高 off|ALL|||");
    // Its middle was 1050 from the end, so the wider opening still fits there.
    EXPECT_THAT(d.Openings(), ElementsAre(AllOf(With("position", IsPoint(1050, 0, 0)), With("width", 1800),
                                                With("height", 2100), With("label", "C1821"))));
}

// A width of zero is refused as the values are read, which keeps all of them; a height of zero is taken, and such an
// opening is no damage when the drawing is opened again.
TEST(OpeningDialog, AZeroHeightIsTakenAndSurvivesSavingButAZeroWidthIsNot) {
    const Desk desk;
    desk.Play(kWall + "TOpening|:set 1065 0|2000,50|:set 1090 0|5000,50||SAVEAS|:file plan.dxf");
    const Drawing d = desk.Play("", "plan.dxf");
    EXPECT_THAT(d.transcript, Not(HasSubstr("已损坏")));
    EXPECT_THAT(d.Openings(), ElementsAre(AllOf(IsAt(2000, 0), With("width", 900), With("height", 0)),
                                          AllOf(IsAt(5000, 0), With("width", 900), With("height", 0))));
}

// A size beyond what a field takes is refused as the field is left, with the old one back; the opening, the exit and
// the next start see the old one.
TEST(OpeningDialog, ARefusedSizeIsNotRememberedForTheNextStart) {
    const std::pair<const char*, int> fields[] = {
        {":click 32842", 1090}, {":click 32842", 1110}, {":click 32843", 1065},
        {":click 32844", 5022}, {":click 32847", 1112}, {":click 32847|:check 5151 on", 1008},
        {":click 32848", 1090},
    };
    for (const auto& [kind, id] : fields) {
        SCOPED_TRACE(id);
        const Desk desk;
        const std::string get = Format(L":get %d|", id).Utf8();
        const std::string open = "TOpening|" + std::string(kind) + "|";
        const Drawing typed =
            desk.Play(kWall + open + get + Format(L":set %d 1000000000000|", id).Utf8() + get + "2000,50||");
        const std::vector<std::string> shown = Gotten(typed.transcript);
        ASSERT_THAT(shown, SizeIs(2));
        EXPECT_EQ(shown[1], shown[0]);
        EXPECT_THAT(typed.transcript, HasSubstr("[box] 数值太大！"));
        EXPECT_THAT(typed.Openings(), SizeIs(1));
        EXPECT_THAT(Gotten(desk.Play(open + get).transcript), ElementsAre(shown[0]));
    }
}

// Such a size in the settings, from an older version or a damaged file, gives way to the kind's own.
TEST(OpeningDialog, ASizeBeyondTheBoundInTheSettingsIsNotTaken) {
    const Desk desk;
    const std::string shown =
        desk.Play("TOpening|:click 32842|:get 1090|:set 1090 1000|:click 32818|:close|").transcript;
    ASSERT_THAT(shown, HasSubstr("[1090] 900"));
    SetHomeDir(CString::FromUtf8(desk.HomeFile("")));
    TRegProperty(GetRegLocation() + L"\\Settings", L"Door").SetValue(L"Width", 1e12);
    FlushSettings();
    EXPECT_THAT(desk.Play("TOpening|:click 32842|:get 1090|").transcript, HasSubstr("[1090] 900"));
}

}  // namespace
