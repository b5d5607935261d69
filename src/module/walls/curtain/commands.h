// The commands that make, convert and edit curtain walls, and that give a stretch of a wall its own values.
#pragma once

#include "host/db/object_id.h"

void DrawCurtainWall();         // TCurtainWall
void ConvertWallCurtainMode();  // TConvertCurtain
void SplitWallPart();           // TPartWall

// The double click. RTERROR for what is no curtain wall or cannot be changed.
int EditCurtainWall(AcDbObjectId id);
