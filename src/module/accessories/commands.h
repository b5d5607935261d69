// The commands of ramps, steps, balconies, handrails and elevators.
#pragma once

#include "host/db/object_id.h"

void TStep();
void LayoutElevators();
void DrawHandRail();
void DrawStairHandRail();
void LinkHandRails();
int EditHandRail(AcDbObjectId id);
void TAscent();
int EditAscent(AcDbObjectId id);
void DrawBalconies();
void ToggleBalconyRailing();
int EditBalcony(AcDbObjectId id);
void TStepStoneSwitch();
int EditStep(AcDbObjectId id);
