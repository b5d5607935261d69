// The commands that measure areas and outline households.
#pragma once

void TSpArea();
void TApartArea();
