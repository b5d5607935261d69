// Points and directions between the current UCS, an object's own system and the world.
#pragma once

#include "host/geometry/point.h"

// A displacement is only turned, not moved.
AcGePoint3d UcsToWcs(const AcGePoint3d& point, bool displacement = false);
AcGePoint3d WcsToUcs(const AcGePoint3d& point, bool displacement = false);
AcGePoint3d OcsToWcs(const AcGePoint3d& point, const AcGeVector3d& normal);
// The Z axis of the current UCS in the world, of unit length.
AcGeVector3d UcsNormal();

// The results lie in [0, 2π).
double UcsAngleToWcs(double angle);
double WcsAngleToUcs(double angle);

void RestoreWorldUcs();
