// Closed polylines and circles as the outlines of holes and sprinkler regions.
#pragma once

#include <optional>
#include <vector>

#include "host/geometry/poly2d.h"
#include "package/services/pick_sets.h"

// Closed polylines and circles.
TRBList BuildClosedCurveFilter();
// The outline of a closed polyline or a circle, in the world; none for another object or one without area.
std::optional<TGGePoly2D> ClosedOutlineOf(AcDbObjectId curve);
// The outlines of the objects of a set, in its order, leaving out `except` and what has none.
std::vector<TGGePoly2D> ClosedOutlinesOf(const TPickEntSet& set, AcDbObjectId except = {});
// Asks for closed polylines and circles until Enter.
std::vector<TGGePoly2D> SelectClosedOutlines(const CString& prompt, AcDbObjectId except = {});
