/*
 * Plays scripts of commands, picks and dialog steps, parted by bars, and checks what the editing
 * commands for openings leave in the drawing. Many tests join a wall script such as kWindows with
 * a command and a selection, pass it to Play and read the openings back as Json. Others fill a
 * database in code for PlayIn, or save a DXF and load it to look at entities and their plan
 * graphics. An empty step ends a selection or takes the offered default, so the number of bars
 * matters. Commands that remember a setting are played one after the other in one script, or on
 * one Desk.
 */
#include <algorithm>
#include <functional>

#include "host/base/home.h"
#include "host/base/settings.h"
#include "host/db/block_reference.h"
#include "host/db/curves.h"
#include "host/db/database.h"
#include "host/dxf/dxf_file.h"
#include "package/entities/openings/placement.h"
#include "package/entities/walls/wall.h"
#include "package/services/data_files.h"
#include "support/metre_drawing.h"
#include "support/play_in.h"

namespace {

// 240 thick. Its openings are taken by crossing windows, which miss its neighbours.
const std::string kWall = "TWALL|0,0|9000,0|||";
// Windows at 1500 and 4500, both C1515, and a C1215 at 7500.
const std::string kWindows = kWall +
                             "TOpening|:click 32843|:set 1090 1500|:set 1065 1500|:set 1110 900|:click 32817|"
                             "1500,50|4500,50|:set 1090 1200|7500,50||";
// A door 1000 wide at 1500.
const std::string kDoor = kWall + "TOpening|:click 32842|:set 1090 1000|:click 32817|1500,50||";
// Reaches from 500 to 2500 and so touches the first window, from 750 to 2250, or the door, from
// 1000 to 2000, but not the second window, which begins at 3750.
const std::string kFirst = "C|500,-2000|2500,2000||";
const std::string kAll = "ALL||";

// Matches exactly three openings in their order in the drawing, so a lost or added opening fails
// too.
template <class Value>
auto Have(const std::string& field, Value first, Value second, Value third) {
    return ElementsAre(With(field, first), With(field, second), With(field, third));
}

Json FirstOpening(const std::string& script) {
    return Play(script).Openings().at(0);
}

// The file lies in the folder of the local desk, so it is read before this returns. A true result
// from ReadDxfFile counts as a failure. What the caller passes as saved should be empty, or its
// entities would mix with the script's.
void PlayAndLoad(const std::string& script, AcDbDatabase& saved) {
    const Desk desk;
    desk.Play(script + "SAVEAS|:file plan.dxf|");
    EXPECT_FALSE(ReadDxfFile(saved, CString::FromUtf8(desk.File("plan.dxf"))));
}

// The plan graphics of all that the script drew.
EntityList PlanOf(const std::string& script) {
    AcDbDatabase saved;
    PlayAndLoad(script, saved);
    EntityList plan;
    // The pieces are moved out of the list that explode returns, so that they can be handed on
    // after the database they came from is gone.
    for (const AcDbEntity* entity : EntitiesOf<AcDbEntity>(saved.entities()))
        std::ranges::move(entity->explode(), std::back_inserter(plan));
    return plan;
}

// Tells whether any line or arc of the plan graphics runs through the point, which shows that a
// line is drawn there or that a gap is left open.
bool DrawsThrough(const std::string& script, const AcGePoint3d& point) {
    for (const auto& piece : PlanOf(script))
        for (const TGGeCurveSegment& segment : piece->segments())
            if (segment.Contains(point)) return true;
    return false;
}

// Gives the middle of the first text in the plan graphics, or 0 without one. The mirror test
// multiplies two of these values and wants less than 0, so a missing label fails there.
double LabelY(const std::string& script) {
    for (const auto& piece : PlanOf(script))
        if (piece->isKindOf(AcDbText::desc())) return piece->geomExtents().Center().y;
    return 0;
}

std::unique_ptr<TDbWall> Wall(const AcGePoint3d& from, const AcGePoint3d& to) {
    return std::make_unique<TDbWall>(TGGeCurveSegment(from, to));
}

// Doors at 0, 3000 and 6000 outside any wall, the middle one on a locked layer.
void AddBesideALockedOne(AcDbDatabase& plan, const std::function<void(TDbOpening&)>& prepare) {
    TAcDbObjectPtr<AcDbLayerTableRecord>(plan.ensureLayer(L"LOCKED"), AcDb::kForWrite)->isLocked = true;
    for (const double x : {0, 3000, 6000}) {
        auto door = std::make_unique<TDbOpening>();
        door->position = {x, 0, 0};
        prepare(*door);
        const AcDbObjectId id = plan.append(std::move(door));
        // The door has been moved into the drawing by now, so it is reopened by its id. It goes to
        // the locked layer after prepare has changed it.
        if (x == 3000) TAcDbObjectPtr<TDbOpening>(id, AcDb::kForWrite)->setLayer(plan.layerId(L"LOCKED"));
    }
}

TEST(OpeningEdits, WidthRefusesZeroAndDefaultsToTheFirst) {
    // 0 and -5 are turned down and the width is asked for again, so the third answer is the one
    // that counts.
    EXPECT_THAT(Play(kWindows + "TChOpWidth|" + kAll + "0|-5|900|").Openings(), Each(With("width", 900)));
    // The third window is 1200 wide, so 1500 for all three shows that the default is taken from
    // the first.
    EXPECT_THAT(Play(kWindows + "TChOpWidth|" + kAll + "|").Openings(), Each(With("width", 1500)));
}

TEST(OpeningEdits, AWidthThatDoesNotFitTheWallIsRefusedOnce) {
    const std::string refusal = "不能插到该墙上(门窗高度或宽度方向超出墙体)!";
    // The outer windows stand 1500 from the wall's ends, and 3000 from the middle one.
    const std::vector<std::tuple<std::string, std::vector<int>, int>> cases{
        {kAll + "3000|", {3000, 3000, 3000}, 0},     // edge to edge, and to the ends
        {kAll + "3100|", {1500, 3100, 1200}, 1},     // past the ends
        {"4500,120||5000|", {1500, 1500, 1200}, 1},  // over both neighbours
    };
    for (const auto& [answers, widths, refusals] : cases) {
        const Drawing d = Play(kWindows + "TChOpWidth|" + answers);
        EXPECT_THAT(d.Openings(), Have("width", widths[0], widths[1], widths[2])) << answers;
        size_t count = 0;
        // Counts the message in the transcript by searching on from just behind each hit. Two
        // windows refused in one command must still give one message.
        for (size_t at = d.transcript.find(refusal); at != std::string::npos; at = d.transcript.find(refusal, at + 1))
            ++count;
        EXPECT_EQ(count, refusals) << answers;
    }
}

// An L of 240 walls turning up at 6000,0: the first wall's inner face ends at 5880, its base line at 6000. A door
// 900 wide at 5000 may widen to 1760 and no further, as it could have been inserted.
TEST(OpeningEdits, AWidthReachingIntoACornerJointIsRefused) {
    const std::string door = "TWALL|0,0|6000,0|6000,4000|||TOpening|:click 32842|:set 1090 900|:click 32817|5000,50||";
    // 1760 reaches 880 to each side, to 5880 exactly. 1900 would reach 5950, short of the base
    // line's end but past the inner face, so the door keeps its 900.
    for (const auto& [width, taken] : {std::pair(1760, 1760), {1900, 900}}) {
        const Drawing d = Play(door + "TChOpWidth|4000,-1000|5500,1000||" + std::to_string(width) + "|");
        EXPECT_THAT(d.Openings(), ElementsAre(With("width", taken))) << width;
        EXPECT_EQ(d.transcript.find("不能插到该墙上") != std::string::npos, taken != width) << width;
    }
}

TEST(OpeningEdits, FlipsAndTheHighFlagUndoThemselves) {
    // The numbers are the bits that a command turns over: swapping inside and outside turns 3,
    // left and right 1, and both together 3 ^ 1 = 2.
    const std::vector<std::tuple<std::string, std::string, int>> cases{{"TMirWinIO|", "side", 3},
                                                                       {"TMirWinLR|", "side", 1},
                                                                       {"TMirWinIO|" + kAll + "TMirWinLR|", "side", 2},
                                                                       {"TChHWin|", "flags", 0x20}};
    const Json before = FirstOpening(kDoor);
    for (const auto& [command, field, bits] : cases) {
        EXPECT_EQ(FirstOpening(kDoor + command + kAll)[field], static_cast<int>(before[field].Number()) ^ bits);
        // A second run must restore the whole record, not just the field under test.
        EXPECT_EQ(FirstOpening(kDoor + command + kAll + command + kAll), before) << command;
    }
}

TEST(OpeningEdits, HighAndPlainWindowsSwapTogether) {
    // The first run makes only the first window high. The second turns each window over by itself,
    // so the first becomes plain again and the other two high, rather than all taking one state.
    EXPECT_THAT(Play(kWindows + "TChHWin|1500,120||TChHWin|" + kAll).Openings(), Have("flags", 0, 0x20, 0x20));
}

TEST(OpeningEdits, ALabelIsMirroredAndPutBack) {
    const std::string mirror = "TMirWinText|" + kAll;
    const double usual = LabelY(kDoor);
    // The wall's centre line is y = 0, so a label on the other side of it has the opposite sign.
    EXPECT_LT(LabelY(kDoor + mirror) * usual, 0);
    EXPECT_NEAR(LabelY(kDoor + mirror + mirror), usual, 1e-3);
    EXPECT_EQ(FirstOpening(kDoor + mirror + "TResetLabPos|" + kAll), FirstOpening(kDoor));
}

// A corner window at the foot of a U of walls, and a band window from its top wall round into its right one. Both
// labels stand beside their longest run, outside, and go to the other side of the wall's centre line.
TEST(OpeningEdits, CornerAndBandWindowLabelsAreMirroredAndPutBack) {
    const std::string windows =
        "TWALL|0,0|6000,0|6000,6000|0,6000|||TCornerWin|5880,120|1200|||"
        "TBanWin|1000,5880|5880,3000|ALL||";
    const std::string mirror = "TMirWinText|" + kAll;
    // Band windows are listed under this type as well, so one list holds both, the corner window
    // first as it was drawn first.
    const auto labels = [](const Drawing& d) {
        std::vector<Json> found;
        for (const Json& window : d.OfType("KYV_CORNER_WINDOW"))
            found.push_back(window["labelPosition"]);
        return found;
    };
    const std::vector<Json> before = labels(Play(windows));
    ASSERT_THAT(before, SizeIs(2));
    const double x = before[0][0].Number();
    const double y = before[0][1].Number();
    const double bandX = before[1][0].Number();
    const double bandY = before[1][1].Number();
    // Both labels must start outside the walls, or the mirrored positions below would prove
    // nothing.
    ASSERT_LT(y, 0);
    ASSERT_GT(bandY, 6000);
    // The corner window's wall runs along y = 0, which turns y into -y. The band window's runs
    // along y = 6000, so its label goes to 2 * 6000 - bandY.
    EXPECT_THAT(labels(Play(windows + mirror)), ElementsAre(IsPoint(x, -y, 0), IsPoint(bandX, 12000 - bandY, 0)));
    EXPECT_THAT(labels(Play(windows + mirror + mirror)), ElementsAre(IsPoint(x, y, 0), IsPoint(bandX, bandY, 0)));
    // The suffix is added after the reset and must leave the labels where the reset put them.
    const Drawing reset = Play(windows + mirror + "TResetLabPos|" + kAll + "TLabelFix|" + kAll + "-A|");
    EXPECT_THAT(labels(reset), ElementsAre(IsPoint(x, y, 0), IsPoint(bandX, bandY, 0)));
    EXPECT_THAT(reset.OfType("KYV_CORNER_WINDOW"), ElementsAre(With("label", "ZJC2215-A"), With("label", "DC7715-A")));
}

// Three doors whose labels stand 350 below them: one keeps its label in place, one lies on a locked layer.
TEST(OpeningEdits, AFixedOrLockedLabelIsNotMirrored) {
    AcDbDatabase start;
    AddBesideALockedOne(start, [](TDbOpening& door) {
        if (door.position.x == 0) door.Set(OpeningFlag::LabelFixed);
    });
    const Drawing d = PlayIn(start, "TMirWinText|" + kAll);
    std::vector<Json> labels;
    for (const Json& door : d.Openings())
        labels.push_back(door["labelPosition"]);
    // The third door alone moves. Without a wall its label is mirrored across the door's own line
    // at y = 0, from -350 to 350.
    EXPECT_THAT(labels, ElementsAre(IsPoint(0, -350, 0), IsPoint(3000, -350, 0), IsPoint(6000, 350, 0)));
}

TEST(OpeningLabelEdits, SuffixIsRemembered) {
    const std::string fix = "TLabelFix|" + kFirst;
    // The first empty answer adds the default suffix 反. The second run adds a typed "a", and the
    // empty answer of the third repeats that "a", which gives C1515反aa.
    EXPECT_THAT(Play(kWindows + fix + "|" + fix + "a|" + fix + "|").Openings(),
                Have("label", "C1515反aa", "C1515", "C1215"));
}

TEST(OpeningLabelEdits, GroupsAreLabelledOneAfterTheOther) {
    // The windows chosen are of two types, so the command asks for a sample and labels the
    // openings like it, then turns to the rest.
    const std::string start = kWindows + "TChWinLab|" + kAll;
    // X1 goes to the 1200 window, and E then deletes the labels of the other two.
    EXPECT_THAT(Play(start + "7500,120||X1|E|").Openings(), Have("label", "", "", "X1"));
    // Esc at the second group ends the command but keeps the X1 already given to the first.
    EXPECT_THAT(Play(start + "4500,120||X1|:esc|").Openings(), Have("label", "X1", "X1", "C1215"));
    EXPECT_THAT(Play(start + "4500,120|3000,120||").Openings(), Have("label", "C1515", "C1515", "C1215"));
}

TEST(OpeningLabelEdits, SequenceNumbersGoOnAndEqualOpeningsShareOne) {
    const Desk desk;
    desk.Play(kWindows + "SAVEAS|:file sized.dxf|");
    // From here the settings are written into the home folder of the desk, where the scripts
    // played on it find them. They are flushed before the next Play, which could not read them
    // otherwise.
    SetHomeDir(CString::FromUtf8(desk.HomeFile("")));
    TLabelSetDataTable rules;
    rules.bySequence = rules.hyphen = true;
    TOpeningLabelData().Write(rules);
    FlushSettings();
    EXPECT_THAT(desk.Play("TChWinLab|" + kAll + "S|", "sized.dxf").Openings(), Have("label", "C-1", "C-1", "C-2"));
    // A group just labelled counts for the next one.
    EXPECT_THAT(desk.Play("TChWinLab|" + kAll + "1500,120||||", "sized.dxf").Openings(),
                Have("label", "C-1", "C-1", "C-2"));
    // The first window is labelled C5 by hand. Of the two chosen next, the one equal to it shares
    // C5 and the other takes the number after the highest, C-6.
    EXPECT_THAT(desk.Play("TChWinLab|" + kFirst + "C5|TChWinLab|C|4000,-900|8000,900||S|", "sized.dxf").Openings(),
                Have("label", "C5", "C5", "C-6"));
}

// Corner windows of legs 1200 + 900 and 900 + 1200 at their inner faces, in walls 240 and 370 thick: of one width
// there, and of two on their centre lines or outer faces, where the sample is asked for.
TEST(OpeningLabelEdits, CornerWindowsAreAlikeByTheWidthThatTheRulesMeasure) {
    // At the inner faces both windows measure 2100. On the centre lines each leg grows by half a
    // wall, to 2100 + 240 = 2340 against 2100 + 370 = 2470, and at the outer faces to 2580 against
    // 2840.
    const std::string corners =
        "TWALL|0,0|6000,0|6000,6000|||TWALL|:set 5109 185|:set 5110 185|10000,0|16000,0|16000,6000|||"
        "TCornerWin|5880,120|1200|900|15815,185|900|1200||";
    const std::vector<std::pair<std::string, std::string>> cases{
        {"墙角阴面", "请输入新的门窗编号或[删除编号(E)]<ZJC2115>:"},
        {"墙中心线", "请选择需要修改编号的样板门窗"},
        {"墙角阳面", "请选择需要修改编号的样板门窗"}};
    for (const auto& [rule, next] : cases) {
        const std::string rules = "TSetWinLab|:choose 5370 转角窗|:choose 5564 " + rule + "|:click 1|";
        const Drawing d = Play(corners + rules + "TChWinLab|" + kAll + ":esc|");
        // The prompt that follows the selection shows the outcome: with one type the new label is
        // asked for at once, with two a sample has to be picked first.
        EXPECT_THAT(d.transcript, HasSubstr("范围<退出>:\n" + next)) << rule;
    }
}

TEST(OpeningEditor, AnEditSpreadsToTheSameLabelWhenAsked) {
    const std::string edit = kWindows + ":edit 1500,120|:set 1090 1800|";
    // Button 1 accepts the dialog and leads to a question. A changes the other window of the same
    // label too, N the edited one alone. Button 2 drops the edit without asking.
    EXPECT_THAT(Play(edit + ":click 1|A|").Openings(), Have("label", "C1815", "C1815", "C1215"));
    EXPECT_THAT(Play(edit + ":click 1|N|").Openings(), Have("width", 1800, 1500, 1200));
    EXPECT_THAT(Play(edit + ":click 2|").Openings(), Have("width", 1500, 1500, 1200));
}

TEST(OpeningEditor, EditingAHoleLeavesTheHoleDialogsSettings) {
    // The hole is inserted with one set of values and edited with another. The insertion dialog
    // must then show its own values again, whether the edit was accepted or not; the sill height
    // was not set at insertion, so its default of 800 must not have become 300.
    const std::string hole = kWall + "TOpening|:click 32848|:set 1118 D1|:set 1090 1100|:set 1065 1700|:click 32817|" +
                             "1500,50||:edit 1500,120|:set 1118 X9|:set 1090 1800|:set 1065 2000|:set 1110 300|";
    const std::string insertion = "TOpening|:click 32848|:get 1118|:get 1090|:get 1065|:get 1110|:esc|";
    for (const std::string answer : {":click 1|", ":click 2|"}) {
        const Drawing d = Play(hole + answer + insertion);
        EXPECT_THAT(d.transcript, HasSubstr("[1118] D1\n"));
        EXPECT_THAT(d.transcript,
                    AllOf(HasSubstr("[1090] 1100\n"), HasSubstr("[1065] 1700\n"), HasSubstr("[1110] 800\n")));
        // Shows that the edit itself did reach the hole when it was accepted.
        EXPECT_THAT(d.Openings(), ElementsAre(With("width", answer == ":click 1|" ? 1800 : 1100))) << answer;
    }
}

TEST(OpeningEditor, ACombinedOpeningIsEditedAsAHole) {
    AcDbDatabase start;
    auto group = std::make_unique<TDbOpening>();
    group->SetKind(OpeningKind::Group);
    start.append(std::move(group));
    EXPECT_THAT(PlayIn(start, ":edit 0,100|:fields|").transcript, HasSubstr("[fields] 5000 modal"));
}

TEST(OpeningEditor, AnOpeningOnALockedLayerOpensNoDialog) {
    const Drawing d = Play(kWindows + "-LAYER|LO|WINDOW||:edit 1500,120|:fields|");
    EXPECT_THAT(d.transcript, HasSubstr("[fields] none"));
}

TEST(OpeningEditor, ABandOpeningIsEditedOnTheCommandLine) {
    AcDbDatabase start;
    auto band = std::make_unique<TDbOpening>();
    band->SetKind(OpeningKind::BandOpening);
    start.append(std::move(band));
    // A height of 0 is turned down and asked for again, while the sill may lie below zero.
    EXPECT_THAT(PlayIn(start, ":edit 0,100|0|1200|-300|").Openings(),
                ElementsAre(AllOf(With("height", 1200), With("position", IsPoint(0, 0, -300)))));
    // Esc at the second question discards the height already answered, so the two values are
    // written together or not at all.
    EXPECT_THAT(PlayIn(start, ":edit 0,100|1200|:esc|").Openings(), ElementsAre(With("height", 2100)));
}

TEST(Casings, AnInnerWallIsAskedForItsSideOnce) {
    const std::string add = kWindows + "TOpSlot|:set 5135 150|:choose 5163 轻质材料|" + kAll + "0,900|";
    // One point, 0,900, answers for all three windows, as they stand in one wall. The answer is
    // kept on the wall, whose flags then say which side is outside.
    const Drawing d = Play(add);
    EXPECT_THAT(d.Openings(), Each(AllOf(With("flags", 1), With("casingProjection", 150), With("casingWidth", 200),
                                         With("casingMaterial", 2))));
    EXPECT_THAT(d.Walls(), ElementsAre(With("flags", static_cast<int>(kWallLeftOutside))));
    // The first window begins at 750 and its casing covers the 200 before that, from 550. It
    // projects 150 from the face at 120, so its outer edge runs through y = 270.
    EXPECT_TRUE(DrawsThrough(add, {650, 270}));
    EXPECT_THAT(Play(add + "TDelOpSlot|" + kFirst).Openings(), Have("flags", 0, 1, 1));
    EXPECT_THAT(Play(add + "TOpSlot|:click 5148|" + kAll).Openings(), Each(With("casingWidth", 0)));
}

TEST(Casings, TheMaterialFollowsThePanelAndAConcreteWall) {
    const std::string concrete = "TWALL|:choose 1022 钢筋砼|0,0|9000,0|||";
    // kWindows begins with kWall. Cutting that part off lets each case put its own wall under the
    // same windows.
    const std::string windows = kWindows.substr(kWall.size());
    // Code 0 stands for the material of the wall beside it. A concrete casing is stored as 1 on
    // the ordinary wall but as 0 on the concrete one, where it is the same as the wall.
    const std::vector<std::tuple<std::string, std::string, int>> cases{
        {kWall, "同相邻墙体", 0},    {kWall, "钢筋混凝土", 1}, {concrete, "钢筋混凝土", 0},
        {concrete, "同相邻墙体", 0}, {kWall, "轻质材料", 2},   {concrete, "保温材料", 3},
    };
    for (const auto& [wall, material, code] : cases)
        EXPECT_THAT(Play(wall + windows + "TOpSlot|:choose 5163 " + material + "|" + kAll + "0,900|").Openings(),
                    Each(AllOf(With("flags", 1), With("casingMaterial", code))))
            << wall << material;
}

TEST(Casings, AnExteriorWallIsNotAskedForItsSide) {
    const std::string room = "TWALL|0,0|6000,0|6000,6000|0,6000|C||TMarkExtWall|3000,-120||";
    // The script holds no point for a side after the selection, because the marked wall already
    // knows its outer face.
    const Drawing d = Play(room + "TOpening|:click 32843|:click 32817|1500,50|4500,50||TOpSlot|" + kAll);
    EXPECT_THAT(d.transcript, Not(HasSubstr("点取窗套所在的一侧")));
    EXPECT_THAT(d.Openings(), Each(AllOf(With("flags", 1), With("casingWidth", 200))));
}

// Enter in the panel closes it for adding, Esc for removing; the panel opens next in the mode it was left in.
TEST(Casings, ThePanelsKeysChooseTheMode) {
    const std::string add = "TOpSlot|" + kAll + "0,900|";
    const std::string remove = "TOpSlot|:key 5135 esc|" + kAll;
    EXPECT_THAT(Play(kDoor + add + remove).Openings(), ElementsAre(AllOf(With("flags", 0), With("casingWidth", 0))));
    // The door has no casing yet, so the removal just leaves the panel in its removing mode. Enter
    // must then close the reopened panel for adding.
    const Drawing again = Play(kDoor + remove + "TOpSlot|:fields|:key 5147 enter|" + kAll + "0,900|");
    EXPECT_THAT(again.transcript, HasSubstr("[fields] 5090 modeless\n"));
    EXPECT_THAT(again.Openings(), ElementsAre(AllOf(With("flags", 1), With("casingWidth", 200))));
}

TEST(Casings, RemovingStopsAtAnOpeningThatCannotBeChanged) {
    AcDbDatabase start;
    AddBesideALockedOne(start, [](TDbOpening& opening) {
        opening.Set(OpeningFlag::Casing);
        opening.casingProjection = opening.casingWidth = 200;
    });
    // Both ways of removing work through the openings in order and stop at the locked one. The
    // first is done and stays done, and the third keeps its casing although it could be changed.
    for (const std::string command : {"TDelOpSlot|", "TOpSlot|:click 5148|"})
        EXPECT_THAT(PlayIn(start, command + kAll).Openings(),
                    ElementsAre(AllOf(With("flags", 0), With("casingWidth", 0)), With("flags", 1),
                                AllOf(With("flags", 1), With("casingWidth", 200))))
            << command;
}

TEST(WindowFrames, UnfoldedBarsMapBackUnchanged) {
    const std::string map = "TMapWinFrame|" + kFirst;
    // The bars are drawn as lines with their corner at 0,5000, and mapped back with that same
    // point as base. Another base point would shift the bars within the window.
    const std::string there = kWindows + "TExpWinFrame|1500,120|0,5000|" + map + "W|-100,4900|1600,6600||0,5000|";
    const Drawing d = Play(there + "TExpWinFrame|1500,120|0,5000|");
    const auto bars = d.Openings().at(0)["frame"].Items();
    ASSERT_THAT(bars, Not(IsEmpty()));
    for (const Json& bar : bars) {
        // Bars are stored relative to the window, so the base point is added before they are
        // compared. Each must be found twice, once from the first unfolding and once from the
        // second, which shows that mapping changed none.
        const auto same = Runs(bar["start"][0].Number(), bar["start"][1].Number() + 5000, bar["end"][0].Number(),
                               bar["end"][1].Number() + 5000);
        EXPECT_THAT(d.OfType("LINE"), Contains(AllOf(same, With("layer", "0"))).Times(2));
    }
    // Mapping with no lines chosen clears the frame.
    EXPECT_THAT(FirstOpening(there + map + "|")["frame"].Items(), IsEmpty());
}

TEST(WindowFrames, ACornerWindowTakesBarsAndGivesThemBack) {
    const std::string corner = "TWALL|0,0|6000,0|6000,6000|||TCornerWin|5880,120|1200|||";
    const std::string mapped =
        corner + "TExpWinFrame|5500,120|0,-5000|TMapWinFrame|5500,120||W|-2000,-7000|8000,-3000||0,-5000|";
    const auto frame = [](const Drawing& d) { return d.OfType("KYV_CORNER_WINDOW").at(0)["frame"].Items(); };
    const Drawing d = Play(mapped);
    ASSERT_THAT(frame(d), Not(IsEmpty()));
    for (const Json& bar : frame(d)) {
        // This elevation is laid out from 0,-5000, so 5000 is taken from the stored heights here.
        const auto same = Runs(bar["start"][0].Number(), bar["start"][1].Number() - 5000, bar["end"][0].Number(),
                               bar["end"][1].Number() - 5000);
        EXPECT_THAT(d.OfType("LINE"), Contains(AllOf(same, With("layer", "0"))));
    }
    EXPECT_THAT(frame(Play(mapped + "TMapWinFrame|5500,120|||")), IsEmpty());
}

TEST(FillOpenings, TheGapBecomesAWallOfItsOwnOrStaysOpen) {
    const Drawing d = Play(kWindows + "TFillOpening|4500,120||4|");
    // The middle window spans 3750 to 5250, and the wall is split there into three. Answer 4 fills
    // the middle with a wall of its own material, while answer 5 below leaves the gaps without
    // one.
    EXPECT_THAT(d.Openings(), SizeIs(2));
    EXPECT_THAT(d.Walls(), UnorderedElementsAre(Runs(0, 0, 3750, 0), Runs(5250, 0, 9000, 0),
                                                AllOf(Runs(3750, 0, 5250, 0), With("material", "耐火砖"))));
    EXPECT_THAT(Play(kWindows + "TFillOpening|1500,120|7500,120||5|").Walls(),
                UnorderedElementsAre(Runs(0, 0, 750, 0), Runs(2250, 0, 6900, 0), Runs(8100, 0, 9000, 0)));
    // A window 1500 wide cannot be centred at 100, so it is moved to stand from 0 to 1500. Its
    // filling starts at the wall's end, and no empty stub of wall may be left before it.
    EXPECT_THAT(
        Play(kWall + "TOpening|:click 32843|:set 1090 1500|:click 32817|100,50||TFillOpening|750,120|||").Walls(),
        ElementsAre(AllOf(Runs(0, 0, 1500, 0), With("style", 30)), Runs(1500, 0, 9000, 0)));
}

TEST(FillOpenings, EachMaterialGivesItsStyleAndHatch) {
    // Answers 3 and 4 share style 40, so material and hatch are what tell them apart.
    const std::vector<std::tuple<std::string, int, std::string>> cases{
        {"0", 30, "填充墙"}, {"1", 31, "加气块"}, {"2", 32, "空心砖"}, {"3", 40, "砖"}, {"4", 40, "耐火砖"}};
    for (const auto& [keyword, style, material] : cases) {
        const Entities walls = Play(kWindows + "TFillOpening|4500,120||" + keyword + "|").Walls();
        const auto piece = std::ranges::find_if(walls, [](const Json& wall) { return wall["start"][0] == 3750; });
        ASSERT_NE(piece, walls.end()) << keyword;
        EXPECT_THAT(*piece, AllOf(Runs(3750, 0, 5250, 0), With("style", style), With("material", material.c_str())));
        const auto hatch = ZudUtility::FindMaterialHatch(L"墙-墙体材料", CString::FromUtf8(material));
        ASSERT_TRUE(hatch) << material;
        // The hatch is looked up by the material's name and must be the sole entry in the wall's
        // data.
        EXPECT_THAT((*piece)["dataMap"].Items(),
                    ElementsAre(AllOf(With("key", "Z73s4"), With("value", hatch->Utf8().c_str()))))
            << keyword;
    }
}

TEST(FillOpenings, TheMaterialIsRememberedAndEscKeepsTheOpenings) {
    const Drawing d = Play(kWindows + "TFillOpening|4500,120||2|TFillOpening|1500,120|||TFillOpening|7500,120||:esc|");
    // The 2 given in the first run is offered in the second, where an empty answer takes it. Esc
    // in the third run leaves that window unfilled.
    EXPECT_THAT(d.transcript, HasSubstr("无(5)]<2>: \n"));
    EXPECT_THAT(d.Openings(), ElementsAre(With("position", IsPoint(7500, 0, 900))));
    EXPECT_THAT(d.Walls(), AllOf(Contains(AllOf(Runs(750, 0, 2250, 0), With("style", 32))),
                                 Contains(AllOf(Runs(3750, 0, 5250, 0), With("style", 32)))));
}

TEST(FillOpenings, LeavingTheGapOpenTakesOnlyThePickedOpenings) {
    // A door from 1000 to 2000 under a high window from 1100 to 1900; the leaf at 1050 picks the door alone.
    const std::string start = kDoor +
                              "TOpening|:click 32843|:set 1090 800|:set 1065 500|:set 1110 2300|:click 32817|"
                              "1500,50||TFillOpening|";
    const Drawing window = Play(start + "1500,-120||5|");
    // As long as one opening still stands in the stretch, the wall stays whole, whichever of the
    // two was removed.
    EXPECT_THAT(window.Openings(), ElementsAre(With("label", "M1021")));
    EXPECT_THAT(window.Walls(), ElementsAre(Runs(0, 0, 9000, 0)));
    const Drawing door = Play(start + "1050,500||5|");
    EXPECT_THAT(door.Openings(), ElementsAre(With("label", "C0805")));
    EXPECT_THAT(door.Walls(), ElementsAre(Runs(0, 0, 9000, 0)));
    const Drawing both = Play(start + "1050,500|1500,-120||5|");
    EXPECT_THAT(both.Openings(), IsEmpty());
    // With both gone the gap takes the wider extent, the door's 1000 to 2000, not the window's
    // 1100 to 1900.
    EXPECT_THAT(both.Walls(), UnorderedElementsAre(Runs(0, 0, 1000, 0), Runs(2000, 0, 9000, 0)));
    EXPECT_THAT(Play(start + "1050,500||0|").Openings(), ElementsAre(With("label", "C0805")));
}

TEST(FillOpenings, ADoorIsFoundInTheWallsThickness) {
    // A door from 3750 to 5250, which draws nothing between its jambs; its leaf and swing lie off the wall. A click
    // in its seat finds it, as a click between a wall's faces finds the wall.
    const std::string door = kWall + "TOpening|:click 32842|:click 32817|:set 1090 1500|4500,30||TFillOpening|";
    const Drawing d = Play(door + "4500,30||0|");
    EXPECT_THAT(d.Openings(), IsEmpty());
    EXPECT_THAT(d.Walls(), UnorderedElementsAre(Runs(0, 0, 3750, 0), Runs(3750, 0, 5250, 0), Runs(5250, 0, 9000, 0)));
}

TEST(FillOpenings, ALockedWallKeepsItsOpenings) {
    // The openings lie on a layer of their own that is not locked, but filling would have to split
    // the wall, so nothing is changed at all.
    const Drawing d = Play(kWindows + "-LAYER|LO|WALL||TFillOpening|4500,120||4|");
    EXPECT_THAT(d.Openings(), SizeIs(3));
    EXPECT_THAT(d.Walls(), SizeIs(1));
}

TEST(DoorLines, EachModeLeavesItsLines) {
    const std::string left = kAll + "1500,900|";  // the side that the door opens to
    const std::string right = kAll + "1500,-900|";
    // 0x200 marks a line on the side the door opens to and 0x400 one on the other. Without Q the
    // sides add up to 0x600, and the same side given twice clears itself; after Q the second side
    // replaces the first, which leaves 0x400.
    const std::vector<std::pair<std::string, int>> cases{
        {left, 0x200},
        {left + right, 0x600},
        {left + left, 0},
        {"Q|" + left + right, 0x400},
        {"Q|:click 5107|" + kAll, 0x80000},
        {"Q|:click 5107|" + kAll + "|TDoorLine|Q|" + left, 0},
        {"Q|:click 1031|" + kAll + ":click 5516|:click 5513|" + left, 0x400},
        {"Q|:click 1031|" + kAll + ":click 5516|:click 5518|" + kAll, 0},
        {"Q|:click 5516|:click 5518|:click 5515|" + right, 0x400}};
    for (const auto& [steps, flags] : cases)
        EXPECT_EQ(FirstOpening(kDoor + "TDoorLine|" + steps + "|")["flags"], flags) << steps;
    // A line on the far side lies on the face at y = -120. The other case makes sure that this
    // face is open otherwise.
    EXPECT_TRUE(DrawsThrough(kDoor + "TDoorLine|" + right + "|", {1500, -120}));
    EXPECT_FALSE(DrawsThrough(kDoor + "TDoorLine|" + left + "|", {1500, -120}));
}

TEST(DoorLines, TheOffsetIsCheckedAndHeldWithinTheWall) {
    const Drawing d = Play(kDoor + "TDoorLine|Q|:click 1031|:set 5370 300|:set 5370 abc|" + kAll + ":close|");
    // "abc" is refused and the 300 before it stays. That is more than the wall's 240, so the
    // offset is cut to 240 and the transcript reports one opening.
    EXPECT_THAT(d.Openings(), ElementsAre(With("doorLineOffset", 240)));
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("请输入大于等于0的数！"), HasSubstr("有1个门窗")));
}

