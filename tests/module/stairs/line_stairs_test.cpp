/*
 * Plays scripts of commands, dialog actions and picked points through the straight flight's dialog
 * and its editor, then checks the transcript and the entities left in the drawing. The first tests
 * cover placing flights in a loop and how height, step count, step height, step width and length
 * drive one another. The next ones cover refused values, half-typed values, widths asked on the
 * command line and closing the dialog. The last two reopen a placed flight with `:edit`, where
 * `:click 1` accepts the values and `:click 2` drops them.
 */
#include <numbers>

#include "stair_cases.h"
#include "support/script.h"

TEST(LineStairs, EachFlightTakesTheDialogsValuesAndOneEscEndsTheLoop) {
    // The dialog stays open between points, so a change reaches only the flights placed after it:
    // the first has 20 risers of 150, the second 10 of 300, and both climb 3000.
    const Drawing d = Play("TLStair|0,0|:set 5030 10|:check 5057 on|3000,0|:click 5033|:check 5031 off|6000,0|:esc");
    EXPECT_THAT(d.OfType("KYV_LINESTAIR"),
                ElementsAre(AllOf(IsAt(0, 0), With("steps", 20), With("stepHeight", 150), With("flightWidth", 1200),
                                  With("stepWidth", 270), With("flags2d", 3), With("flags3d", 1), With("leftBeam", 0),
                                  With("layer", "STAIR")),
                            AllOf(IsAt(3000, 0), With("steps", 10), With("stepHeight", 300), With("leftBeam", 1)),
                            AllOf(IsAt(6000, 0), With("flags2d", 1), With("flags3d", 0))));
    // The Esc that ended the loop took away the flight under the pointer, and no other Esc was left over.
    EXPECT_THAT(d.transcript, HasSubstr("点取位置<退出>: 6000,0\n点取位置<退出>: *取消*\n命令:"));
}

TEST(LineStairs, HeightsStepsAndLengthFollowEachOther) {
    // A run has one tread fewer than risers: 20 steps give 19 * 270 = 5130. A step height is
    // turned into a whole count first, so 170 gives 3000 / 170 = 17.6, hence 18 steps of 166.67
    // and a length of 17 * 270 = 4590. A typed length changes the tread instead: 2700 / 19 =
    // 142.11. With 5090 on, each riser has a tread (20 * 270 = 5400) and the length is held when
    // the count changes, so 10 steps make treads of 540.
    const std::vector<Shown> cases = {
        {"", {"[5162] 5130", "[5030] 20", "[5029] 150.00", "[5028] 270"}},
        {":set 5029 170", {"[5030] 18", "[5029] 166.67", "[5162] 4590"}},
        // A step height waits until its box is left.
        {":type 5029 17", {"[5030] 20", "[5029] 17\n"}},
        {":set 5029 2000", {"[5030] 2", "[5029] 1500.00"}},
        {":choose 5370 3300", {"[5030] 22", "[5029] 150.00", "[5162] 5670"}},
        {":set 5162 2700", {"[5028] 142.11", "[5030] 20"}},
        {":set 5030 10", {"[5029] 300.00", "[5162] 2430"}},
        // No more steps than the spin offers, however they are asked for.
        {":set 5030 99999", {"[5030] 10000", "[5029] 0.30", "[5162] 2699730"}},
        {":set 5029 0.0001", {"[5030] 10000", "[5029] 0.30"}},
        {":set 5370 2147483648", {"[box] 数值太大！", "[5030] 20", "[5029] 150.00"}},
        {":check 5090 on|:state 5091", {"[5162] 5400", "enabled"}},
        {":check 5090 on|:set 5030 10", {"[5028] 540", "[5162] 5400"}},
        {":state 5092", {"disabled"}},
    };
    ExpectShown("TLStair", ":get 5162|:get 5030|:get 5029|:get 5028|", ":esc", cases);
}

