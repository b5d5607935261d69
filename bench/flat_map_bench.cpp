// TMap2D of a hidden-line view over 512 and 2,048 walls, each with a window, through the real program: the script
// with TMap2D less the same script without it. The hiding looks up each edge's neighbours on a grid over the page, so
// four times the walls should take about four times as long; at most five.
#include <benchmark/benchmark.h>

#include "scripted.h"
#include "support/places.h"

namespace {

void FlatMapOfWalls(benchmark::State& state) {
    const TempDir folder;
    if (CpuOfScript(folder, WallsWithWindowsScript(static_cast<int>(state.range(0)))) < 0)
        return state.SkipWithError("the plan was not drawn");
    const std::string view = "VPOINT\n-1,-2,1\nVSCURRENT\nH\nZOOM\nE\n";
    const std::string map = view + "TMap2D\n:file map.dxf\nY\n";
    constexpr int kRuns = 2;
    for (auto _ : state) {
        double without = 1e9;
        double with = 1e9;
        for (int run = 0; run < kRuns; ++run) {
            const double viewed = CpuOfScript(folder, view, "plan.dxf");
            const double mapped = CpuOfScript(folder, map, "plan.dxf");
            if (viewed < 0 || mapped < 0) return state.SkipWithError("the script failed");
            without = std::min(without, viewed);
            with = std::min(with, mapped);
        }
        state.SetIterationTime(std::max(0.0, with - without));
    }
}
BENCHMARK(FlatMapOfWalls)
    ->ArgName("walls")
    ->Arg(512)
    ->Arg(2048)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
