/*
 * Converts points and directions between coordinate systems, mostly through acedTrans, so those
 * results follow the UCS that is current at the call. Angles take the same path as unit
 * directions.
 */
#include "module/app/coordinates.h"

#include <cmath>

#include "host/editor/commands.h"
#include "host/editor/view.h"

namespace {

// The direction goes as a displacement, so the UCS origin has no effect. With a UCS turned 30°
// about the world Z, a user angle of 0 gives π/6.
double TurnAngle(double angle, CoordSystem from, CoordSystem to) {
    return acutAngle({}, acedTrans({std::cos(angle), std::sin(angle), 0}, from, to, true));
}

}  // namespace

AcGePoint3d UcsToWcs(const AcGePoint3d& point, bool displacement) {
    return acedTrans(point, CoordSystem::User, CoordSystem::World, displacement);
}

AcGePoint3d WcsToUcs(const AcGePoint3d& point, bool displacement) {
    return acedTrans(point, CoordSystem::World, CoordSystem::User, displacement);
}

AcGeVector3d UcsNormal() {
    return UcsToWcs({0, 0, 1}, true).asVector().normal();
}

AcGePoint3d OcsToWcs(const AcGePoint3d& point, const AcGeVector3d& normal) {
    return AcGeMatrix3d::planeToWorld(normal) * point;
}

double UcsAngleToWcs(double angle) {
    return TurnAngle(angle, CoordSystem::User, CoordSystem::World);
}

double WcsAngleToUcs(double angle) {
    return TurnAngle(angle, CoordSystem::World, CoordSystem::User);
}

void RestoreWorldUcs() {
    if (!IsWorldUcs()) acedCommandS(L"UCS", L"");
}
