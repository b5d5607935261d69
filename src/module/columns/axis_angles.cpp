#include "module/columns/axis_angles.h"

#include <algorithm>

#include "host/geometry/relation.h"
#include "module/app/coordinates.h"
#include "module/app/wall_snap.h"
#include "package/entities/columns/column.h"
#include "package/services/config.h"
#include "package/services/layers.h"

namespace {

std::vector<TGGeCurveSegment> AxesCloseTo(const AcGePoint3d& point) {
    constexpr double kCloseBy = 100;
    return AxisCurvesIn(AcDbExtents(point, point).Grown(kCloseBy * DocGetUnitFactor()));
}

// A line has two directions.
double DirectionNear(const TGGeCurveSegment& axis, const AcGePoint3d& point, double wanted) {
    const double direction = axis.Direction(point);
    return axis.IsLine() ? TGGeSector{direction, WrapAngle(direction + kPi)}.NearAngle(wanted) : direction;
}

std::optional<TADSGePointDir2d> Nearest(const std::vector<TADSGePointDir2d>& crossings, const AcGePoint3d& point) {
    if (crossings.empty()) return std::nullopt;
    return std::ranges::min(crossings, {}, [&](const TADSGePointDir2d& at) { return at.point.Distance2d(point); });
}

}  // namespace

SelectionFilter AxisFilter() {
    return SelectionFilter::Type(L"LINE,ARC,CIRCLE") && SelectionFilter::Layer(LAY_AXIS);
}

double GetCrossingAngle(const TGGeCurveSegment& first, const TGGeCurveSegment& second, const AcGePoint3d& point) {
    if (!first.IsLine()) return first.Direction(point);
    if (!second.IsLine()) return second.Direction(point);

    const double ucsX = UcsAngleToWcs(0);
    const TGGeSector directions{DirectionNear(first, point, ucsX), DirectionNear(second, point, ucsX)};
    // On a diagonal grid both are as near; the way the first axis runs decides.
    const double inUcs = WcsAngleToUcs(first.Direction());
    const bool diagonal = std::abs(std::remainder(inUcs - kPi / 4, kHalfPi)) < KyvGeLib::g_fZero;
    if (diagonal) return std::cos(inUcs) > 0 ? directions.first : directions.second;
    return directions.NearAngle(ucsX);
}

std::vector<TADSGePointDir2d> CollectAxisCrossings(const std::vector<TGGeCurveSegment>& axes) {
    std::vector<TADSGePointDir2d> crossings;
    for (size_t i = 0; i < axes.size(); ++i)
        for (size_t j = i + 1; j < axes.size(); ++j) {
            if (axes[i].SharesCarrier(axes[j])) continue;
            for (const AcGePoint3d& point : axes[i].Intersection(axes[j]))
                if (std::ranges::count(crossings, point, &TADSGePointDir2d::point) == 0)
                    crossings.push_back({point, GetCrossingAngle(axes[i], axes[j], point)});
        }
    return crossings;
}

std::optional<TADSGePointDir2d> NearestAxisCrossing(const AcGePoint3d& point, double reach) {
    const auto nearest = Nearest(CollectAxisCrossings(AxisCurvesIn(AcDbExtents(point, point).Grown(reach))), point);
    return nearest && nearest->point.Distance2d(point) <= reach ? nearest : std::nullopt;
}

std::optional<double> GetAxisAngleAtPoint(const AcGePoint3d& point) {
    const std::vector<TGGeCurveSegment> axes = AxesCloseTo(point);
    if (axes.empty()) return std::nullopt;
    return axes.size() == 1 ? DirectionNear(axes[0], point, 0) : GetCrossingAngle(axes[0], axes[1], point);
}

double GetAxisAngle(const AcGePoint3d& point, double reach) {
    if (const auto crossing = NearestAxisCrossing(point, reach)) return crossing->angle;
    const std::vector<TGGeCurveSegment> axes = AxesCloseTo(point);
    return axes.size() == 1 ? DirectionNear(axes[0], point, 0) : UcsAngleToWcs(0);
}

std::optional<ColumnOnAxes> FindColumnAxisOffset(const TDbColumn& column) {
    const TGGePoly2D& outline = column.GetOutline();
    std::vector<TADSGePointDir2d> crossings = CollectAxisCrossings(AxisCurvesIn(outline.GetExtend()));
    std::erase_if(crossings, [&](const auto& at) { return GetPointPolyRelation(at.point, outline) != kInside; });
    const auto crossing = Nearest(crossings, column.GetLocation());
    if (!crossing) return std::nullopt;
    return ColumnOnAxes{(column.GetLocation().WithZ(0) - crossing->point).Rotated(-crossing->angle), crossing->angle};
}
