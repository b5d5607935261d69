// The faces of a square block of rooms, found by us and by GEOS from the same lines, one for each wall.
#include <benchmark/benchmark.h>

#include "../tests/support/geos_oracle.h"
#include "host/db/database.h"
#include "host/geometry/arrangement.h"
#include "package/entities/walls/wall.h"
#include "package/topology/room_search.h"

namespace {

// Lays a 100 by 100 grid of rooms as straight segments and gives the same lines to three ways of
// finding the rooms. The arrangement and GEOS work on bare curves, while the room search needs
// wall objects in a database. The lines, walls and GEOS shapes are made before each timed loop, so
// the loops hold only the search itself.
std::vector<TGGeCurveSegment> BlockOfRooms() {
    constexpr int kRoomsInARow = 100;
    constexpr double kSpan = 3600;
    std::vector<TGGeCurveSegment> lines;
    // The bound is inclusive because 100 rooms in a row need 101 grid lines: 101 × 100 × 2 =
    // 20,200 segments.
    for (int row = 0; row <= kRoomsInARow; ++row) {
        for (int room = 0; room < kRoomsInARow; ++room) {
            lines.push_back({{room * kSpan, row * kSpan}, {(room + 1) * kSpan, row * kSpan}});
            // The same indices with x and y swapped give the upright walls, so here row counts
            // columns.
            lines.push_back({{row * kSpan, room * kSpan}, {row * kSpan, (room + 1) * kSpan}});
        }
    }
    return lines;
}

void ArrangeTenThousandRooms(benchmark::State& state) {
    const std::vector<TGGeCurveSegment> lines = BlockOfRooms();
    for (auto _ : state)
        benchmark::DoNotOptimize(PlanarArrangement(lines).Faces().size());
}
BENCHMARK(ArrangeTenThousandRooms)->Unit(benchmark::kMillisecond);

// With the argument 1, every room's net outline is made as well.
void SearchTenThousandRooms(benchmark::State& state) {
    AcDbDatabase drawing;
    SelectionSet walls;
    for (const TGGeCurveSegment& line : BlockOfRooms())
        walls.Add(drawing.append(std::make_unique<TDbWall>(line)));
    for (auto _ : state) {
        TSearchSpaceFromWall search;
        search.InitStart(walls, {});
        benchmark::DoNotOptimize(search.SearchSpaces());
        // Argument 0 stops here, so the gap between the two runs is the cost of the outlines.
        if (state.range(0) == 0) continue;
        for (const TAecSpaceCell& cell : search.Cells())
            benchmark::DoNotOptimize(cell.OutlineFor(kFitRoom).Length());
    }
}
BENCHMARK(SearchTenThousandRooms)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void GeosPolygonizesTenThousandRooms(benchmark::State& state) {
    const oracle::Shape lines = oracle::Lines(BlockOfRooms());
    for (auto _ : state)
        benchmark::DoNotOptimize(oracle::Polygonize(lines).get());
}
BENCHMARK(GeosPolygonizesTenThousandRooms)->Unit(benchmark::kMillisecond);

}  // namespace
