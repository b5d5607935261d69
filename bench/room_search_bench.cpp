// TUpdSpace over a square grid of rooms: the first search, and one that refits the rooms. Four times the rooms should
// take at most six times as long.
#include <benchmark/benchmark.h>

#include <cmath>

#include "host/commands/host_commands.h"
#include "host/editor/commands.h"
#include "host/editor/document.h"
#include "package/entities/rooms/space.h"
#include "package/entities/walls/wall.h"
#include "start_program.h"

namespace {

constexpr double kBay = 3000;

void DrawGrid(int bays) {
    for (int line = 0; line <= bays; ++line) {
        for (int bay = 0; bay < bays; ++bay) {
            const double across = line * kBay;
            AddToMSpace(std::make_unique<TDbWall>(TGGeLine({bay * kBay, across}, {(bay + 1) * kBay, across})));
            AddToMSpace(std::make_unique<TDbWall>(TGGeLine({across, bay * kBay}, {across, (bay + 1) * kBay})));
        }
    }
}

void SearchRooms(benchmark::State& state, bool again) {
    StartOnce();
    acDocManagerPtr()->newDocument();
    DrawGrid(static_cast<int>(std::sqrt(state.range(0))));
    if (again) acedCommandS(L"TUpdSpace", L"ALL", L"", L"");
    for (auto _ : state)
        acedCommandS(L"TUpdSpace", L"ALL", L"", AcGePoint3d(0, -kBay));
    if (std::ssize(TSpaceData::GetAllSpaces()) != state.range(0) + 1) state.SkipWithError("wrong number of rooms");
}

BENCHMARK_CAPTURE(SearchRooms, first, false)->Arg(2500)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SearchRooms, again, true)->Arg(2500)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
