// Stairs laid along a path that is their left or right side, each segment a flight or a landing: the multi-flight
// stair, and the corner and triangular stairs, whose paths wind round their wells.
#pragma once

#include <array>

#include "package/entities/stairs/stair_parts.h"

enum PathSegment : unsigned char { kPathFlight = 0, kPathLanding = 1 };

struct PathStair {
    TGGePoly2D path;
    std::vector<unsigned char> types;  // one a segment; segments without one alternate flight, landing, flight
    std::vector<double> widths;        // of the flight on each segment; `width` where none is given
    double width = 1200;
    double stepWidth = 270;
    double stepHeight = 150;
    int totalSteps = 20;
    int baseSide = 0;  // 0: the path is the left side, seen going up; 1: the right
    bool ramp = false;
    bool slant = false;
    bool onGround = false;
    std::array<bool, 2> beams{};  // left, right
    std::array<bool, 2> handrails{};
    std::array<bool, 2> balusters{};
    double railHeight = kDefaultRailHeight;
    double railWidth = 60;
    double railOffset = 0;
    double railStartExt = 0;
    double railEndExt = 0;
    // Handrails run on across the landings; where they do not, each flight's ends open or turn down to the floor.
    bool joinRails = true;
    bool openRailEnds = true;
    double unit = 1;

    bool IsFlight(int segment) const;
    // Whether the two lay out alike: every field equal, the path node by node.
    bool operator==(const PathStair& other) const;
};

// Each flight segment holds floor(length / tread) treads from its start and climbs as many risers as that gives,
// until all are laid; what it leaves of its segment is walked level into the next landing. Landings are square to the
// flights at both ends and mitred at turns; two flights that meet at a turn away from the flight side get a corner
// landing. Beyond the last riser lies the floor above.
StairLayout PathLayout(const PathStair& pathStair);
