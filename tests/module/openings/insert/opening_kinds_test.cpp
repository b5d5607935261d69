/*
 * Plays command scripts for the kinds of opening, from two-part doors to corner windows, and
 * checks the entities and the transcript that come back. A script is a chain of steps parted by
 * bars, built from the wall prefixes below plus the steps of the test. A Desk carries settings and
 * saved drawings from one Play to the next, so tests about remembered values, reopened drawings or
 * dumps share one, and the others call Play alone. Tests that prepare settings point the home at
 * the desk's folder, write, and flush before the next Play.
 */
#include <cctype>
#include <regex>

#include "host/base/home.h"
#include "host/base/settings.h"
#include "host/db/database.h"
#include "host/dxf/dxf_file.h"
#include "package/entities/openings/label_rules.h"
#include "package/entities/openings/opening.h"
#include "package/entities/openings/opening_data.h"
#include "package/services/user_settings.h"
#include "support/script.h"

namespace {

// These prefixes are built from one another, so kWall has to stay first: constants in one source
// are initialised in the order they are written. Each ends in a bar, so that steps can be appended
// directly.
const std::string kWall = "TWALL|0,0|9000,0|||";  // 240 thick
const std::string kDoorWindows = kWall + "TOpening|:click 32844|";
const std::string kBays = kWall + "TBayOpening|";
const std::string kHoles = kWall + "THoldOpening|";
const std::string kCorner = "TWALL|0,0|6000,0|6000,6000|||";  // the inner corner is at (5880, 120)

// Compares the whole flags value, not one bit, so an opening that carries a second flag as well
// does not match.
auto HasFlags(OpeningFlag flag) {
    return With("flags", static_cast<int>(flag));
}

Entities CornerWindows(const Drawing& d) {
    return d.OfType("KYV_CORNER_WINDOW");
}

// Changes the first field text of a saved drawing, wherever the file breaks it into pieces.
void ChangeFirstField(const std::string& file, const std::string& from, const std::string& to) {
    // Between any two characters the pattern allows a break, a line end with group code 1000 and
    // another line end, because long text may be split there. Punctuation gets a backslash to be
    // taken literally; letters and digits get none, since a backslash would give some of them a
    // special meaning.
    std::string pattern;
    for (const char c : from)
        pattern += (pattern.empty() ? "" : "(?:\r\n1000\r\n)?") + (std::isalnum(c) ? "" : std::string("\\")) + c;
    // The new text goes in as one piece, even where the old one was split. It is a regex format
    // string, in which a dollar sign would be special. When nothing matches, the drawing is
    // written back as it was, so the text to look for must follow the saved form exactly.
    WriteFile(file,
              std::regex_replace(ReadFile(file), std::regex(pattern), to, std::regex_constants::format_first_only));
}

TEST(TwoPartDoors, InsertWithTheirOwnLengthsAndStyles) {
    const Drawing d = Play(kDoorWindows + ":set 5022 900|:set 5021 1200|2000,50|:click 32845|:set 5022 1800|6000,50||");
    ASSERT_THAT(d.Openings(), ElementsAre(AllOf(With("kind", 6), With("height", 2400), With("doorWidth", 900),
                                                With("windowHeight", 1200)),
                                          AllOf(With("kind", 7), With("height", 2100), With("doorWidth", 1800))));
    // For this kind style2d carries the door's 3D style, which is why the lost Door3DStyle further
    // down shows up in that field.
    EXPECT_THAT(d.Openings()[0]["style2d"].Text(), HasSubstr("WDOOR3D"));
    EXPECT_THAT(d.Openings()[0]["style3d"].Text(), HasSubstr("DWIN3D"));
}

TEST(TwoPartDoors, TheEditorRefusesAPartLargerThanTheWhole) {
    // The whole is 1800 by 2400, so 1801 and 2401 are each one too many, and 0 is no width at all.
    for (const std::string wrong : {"5022 1801", "5022 0", "5021 2401"}) {
        // The opening spans 1100 to 2900, and the edit picks it at its left end. The refused click
        // on 1 leaves the editor open, so a click on 2 is needed to cancel it.
        const Drawing d = Play(kDoorWindows + "2000,50||:edit 1100,0|:set " + wrong + "|:click 1|:click 2");
        EXPECT_THAT(d.transcript, HasSubstr("数据输入不合适!")) << wrong;
        EXPECT_THAT(d.Openings(), ElementsAre(AllOf(With("doorWidth", 750), With("windowHeight", 1500))));
    }
}

// A change of the width alone leaves the door's own width wider than the whole; the editor shows what is drawn, and
// takes it without a change.
TEST(TwoPartDoors, TheEditorTakesAPartThatANarrowerWholeHasCut) {
    // The door part starts at 750. Once the whole is cut to 600 the editor shows 600, the smaller
    // of the two, and accepting writes that value into the opening.
    const Drawing d = Play(kDoorWindows + "2000,50||TCHOPWIDTH|2000,0||600|:edit 2000,0|:get 5022|:click 1");
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("[5022] 600\n"), Not(HasSubstr("数据输入不合适!"))));
    EXPECT_THAT(d.Openings(), ElementsAre(AllOf(With("width", 600), With("doorWidth", 600))));
}

