/*
 * Plays TAscent sessions and checks the ramps they leave, together with the prompts, message boxes
 * and field values in the transcript. The command's dialog stays open while ramps are placed one
 * after another, so a script may mix field changes with points; the editor, opened by :edit on a
 * placed ramp, changes it only on OK. Field numbers are the same in both.
 */
#include <numbers>

#include "support/script.h"

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

Entities Ramps(const std::string& lines) {
    return Play(lines).OfType("KYV_ASCENT");
}

}  // namespace

// The first ramp is placed before any field changes and must keep the starting values; the second
// takes the new ones, with the top level of 600 as its z.
TEST(Ramps, EachRampTakesTheDialogsValuesAndAChangeRestartsTheOneUnderThePointer) {
    const Drawing d = Play(
        "TAscent|0,0|:set 5040 3000|:set 5043 -400|:check 5035 off|:set 5039 600|5000,0|:close|"
        "TAscent|:get 5040|:get 5039|:close");
    EXPECT_THAT(d.OfType("KYV_ASCENT"),
                ElementsAre(AllOf(With("location", IsPoint(0, 0, 0)), With("length", 2100), With("ident", 300),
                                  With("slant", 1), With("width", 3000), With("height", 450), With("layer", "STAIR")),
                            AllOf(With("location", IsPoint(5000, 0, 600)), With("length", 3000), With("ident", -400),
                                  With("slant", 0))));
    // The next ramp command starts with the values left in the dialog.
    EXPECT_THAT(Gotten(d.transcript), ElementsAre("[5040] 3000", "[5039] 600"));
    // Closing the dialog erased the ramp that was following the pointer and ended the command.
    EXPECT_THAT(d.transcript, testing::Not(HasSubstr("命令: TAscent\n命令: TAscent")));
}

TEST(Ramps, AValueThatMakesNoRampIsRefusedAndTheOldOneComesBack) {
    const struct {
        std::string set;
        std::string message;
        std::string kept;
    } cases[] = {
        {":set 5040 0|:get 5040", "输入的坡道长度不正确，请正确填写", "[5040] 2100"},
        {":set 5042 -10|:get 5042", "输入的坡道宽度不正确，请正确填写", "[5042] 3000"},
        {":set 5041 abc|:get 5041", "输入的坡道高度不正确，请正确填写", "[5041] 450"},
        {":set 5041 1e308|:get 5041", "数值太大！", "[5041] 450"},
        {":set 5041 inf|:get 5041", "数值太大！", "[5041] 450"},
        {":set 5040 1e308|:get 5040", "数值太大！", "[5040] 2100"},
        {":set 5039 -2e6|:get 5039", "输入的坡顶标高不正确，请正确填写", "[5039] 0"},
    };
    // Each script still places a ramp after the refusal, which shows that the command goes on; its
    // z of 0 shows that the refused level of -2e6 was not used.
    for (const auto& c : cases) {
        const Drawing d = Play("TAscent|" + c.set + "|0,0|:close");
        EXPECT_THAT(d.transcript, AllOf(HasSubstr("[box] " + c.message), HasSubstr(c.kept))) << c.set;
        EXPECT_THAT(d.OfType("KYV_ASCENT"), ElementsAre(With("location", IsPoint(0, 0, 0)))) << c.set;
    }
}

TEST(Ramps, ANewRampRunsAlongTheUcsXAxis) {
    // The drawing holds the rotation in radians, so 30 degrees is pi / 6.
    EXPECT_THAT(Ramps("UCS|Z|30|TAscent|0,0|:close"), ElementsAre(With("rotation", std::numbers::pi / 6)));
}

TEST(Ramps, TheEditorTakesWhatItsFieldsHoldAndCancelKeepsTheRamp) {
    const std::string ramp = "TAscent|0,0|:close|";
    // A side slope of 0 is a valid size, unlike a length of 0, and ticking 5044 makes only the
    // first side flush.
    EXPECT_THAT(Ramps(ramp + ":edit 1000,500|:set 5040 4000|:set 5043 0|:check 5044 on|:click 1"),
                ElementsAre(AllOf(
                    With("length", 4000), With("ident", 0),
                    With("aligned", testing::Truly([](const Json& sides) { return sides[0] == 1 && sides[1] == 0; })),
                    With("location", IsPoint(0, 0, 0)))));
    EXPECT_THAT(Ramps(ramp + ":edit 1000,500|:set 5040 4000|:click 2"), ElementsAre(With("length", 2100)));
    // A length of 0 would leave a ramp that draws nothing: OK refuses it and the dialog stays open.
    const Drawing refused = Play(ramp + ":edit 1000,500|:set 5040 0|:click 1|:get 5040|:click 2");
    // Box and old value are matched as one text, so the field must be restored directly after the
    // message, before Cancel closes the dialog.
    EXPECT_THAT(refused.transcript, HasSubstr("[box] 输入的坡道长度不正确，请正确填写\n[5040] 2100"));
    EXPECT_THAT(refused.OfType("KYV_ASCENT"), ElementsAre(With("length", 2100)));
}

TEST(Ramps, OnlyAFieldLeftWithANewTextRestartsTheRampUnderThePointer) {
    // The length is typed as it stood: the ramp under the pointer goes on; the new side slope restarts it.
    const Drawing d = Play("TAscent|:set 5040 2100|:set 5043 -400|0,0|:close");
    EXPECT_THAT(d.transcript, HasSubstr("点取位置<退出>: *取消*\n点取位置<退出>: 0,0"));
    // The check above would also match after two restarts, as it sees only the last cancelled
    // prompt; this one rules out a second.
    EXPECT_THAT(d.transcript, testing::Not(HasSubstr("*取消*\n点取位置<退出>: *取消*\n点取位置<退出>: 0,0")));
}

TEST(Ramps, TheEditorShowsTheRampsSizesToTheDrawingsPrecision) {
    // LUPREC is set before the editor opens, and whole numbers and 0 get their two decimals too.
    const Drawing d =
        Play("LUPREC|2|TAscent|:set 5043 -400|0,0|:close|:edit 1000,500|:get 5040|:get 5043|:get 5039|:click 2");
    EXPECT_THAT(Gotten(d.transcript), ElementsAre("[5040] 2100.00", "[5043] -400.00", "[5039] 0.00"));
}
