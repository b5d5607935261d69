// The values that the module keeps in the user's settings from one run to the next.
#pragma once

#include "host/base/wide_string.h"

// The library entry that section openings are drawn with.
inline CString g_sSectWinBlock = L"EWDLib(00001159)";

inline int g_bProjectBarVisible = 0;
inline int g_nProjectBarWidth = 200;  // pixels
inline int g_bProjectBarDockLeft = 1;
inline int g_nProjectBarUnFoldStatus = 0b111;  // a bit for each unfolded page; at first all are

void LoadModuleSettings();
void SaveModuleSettings();