// A right triangle 1000 wide and 800 high, drawn on the left face, from which the wall runs backwards.
std::string CutTriangle(int foot, const std::string& dialog, const std::string& wallSide = "6000,120") {
    // The face's x axis runs against the wall from 1000, so -1000 and -2000 lie at 2000 and 3000
    // in the drawing. The hole is therefore centred at 2500, with the right angle at its 3000 end
    // and its foot at the given height.
    const std::string y = std::to_string(foot);
    return kWall + "TUcsWall|1000,120|PLINE|-1000," + y + "|@-1000,0|@0,800|C|UCS||PLAN||" + "TPolyHole|" + wallSide +
           "|2500,120|" + dialog + ":click 1|";
}

TEST(PolyHoles, TheOutlineBecomesAHoleThatCanBeEdited) {
    // The hole is cut 80 deep from the face at 120, so its back lies at y = 40, which is where the
    // edit picks it.
    const Drawing d = Play(CutTriangle(600, ":click 5107|:set 1119 80|") + ":edit 2500,40|:set 5370 D9|:click 1|");
    EXPECT_THAT(d.OfType("LWPOLYLINE"), IsEmpty());
    EXPECT_THAT(d.Openings(),
                ElementsAre(AllOf(With("position", IsPoint(2500, 0, 600)), With("width", 1000), With("height", 800),
                                  With("flags", 0x802), With("depth", 80), With("side", 0), With("label", "D9"))));
}

