// Putting windows round the corners of walls and along them, and editing them.
#pragma once

#include "host/db/object_id.h"

void InsertCornerWindows();  // TCornerWin
int EditCornerWindow(AcDbObjectId id);
void DrawBandWindow();  // TBanWin
