// The window under a real X server, with real pointer and key events.
#include <filesystem>
#include <fstream>
#include <set>

#include "support/desktop.h"

namespace {

// $1 is the program. With no window manager the window lies at the screen's corner, and gets the focus by hand.
constexpr char kDrawAndSave[] = R"(
    timeout 60 "$1" --home home plan.dxf & program=$!
    trap 'kill $program 2>/dev/null' EXIT
    titled() { timeout 30 xdotool search --sync --onlyvisible --name "^$1 - Varnel"; }
    window=$(titled 'plan\.dxf') || exit 10
    xdotool windowfocus --sync "$window" mousemove 600 400 sleep 0.5
    xdotool key l i n Tab sleep 0.3 key Return sleep 0.3 click 1 sleep 0.3
    xdotool mousemove 800 400 sleep 0.3 click 1 sleep 0.3
    xdotool click 4 sleep 0.3 mousedown 2 mousemove 700 400 sleep 0.3 mouseup 2
    xdotool key F8 mousemove 720 200 sleep 0.3 click 1
    titled 'plan\.dxf\*' || exit 11
    xdotool sleep 0.3 key ctrl+s
    titled 'plan\.dxf' || exit 12
    xdotool key ctrl+q
    wait $program
)";

// Sets `wall` to the screen row of the upper line of the wall that the drawing shows, the only thing drawn at x = 240;
// the wall is 44 rows thick. The pixels are read from the screen that the X server writes.
constexpr char kFindTheWall[] = R"script(
    field() { od -An -tu4 --endian=big -j $((4 * $1)) -N4 Xvfb_screen0 | tr -d ' '; }
    start=$(($(field 0) + 12 * $(field 19))) line=$(field 12) wall=200
    pixel() { od -An -tx1 -j $((start + $2 * line + $1 * 4)) -N3 Xvfb_screen0 | tr -d ' '; }
    until [ "$(pixel 240 $wall)" = c0c0c0 ]; do wall=$((wall + 1)); [ $wall -lt 800 ] || exit 9; done
)script";

// A wall begun at the drawing and ended in the wall dialog, which stays active.
constexpr char kWallFromADialog[] = R"(
    xdotool type twall && xdotool key Return
    dialog=$(titled '^绘制墙体$') || exit 11
    xdotool type 0,0 && xdotool key Return sleep 0.3
    xdotool windowactivate --sync "$dialog" sleep 0.3
    xdotool type 3000,0 && xdotool key Return sleep 0.3
)";

constexpr char kTypeBesideADialog[] = R"(
    xdotool key Return sleep 0.3 key Return
    titled '^plan\.dxf\* - Varnel$' || exit 12
    xdotool windowactivate --sync "$window" sleep 0.3 key ctrl+s
    titled '^plan\.dxf - Varnel$' || exit 13
    xdotool key ctrl+q
    wait $program
)";

// A door dragged along the wall after its width was typed into the door dialog: the pointer that comes back over the
// drawing leaves the field, which takes the width, and Shift alone turns the hinge over. Shift with Home selects the
// field's text. The screen is kept once the dragged door shows at the pointer, and once the dialog's picture has
// turned.
constexpr char kTurnADoorFromItsDialog[] = R"script(
    xdotool type topening && xdotool key Return
    dialog=$(titled '^门$') || exit 11
    eval $(xdotool getwindowgeometry --shell "$dialog")
    xdotool mousemove $((X + 424)) $((Y + 2)) click 1 sleep 0.3 key End keydown shift key Home keyup shift type 1000
    echo $X $Y >dialog.txt
    picture="$((X + 12)) $((Y + 10)) $((X + 165)) $((Y + 85))"
    changing 600 $((wall - 60)) 800 $((wall + 60)) xdotool mousemove 700 $((wall + 8)) || exit 14
    still $picture && cp Xvfb_screen0 ahead.xwd
    changing $picture xdotool keydown shift sleep 0.1 keyup shift || exit 15
    cp Xvfb_screen0 turned.xwd && xdotool click 1
)script";

constexpr char kMinimiseAQuestion[] = R"(
    xdotool key ctrl+shift+s
    chooser=$(titled '^图形另存为$') || exit 11
    xdotool windowminimize --sync "$chooser" sleep 1
    titled '^图形另存为$' || exit 12
    titled '^plan\.dxf - Varnel$' || exit 13
    xdotool key Escape sleep 0.5 key ctrl+q
    wait $program
)";