TEST(TwoPartDoors, ReplacingWritesOnlyWhatIsTicked) {
    // Three values are changed but only the door width arrives. The total width is unticked, so
    // 1800 stays instead of 2400, and the sill stays 0 although the dialog holds 100.
    const Drawing d = Play(kDoorWindows +
                           "2000,50|:set 1090 2400|:set 5022 1000|:set 1110 100|:click 32824|"
                           ":check 5008 总宽 off|ALL|||");
    EXPECT_THAT(d.Openings(), ElementsAre(AllOf(With("width", 1800), With("doorWidth", 1000), With("sill", 0))));
}

TEST(TwoPartDoors, AStyleThatDoesNotLoadLeavesTheOldOne) {
    const Desk desk;
    // Taken from the drawing that is saved and opened again below, so its styles are the ones the
    // replacement has to keep.
    const Json before = desk.Play(kDoorWindows + "2000,50||SAVEAS|:file plan.dxf").Openings().at(0);
    SetHomeDir(CString::FromUtf8(desk.HomeFile("")));
    // Names a style that cannot be loaded. It must be flushed before the next Play, which reads
    // the settings at its own start.
    TRegProperty(GetRegLocation() + L"\\Settings", L"DoorWin").SetValue(L"Door3DStyle", CString(L"Lost(1)"));
    FlushSettings();
    // Replaces the opening already there, then goes back to inserting and adds a second one, all
    // with the same lost style.
    const Drawing d =
        desk.Play("TOpening|:click 32844|:set 5022 900|:click 32824|ALL||:click 32817|6000,50||", "plan.dxf");
    ASSERT_THAT(d.Openings(), SizeIs(2));
    EXPECT_THAT(d.Openings()[0], With("doorWidth", 900));
    EXPECT_EQ(d.Openings()[0]["style2d"], before["style2d"]);
    EXPECT_EQ(d.Openings()[0]["style3d"], before["style3d"]);
    // Guards the two checks above: the new opening must differ from the old, or the setting was
    // never used and the kept styles would prove nothing.
    EXPECT_FALSE(d.Openings()[1]["style2d"] == before["style2d"]) << "the lost style was in force";
}

TEST(ArcWindows, GoIntoArcWallsOnly) {
    // The arc has radius 3000 about the origin, so (0, 3020) lies within the arc wall, whose axis
    // passes (0, 3000). The second pick lies just as well within the straight wall at y = -5000
    // and must give nothing.
    const Drawing d = Play(
        "TWALL|3000,0|A|-3000,0|0,3000|||TWALL|L|0,-5000|6000,-5000|||"
        "TOpening|:click 32846|:check 5049 on|0,3020|3000,-4950||");
    EXPECT_THAT(d.Openings(), ElementsAre(AllOf(With("kind", 3), IsAt(0, 3000), HasFlags(OpeningFlag::High))));
}

TEST(ArcWindows, KeepACountOfTheirOwn) {
    // The count of 3 is set before the switch, yet the arc windows start at 1. Setting theirs to 2
    // leaves the 3 alone, and both are found again on returning.
    const Drawing d = Play(
        "TOpening|:set 5524 3|:click 32846|:get 5524|:get 5370|:set 5524 2|:click 32843|:get 5524|"
        ":click 32846|:get 5524|:close|");
    EXPECT_THAT(Gotten(d.transcript), ElementsAre("[5524] 1", "[5370] 弧窗", "[5524] 3", "[5524] 2"));
}

