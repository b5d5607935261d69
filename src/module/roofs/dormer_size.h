// Comparing dormers by their windows.
#pragma once

class TDbDormer;

// False for null.
bool IsDormerWindowSize(const TDbDormer* dormer, double width, double height);
