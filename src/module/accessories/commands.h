// The commands of ramps, steps, balconies, handrails and elevators.
#pragma once

#include "host/db/object_id.h"

void TStep();
void TStepStoneSwitch();
int EditStep(AcDbObjectId id);
