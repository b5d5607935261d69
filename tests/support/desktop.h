// Window tests: the program under an X server of its own, driven with real pointer and key events by xdotool.
#pragma once

#include <string>

#include "support/script.h"

// $1 is the program, which opens plan.dxf of the desk's folder under a window manager. That keeps a dialog active once
// a user has gone there, and has no task bar. `titled` waits for a visible window whose title matches; `window` is the
// main one, active, with the pointer over the drawing. The server's run gives `area`, `still`, `changing`, `shows`,
// `manage` and `gone`.
inline constexpr char kUnderAWindowManager[] = R"(
    manage || exit 8
    # The program is stopped after two minutes, five times what the longest run takes on an idle machine; a run that
    # does more sets `lifetime`.
    timeout ${lifetime:-120} "$1" --home home plan.dxf & program=$!
    trap 'kill $program $manager 2>/dev/null' EXIT
    # A window that goes away while the search looks at it fails the search: it is tried again.
    titled() { for _ in 1 2 3; do timeout 30 xdotool search --sync --onlyvisible --name "$1" 2>/dev/null && return; done; return 1; }
    window=$(titled '^plan\.dxf - Varnel$') || exit 10
    xdotool windowactivate --sync "$window" mousemove 600 400 sleep 0.5
)";

// Waits for the drawing to show as changed, saves it with Ctrl+S and quits, also while a dialog is open.
inline constexpr char kSaveBesideADialog[] = R"(
    titled '^plan\.dxf\* - Varnel$' || exit 12
    xdotool key ctrl+s
    titled '^plan\.dxf - Varnel$' || exit 13
    xdotool key ctrl+q
    wait $program
)";

// Each run has an X server of its own, which writes its screen into the file Xvfb_screen0, and the functions that wait
// for what it shows, which each script has: `area`, `still`, `changing`, `shows`, `manage` and `gone`. The server picks
// a free display itself, where two runs that look for one at the same time could both take the same. A second run in
// the same folder must not read the number that the first left in `display`, nor lose its screen file to the first
// server, which removes Xvfb_screen0 as it ends: the run waits for its server to be gone.
inline constexpr char kOwnServer[] = R"(
    # `area X1 Y1 X2 Y2` prints a digest of what the screen shows in that rectangle, read from the server's own copy.
    area() {
        /usr/bin/python3 -c '
import hashlib, struct, sys
x1, y1, x2, y2 = map(int, sys.argv[1:5])
data = open("Xvfb_screen0", "rb").read()
head = struct.unpack(">25I", data[:100])
if head[1] != 7: head = struct.unpack("<25I", data[:100])
start, pixel, line = head[0] + head[19] * 12, head[11] // 8, head[12]
digest = hashlib.md5()
for y in range(y1, y2): digest.update(data[start + y * line + x1 * pixel:start + y * line + x2 * pixel])
print(digest.hexdigest())' "$@"
    }
    # `still X1 Y1 X2 Y2 [QUARTERS]` waits until the rectangle has kept its picture for a quarter of a second, or for
    # that many quarters (at most 30 s).
    still() {
        local now last="" same=0
        for _ in $(seq 120); do
            now=$(area "$1" "$2" "$3" "$4")
            [ "$now" = "$last" ] && same=$((same + 1)) || same=0
            [ $same -ge "${5:-1}" ] && return 0
            last=$now
            sleep 0.25
        done
        return 1
    }
    # `changing X1 Y1 X2 Y2 COMMAND...` runs the command, waits until the rectangle shows something else, then until it
    # is still (at most 30 s each): a slow program is waited for, a quick one not.
    changing() {
        local box=("$1" "$2" "$3" "$4") before now
        shift 4
        before=$(area "${box[@]}")
        "$@"
        for _ in $(seq 150); do
            now=$(area "${box[@]}")
            [ "$now" != "$before" ] && still "${box[@]}" && return 0
            sleep 0.2
        done
        return 1
    }
    # `shows RRGGBB X1 Y1 X2 Y2 [COUNT]` waits until at least COUNT pixels of the rectangle, 1 if not given, have that
    # colour (at most 30 s).
    shows() {
        for _ in $(seq 120); do
            /usr/bin/python3 -c '
import struct, sys
colour, (x1, y1, x2, y2, least) = bytes.fromhex(sys.argv[1])[::-1], map(int, sys.argv[2:7])
data = open("Xvfb_screen0", "rb").read()
head = struct.unpack(">25I", data[:100])
if head[1] != 7: head = struct.unpack("<25I", data[:100])
start, pixel, line = head[0] + head[19] * 12, head[11] // 8, head[12]
rows = (data[start + y * line + x1 * pixel:start + y * line + x2 * pixel] for y in range(y1, y2))
found = sum(row[x:x + 3] == colour for row in rows for x in range(0, len(row), pixel))
sys.exit(found < least)' "$1" "$2" "$3" "$4" "$5" "${6:-1}" && return 0
            sleep 0.25
        done
        return 1
    }
    # `manage` starts the window manager, as `manager`, and waits until it has taken the screen: a window mapped while
    # the manager starts may stay unseen. A manager that found no server is started again.
    manage() {
        for _ in 1 2 3; do
            openbox & manager=$!
            for _ in $(seq 150); do
                kill -0 $manager 2>/dev/null || break
                xprop -root _NET_SUPPORTED 2>/dev/null | grep -q _NET_ACTIVE_WINDOW && return 0
                sleep 0.1
            done
            kill $manager 2>/dev/null
            wait $manager 2>/dev/null
        done
        return 1
    }
    # `gone TITLE` waits until no visible window has a title that matches (at most 60 s).
    gone() {
        for _ in $(seq 300); do xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0; sleep 0.2; done
        return 1
    }
    export -f area still changing shows manage gone
    rm -f display
    # The check below is the server's first client and leaves before the window manager comes: -noreset keeps the
    # server from starting afresh as its last client leaves.
    Xvfb -displayfd 5 -screen 0 ${3}x24 -nolisten tcp -noreset -fbdir . 5>display 2>server.log & server=$!
    for _ in $(seq 100); do [ -s display ] && break; sleep 0.1; done
    # A window manager that found no server at its start gave up: the server is asked until it answers.
    for _ in $(seq 100); do [ -s display ] && DISPLAY=:$(cat display) xprop -root >/dev/null 2>&1 && break; sleep 0.1; done
    DISPLAY=:$(cat display) xprop -root >/dev/null 2>&1 || { kill $server; wait $server; exit 9; }
    DISPLAY=:$(cat display) bash -c "$2" - "$1"
    status=$?
    kill $server
    wait $server
    exit $status
)";

// Plays the bash script in the desk's folder on a screen of 1400 × 900, or of the given size, with the program as $1.
inline ProcessResult RunOnScreen(const Desk& desk, const std::string& script, const std::string& screen = "1400x900") {
    return RunProcess({"env", "-u", "QT_QPA_PLATFORM", "-u", "WAYLAND_DISPLAY", "bash", "-c", kOwnServer, "-",
                       ProgramPath(), script, screen},
                      desk.Folder());
}
