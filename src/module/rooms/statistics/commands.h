// The commands that add up areas.
#pragma once

void TPlusText();
void TCountArea();
void THatchArea();
