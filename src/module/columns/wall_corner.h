// Finding the walls that meet at a picked corner, and showing them while a column is shaped there.
#pragma once

#include <functional>
#include <optional>

#include "package/entities/walls/wall.h"

struct WallCorner {
    enum class Found { NoWallNear, OutsideWalls, LoneWall, NoCorner, Corner };

    Found found = Found::NoWallNear;
    AcGePoint3d picked;
    AcGePoint3d point;
    // Anticlockwise round the corner, ending with the picked wall; that wall alone for LoneWall.
    std::vector<const TDbWall*> walls;
};

// Asks for a point in a wall and looks ever further for its corner, among the walls that pass the test. LoneWall, a
// wall with no other near the point, ends the search only if `acceptLoneWall`. Nothing when the user gives no point.
// The search windows are measured in `unit`, a length in the drawing.
std::optional<WallCorner> PickWallCorner(const std::function<bool(const TDbWall&)>& takesPart, bool acceptLoneWall,
                                         double unit = 1);

void ShowCornerHint(const CString& text);

// Over the drawing, until the next redraw.
void DrawTemporaryCurve(const TGGeCurveSegment& curve, int color, double width = 0);

// A small letter, 0 for "a", centred on a point of a preview.
void DrawLetter(DrawSink& sink, int letter, const AcGePoint3d& at, double height);
