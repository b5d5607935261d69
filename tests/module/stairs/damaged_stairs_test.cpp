// Drawings whose stairs another program changed so that their stored values disagree: they open with the damaged
// message and without the stair, as other damaged objects do.
#include "stair_cases.h"
#include "support/places.h"
#include "support/script.h"

// A total one riser over the flights, as another program or a hand edit leaves it: the stair opens with its flights'
// total, and the opening says that an object was not read whole.
TEST(DamagedStairs, AStepNumberThatDisagreesWithTheFlightsIsTakenFromThem) {
    const struct {
        std::string command, type, stored, changed;
        int total;
    } cases[] = {
        // Two flights of 10.
        {"TRStair|0,0|:esc", "KYV_RECTSTAIR", "stepNum:i20,", "stepNum:i21,", 20},
        // Side and middle flights of 10 each.
        {"TDrawParallelStair|:click 1|0,0", "KYV_PARALLELSTAIR", "stepNum:i20,", "stepNum:i24,", 20},
        // Two flights of 9 round the corner of a rectangular stairwell.
        {"TDrawRectCornerStair|:click 1|0,0", "KYV_RECTCORNERSTAIR", "stepNum:i18,", "stepNum:i20,", 18},
    };
    for (const auto& c : cases) {
        const Desk desk;
        desk.Play(c.command + "|SAVEAS|:file stair.dxf");
        const std::string saved = ReadFile(desk.File("stair.dxf"));
        const std::size_t at = saved.find(c.stored);
        ASSERT_NE(at, std::string::npos) << c.type;
        std::string changed = saved;
        WriteFile(desk.File("changed.dxf"), changed.replace(at, c.stored.size(), c.changed));

        const Drawing before = desk.Play("", "stair.dxf");
        EXPECT_THAT(before.transcript, Not(HasSubstr("已损坏"))) << c.type;
        const Drawing d = desk.Play("", "changed.dxf");
        // The opening names the object and the field.
        EXPECT_THAT(d.transcript, HasSubstr(c.type + " 对象中 stepNum 的值已损坏，已改用默认值。")) << c.type;
        EXPECT_THAT(d.OfType(c.type), ElementsAre(With("steps", c.total))) << c.type;
        EXPECT_EQ(d.OfType(c.type)[0]["stairHeight"], before.OfType(c.type)[0]["stairHeight"]) << c.type;
    }
}

