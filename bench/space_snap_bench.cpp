// The object snap of a pointer move in a 3D view over a flight of 10,000 steps and 400 lines: with the pointer away
// from the flight, asking each entity's box in space first, against drawing every entity; and with the pointer on
// the flight, which is drawn whole either way. The first move after a change makes the boxes, at the cost of one
// walk over every entity.
#include <benchmark/benchmark.h>

#include "host/base/home.h"
#include "host/commands/host_commands.h"
#include "host/db/curves.h"
#include "host/db/database.h"
#include "host/editor/document.h"
#include "host/editor/osnap.h"
#include "host/editor/view.h"
#include "package/entities/stairs/multi_stair.h"
#include "start_program.h"

namespace {

constexpr int kSteps = 10000;
constexpr double kAperture = 50;
constexpr int kModes = kOsnapEnd | kOsnapMid | kOsnapIntersection | kOsnapNearest;

// The flight runs along x from the origin; the lines stand in rows 20 m to its south, as posts 3 m high.
void DrawFlightAndPosts() {
    static bool drawn = false;
    if (std::exchange(drawn, true)) return;
    StartOnce();
    acDocManagerPtr()->newDocument();
    AcDbDatabase& drawing = *acdbCurDwg();
    auto flight = std::make_unique<TDbMultiStair>();
    flight->m_dStairHeight = kSteps * flight->m_dStepHeight;
    flight->m_path = TGGePoly2D({{0, 0}, {kSteps * flight->m_dStepWidth, 0}}, false);
    drawing.append(std::move(flight));
    for (int i = 0; i < 400; ++i) {
        const AcGePoint3d foot(i % 20 * 3000, -20000 - i / 20 * 3000);
        drawing.append(std::make_unique<AcDbLine>(foot, foot + AcGeVector3d(0, 0, 3000)));
    }
    CurrentView().direction = AcGeVector3d(-1, -1, 1);
}

void SnapNearPost(benchmark::State& state) {
    DrawFlightAndPosts();
    const SpaceWalk walk = state.range(0) ? SpaceWalk::Every : SpaceWalk::Near;
    // The top of a post, where the south-west view shows it.
    const AcGePoint3d pointer(3000 + 3000 + 10, -20000 + 3000 - 10);
    // The boxes are made at the first move after a change.
    FindObjectSnap(pointer, kModes, kAperture, nullptr, {}, walk);
    for (auto _ : state)
        benchmark::DoNotOptimize(FindObjectSnap(pointer, kModes, kAperture, nullptr, {}, walk));
}
BENCHMARK(SnapNearPost)->ArgName("everyEntity")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void SnapOnFlight(benchmark::State& state) {
    DrawFlightAndPosts();
    const AcGePoint3d pointer(100000, 10);
    for (auto _ : state)
        benchmark::DoNotOptimize(FindObjectSnap(pointer, kModes, kAperture));
}
BENCHMARK(SnapOnFlight)->Unit(benchmark::kMillisecond);

}  // namespace
