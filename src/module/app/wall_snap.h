// The snap of the wall jigs, which sees only walls and axes. All points are in world coordinates.
#pragma once

#include "host/editor/osnap.h"
#include "host/geometry/curve.h"

// While it is on, the host's running snaps rest.
inline int g_bWallSnap = 1;

enum class SnapKind { None, WallEnd, AxisCrossing, OnWall, OnAxis, SquareToWall, SquareToAxis };

// Moves the point to what it finds within the aperture. The square snaps need a base point.
SnapKind SnapJigPoint(AcGePoint3d& point, const AcGePoint3d* base = nullptr);

// The OsnapBit of the marker; 0 for none.
int SnapKindToOsnapMode(SnapKind kind);

// Whether the point lies, in plan, on the base line of a wall or curtain wall.
bool IsPointOnWall(const AcGePoint3d& point);

// The lines, arcs and circles of the axis layer that reach into the box, those inside blocks included, at z = 0.
std::vector<TGGeCurveSegment> AxisCurvesIn(const AcDbExtents& box);
std::vector<TGGeCurveSegment> AxisCurvesOf(const AcDbEntity& entity, const AcDbExtents& box);

// Where the first two axes in the box cross, or where the only one crosses the segment.
std::optional<AcGePoint3d> FindAxisPointInBox(const TGGeCurveSegment& segment, const AcDbExtents& box);
