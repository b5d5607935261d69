// Applying a changed material fill in the options over a plan of 20,000 walls, against one REGEN of it: the apply
// should cost at most twice as much, since it draws the walls once.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "host/editor/commands.h"
#include "host/editor/document.h"
#include "host/shell/desktop_front_end.h"
#include "module/settings/fill_page.h"
#include "start_program.h"
#include "zigzag_walls.h"

namespace {

constexpr int kWalls = 20000;

// A plan of filled walls on the screen.
void ShowFilledPlan(DesktopFrontEnd& desktop) {
    desktop.Show();
    acDocManagerPtr()->newDocument();
    DrawWalls(kWalls);
    if (auto config = GetDwgGlobal(AcDb::kForWrite)) config->fillWalls = true;
    QApplication::processEvents();
    desktop.UpdateDisplay();
}

void RegenPlan(benchmark::State& state) {
    StartOnce();
    DesktopFrontEnd desktop;
    ShowFilledPlan(desktop);
    for (auto _ : state) {
        acedCommandS(L"REGEN");
        desktop.UpdateDisplay();
    }
    acDocManagerPtr()->closeDocument(curDoc());
}
BENCHMARK(RegenPlan)->Iterations(3)->Unit(benchmark::kMillisecond);

void ApplyChangedFill(benchmark::State& state) {
    StartOnce();
    DesktopFrontEnd desktop;
    ShowFilledPlan(desktop);
    FillSettings settings{.thicken = false, .fill = true, .threshold = L"100", .materials = DwgConfig().materials};
    int round = 0;
    for (auto _ : state) {
        settings.materials[kFillBrick].standardHatch = ++round % 2 ? L"SOLID" : L"ANSI31";
        ApplyFillSettings(settings);
        desktop.UpdateDisplay();
    }
    acDocManagerPtr()->closeDocument(curDoc());
}
BENCHMARK(ApplyChangedFill)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