TEST(PolyHoles, ABlindHoleRecordsTheSideItWasCutFrom) {
    const std::string blind = ":click 5107|";
    // Bit 2 of the flags marks a hole that does not go through. Just such a hole stores its side,
    // 3 for the face at -120; one that goes through stores 0 from either face.
    const std::vector<std::tuple<std::string, std::string, int, int>> cases{
        {"6000,-120", blind, 0x802, 3}, {"6000,120", blind, 0x802, 0}, {"6000,-120", "", 0x800, 0}};
    for (const auto& [side, dialog, flags, stored] : cases)
        EXPECT_THAT(Play(CutTriangle(600, dialog, side)).Openings(),
                    ElementsAre(AllOf(With("flags", flags), With("side", stored))))
            << side << dialog;
}

TEST(PolyHoles, AReopenedHoleIsStillEditedAsOneWithAnOutline) {
    const Desk desk;
    desk.Play(CutTriangle(600, "") + "SAVEAS|:file plan.dxf|");
    // Dialog 5033 belongs to holes with an outline, whereas a plain hole opens 5000. The outline
    // must therefore have come through the file.
    EXPECT_THAT(desk.Play(":edit 2500,40|:fields|", "plan.dxf").transcript, HasSubstr("[fields] 5033 modal"));
}

