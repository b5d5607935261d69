// From a saved plan to an A1 sheet in PDF, fitted to the plan: PLOT in the real program, against LibreCAD's dxf2pdf
// on the same file. Each side is a whole process that reads the drawing, lays out the page and writes it. PLOT alone
// is the same script less the one that only opens the drawing. Beside the times, the size of each side's PDF and how
// many of the windows' labels pdftotext finds in it; PLOT fails unless it finds them all.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "scripted.h"
#include "support/places.h"

namespace {

constexpr int kRuns = 2;                      // the least of these, against a busy machine
constexpr std::uintmax_t kLeastSheet = 1000;  // bytes of a PDF page that shows something

const std::string kPlot = "PLOT\nE\nA1\nL\nF\n\n:file sheet.pdf\n";

// LibreCAD takes its paper from the drawing's paper limits, which the program does not write.
std::string WithPaperLimits(const std::string& drawing) {
    const std::string first = "  9\r\n$ACADVER";
    const std::size_t header = drawing.find(first);
    if (header == std::string::npos) return {};
    const std::string limits =
        "  9\r\n$PLIMMIN\r\n 10\r\n0.0\r\n 20\r\n0.0\r\n  9\r\n$PLIMMAX\r\n 10\r\n841.0\r\n 20\r\n594.0\r\n";
    return drawing.substr(0, header) + limits + drawing.substr(header);
}

struct Plan {
    TempDir folder;
    bool drawn = false;
};

// Each size is drawn once for all the benchmarks of this process.
const Plan& PlanOf(int walls) {
    static std::map<int, Plan> plans;
    Plan& plan = plans[walls];
    if (plan.drawn) return plan;
    if (CpuOfScript(plan.folder, WallsWithWindowsScript(walls)) < 0) return plan;
    const std::string limited = WithPaperLimits(ReadFile(plan.folder / "plan.dxf"));
    if (limited.empty()) return plan;
    WriteFile(plan.folder / "paper/plan.dxf", limited);
    plan.drawn = true;
    return plan;
}

bool ShowsSomething(const std::string& pdf) {
    std::error_code error;
    return std::filesystem::file_size(pdf, error) > kLeastSheet && !error;
}

// The plan has a window in each wall, each labelled with this.
constexpr std::string_view kWindowLabel = "C0915";

// Its size and the labels that a reader finds in it, as text.
void CountSheet(benchmark::State& state, const std::string& pdf) {
    std::error_code error;
    state.counters["pdf_kB"] = static_cast<double>(std::filesystem::file_size(pdf, error)) / 1000;
    const std::string text = RunProcess({"pdftotext", "-raw", pdf, "-"}).output;
    int labels = 0;
    for (size_t at = text.find(kWindowLabel); at != std::string::npos; at = text.find(kWindowLabel, at + 1))
        ++labels;
    state.counters["texts"] = labels;
}

template <typename Run>
void TimeLeast(benchmark::State& state, Run run) {
    for (auto _ : state) {
        double least = 1e9;
        for (int i = 0; i < kRuns; ++i) {
            const double seconds = run();
            if (seconds < 0) return state.SkipWithError("the run failed or wrote no sheet");
            least = std::min(least, seconds);
        }
        state.SetIterationTime(least);
    }
}

void PlotFromFile(benchmark::State& state) {
    const Plan& plan = PlanOf(static_cast<int>(state.range(0)));
    if (!plan.drawn) return state.SkipWithError("the plan was not drawn");
    TimeLeast(state, [&] {
        std::filesystem::remove(plan.folder / "sheet.pdf");
        const double seconds = CpuOfScript(plan.folder, kPlot, "plan.dxf");
        return ShowsSomething(plan.folder / "sheet.pdf") ? seconds : -1;
    });
    CountSheet(state, plan.folder / "sheet.pdf");
    if (state.counters["texts"] != state.range(0)) state.SkipWithError("pdftotext does not find every label");
}

void PlotAlone(benchmark::State& state) {
    const Plan& plan = PlanOf(static_cast<int>(state.range(0)));
    if (!plan.drawn) return state.SkipWithError("the plan was not drawn");
    TimeLeast(state, [&] {
        const double opened = CpuOfScript(plan.folder, "\n", "plan.dxf");
        const double plotted = CpuOfScript(plan.folder, kPlot, "plan.dxf");
        return opened < 0 || plotted < 0 ? -1 : std::max(0.0, plotted - opened);
    });
}

void LibreCadPrints(benchmark::State& state) {
    const Plan& plan = PlanOf(static_cast<int>(state.range(0)));
    if (!plan.drawn) return state.SkipWithError("the plan was not drawn");
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const std::string paper = plan.folder / "paper";
    TimeLeast(state, [&] {
        std::filesystem::remove(paper + "/out/plan.pdf");
        const double seconds =
            CpuOfProcess({"librecad", "dxf2pdf", "--fit", "--directory", paper + "/out", "plan.dxf"}, paper);
        return ShowsSomething(paper + "/out/plan.pdf") ? seconds : -1;
    });
    CountSheet(state, paper + "/out/plan.pdf");
}

void Sheets(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgName("walls")->Arg(128)->Arg(512)->Arg(2048)->Iterations(1)->UseManualTime()->Unit(
        benchmark::kMillisecond);
}
BENCHMARK(PlotFromFile)->Apply(Sheets);
BENCHMARK(PlotAlone)->Apply(Sheets);
BENCHMARK(LibreCadPrints)->Apply(Sheets);

}  // namespace
