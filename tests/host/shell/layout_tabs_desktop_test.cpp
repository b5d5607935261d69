// The layout tabs at the bottom left of the window, clicked under a window manager.
#include "support/script.h"

namespace {

// $1 is the program. The second tab, "Layout1", is clicked at 90 pixels from the window's left and 12 from its
// bottom; then the drawing is saved and the program ends.
constexpr char kClickTheSecondTab[] = R"(
    openbox & manager=$!
    for _ in $(seq 100); do xdotool getactivewindow 2>&1 | grep -q 'claims not to support' || break; sleep 0.1; done
    timeout 60 "$1" --home home plan.dxf & program=$!
    trap 'kill $program $manager 2>/dev/null' EXIT
    titled() { for _ in 1 2 3; do timeout 30 xdotool search --sync --onlyvisible --name "$1" 2>/dev/null && return; done; return 1; }
    window=$(titled '^plan\.dxf - Varnel$') || exit 10
    xdotool windowactivate --sync "$window" sleep 0.5
    eval $(xdotool getwindowgeometry --shell "$window")
    xdotool mousemove $((X + 90)) $((Y + HEIGHT - 12)) sleep 0.3 click 1 sleep 0.5
    titled '^plan\.dxf\* - Varnel$' || exit 11
    xdotool key ctrl+s
    titled '^plan\.dxf - Varnel$' || exit 12
    xdotool key ctrl+q
    wait $program
)";

constexpr char kOwnServer[] = R"(
    Xvfb -displayfd 5 -screen 0 1400x900x24 -nolisten tcp 5>display 2>server.log & server=$!
    for _ in $(seq 100); do [ -s display ] && break; sleep 0.1; done
    [ -s display ] || { kill $server; exit 9; }
    DISPLAY=:$(cat display) bash -c "$2" - "$1"
    status=$?
    kill $server
    exit $status
)";

}  // namespace

TEST(DesktopLayoutTabs, AClickOnALayoutsTabShowsItsSheet) {
    const Desk desk;
    desk.Play("LINE|0,0|1000,0||SAVEAS|:file plan.dxf");
    const ProcessResult result = RunProcess({"env", "-u", "QT_QPA_PLATFORM", "-u", "WAYLAND_DISPLAY", "bash", "-c",
                                             kOwnServer, "-", ProgramPath(), kClickTheSecondTab},
                                            desk.Folder());
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
    EXPECT_THAT(desk.Play("TILEMODE||CTAB||", "plan.dxf").transcript,
                AllOf(HasSubstr("TILEMODE 的新值 <0>"), HasSubstr("CTAB 的新值 <Layout1>")));
}
