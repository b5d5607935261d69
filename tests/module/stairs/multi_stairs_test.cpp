#include "stair_cases.h"
#include "support/script.h"

namespace {

testing::Matcher<const Json&> PathIs(const std::string& nodes) {
    return With("path", Json::Parse(nodes));
}

// A flight of 11 risers, a landing of 1200 at the turn and a flight down beyond it that takes the other 9.
const std::string kWithLanding = "TMultiStair|0,0|2700,0|3900,0||3900,-3360|";

}  // namespace

TEST(MultiStairs, ADraggedPathEndsByItselfOnceEveryStepIsLaid) {
    const std::vector<Drawing> played = PlayFresh({kWithLanding + ":esc", "TMultiStair|0,0|5130,0|:esc",
                                                   "TMultiStair|0,0|:move 2000,0|:set 5030 10|2430,0|:esc"});
    const Drawing& d = played[0];
    EXPECT_THAT(d.OfType("KYV_MULTISTAIR"),
                ElementsAre(AllOf(PathIs("[[0,0,0],[2700,0,0],[3900,0,0],[3900,-3360,0]]"),
                                  With("segments", Json::Parse("[0,1,0]")), With("steps", 20), With("baseSide", 0),
                                  With("layer", "STAIR"), With("textStyle", "_KYV_STAIR"))));
    // The next start point was asked, and the Esc there ended the command.
    EXPECT_THAT(d.transcript, HasSubstr("起点<退出>:*取消*\n命令:"));
    // One straight flight long enough for all steps finishes the stair at once.
    EXPECT_THAT(played[1].OfType("KYV_MULTISTAIR"), ElementsAre(PathIs("[[0,0,0],[5130,0,0]]")));
    // Steps changed in the dialog while the first flight is drawn are the steps that finish the stair.
    EXPECT_THAT(played[2].OfType("KYV_MULTISTAIR"),
                ElementsAre(AllOf(PathIs("[[0,0,0],[2430,0,0]]"), With("steps", 10))));
}

TEST(MultiStairs, KeywordsTurnTheSegmentUndoItAndSwitchTheSide) {
    // "T" on a flight makes the moving segment a landing; "U" takes back the last fixed point.
    const std::vector<Drawing> played =
        PlayFresh({"TMultiStair|0,0|2700,0|U|1350,0|T|2550,0|T|2550,-4710|:esc",
                   "TMultiStair|0,0|Q|:move 5130,0|Q|5130,1200|:get 5115|:esc",
                   "TMultiStair|0,0|2700,0|Q|:get 5115|:esc", "TMultiStair|0,0|2700,0||"});
    EXPECT_THAT(played[0].OfType("KYV_MULTISTAIR"),
                ElementsAre(AllOf(PathIs("[[0,0,0],[1350,0,0],[2550,0,0],[2550,-4710,0]]"),
                                  With("segments", Json::Parse("[0,1,0]")))));
    // "Q" moves the path to the stair's other side, by its width; before the path has a length there is none.
    const Drawing& switched = played[1];
    EXPECT_THAT(switched.OfType("KYV_MULTISTAIR"),
                ElementsAre(AllOf(With("baseSide", 1), PathIs("[[0,1200,0],[5130,1200,0]]"))));
    EXPECT_THAT(switched.transcript, AllOf(HasSubstr("当前无法切换!"), HasSubstr("[5115] on")));
    // Later the fixed path is offset, whether the pointer has moved since the last point or not.
    const Drawing& atOnce = played[2];
    EXPECT_THAT(atOnce.transcript, AllOf(Not(HasSubstr("当前无法切换!")), HasSubstr("[5115] on")));
    // Enter in a flight ends the command without the stair in hand.
    EXPECT_THAT(played[3].OfType("KYV_MULTISTAIR"), IsEmpty());
}

TEST(MultiStairs, PickedPolylinesNeedAnOddNumberOfSegments) {
    // A closed polyline is not taken by the selection.
    const Drawing d = Play(
        "PLINE|0,-5000|2700,-5000|3900,-5000|3900,-7700||PLINE|0,0|2700,0|3900,0||"
        "PLINE|0,-10000|2700,-10000|3900,-10000|3900,-12700|C|TMultiStair|:click "
        "5118|2000,-5000|1000,0|2000,-10000||:esc");
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("路径不正确:路径要求奇数分段!"), HasSubstr("找到 0 个，总计 2 个")));
    EXPECT_THAT(d.OfType("KYV_MULTISTAIR"),
                ElementsAre(PathIs("[[0,-5000,0],[2700,-5000,0],[3900,-5000,0],[3900,-7700,0]]")));
}

TEST(MultiStairs, TheEditorKeepsEveryFieldOnOkAndTakesAChange) {
    const std::string made = "TMultiStair|:check 5057 on|:set 5027 1500|0,0|5130,0|:esc|";
    const auto [madeOnly, same, others] =
        PlayMadeThen(made, ":edit 1080,-500|:click 1",
                     {":edit 1080,-500|:set 6032 1000|:set 5037 100|:click 1",
                      ":edit 1080,-500|:click 5189|0|:click 5189|0,0|1800,0|:click 1"});
    const Entities before = madeOnly.OfType("KYV_MULTISTAIR");
    ASSERT_THAT(before,
                ElementsAre(AllOf(With("width", 1500), With("flags", testing::Truly([](const Json& flags) {
                                                                return (static_cast<int>(flags.Number()) & 0x20) != 0;
                                                            })))));
    EXPECT_THAT(same.OfType("KYV_MULTISTAIR"), ElementsAre(before[0]));
    EXPECT_THAT(others[0].OfType("KYV_MULTISTAIR"),
                ElementsAre(AllOf(With("railHeight", 1000), With("railToSide", 100), With("width", 1500))));
    // The width button: a distance of nothing is ignored without a message, a distance taken.
    EXPECT_THAT(others[1].transcript, Not(HasSubstr("[box]")));
    EXPECT_THAT(others[1].OfType("KYV_MULTISTAIR"), ElementsAre(With("width", 1800)));
}

