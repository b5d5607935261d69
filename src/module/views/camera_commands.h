// Cameras: placing them, in front of a stretch or by their target, and their double-click editor; and the model shown
// full screen.
#pragma once

#include "host/db/object_id.h"

void TCamera();
void TCamLocator();
// RTNORM when the user leaves the options, RTERROR when the object is no camera or cannot be changed.
int EditCameraDblClick(AcDbObjectId id);

void TFullView();
