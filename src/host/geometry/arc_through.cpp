#include "host/geometry/arc_through.h"

#include <cmath>

std::optional<TGGeCurveSegment> ArcThrough(const AcGePoint3d& start, const AcGePoint3d& through,
                                           const AcGePoint3d& end) {
    const AcGeVector3d toStart = start - through;
    const AcGeVector3d toEnd = end - through;
    if (toStart.Length2d() < KyvGeLib::_DIST_SNAP || toEnd.Length2d() < KyvGeLib::_DIST_SNAP) return std::nullopt;
    if (start.Distance2d(end) < KyvGeLib::_DIST_SNAP) return std::nullopt;
    const double side = (end - start).Cross2d(through - start);
    AcGePoint3d last = end;
    last.z = start.z;
    if (std::abs(side) <= KyvGeLib::_DIST_SNAP * start.Distance2d(end)) return TGGeCurveSegment(start, last);
    // The angle at the through point is half of the arc that does not hold it.
    const double atThrough = std::atan2(std::abs(toStart.Cross2d(toEnd)), toStart.Dot2d(toEnd));
    const double included = kTwoPi - 2 * atThrough;
    // Anticlockwise arcs bulge to the right of their chord.
    return TGGeCurveSegment(start, last, side < 0 ? included : -included);
}
