// A command that opens objects for write but leaves them as they were records no step: U takes back the one before.
#include <gmock/gmock.h>

#include "program/bench.h"
#include "support/json.h"

namespace {

std::vector<Json> Openings() {
    const Json drawing = Json::Parse(CurrentDump());
    std::vector<Json> openings;
    for (const Json& entity : drawing.Items())
        if (entity["type"] == "KYV_OPENING") openings.push_back(entity);
    return openings;
}

TEST(UnchangedUndo, AWidthChangeThatChangedNothingLeavesNoStep) {
    struct Case {
        const char* what;
        const wchar_t* width;
        std::size_t openingsAfterU;
    };
    // The window is 1500 wide at 1500 on a wall of 9000: 3100 would run past the wall's start.
    const Case cases[] = {{"refused", L"3100", 0}, {"kept with Enter", L"", 0}, {"changed", L"1200", 1}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        RunOnBench([&](Bench& bench) {
            bench.Play(L"TWALL|0,0|9000,0||:esc|TOpening|:click 32843|:set 1090 1500|:click 32817|1500,50||:esc");
            ASSERT_EQ(Openings().size(), 1u);
            bench.Play(CString(L"TChOpWidth|ALL||") + test.width + L"|U");
            const std::vector<Json> openings = Openings();
            ASSERT_EQ(openings.size(), test.openingsAfterU);
            if (!openings.empty()) {
                EXPECT_EQ(openings[0]["width"], 1500);
            }
        });
    }
}

}  // namespace
