// The commands that work out the areas of households.
#pragma once

void CountProjectArea();  // TProjectArea
void ReportFloorArea();   // TFloorArea
