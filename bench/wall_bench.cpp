// Adding one wall, with the joints around it, to a small plan and to a large one.
#include <benchmark/benchmark.h>

#include <cmath>

#include "host/db/database.h"
#include "package/entities/walls/wall_joints.h"
#include "package/topology/command_reactor.h"

namespace {

// Times one edit in the middle of a square grid of walls: a diagonal is appended, the reactor
// reset, the plans of the walls around it read, and the edit undone.
constexpr double kBay = 3000;

void AddWallAmong(benchmark::State& state) {
    OrmakCmdReactor::Install();
    AcDbDatabase database;
    acdbSetWorkingDatabase(&database);
    // Two walls per cell: 200 gives 10 bays and 20,000 gives 100, both exact.
    const int bays = static_cast<int>(std::sqrt(state.range(0) / 2));
    for (int cell = 0; cell < bays * bays; ++cell) {
        const AcGePoint3d corner(cell % bays * kBay, cell / bays * kBay);
        for (const AcGeVector3d step : {AcGeVector3d(kBay, 0), AcGeVector3d(0, kBay)})
            database.append(std::make_unique<TDbWall>(TGGeLine(corner, corner + step)));
    }
    database.setUndoRecording(true);

    const AcGePoint3d middle(bays / 2 * kBay, bays / 2 * kBay);
    const TGGeLine diagonal(middle, middle + AcGeVector3d(kBay, kBay));
    for (auto _ : state) {
        database.append(std::make_unique<TDbWall>(diagonal));
        OrmakCmdReactor::ResetAll();
        // Only walls found within the diagonal's extents are read, not the whole plan.
        for (const TDbWall* wall : EntitiesOf<TDbWall>(database.query(diagonal.GetExtend())))
            benchmark::DoNotOptimize(wall->Plan().lines.size());
        // Without the undo, which is timed too, diagonals would pile up on the same spot.
        database.undo();
    }
    acdbSetWorkingDatabase(nullptr);
}

BENCHMARK(AddWallAmong)->Arg(200)->Arg(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