// Sub-kinds added to the arc windows' label rules: a fire-rated one is labelled on the fire-rated layer, and a
// civil-defence one goes on the civil-defence layers, as every kind does; an edit to the plain sub-kind brings the
// label back to the ordinary layer.
TEST(ArcWindows, LabelOnTheLayersOfTheirSubKind) {
    const Desk desk;
    // The cells fill rows 1 and 2 of the rules with a name and a prefix each. The later picks lie
    // on the same arc at 45 degrees, since 3020 / 1.414 is about 2135; the edit uses 2121, the
    // same for the axis radius of 3000.
    const Drawing d = desk.Play(
        "TWALL|3000,0|A|-3000,0|0,3000|||TOpening|:click 32846|"
        ":click 40232|:choose 5370 弧窗|:cell 5375 1 0 防火窗|:cell 5375 1 1 FHC|:cell 5375 2 0 人防窗|"
        ":cell 5375 2 1 RFC|:click 1|0,3020|:choose 5370 防火窗|2135,2135|:choose 5370 人防窗|-2135,2135||"
        ":dump inserted.json|:edit 2121,2121|:choose 5370 弧窗|:click 1|");
    // The dump holds the state before the edit, while d holds the one after it, so both can be
    // compared from a single run.
    const Entities inserted = desk.Dump("inserted.json").Openings();
    ASSERT_THAT(inserted, SizeIs(3));
    // The plain window serves as the measure for the others: the fire-rated one shares its layer
    // and differs in the label's layer only.
    const Json layer = inserted[0]["layer"];
    const Json labelLayer = inserted[0]["labelLayer"];
    EXPECT_THAT(inserted, ElementsAre(With("subKind", "弧窗"),
                                      AllOf(With("subKind", "防火窗"), With("layer", testing::Eq(layer)),
                                            With("labelLayer", "WINDOW_FIRE_TEXT"), With("label", "FHC1515")),
                                      AllOf(With("subKind", "人防窗"), With("layer", "DOOR_DEFENCE"),
                                            With("labelLayer", "DOOR_DEFENCE_TEXT"), With("label", "RFC1515"))));
    // The prefix follows the sub-kind as the layer does, so FHC1515 becomes HC1515 with its sizes
    // unchanged.
    EXPECT_THAT(d.Openings().at(1),
                AllOf(With("subKind", "弧窗"), With("labelLayer", testing::Eq(labelLayer)), With("label", "HC1515")));
}

TEST(BayWindows, TheShapeDecidesWhatCanBeEntered) {
    const Drawing d = Play(kBays +
                           ":state 1114|:state 1008|:check 5151 on|:state 1008|"
                           ":choose 1120 梯形凸窗|:state 1114|:state 5150|:state 1008|:esc");
    // In order: no trapezoid width and no board thickness for the plain rectangle, then a
    // thickness once a board is ticked. The trapezoid enables its width and disables both the
    // board and its thickness, although the board was ticked before.
    EXPECT_THAT(d.transcript, testing::ContainsRegex("disabled.*disabled.*enabled.*enabled.*disabled.*disabled"));
}

TEST(BayWindows, BoardsBelongToTheRectangleAndTheShapeIsRemembered) {
    const Desk desk;
    // The dump catches the rectangle with its board before the replacement turns it into an arc
    // and clears the flag.
    const Drawing d = desk.Play(kBays +
                                ":check 5150 on|:set 1008 80|3000,50|:dump boarded.json|"
                                ":choose 1120 圆弧凸窗|:set 1112 500|:click 32824|ALL|||");
    EXPECT_THAT(desk.Dump("boarded.json").Openings(),
                ElementsAre(AllOf(HasFlags(OpeningFlag::LeftBoard), With("boardThickness", 80))));
    ASSERT_THAT(d.Openings(), ElementsAre(With("flags", 0)));
    const auto arc = AllOf(With("style", 3), With("projection", 500));
    EXPECT_THAT(d.Openings()[0]["bay"][0], arc);
    // Nothing is chosen in this second start, so the arc and its projection of 500 can come only
    // from what the desk kept.
    EXPECT_THAT(desk.Play(kBays + "3000,50||").Openings().at(0)["bay"][0], arc);
}

