// Roof faces over a closed plan outline: every edge rises at its own angle, and the slopes meet at the hips, valleys
// and ridges of the outline's weighted straight skeleton.
#pragma once

#include <vector>

#include "host/geometry/mesh3d.h"
#include "host/geometry/poly2d.h"

// One roof face: a flat polygon that starts with the edge it rises from and runs anticlockwise seen from above (a
// gable, standing upright, anticlockwise seen from outside). Its lowest edge lies at the outline's elevation.
struct RoofFace {
    int edge = -1;  // the segment of the outline, an arc being cut into several faces
    std::vector<AcGePoint3d> points;
};

// The outline as the straight edges that the roof rises from, anticlockwise, arcs cut into chords within the
// deviation. `corners[i]` starts edge i, which belongs to segment `segments[i]` of the outline.
struct RoofEdges {
    std::vector<AcGePoint3d> corners;
    std::vector<int> segments;
    double elevation = 0;
};
// Empty when the outline is open, crosses itself or has no area.
RoofEdges RoofOutlineEdges(const TGGePoly2D& outline, double deviation = KyvGeLib::g_nCirDeviation);

// The slope roof over an outline with one angle from the horizontal per segment, in radians. An angle of a right
// angle makes that edge a gable: its face stands upright and the slopes beside it meet it. Empty when the outline is
// not a simple closed one, the angles do not match its segments, an angle lies outside (0, 90°], or every edge is a
// gable.
std::vector<RoofFace> SlopeRoofFaces(const TGGePoly2D& outline, const std::vector<double>& angles,
                                     double deviation = KyvGeLib::g_nCirDeviation);

// The same roof with one angle on every edge, from CGAL's straight skeleton: the reference that our own wavefront is
// measured against.
std::vector<RoofFace> EqualSlopeRoofFaces(const TGGePoly2D& outline, double angle,
                                          double deviation = KyvGeLib::g_nCirDeviation);
