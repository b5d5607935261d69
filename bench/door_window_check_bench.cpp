// A refresh of the door and window check over 2,000 and 10,000 openings, through the real program: a second TValidOp
// reads the drawing again, compares the reading with the one shown, finds no change and refreshes the grid. Each
// opening of the old reading is looked up in the new one by its id, so 10,000 should take about five times as long
// as 2,000.
#include <benchmark/benchmark.h>

#include "host/db/database.h"
#include "host/dxf/dxf_file.h"
#include "package/entities/openings/opening.h"
#include "scripted.h"
#include "support/places.h"

namespace {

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
            const double once = CpuOfScript(folder, first, "plan.dxf");
            const double twice = CpuOfScript(folder, first + again, "plan.dxf");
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
