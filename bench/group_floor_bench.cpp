// Stacking floors in 3D: twenty floors of one drawing of 2,000 walls against one floor of it, each assembled by the
// real program. Every floor is read and turned into bodies once, so twenty should cost about twenty times one.
#include <benchmark/benchmark.h>

#include <cmath>

#include "scripted.h"
#include "support/places.h"

namespace {

// Zigzags of joined walls, one above the other, drawn with TWALL as a person does.
std::string PlanScript(int walls) {
    const int rows = static_cast<int>(std::lround(std::sqrt(walls / 2)));
    std::string script;
    for (int row = 0; row < rows; ++row) {
        script += "TWALL\n";
        for (int i = 0; i <= 2 * rows; ++i)
            script += std::to_string(i * 3000) + "," + std::to_string(row * 3000 + i % 2 * 1500) + "\n";
        script += "\n\n";  // the end of the run, then of the command
    }
    return script + "SAVEAS\n:file plan.dxf\n";
}

// A project whose one row stands for floors 1 to `floors` of plan.dxf.
std::string Project(int floors) {
    return "TProjectBar\n:click 14\n:menu 新建工程...\n:file p" + std::to_string(floors) + ".nqp\n" +
           ":cell 1059 0 0 1~" + std::to_string(floors) + "\n:cell 1059 0 1 3000\n:cell 1059 0 2 plan.dxf\n";
}

const std::string kAssemble = "TGroupFloor\n:click 1\n:file model.dxf\n";

// The time of the assembly alone: the script with it, less the same without it.
void AssembleFloors(benchmark::State& state) {
    const TempDir folder;
    const int floors = state.range(0);
    state.counters["floors"] = floors;
    if (CpuOfScript(folder, PlanScript(2000)) < 0) return state.SkipWithError("the plan was not drawn");
    constexpr int kRuns = 3;
    for (auto _ : state) {
        double without = 1e9;
        double with = 1e9;
        for (int run = 0; run < kRuns; ++run) {
            const double plain = CpuOfScript(folder, Project(floors));
            const double assembled = CpuOfScript(folder, Project(floors) + kAssemble + ":dump model.json\n");
            if (plain < 0 || assembled < 0) return state.SkipWithError("the script failed");
            without = std::min(without, plain);
            with = std::min(with, assembled);
        }
        if (ReadFile(folder / "model.json").find("POLYFACE") == std::string::npos &&
            ReadFile(folder / "model.json").find("POLYLINE") == std::string::npos)
            return state.SkipWithError("no mesh was made");
        state.SetIterationTime(std::max(0.0, with - without));
    }
}
BENCHMARK(AssembleFloors)
    ->ArgName("floors")
    ->Arg(1)
    ->Arg(20)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
