// Opening and saving a drawing of 200,000 lines, beside the time that dxflib needs just to parse it, and the memory
// that the program takes to open it.
#include <benchmark/benchmark.h>
#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>
#include <sys/resource.h>
#include <unistd.h>

#include <random>

#include "host/base/path.h"
#include "host/db/curves.h"
#include "host/db/database.h"
#include "host/dxf/dxf_file.h"
#include "support/places.h"

namespace {

struct LineDrawing {
    LineDrawing() {
        std::mt19937 random(1);
        std::uniform_real_distribution<double> coordinate(0, 1e6);
        AcDbDatabase drawing;
        for (int i = 0; i < 200000; ++i) {
            const AcGePoint3d start(coordinate(random), coordinate(random));
            drawing.append(std::make_unique<AcDbLine>(start, start.Polar(i, 3000)));
        }
        if (WriteDxfFile(drawing, path)) std::abort();
    }

    ~LineDrawing() {
        RemoveFile(path);
        RemoveFile(ReplaceExtension(path, L".bak"));
    }

    CString path = TempFolder() + Format(L"varnel_bench_%d.dxf", getpid());
};

const CString& DrawingPath() {
    static const LineDrawing drawing;
    return drawing.path;
}

void Open(benchmark::State& state) {
    const CString path = DrawingPath();
    for (auto _ : state) {
        AcDbDatabase drawing;
        if (ReadDxfFile(drawing, path)) state.SkipWithError("cannot open");
    }
}

// The peak memory of a whole process of the program that opens the drawing, or none, and ends: what a person sees it
// take. A process started from this one counts this one's memory until it becomes the program, so a small Python
// starts it and tells its peak, in kibibytes.
void PeakOfProgram(benchmark::State& state, bool withDrawing) {
    const TempDir folder;
    WriteFile(folder / "end.scr", ":esc\n");
    std::vector<std::string> arguments{"python3",
                                       "-c",
                                       "import resource, subprocess, sys\n"
                                       "status = subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL).returncode\n"
                                       "print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)\n"
                                       "sys.exit(status)",
                                       ProgramPath(),
                                       "--home",
                                       "home",
                                       "--script",
                                       "end.scr"};
    if (withDrawing) arguments.push_back(NativePath(DrawingPath()));
    for (auto _ : state) {
        const ProcessResult run = RunProcess(arguments, folder.Path());
        if (run.status != 0) return state.SkipWithError("the program failed");
        state.counters["peak_MiB"] = std::stod(run.output) / 1024;
    }
}

void Save(benchmark::State& state) {
    AcDbDatabase drawing;
    if (ReadDxfFile(drawing, DrawingPath())) state.SkipWithError("cannot open");
    for (auto _ : state)
        if (WriteDxfFile(drawing, DrawingPath())) state.SkipWithError("cannot save");
}

void ParseWithDxflib(benchmark::State& state) {
    const std::string path = NativePath(DrawingPath());
    for (auto _ : state) {
        DL_CreationAdapter ignoreAll;
        DL_Dxf().in(path, &ignoreAll);
    }
}

BENCHMARK(Open)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(PeakOfProgram, Empty, false)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(PeakOfProgram, Open, true)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(Save)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(ParseWithDxflib)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
