// Slope roofs over a concave outline of 200 corners: our wavefront with an angle per edge, and CGAL's skeleton with
// one angle for all.
#include <benchmark/benchmark.h>

#include "host/geometry/roof_skeleton.h"
#include "roof_star.h"

namespace {

constexpr double kDegree = kPi / 180;

// A star-shaped outline with random radii, about 20 m across, with an angle for each edge and a gable now and then.
struct Plan {
    TGGePoly2D outline;
    std::vector<double> angles;
};
Plan StarPlan(int corners) {
    Plan plan;
    std::vector<AcGePoint3d> points;
    for (const StarCorner& corner : RoofStar(corners)) {
        points.push_back(corner.point);
        plan.angles.push_back(plan.angles.size() % 25 == 7 ? kHalfPi : corner.slope * kDegree);
    }
    plan.outline = TGGePoly2D(points);
    return plan;
}

void SlopeRoof(benchmark::State& state) {
    const Plan plan = StarPlan(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const auto faces = SlopeRoofFaces(plan.outline, plan.angles);
        if (faces.empty()) state.SkipWithError("no roof");
        benchmark::DoNotOptimize(faces.data());
    }
}
BENCHMARK(SlopeRoof)->Arg(200)->Unit(benchmark::kMillisecond);

void SlopeRoofOneAngle(benchmark::State& state) {
    const Plan plan = StarPlan(static_cast<int>(state.range(0)));
    const std::vector<double> angles(plan.angles.size(), 30 * kDegree);
    for (auto _ : state)
        benchmark::DoNotOptimize(SlopeRoofFaces(plan.outline, angles).data());
}
BENCHMARK(SlopeRoofOneAngle)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

void CgalRoofOneAngle(benchmark::State& state) {
    const Plan plan = StarPlan(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(EqualSlopeRoofFaces(plan.outline, 30 * kDegree).data());
}
BENCHMARK(CgalRoofOneAngle)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
