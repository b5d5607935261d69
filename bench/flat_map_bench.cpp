// TMap2D of a hidden-line view over 512 and 2,048 walls, each with a window, through the real program: the script
// with TMap2D less the same script without it. The hiding looks up each edge's neighbours on a grid over the page, so
// four times the walls should take about four times as long; at most five.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cmath>
#include <sstream>

#include "support/places.h"

namespace {

constexpr double kBay = 3000;

double CpuSecondsOfChildren() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Rows of zigzag walls, twice as many walls to a row as rows, and a window in the middle of each wall.
std::string PlanScript(int walls) {
    const int rows = static_cast<int>(std::lround(std::sqrt(walls / 2)));
    std::ostringstream script;
    const auto at = [&](double x, double y) { script << x << "," << y << "\n"; };
    for (int row = 0; row < rows; ++row) {
        script << "TWALL\n";
        for (int i = 0; i <= 2 * rows; ++i)
            at(i * kBay, (row + i % 2 * 0.5) * kBay);
        script << "\n\n";
    }
    script << "TOpening\n:click 32843\n:set 1090 900\n:set 1065 1500\n:set 1110 900\n";
    for (int row = 0; row < rows; ++row)
        for (int i = 0; i < 2 * rows; ++i)
            at((i + 0.5) * kBay, (row + 0.25) * kBay);
    script << "\nSAVEAS\n:file plan.dxf\n";
    return script.str();
}

double CpuOf(const TempDir& folder, const std::string& script, const std::string& drawing = {}) {
    WriteFile(folder / "bench.scr", script);
    std::vector<std::string> arguments{ProgramPath(), "--home", "home", "--script", "bench.scr"};
    if (!drawing.empty()) arguments.push_back(drawing);
    const double before = CpuSecondsOfChildren();
    const int status = RunProcess(arguments, folder.Path()).status;
    return status == 0 ? CpuSecondsOfChildren() - before : -1;
}

void FlatMapOfWalls(benchmark::State& state) {
    const TempDir folder;
    if (CpuOf(folder, PlanScript(static_cast<int>(state.range(0)))) < 0)
        return state.SkipWithError("the plan was not drawn");
    const std::string view = "VPOINT\n-1,-2,1\nVSCURRENT\nH\nZOOM\nE\n";
    const std::string map = view + "TMap2D\n:file map.dxf\nY\n";
    constexpr int kRuns = 2;
    for (auto _ : state) {
        double without = 1e9;
        double with = 1e9;
        for (int run = 0; run < kRuns; ++run) {
            const double viewed = CpuOf(folder, view, "plan.dxf");
            const double mapped = CpuOf(folder, map, "plan.dxf");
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
