// Grips taken and put down with real pointer events, under a window manager.
#include "support/script.h"

namespace {

// $1 is the program. A wall is drawn from (600, 400) to (800, 400) on the screen and selected by a click on its middle.
// Its start is taken and put down 100 pixels higher; its end is taken, dragged off and put back with Esc.
constexpr char kStretchAWall[] = R"(
    openbox & manager=$!
    for _ in $(seq 100); do xdotool getactivewindow 2>&1 | grep -q 'claims not to support' || break; sleep 0.1; done
    timeout 60 "$1" --home home plan.dxf & program=$!
    trap 'kill $program $manager 2>/dev/null' EXIT
    titled() { timeout 30 xdotool search --sync --onlyvisible --name "$1"; }
    window=$(titled '^plan\.dxf - Varnel$') || exit 10
    xdotool windowactivate --sync "$window" mousemove 600 400 sleep 0.5
    xdotool type twall && xdotool key Return
    dialog=$(titled '^绘制墙体$') || exit 11
    xdotool mousemove 600 400 sleep 0.3 click 1 sleep 0.3 mousemove 800 400 sleep 0.3 click 1 sleep 0.3
    xdotool key Escape sleep 0.3 key Escape sleep 0.5
    xdotool mousemove 700 400 sleep 0.3 click 1 sleep 0.3
    xdotool mousemove 600 400 sleep 0.3 click 1 sleep 0.3 mousemove 600 350 sleep 0.2 mousemove 600 300 sleep 0.3 click 1
    xdotool sleep 0.3 mousemove 800 400 sleep 0.3 click 1 sleep 0.3 mousemove 900 500 sleep 0.3 key Escape sleep 0.3
    titled '^plan\.dxf\* - Varnel$' || exit 12
    xdotool key ctrl+s
    titled '^plan\.dxf - Varnel$' || exit 13
    xdotool key ctrl+q
    wait $program
)";

// Each run has an X server of its own, on a display that the server picks itself.
constexpr char kOwnServer[] = R"(
    Xvfb -displayfd 5 -screen 0 1400x900x24 -nolisten tcp 5>display 2>server.log & server=$!
    for _ in $(seq 100); do [ -s display ] && break; sleep 0.1; done
    [ -s display ] || { kill $server; exit 9; }
    DISPLAY=:$(cat display) bash -c "$2" - "$1"
    status=$?
    kill $server
    exit $status
)";

TEST(DesktopGrips, AWallsEndIsTakenByItsGripAndPutDownWhereThePointerClicks) {
    const Desk desk;
    desk.Play("SAVEAS|:file plan.dxf");
    const ProcessResult result = RunProcess({"env", "-u", "QT_QPA_PLATFORM", "-u", "WAYLAND_DISPLAY", "bash", "-c",
                                             kOwnServer, "-", ProgramPath(), kStretchAWall},
                                            desk.Folder());
    ASSERT_EQ(result.status, 0) << result.output << result.errors;

    const Entities walls = desk.Play("", "plan.dxf").Walls();
    ASSERT_THAT(walls, SizeIs(1));
    const auto span = [&](int axis) { return walls[0]["end"][axis].Number() - walls[0]["start"][axis].Number(); };
    // The end stayed 200 pixels to the right of where the start was, and the start went 100 pixels up.
    EXPECT_GT(span(0), 0);
    EXPECT_NEAR(span(1) / span(0), -0.5, 1e-3);
}

}  // namespace
