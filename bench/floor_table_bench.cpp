// Editing a whole-drawing row of the floor table, which renumbers the frame at the drawing's extents: in a drawing of
// 2,000 lines and in one of 200,000, each read by the real program. The extents come from the spatial index, so the
// edit should cost about the same in both.
#include <benchmark/benchmark.h>

#include "host/db/curves.h"
#include "host/db/database.h"
#include "host/dxf/dxf_file.h"
#include "scripted.h"
#include "support/places.h"

namespace {

// Short lines on a square grid.
bool WritePlan(const std::string& path, int lines) {
    AcDbDatabase plan;
    const int side = int(std::sqrt(lines)) + 1;
    for (int i = 0; i < lines; ++i) {
        const AcGePoint3d start((i % side) * 1000.0, (i / side) * 1000.0, 0);
        plan.append(std::make_unique<AcDbLine>(start, start + AcGeVector3d(800, 0, 0)));
    }
    return !WriteDxfFile(plan, CString::FromUtf8(path));
}

// A project whose one row is the whole of plan.dxf, with its frame built.
const std::string kSetUp =
    "TProjectBar\n:click 14\n:menu 新建工程...\n:file p1.nqp\n:cell 1059 0 0 1\n:cell 1059 0 1 3000\n"
    ":cell 1059 0 2 plan.dxf\n:click 32884\n";

std::string Edits(int count) {
    std::string lines;
    for (int i = 0; i < count; ++i)
        lines += ":cell 1059 0 1 " + std::to_string(3001 + i) + "\n";
    return lines;
}

// The time of one edit: a thousand edits, less the same script without them, over a thousand. Fewer would drown in
// the second or so that reading the larger drawing varies by.
void EditWholeDrawingRow(benchmark::State& state) {
    const TempDir folder;
    const int lines = state.range(0);
    if (!WritePlan(folder / "plan.dxf", lines)) return state.SkipWithError("the drawing was not written");
    state.counters["lines"] = lines;
    WriteFile(folder / "check.scr", kSetUp + Edits(1) + ":dump drawn.json\n");
    RunProcess({ProgramPath(), "--home", "home", "--script", "check.scr", "plan.dxf"}, folder.Path());
    if (ReadFile(folder / "drawn.json").find("\"floorHeight\": 3001") == std::string::npos)
        return state.SkipWithError("the edit did not reach the frame");
    constexpr int kEdits = 1000;
    constexpr int kRuns = 3;
    for (auto _ : state) {
        double without = 1e9;
        double with = 1e9;
        for (int run = 0; run < kRuns; ++run) {
            const double plain = CpuOfScript(folder, kSetUp, "plan.dxf");
            const double edited = CpuOfScript(folder, kSetUp + Edits(kEdits), "plan.dxf");
            if (plain < 0 || edited < 0) return state.SkipWithError("the script failed");
            without = std::min(without, plain);
            with = std::min(with, edited);
        }
        state.SetIterationTime(std::max(0.0, with - without) / kEdits);
    }
}
BENCHMARK(EditWholeDrawingRow)
    ->ArgName("lines")
    ->Arg(2000)
    ->Arg(200000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
