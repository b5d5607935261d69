// The status bar's progress meter, which a long command fills while it works through many objects.
#pragma once

#include <optional>

#include "host/base/wide_string.h"

struct ProgressMeter {
    CString label;
    int lowest = 0;
    int highest = 100;
    int position = 0;
    bool escStops = false;  // the caller looks at ProgressMeterStopped and gives up its work
    bool stopped = false;

    // From 0 to 100.
    int Percent() const;
};

// Shows the meter with its text over the range; it stays until acedRestoreStatusBar. With escStops, Esc, or a
// script's :esc, stops it at a later move.
int acedSetStatusBarProgressMeter(const CString& label, int lowest, int highest, bool escStops = false);
// Moves it, and shows the change at once when the meter has grown by a percent.
int acedSetStatusBarProgressMeterPos(int position);
void acedRestoreStatusBar();
// True once Esc has stopped the meter, which the caller allowed; it then shows that it stopped.
bool ProgressMeterStopped();
// None while the status bar shows what it usually does.
const std::optional<ProgressMeter>& CurrentProgressMeter();