// A board of no thickness would be drawn inside out, and a trapezoid of a negative width beyond the window: the editor
// refuses them and a new window keeps the last one.
TEST(BayWindows, ABoardOfNoThicknessAndATrapezoidOfNegativeWidthAreRefused) {
    // Each case gives the steps that set a good value, the wrong entry, and the board thickness
    // and trapezoid width expected afterwards. Where a case does not touch one of the two, the
    // default stands: 100 for the board, 900 for the trapezoid.
    const std::vector<std::tuple<std::string, std::string, int, int>> cases{
        {":check 5150 on|:set 1008 80|", "1008 -50", 80, 900},
        {":check 5150 on|:set 1008 80|", "1008 0", 80, 900},
        {":check 5150 on|:set 1008 80|", "1008 abc", 80, 900},
        {":choose 1120 梯形凸窗|:set 1114 300|", "1114 -300", 100, 300},
    };
    for (const auto& [start, wrong, board, trapezoid] : cases) {
        // The wrong value is tried twice, once in the editor of the first window and once in the
        // dialog before the second is placed. Clicking 2 cancels the editor, which the refusal
        // left open.
        const Drawing d = Play(kBays + start + "3000,50||:edit 3000,0|:set " + wrong +
                               "|:click 1|:click 2|TBayOpening|:set " + wrong + "|6000,50||");
        EXPECT_THAT(d.transcript, HasSubstr("数据输入不合适!")) << wrong;
        ASSERT_THAT(d.Openings(), SizeIs(2)) << wrong;
        // Both windows must agree: the edited one is unchanged and the new one took the last good
        // value.
        for (const Json& bay : d.Openings()) {
            EXPECT_THAT(bay, With("boardThickness", board)) << wrong;
            EXPECT_THAT(bay["bay"][0], With("trapezoidWidth", trapezoid)) << wrong;
        }
    }
}

// Replacing with a boarded rectangle keeps the insulation of a window that had boards and gives the others the
// entity's; the boards last while the program runs, and a new start has none.
TEST(BayWindows, ReplacingKeepsTheInsulationOfBoardsThatWereThere) {
    const Desk desk;
    // Only the first window has a board, as the trapezoid drops it. That gives the replacement one
    // window of either sort.
    desk.Play(kBays + ":check 5150 on|:set 1008 80|2000,50|:choose 1120 梯形凸窗|6000,50||SAVEAS|:file plan.dxf");
    // Moves the first window's insulation from 30 to 50, so that a kept value can be told from one
    // that was merely filled in again.
    ChangeFirstField(desk.File("plan.dxf"), "boardInsulation:r30", "boardInsulation:r50");
    const Drawing d = desk.Play(
        "TBayOpening|:get 5150|:get 1008|:choose 1120 矩形凸窗|:check 5151 on|:set 1008 120|:click 32824|ALL|||"
        "TBayOpening|:get 5151|",
        "plan.dxf");
    // The new start shows no board and a thickness of 100, not the 80 used before; the second
    // command of the same run still has the right board ticked.
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("[5150] off"), HasSubstr("[1008] 100\n"), HasSubstr("[5151] on")));
    const auto replaced = [](int insulation) {
        return AllOf(HasFlags(OpeningFlag::RightBoard), With("boardThickness", 120),
                     With("boardInsulation", insulation));
    };
    // The boarded window keeps its 50, and the former trapezoid gets the global default. The cast
    // is there because the helper takes an int.
    EXPECT_THAT(d.Openings(), ElementsAre(replaced(50), replaced(static_cast<int>(g_dProWinSlabInsuThick))));
}

