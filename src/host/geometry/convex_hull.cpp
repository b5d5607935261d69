/*
 * Sorts the points by x, then y, and builds the hull as two chains in a single array that works as
 * a stack.
 */
#include "host/geometry/convex_hull.h"

#include <algorithm>

std::vector<AcGePoint3d> ConvexHull2d(std::vector<AcGePoint3d> points) {
    for (AcGePoint3d& point : points)
        point = point.WithZ(0);
    std::ranges::sort(
        points, [](const AcGePoint3d& a, const AcGePoint3d& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (points.size() < 3) return points;
    // The lower chain from left to right, then the upper one back, each turning left only.
    const auto turn = [](const AcGePoint3d& o, const AcGePoint3d& a, const AcGePoint3d& b) {
        return (a - o).Cross2d(b - o);
    };
    std::vector<AcGePoint3d> hull(2 * points.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Zero is popped as well, which drops duplicates and points in the middle of an edge.
        while (k >= 2 && turn(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    // Starts left of the rightmost point, already on the stack; `lower` keeps the second chain
    // from popping it.
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && turn(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    // The upper chain ends on the first point again, so the last entry goes.
    hull.resize(k - 1);
    return hull;
}
