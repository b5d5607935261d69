// Converting a plan of wall lines into walls, and the duplicate check over many walls and lines.
#include <benchmark/benchmark.h>

#include <cmath>

#include "host/db/curves.h"
#include "host/db/database.h"
#include "host/editor/document.h"
#include "module/convert/line_drawing.h"
#include "module/convert/remove_dup_dlg.h"
#include "package/entities/walls/wall.h"
#include "package/services/layers.h"
#include "package/services/pick_sets.h"
#include "start_program.h"

namespace {

// Times two operations on drawings made for the purpose: turning pairs of lines into walls, and
// finding duplicates among walls and lines. Each iteration opens a new document and fills it with
// the clock paused, runs one call under the clock, then pauses again to count the result and close
// the document. Nothing drawn for one iteration is therefore left for the next. StartOnce comes
// before the first document is opened.
constexpr double kBay = 3600;
// Half the distance between a wall's faces. Twice this is the 240 given to the conversion as its
// thickness limit, so the two change together.
constexpr double kHalf = 120;

void Face(AcDbDatabase& drawing, const AcGePoint3d& from, const AcGePoint3d& to) {
    auto line = std::make_unique<AcDbLine>(from, to);
    line->setLayer(L"WALL");
    drawing.append(std::move(line));
}

// A grid of bays whose walls are pairs of faces 240 apart, broken at every joint: 2·n·(n + 1) walls.
void DrawLineGrid(AcDbDatabase& drawing, int bays) {
    InitLayer(L"WALL");
    for (int row = 0; row <= bays; ++row)
        for (int bay = 0; bay < bays; ++bay)
            for (const double side : {-kHalf, kHalf}) {
                // The faces stop half a wall short of each joint: bay 0 runs from 120 to 3480,
                // which leaves the crossing wall's width open.
                const double from = bay * kBay + kHalf, to = (bay + 1) * kBay - kHalf;
                Face(drawing, {from, row * kBay + side}, {to, row * kBay + side});
                Face(drawing, {row * kBay + side, from}, {row * kBay + side, to});
            }
}

// Solves 2·n·(n + 1) = walls for n and rounds to the nearest whole number, so the argument is only
// approximate: 500 gives 15 bays and 480 walls, 2000 gives 31 bays and 1984 walls.
int BaysFor(int walls) {
    return static_cast<int>(std::lround((std::sqrt(1.0 + 2.0 * walls) - 1) / 2));
}

void ConvertLineGrid(benchmark::State& state) {
    StartOnce();
    const int bays = BaysFor(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        acDocManagerPtr()->newDocument();
        DrawLineGrid(*acdbCurDwg(), bays);
        state.ResumeTiming();
        ConvertLineDrawing({.maxWallThickness = 240});
        state.PauseTiming();
        state.counters["walls"] = static_cast<double>(KyvExport::GetEntByDxf(L"KYV_WALL").size());
        acDocManagerPtr()->closeDocument(curDoc());
        state.ResumeTiming();
    }
}
BENCHMARK(ConvertLineGrid)->ArgName("walls")->Arg(500)->Arg(2000)->Iterations(1)->Unit(benchmark::kMillisecond);

// Walls side by side, each copied onto itself every tenth, and five short lines for each wall.
void DuplicateCheck(benchmark::State& state) {
    StartOnce();
    const int walls = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        acDocManagerPtr()->newDocument();
        AcDbDatabase& drawing = *acdbCurDwg();
        const int columns = static_cast<int>(std::sqrt(walls));
        for (int i = 0; i < walls; ++i) {
            // The walls are 3000 long and 4000 apart, so neighbours in a row do not touch. With 70
            // columns, wall 75 starts at (20000, 1000).
            const AcGePoint3d at(i % columns * 4000.0, i / columns * 1000.0);
            // 5000 walls get 500 copies, one for each multiple of ten.
            const int copies = i % 10 == 0 ? 2 : 1;
            for (int c = 0; c < copies; ++c)
                drawing.append(std::make_unique<TDbWall>(TGGeCurveSegment(at, at + AcGeVector3d(3000, 0, 0))));
            // Each line is 500 long in a step of 600, so these add objects to compare but no
            // duplicates.
            for (int k = 0; k < 5; ++k)
                drawing.append(std::make_unique<AcDbLine>(at + AcGeVector3d(k * 600.0, 400, 0),
                                                          at + AcGeVector3d(k * 600.0 + 500, 400, 0)));
        }
        const TPickEntSet objects = KyvExport::GetEntByDxf(L"LINE,KYV_WALL");
        state.ResumeTiming();
        const DupPairs pairs = CheckDuplicates(objects, {});
        state.PauseTiming();
        state.counters["pairs"] = pairs.Count();
        acDocManagerPtr()->closeDocument(curDoc());
        state.ResumeTiming();
    }
}
BENCHMARK(DuplicateCheck)->ArgName("walls")->Arg(5000)->Arg(20000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
