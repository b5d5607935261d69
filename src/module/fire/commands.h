// The fire compartment commands, the compartment's editor, and the evacuation paths in rooms and along walkways.
#pragma once

#include "host/db/object_id.h"

void TFireZoneCreate();
void TAddHole();
void TEvacuationExit();
void TFireZoneUpdata();
void TFireZoneSetting();
void TLocalSpray();
void TFireZoneShow();
void TFireZoneCheck();

// The double-click editor of a compartment.
int EditFireZone(AcDbObjectId id);

void TSpaceEvacuatePath();
void TWalkwayEvacuatePath();
