// Fitting walls, columns and slabs under the faces of roofs.
#pragma once

#include <optional>
#include <vector>

#include "module/roofs/roof_sampling.h"

class TDbWall;
class TDbColumn;

// The lower of two profiles along one x axis, each from its start to its end.
std::vector<AcGePoint3d> MergeLowerProfile(const std::vector<AcGePoint3d>& a, const std::vector<AcGePoint3d>& b);

// A wall, straight or curved, whose both faces lie under the roof gets a top that follows it, and is raised to
// reach it.
bool FitWallToRoof(TDbWall& wall, const RoofFaceList& faces);
// A column rises or falls to the lowest roof point over its outline, when that lies above its base.
bool FitColumnToRoof(TDbColumn& column, const RoofFaceList& faces);
// The lowest roof point over an outline, a touch lower; none when there is none or it lies below the elevation.
std::optional<double> LowestRoofHeightOverOutline(const TGGePoly2D& outline, double elevation,
                                                  const RoofFaceList& faces);
