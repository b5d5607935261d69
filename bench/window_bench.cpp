// The window's speed: its start, a pointer move during TWALL (snap, jig and repaint), and a zoom and a pan step, in
// small and large plans.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <cmath>
#include <functional>

#include "host/base/home.h"
#include "host/commands/host_commands.h"
#include "host/db/database.h"
#include "host/editor/commands.h"
#include "host/editor/document.h"
#include "host/editor/input.h"
#include "host/editor/modules.h"
#include "host/editor/view.h"
#include "host/shell/desktop_front_end.h"
#include "host/shell/main_window.h"
#include "start_program.h"

namespace {

constexpr double kBay = 3000;

// Zigzags of joined walls, one above the other. Twice as wide as high, the plan can fill the view.
void DrawWalls(int count) {
    const int rows = std::lround(std::sqrt(count / 2));
    for (int row = 0; row < rows; ++row) {
        std::vector<EditorValue> values{CString(L"TWALL")};
        for (int i = 0; i <= 2 * rows; ++i)
            values.emplace_back(AcGePoint3d(i * kBay, (row + i % 2 * 0.5) * kBay));
        acedCommandList(values);
    }
}

// An iteration runs from one wait of the editor to the next.
class MovingPointer : public DesktopFrontEnd {
public:
    explicit MovingPointer(benchmark::State& state) : state_(state) {}

    bool WaitForEvent() override {
        UpdateDisplay();
        if (!IsCommandActive() && step_ == 0) state_.SkipWithError("TWALL is not waiting for a point");
        if (!state_.KeepRunning()) return false;
        QWidget* view = Window().Widget()->findChild<QWidget*>("drawing");
        ++step_;
        const QPointF place(step_ * 37 % view->width(), step_ * 23 % view->height());
        QMouseEvent move(QEvent::MouseMove, place, place, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view, &move);
        return true;
    }

private:
    benchmark::State& state_;
    int step_ = 0;
};

void WindowStart(benchmark::State& state) {
    for (auto _ : state) {
        StartOnce();
        DesktopFrontEnd desktop;
        desktop.Show();
        acDocManagerPtr()->newDocument();
        QApplication::processEvents();
        desktop.UpdateDisplay();
    }
}
BENCHMARK(WindowStart)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void PointerMoveAmongWalls(benchmark::State& state) {
    StartOnce();
    MovingPointer desktop(state);
    desktop.Show();
    acDocManagerPtr()->newDocument();
    DrawWalls(state.range(0));
    if (std::ssize(acdbCurDwg()->entities()) != state.range(0)) return state.SkipWithError("walls are missing");
    if (state.range(1)) acedCommandS(L"ZOOM", L"E");
    QApplication::processEvents();
    FeedLine(L"TWALL");
    FeedLine(L"1000,-1000");
    RunEditor();
}
BENCHMARK(PointerMoveAmongWalls)
    ->ArgNames({"walls", "allInView"})
    ->ArgsProduct({{200, 20000}, {false, true}})
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

// Repaints after each step of the view, with every wall in view from the start.
void RepaintAfterEachStep(benchmark::State& state, const std::function<void(View& view, double pixelSize)>& step) {
    StartOnce();
    DesktopFrontEnd desktop;
    desktop.Show();
    acDocManagerPtr()->newDocument();
    DrawWalls(state.range(0));
    acedCommandS(L"ZOOM", L"E");
    QApplication::processEvents();
    desktop.UpdateDisplay();
    const QWidget* drawing = desktop.Window().Widget()->findChild<QWidget*>("drawing");
    for (auto _ : state) {
        step(CurrentView(), CurrentView().height / drawing->height());
        desktop.UpdateDisplay();
    }
}

// What a turn of the wheel costs at worst: the cached picture is of no use, and every wall is in view.
void ZoomAmongWalls(benchmark::State& state) {
    RepaintAfterEachStep(state, [](View& view, double) { view.height *= 1.01; });
}
BENCHMARK(ZoomAmongWalls)->Arg(200)->Arg(20000)->Iterations(20)->Unit(benchmark::kMillisecond);

// A move of the middle button by 40 pixels: the picture moves along, and only what comes into view is painted.
void PanAmongWalls(benchmark::State& state) {
    RepaintAfterEachStep(state, [](View& view, double pixelSize) { view.centerX += 40 * pixelSize; });
}
BENCHMARK(PanAmongWalls)->Arg(200)->Arg(20000)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
