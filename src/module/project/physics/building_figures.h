// TRepBuild: the figures of a building that thermal design needs, from a floor table file and its floor drawings:
// footprint, floor area, outer surface, volume, height and their shape coefficient.
#pragma once

#include <optional>
#include <vector>

#include "host/base/wide_string.h"
#include "host/geometry/poly2d.h"

class AcDbDatabase;

// In square metres, cubic metres and metres.
struct BuildingFigures {
    double footprint = 0;
    double floorArea = 0;
    double outerSurface = 0;
    double volume = 0;
    double height = 0;
};

// None when the table, a floor or a drawing cannot be read, or outlines cannot be combined.
std::optional<BuildingFigures> CalcBuildingFigures(const CString& tablePath);
// A floor's outlines: its exterior outline rooms, else the outline of its walls; moved so that the drawing's
// insertion base lies at the origin, in drawing units.
std::vector<TGGePoly2D> GetFloorOutlines(const AcDbDatabase& drawing);
std::optional<TGGePoly2D> GetWallOutline(const AcDbDatabase& drawing);

void ReportBuildingFigures();