// The wall dialog minimised, shown again, and the main window activated; then the main window minimised and shown
// again. Each line of states.txt holds the
// dialog's and the main window's state after a step: 1 visible, 0 not; then the dialog's place in the stacking
// order, listed from the bottom, against the main window's: 1 above, - while the dialog is minimised.
constexpr char kMinimiseAModelessDialog[] = R"script(
    xdotool type twall && xdotool key Return
    dialog=$(titled '^绘制墙体$') || exit 11
    shown() { xdotool search --onlyvisible --name "$1" >/dev/null && echo 1 || echo 0; }
    above() {
        local at=0 dialogAt=-1 windowAt=-1
        for id in $(xprop -root _NET_CLIENT_LIST_STACKING | grep -o '0x[0-9a-f]*'); do
            [ $((id)) = "$dialog" ] && dialogAt=$at; [ $((id)) = "$window" ] && windowAt=$at; at=$((at + 1))
        done
        [ $dialogAt -gt $windowAt ] && echo 1 || echo 0
    }
    now() { d=$(shown '^绘制墙体$'); echo $d $(shown '^plan\.dxf - Varnel$') $([ $d = 1 ] && above || echo -); }
    # `state EXPECTED` notes the state once it is the expected one, or after five seconds.
    state() { for _ in $(seq 50); do [ "$(now)" = "$1" ] && break; sleep 0.1; done; now >>states.txt; }
    state "1 1 1"
    xdotool windowminimize --sync "$dialog" && state "0 1 -"
    xdotool windowactivate --sync "$dialog" && state "1 1 1"
    xdotool windowactivate --sync "$window" && state "1 1 1"
    xdotool windowminimize --sync "$window" && state "0 0 -"
    xdotool windowactivate --sync "$window" && state "1 1 1"
    xdotool key Escape sleep 0.3 key Escape sleep 0.3 key ctrl+q
    wait $program || { cat states.txt; exit 14; }
)script";

// A point typed after an entry is chosen in the wall dialog's drop-down list, with the pointer still over the list.
// The list holds the pointer and the keyboard while it is open: it is waited for where it shows, left of the pointer,
// until it has opened and until it has gone.
constexpr char kTypeAfterADropDownList[] = R"script(
    xdotool type twall && xdotool key Return
    dialog=$(titled '^绘制墙体$') || exit 11
    eval $(xdotool getwindowgeometry --shell "$dialog")
    xdotool type 0,0 && xdotool key Return sleep 0.3
    list="$((X + 55)) $((Y + 100)) $((X + 120)) $((Y + 170))"
    changing $list xdotool mousemove $((X + 130)) $((Y + 91)) click 1 || exit 12
    changing $list xdotool mousemove $((X + 130)) $((Y + 130)) click 1 || exit 13
    xdotool type 5000,0 && xdotool key Return sleep 0.3
    xdotool type 5000,3000 && xdotool key Return sleep 0.3 key Return sleep 0.3
)script";

// Letters typed into the window width, a window placed with a click on the wall, then a point typed for the next one.
constexpr char kTypeAfterAFieldAndAClick[] = R"(
    xdotool type topening && xdotool key Return
    dialog=$(titled '^门$') || exit 11
    eval $(xdotool getwindowgeometry --shell "$dialog")
    xdotool mousemove $((X + 461)) $((Y + 131)) click 1 sleep 0.5
    dialog=$(titled '^窗$') || exit 12
    eval $(xdotool getwindowgeometry --shell "$dialog")
    xdotool mousemove $((X + 424)) $((Y + 2)) click 1 sleep 0.3 key End BackSpace BackSpace BackSpace BackSpace
    xdotool type abc && xdotool sleep 0.3 mousemove 700 $((wall + 22)) sleep 0.3 click 1 sleep 0.5
    xdotool type 4500,0 && xdotool key Return sleep 0.3 key Escape sleep 0.3
)";

// Menus closed with Esc, each followed by a line, and a command cancelled and the second line undone from the keyboard.
// A menu holds the pointer and the keyboard while it is open: each is waited for until it shows and until it has
// gone, and the closed dialog until the main window has the keyboard again.
constexpr char kTypeAfterMenusAndUndo[] = R"script(
    line() { xdotool type line && xdotool key Return && xdotool type 0,0 && xdotool key Return sleep 0.2; \
             xdotool type "$1" && xdotool key Return Return sleep 0.3; }
    menu() {
        changing 0 45 130 200 xdotool mousemove $1 28 click 1 || exit 14
        changing 0 45 130 200 xdotool key Escape || exit 15
        xdotool mousemove 600 600 sleep 0.3
    }
    menu 30
    line 1000,0
    menu 80
    line 1000,1000
    xdotool type topening && xdotool key Return sleep 0.5 key Escape
    gone '^门$' || exit 16
    for _ in $(seq 50); do [ $(xdotool getactivewindow) = "$window" ] && break; sleep 0.1; done
    xdotool key ctrl+z sleep 0.5
    xdotool click 1 sleep 0.3 key Escape sleep 0.3
    line 0,2000
)script";

