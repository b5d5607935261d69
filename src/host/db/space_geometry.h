// An entity seen in space: the box of its 3D form, and a curve's shadow on the XY plane.
#pragma once

#include "host/db/curves.h"

// The box of the 3D form, whatever the layers' states; of the plan graphics for an entity that has no 3D form.
AcDbExtents Extents3d(const AcDbEntity& entity);

// The curve seen straight from above, at z 0, with the curve's properties, in no database: a line stays a line, a
// tilted circle or arc becomes an ellipse or an elliptical arc, and one seen edge on becomes a line. Null for a
// polyline that does not lie level, and for other entities.
std::unique_ptr<AcDbCurve> ProjectedOntoXY(const AcDbCurve& curve);