TEST(PolyHoles, AnOutlineDrawnFromTheLeftKeepsItsHand) {
    AcDbDatabase saved;
    PlayAndLoad(CutTriangle(600, ""), saved);
    // Points are measured from the middle of the hole's foot. The right angle was drawn at 3000,
    // 500 beyond the centre at 2500, so it must be at +500 and not mirrored to -500.
    EXPECT_THAT(EntitiesOf<TDbOpening>(saved.entities()).at(0)->GetFrontOutline().Points(),
                UnorderedElementsAre(AcGePoint3d(-500, 0), AcGePoint3d(500, 0), AcGePoint3d(500, 800)));
}

TEST(PolyHoles, ARefusalLeavesTheOutline) {
    // The triangle would reach from 2600 to 3400, above the top of the wall. The polyline is used
    // up by a successful cut and so must still be there after a refusal.
    const Drawing tooHigh = Play(CutTriangle(2600, ""));
    EXPECT_THAT(tooHigh.Openings(), IsEmpty());
    EXPECT_THAT(tooHigh.OfType("LWPOLYLINE"), SizeIs(1));
    // The second side and the closing one cross, so these points enclose no single area.
    const std::string bowTie = "PLINE|0,9000|1000,9000|0,9900|1000,9900|C|TPolyHole|";
    EXPECT_THAT(Play(kWall + bowTie + "6000,120|500,9000|").transcript, HasSubstr("无效的轮廓线!"));
    EXPECT_THAT(Play("TWALL|3000,0|A|-3000,0|0,3000|||" + bowTie + "0,3120|500,9000|").transcript,
                HasSubstr("弧墙上不能开任意形状的洞口!"));
}