// The drawing closed, which leaves an empty one; then opened again from the File menu's recent drawings, and the
// commands page opened from the Help menu.
constexpr char kReopenAndAskForHelp[] = R"(
    xdotool key ctrl+w sleep 0.5
    titled '^Drawing' >/dev/null || exit 11
    xdotool mousemove 600 200 && shows 8c98a9 400 300 1200 550 200 && cp Xvfb_screen0 empty.xwd
    xdotool mousemove 30 28 click 1 sleep 0.5 key Down Down Down Down Down Right sleep 0.5 key Return
    titled '^plan\.dxf - Varnel$' >/dev/null || exit 12
    xdotool mousemove 185 28 click 1 sleep 0.5 key Down Return
    titled '^命令一览$' >/dev/null || exit 13
    xdotool key Escape sleep 0.5 key ctrl+q
    wait $program
)";

// The common opening library opened, closed and opened again: it comes back where it stood.
constexpr char kReopenALibrary[] = R"script(
    xdotool type topeninglib && xdotool key Return
    titled '^常用门窗库$' >/dev/null || exit 11
    still 0 0 1400 900 && xdotool getwindowgeometry "$(titled '^常用门窗库$')" | tail -n 2 >places.txt
    xdotool key Escape
    gone '^常用门窗库$' || exit 14
    xdotool type topeninglib && xdotool key Return
    titled '^常用门窗库$' >/dev/null || exit 12
    still 0 0 1400 900 && xdotool getwindowgeometry "$(titled '^常用门窗库$')" | tail -n 2 >>places.txt
    xdotool key Escape sleep 0.5 key ctrl+q
    wait $program
)script";

// A drawing never saved, saved under a typed name once the start window is closed.
constexpr char kSaveANewDrawing[] = R"(
    timeout 60 "$1" --home home & program=$!
    trap 'kill $program 2>/dev/null' EXIT
    titled() { timeout 30 xdotool search --sync --onlyvisible --name "$1"; }
    window=$(titled '^Drawing1\.dxf - Varnel$') || exit 10
    start=$(titled '^开始$') || exit 13
    xdotool windowfocus --sync "$start" sleep 0.5 key Escape
    xdotool windowfocus --sync "$window" sleep 0.5 key ctrl+shift+s
    chooser=$(titled '^图形另存为$') || exit 11
    xdotool windowfocus --sync "$chooser" sleep 0.5 key ctrl+a type new.dxf
    xdotool key Return
    titled '^new\.dxf - Varnel$' || exit 12
    xdotool windowfocus --sync "$window" sleep 0.5 key ctrl+q
    wait $program
)";

// The screen menu's 柱子 group opened, and closed again, each by a click on a row of the menu. The pointer comes to
// the row first: the program's pace is timed by the row's highlight of the pointer, which the move itself repaints.
// Then the row is clicked, and the screen is copied as soon as the pixel beside the text of the row at $2 shows the
// groups' colour, or after five seconds. The milliseconds of each go beside it.
constexpr char kOpenAndCloseAGroup[] = R"script(
    field() { od -An -tu4 --endian=big -j $((4 * $1)) -N4 Xvfb_screen0 | tr -d ' '; }
    start=$(($(field 0) + 12 * $(field 19))) line=$(field 12)
    pixel() { od -An -tx1 -j $((start + $2 * line + $1 * 4)) -N3 Xvfb_screen0 | tr -d ' '; }
    now() { echo $(($(date +%s%N) / 1000000)); }
    timed() {
        begin=$(now) && xdotool mousemove 40 $1
        until [ "$(pixel 120 $1)" = fae2cf ] || [ $(($(now) - begin)) -gt 5000 ]; do sleep 0.01; done
        echo $(($(now) - begin)) >$3.hover
        # A click on the menu is sometimes lost on a loaded machine (the row lit, nothing done): one that brought
        # nothing within five seconds is given once more, and the second is timed.
        for try in 1 2; do
            begin=$(now) && xdotool click 1
            until [ "$(pixel 120 $2)" = ece3dd ] || [ $(($(now) - begin)) -gt 5000 ]; do sleep 0.01; done
            [ "$(pixel 120 $2)" = ece3dd ] && break
            echo $3 >>lost.txt
        done
        cp Xvfb_screen0 $3.xwd && echo $(($(now) - begin)) >$3.ms
    }
    timed 409 229 opened && timed 89 128 closed
    xdotool key ctrl+q
    wait $program
)script";