// A count that no dialog gives, in a stair of each shape (a negative one, or a rise of 9 before its digits and so
// hundreds of risers): the stair opens with the field at its default, is named at opening, and is drawn: exploded, it
// leaves its pieces.
TEST(DamagedStairs, ACountOutOfRangeOpensAtItsDefaultAndIsDrawn) {
    const struct {
        std::string command, type, stored, changed, field;
    } cases[] = {
        {"TLStair|0,0|:esc", "KYV_LINESTAIR", "stepNum:i20,", "stepNum:i0,", "stepNum"},
        {"TRStair|0,0|:esc", "KYV_RECTSTAIR", "firstSteps:i10,", "firstSteps:i-1,", "firstSteps"},
        {"TDrawParallelStair|:click 1|0,0", "KYV_PARALLELSTAIR", "sideSteps:i10,", "sideSteps:i2147483647,",
         "sideSteps"},
        {"TDrawRectCornerStair|:click 1|0,0", "KYV_RECTCORNERSTAIR", "flightSteps:[i9,", "flightSteps:[i1000,",
         "flightSteps"},
        {"TDrawCrossStair|:click 1|0,0", "KYV_CROSSSTAIR", "stepNum:i", "stepNum:i-", "stepNum"},
        {"TMultiStair|0,0|5130,0|:esc", "KYV_MULTISTAIR", "stairHeight:r", "stairHeight:r9", "stairHeight"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const Desk desk;
        const Drawing made = desk.Play(c.command + "|SAVEAS|:file stair.dxf");
        ASSERT_THAT(made.OfType(c.type), SizeIs(1));
        const std::string saved = ReadFile(desk.File("stair.dxf"));
        const std::size_t at = saved.find(c.stored);
        ASSERT_NE(at, std::string::npos);
        std::string changed = saved;
        WriteFile(desk.File("changed.dxf"), changed.replace(at, c.stored.size(), c.changed));

        const Drawing d = desk.Play("", "changed.dxf");
        EXPECT_THAT(d.transcript, HasSubstr(c.type + " 对象中 " + c.field + " 的值已损坏，已改用默认值。"));
        ASSERT_THAT(d.OfType(c.type), SizeIs(1));
        EXPECT_EQ(d.OfType(c.type)[0]["steps"], made.OfType(c.type)[0]["steps"]);
        const Drawing exploded = desk.Play("EXPLODE|ALL||", "changed.dxf");
        EXPECT_THAT(exploded.OfType(c.type), IsEmpty());
        EXPECT_THAT(exploded.entities, Not(IsEmpty()));
    }
}

// A width or depth below zero, which no dialog gives, in a stair of each kind: the opening names the field and sets it
// to its default, and the stair is drawn: exploded, it leaves its pieces.
TEST(DamagedStairs, ASizeBelowZeroOpensAtItsDefaultAndIsDrawn) {
    const struct {
        std::string command, type, field;
    } cases[] = {
        {"TRStair|0,0|:esc", "KYV_RECTSTAIR", "stairwellWidth"},
        {"TRStair|0,0|:esc", "KYV_RECTSTAIR", "flightWidth"},
        {"TRStair|0,0|:esc", "KYV_RECTSTAIR", "railWidth"},
        {"TLStair|0,0|:esc", "KYV_LINESTAIR", "flightWidth"},
        {"TLStair|0,0|:esc", "KYV_LINESTAIR", "stepWidth"},
        {"TDrawCrossStair|:click 1|0,0", "KYV_CROSSSTAIR", "stairwellWidth"},
        {"TDrawParallelStair|:click 1|0,0", "KYV_PARALLELSTAIR", "sideWidth"},
        {"TDrawAutoStair|:click 1|0,0", "KYV_AUTOSTAIR", "escalatorWidth"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type + " " + c.field);
        const Desk desk;
        const Drawing made = desk.Play(c.command + "|SAVEAS|:file stair.dxf");
        ASSERT_THAT(made.OfType(c.type), SizeIs(1));
        const std::string saved = ReadFile(desk.File("stair.dxf"));
        const std::string stored = c.field + ":r";
        std::size_t at = saved.find("," + stored);
        if (at == std::string::npos) at = saved.find("{" + stored);
        ASSERT_NE(at, std::string::npos);
        std::string changed = saved;
        WriteFile(desk.File("changed.dxf"), changed.insert(at + 1 + stored.size(), "-"));

        const Drawing d = desk.Play("", "changed.dxf");
        EXPECT_THAT(d.transcript, HasSubstr(c.type + " 对象中 " + c.field + " 的值已损坏，已改用默认值。"));
        ASSERT_THAT(d.OfType(c.type), SizeIs(1));
        EXPECT_GT(d.OfType(c.type)[0][c.field].Number(), 0);
        const Drawing exploded = desk.Play("EXPLODE|ALL||", "changed.dxf");
        EXPECT_THAT(exploded.OfType(c.type), IsEmpty());
        EXPECT_THAT(exploded.entities, Not(IsEmpty()));
    }
}

// The double flight of a hand-damaged stairwell opens in its editor with the default stairwell.
TEST(DamagedStairs, ADoubleFlightWithANegativeStairwellReopensInItsEditor) {
    const Desk desk;
    desk.Play("TRStair|0,0|:esc|SAVEAS|:file stair.dxf");
    std::string saved = ReadFile(desk.File("stair.dxf"));
    const std::size_t at = saved.find("stairwellWidth:r");
    ASSERT_NE(at, std::string::npos);
    WriteFile(desk.File("changed.dxf"), saved.insert(at + 16, "-"));
    const Drawing d = desk.Play(":edit 1080,300|:get 6033|:click 2", "changed.dxf");
    EXPECT_THAT(d.transcript, HasSubstr("KYV_RECTSTAIR 对象中 stairwellWidth 的值已损坏，已改用默认值。"));
    EXPECT_THAT(Gotten(d.transcript), ElementsAre("[6033] 2560"));
}
