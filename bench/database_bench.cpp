// A box query, an append and an undo should cost about the same in a small drawing and in a huge one.
#include <benchmark/benchmark.h>

#include "host/db/curves.h"
#include "host/db/database.h"

namespace {

constexpr int kColumns = 50;
constexpr double kSpacing = 1000;

AcGePoint3d Place(long index) {
    return {double(index % kColumns) * kSpacing, double(index / kColumns) * kSpacing};
}

AcDbExtents BoxAt(long index) {
    return {Place(index), Place(index) + AcGeVector3d(2 * kSpacing, 2 * kSpacing)};
}

void AddLine(AcDbDatabase& database, long index) {
    database.append(std::make_unique<AcDbLine>(Place(index), Place(index) + AcGeVector3d(800, 300)));
}

// Runs `step` at scattered places of an indexed drawing of the benchmark's size.
template <class Step>
void Measure(benchmark::State& state, Step step) {
    constexpr long kStride = 7919;
    AcDbDatabase database;
    for (long i = 0; i < state.range(); ++i)
        AddLine(database, i);
    database.query(BoxAt(0));
    database.setUndoRecording(true);
    long index = 0;
    for (auto _ : state)
        step(database, index = (index + kStride) % state.range());
}

void Query(benchmark::State& state) {
    Measure(state, [](AcDbDatabase& database, long index) { benchmark::DoNotOptimize(database.query(BoxAt(index))); });
}

// The query makes the index take the line in, so that the undo has to take it out again.
void AppendQueryUndo(benchmark::State& state) {
    Measure(state, [](AcDbDatabase& database, long index) {
        database.beginUndoGroup();
        AddLine(database, index);
        database.endUndoGroup();
        benchmark::DoNotOptimize(database.query(BoxAt(index)));
        database.undo();
    });
}

}  // namespace

BENCHMARK(Query)->Arg(2000)->Arg(200000);
BENCHMARK(AppendQueryUndo)->Arg(2000)->Arg(200000);