TEST(MultiStairs, TheStairKeepsAtMost255Risers) {
    const Drawing d = Play("TMultiStair|:set 5030 300|:get 5030|:set 5030 255|:get 5030|:esc");
    EXPECT_THAT(d.transcript,
                AllOf(HasSubstr("[box] 踏步数太多!"), HasSubstr("[5030] 20\n"), HasSubstr("[5030] 255\n")));
}

// OK with nothing changed gives the stair back as it was: step heights of more decimals than the drawing shows, and a
// ramp's cut away from the middle of a step.
TEST(MultiStairs, TheEditorGivesAStairBackItsOwnStepsAndCut) {
    for (const std::string& made : {std::string("TMultiStair|:set 5030 17|0,0|6000,0|:esc|"),
                                    std::string("TMultiStair|:check 5090 on|:set 5231 750|0,0|6000,0|:esc|")}) {
        SCOPED_TRACE(made);
        const auto [before, after] = PlayMadeThen(made, ":edit 1080,-500|:click 1");
        const Entities stairs = before.OfType("KYV_MULTISTAIR");
        ASSERT_EQ(stairs.size(), 1U);
        EXPECT_THAT(after.OfType("KYV_MULTISTAIR"), ElementsAre(stairs[0]));
    }
}

// The step height and step number wait until their box is left: a number on its way is not taken, nor written over.
TEST(MultiStairs, TypedStepsAreTakenWhenTheBoxIsLeft) {
    const Drawing d = Play(
        "TMultiStair|:type 5029 17|:get 5029|:get 5030|:type 5029 175|:focus 5027|:get 5029|"
        ":get 5030|:type 5030 1|:get 5029|:esc");
    EXPECT_THAT(Gotten(d.transcript),
                ElementsAre("[5029] 17", "[5030] 20", "[5029] 176.47", "[5030] 17", "[5029] 176.47"));
    EXPECT_THAT(d.transcript, Not(HasSubstr("[box]")));
}

// The flight width and step width are the multi-flight stair's own: the straight flight keeps its own apart.
TEST(MultiStairs, TheWidthsAreTheKindsOwn) {
    const Drawing d = Play(
        "TLStair|:set 5027 1500|:set 5028 280|:esc|TMultiStair|:get 5027|:get 5028|:set 5027 1300|:set 5028 300|"
        ":esc|TLStair|:get 5027|:get 5028|:esc|TMultiStair|:get 5027|:get 5028|:esc");
    EXPECT_THAT(Gotten(d.transcript),
                ElementsAre("[5027] 1200", "[5028] 270", "[5027] 1500", "[5028] 280", "[5027] 1300", "[5028] 300"));
}

// A refused step number or cut step shows its message and its previous value. Beside the drawing the next field
// still takes what is typed into it; in the editor a refused step number takes the focus back.
TEST(MultiStairs, ARefusedStepLeavesTheFocusWhereItWentExceptInTheEditor) {
    const auto refuse = [](const std::string& railHeight) {
        return ":type 5359 0|:set 5027 1500|:type 5030 1|:set 6032 " + railHeight +
               "|:get 5359|:get 5030|:get 5027|:get 6032|";
    };
    const Drawing d =
        Play("TMultiStair|" + refuse("1000") + "0,0|6000,0|:esc|:edit 1080,-500|" + refuse("1100") + ":click 2");
    EXPECT_THAT(Gotten(d.transcript), ElementsAre("[5359] 5", "[5030] 20", "[5027] 1500", "[6032] 1000", "[5359] 5",
                                                  "[5030] 20", "[5027] 1500", "[6032] 1000"));
    EXPECT_THAT(d.transcript, HasSubstr("[box] 剖切步数不正确!"));
}

// A stair height below two steps, typed or chosen from the list, is refused once the list is left, and the height
// taken before shows again.
TEST(MultiStairs, AStairHeightBelowTwoStepsIsRefusedWhenTheListIsLeft) {
    const Drawing d = Play(
        "TMultiStair|:type 5423 200|:get 5030|:focus 5027|:get 5423|:set 5029 1500|:choose 5423 2400|:get 5030|"
        ":focus 5027|:get 5423|:esc");
    EXPECT_THAT(Gotten(d.transcript), ElementsAre("[5030] 20", "[5423] 3000", "[5030] 2", "[5423] 3000"));
    // One message for each height, the chosen one's only once the list is left.
    const auto boxes = [](const std::string& text) {
        std::size_t count = 0;
        for (std::size_t at = text.find("[box] 梯段高度太小!"); at != std::string::npos;
             at = text.find("[box] 梯段高度太小!", at + 1))
            ++count;
        return count;
    };
    EXPECT_EQ(boxes(d.transcript.substr(0, d.transcript.find("[5030] 2\n"))), 1U);
    EXPECT_EQ(boxes(d.transcript), 2U);
}
