// The stairs made from their values, in a metre drawing and a millimetre one: each kind edited with OK stays as it was,
// and a file saved with them, after a copy, a move and an undo, reopens with every stair whole and the same.
#include "stair_cases.h"
#include "support/metre_drawing.h"
#include "support/script.h"

namespace {

struct Kind {
    const char* type;
    std::string made;  // at x = 0
    double pickX;      // on the stair, in millimetres
    double pickY;
    int field = 5029;  // one that its dialog shows: the step height, the escalator's width
};

const Kind kKinds[] = {
    {"KYV_PARALLELSTAIR", "TDrawParallelStair|:set 5030 21|:click 1", 540, -1900},
    {"KYV_CORNERSTAIR", "TDrawCornerStair|:click 1", 540, 0},
    {"KYV_DOUBLEMULSTAIR", "TDrawDoubleMulStair|:click 1", 540, 0},
    {"KYV_CROSSSTAIR", "TDrawCrossStair|:set 5030 22|:click 1", 600, -3000},
    {"KYV_SCISSORSSTAIR", "TDrawScissorsStair|:click 1", 540, 2300},
    {"KYV_RECTCORNERSTAIR", "TDrawRectCornerStair|:click 1", 1800, 0},
    {"KYV_AUTOSTAIR", "TDrawAutoStair|:click 1", 6000, 0, 5390},
};

std::string At(double x, double y, double unit) {
    return Format(L"%g,%g", x * unit, y * unit).Utf8();
}

void ExpectKeptAndReopened(const Desk& desk, const std::string& drawing, double unit) {
    // Each kind 20 m to the right of the one before.
    std::string made, edited;
    for (std::size_t i = 0; i < std::size(kKinds); ++i) {
        const double x = 20000.0 * i;
        made += kKinds[i].made + "|" + At(x, 0, unit) + "|";
        edited += ":edit " + At(x + kKinds[i].pickX, kKinds[i].pickY, unit) + "|:get " +
                  std::to_string(kKinds[i].field) + "|:click 1|";
    }
    const Drawing before = desk.Play(made, drawing);
    const Drawing after = desk.Play(made + edited + ":dump edited.json", drawing);
    // Each double click opened its stair's dialog.
    ASSERT_THAT(Gotten(after.transcript), SizeIs(std::size(kKinds))) << after.transcript;
    for (const Kind& kind : kKinds) {
        ASSERT_THAT(before.OfType(kind.type), SizeIs(1)) << kind.type;
        EXPECT_THAT(after.OfType(kind.type), ElementsAre(before.OfType(kind.type)[0])) << kind.type;
    }
    // The scissors stair copied above, the crossing one moved down, the move taken back.
    const std::string scissors = At(80000 + 540, 2300, unit), cross = At(60000 + 600, -3000, unit);
    const Drawing saved = desk.Play(made + "COPY|" + scissors + "||0,0|" + At(0, 20000, unit) + "||MOVE|" + cross +
                                        "||0,0|" + At(0, -20000, unit) + "|U|SAVEAS|:file " + desk.File("saved.dxf"),
                                    drawing);
    const Drawing reopened = desk.Play("", "saved.dxf");
    EXPECT_THAT(saved.OfType("KYV_SCISSORSSTAIR"), SizeIs(2));
    EXPECT_THAT(saved.OfType("KYV_CROSSSTAIR"), ElementsAre(before.OfType("KYV_CROSSSTAIR")[0]));
    EXPECT_THAT(reopened.transcript, Not(HasSubstr("损坏")));
    for (const Kind& kind : kKinds)
        EXPECT_EQ(reopened.OfType(kind.type), saved.OfType(kind.type)) << kind.type;
}

}  // namespace

TEST(StairFiles, EachKindEditedSavedAndReopenedInMillimetresStaysTheSame) {
    const Desk desk;
    ExpectKeptAndReopened(desk, "", 1);
}

TEST(StairFiles, EachKindEditedSavedAndReopenedInMetresStaysTheSame) {
    const Desk desk;
    WriteMetreDrawing(desk, {.luprec = 3});
    ExpectKeptAndReopened(desk, "metres.dxf", 0.001);
}
