// What the compartment commands share: the template of new compartments, the numbers in use, and the label drag.
#pragma once

#include <vector>

#include "module/fire/fire_zone_dlg.h"
#include "module/fire/zone_label_dlg.h"
#include "package/entities/rooms/fire_zone.h"

// Its label switches, outline width and area precision come from the stored label settings.
inline TFireZoneData g_fireZoneData;

// The label settings into g_fireZoneData, the template of new compartments.
void ApplyFireZoneLabelSettings(const CFireZoneLableSettingDlg& settings);
// The numbers of the compartments on the compartment layer of model space.
std::vector<CFireZoneNumInfo> CollectFireZoneNumbers();
// Whether its label shows anything but frame and mask.
bool FireZoneShowsLabel(const TFireZoneData& zone);

// Moves the label of a compartment that is not yet in the drawing, and keeps it in step with the dialog: RTNORM with
// the label where the user clicked, RTNONE for Enter, RTCAN.
int DragFireZoneLabel(TDbFireZone& zone, const CFireZoneCreateDlg& dialog);
