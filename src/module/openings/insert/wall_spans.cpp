/*
 * Turns a wall into stretches of its base line, with places given as path distances from the start
 * of that line. Joint depths trim the line to its clear part, and axis crossings cut or extend it.
 * The axis functions rely on the crossings being sorted. Where no axes bound a stretch, the whole
 * base line is the usual answer.
 */
#include "module/openings/insert/wall_spans.h"

#include <algorithm>

#include "package/entities/openings/placement.h"
#include "package/entities/walls/wall.h"
#include "package/services/pick_sets.h"

using KyvGeLib::_DIST_SNAP;

namespace {

// How far the joint at that end reaches into the wall.
double JointDepth(const TDbWall& wall, int end) {
    const TGGeCurveSegment& base = wall.GetBaseCurve();
    if (base.IsCircle()) return 0;
    const bool atStart = end == kWallStart;
    // Starting from zero means that faces running past the end of the base line do not count. With
    // several faces the one cut back furthest decides: 120 and 40 give 120.
    double depth = 0;
    for (const TGGeCurveSegment& face : wall.GetSideCurve())
        depth = std::max(depth, base.PathDistance(atStart ? face.StartPoint() : face.EndPoint(), atStart));
    return depth;
}

std::vector<double> SortedAxisCrossings(const TDbWall& wall, bool radialOnly) {
    std::vector<double> crossings = AxisCrossings(wall, radialOnly);
    std::ranges::sort(crossings);
    return crossings;
}

TGGeCurveSegment FindAxisGap(const TDbWall& wall, const AcGePoint3d& point) {
    const TGGeCurveSegment& base = wall.GetBaseCurve();
    const std::vector<double> crossings = SortedAxisCrossings(wall, true);
    // With axes at 0, 3000 and 6000, a point at 3500 gives 3000 to 6000. The added tolerance puts
    // a point right on the axis at 3000 into the gap after it, not the one before.
    const auto after = std::ranges::lower_bound(crossings, base.PathDistance(point) + _DIST_SNAP);
    if (after == crossings.begin() || after == crossings.end()) return base;
    return base.SubCurve(*(after - 1), *after);
}

}  // namespace

AcDbObjectId FindWallAtPoint(const AcGePoint3d& point) {
    const double slack = 10 * _DIST_SNAP;
    const TPickEntSet near = KyvExport::GetSafeSelection(AcDbExtents(point, point).Grown(slack), TRBList());
    for (const TDbWall* wall : EntitiesOf<TDbWall>(near.Ids())) {
        const TGGeCurveSegment& base = wall->GetBaseCurve();
        const double toLeft = base.SignedDistance(point);
        // The signed distance is positive on the left, so on either side just one of the two width
        // tests can fail. The foot of the point must also lie on the base line, or the wall's
        // extension would match.
        if (base.Contains(base.ProjectToMe(point)) && toLeft < wall->GetWidth(kLeftSide) + slack &&
            -toLeft < wall->GetWidth(kRightSide) + slack)
            return wall->objectId();
    }
    return {};
}

TADSGePointDir2d ArcPointAtLength(const TGGeCurveSegment& arc, double distance, bool towardsEnd,
                                  const AcGePoint3d& from) {
    // From a foot at 1000, a distance of 300 gives 1300 towards the end and 700 towards the start.
    const AcGePoint3d point = arc.PointAt(arc.PathDistance(from) + (towardsEnd ? distance : -distance));
    return {point, arc.Direction(point)};
}

AcGePoint3d GetWallClearStart(const TDbWall& wall) {
    return wall.GetBaseCurve().Polar(JointDepth(wall, kWallStart), true);
}

AcGePoint3d GetWallClearEnd(const TDbWall& wall) {
    return wall.GetBaseCurve().Polar(JointDepth(wall, kWallEnd), false);
}

TGGeCurveSegment GetWallClearSpan(const TDbWall& wall) {
    const TGGeCurveSegment& base = wall.GetBaseCurve();
    const double from = JointDepth(wall, kWallStart);
    // When the joints overlap, the end is held at the start: depths of 300 and 300 on a length of
    // 500 give an empty span at 300, not a reversed one.
    return base.SubCurve(from, std::max(from, base.GetLength() - JointDepth(wall, kWallEnd)));
}

TGGeCurveSegment GetWallAxisSpan(const TDbWall& wall) {
    const TGGeCurveSegment& base = wall.GetBaseCurve();
    const double length = base.GetLength();
    const std::vector<double> crossings = SortedAxisCrossings(wall, false);
    if (crossings.empty()) return base;
    const double first = crossings.front();
    const double last = crossings.back();
    // On a wall 6000 long, axes at -100 and 6100 give -100 to 6100, while axes at 1000 and 5000
    // leave 0 to 6000. Crossings closer together than the tolerance count as a single axis.
    if (last - first > _DIST_SNAP) return base.SubCurve(std::min(first, 0.0), std::max(last, length));
    if (first < 0 || first > length) return base;
    // For a length of 6000, an axis at 4000 keeps 0 to 4000 and one at 2000 keeps 2000 to 6000. An
    // axis in the middle keeps the second half.
    return first > length / 2 + _DIST_SNAP ? base.SubCurve(0, first) : base.SubCurve(first, length);
}

std::optional<TGGeCurveSegment> FindGapSegment(const TDbWall& wall, const AcGePoint3d& point, GapBasis basis) {
    if (basis == GapBasis::Axes) return FindAxisGap(wall, point);
    return GetSubSegmentByPierAt(wall, point);
}