// The door dialog switched to the window dialog and back, thirteen times, with the door dragged on the wall; then a
// width typed into the window dialog. The pointer leaves the drawing for the dialog and stays there.
constexpr char kSwitchTheOpeningKind[] = R"script(
    xdotool type topening && xdotool key Return
    dialog=$(titled '^门$') || exit 11
    place() { xdotool getwindowgeometry "$(titled "$1")" | tail -n 2 >>places.txt; }
    place '^门$'
    eval $(xdotool getwindowgeometry --shell "$dialog")
    # The drawing below the dialog shows the dragged opening.
    drawing="150 310 1390 740"
    changing $drawing xdotool mousemove 700 $((wall + 22)) || exit 13
    xdotool mousemove $((X + 461)) $((Y + 131)) && still $drawing
    # A dialog that gave way may take a moment to go: the next click waits for it.
    alone() { for _ in $(seq 50); do [ $(xdotool search --name '^(门|窗)$' | wc -l) = 1 ] && break; sleep 0.1; done; }
    for kind in 窗 门 窗 门 窗 门 窗 门 窗 门 窗 门 窗; do
        [ $kind = 窗 ] && button=461 || button=433
        xdotool mousemove $((X + button)) $((Y + 131)) click 1 sleep 0.3
        place "^$kind$"
        alone
    done
    xdotool search --name '^(门|窗)$' | wc -l >windows.txt
    still $drawing && cp Xvfb_screen0 switched.xwd
    xdotool mousemove $((X + 424)) $((Y + 2)) click 1 sleep 0.3 key ctrl+a type 3000
    changing $drawing xdotool key Return || exit 12
    cp Xvfb_screen0 widened.xwd
    xdotool mousemove 700 600 sleep 0.3 key Escape sleep 0.5 key Escape sleep 0.3 key ctrl+s sleep 0.5 key ctrl+q
    wait $program
)script";

// The largest dialogs opened one after the other and closed again; each visible window beside the main one leaves a
// line "COMMAND X Y WIDTH HEIGHT" in dialogs.txt. Then the screen is copied, and the drawing saved, which a dialog may
// have changed, before the program ends.
constexpr char kOpenTheLargestDialogs[] = R"script(
    others() { xdotool search --onlyvisible --name . | grep -vx "$window"; }
    for command in TSETWINLAB TOPENINGLIB TDOORLIB2D TPLUSTEXT TSWALL TSTEP TONLAYER TINSCOLU TSPAREA TOPENING; do
        xdotool type $command && xdotool key Return
        for _ in $(seq 150); do [ -n "$(others)" ] && break; sleep 0.2; done
        still 0 0 1280 800 || exit 11
        for id in $(others); do
            eval $(xdotool getwindowgeometry --shell $id)
            echo $command $X $Y $WIDTH $HEIGHT >>dialogs.txt
        done
        xdotool key Escape sleep 0.3 key Escape sleep 0.3 key Escape
        for _ in $(seq 150); do [ -z "$(others)" ] && break; sleep 0.2; done
    done
    still 0 0 1280 800 || exit 12
    cp Xvfb_screen0 screen.xwd
    xdotool key ctrl+s sleep 0.5 key ctrl+q
    wait $program
)script";

// A hatch's hole drawn in the left of two viewports: the rectangle follows the pointer there, which then rests over
// the right viewport. Both screens are kept once they show the pointer's move.
constexpr char kRubberBandInTwoViewports[] = R"(
    timeout 60 "$1" --home home plan.dxf & program=$!
    trap 'kill $program 2>/dev/null' EXIT
    titled() { timeout 30 xdotool search --sync --onlyvisible --name "^$1 - Varnel"; }
    window=$(titled 'plan\.dxf') || exit 10
    xdotool windowfocus --sync "$window" mousemove 600 300 sleep 0.5
    xdotool type thatchaddhole && xdotool key Return sleep 0.3
    xdotool type 0,3000 && xdotool key Return sleep 0.3
    xdotool type 1000,1000 && xdotool key Return sleep 0.3
    changing 160 70 740 720 xdotool mousemove 610 310 sleep 0.2 mousemove 600 300 || exit 11
    cp Xvfb_screen0 inside.xwd
    # The crosshair shows in the right viewport, and the left one is copied once it is still.
    changing 810 560 990 740 xdotool mousemove 900 650 || exit 12
    still 160 70 740 720 && cp Xvfb_screen0 outside.xwd
    xdotool key Escape sleep 0.3 key Escape sleep 0.3 key ctrl+q
    wait $program
)";

