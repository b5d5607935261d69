// The selections and questions that one key can answer, and the angles between the UCS and the world, played in
// process with real keys and clicks.
#include "module/app/selection_helpers.h"
#include "host/commands/host_commands.h"
#include "host/editor/graphics.h"
#include "module/app/coordinates.h"
#include "support/editor_fixture.h"

using testing::HasSubstr;
using testing::UnorderedElementsAre;

namespace {

// Input is queued as steps before the call under test, which then takes them while it waits for an
// answer. A test therefore has to queue its answers first and call second.
class SelectionHelpers : public Editor {
protected:
    // The code is captured by value because the step runs after Key has returned.
    void Key(int code) {
        steps.push_back([code] { FeedKey(code); });
    }
    void Click(double x, double y) { Point(InputEvent::Kind::LeftButtonDown, x, y); }
    // Keeps the set's own order, so comparing with a vector also checks order and duplicates.
    static std::vector<AcDbObjectId> Ids(const TPickEntSet& set) { return {set.begin(), set.end()}; }
    static bool Lit(AcDbObjectId id) { return curDoc()->graphics.highlighted.contains(id); }
};

TEST_F(SelectionHelpers, ASinglePickEndsWithALetterEnterEscOrAnObject) {
    const AcDbObjectId line = Line(0, 0, 1000, 0);
    struct Case {
        std::function<void()> answer;
        int status;
        wchar_t letter;
    };
    const Case cases[] = {
        {[] { FeedKey(kKeyEnter); }, RTNONE, 0},
        {[] { FeedKey(kKeySpace); }, RTNONE, 0},
        {[] { FeedPointer(InputEvent::Kind::RightButtonDown, {}); }, RTNONE, 0},
        {[] { FeedKey(kKeyEscape); }, RTCAN, 0},
        {[] {
             FeedPointer(InputEvent::Kind::LeftButtonDown, {500, 0});
         },
         RTNORM, 0},
        // A small letter among the letters is never caught: the q stays typed, and Esc ends the pick.
        {[] {
             FeedKey('Q');
             FeedKey(kKeyEscape);
         },
         RTCAN, 0},
        // Last: the host drops an Enter that follows a letter out of habit.
        {[] { FeedKey('B'); }, RTKWORD, L'B'},
    };
    // The transcript is emptied for each case, so the echoed "]:B" can only come from the case
    // that typed it.
    for (const Case& c : cases) {
        transcript.clear();
        steps.push_back(c.answer);
        TPickEntSet picked;
        wchar_t letter = 0;
        EXPECT_EQ(PickSingleWithKeywords(L"\n选择对象或[甲(A)/乙(B)]:", picked, {}, L"qB", &letter), c.status)
            << transcript;
        EXPECT_EQ(letter, c.letter) << transcript;
        // Only the click at (500, 0), halfway along the line, may fill the set; every other ending
        // must leave it empty.
        EXPECT_EQ(Ids(picked), c.status == RTNORM ? std::vector{line} : std::vector<AcDbObjectId>{}) << transcript;
        if (c.letter) {
            EXPECT_THAT(transcript, HasSubstr("]:B"));
        }
    }
}

TEST_F(SelectionHelpers, RepeatedPicksGatherUntilEnterAndTheLetterCountsAtTheFirstPromptOnly) {
    const AcDbObjectId first = Line(0, 0, 1000, 0);
    const AcDbObjectId second = Line(0, 500, 1000, 500);
    // The first Enter merely closes the typed Q, since the click after it still has to add the
    // second line. The second Enter, with nothing typed, ends the selection.
    Click(500, 0);
    Key('Q');  // typed at the later prompt: no letter there, so not caught
    Key(kKeyEnter);
    Click(500, 500);
    Key(kKeyEnter);
    TPickEntSet result;
    wchar_t letter = 0;
    EXPECT_EQ(SelectEntitiesRepeatedWithKeyword(L"\n选择或[退出(Q)]:", L"\n选择:", {}, result, L"Q", letter), RTNORM);
    EXPECT_EQ(letter, 0);
    EXPECT_THAT(Ids(result), UnorderedElementsAre(first, second));
    EXPECT_TRUE(Lit(first) && Lit(second));

    // Esc after a pick lets go of what was taken.
    Click(500, 0);
    Key(kKeyEscape);
    TPickEntSet cancelled;
    EXPECT_EQ(SelectEntitiesRepeated(L"\n选择:", L"\n选择:", cancelled), RTCAN);
    EXPECT_TRUE(cancelled.empty());
    // The line was lit when the earlier call returned, so a cancel must also put out highlighting
    // that was already there.
    EXPECT_FALSE(Lit(first));

    // Its callers read Enter after picks as RTNONE with objects.
    Click(500, 500);
    Key(kKeyEnter);
    TPickEntSet taken;
    // The variant with a letter reports the same ending as RTNORM, so the two statuses are not
    // interchangeable.
    EXPECT_EQ(SelectEntitiesRepeated(L"\n选择:", L"\n选择:", taken), RTNONE);
    EXPECT_EQ(Ids(taken), std::vector{second});

    // At the first prompt the letter answers at once, without an Enter.
    Key('Q');
    TPickEntSet none;
    EXPECT_EQ(SelectEntitiesRepeatedWithKeyword(L"\n选择或[退出(Q)]:", L"\n选择:", {}, none, L"Q", letter), RTKWORD);
    EXPECT_EQ(letter, L'Q');
    EXPECT_TRUE(none.empty());
}

TEST_F(SelectionHelpers, ASelectionAmongAllowedObjectsPassesOverTheOthers) {
    const AcDbObjectId allowed = Line(0, 0, 1000, 0);
    const AcDbObjectId other = Line(0, 500, 1000, 500);
    // The object outside the list is clicked first, and must neither end the selection nor stay
    // highlighted.
    Click(500, 500);
    Click(500, 0);
    Key(kKeyEnter);
    TPickEntSet result;
    EXPECT_TRUE(SelectWithKeywords(result, L"\n选择:", {}, AcDbObjectIdArray{allowed}));
    EXPECT_EQ(Ids(result), std::vector{allowed});
    EXPECT_FALSE(Lit(other));

    // With only a disallowed object clicked, Enter ends with nothing gathered and the result is
    // false.
    Click(500, 500);
    Key(kKeyEnter);
    TPickEntSet nothing;
    EXPECT_FALSE(SelectWithKeywords(nothing, L"\n选择:", {}, AcDbObjectIdArray{allowed}));
}

TEST_F(SelectionHelpers, AKeywordQuestionTakesOneLetterOrATypedWord) {
    const TSelectFilterHook hook(L"\n[全部(A)/选择(S)/无(N)]:", L"A S N");
    // WALL is not among the keywords, yet it comes back whole: typed words are left to the caller
    // to judge.
    Type(L"WALL");
    EXPECT_EQ(hook.GetKeyword(), L"WALL");
    Key(kKeyEnter);
    EXPECT_EQ(hook.GetKeyword(), L"");
    Key('A');
    EXPECT_EQ(hook.GetKeyword(), L"A");
    EXPECT_EQ(TSelectFilterHook(L"\n:", L"").GetKeyword(), L"");
}

TEST_F(SelectionHelpers, AnglesTurnBetweenTheUcsAndTheWorldAndBack) {
    for (const double input : {0.0, kHalfPi, -kHalfPi, 3 * kPi})
        EXPECT_NEAR(UcsAngleToWcs(input), NormalizeAngle(input), 1e-9) << input;
    // The rotation applies first and the shift second, which puts the UCS origin at (1000, 0) with
    // its x axis along world y. The reverse order would put the origin at (0, 1000).
    SetCurrentUcs(AcGeMatrix3d::translation({1000, 0}) * AcGeMatrix3d::rotation(kHalfPi));
    EXPECT_NEAR(UcsAngleToWcs(0), kHalfPi, 1e-9);
    EXPECT_NEAR(UcsAngleToWcs(kPi), 3 * kHalfPi, 1e-9);
    // 0 less a quarter turn is -π/2, which comes back as 3π/2.
    EXPECT_NEAR(WcsAngleToUcs(0), 3 * kHalfPi, 1e-9);
    // The inputs lie within one turn, so they can be compared directly. 6.2 passes a full turn on
    // the way out (6.2 + π/2 is about 7.77) and must still return as 6.2.
    for (const double angle : {0.1, 2.0, 4.0, 6.2})
        EXPECT_NEAR(WcsAngleToUcs(UcsAngleToWcs(angle)), angle, 1e-9) << angle;
    // A displacement is turned only, a position moved too.
    EXPECT_TRUE(UcsToWcs({100, 0}, true).isEqualTo({0, 100}));
    // (100, 0) turns to (0, 100), then the origin (1000, 0) is added.
    EXPECT_TRUE(UcsToWcs({100, 0}).isEqualTo({1000, 100}));
    EXPECT_TRUE(WcsToUcs({1000, 100}).isEqualTo({100, 0}));
    RegisterSettingCommands();
    RestoreWorldUcs();
    // The angle shows that the turn is gone; only the position below would reveal a leftover
    // shift.
    EXPECT_NEAR(UcsAngleToWcs(1), 1, 1e-9);
    EXPECT_TRUE(UcsToWcs({100, 0}).isEqualTo({100, 0}));
}

}  // namespace
