/*
 * Plays each command's bare name in a freshly opened drawing and expects the drawing's dump and a
 * list of system variables to be the same afterwards. One helper does this for three drawings,
 * each given as the bench method that opens it. Opening anew for each command keeps a change made
 * by one from showing up under the next.
 */
#include <gmock/gmock.h>

#include "host/editor/sysvars.h"
#include "program/bench.h"

namespace {

constexpr wchar_t kVariableNames[] =
    L"APERTURE AUPREC BLIPMODE CHAMFERA CHAMFERB CLAYER CMDECHO DYNMODE ELEVATION FILLETRAD HPANG HPNAME HPSCALE "
    L"INSBASE INSUNITS LTSCALE LUPREC OFFSETDIST ORTHOMODE OSMODE PICKBOX SHORTCUTMENU TEXTSIZE TEXTSTYLE WORLDUCS";

std::map<CString, CString> Variables() {
    std::map<CString, CString> values;
    for (const CString& name : CString(kVariableNames).Split(L' '))
        values[name] << SysVarInt(name) << SysVarReal(name) << SysVarText(name) << SysVarPoint(name).x;
    return values;
}

void ExpectEscapeChangesNothing(Bench& bench, void (Bench::*open)()) {
    const std::vector<CString> names = CommandNames();
    // With an empty list of names the loop below would pass without trying anything.
    ASSERT_THAT(names, testing::Contains(L"TWALL"));
    for (const CString& name : names) {
        SCOPED_TRACE(name.Utf8());
        (bench.*open)();
        // Both snapshots follow the opening, so what opening itself changes does not count.
        const std::string drawing = CurrentDump();
        const auto variables = Variables();
        bench.Play(name);
        EXPECT_EQ(FirstDifference(drawing, CurrentDump()), "");
        for (const auto& [variable, value] : Variables())
            EXPECT_EQ(value.Utf8(), variables.at(variable).Utf8()) << variable.Utf8();
    }
}

TEST(EveryCommand, LeftWithEscOnAnEmptyDrawingChangesNothing) {
    RunOnBench([](Bench& bench) { ExpectEscapeChangesNothing(bench, &Bench::OpenEmptyDrawing); });
}

TEST(EveryCommand, LeftWithEscOnAPlanChangesNothing) {
    RunOnBench([](Bench& bench) {
        // The helper opens the plan again for each command; this opening only serves to check that
        // the plan holds these kinds of objects.
        bench.OpenPlan();
        for (const char* type :
             {"KYV_WALL", "KYV_CURTAIN_WALL", "KYV_OPENING", "KYV_SPACE", "LWPOLYLINE", "CIRCLE", "KYV_COLUMN"})
            EXPECT_THAT(CurrentDump(), testing::HasSubstr(type));
        ExpectEscapeChangesNothing(bench, &Bench::OpenPlan);
    });
}

TEST(EveryCommand, LeftWithEscOnTheApartmentChangesNothing) {
    RunOnBench([](Bench& bench) { ExpectEscapeChangesNothing(bench, &Bench::OpenApartment); });
}

}  // namespace
