// What the chamfer and the fillet of walls share: picking two walls, having the host shape the corner between their
// lines, and writing the result back.
#pragma once

#include <functional>

#include "package/entities/walls/wall.h"

struct PickedLeg {
    TAcDbObjectPtr<TDbWall> wall;  // open for write
    AcGePoint3d pick;              // in the world; the picked part of the wall stays
};

struct PickedCorner {
    PickedLeg first;
    PickedLeg second;
};

struct CornerPrompts {
    std::function<CString()> first;  // shows the present settings
    CString letter;
    std::function<void()> askSettings;  // on the letter
    CString second;
    CString curvedRefusal;  // empty when curved walls will do
};

// Two different walls. Nothing when the user ends it, or a wall cannot be opened for write.
std::optional<PickedCorner> SelectCornerWalls(const CornerPrompts& prompts);

// All at z = 0. The two curves keep their directions; they are as they were when the host finds no corner.
struct CornerCurves {
    TGGeCurveSegment first;
    TGGeCurveSegment second;
    std::optional<TGGeCurveSegment> link;
};

// Runs the host's CHAMFER or FILLET on a curve for each wall, and leaves nothing in the drawing.
CornerCurves RunCornerCommand(const CString& command, const PickedCorner& corner, const TGGeCurveSegment& first,
                              const TGGeCurveSegment& second);
// The same on the base lines.
CornerCurves RunCornerCommand(const CString& command, const PickedCorner& corner);

// Makes the two curves the walls' base lines, and erases the openings that no longer fit on them. The walls keep their
// elevations.
void ShapeWallCorner(const PickedCorner& corner, const CornerCurves& curves);

// Whether a link that touches an end of the curve runs the other way.
bool RunsAgainst(const TGGeCurveSegment& link, const TGGeCurveSegment& curve);

// A wall like the first one on the link, at its elevation, in no database.
std::unique_ptr<TDbWall> MakeLinkWall(const TDbWall& first, const TGGeCurveSegment& link);

// Asks for a new value, not negative, of a system variable. False after Esc.
bool AskLengthVariable(const CString& prompt, const CString& name);
