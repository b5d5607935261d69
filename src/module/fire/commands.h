// The fire compartment commands and the compartment's editor.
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