// A bay window that another program saved without its bay draws the default bay in the drawing's unit.
TEST(BayWindows, OneWithoutItsBayDrawsTheDefaultInTheDrawingsUnit) {
    const Desk desk;
    desk.Play("TUnionScale|B||TWALL|:set 5110 0.24|0,0|6,0|||TBayOpening|3,0.05||SAVEAS|:file m.dxf|");
    AcDbDatabase plan;
    // A status of false means success here, as it does for the write below.
    ASSERT_FALSE(ReadDxfFile(plan, CString::FromUtf8(desk.File("m.dxf"))));
    int bays = 0;
    for (const AcDbObjectId id : plan.entities())
        if (TAcDbObjectPtr<TDbOpening> opening(id, AcDb::kForWrite); opening && opening->bay) {
            // Removes the bay directly from the entity, which stands in for a drawing saved
            // without one.
            opening->bay.reset();
            ++bays;
        }
    // Without exactly one bay removed, the comparison at the end would set a drawing against an
    // unchanged copy.
    ASSERT_EQ(bays, 1);
    ASSERT_FALSE(WriteDxfFile(plan, CString::FromUtf8(desk.File("bare.dxf"))));

    const Drawing d = desk.Play("REGEN|SAVEAS|:file drawn.dxf|", "bare.dxf");
    ASSERT_THAT(d.Openings(), SizeIs(1));
    // Drawing with the default must not write it into the entity: the bay is still absent after
    // REGEN and saving.
    EXPECT_THAT(d.Openings()[0]["bay"].Items(), IsEmpty());
    // Drawn as the window with the same bay, which the dialog's defaults gave it.
    const std::string extents =
        "import ezdxf\nfrom ezdxf import bbox\n"
        "for name in 'm.dxf', 'drawn.dxf':\n"
        "    box = bbox.extents(ezdxf.readfile(name).modelspace().query('INSERT'))\n"
        "    print(box.extmin.round(3), box.extmax.round(3))";
    // Prints one line for either drawing with the corners of its inserted blocks, rounded to three
    // decimals, so that tiny differences of calculation do not count. A default bay in millimetres
    // would be a thousand times too large here and show at once.
    const std::string read = RunPython(extents, desk.Folder());
    const std::size_t line = read.find('\n');
    // Splits after the first line end, so that both halves end alike and can be compared as text.
    EXPECT_EQ(read.substr(0, line + 1), read.substr(line + 1)) << read;
}

TEST(Holes, ABlindHoleDeeperThanItsWallGoesThrough) {
    // The wall is 240 thick. A depth of 100 stays blind, and the entry 1a is refused, which leaves
    // the 100. A depth of 300 exceeds the wall, so that hole loses the flag and a notice appears.
    const Drawing d =
        Play(kHoles + ":check 5533 off|:choose 5370 100|:set 5370 1a|2000,50|:set 5370 300|:set 1090 900|6000,50||");
    EXPECT_THAT(d.Openings(), ElementsAre(AllOf(HasFlags(OpeningFlag::Blind), With("depth", 100)), With("flags", 0)));
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("请输入＞0的数值！"), HasSubstr("注意：墙厚小于洞深")));
}

TEST(Holes, ReplacingChangesTheShapeBothWays) {
    const Desk desk;
    // The round shape offers a diameter in place of width and height, as the listed items show,
    // and unticking the sill disables its field. The first replacement is dumped before the second
    // turns the hole back.
    const Drawing d = desk.Play(kHoles +
                                "3000,50|:choose 5632 圆形洞口|:click 32824|:items 5008|:check 5008 底高 off|"
                                ":state 1110|ALL||:dump round.json|:choose 5632 矩形洞口|ALL|||");
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("编号=on|直径=on|底高=on|洞深=on"), HasSubstr("disabled")));
    const Json round = desk.Dump("round.json").Openings().at(0);
    // A round hole is as high as its diameter, 1500; the rectangle brings back a height of its
    // own, 1800.
    EXPECT_EQ(round["height"], 1500);
    EXPECT_EQ(round["dataMap"][0]["value"], 1);
    EXPECT_EQ(d.Openings().at(0)["height"], 1800);
    EXPECT_EQ(d.Openings().at(0)["style3d"], d.Openings().at(0)["style2d"]) << "the circle is gone";
}

TEST(Holes, AnEditLeavesTheNextInsertionAlone) {
    // The dialog is left on the rectangle, then a round hole is edited: its shape is locked, and a
    // width of 1200 makes the height 1200 too. The next hole must be the raised rectangle, 1800
    // high and not blind, so neither the size nor the depth of the edit has leaked.
    const Drawing d = Play(kHoles +
                           ":choose 5632 #1|:click 5051|3000,50|:choose 5632 #0||"
                           ":edit 3000,120|:state 5632|:set 1090 1200|:check 5533 off|:click 1|"
                           "THoldOpening|7000,50||");
    EXPECT_THAT(d.transcript, HasSubstr("disabled"));
    EXPECT_THAT(d.Openings(), ElementsAre(AllOf(With("width", 1200), With("height", 1200), With("depth", 200)),
                                          AllOf(With("height", 1800), HasFlags(OpeningFlag::HoleRaised))));
}

