// The concave star that the roof benchmarks build on: random radii about 20 m across, a corner in each of equal
// sectors, and for each edge a slope drawn from the same sequence.
#pragma once

#include <cmath>
#include <random>
#include <vector>

#include "host/geometry/point.h"

struct StarCorner {
    AcGePoint3d point;
    double slope;  // degrees, from 20 to 60, of the edge that starts here
};

inline std::vector<StarCorner> RoofStar(int corners) {
    std::mt19937 random(200);
    std::uniform_real_distribution<double> radius(6000, 10000), jitter(-0.3, 0.3), slope(20, 60);
    std::vector<StarCorner> star;
    for (int i = 0; i < corners; ++i) {
        const double a = (i + 0.5 + jitter(random)) * kTwoPi / corners;
        const double r = radius(random);
        star.push_back({{r * std::cos(a), r * std::sin(a)}, slope(random)});
    }
    return star;
}

inline std::vector<AcGePoint3d> RoofStarPoints(int corners) {
    std::vector<AcGePoint3d> points;
    for (const StarCorner& corner : RoofStar(corners))
        points.push_back(corner.point);
    return points;
}