TEST(LineStairs, ARefusedValueIsShownAndTheOldOneComesBackWithNoNewFlight) {
    // Two refusals depend on other fields: a step height of 3500 leaves fewer than two steps in a
    // height of 3000, and a height of 250 is less than two steps of 150.
    const struct {
        // Ends with a `:get` of the same field, so that the value put back is printed for `kept`.
        std::string set;
        std::string message;
        std::string kept;
    } cases[] = {
        {":set 5027 0|:get 5027", "梯段宽度太小!", "[5027] 1200"},
        {":set 5027 1e308|:get 5027", "数值太大！", "[5027] 1200"},
        {":set 5028 -5|:get 5028", "踏步宽度太小!", "[5028] 270"},
        {":set 5162 0|:get 5162", "梯段长度太小!", "[5162] 5130"},
        {":set 5029 0|:get 5029", "踏步高度大于0!", "[5029] 150.00"},
        {":set 5029 3500|:get 5029", "新踏步高度将造成踏步数小于2，请重新输入或先增大梯段高度!", "[5029] 150.00"},
        {":set 5030 1|:get 5030", "踏步数必需大于1!", "[5030] 20"},
        {":set 5370 250|:get 5370", "梯段高度太小!", "[5370] 3000"},
    };
    // One start for all: each refusal leaves the values as they were, which every flight shows.
    std::string lines;
    for (const auto& c : cases)
        lines += "TLStair|" + c.set + "|0,0|:esc|";
    const Drawing d = Play(lines);
    const std::string echo = "命令: TLStair\n";
    size_t from = d.transcript.find(echo);
    for (const auto& c : cases) {
        // Fewer command echoes than cases would leave `from` at npos, and substr would throw;
        // stopping here names the case instead.
        ASSERT_NE(from, std::string::npos) << c.set;
        // Searches past the current echo, which would otherwise be found again; the last case
        // finds none and takes the rest of the transcript.
        const size_t next = d.transcript.find(echo, from + echo.size());
        const std::string part = d.transcript.substr(from, next == std::string::npos ? std::string::npos : next - from);
        from = next;
        EXPECT_THAT(part, AllOf(HasSubstr("[box] " + c.message), HasSubstr(c.kept))) << c.set;
        // The refusal cancelled no drag, not even while it was typed: the one cancel is the Esc that ends the loop.
        EXPECT_THAT(part, Not(HasSubstr("*取消*\n点取位置<退出>: 0,0"))) << c.set;
        // The first and the last match being the same place means that the part holds no second
        // cancel.
        EXPECT_EQ(part.find("*取消*"), part.rfind("*取消*")) << c.set;
    }
    EXPECT_THAT(d.OfType("KYV_LINESTAIR"),
                AllOf(SizeIs(std::size(cases)),
                      Each(AllOf(IsAt(0, 0), With("flightWidth", 1200), With("steps", 20), With("stepWidth", 270)))));
}

TEST(LineStairs, TypingTheStepNumberUpdatesTheHeightAtOnceAndTheStairKeepsItsHeight) {
    // The step height is taken when its box is left, and a "1" on the way to a larger count is not refused.
    const Drawing d = Play("TLStair|:type 5029 200|:get 5030|:type 5030 1|:get 5029|:type 5030 18|:get 5029|0,0|:esc");
    // Moving on to the step number leaves the step height's box, so 200 is taken only then; the
    // lone 1 leaves it showing 200.00, and 18 turns it into 3000 / 18 = 166.67.
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("[5030] 20\n"), HasSubstr("[5029] 200.00\n"),
                                    HasSubstr("[5029] 166.67\n"), Not(HasSubstr("[box]"))));
    // Shown rounded, kept exact: 18 risers make 3000, not 3000.06.
    EXPECT_THAT(d.OfType("KYV_LINESTAIR"),
                ElementsAre(AllOf(With("steps", 18), With("stepHeight", 3000.0 / 18), With("stairHeight", 3000))));
}

