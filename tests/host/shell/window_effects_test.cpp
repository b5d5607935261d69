// What the customisation's 基本设置 changes in the window: Tab zooms in and ~ out at the pointer while nothing is
// typed, at the command prompt and where a point or a selection is asked for; Tab still completes a typed name and
// steps through a drag's dimensions. The status bar's scale follows 应用 of the options while their dialog stays open.
#include <regex>

#include "support/desktop.h"

namespace {

// The view's middle after each VIEWCTR of the transcript, and its heights after each VIEWSIZE.
std::vector<std::pair<double, double>> Centres(const std::string& transcript) {
    std::vector<std::pair<double, double>> centres;
    const std::regex centre(R"(VIEWCTR = ([-\d.]+),([-\d.]+),)");
    for (auto it = std::sregex_iterator(transcript.begin(), transcript.end(), centre); it != std::sregex_iterator();
         ++it)
        centres.emplace_back(std::stod((*it)[1]), std::stod((*it)[2]));
    return centres;
}

std::vector<double> Heights(const std::string& transcript) {
    std::vector<double> heights;
    const std::regex size(R"(VIEWSIZE = ([-\d.]+))");
    for (auto it = std::sregex_iterator(transcript.begin(), transcript.end(), size); it != std::sregex_iterator(); ++it)
        heights.push_back(std::stod((*it)[1]));
    return heights;
}

// A diagonal of 10000 shown whole: 11000 high round the middle 5000,5000.
constexpr char kShownWhole[] = "LINE|0,0|10000,10000||ZOOM|E|";

}  // namespace

// Zooming in by 1.25 at a point p moves the middle c to p + (c - p) / 1.25; out, to p + (c - p) * 1.25.
TEST(ZoomKeys, TabAndTildeZoomAtThePointerAtTheCommandPromptAndWhereAPointOrObjectsAreAsked) {
    struct Case {
        const char* name;
        std::string lines;
        double height, x, y;
    };
    const Case cases[] = {
        {"in at the command prompt", ":move 0,0|:key drawing tab|", 8800, 4000, 4000},
        {"out at the command prompt", ":move 10000,0|:key drawing ~|", 13750, 3750, 6250},
        {"at a point", "LINE|0,0|:move 10000,10000|:key drawing tab|:esc|", 8800, 6000, 6000},
        {"at a selection", "ERASE|:move 10000,10000|:key drawing tab|:esc|", 8800, 6000, 6000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Drawing d = Play(kShownWhole + c.lines + "VIEWSIZE|VIEWCTR|");
        ASSERT_THAT(Heights(d.transcript), SizeIs(1));
        EXPECT_NEAR(Heights(d.transcript)[0], c.height, 1e-6);
        // Within the pixel that the pointer stands on.
        const double pixel = 11000 / 700.0;
        EXPECT_NEAR(Centres(d.transcript)[0].first, c.x, pixel);
        EXPECT_NEAR(Centres(d.transcript)[0].second, c.y, pixel);
    }
}

TEST(ZoomKeys, TabCompletesATypedNameStepsThroughADragsDimensionsAndZoomsNothingWhileTheKeysAreOff) {
    // "lin" and Tab make LINE.
    EXPECT_THAT(Play(":key drawing l|:key drawing i|:key drawing n|:key drawing tab|:key drawing enter|0,0|0,500||")
                    .OfType("LINE"),
                ElementsAre(Runs(0, 0, 0, 500)));
    // A wall's drag shows its length and angle: Tab takes the length's focus to the angle.
    EXPECT_THAT(Heights(Play(std::string(kShownWhole) + "TWALL|0,0|:key drawing tab|:esc|:esc|VIEWSIZE|").transcript),
                ElementsAre(11000));
    const Desk desk;
    desk.Play("TCustomize|:check 1160 off|:click 1|");
    EXPECT_THAT(Heights(desk.Play(std::string(kShownWhole) + ":move 0,0|:key drawing tab|VIEWSIZE|").transcript),
                ElementsAre(11000));
}

namespace {

// Two segments of a line, each 100 pixels to the right, with Tab between them: the second point was clicked after
// the zoom at the first one's end.
constexpr char kZoomWhileDrawingALine[] = R"(
    xdotool type line && xdotool key Return sleep 0.3
    xdotool mousemove 600 400 sleep 0.2 click 1 sleep 0.2 mousemove 700 400 sleep 0.2 click 1 sleep 0.3
    xdotool key Tab sleep 0.3 mousemove 800 400 sleep 0.2 click 1 sleep 0.3 key Return sleep 0.3
)";

// 当前比例 typed into the options and applied, with their dialog still open: the status bar's right end, where the
// scale stands, shows something else without another event.
constexpr char kApplyAScale[] = R"(
    xdotool type toptions && xdotool key Return
    dialog=$(titled '^Varnel选项$') || exit 11
    eval $(xdotool getwindowgeometry --shell "$dialog")
    xdotool sleep 0.5 mousemove $((X + 212)) $((Y + 57)) click 1 sleep 0.2 key ctrl+a type 50
    xdotool key Tab
    still 1000 860 1250 900 || exit 13
    # 应用 stands second from the right, whatever the width that the widest page gives the sheet.
    changing 1000 860 1250 900 xdotool mousemove $((X + WIDTH - 92)) $((Y + 438)) click 1 || exit 12
)";

}  // namespace

