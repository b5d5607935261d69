// A corner column as legs, one along each wall of a corner. All in world coordinates.
#pragma once

#include "module/columns/wall_corner.h"

struct CornerLeg {
    const TDbWall* wall;
    TGGeCurveSegment axis;  // the wall's base line, from the corner
    double length;
    double width;
    int color;
    // Out along one face, across the wall and back along the other; empty when the leg cannot be built.
    std::vector<TGGeCurveSegment> outline;
};

// With their first lengths and the walls' widths, not yet built.
std::vector<CornerLeg> MakeCornerLegs(const WallCorner& corner);

// Builds every leg's outline. A length at which a face is missed is changed to one that works.
void BuildColumnOutline(std::vector<CornerLeg>& legs);
bool IsOutlineComplete(const std::vector<CornerLeg>& legs);
TGGePoly2D JoinLegs(const std::vector<CornerLeg>& legs);