// A pixel of a screen that the X server wrote, as 0xRRGGBB.
unsigned PixelOf(const std::string& xwdFile, int x, int y) {
    std::ifstream file(xwdFile, std::ios::binary);
    const auto field = [&](int index) {
        unsigned char bytes[4] = {};
        file.seekg(4 * index);
        file.read(reinterpret_cast<char*>(bytes), 4);
        return unsigned{bytes[0]} << 24 | unsigned{bytes[1]} << 16 | unsigned{bytes[2]} << 8 | bytes[3];
    };
    constexpr int kHeaderSize = 0, kBytesPerLine = 12, kColours = 19, kColourEntry = 12;
    file.seekg(field(kHeaderSize) + field(kColours) * kColourEntry + y * field(kBytesPerLine) + x * 4);
    unsigned char bgr[3] = {};
    file.read(reinterpret_cast<char*>(bgr), 3);
    return unsigned{bgr[2]} << 16 | unsigned{bgr[1]} << 8 | bgr[0];
}

}  // namespace

TEST(Desktop, ANewUserDrawsZoomsPansAndSaves) {
    const Desk desk;
    desk.Play("SAVEAS|:file plan.dxf");
    const ProcessResult result = RunOnScreen(desk, kDrawAndSave);
    ASSERT_EQ(result.status, 0) << result.output << result.errors;

    const Entities lines = desk.Play("", "plan.dxf").entities;
    ASSERT_THAT(lines, SizeIs(2));
    const auto span = [&](int line, int axis) {
        return lines[line]["end"][axis].Number() - lines[line]["start"][axis].Number();
    };
    EXPECT_GT(span(0, 0), 0);
    EXPECT_NEAR(span(0, 1), 0, 1e-6);
    // Both strokes are 200 pixels long, the second after one notch of the wheel and with ortho on.
    EXPECT_NEAR(span(1, 0), 0, 1e-6);
    EXPECT_NEAR(span(1, 1), span(0, 0) / 1.25, 1e-3);
}

TEST(Desktop, WhatIsTypedInAModelessDialogWithNoFieldEnteredReachesTheCommandLine) {
    const Desk desk;
    desk.Play("SAVEAS|:file plan.dxf");
    const ProcessResult result =
        RunOnScreen(desk, std::string(kUnderAWindowManager) + kWallFromADialog + kTypeBesideADialog);
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
    EXPECT_THAT(desk.Play("", "plan.dxf").Walls(), ElementsAre(Runs(0, 0, 3000, 0)));
}

TEST(Desktop, TheWindowsShortcutsWorkWhileAModelessDialogIsActive) {
    const Desk desk;
    desk.Play("SAVEAS|:file plan.dxf");
    const ProcessResult result =
        RunOnScreen(desk, std::string(kUnderAWindowManager) + kWallFromADialog + kSaveBesideADialog);
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
    EXPECT_THAT(desk.Play("", "plan.dxf").Walls(), ElementsAre(Runs(0, 0, 3000, 0)));
}

TEST(Desktop, ShiftTurnsADraggedDoorWhileItsDialogHasTheKeyboard) {
    const Desk desk;
    desk.Play("TWALL|0,0|6000,0||:esc|SAVEAS|:file plan.dxf");
    const ProcessResult result = RunOnScreen(
        desk, std::string(kUnderAWindowManager) + kFindTheWall + kTurnADoorFromItsDialog + kSaveBesideADialog);
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
    const Entities doors = desk.Play("", "plan.dxf").OfType("KYV_OPENING");
    ASSERT_THAT(doors, SizeIs(1));
    EXPECT_EQ(doors[0]["width"], 1000);
    // The pointer lies above the wall, on its left: the hinge is at the far end only after one Shift.
    EXPECT_EQ(doors[0]["side"], 1);

    // The dialog's plan picture turns with the door: its leaf, the brightest column, goes to the other side.
    std::ifstream place(desk.File("dialog.txt"));
    int x = 0, y = 0;
    place >> x >> y;
    const auto leafColumn = [&](const std::string& picture) {
        constexpr int kLeft = 12, kRight = 165, kTop = 10,
                      kBottom = 85;  // inside the picture, from the dialog's corner
        int brightest = 0, most = 0;
        for (int column = kLeft; column < kRight; ++column) {
            int bright = 0;
            for (int row = kTop; row < kBottom; ++row)
                bright += PixelOf(desk.File(picture), x + column, y + row) > 0xC0C0C0;
            if (bright > most) std::tie(brightest, most) = std::pair(column, bright);
        }
        return brightest;
    };
    constexpr int kMiddle = (12 + 165) / 2;
    EXPECT_LT(leafColumn("ahead.xwd"), kMiddle);
    EXPECT_GT(leafColumn("turned.xwd"), kMiddle);
}

TEST(Desktop, AMinimisedQuestionComesBackWithTheWindow) {
    const Desk desk;
    desk.Play("SAVEAS|:file plan.dxf");
    const ProcessResult result = RunOnScreen(desk, std::string(kUnderAWindowManager) + kMinimiseAQuestion);
    EXPECT_EQ(result.status, 0) << result.output << result.errors;
}

