// CGAL's straight skeleton is the only user of CGAL, and this file its only includer: it takes long to compile.
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/create_straight_skeleton_2.h>

#include <cmath>
#include <map>

#include "host/geometry/roof_skeleton.h"

std::vector<RoofFace> EqualSlopeRoofFaces(const TGGePoly2D& outline, double angle, double deviation) {
    using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
    if (!(angle > 1e-9 && angle < kHalfPi - 1e-9)) return {};
    const RoofEdges edges = RoofOutlineEdges(outline, deviation);
    if (edges.corners.empty()) return {};

    std::vector<Kernel::Point_2> points;
    std::map<std::pair<double, double>, int> cornerAt;
    for (std::size_t i = 0; i < edges.corners.size(); ++i) {
        points.emplace_back(edges.corners[i].x, edges.corners[i].y);
        cornerAt[{edges.corners[i].x, edges.corners[i].y}] = static_cast<int>(i);
    }
    const auto skeleton = CGAL::create_interior_straight_skeleton_2(points.begin(), points.end(), Kernel());
    if (!skeleton) return {};

    const double rise = std::tan(angle);
    const int n = static_cast<int>(points.size());
    std::vector<RoofFace> faces(n);
    for (auto face = skeleton->faces_begin(); face != skeleton->faces_end(); ++face) {
        // A face's first half-edge lies on the contour and runs from the edge's start to its end.
        const auto first = face->halfedge();
        const auto& source = first->opposite()->vertex()->point();
        const auto found = cornerAt.find({CGAL::to_double(source.x()), CGAL::to_double(source.y())});
        if (found == cornerAt.end()) return {};
        RoofFace& roof = faces[found->second];
        roof.edge = edges.segments[found->second];
        roof.points.push_back(AcGePoint3d(CGAL::to_double(source.x()), CGAL::to_double(source.y()), edges.elevation));
        auto h = first;
        do {
            const auto vertex = h->vertex();
            roof.points.push_back(AcGePoint3d(CGAL::to_double(vertex->point().x()),
                                              CGAL::to_double(vertex->point().y()),
                                              edges.elevation + CGAL::to_double(vertex->time()) * rise));
            h = h->next();
        } while (h != first);
        roof.points.pop_back();  // the cycle came back to the start
    }
    for (const RoofFace& face : faces)
        if (face.edge < 0) return {};
    return faces;
}