TEST(OpeningKinds, AFavouriteBringsBackTheKindsOwnValue) {
    const struct {
        const char* tool;
        // The changed value has to differ from the one set first, or the final read would succeed
        // without the favourite having done anything.
        std::string set, change, get, expected;
    } cases[] = {{"32844", ":set 5022 810", ":set 5022 900", "5022", "810"},
                 {"32845", ":set 5022 1010", ":set 5022 900", "5022", "1010"},
                 {"32846", ":set 1090 2100", ":set 1090 900", "1090", "2100"},
                 {"32847", ":choose 1120 #1", ":choose 1120 #2", "1120", "三角凸窗"},
                 {"32848", ":choose 5632 #1", ":choose 5632 #0", "5632", "圆形洞口"}};
    for (const auto& one : cases) {
        const Drawing d = Play(std::string("TOpening|:click ") + one.tool + "|:set 1118 X1|" + one.set +
                               "|:click 20001|:click 20005|" + one.change + "|:dblclick 20007 X1|:get " + one.get);
        // The bracket before the value ties the match to an answer of the form [field] value, not
        // to any digits in the transcript.
        EXPECT_THAT(d.transcript, HasSubstr("] " + one.expected)) << one.tool;
    }
}

TEST(CombinedOpenings, ComeFromTheLibraryAndKeepTheTypedLabel) {
    const std::string pick = ":choose 31001 全部 组合门窗|:choose 31002 两侧带窗的门|:click 1|";
    // The pick is made twice, the second time after the label is typed, which shows that a new
    // choice from the library does not overwrite it. The three members are the door and its two
    // side windows.
    const Drawing d = Play(kWall + "TOpening|:click 32887|" + pick + ":set 1118 Z1|:click 1096|" + pick + "3000,50||");
    ASSERT_THAT(d.Openings(), ElementsAre(AllOf(With("kind", 8), With("width", 3000), With("label", "Z1"))));
    EXPECT_THAT(d.Openings()[0]["members"].Items(), SizeIs(3));
}

TEST(CombinedOpenings, BringTheirMembersWhenTheyReplaceADoor) {
    const Drawing d = Play(kWall +
                           "TOpening|3000,-50|:click 32887|:choose 31001 全部 组合门窗|"
                           ":choose 31002 两侧带窗的门|:click 1|:click 32824|ALL|||");
    ASSERT_THAT(d.Openings(), ElementsAre(AllOf(With("kind", 8), IsAt(3000, 0), With("side", 3))));
    EXPECT_THAT(d.Openings()[0]["members"].Items(), SizeIs(3));
    // The wall lists the combined opening alone: the replaced door has gone from it, and the
    // members are not entered separately.
    EXPECT_THAT(d.Walls()[0]["openings"].Items(), ElementsAre(d.Openings()[0]["handle"]));
}

TEST(BandOpenings, TheEditorRenewsASizeLabel) {
    // The band runs from 1000 to 4000, so it is 3000 wide; with the new height of 1200 typed at
    // the prompt the label becomes DC3012.
    const Drawing d = Play(kWall + "TBanWin|1000,0|4000,0|ALL||:edit 2000,120|1200||");
    EXPECT_THAT(d.Openings(), ElementsAre(AllOf(With("height", 1200), With("label", "DC3012"))));
}

TEST(CornerWindows, LegsRunFromTheInnerCorner) {
    // The first leg is 1200 back from the inner corner, 5880 - 1200 = 4680. The empty answer takes
    // 1000 for the second, which ends at 120 + 1000 = 1120. Both runs lie on the axes and meet at
    // (6000, 0), and the label adds the legs: 2200 gives 22.
    const Drawing d = Play(kCorner + "TCornerWin|3000,120|5880,120|1200|||");
    ASSERT_THAT(CornerWindows(d),
                ElementsAre(AllOf(With("position", IsPoint(5880, 120, 900)), With("label", "ZJC2215"))));
    EXPECT_THAT(CornerWindows(d)[0]["runs"].Items(), ElementsAre(Runs(4680, 0, 6000, 0), Runs(6000, 0, 6000, 1120)));
    // Leaving at the second leg must not keep half a window.
    EXPECT_THAT(CornerWindows(Play(kCorner + "TCornerWin|5880,120|1200|:esc")), IsEmpty());
}

