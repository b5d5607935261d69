// TStep laid at a door on the building's outer side, which searches the whole building for its outside: on a block of
// about 500 walls and on one of about 5,000, each read from a drawing file by the real program.
#include <benchmark/benchmark.h>

#include "host/db/database.h"
#include "host/dxf/dxf_file.h"
#include "package/entities/walls/wall.h"
#include "scripted.h"
#include "support/places.h"

namespace {

constexpr double kBay = 3000;

// A square block of rooms, bays by bays: 2 * bays * (bays + 1) walls.
bool WriteBlock(const std::string& path, int bays) {
    AcDbDatabase plan;
    for (int row = 0; row <= bays; ++row) {
        for (int bay = 0; bay < bays; ++bay) {
            plan.append(std::make_unique<TDbWall>(TGGeLine({bay * kBay, row * kBay}, {(bay + 1) * kBay, row * kBay})));
            plan.append(std::make_unique<TDbWall>(TGGeLine({row * kBay, bay * kBay}, {row * kBay, (bay + 1) * kBay})));
        }
    }
    return !WriteDxfFile(plan, CString::FromUtf8(path));
}

// A door 900 wide in the middle of the first bay of the lower outer wall.
const std::string kDoor = "TOpening\n:set 1090 900\n:click 32817\n1500,50\n\n";
const std::string kStepOutside = "TStep\n:check 32888 on\n:click 5657\n:check 5653 on\n1050,60\n:esc\n";

// The time of the step alone: the same script without it is taken off.
void StepOnTheOutside(benchmark::State& state) {
    const TempDir folder;
    const int bays = state.range(0);
    if (!WriteBlock(folder / "block.dxf", bays)) return state.SkipWithError("the drawing was not written");
    state.counters["walls"] = 2 * bays * (bays + 1);
    WriteFile(folder / "check.scr", kDoor + kStepOutside + ":dump drawn.json\n");
    const ProcessResult check =
        RunProcess({ProgramPath(), "--home", "home", "--script", "check.scr", "block.dxf"}, folder.Path());
    const std::string dump = ReadFile(folder / "drawn.json");
    if (dump.find("\"KYV_STEP\"") == std::string::npos || dump.find("[1050, -1020, 0]") == std::string::npos)
        return state.SkipWithError(("the step was not laid on the outside: " + check.output + check.errors).c_str());
    // The least of several runs of each, which the machine's other load disturbs least.
    constexpr int kRuns = 5;
    for (auto _ : state) {
        double without = 1e9;
        double with = 1e9;
        for (int run = 0; run < kRuns; ++run) {
            const double plain = CpuOfScript(folder, kDoor, "block.dxf");
            const double stepped = CpuOfScript(folder, kDoor + kStepOutside, "block.dxf");
            if (plain < 0 || stepped < 0) return state.SkipWithError("the script failed");
            without = std::min(without, plain);
            with = std::min(with, stepped);
        }
        state.SetIterationTime(std::max(0.0, with - without));
    }
}
BENCHMARK(StepOnTheOutside)
    ->ArgName("bays")
    ->Arg(15)
    ->Arg(50)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