TEST(Desktop, ANewDrawingIsSavedWhereTheLastFileWasChosen) {
    const Desk desk;
    std::filesystem::create_directory(desk.File("sub"));
    desk.Play("SAVEAS|:file sub/plan.dxf");  // the last run
    const ProcessResult result = RunOnScreen(desk, kSaveANewDrawing);
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
    EXPECT_TRUE(std::filesystem::exists(desk.File("sub/new.dxf")));
    EXPECT_FALSE(std::filesystem::exists(desk.File("new.dxf")));
}

// Each case once left the keyboard with nowhere to go, or gave its keys to the wrong place.
TEST(Desktop, TypingReachesTheCommandAfterADropDownList) {
    const Desk desk;
    desk.Play("SAVEAS|:file plan.dxf");
    const ProcessResult result =
        RunOnScreen(desk, std::string(kUnderAWindowManager) + kTypeAfterADropDownList + kSaveBesideADialog);
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
    EXPECT_THAT(desk.Play("", "plan.dxf").Walls(), ElementsAre(Runs(0, 0, 5000, 0), Runs(5000, 0, 5000, 3000)));
}

TEST(Desktop, TypingReachesTheNextPromptAfterAFieldWasEditedAndTheDrawingClicked) {
    const Desk desk;
    desk.Play("TWALL|0,0|6000,0||:esc|SAVEAS|:file plan.dxf");
    const ProcessResult result = RunOnScreen(
        desk, std::string(kUnderAWindowManager) + kFindTheWall + kTypeAfterAFieldAndAClick + kSaveBesideADialog);
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
    const Entities windows = desk.Play("", "plan.dxf").Openings();
    ASSERT_THAT(windows, SizeIs(2));
    // The typed point is the second window's middle; the first lies where the wall was clicked, well left of it.
    EXPECT_NEAR(windows[1]["position"][0].Number(), 4500, 1e-6);
    EXPECT_LT(windows[0]["position"][0].Number(), 3500);
}

TEST(Desktop, TypingReachesTheCommandLineAfterMenusAndAnUndo) {
    const Desk desk;
    desk.Play("SAVEAS|:file plan.dxf");
    const ProcessResult result =
        RunOnScreen(desk, std::string(kUnderAWindowManager) + kTypeAfterMenusAndUndo + kSaveBesideADialog);
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
    const Entities lines = desk.Play("", "plan.dxf").OfType("LINE");
    ASSERT_THAT(lines, SizeIs(2));  // the second was undone
    EXPECT_EQ(lines[0]["end"][0], 1000);
    EXPECT_EQ(lines[1]["end"][1], 2000);
}

TEST(Desktop, AModelessDialogIsMinimisedAloneAndStaysAboveTheMainWindowWhichTakesItAlong) {
    const Desk desk;
    desk.Play("SAVEAS|:file plan.dxf");
    const ProcessResult result = RunOnScreen(desk, std::string(kUnderAWindowManager) + kMinimiseAModelessDialog);
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
    std::ifstream file(desk.File("states.txt"));
    std::vector<std::string> states;
    for (std::string line; std::getline(file, line);)
        states.push_back(line);
    // Shown above the main window; minimised alone; shown again above it; still above once the main window is active;
    // minimised with the main window, and shown again with it.
    EXPECT_THAT(states, testing::ElementsAre("1 1 1", "0 1 -", "1 1 1", "1 1 1", "0 0 -", "1 1 1"));
}

TEST(Desktop, TheScreenMenuShowsAGroupOpenedOrClosedAtOnce) {
    const Desk desk;
    desk.Play("SAVEAS|:file plan.dxf");
    const ProcessResult result = RunOnScreen(desk, std::string(kUnderAWindowManager) + kOpenAndCloseAGroup);
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
    // Rows are 20 pixels high, from y = 60, and a group's row is filled with the groups' colour. 墙体 is open at
    // the start, 柱子 below its commands and 墙体工具: with 柱子 open instead, the ninth row holds the group 房间面积
    // below 柱子's five commands and 门窗, and the fourth row holds 角柱; with 柱子 closed again, the fourth row holds
    // 房间面积. The clicked row keeps the highlight of the pointer, so it is never the row looked at.
    constexpr unsigned kGroupColour = 0xDDE3EC;
    constexpr int kBesideTheText = 120;
    EXPECT_EQ(PixelOf(desk.File("opened.xwd"), kBesideTheText, 229), kGroupColour);
    EXPECT_NE(PixelOf(desk.File("opened.xwd"), kBesideTheText, 128), kGroupColour);
    EXPECT_EQ(PixelOf(desk.File("closed.xwd"), kBesideTheText, 128), kGroupColour);
    for (const std::string shown : {"opened", "closed"}) {
        const auto milliseconds = [&](const std::string& file) { return std::stoi(ReadFile(desk.File(file))); };
        // Within a second of the time that the pointer's highlight took, which grows on a loaded machine; a repaint
        // that waited for the next event came a second later.
        EXPECT_LE(milliseconds(shown + ".ms"), milliseconds(shown + ".hover") + 1000) << shown;
    }
}

