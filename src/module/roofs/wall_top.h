// How low a gable roof's underside comes over a wall, taking the roof as its two endless underside planes.
#pragma once

#include <optional>
#include <vector>

#include "package/entities/roofs/dual_slope_roof.h"

class TDbWall;

struct GableProfile {
    std::vector<AcGePoint3d> points;  // at the start, under the ridge when it passes there, at the end
    bool crossesRidge = false;
};

// The underside over the plan line from `start` to `end`; none when the line's upright plane runs parallel to a slope.
std::optional<GableProfile> GableUndersideProfile(const TDbDualSlopeRoof& roof, const AcGePoint3d& start,
                                                  const AcGePoint3d& end);

// The lowest underside point over either face of the wall; none when a face gives no profile.
std::optional<double> LowestUndersideOverWall(const TDbDualSlopeRoof& roof, const TDbWall& wall);
