// Curves of the drawing as paths and outlines for slabs, aprons and objects swept or repeated along them, and points
// between the UCS and an object's own plane.
#pragma once

#include "host/geometry/poly2d.h"
#include "package/services/pick_sets.h"

// The normal of a flat curve's plane; the world's Z axis for one that has none.
AcGeVector3d CurveNormal(AcDbObjectId curve);

// A polyline, circle, arc or line in the coordinates of its own plane (AcGeMatrix3d::planeToWorld of its normal), a
// circle as two half turns; any other curve in the world. Empty for what is no curve.
TGGePoly2D PlaneOutlineOf(AcDbObjectId curve);

// The path of a line, arc, circle or polyline in the world, compressed. RTNORM, or RTERROR when there is none.
int CurveToPolygon(AcDbObjectId curve, TGGePoly2D& path);

// Between the current UCS and the coordinates of the plane of a normal; a displacement is only turned.
AcGePoint3d TransPointUcsToEcs(const AcGePoint3d& point, const AcGeVector3d& normal, bool displacement = false);
AcGePoint3d TransPointEcsToUcs(const AcGePoint3d& point, const AcGeVector3d& normal, bool displacement = false);