TEST(ZoomKeysDesktop, TabZoomsAtThePointerWhileALineAsksForItsNextPoint) {
    const Desk desk;
    desk.Play("LINE|0,0|10000,10000||SAVEAS|:file plan.dxf|");
    const ProcessResult result =
        RunOnScreen(desk, std::string(kUnderAWindowManager) + kZoomWhileDrawingALine + kSaveBesideADialog);
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
    const Entities lines = desk.Play("", "plan.dxf").OfType("LINE");
    ASSERT_THAT(lines, SizeIs(3));
    const auto length = [](const Json& line) { return line["end"][0].Number() - line["start"][0].Number(); };
    // The zoom kept the point under the pointer where it was, and the same 100 pixels then cover less.
    EXPECT_EQ(lines[2]["start"], lines[1]["end"]);
    EXPECT_NEAR(length(lines[1]) / length(lines[2]), 1.25, 0.02);
}

TEST(StatusBarDesktop, TheScaleFollowsApplyOfTheOptionsAtOnce) {
    const Desk desk;
    desk.Play("SAVEAS|:file plan.dxf|");
    const ProcessResult result = RunOnScreen(desk, std::string(kUnderAWindowManager) + kApplyAScale);
    EXPECT_EQ(result.status, 0) << result.output << result.errors;
}

namespace {

// The key 1 of the shipped KeyMap.txt, typed over the drawing, opens the wall dialog or stays an unknown command.
// Either way the command line's history shows the answer; a dialog that comes is mapped within seconds of it.
constexpr char kTypeOne[] = R"(
    xdotool type 1
    changing 150 755 1360 845 xdotool key Return || exit 11
    for _ in $(seq 50); do xdotool search --onlyvisible --name '^绘制墙体$' >/dev/null && break; sleep 0.1; done
    xdotool search --onlyvisible --name '^绘制墙体$' >/dev/null && echo opened >wall.txt || echo none >wall.txt
)";

std::string AfterTypingOne(const Desk& desk) {
    const ProcessResult result = RunOnScreen(desk, std::string(kUnderAWindowManager) + kTypeOne);
    EXPECT_EQ(result.status, 0) << result.output << result.errors;
    return ReadFile(desk.File("wall.txt"));
}

}  // namespace

TEST(OneKeyShortcutsDesktop, RunTheirCommandOnlyWhileTheyAreOn) {
    const Desk desk;
    desk.Play("SAVEAS|:file plan.dxf|");
    EXPECT_EQ(AfterTypingOne(desk), "opened\n");
    desk.Play("TCustomize|:choose 5447 #3|:check 5149 off|:click 1|");
    EXPECT_EQ(AfterTypingOne(desk), "none\n");
}
