// How a wall meets its neighbours, and the plan that results. Ask TDbWall::Joints and Plan, which keep the results.
#pragma once

#include "package/entities/walls/wall.h"

struct WallJoints {
    TWallData basis;  // the values that it was derived from
    WallSides sides;
    WallSides bodySides;  // the same, except at a corner where masonry and glass butt
    TGGePoly2D body;      // clockwise, at z = 0
    bool free[2] = {true, true};
    AcDbObjectId column[2];
    AcDbObjectIdArray endsAgainst;  // walls of another material that run past an end
};

struct WallPlan {
    std::vector<TGGeRegion2D> regions;    // what the plan cuts through
    std::vector<TGGeCurveSegment> lines;  // their edges, less those shared with like walls
};

// Like walls merge where they meet; between others a line stays.
bool AreLikeWalls(const TDbWall& a, const TDbWall& b);
// The other walls near the box that have a body at the wall's height.
std::vector<const TDbWall*> JoinableNeighbours(const TDbWall& wall, const AcDbExtents& box);

WallJoints JoinWall(const TDbWall& wall);
WallPlan PlanWall(const TDbWall& wall);
// The wall's body less its cuts, the columns in it, its inward patches and the walls of other kinds it gives way to.
std::vector<TGGeRegion2D> SolidRegions(const TDbWall& wall);

// The outer lines of a wall's insulation, joined with its neighbours'; and the same broken at openings and columns.
std::vector<TGGeCurveSegment> JoinedInsulation(const TDbWall& wall);
std::vector<TGGeCurveSegment> InsulationLines(const TDbWall& wall);

// The pieces of the curves that lie outside all the outlines. A piece along an outline's edge counts as inside when
// the outline lies on its left, which for a clockwise edge is the outside.
std::vector<TGGeCurveSegment> PiecesOutside(const std::vector<TGGeCurveSegment>& curves,
                                            const std::vector<TGGeRegion2D>& covers);

// The line of the insulation round a column or a patch, where the walls and their own insulation leave it free.
std::vector<TGGeCurveSegment> InsulationRound(TGGePoly2D outline, double thickness,
                                              const std::vector<const TDbWall*>& walls);
