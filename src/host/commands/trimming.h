// Cutting a curve at its crossings with other curves: the geometry behind TRIM, which knows nothing of prompts.
#pragma once

#include <optional>
#include <vector>

#include "host/geometry/curve.h"

using CurvePiece = std::vector<TGGeCurveSegment>;

// Lines and arcs joined end to end, measured along their length. A closed chain ends where it starts.
class CurveChain {
public:
    CurveChain(std::vector<TGGeCurveSegment> segments, bool closed);

    double Length() const { return length_; }
    bool IsClosed() const { return closed_; }
    // The distance along the chain of a point on it; nothing for a point off it.
    std::optional<double> DistanceOf(const AcGePoint3d& point) const;
    // The distance along the chain of its point nearest to the given one.
    double NearestDistance(const AcGePoint3d& point) const;
    // From one distance to a larger one; on a closed chain the end may lie up to one turn beyond the length.
    CurvePiece Piece(double from, double to) const;

private:
    std::vector<TGGeCurveSegment> segments_;
    std::vector<double> starts_;  // the distance at which each segment begins
    double length_ = 0;
    bool closed_ = false;
};

// What stays of the chain when the part between the two cuts around the pick is taken away. Cuts at the ends of an
// open chain cut nothing. Nothing when no cut bounds the picked part: an open chain needs one, a closed chain two.
std::optional<std::vector<CurvePiece>> TrimAround(const CurveChain& chain, std::vector<double> cuts, double pick);
