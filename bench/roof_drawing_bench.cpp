// One slope roof over the concave star of bench/roof_bench.cpp, of 200 and of 2,000 corners, as the real program
// opens, saves and creates it, and its plan drawn in process. Opening is the whole process, beside the same on an
// empty drawing; saving is opening and saving less opening; creation is TSlopeRoof2 on the star's polyline with the
// defaults, saved, less opening the polyline's drawing, and stands beside CGAL's skeleton of the same polygon.
#include <benchmark/benchmark.h>

#include "host/db/curves.h"
#include "host/db/database.h"
#include "host/db/draw.h"
#include "host/dxf/dxf_file.h"
#include "package/entities/roofs/slope_roof.h"
#include "roof_star.h"
#include "scripted.h"
#include "support/places.h"

namespace {

constexpr double kDegree = kPi / 180;
constexpr double kSlope = 30 * kDegree;  // what TSlopeRoof2 offers
constexpr int kRuns = 3;                 // the least of these is taken, as another build may hold the processor

TGGePoly2D Star(int corners) {
    TGGePoly2D star(RoofStarPoints(corners));
    star.SetClosed();
    return star;
}

// The outline clockwise, as the roof commands store it.
TGGePoly2D Eaves(int corners) {
    TGGePoly2D outline = Star(corners);
    if (outline.PathArea() > 0) outline.Reverse();
    return outline;
}

std::unique_ptr<TDbSlopeRoof> Roof(int corners) {
    auto roof = std::make_unique<TDbSlopeRoof>();
    roof->InitEqualSlope(Eaves(corners), kSlope);
    return roof;
}

bool Write(const std::string& path, std::unique_ptr<AcDbEntity> entity) {
    AcDbDatabase drawing;
    if (entity) drawing.append(std::move(entity));
    return !WriteDxfFile(drawing, CString::FromUtf8(path));
}

// The least CPU time of a script on a drawing, over a few processes.
double LeastCpu(const TempDir& folder, const std::string& script, const std::string& drawing) {
    double least = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        const double seconds = CpuOfScript(folder, script, drawing);
        if (seconds < 0) return -1;
        least = std::min(least, seconds);
    }
    return least;
}

// Each figure of the real program is already the least of several processes.
void ByProcess(benchmark::internal::Benchmark* timed) {
    timed->ArgName("corners")->Arg(200)->Arg(2000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}

const std::string kOpenOnly = "REDRAW\n";
const std::string kSave = "SAVEAS\n:file saved.dxf\n";

// The whole process, the program's start included; 0 corners is the empty drawing.
void OpenRoofDrawing(benchmark::State& state) {
    const TempDir folder;
    const int corners = static_cast<int>(state.range(0));
    if (!Write(folder / "roof.dxf", corners > 0 ? Roof(corners) : nullptr))
        return state.SkipWithError("the drawing was not written");
    for (auto _ : state) {
        const double seconds = LeastCpu(folder, kOpenOnly, "roof.dxf");
        if (seconds < 0) return state.SkipWithError("the script failed");
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(OpenRoofDrawing)->Arg(0)->Apply(ByProcess);

// A script on a drawing less opening the drawing alone; fails unless the file written holds what it names.
void Less(benchmark::State& state, const TempDir& folder, const std::string& script, const std::string& drawing,
          const std::string& written, const std::string& holding) {
    for (auto _ : state) {
        const double opened = LeastCpu(folder, kOpenOnly, drawing);
        const double done = LeastCpu(folder, script, drawing);
        if (opened < 0 || done < 0) return state.SkipWithError("the script failed");
        state.SetIterationTime(std::max(0.0, done - opened));
    }
    if (ReadFile(folder / written).find(holding) == std::string::npos)
        state.SkipWithError((written + " holds no " + holding).c_str());
}

void SaveRoofDrawing(benchmark::State& state) {
    const TempDir folder;
    if (!Write(folder / "roof.dxf", Roof(static_cast<int>(state.range(0)))))
        return state.SkipWithError("the drawing was not written");
    Less(state, folder, kSave, "roof.dxf", "saved.dxf", "KYV_SLOPEROOF");
}
BENCHMARK(SaveRoofDrawing)->Apply(ByProcess);

// The plan as the screen gets it: the eaves, the ridges, hips and valleys.
void DrawRoofPlan(benchmark::State& state) {
    const auto roof = Roof(static_cast<int>(state.range(0)));
    std::size_t primitives = 0;
    for (auto _ : state)
        primitives = RecordPrimitives(*roof).size();  // the first builds the faces, as opening the drawing does
    if (primitives < 2) return state.SkipWithError("no roof");
    state.counters["lines"] = static_cast<double>(primitives);
}
BENCHMARK(DrawRoofPlan)->ArgName("corners")->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

// TSlopeRoof2 picks the polyline at the middle of its first edge and takes the offered angle and elevation.
void CreateRoof(benchmark::State& state) {
    const TempDir folder;
    const int corners = static_cast<int>(state.range(0));
    const TGGePoly2D star = Star(corners);
    if (!Write(folder / "star.dxf", std::make_unique<AcDbPolyline>(star)))
        return state.SkipWithError("the drawing was not written");
    const AcGePoint3d pick = star.Nth(0).MidPoint();
    const std::string create = "TSlopeRoof2\n" + std::to_string(pick.x) + "," + std::to_string(pick.y) + "\n\n\n" +
                               kSave + ":dump roof.json\n";
    Less(state, folder, create, "star.dxf", "roof.json", "KYV_SLOPEROOF");
}
BENCHMARK(CreateRoof)->Apply(ByProcess);

void CgalSkeleton(benchmark::State& state) {
    const TGGePoly2D outline = Eaves(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(EqualSlopeRoofFaces(outline, kSlope).data());
}
BENCHMARK(CgalSkeleton)->ArgName("corners")->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
