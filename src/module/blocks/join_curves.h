// TJointLine: two lines or arcs joined at their meeting, or merged when they lie on one line or circle.
#pragma once

#include <optional>

#include "host/geometry/point.h"

// A level arc through three points, anticlockwise from `start` through `middle` to `end`; nothing for points on one
// line.
struct ArcThrough {
    AcGePoint3d center;
    double radius = 0;
    double startAngle = 0;
    double endAngle = 0;

    double Length() const;
};
std::optional<ArcThrough> ArcThroughPoints(const AcGePoint3d& start, const AcGePoint3d& middle, const AcGePoint3d& end);

void TJointLine();
