// The stretches of a wall that openings are centred in or measured from. Points are in world coordinates.
#pragma once

#include <optional>

#include "host/db/object_id.h"
#include "host/geometry/curve.h"

class TDbWall;

// The first shown wall whose body holds the point in plan, or null.
AcDbObjectId FindWallAtPoint(const AcGePoint3d& point);

// The point of the curve, with its direction, at that length from the foot of `from`. It serves lines too.
TADSGePointDir2d ArcPointAtLength(const TGGeCurveSegment& arc, double distance, bool towardsEnd,
                                  const AcGePoint3d& from);

// On the base line, the two ends of what the joints leave of the wall.
AcGePoint3d GetWallClearStart(const TDbWall& wall);
AcGePoint3d GetWallClearEnd(const TDbWall& wall);
TGGeCurveSegment GetWallClearSpan(const TDbWall& wall);

// The base line, out to axes that pass just beyond its ends. A single axis across it leaves only the longer piece.
TGGeCurveSegment GetWallAxisSpan(const TDbWall& wall);

enum class GapBasis { WallLines, Axes };
// The piece of the base line at the point: the pier, or from axis to axis (the whole wall without one on each side).
std::optional<TGGeCurveSegment> FindGapSegment(const TDbWall& wall, const AcGePoint3d& point, GapBasis basis);
