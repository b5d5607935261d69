/*
 * Keeps the one progress meter of the status bar and repaints it at once, as the command that
 * moves it does not return to the event loop meanwhile. Setting it starts at the low end, moves
 * change it, and restoring drops it.
 */
#include "host/editor/progress_meter.h"

#include <algorithm>

#include "host/base/status.h"
#include "host/editor/front_end.h"
#include "host/editor/prompts.h"

namespace {

std::optional<ProgressMeter> g_meter;

void ShowMeter() {
    CurrentFrontEnd().Invalidate(Repaint::Overlay);
    CurrentFrontEnd().UpdateDisplay();
}

}  // namespace

int ProgressMeter::Percent() const {
    // An empty range counts as done, which also keeps the division below from dividing by zero.
    if (highest <= lowest) return 100;
    return std::clamp((position - lowest) * 100 / (highest - lowest), 0, 100);
}

int acedSetStatusBarProgressMeter(const CString& label, int lowest, int highest, bool escStops) {
    // The upper end is raised to the lower one if need be, since std::clamp in later moves needs
    // ordered bounds.
    g_meter = ProgressMeter{label, lowest, std::max(lowest, highest), lowest, escStops};
    ShowMeter();
    return 0;
}

int acedSetStatusBarProgressMeterPos(int position) {
    if (!g_meter) return -1;
    const int before = g_meter->Percent();
    g_meter->position = std::clamp(position, g_meter->lowest, g_meter->highest);
    // Looked for at each move, which also takes a script's :esc at the first one.
    if (g_meter->escStops && !g_meter->stopped && CurrentFrontEnd().TakeEscape()) {
        g_meter->stopped = true;
        acutPrintf(L"\n%s *中断*\n", g_meter->label);
        ShowMeter();
    } else if (g_meter->Percent() != before) {
        ShowMeter();
    }
    return 0;
}

bool ProgressMeterStopped() {
    return g_meter && g_meter->stopped;
}

void acedRestoreStatusBar() {
    if (!g_meter) return;
    g_meter.reset();
    ShowMeter();
}

const std::optional<ProgressMeter>& CurrentProgressMeter() {
    return g_meter;
}
