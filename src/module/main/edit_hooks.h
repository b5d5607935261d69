// The editors that a double click on a building object opens.
#pragma once

void InstallEditHooks();

// Gives exactly the classes that were hooked their earlier editors back.
void RestoreEditHooks();
