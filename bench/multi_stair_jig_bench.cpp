// One pointer move while a multi-flight stair's path is dragged: the preview stair is laid out again along the path,
// tested by exploding it, its steps counted and its plan drawn. An 8-segment path of 60 steps against one of 20.
#include <benchmark/benchmark.h>

#include "host/db/database.h"
#include "host/db/draw.h"
#include "package/entities/stairs/flights.h"
#include "package/entities/stairs/multi_stair.h"

namespace {

// Four flights and four landings that wind round, the last landing under the pointer.
TDbMultiStair PreviewStair(int steps) {
    TDbMultiStair stair;
    stair.m_dStairHeight = steps * 150.0;
    stair.m_dStepHeight = 150;
    const double flight = 270.0 * (steps / 4 - 1);
    const AcGeVector3d turns[] = {{1, 0, 0}, {0, -1, 0}, {-1, 0, 0}, {0, 1, 0}};
    AcGePoint3d at;
    std::vector<AcGePoint3d> nodes{at};
    for (int i = 0; i < 4; ++i) {
        at = at + turns[i] * flight;
        nodes.push_back(at);
        at = at + turns[i] * 1200.0;
        nodes.push_back(at);
    }
    stair.m_path = TGGePoly2D(nodes, false);
    for (int i = 0; i < 8; ++i)
        stair.SetSegType(i, i % 2 == 0 ? kMultiFlight : kMultiLanding);
    return stair;
}

void MovePointerOverPath(benchmark::State& state) {
    const int steps = static_cast<int>(state.range(0));
    AcDbDatabase database;
    acdbSetWorkingDatabase(&database);
    TDbMultiStair stair = PreviewStair(steps);
    const TGGePoly2D path = stair.m_path;
    int move = 0;
    int counted = 0;
    std::size_t primitives = 0;
    for (auto _ : state) {
        TGGePoly2D moved = path;
        moved[moved.Length() - 1].y += (++move % 2) * 10.0;
        // The provisional run straight on from the last landing.
        moved.AppendNode(moved[moved.Length() - 1] + AcGeVector3d(0, 1, 0) * (steps * 270.0));
        stair.m_path = moved;
        stair.m_bEndsWithLanding = true;
        EntityList pieces;
        const bool laid = stair.ExplodeTo(pieces);
        counted = 0;
        for (const auto& piece : pieces)
            if (const auto* flight = dynamic_cast<const TDbStair*>(piece.get())) counted += flight->GetStepNum();
        primitives = 0;
        DrawSink sink({}, [&](const Primitive&) { ++primitives; });
        sink.Entity(stair);
        benchmark::DoNotOptimize(laid);
        benchmark::DoNotOptimize(counted);
        benchmark::DoNotOptimize(primitives);
    }
    // What the last move laid and drew, to show that the stair was built.
    state.counters["steps"] = counted;
    state.counters["primitives"] = static_cast<double>(primitives);
    acdbSetWorkingDatabase(nullptr);
}

BENCHMARK(MovePointerOverPath)->Arg(20)->Arg(60)->Unit(benchmark::kMillisecond);

}  // namespace
