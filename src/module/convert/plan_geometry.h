// Small plan geometry of the drawing conversion: points at z = 0, angles of directions, crossings of bounded segments.
#pragma once

#include <cmath>
#include <optional>

#include "host/geometry/point.h"

namespace plan_geometry {

using Pt = AcGePoint3d;

inline Pt Flat(const AcGePoint3d& p) {
    return {p.x, p.y, 0};
}

inline double Dist(const Pt& a, const Pt& b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

inline bool Same(const Pt& a, const Pt& b) {
    return std::abs(a.x - b.x) < 1e-6 && std::abs(a.y - b.y) < 1e-6;
}

inline Pt Along(const Pt& p, double angle, double distance) {
    return {p.x + std::cos(angle) * distance, p.y + std::sin(angle) * distance, 0};
}

inline Pt Lerp(const Pt& a, const Pt& b, double t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, 0};
}

inline double Radians(const Pt& from, const Pt& to) {
    return std::atan2(to.y - from.y, to.x - from.x);
}

// The direction from one point to the other, from 0 up to 360 degrees.
inline double LineAngleDegrees(const Pt& from, const Pt& to) {
    double degrees = Radians(from, to) * 180 / kPi;
    if (degrees < 0) degrees += 360;
    return degrees;
}

// The angle between two directions, near 90 when they cross at right angles.
inline double CrossAngle(double a, double b) {
    double difference = std::abs(a - b);
    while (difference > 269)
        difference -= 180;
    return difference;
}

// The angle between two directions taken as lines: 0 when parallel either way.
inline double ParallelAngle(double a, double b) {
    double difference = std::abs(a - b);
    while (difference > 179)
        difference -= 180;
    return difference;
}

// Of the infinite line through a and b.
inline double FootParameter(const Pt& p, const Pt& a, const Pt& b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double squared = dx * dx + dy * dy;
    return squared < 1e-24 ? 0 : ((p.x - a.x) * dx + (p.y - a.y) * dy) / squared;
}

inline Pt Foot(const Pt& p, const Pt& a, const Pt& b) {
    return Lerp(a, b, FootParameter(p, a, b));
}

inline bool FootWithin(const Pt& p, const Pt& a, const Pt& b) {
    const double t = FootParameter(p, a, b);
    return t >= -1e-9 && t <= 1 + 1e-9;
}

inline double LineDistance(const Pt& p, const Pt& a, const Pt& b) {
    return Dist(p, Foot(p, a, b));
}

// Where two bounded segments meet; none for parallel ones.
inline std::optional<Pt> SegmentCrossing(const Pt& a, const Pt& b, const Pt& c, const Pt& d) {
    const double rx = b.x - a.x, ry = b.y - a.y;
    const double sx = d.x - c.x, sy = d.y - c.y;
    const double denominator = rx * sy - ry * sx;
    if (std::abs(denominator) < 1e-12) return std::nullopt;
    const double t = ((c.x - a.x) * sy - (c.y - a.y) * sx) / denominator;
    const double u = ((c.x - a.x) * ry - (c.y - a.y) * rx) / denominator;
    constexpr double kEdge = 1e-9;
    if (t < -kEdge || t > 1 + kEdge || u < -kEdge || u > 1 + kEdge) return std::nullopt;
    return Lerp(a, b, t);
}

// Where a bounded segment meets an arc given by its centre, radius and range in degrees; of two, the one nearer to a.
inline std::optional<Pt> IntersectSegmentWithArc(const Pt& a, const Pt& b, const Pt& centre, double radius, double from,
                                                 double to) {
    const Pt foot = Foot(centre, a, b);
    const double offset = Dist(centre, foot);
    if (offset > radius || Dist(a, b) < 1e-12) return std::nullopt;
    const double half = std::sqrt(std::max(0.0, radius * radius - offset * offset));
    const double theta = Radians(a, b);
    if (from > to) from -= 360;
    const auto inRange = [&](double angle) {
        for (const double shift : {0.0, -360.0, 360.0})
            if (from + shift - 0.01 <= angle && angle <= to + shift + 0.01) return true;
        return false;
    };
    std::optional<Pt> hit;
    for (const double side : {-1.0, 1.0}) {
        const Pt candidate = Along(foot, theta, side * half);
        const bool inBox = candidate.x >= std::min(a.x, b.x) - 0.001 && candidate.x <= std::max(a.x, b.x) + 0.001 &&
                           candidate.y >= std::min(a.y, b.y) - 0.001 && candidate.y <= std::max(a.y, b.y) + 0.001;
        if (inBox && inRange(LineAngleDegrees(centre, candidate)) && (!hit || Dist(a, candidate) < Dist(a, *hit)))
            hit = candidate;
    }
    return hit;
}

}  // namespace plan_geometry
