// Painting a layout's sheet: four viewports onto a large plan against one.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cmath>

#include "host/db/database.h"
#include "host/editor/commands.h"
#include "host/editor/document.h"
#include "host/editor/paper_space.h"
#include "host/shell/desktop_front_end.h"
#include "start_program.h"
#include "zigzag_walls.h"

namespace {

// Viewports of one size on an A3 sheet, two by two, each showing the whole plan. Every iteration zooms the sheet a
// little, so that no viewport's picture can be kept.
void PaintLayout(benchmark::State& state) {
    StartOnce();
    DesktopFrontEnd desktop;
    desktop.Show();
    acDocManagerPtr()->newDocument();
    DrawWalls(20000);
    acedCommandS(L"TILEMODE", 0);
    const AcGePoint3d corners[] = {{20, 150}, {215, 150}, {20, 15}, {215, 15}};
    for (int i = 0; i < state.range(0); ++i)
        acedCommandS(L"MVIEW", corners[i], corners[i] + AcGeVector3d(185, 130, 0));
    QApplication::processEvents();
    desktop.UpdateDisplay();
    for (auto _ : state) {
        CurrentSheetView().height *= 1.01;
        CurrentFrontEnd().Invalidate(Repaint::Drawing);
        desktop.UpdateDisplay();
    }
}
BENCHMARK(PaintLayout)->ArgName("viewports")->Arg(1)->Arg(4)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
