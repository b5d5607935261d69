// How far a person walks inside a room: straight lines that turn only at corners of the room's outline. The outline is
// closed and straight (arcs dispersed first); points are in world coordinates and measured in plan.
#pragma once

#include <vector>

#include "host/geometry/poly2d.h"

// The distance of a corner that cannot be reached.
inline constexpr double kUnreachable = 4294967295.0;

// The outline point nearest to `point` whose foot on a side's line does not fall outside the room; none when no side
// has such a foot.
std::optional<AcGePoint3d> GetNearestBoundaryPoint(const TGGePoly2D& outline, const AcGePoint3d& point);

// Which of the outline's vertices 0..n-1 and the extra point n see each other: the lower triangle of the symmetric
// (n+1)x(n+1) matrix, the pair i >= j at i(i+1)/2 + j; 1 when the segment stays inside or on the outline, -1 when it
// leaves the room, 0 on the diagonal.
class VisibilityTable {
public:
    VisibilityTable(const TGGePoly2D& outline, const AcGePoint3d& extra);

    int Size() const { return size_; }  // n + 1
    int At(int i, int j) const { return i >= j ? cells_[i * (i + 1) / 2 + j] : cells_[j * (j + 1) / 2 + i]; }
    bool Sees(int i, int j) const { return At(i, j) == 1; }

private:
    int size_;
    std::vector<int> cells_;
};

// The corners walked through from the extra point: it is index n, the first; the corner reached is the last.
struct EvacuationRoute {
    std::vector<int> indices;
    double length = 0;

    int Last() const { return indices.back(); }
};

// The shortest walks from the extra point to every corner that it can reach, nearest first (Dijkstra's algorithm over
// the table; a tie goes to the lower index).
std::vector<EvacuationRoute> FindShortestRoutes(const VisibilityTable& table, const TGGePoly2D& outline,
                                                const AcGePoint3d& extra);
