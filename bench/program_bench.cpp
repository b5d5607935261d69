// The real program, from its start to its exit: a first start, and TWALL drawing a small grid and a large one.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "support/places.h"

namespace {

constexpr int kBay = 3000;

double CpuSecondsOfChildren() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

bool Play(const TempDir& folder, const std::string& script) {
    WriteFile(folder / "bench.scr", script);
    return RunProcess({ProgramPath(), "--home", "home", "--script", "bench.scr"}, folder.Path()).status == 0;
}

// Writing the dump would distort the time, so the walls are counted in a run of their own.
int WallsDrawnBy(const TempDir& folder, const std::string& script) {
    if (!Play(folder, script + ":dump drawn.json\n")) return 0;
    const std::string dump = ReadFile(folder / "drawn.json");
    const std::string type = "\"KYV_WALL\"";
    int count = 0;
    for (size_t at = dump.find(type); at != std::string::npos; at = dump.find(type, at + 1))
        ++count;
    return count;
}

std::string Node(int column, int row) {
    return std::to_string(column * kBay) + "," + std::to_string(row * kBay) + "\n";
}

// Rows first, as runs. A run that arrives on a wall ends by itself, so each upright is two points.
std::string GridWallByWall(int bays) {
    std::string script = "TWALL\n";
    for (int row = 0; row <= bays; ++row) {
        for (int column = 0; column <= bays; ++column)
            script += Node(column, row);
        script += "\n";
    }
    for (int column = 0; column <= bays; ++column)
        for (int row = 0; row < bays; ++row)
            script += Node(column, row) + Node(column, row + 1);
    return script + "\n";
}

// Each line of the grid in one stroke, which the crossings split.
std::string GridInLongStrokes(int bays) {
    std::string script = "TWALL\n";
    for (int row = 0; row <= bays; ++row)
        script += Node(0, row) + Node(bays, row) + "\n";
    for (int column = 0; column <= bays; ++column)
        script += Node(column, 0) + Node(column, bays);
    return script + "\n";
}

// Reports the CPU time of the program.
void DrawGrid(benchmark::State& state, std::string (*makeScript)(int)) {
    const int bays = state.range(0);
    const std::string script = makeScript(bays);
    const TempDir folder;
    const int walls = WallsDrawnBy(folder, script);
    state.counters["walls"] = walls;
    if (walls != 2 * bays * (bays + 1)) return state.SkipWithError("the script did not draw the grid");
    for (auto _ : state) {
        const double before = CpuSecondsOfChildren();
        if (!Play(folder, script)) state.SkipWithError("the script failed");
        state.SetIterationTime(CpuSecondsOfChildren() - before);
    }
}

// 5,100 and 20,200 walls.
void GridSizes(benchmark::internal::Benchmark* sizes) {
    sizes->ArgName("bays")->Arg(50)->Arg(100)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(DrawGrid, WallByWall, GridWallByWall)->Apply(GridSizes);
BENCHMARK_CAPTURE(DrawGrid, LongStrokes, GridInLongStrokes)->Apply(GridSizes);

// One line of many characters, typed at a prompt key by key as a script gives it: at LINE's first point, and at
// TWALL's second, where the wall follows the pointer and the typed text may become a length.
void TypeLongLine(benchmark::State& state, const char* prompt) {
    const std::string script = std::string(prompt) + std::string(state.range(0), '7') + "x\n:esc\n:esc\n";
    const TempDir folder;
    for (auto _ : state) {
        const double before = CpuSecondsOfChildren();
        if (!Play(folder, script)) state.SkipWithError("the script failed");
        state.SetIterationTime(CpuSecondsOfChildren() - before);
    }
}
void LineLengths(benchmark::internal::Benchmark* sizes) {
    sizes->ArgName("chars")->Arg(100000)->Arg(1000000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}
BENCHMARK_CAPTURE(TypeLongLine, AtAPrompt, "LINE\n")->Apply(LineLengths);
BENCHMARK_CAPTURE(TypeLongLine, WhileDragging, "TWALL\n0,0\n")->Apply(LineLengths);

// Loads the libraries and the module, fills an empty home, paints the window, and pays for the picture file as well.
void FirstStart(benchmark::State& state) {
    const TempDir folder;
    for (auto _ : state)
        if (!Play(folder, ":shot window.png\n")) state.SkipWithError("the script failed");
}
BENCHMARK(FirstStart)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
