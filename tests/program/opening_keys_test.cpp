// Shift and Ctrl pressed at the drawing while an opening is dragged along a wall. A script's :key reaches only the
// dialogs, so the keys go into the input queue as the drawing passes them on.
#include <gmock/gmock.h>

#include "host/editor/input.h"
#include "program/bench.h"
#include "support/json.h"

namespace {

// Plays the lines; "<shift>" and "<ctrl>" press that key just before the line that follows.
void PlayWithKeys(Bench& bench, const std::vector<CString>& lines) {
    std::size_t next = 0;
    bench.Play([&]() -> std::optional<CString> {
        for (; next < lines.size(); ++next) {
            if (lines[next] == L"<shift>")
                FeedKey(kKeyShift);
            else if (lines[next] == L"<ctrl>")
                FeedKey(kKeyControl);
            else
                return lines[next++];
        }
        return std::nullopt;
    });
}

std::vector<Json> Openings() {
    const Json drawing = Json::Parse(CurrentDump());
    std::vector<Json> openings;
    for (const Json& entity : drawing.Items())
        if (entity["type"] == "KYV_OPENING") openings.push_back(entity);
    return openings;
}

TEST(OpeningDrag, ShiftTurnsTheHingeToTheOtherEnd) {
    RunOnBench([](Bench& bench) {
        // The wall runs to the right, so +y is its left side.
        PlayWithKeys(bench,
                     {L"TWALL", L"0,0", L"9000,0", L"", L":esc", L"TOPENING", L":click 32842", L":click 32817",
                      L":set 1090 900", L"1500,50", L"<shift>", L"3500,50", L"5500,-50", L"<shift>", L"7500,-50"});
        const std::vector<Json> openings = Openings();
        ASSERT_EQ(openings.size(), 4u);
        // Left ahead, left behind, right behind, right ahead.
        const int sides[] = {0, 1, 2, 3};
        for (std::size_t i = 0; i < openings.size(); ++i)
            EXPECT_EQ(openings[i]["side"], sides[i]) << "opening " << i;
    });
}

// The dialog keeps the keyboard after a width has been typed; the keys still reach the drag.
TEST(OpeningDrag, ShiftAndCtrlPressedInTheDialogReachTheDrag) {
    RunOnBench([](Bench& bench) {
        PlayWithKeys(bench, {L"TWALL", L"0,0", L"6020,0", L"", L":click 32910", L":esc", L"TOPENING", L":click 32842",
                             L":click 32817", L":set 1090 900", L":key shift", L":key ctrl", L"1680,50"});
        const std::vector<Json> openings = Openings();
        ASSERT_EQ(openings.size(), 1u);
        EXPECT_EQ(openings[0]["side"], 1);
        EXPECT_EQ(openings[0]["position"][0], 1670);  // the pier at the end is 3900, as in the test below
    });
}

TEST(OpeningDrag, ShiftTurnsTheHingeInTheModesThatWorkThePlaceOut) {
    struct Mode {
        const wchar_t* tool;
        std::vector<CString> afterThePick;
    };
    const Mode modes[] = {{L":click 32818", {}}, {L":click 32821", {L""}}, {L":click 32825", {}}};
    for (const Mode& mode : modes) {
        SCOPED_TRACE(CString(mode.tool).Utf8());
        RunOnBench([&](Bench& bench) {
            std::vector<CString> lines{L"TWALL",        L"0,0",    L"9000,0",        L"",        L":esc",   L"TOPENING",
                                       L":click 32842", mode.tool, L":set 1090 900", L"<shift>", L"4000,50"};
            lines.insert(lines.end(), mode.afterThePick.begin(), mode.afterThePick.end());
            PlayWithKeys(bench, lines);
            const std::vector<Json> openings = Openings();
            ASSERT_EQ(openings.size(), 1u);
            EXPECT_EQ(openings[0]["side"], 1);
        });
    }
}

TEST(OpeningDrag, CtrlRoundsThePierAtTheWallsEndInstead) {
    RunOnBench([](Bench& bench) {
        // Both walls are 6020 long, drawn before the wall dialog's tool turns rounding on. Then a pier becomes a
        // whole number of 50 mm steps. The door is 900 wide.
        PlayWithKeys(bench, {L"TWALL", L"0,0", L"6020,0", L"", L"0,3000", L"6020,3000", L"", L":click 32910", L":esc",
                             L"TOPENING", L":click 32842", L":click 32817", L":set 1090 900",
                             // Piers of 1210 and 3910, then 1230 and 3890.
                             L"1660,50", L"<ctrl>", L"1680,3050"});
        const std::vector<Json> openings = Openings();
        ASSERT_EQ(openings.size(), 2u);
        EXPECT_EQ(openings[0]["position"][0], 1650);  // the pier at the start is 1200
        EXPECT_EQ(openings[1]["position"][0], 1670);  // the pier at the end is 3900
    });
}

}  // namespace
