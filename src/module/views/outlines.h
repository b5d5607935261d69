// The regions that loose curves enclose, and the outlines made of them.
#pragma once

#include <optional>
#include <vector>

#include "host/geometry/arrangement.h"
#include "package/services/pick_sets.h"

// The lines and arcs of the objects, references' included, at z 0; those shorter than the tolerance are left out.
std::vector<TGGeCurveSegment> GatherCurves(const TPickEntSet& objects);

class CurveRegions {
public:
    CurveRegions(const std::vector<TGGeCurveSegment>& curves, double tolerance);

    bool IsEmpty() const { return outer_.IsEmpty(); }
    // The outline round the largest figure, clockwise.
    const TGGePoly2D& Outer() const { return outer_; }
    // The outline of the area that holds the point; outside every area, the outer outline.
    std::optional<TGGePoly2D> OutlineAt(const AcGePoint3d& point) const;
    // The outer outline of each figure that stands free, largest first.
    std::vector<TGGePoly2D> Boundaries() const;

private:
    PlanarArrangement arrangement_;
    TGGePoly2D outer_;
};

// An elevation's outline, left open along its bottom edge when the lowest level holds that edge alone.
TGGePoly2D ElevationOutline(const TGGePoly2D& outline);

// Keeps what lies inside the boundary: curves are cut there, arcs staying arcs, and references as their pieces.
void ClipEntitiesByPoly(const TPickEntSet& objects, const TGGePoly2D& boundary);
// Clips by a rectangle of two picked corners. No command runs it.
void TClipWindow();
