// What the roof tests share: outlines drawn as polylines, and the 3D faces and plan lines that a roof explodes into.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "host/db/database.h"
#include "host/dxf/dxf_file.h"
#include "package/services/config.h"
#include "support/metre_drawing.h"
#include "support/script.h"

struct Point3 {
    double x = 0, y = 0, z = 0;
};

// A closed polyline through the corners, as typed at PLINE.
inline std::string PolylineScript(const std::vector<std::pair<double, double>>& corners) {
    std::string lines = "PLINE|";
    for (const auto& [x, y] : corners)
        lines += std::to_string(x) + "," + std::to_string(y) + "|";
    return lines + "C|";
}

inline Point3 PointOf(const Json& point) {
    return {point[0].Number(), point[1].Number(), point.Items().size() > 2 ? point[2].Number() : 0};
}

// The corners of every 3DFACE, a triangle's third once.
inline std::vector<std::vector<Point3>> FaceCorners(const Drawing& d) {
    std::vector<std::vector<Point3>> faces;
    for (const Json& face : d.OfType("3DFACE")) {
        std::vector<Point3> corners;
        for (const Json& corner : face["corners"].Items()) {
            const Point3 p = PointOf(corner);
            if (!corners.empty() &&
                std::hypot(p.x - corners.back().x, p.y - corners.back().y, p.z - corners.back().z) < 1e-6)
                continue;
            corners.push_back(p);
        }
        faces.push_back(corners);
    }
    return faces;
}

inline double HighestZ(const Drawing& d) {
    double top = -1e300;
    for (const auto& face : FaceCorners(d))
        for (const Point3& p : face)
            top = std::max(top, p.z);
    return top;
}

// Whether some face has a corner at the point.
inline bool HasCornerAt(const Drawing& d, double x, double y, double z, double tolerance = 0.01) {
    for (const auto& face : FaceCorners(d))
        for (const Point3& p : face)
            if (std::hypot(p.x - x, p.y - y, p.z - z) < tolerance) return true;
    return false;
}
