// Where axes cross, and the angle that a column takes from them. All in world coordinates.
#pragma once

#include <optional>

#include "host/editor/selection_filter.h"
#include "host/geometry/poly2d.h"

class TDbColumn;

// Lines, arcs and circles on the axis layer.
SelectionFilter AxisFilter();

// Of two lines, the direction nearer to the UCS X axis; else that of the first curved axis.
double GetCrossingAngle(const TGGeCurveSegment& first, const TGGeCurveSegment& second, const AcGePoint3d& point);

// Each crossing once, with its angle.
std::vector<TADSGePointDir2d> CollectAxisCrossings(const std::vector<TGGeCurveSegment>& axes);
std::optional<TADSGePointDir2d> NearestAxisCrossing(const AcGePoint3d& point, double reach);

// From the axes that pass close by; nothing when there is none.
std::optional<double> GetAxisAngleAtPoint(const AcGePoint3d& point);

// For a column being dragged: that of a crossing within reach, else of the one axis close by, else the UCS X axis.
double GetAxisAngle(const AcGePoint3d& point, double reach);

struct ColumnOnAxes {
    AcGeVector3d offset;  // of its centre from the crossing, along the axes
    double angle = 0;
};

// Nothing unless the outline holds a crossing.
std::optional<ColumnOnAxes> FindColumnAxisOffset(const TDbColumn& column);