Json Box(const Drawing& d) {
    return d.OfType("KYV_EQUIPMENT_BOX").at(0);
}

TEST(EquipmentBoxes, EachModeFindsItsPlace) {
    const std::string line = "LINE|0,0|3000,0||TEquipment|";
    const std::string pier = ":click 32926|:set 5567 200|";
    // The box is 700 wide and 200 deep, so its centre stands 100 off the line or face. With a pier
    // of 200 it is 200 + 350 = 550 from the nearer end: 3000 - 550 = 2450 on the line, and 3750 -
    // 550 = 3200 beside a window. A depth of 50 let into the wall brings the centre 50 closer.
    const std::vector<std::tuple<std::string, double, double, int>> cases{
        {line + "1000,0|1200,500|", 1000, 100, 0},
        {line + ":click 32924|1000,0|1200,-500|", 1500, -100, 2},
        {line + pier + "1000,0|0,500|", 550, 100, 1},
        {line + pier + ":set 5568 50|2000,0|3000,-500|", 2450, -50, 3},
        {kWindows + "TEquipment|" + pier + "3500,-120|3500,-900|", 3200, -220, 3},
        {"TWALL|0,0|0,6000|||TEquipment|120,1000|900,2000|", 220, 1000, 3}};
    for (const auto& [steps, x, y, side] : cases)
        EXPECT_THAT(Box(Play(steps + "|")), AllOf(With("position", IsPoint(x, y, 85)), With("side", side))) << steps;
}

