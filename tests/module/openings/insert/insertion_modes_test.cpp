#include <cmath>

#include "support/opening_places.h"

namespace {

const std::string kWall = "TWALL|0,0|6000,0|||";
// Half a circle of radius 3000 round the origin, through (0, 3000).
const std::string kArcWall = "TWALL|3000,0|A|-3000,0|0,3000|||";
const std::string kAxes = "-LAYER|M|DOTE||LINE|1000,-900|1000,900||LINE|4600,-900|4600,900||";
// Windows 1500 wide and 1500 high on a sill of 900, in the free mode.
const std::string kWindows = "TOpening|:click 32843|:set 1090 1500|:set 1065 1500|:set 1110 900|:click 32817|";

TEST(InsertionModes, Free) {
    Check(kWall + kWindows, {{":move 2000,50|1234||", {1984}},
                             {"2000,900|2000,50|100,50||", {2000}, "不能插到该墙上(门窗高度或宽度方向超出墙体)!"},
                             {"100,50||", {750}},
                             {":set 1090 1000|:set 5524 4|3000,50||", {1500, 2500, 3500, 4500}},
                             {":set 5524 3|1000,50||", {1000, 2500}, "超出墙体"},
                             {":set 1065 2500|3000,50||", {}, "超出墙体"}});
}

// A count far beyond what the wall holds places what fits and says once that the rest does not, at once: the copies
// beyond the wall's ends are neither tried one by one nor dragged along.
TEST(InsertionModes, AHugeCountCostsNoMoreThanTheWall) {
    const auto messages = [](const Drawing& d) {
        std::size_t count = 0;
        for (std::size_t at = d.transcript.find("超出墙体"); at != std::string::npos;
             at = d.transcript.find("超出墙体", at + 1))
            ++count;
        return count;
    };
    const std::string huge = ":set 1090 1000|:set 5524 999999|";
    const Drawing free = Play(kWall + kWindows + huge + ":move 2000,50|:move 4000,50|3000,50||");
    EXPECT_THAT(Middles(free), UnorderedElementsAre(1000, 2000, 3000, 4000, 5000));
    EXPECT_THAT(messages(free), testing::Le(15u));
    const Drawing along = Play(kWall + kWindows + huge + ":click 32829|100,120|600||");
    EXPECT_THAT(Middles(along), ElementsAre(1100, 2100, 3100, 4100, 5100));
    // Filling a door's hole: a count that would make openings narrower than a millimetre is refused at once.
    const Drawing filled = Play(kWall + "TOpening|3000,50|:set 5524 999999|:click 40189|3000,0||");
    EXPECT_THAT(filled.transcript, HasSubstr("洞口宽度放不下999999个门窗!"));
    EXPECT_THAT(Middles(filled), ElementsAre(3000));
}

TEST(InsertionModes, Centred) {
    Check(kAxes + kWall + kWindows + ":click 32828|", {{"1500,50||", {1050}},
                                                       {"2500,50||", {3000}},
                                                       {":set 5524 3|5000,50||", {4950, 3450, 1950}},
                                                       {"2500,50|4900,50||", {3000, 4875}},
                                                       {"Q|2500,50||", {2800}, "当前：轴线定距"},
                                                       {"Q|4400,50||", {3550}}});
}

TEST(InsertionModes, AlongWall) {
    Check(kWall + kWindows + ":click 32829|",
          {{"100,120|600|L|L||", {1350, 3450, 5250}, "取间距600"},
           {":set 1090 1000|:set 5524 2|5900,120|600|L||", {4900, 3900, 2300, 1300}},
           {"5900,120|600|S|D|5000||", {4650}, "给定的位置没有墙体!"}});
    Check(kAxes + kWall + kWindows + ":click 32829|", {{"1200,120|100||", {1850}}});
}

TEST(InsertionModes, AtDistances) {
    Check(kAxes + kWall + kWindows, {{":click 32825|1200,50|5000,50||", {1050, 4950}},
                                     {":click 32825|:set 1066 0|:set 5524 2|5000,50||", {5250, 3750}},
                                     {"2000,50|:click 32825|500,50||", {2000}, "点取的位置不能插入门窗(洞)!"},
                                     {":click 32826|1500,50||", {2050}},
                                     {":click 32826|4000,50||", {3550}}});
    // A window higher than the wall is refused at the distance with the mode's own word.
    for (const char* mode : {"32825", "32826"}) {
        const Drawing d = Play(kAxes + kWall + kWindows + ":set 1065 2500|:click " + mode + "|1200,50||");
        EXPECT_THAT(d.Openings(), IsEmpty()) << mode;
        EXPECT_THAT(d.transcript, AllOf(HasSubstr("\n不能插入门窗!"), Not(HasSubstr("超出墙体")))) << mode;
    }
    // No distance keeps a tenth of a millimetre from an axis, and nothing from a pier.
    const std::string none = kAxes + kWall + kWindows + ":click ";
    EXPECT_THAT(Play(none + "32826|:set 1066 0|1500,50||").Openings(),
                ElementsAre(With("position", IsPoint(1750.1, 0))));
    EXPECT_THAT(Play(none + "32825|:set 1066 0|1500,50||").Openings(), ElementsAre(With("position", IsPoint(750, 0))));
}

TEST(InsertionModes, Divisions) {
    Check(kAxes + kWall + kWindows,
          {{":click 32821|3000,50|2||", {1750, 4250}, "个数(1~4)<1>"},
           {":click 32821|3000,50|5||", {}, "不能按指定的数目等分!"},
           {":click 32821|:set 1090 1600|3000,50|4||", {}, "不能插入指定个数的门窗(洞)!"},
           {":click 32821|3000,50|:esc|3000,50|||", {3000}},
           {":click 32821|:set 1090 1000|:set 5524 2|3000,50|2||", {1167, 2167, 3833, 4833}},
           {":click 32823|3000,50|2||", {1900, 3700}},
           {":click 32823|:set 1090 4000|3000,50||", {}, "轴线间距小于门窗总宽，不能插入门窗!"}});
}

TEST(InsertionModes, SeveralWallsGetOneCentredGroupEach) {
    // The corner takes 120 of the long wall, and the short one is too short.
    Check("-LAYER|M|DOTE||LINE|1000,-900|1000,900||TWALL|0,0|6000,0|6000,1000|||" + kWindows,
          {{":click 32821|Q|3000,120|6120,600|||", {2940}, "部分墙体不能插入指定个数门窗(洞)!"},
           {":click 32823|Q|3000,120|||", {3500}},
           {":click 32821|Q|Q|3000,50|||", {2940}}});
}

TEST(InsertionModes, FillTakesTheWidthOfThePier) {
    const Drawing d = Play(kWall + kWindows + "1350,50|5250,50|:click 32818|3000,50|300,50||");
    EXPECT_THAT(d.Openings(), ElementsAre(IsAt(1350, 0), IsAt(5250, 0),
                                          AllOf(IsAt(3300, 0), With("width", 2400), With("label", "C2415")),
                                          AllOf(IsAt(300, 0), With("width", 600))));
}

TEST(InsertionModes, ByAngleIgnoresStraightWalls) {
    const Drawing d = Play("TWALL|0,-900|6000,-900|||" + kArcWall + kWindows + ":click 32827|3000,-780|0,3120|60||");
    EXPECT_THAT(d.Openings(), ElementsAre(IsAt(1500, 1500 * std::sqrt(3))));
}

TEST(InsertionModes, UpperOpeningTakesTheLowerOnesWidth) {
    const Drawing d = Play(kWall + kWindows + "3000,50|:set 1090 600|:click 32822|:set 1065 300|3000,120||");
    ASSERT_THAT(d.Openings(), SizeIs(2));
    EXPECT_THAT(d.Openings()[1], AllOf(With("position", IsPoint(3000, 0, 2700)), With("width", 1500)));
}

TEST(InsertionModes, ARoundUpperHoleIsLabelledByItsDiameter) {
    const Drawing d = Play(kWall + kWindows +
                           ":set 1090 600|:set 1065 600|3000,50|"
                           ":click 32848|:choose 5632 #1|:click 32822|3000,120||");
    ASSERT_THAT(d.Openings(), SizeIs(2));
    EXPECT_THAT(d.Openings()[1], AllOf(With("height", 600), With("label", "DK0606")));
}

TEST(InsertionModes, TouchingOpeningsAreFilledAsOneSpan) {
    const Drawing d = Play(kWall +
                           "TOpening|:click 32817|2900,50|2000,50|:click 40189|:set 5524 3|"
                           "1000,-1500|4000,1500|||");
    EXPECT_THAT(Middles(d), ElementsAre(2900, 2000, 1850, 2450, 3050));
    EXPECT_THAT(d.Openings().back(), With("width", 600));
}

TEST(InsertionModes, ConflictingLabelIsChangedKeptOrDropped) {
    const Drawing d = Play(kWall + kWindows + ":set 1118 C1|800,50|:set 1090 900|2500,50|C2|3700,50|:esc|5000,50|||");
    EXPECT_THAT(d.Openings(),
                ElementsAre(With("label", "C1"), With("label", "C2"), AllOf(IsAt(5000, 0), With("label", "C1"))));
}

// The drawing's openings of a label are those it holds now: an erased C1 no longer binds a new one, nor offers its
// label, and once undo brings it back it does both again.
TEST(InsertionModes, TheLabelCheckAndListFollowErasesAndUndo) {
    const std::string placed = kWall + kWindows + ":set 1118 C1|800,50||ERASE|L||";
    const std::string narrowC1 = kWindows + ":set 1090 900|:items 1118|:set 1118 C1|2500,50|";
    const std::string conflict = "与图中已有同样编号的门窗参数不一致";

    const Drawing erased = Play(placed + narrowC1 + "||");
    EXPECT_THAT(erased.Openings(), ElementsAre(AllOf(IsAt(2500, 0), With("width", 900), With("label", "C1"))));
    EXPECT_THAT(erased.transcript, AllOf(Not(HasSubstr(conflict)), Not(HasSubstr("|C1"))));

    const Drawing undone = Play(placed + "U|" + narrowC1 + "C3|||");
    EXPECT_THAT(undone.Openings(), ElementsAre(With("label", "C1"), AllOf(With("width", 900), With("label", "C3"))));
    EXPECT_THAT(undone.transcript, AllOf(HasSubstr(conflict), HasSubstr("|C1")));
}

TEST(InsertionModes, ReferencePickReplaceDeleteAndUndo) {
    const std::string two = kWall + kWindows + "1000,50|:set 1090 900|4000,50|";
    const Drawing replaced = Play(two + ":click 32922|1000,120|:click 32824|4000,120|||");
    EXPECT_THAT(replaced.Openings(), AllOf(SizeIs(2), Each(With("width", 1500))));
    const std::string erase = two + "|TOpening|:click 40230|1000,120|||";
    EXPECT_THAT(Middles(Play(erase)), ElementsAre(4000));
    EXPECT_THAT(Middles(Play(erase + "U|")), ElementsAre(1000, 4000));
}

// A door replaced as a civil-defence door moves to that layer and its label layer; the delete mode erases doors and
// windows but spares a combined opening.
TEST(InsertionModes, ReplaceMovesCivilDefenceDoorsAndDeleteSparesCombinedOnes) {
    const std::string three =
        "TWALL|0,0|12000,0|||TOpening|:click 32887|:choose 31001 全部 组合门窗|"
        ":choose 31002 两侧带窗的门|:click 1|2000,50|:click 32842|:click 32817|6000,50|9000,50|"
        ":click 32824|:choose 5370 人防门|9000,120||";
    const Drawing replaced = Play(three + "|");
    EXPECT_THAT(replaced.Openings(),
                ElementsAre(With("kind", 8), AllOf(With("subKind", "普通门"), With("layer", "WINDOW")),
                            AllOf(With("subKind", "人防门"), With("layer", "DOOR_DEFENCE"),
                                  With("labelLayer", "DOOR_DEFENCE_TEXT"), With("label", "RFM0921"))));
    EXPECT_THAT(Play(three + ":click 40230|ALL|||").Openings(), ElementsAre(AllOf(With("kind", 8), IsAt(2000, 0))));
}

// Each mode says why it refuses what it is given, and places nothing for it.
TEST(InsertionModes, RefusalsNameTheirReason) {
    const std::string arcWindows = "TOpening|:click 32846|";
    const struct {
        std::string steps;
        const char* message;
        std::size_t openings;
    } cases[] = {
        {kWall + "TOpening|:click 32817|3000,50|:click 32843|:click 32922|3000,120|:esc|", "请重新点取同类门窗！", 1},
        {kWall + arcWindows + ":click 32817|3000,50|", "\n请点取弧墙!", 0},
        {kWall + arcWindows + ":click 32818|3000,50|", "\n门窗和墙不匹配!", 0},
        {kArcWall + "TOpening|:click 32843|:click 32818|0,2980|", "\n门窗和墙不匹配!", 0},
        {kWall + arcWindows + ":click 32829|3000,120|:esc|", "当前门窗类型是弧窗，请点取弧墙!", 0},
        {kWall + kWindows + "3000,50|:click 32818|3000,50|", "\n点取的位置不能插入!", 1},
    };
    for (const auto& one : cases) {
        const Drawing d = Play(one.steps + "|");
        EXPECT_THAT(d.transcript, HasSubstr(one.message)) << one.steps;
        EXPECT_THAT(d.Openings(), SizeIs(one.openings)) << one.steps;
    }
}

// Replaced holes that are to be deeper than their wall is thick are counted once for each selection.
TEST(InsertionModes, ReplacedDeepHolesAreCountedForEachSelection) {
    const Drawing d = Play(kWall +
                           "THoldOpening|:click 32817|2000,50|4000,50|:check 5533 off|:set 5370 300|:click 32824|"
                           "ALL||:set 5370 100|ALL||");
    EXPECT_THAT(d.transcript, HasSubstr("注意：共有2个位置的墙厚小于洞深，请重新设置参数！"));
    EXPECT_EQ(d.transcript.find("个位置的墙厚小于洞深"), d.transcript.rfind("个位置的墙厚小于洞深"));
    EXPECT_THAT(d.Openings(), ElementsAre(With("depth", 100), With("depth", 100)));
}

}  // namespace
