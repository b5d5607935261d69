// Picking the object on top should cost about the same with a draw order as without one, however many it holds.
#include <benchmark/benchmark.h>

#include "host/db/curves.h"
#include "host/db/database.h"
#include "host/db/objects.h"
#include "host/editor/selection.h"

namespace {

constexpr int kColumns = 400;
constexpr double kSpacing = 100;

AcGePoint3d Place(long index) {
    return {double(index % kColumns) * kSpacing, double(index / kColumns) * kSpacing};
}

// Lines that cross their neighbours, so that a pick has several of equal distance to choose among. With a draw
// order, every line has its place in it: the order is the reverse of the database's.
void PickAmong(benchmark::State& state) {
    constexpr long kStride = 7919;
    const long count = state.range(0);
    AcDbDatabase database;
    for (long i = 0; i < count; ++i)
        database.append(std::make_unique<AcDbLine>(Place(i), Place(i) + AcGeVector3d(2.5 * kSpacing, 0.5 * kSpacing)));
    if (state.range(1) != 0) {
        const AcDbObjectIdArray all = database.entities();
        const TAcDbObjectPtr<AcDbSortentsTable> table(SortentsTableOf(database, {}, true), AcDb::kForWrite);
        for (std::size_t i = 0; i < all.size(); ++i)
            table->entries.push_back({all[i], all[all.size() - 1 - i].handle()});
    }
    acdbSetWorkingDatabase(&database);
    PickAt(Place(0), kSpacing / 4);
    long index = 0;
    for (auto _ : state) {
        index = (index + kStride) % count;
        benchmark::DoNotOptimize(PickAt(Place(index) + AcGeVector3d(kSpacing, 0.2 * kSpacing), kSpacing / 4));
    }
    acdbSetWorkingDatabase(nullptr);
}

}  // namespace

BENCHMARK(PickAmong)->ArgNames({"objects", "sorted"})->Args({200000, 0})->Args({200000, 1});