TEST(CornerWindows, RefuseAWallOnALockedLayerAndAskAgain) {
    const Drawing d = Play(kCorner + "-LAYER|LO|WALL||TCornerWin|5880,120|:esc|");
    EXPECT_THAT(CornerWindows(d), IsEmpty());
    // The prompt right after the message shows that the command goes on and does not end at the
    // refusal.
    EXPECT_THAT(d.transcript, HasSubstr("锁定图层请解锁后再操作!\n请选取墙角<退出>:"));
}

TEST(CornerWindows, FollowTheLabelRules) {
    const Desk desk;
    SetHomeDir(CString::FromUtf8(desk.HomeFile("")));
    TLabelSetDataTable rules;
    rules.bySequence = true;
    // Legs then count from the axis corner (6000, 0), so a leg of 1000 leaves 1000 - 120 = 880
    // from the inner corner.
    rules.widthRule = WidthRule::CenterLine;
    TOpeningLabelData().Write(rules);
    FlushSettings();
    const Entities windows =
        CornerWindows(desk.Play("TWALL|0,0|6000,0|6000,6000|0,6000|C||"
                                "TCornerWin|5880,120|||5880,5880|1500||120,5880|1000|||"));
    // Numbers follow the sizes, not the order of placing: the third window has the legs of the
    // first and shares its number, while the leg of 1500 opens a new one.
    ASSERT_THAT(windows, ElementsAre(With("label", "ZJC1"), With("label", "ZJC2"), With("label", "ZJC1")));
    EXPECT_THAT(windows[0], IsAt(6000, 0));
    EXPECT_EQ(windows[0]["lengths"], Json::Parse("[880, 880]"));
}

TEST(CornerWindows, TheBayCheckMovesOnlyAnUntouchedSill) {
    // The tick lowers the default sill of 900 to 600 and clearing it brings 900 back, but a typed
    // 450 survives the tick. The last case ends at 0 through a further check box.
    const std::pair<std::string, double> cases[] = {{":check 5522 on|", 600},
                                                    {":check 5522 on|:check 5522 off|", 900},
                                                    {":set 5129 450|:check 5522 on|", 450},
                                                    {":check 5522 on|:click 5130|:check 5092 on|", 0}};
    for (const auto& [steps, sill] : cases)
        EXPECT_THAT(CornerWindows(Play(kCorner + "TCornerWin|" + steps + "5880,120||||")),
                    ElementsAre(With("position", IsPoint(5880, 120, sill))))
            << steps;
}

TEST(CornerWindows, TheEditorWritesTheBayAndRenewsTheLabel) {
    const Drawing d = Play(kCorner +
                           "TCornerWin|5880,120||||:edit 5400,120|:set 1065 1800|:check 5522 on|:click 5130|"
                           ":set 5131 1a|:set 5134 450|:check 5454 on|:state 1010|:click 1");
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("请输入数值。"), HasSubstr("disabled")));
    ASSERT_THAT(CornerWindows(d), ElementsAre(AllOf(With("bay", 1), With("label", "ZJC2018"))));
    // The entry 1a is refused, so the first projection stays at its default of 600 while the
    // second takes the 450.
    EXPECT_EQ(CornerWindows(d)[0]["projection"], Json::Parse("[600, 450]"));
}

// Enter and Esc in a combo box close neither the editor nor, beside the prompt, the command.
TEST(CornerWindows, EnterAndEscInAComboStayWithIt) {
    // A point and an edit follow the keys. Had Esc or Enter reached the command or the editor,
    // there would be no window or the height of 1800 would not be written.
    const Drawing d = Play(kCorner +
                           "TCornerWin|:focus 1065|:key 1065 esc|:key 5370 enter|5880,120||||"
                           ":edit 5400,120|:focus 1065|:key 1065 enter|:set 1065 1800|:key 1065 esc|:click 1|");
    EXPECT_THAT(CornerWindows(d), ElementsAre(With("height", 1800)));
}