TEST(EquipmentBoxes, ALetInBoxBreaksItsWallAndIsEditedInPlace) {
    const std::string place = kWall + "TEquipment|:set 5569 0|:set 5568 150|2000,120|2500,900||";
    const Drawing d = Play(place);
    EXPECT_THAT(d.transcript, HasSubstr("请输入大于0的数！"));
    // The centre lies at 120 + 100 - 150 = 70. The refused 0 has left the other size at its former
    // value.
    EXPECT_THAT(Box(d), AllOf(With("position", IsPoint(2000, 70, 85)), With("breakWall", 1)));
    // The box spans 1650 to 2350, so the wall's face must be missing at 1700. It is drawn again
    // once the breaking is switched off.
    EXPECT_FALSE(DrawsThrough(place, {1700, 120}));
    EXPECT_TRUE(DrawsThrough(place + ":edit 2000,170|:check 5570 off|:click 1|", {1700, 120}));
    EXPECT_EQ(Box(Play(place + ":edit 2000,170|:click 1|")), Box(d));
    // Letting the box in by 50 instead moves its centre to 120 + 100 - 50 = 170, without picking
    // the wall again.
    EXPECT_THAT(Box(Play(place + ":edit 2000,170|:set 5568 50|:check 5573 on|:check 5574 on|:click 1|")),
                AllOf(With("position", IsPoint(2000, 170, 85)), With("side", 2)));
    EXPECT_EQ(Box(Play(kWall + "TEquipment|2000,120|2500,900||"))["breakWall"], 0);
}

