// The region search of TSeOutline over a grid of lines against GEOS's polygonizer; hiding and showing many objects.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include "../tests/support/geos_oracle.h"
#include "host/db/curves.h"
#include "host/db/database.h"
#include "host/editor/commands.h"
#include "host/editor/document.h"
#include "module/views/outlines.h"
#include "start_program.h"

namespace {

// 20,200 lines 100 mm long, on a grid of 100 by 100 cells.
std::vector<TGGeCurveSegment> Grid() {
    constexpr int kCells = 100;
    constexpr double kStep = 100;
    std::vector<TGGeCurveSegment> lines;
    for (int row = 0; row <= kCells; ++row)
        for (int cell = 0; cell < kCells; ++cell) {
            lines.push_back({{cell * kStep, row * kStep}, {(cell + 1) * kStep, row * kStep}});
            lines.push_back({{row * kStep, cell * kStep}, {row * kStep, (cell + 1) * kStep}});
        }
    return lines;
}

void OutlineRegionsOfAGrid(benchmark::State& state) {
    const std::vector<TGGeCurveSegment> lines = Grid();
    for (auto _ : state) {
        const CurveRegions regions(lines, 0.1);
        benchmark::DoNotOptimize(regions.OutlineAt({5050, 5050}));
    }
}
BENCHMARK(OutlineRegionsOfAGrid)->Unit(benchmark::kMillisecond);

void GeosPolygonizesAGrid(benchmark::State& state) {
    const oracle::Shape lines = oracle::Lines(Grid());
    for (auto _ : state)
        benchmark::DoNotOptimize(oracle::Polygonize(lines).get());
}
BENCHMARK(GeosPolygonizesAGrid)->Unit(benchmark::kMillisecond);

// TMkHide of every object, then TUnHide of all of them, with the page faults that a run of the two takes.
void HideAndShowAll(benchmark::State& state) {
    StartOnce();
    acDocManagerPtr()->newDocument();
    AcDbDatabase& drawing = *acdbCurDwg();
    for (int i = 0; i < state.range(0); ++i)
        drawing.append(std::make_unique<AcDbLine>(AcGePoint3d(i % 1000 * 100, i / 1000 * 100),
                                                  AcGePoint3d(i % 1000 * 100 + 50, i / 1000 * 100)));
    // What the benchmarks before this one freed goes back to the system, so that each size starts from memory as
    // fresh as the other's: the smaller would otherwise run in pages that the region search left, and the larger not.
    malloc_trim(0);
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    for (auto _ : state) {
        acedCommandS(L"TMkHide", L"ALL", L"");
        acedCommandS(L"TUnHide", L"");
    }
    getrusage(RUSAGE_SELF, &after);
    state.counters["faults"] = static_cast<double>(after.ru_minflt - before.ru_minflt) / state.iterations();
    acDocManagerPtr()->closeDocument(curDoc());
}
BENCHMARK(HideAndShowAll)->ArgName("objects")->Arg(10000)->Arg(50000)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