// The dialog keeps the bars, the sill board and the layers of the glass, the frame and the board without showing them:
// a new window takes them, and an edit takes those of the window, which the next new one then takes. Layer 0 stands
// for the window's own.
TEST(CornerWindows, KeepTheHiddenValuesAndPassThemOnFromAnEdit) {
    const Desk desk;
    const std::string square = "TWALL|0,0|6000,0|6000,6000|0,6000|C||";
    const Entities made =
        CornerWindows(desk.Play(square + "TCornerWin|5880,120|||:check 5522 on|5880,5880||||SAVEAS|:file plan.dxf"));
    const auto hasBars = [](int height, int thickness) {
        return AllOf(With("frameHeight", height), With("frameThickness", thickness));
    };
    const auto hasSlab = [](int thickness, const Json& layer) {
        return AllOf(With("slabThickness", thickness), With("slabLayer", testing::Eq(layer)));
    };
    const auto onLayers = [](const Json& glass, const Json& frame) {
        return AllOf(With("glassLayer", testing::Eq(glass)), With("frameLayer", testing::Eq(frame)));
    };
    // The matchers compare Json with Json, so the layer name is parsed into a Json string; an
    // empty Json stands for a value that is absent or the window's own.
    const Json wall = Json::Parse("\"WALL\"");
    EXPECT_THAT(made, ElementsAre(AllOf(hasBars(50, 30), With("textStyle", "_KYV_WINDOW"),
                                        onLayers(Json::Parse("\"3D_GLASS\""), Json::Parse("\"3D_FRAME\"")),
                                        hasSlab(100, Json())),
                                  AllOf(With("bay", 1), hasSlab(100, wall))));

    // The first window, no bay, on other layers, with other bars, and a sill board that the dialog does not read.
    for (const auto& [from, to] : {std::pair{"glassLayer:t0/3D_GLASS", "glassLayer:h0"},
                                   {"frameLayer:t0/3D_FRAME", "frameLayer:t0/WALL"},
                                   {"frameHeight:r50", "frameHeight:r80"},
                                   {"slabThickness:r100", "slabThickness:r300"}})
        ChangeFirstField(desk.File("plan.dxf"), from, to);
    // The editor is accepted without any change, which is enough to hand the window's hidden
    // values to the next insertion.
    const Entities edited =
        CornerWindows(desk.Play(":edit 5400,120|:click 1|TCornerWin|:check 5522 on|120,5880|||", "plan.dxf"));
    ASSERT_THAT(edited, SizeIs(3));
    EXPECT_THAT(edited[0], AllOf(hasBars(80, 30), onLayers(Json(), wall), With("slabThickness", 300)));
    // The new window takes the bars and layers of the edited one but a board of 100, not 300: a
    // window without a bay does not pass its board on.
    EXPECT_THAT(edited[2], AllOf(hasBars(80, 30), onLayers(Json(), wall), With("bay", 1), hasSlab(100, wall)));
}

// A reference window whose plan style cannot be named, as from a damaged file, leaves the dialog's plan style alone.
TEST(DoorsAndWindows, AReferenceWithoutAPlanStyleKeepsTheDialogs) {
    const Desk desk;
    desk.Play(kWall + "TOpening|:click 32843|:click 32817|3000,50||SAVEAS|:file plan.dxf|");
    // In the saved form ~24~ stands for the dollar sign of $KYVSYS$WIN2D, so the text must be
    // matched in that spelling. The new name has no style behind it.
    ChangeFirstField(desk.File("plan.dxf"), "style2d:t3/~24~KYVSYS~24~WIN2D", "style2d:t3/~24~KYVSYS~24~WIN9Q");
    const Drawing d = desk.Play("TOpening|:click 32843|:click 32922|3000,120|:click 32817|6000,50|||", "plan.dxf");
    // The damaged window stays without a plan style, and the new one has the dialog's plan style
    // in full rather than an empty one.
    EXPECT_THAT(d.Openings(),
                ElementsAre(AllOf(IsAt(3000, 0), With("style2d", Json())),
                            AllOf(IsAt(6000, 0), With("style2d", "$KYVSYS$WIN2D"), With("style3d", "$KYVSYS$WIN3D"))));
}

}  // namespace
