// Cuts an outline with holes into triangles.
#pragma once

#include <vector>

#include "host/geometry/poly2d.h"

struct TGGeTriangle {
    AcGePoint3d a;
    AcGePoint3d b;
    AcGePoint3d c;

    AcGePoint3d Centroid() const { return a + ((b - a) + (c - a)) / 3; }
    double Area() const { return std::abs((b - a).Cross2d(c - a)) / 2; }
};

// Anticlockwise triangles at the outline's elevation that cover the region exactly, its arcs being cut into chords.
// Holes may touch or cross the outline and each other. None when the region has no area.
std::vector<TGGeTriangle> Trianglize(const TGGeRegion2D& region, int chordsPerArc = 30);
