// A refresh of the door and window check over 2,000 and 10,000 openings, through the real program: a second TValidOp
// reads the drawing again, compares the reading with the one shown, finds no change and refreshes the grid. Each
// opening of the old reading is looked up in the new one by its id, so 10,000 should take about five times as long
// as 2,000.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "host/db/database.h"
#include "host/dxf/dxf_file.h"
#include "package/entities/openings/opening.h"
#include "support/places.h"

namespace {

double CpuSecondsOfChildren() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Windows in rows of 100, of 40 labels; every tenth has no label and is grouped by its size.
bool WritePlan(const TempDir& folder, int openings) {
    AcDbDatabase plan;
    for (int i = 0; i < openings; ++i) {
        auto window = std::make_unique<TDbOpening>();
        window->SetKind(OpeningKind::Window);
        window->position = {i % 100 * 3000.0, i / 100 * 3000.0, 900};
        const int width = (i % 40 + 6) * 100;
        window->SetWidth(width);
        window->SetHeight(1500);
        if (i % 10) window->label = Format(L"C%02d15", width / 100);
        plan.append(std::move(window));
    }
    return !WriteDxfFile(plan, CString::FromUtf8(folder / "plan.dxf"));
}

double CpuOf(const TempDir& folder, const std::string& script) {
    WriteFile(folder / "bench.scr", script);
    const double before = CpuSecondsOfChildren();
    const int status =
        RunProcess({ProgramPath(), "--home", "home", "--script", "bench.scr", "plan.dxf"}, folder.Path()).status;
    return status == 0 ? CpuSecondsOfChildren() - before : -1;
}

// One TValidOp after the first: the script with several, less the same script without them.
void RefreshCheck(benchmark::State& state) {
    const TempDir folder;
    const int openings = static_cast<int>(state.range(0));
    if (!WritePlan(folder, openings)) return state.SkipWithError("the plan was not written");
    const std::string first = "TValidOp\n:get 7\n";
    // Several refreshes stand out of the noise of starting the program.
    constexpr int kRefreshes = 8;
    std::string again;
    for (int i = 0; i < kRefreshes; ++i)
        again += "TValidOp\n";
    constexpr int kRuns = 2;
    for (auto _ : state) {
        double without = 1e9;
        double with = 1e9;
        for (int run = 0; run < kRuns; ++run) {
            const double once = CpuOf(folder, first);
            const double twice = CpuOf(folder, first + again);
            if (once < 0 || twice < 0) return state.SkipWithError("the script failed");
            without = std::min(without, once);
            with = std::min(with, twice);
        }
        state.SetIterationTime(std::max(0.0, with - without) / kRefreshes);
    }
}
BENCHMARK(RefreshCheck)
    ->ArgName("openings")
    ->Arg(2000)
    ->Arg(10000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