TEST(EquipmentBoxes, AWallInATurnedBlockIsMetWhereItIsShown) {
    AcDbDatabase start;
    const AcDbObjectId block = start.addBlock(L"part");
    start.append(Wall({0, 0}, {3000, 0}), block);
    start.append(std::make_unique<AcDbCircle>(AcGePoint3d(0, 1000), 100), block);
    auto reference = std::make_unique<AcDbBlockReference>(AcGePoint3d(5000, 0), block);
    // The quarter turn stands the wall upright at x = 5000 with faces at 4880 and 5120, and brings
    // the circle to 4000,0. The click at 4100,0 meets the circle and is refused.
    reference->rotation = kHalfPi;
    start.append(std::move(reference));
    const Drawing d = PlayIn(start, "TEquipment|:set 5568 50|4100,0|4100,0|5120,1000|5120,1000|6000,2000||");
    EXPECT_THAT(d.transcript, HasSubstr("选择无效，请重新选择！"));
    // The centre is 5120 + 100 - 50 = 5170. Although it is let in, the box does not break a wall
    // that belongs to a block.
    EXPECT_THAT(Box(d), AllOf(IsAt(5170, 1000), With("direction", kHalfPi), With("breakWall", 0)));
}

// A wall from (0, 0) to (9, 0), 0.24 thick, with a door 1 wide at 1.5, in a drawing set to metres.
Drawing PlayBesideADoorInMetres(const std::string& script) {
    return PlayInMetres("TWALL|0,0|9,0|||TOpening|:click 32842|:set 1090 1|:click 32817|1.5,0.05||" + script);
}

