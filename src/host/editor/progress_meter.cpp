#include "host/editor/progress_meter.h"

#include <algorithm>

#include "host/base/status.h"
#include "host/editor/front_end.h"

namespace {

std::optional<ProgressMeter> g_meter;

void ShowMeter() {
    CurrentFrontEnd().Invalidate(Repaint::Overlay);
    CurrentFrontEnd().UpdateDisplay();
}

}  // namespace

int ProgressMeter::Percent() const {
    if (highest <= lowest) return 100;
    return std::clamp((position - lowest) * 100 / (highest - lowest), 0, 100);
}

int acedSetStatusBarProgressMeter(const CString& label, int lowest, int highest) {
    g_meter = ProgressMeter{label, lowest, std::max(lowest, highest), lowest};
    ShowMeter();
    return 0;
}

int acedSetStatusBarProgressMeterPos(int position) {
    if (!g_meter) return -1;
    const int before = g_meter->Percent();
    g_meter->position = std::clamp(position, g_meter->lowest, g_meter->highest);
    if (g_meter->Percent() != before) ShowMeter();
    return 0;
}

void acedRestoreStatusBar() {
    if (!g_meter) return;
    g_meter.reset();
    ShowMeter();
}

const std::optional<ProgressMeter>& CurrentProgressMeter() {
    return g_meter;
}