TEST(Desktop, TheOpeningDialogStaysPutAndItsChangesShowInTheDraggedOpeningAtOnce) {
    const Desk desk;
    desk.Play("TWALL|0,0|6000,0||:esc|SAVEAS|:file plan.dxf");
    const ProcessResult result =
        RunOnScreen(desk, std::string(kUnderAWindowManager) + kFindTheWall + kSwitchTheOpeningKind);
    ASSERT_EQ(result.status, 0) << result.output << result.errors;

    std::ifstream places(desk.File("places.txt"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(places, line);)
        lines.push_back(line);
    ASSERT_THAT(lines, SizeIs(28));
    for (size_t line = 2; line < lines.size(); ++line)
        EXPECT_EQ(lines[line], lines[line % 2]) << "after switch " << line / 2;
    std::ifstream windows(desk.File("windows.txt"));
    int left = 0;
    windows >> left;
    EXPECT_EQ(left, 1);

    // The wall, 6000 long, is found on the screen by its lines; the pointer stood on it at x = 700. A dragged window is
    // drawn in cyan: one that covers the wall's middle 700 mm left of the pointer is wider than the 900 door, and one
    // that covers it 1200 mm left is wider than 1800, the window's first width.
    const auto dragged = [&](const std::string& picture, double leftOfPointer) {
        const std::string file = desk.File(picture);
        constexpr unsigned kWallColour = 0xC0C0C0, kDraggedColour = 0x00FFFF;
        constexpr int kLeftOfAnyOpening = 240;
        int top = 0;
        while (top < 900 && PixelOf(file, kLeftOfAnyOpening, top) != kWallColour)
            ++top;
        int left = 0;
        while (left < 1400 && PixelOf(file, left, top) != kWallColour)
            ++left;
        int right = 1399;
        while (right > 0 && PixelOf(file, right, top) != kWallColour)
            --right;
        const int x = static_cast<int>(700 - leftOfPointer * (right - left) / 6000);
        for (int y = top; y < top + 50; ++y) {
            if (PixelOf(file, x, y) == kDraggedColour) return true;
        }
        return false;
    };
    EXPECT_TRUE(dragged("switched.xwd", 700));
    EXPECT_FALSE(dragged("switched.xwd", 1200));
    EXPECT_TRUE(dragged("widened.xwd", 1200));
}

TEST(Desktop, AnEmptyDrawingTellsWhatToDoAndTheMenusOfferRecentDrawingsAndHelp) {
    const Desk desk;
    desk.Play("TWALL|0,0|6000,0||:esc|SAVEAS|:file plan.dxf");
    const ProcessResult result = RunOnScreen(desk, std::string(kUnderAWindowManager) + kReopenAndAskForHelp);
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
    // The hint's text is drawn in its own colour in the middle of the empty drawing.
    constexpr unsigned kHintColour = 0x8C98A9;
    int hint = 0;
    for (int y = 300; y < 550; ++y) {
        for (int x = 400; x < 1200; x += 2)
            hint += PixelOf(desk.File("empty.xwd"), x, y) == kHintColour;
    }
    EXPECT_GT(hint, 100);
}

TEST(Desktop, ADialogOpensAgainWhereItStood) {
    const Desk desk;
    desk.Play("SAVEAS|:file plan.dxf");
    const ProcessResult result = RunOnScreen(desk, std::string(kUnderAWindowManager) + kReopenALibrary);
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
    std::ifstream places(desk.File("places.txt"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(places, line);)
        lines.push_back(line);
    ASSERT_THAT(lines, SizeIs(4));
    EXPECT_EQ(lines[2], lines[0]);  // the position
    EXPECT_EQ(lines[3], lines[1]);  // the size
}

TEST(Desktop, OnASmallScreenTheWindowAndItsLargestDialogsLieWhollyOnTheScreen) {
    const Desk desk;
    desk.Play("TWALL|0,0|6000,0||:esc|SAVEAS|:file plan.dxf");
    constexpr int kWidth = 1280, kHeight = 800;
    const ProcessResult result =
        RunOnScreen(desk, std::string(kUnderAWindowManager) + kOpenTheLargestDialogs, "1280x800");
    ASSERT_EQ(result.status, 0) << result.output << result.errors;

    std::ifstream file(desk.File("dialogs.txt"));
    std::set<std::string> opened;
    std::string command;
    for (int x = 0, y = 0, width = 0, height = 0; file >> command >> x >> y >> width >> height;) {
        opened.insert(command);
        EXPECT_TRUE(x >= 0 && y >= 0 && x + width <= kWidth && y + height <= kHeight)
            << command << " at " << x << "," << y << " size " << width << "x" << height;
    }
    EXPECT_THAT(opened, SizeIs(10));
    // The status bar's first tab, dark, stands above the screen's lower edge, with the bar's light strip below it.
    constexpr unsigned kTabColour = 0x212830;
    constexpr int kInsideTheTab = 5;
    int lastRowOfTheTab = 0;
    for (int y = kHeight - 40; y < kHeight; ++y) {
        if (PixelOf(desk.File("screen.xwd"), kInsideTheTab, y) == kTabColour) lastRowOfTheTab = y;
    }
    EXPECT_GT(lastRowOfTheTab, 0);
    EXPECT_LT(lastRowOfTheTab, kHeight - 1);
}

TEST(Desktop, AHolesRubberBandFollowsThePointerOnlyOverTheViewportThatTakesTheInput) {
    const Desk desk;
    desk.Play("PLINE|0,0|10000,0|10000,6000|0,6000|C|-HATCH|S|5000,0|||-VPORTS|2|V|ZOOM|E|SAVEAS|:file plan.dxf");
    const ProcessResult result = RunOnScreen(desk, kRubberBandInTwoViewports);
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
    // The left viewport, the current one, is the same on both screens but for the crosshair at (600, 300).
    const unsigned background = PixelOf(desk.File("inside.xwd"), 160, 70);
    int differ = 0, drawn = 0;
    for (int y = 70; y < 720; y += 2)
        for (int x = 160; x < 740; x += 2) {
            if (std::abs(x - 600) < 90 && std::abs(y - 300) < 90) continue;
            const unsigned inside = PixelOf(desk.File("inside.xwd"), x, y);
            drawn += inside != background;
            differ += inside != PixelOf(desk.File("outside.xwd"), x, y);
        }
    EXPECT_GT(drawn, 100);  // the hatch is there to be compared
    EXPECT_EQ(differ, 0);
}

// Ctrl with a key that is no shortcut types nothing: Ctrl+=, where Ctrl++ wants Shift, and Ctrl+1 left nothing before
// the typed LINE, which then draws.
TEST(Desktop, ACtrlChordThatIsNoShortcutTypesNothing) {
    const Desk desk;
    desk.Play("SAVEAS|:file plan.dxf");
    constexpr char kChordsThenALine[] = R"(
        xdotool key ctrl+equal ctrl+1 ctrl+period sleep 0.3
        xdotool type line && xdotool key Return sleep 0.3
        xdotool type 0,0 && xdotool key Return sleep 0.2 && xdotool type 0,1000 && xdotool key Return sleep 0.2
        xdotool key Escape
    )";
    const ProcessResult result =
        RunOnScreen(desk, std::string(kUnderAWindowManager) + kChordsThenALine + kSaveBesideADialog);
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
    EXPECT_THAT(desk.Play("", "plan.dxf").OfType("LINE"), testing::ElementsAre(Runs(0, 0, 0, 1000)));
}

// A home that cannot be written still opens the window, on what the home holds and the shipped data, and the user is
// told once, in the window, that settings will not be kept; quitting then says nothing more.
TEST(Desktop, AReadOnlyHomeStartsTheWindowAndSaysSoOnce) {
    const Desk desk;
    desk.Play("LINE|0,0|6000,0||SAVEAS|:file plan.dxf");
    namespace fs = std::filesystem;
    constexpr fs::perms kWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    fs::permissions(desk.File("home"), kWrite, fs::perm_options::remove);
    constexpr char kDismissAndQuit[] = R"(
        box=$(titled '^Varnel$') || exit 20
        xdotool windowactivate --sync "$box" key Return
        gone '^Varnel$' || exit 21
        xdotool windowactivate --sync "$window" key ctrl+q
        wait $program
        echo "ended with $?"
    )";
    const ProcessResult result = RunOnScreen(desk, std::string(kUnderAWindowManager) + kDismissAndQuit);
    fs::permissions(desk.File("home"), kWrite, fs::perm_options::add);
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
    EXPECT_THAT(result.output, HasSubstr("ended with 0"));
    const std::string told = "设置将不能保存";
    EXPECT_EQ(result.errors.find(told), result.errors.rfind(told)) << result.errors;
    EXPECT_NE(result.errors.find(told), std::string::npos) << result.errors;
}