TEST(EditsInMetres, PanelsTakeMetres) {
    const Drawing casing = PlayBesideADoorInMetres("TOpSlot|:set 5135 0.15|" + kAll + "0,0.9|");
    // The width and insulation were not typed, so they show that the panel's defaults are turned
    // into metres as well.
    EXPECT_THAT(casing.Openings(), ElementsAre(AllOf(With("casingProjection", 0.15), With("casingWidth", 0.2),
                                                     With("casingInsulation", 0.03))));
    const Drawing widened = PlayBesideADoorInMetres("TChOpWidth|" + kAll + "1e9|1.2|");
    EXPECT_THAT(widened.Openings(), ElementsAre(With("width", 1.2)));
    EXPECT_THAT(widened.transcript, AllOf(HasSubstr("新的宽度<1>:"), HasSubstr("数值太大！")));
    const Drawing hole = PlayBesideADoorInMetres(
        "TUcsWall|5,0.12|PLINE|-1,0.6|@-1,0|@0,0.8|C|UCS||PLAN||"
        "TPolyHole|8,0.12|6.5,0.12|:click 5107|:get 1119|:set 1119 1e9|"
        ":set 1119 0.08|:click 1|:edit 6.5,0.04|:get 1119|:click 1|");
    EXPECT_THAT(hole.transcript, AllOf(HasSubstr("[1119] 0.2\n"), HasSubstr("数值太大！"), HasSubstr("[1119] 0.08\n")));
    // The door is in the list too, so the hole is looked for among the openings.
    EXPECT_THAT(hole.Openings(), Contains(AllOf(With("flags", 0x802), With("depth", 0.08))));
    const Drawing line = PlayBesideADoorInMetres("TDoorLine|Q|:click 1031|:set 5370 0.1|" + kAll + ":close|");
    EXPECT_THAT(line.Openings(), ElementsAre(With("doorLineOffset", 0.1)));
    // 0.1 lies within the 0.24 of the wall, so nothing is cut back and no message appears.
    EXPECT_THAT(line.transcript, Not(HasSubstr("有1个门窗")));
    const std::string box = "TEquipment|:set 5568 0.05|4,0.12|4.5,0.9||";
    const auto placed =
        AllOf(With("width", 0.7), With("breadth", 0.2), With("height", 1.0), With("position", IsPoint(4, 0.17, 0.085)));
    EXPECT_THAT(Box(PlayBesideADoorInMetres(box)), placed);
    EXPECT_THAT(Box(PlayBesideADoorInMetres(box + ":edit 4,0.17|:click 1|")), placed);
    EXPECT_THAT(Box(PlayInMetres("LINE|0,0|3,0||TEquipment|:click 32926|:set 5567 0.2|1,0|0,0.5||")), IsAt(0.55, 0.1));
}

// The label stands 2.5 mm of paper at 1:100 beyond the wall's face, as in millimetres, and mirrors across the wall.
TEST(EditsInMetres, TheLabelStandsBesideTheWallAndMirrorsAcrossIt) {
    // At 1:100 the 2.5 mm of paper are 0.25 m, which with half the wall's 0.24 puts the label at
    // 0.12 + 0.25 = 0.37 from the centre line.
    EXPECT_THAT(PlayBesideADoorInMetres("").Openings(), ElementsAre(With("labelPosition", IsPoint(1.5, -0.37, 0))));
    EXPECT_THAT(PlayBesideADoorInMetres("TMirWinText|" + kAll).Openings(),
                ElementsAre(With("labelPosition", IsPoint(1.5, 0.37, 0))));
}

}  // namespace
