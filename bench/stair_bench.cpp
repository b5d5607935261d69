// Drawing the plan of many stairs of every kind, per stair: a plan of 2,000 against one of 200.
#include <benchmark/benchmark.h>

#include <chrono>

#include "host/db/database.h"
#include "host/db/draw.h"
#include "package/entities/stairs/corner_stairs.h"
#include "package/entities/stairs/cross_stairs.h"
#include "package/entities/stairs/escalator.h"
#include "package/entities/stairs/flights.h"
#include "package/entities/stairs/multi_stair.h"
#include "package/entities/stairs/split_stairs.h"

namespace {

// Fills a drawing with stairs of thirteen kinds in turn and times how long their primitives take
// to reach a sink that only counts them. Construction, placement and the query for the ids all
// happen before the timed loop. Each iteration opens every id, draws it and reports the elapsed
// time divided by the number of stairs, so the two sizes compare directly.
constexpr double kSpacing = 12000;

std::unique_ptr<AcDbEntity> StairOfKind(int kind, const AcGePoint3d& at) {
    std::unique_ptr<TDbStairBase> stair;
    // Counting up from 0 keeps the mix nearly equal at both sizes: 200 stairs give 15 or 16 of
    // each kind, 2,000 give 153 or 154. The default branch takes remainder 12.
    switch (kind % 13) {
        case 0:
            stair = std::make_unique<TDbLineStair>();
            break;
        case 1:
            stair = std::make_unique<TDbArcStair>();
            break;
        case 2: {
            auto curve = std::make_unique<TDbCurveStair>();
            curve->SetSideCurve2d(TGGeLine(at + AcGeVector3d(0, 1200), at + AcGeVector3d(4000, 1200)),
                                  TGGeArc(at, at + AcGeVector3d(2000, -300), at + AcGeVector3d(4000, 0)));
            // Returns early because both side curves were already built from the given point; the
            // shared SetLocation below is for kinds made without coordinates.
            return curve;
        }
        case 3:
            stair = std::make_unique<TDbRectStair>();
            break;
        case 4:
            stair = std::make_unique<TDbRectCornerStair>();
            break;
        case 5:
            stair = std::make_unique<TDbTriangleStair>();
            break;
        case 6:
            stair = std::make_unique<TDbParallelStair>();
            break;
        case 7:
            stair = std::make_unique<TDbCornerStair>();
            break;
        case 8:
            stair = std::make_unique<TDbDoubleMulStair>();
            break;
        case 9:
            stair = std::make_unique<TDbCrossStair>();
            break;
        case 10:
            stair = std::make_unique<TDbScissorsStair>();
            break;
        case 11:
            stair = std::make_unique<TDbAutoStair>();
            break;
        default: {
            auto multi = std::make_unique<TDbMultiStair>();
            multi->m_path = TGGePoly2D(
                {at, at + AcGeVector3d(2700, 0), at + AcGeVector3d(3900, 0), at + AcGeVector3d(3900, 2400)}, false);
            return multi;
        }
    }
    stair->SetLocation(at);
    return stair;
}

// Manual time: the figure is the time per stair.
void DrawStairPlans(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    AcDbDatabase database;
    // The working database is a local object, so the pointer has to be cleared before this
    // function ends.
    acdbSetWorkingDatabase(&database);
    const int columns = 40;
    for (int i = 0; i < count; ++i)
        database.append(StairOfKind(i, {i % columns * kSpacing, i / columns * kSpacing}));
    const AcDbObjectIdArray ids = database.query(AcDbExtents({-1e9, -1e9}, {1e9, 1e9}));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::size_t primitives = 0;
        DrawSink sink({}, [&](const Primitive&) { ++primitives; });
        // An id that does not open as an entity is skipped, yet the time is still divided by the
        // full count.
        for (const AcDbObjectId id : ids)
            if (const TAcDbObjectPtr<AcDbEntity> entity(id); entity) sink.Entity(*entity);
        benchmark::DoNotOptimize(primitives);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count() / count);
    }
    acdbSetWorkingDatabase(nullptr);
}

// The time is per stair, so the library would pick far too many iterations of the large plan by itself.
BENCHMARK(DrawStairPlans)->Arg(200)->Arg(2000)->UseManualTime()->Iterations(20)->Unit(benchmark::kMicrosecond);

}  // namespace
