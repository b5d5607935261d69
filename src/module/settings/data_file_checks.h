// The settings files that no reader opens while the program starts are tried then all the same, so that a damaged one
// is named at start with the others, not first when its dialog opens.
#pragma once

void NoteDamagedSettingsFiles();
