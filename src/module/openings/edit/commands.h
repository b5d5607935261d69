// The commands that change openings which are already drawn, and the command that places equipment boxes.
#pragma once

#include "host/db/object_id.h"

void ToggleHighWindows();
void ChangeOpeningWidth();
void FlipOpeningsInsideOutside();
void FlipOpeningsLeftRight();
void RegulariseOpenings();

void EditLabelRules();
void ChangeOpeningLabels();
void LabelEqualOpenings();
void AddLabelSuffix();
void ResetLabelPositions();
void MirrorOpeningLabels();

void EditCasings();
void DeleteCasings();
void ExpandWindowFrame();
void MapWindowFrame();

void FillOpenings();
void CutPolyHole();
void EditDoorLines();
void PlaceEquipmentBoxes();

// RTNORM whether or not anything changed; RTERROR for a cancelled prompt; 0 for what cannot be edited.
int EditOpeningDblClick(AcDbObjectId id);
// RTNORM, RTCAN, or RTERROR for what is no equipment box.
int EditEquipmentBoxDblClick(AcDbObjectId id);
