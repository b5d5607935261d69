// TWallAlignRoof on 500 and on 2,000 straight walls under one roof of 400 sloping 3D faces, each drawing read from a
// file by the real program. The time of the command alone: opening the drawing is taken off.
#include <benchmark/benchmark.h>

#include "host/db/database.h"
#include "host/db/surfaces.h"
#include "host/dxf/dxf_file.h"
#include "package/entities/walls/wall.h"
#include "scripted.h"
#include "support/places.h"

namespace {

constexpr int kRoofCells = 20;  // the roof is kRoofCells by kRoofCells faces
constexpr double kWallLength = 2000;
constexpr double kColumnStep = 3000;
constexpr double kRowStep = 1000;
// Over the block of 40 by 50 walls, rising 1 in 10 to the north.
constexpr double kRoofLeft = -1000, kRoofRight = 121000, kRoofBottom = -1000, kRoofTop = 51000;

bool WriteBlock(const std::string& path, int columns, int rows) {
    AcDbDatabase plan;
    const double width = (kRoofRight - kRoofLeft) / kRoofCells, depth = (kRoofTop - kRoofBottom) / kRoofCells;
    const auto at = [](double x, double y) { return AcGePoint3d(x, y, 5000 + 0.1 * y); };
    for (int i = 0; i < kRoofCells; ++i)
        for (int j = 0; j < kRoofCells; ++j) {
            const double x = kRoofLeft + i * width, y = kRoofBottom + j * depth;
            auto face = std::make_unique<AcDbFace>();
            face->corners = {at(x, y), at(x + width, y), at(x + width, y + depth), at(x, y + depth)};
            plan.append(std::move(face));
        }
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            const double x = column * kColumnStep, y = row * kRowStep;
            plan.append(std::make_unique<TDbWall>(TGGeLine({x, y}, {x + kWallLength, y})));
        }
    return !WriteDxfFile(plan, CString::FromUtf8(path));
}

// Windows from beyond the roof's lower left corner take the faces, then the walls.
const std::string kWindow = "-2000,-2000\n122000,52000\n\n";
// Opening the drawing alone.
const std::string kSelectOnly = "REDRAW\n";
const std::string kFit = "TWallAlignRoof\n" + kWindow + kWindow;

void WallsUnderARoof(benchmark::State& state) {
    const TempDir folder;
    const int columns = static_cast<int>(state.range(0)), rows = static_cast<int>(state.range(1));
    if (!WriteBlock(folder / "block.dxf", columns, rows)) return state.SkipWithError("the drawing was not written");
    state.counters["walls"] = columns * rows;
    WriteFile(folder / "check.scr", kFit + ":dump fitted.json\n");
    RunProcess({ProgramPath(), "--home", "home", "--script", "check.scr", "block.dxf"}, folder.Path());
    // The first wall's top lies on the roof: 5000 at y = -120, its outer face.
    if (ReadFile(folder / "fitted.json").find("\"height\": 4988") == std::string::npos)
        return state.SkipWithError("the walls were not fitted");
    constexpr int kRuns = 3;
    for (auto _ : state) {
        double without = 1e9, with = 1e9;
        for (int run = 0; run < kRuns; ++run) {
            const double plain = CpuOfScript(folder, kSelectOnly, "block.dxf");
            const double fitted = CpuOfScript(folder, kFit, "block.dxf");
            if (plain < 0 || fitted < 0) return state.SkipWithError("the script failed");
            without = std::min(without, plain);
            with = std::min(with, fitted);
        }
        state.SetIterationTime(std::max(0.0, with - without));
    }
}
BENCHMARK(WallsUnderARoof)
    ->ArgNames({"columns", "rows"})
    ->Args({20, 25})
    ->Args({40, 50})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