TEST(LineStairs, TheWidthButtonAsksOnTheCommandLineAndCancellingKeepsTheWidth) {
    // A point follows each answer, so the three flights show the width after a value taken, a
    // cancel and a refusal. The Esc in the middle may end only the width question, or the flight
    // at 3000,0 would be lost.
    const Drawing d = Play("TLStair|:click 5047|1500|0,0|:click 5047|:esc|3000,0|:click 5047|-20|5000,0|:esc");
    EXPECT_THAT(d.transcript, HasSubstr(" 请输入梯段宽度<取消>：1500"));
    EXPECT_THAT(d.OfType("KYV_LINESTAIR"), ElementsAre(AllOf(IsAt(0, 0), With("flightWidth", 1500)),
                                                       AllOf(IsAt(3000, 0), With("flightWidth", 1500)),
                                                       AllOf(IsAt(5000, 0), With("flightWidth", 1500))));
    // A picked width goes through the field's rule.
    EXPECT_THAT(d.transcript, HasSubstr("[box] 梯段宽度太小!"));
}

TEST(LineStairs, ClosingTheDialogEndsTheCommandAndRemovesTheDraggedFlight) {
    // The LINE after the close is drawn only if the stair command no longer takes the input.
    const Drawing d = Play("TLStair|0,0|:close|LINE|0,0|100,0||");
    EXPECT_THAT(d.OfType("KYV_LINESTAIR"), ElementsAre(IsAt(0, 0)));
    EXPECT_THAT(d.OfType("LINE"), SizeIs(1));
}

TEST(LineStairs, TheEditorKeepsEveryFieldOnOkAndTheRotationWhateverTheAnswer) {
    // The turned UCS gives the flight its rotation of 30 degrees, and the return to the world UCS
    // lets the pick be given in world coordinates: 3464,2000 lies 4000 along the flight, within
    // its run of 15 * 270 = 4050.
    const std::string made = "UCS|Z|30|TLStair|:check 5058 on|:click 5134|:set 5030 16|0,0|:esc|UCS|W|";
    const auto [madeOnly, same, others] =
        PlayMadeThen(made, ":edit 3464,2000|:get 5030|:get 5038|:click 1",
                     {":edit 3464,2000|:set 5027 1500|:set 5038 600|:set 5029 200|:click 1",
                      ":edit 3464,2000|:set 5027 1500|:click 2"});
    const Entities before = madeOnly.OfType("KYV_LINESTAIR");
    ASSERT_THAT(before, ElementsAre(AllOf(With("rotation", std::numbers::pi / 6), With("steps", 16),
                                          With("rightBeam", 1), With("flags2d", 4))));
    EXPECT_THAT(same.transcript, AllOf(HasSubstr("[5030] 16"), Not(HasSubstr("命令: \n点取位置"))));
    ASSERT_THAT(same.OfType("KYV_LINESTAIR"), SizeIs(1));
    // Compares the whole dump, handle included, so a change in a field that no matcher here names
    // fails too.
    EXPECT_EQ(same.OfType("KYV_LINESTAIR")[0], before[0]);

    // The step count follows from the new step height: 3000 / 200 = 15 in place of 16.
    EXPECT_THAT(others[0].OfType("KYV_LINESTAIR"),
                ElementsAre(AllOf(With("flightWidth", 1500), With("elevation", 600), With("steps", 15),
                                  With("stepHeight", 200), With("rotation", std::numbers::pi / 6), IsAt(0, 0))));
    // Leaving by `:click 2` drops the typed 1500.
    EXPECT_THAT(others[1].OfType("KYV_LINESTAIR"),
                ElementsAre(AllOf(With("flightWidth", 1200), With("rotation", std::numbers::pi / 6))));
}

TEST(LineStairs, TheEditorsWidthButtonAsksAPositiveWidthOnTheCommandLine) {
    // Here a zero is answered on the command line and the question comes again, with no dialog
    // left in between. The empty answer to the second question keeps the width offered in the
    // brackets, by then 1500.
    const Drawing d = Play("TLStair|0,0|:esc|:edit 540,0|:click 5047|0|1500|:click 5047||:click 1");
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("梯段宽度<1200>:0\n值必须为正且非零。\n梯段宽度<1200>:1500"),
                                    HasSubstr("梯段宽度<1500>:")));
    EXPECT_THAT(d.OfType("KYV_LINESTAIR"), ElementsAre(With("flightWidth", 1500)));
}
