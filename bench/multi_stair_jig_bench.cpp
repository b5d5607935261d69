// A pointer move while TMultiStair drags an 8-segment path, as the window takes it: the jig lays the stair out for
// the new point, draws it and the view is repainted. Beside it the stair's own share of such a move, laid out once
// and drawn as the jig does. Paths of 60 steps against paths of 20.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <optional>

#include "host/db/database.h"
#include "host/db/draw.h"
#include "host/editor/commands.h"
#include "host/editor/document.h"
#include "host/editor/input.h"
#include "host/editor/sysvars.h"
#include "host/editor/view.h"
#include "host/shell/desktop_front_end.h"
#include "host/shell/main_window.h"
#include "host/ui/driver.h"
#include "package/entities/stairs/multi_stair.h"
#include "start_program.h"

namespace {

constexpr double kTread = 270;
constexpr double kLanding = 1200;
// Risers left for the run straight on from the dragged landing.
constexpr int kStepsStillToCome = 4;

// Four flights, each followed by a landing, winding anticlockwise, away from the flights on their right; the last
// landing is the one dragged, towards the first flight's start, and the steps that its flights leave still to come.
std::vector<AcGePoint3d> FixedPoints(int steps) {
    const double flight = kTread * ((steps - kStepsStillToCome) / 4 - 1);
    const AcGeVector3d turns[] = {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}};
    AcGePoint3d at;
    std::vector<AcGePoint3d> points{at};
    for (int i = 0; i < 4; ++i) {
        at = at + turns[i] * flight;
        points.push_back(at);
        if (i < 3) {
            at = at + turns[i] * kLanding;
            points.push_back(at);
        }
    }
    return points;
}

// Where the dragged landing ends at a move: on down the last flight's line, never twice at one place in a row.
AcGePoint3d DraggedEnd(const std::vector<AcGePoint3d>& fixed, int move) {
    return fixed.back() - AcGeVector3d(0, 300 + move % 9 * 100, 0);
}

// Counts the paints of the drawing.
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
    int paints = 0;
};

// Draws the path up to its last landing, then moves the pointer once an iteration along that landing, each move
// taken and painted by the window's own turn of its event loop; at the end the landing is fixed and the last flight
// laid, so that the finished stair shows what was dragged.
class DraggingPointer : public DesktopFrontEnd {
public:
    DraggingPointer(benchmark::State& state, int steps) : state_(state), fixed_(FixedPoints(steps)) {}

    bool WaitForEvent() override {
        if (!started_) return Start();
        if (finished_) return false;
        if (!IsCommandActive()) {
            state_.SkipWithError("TMultiStair is not dragging the path");
            return false;
        }
        if (!state_.KeepRunning()) return Finish();
        if (move_ == 0) View()->installEventFilter(&paints_);
        PostMove(DraggedEnd(fixed_, ++move_));
        return DesktopFrontEnd::WaitForEvent();
    }

    double PaintsPerMove() const { return move_ > 0 ? double(paints_.paints) / move_ : 0; }

private:
    bool Start() {
        started_ = true;
        ui::Drive({L"set", L"5423", CString::FromUtf8(std::to_string(150 * StepCount()))});
        ui::Drive({L"set", L"5030", CString::FromUtf8(std::to_string(StepCount()))});
        for (std::size_t i = 0; i < fixed_.size(); ++i) {
            FeedLine(Point(fixed_[i]));
            // After a landing the next segment is a landing too until Enter makes it a flight.
            if (i >= 2 && i % 2 == 0) FeedLine(L"");
        }
        return true;
    }

    bool Finish() {
        finished_ = true;
        View()->removeEventFilter(&paints_);
        const AcGePoint3d end = fixed_.back() - AcGeVector3d(0, kLanding, 0);
        FeedLine(Point(end));
        FeedLine(L"");
        FeedLine(Point(end - AcGeVector3d(0, kTread * kStepsStillToCome, 0)));
        FeedText(L"\x1b");
        return true;
    }

    int StepCount() const { return static_cast<int>(state_.range(0)); }
    QWidget* View() { return Window().Widget()->findChild<QWidget*>("drawing"); }

    static CString Point(const AcGePoint3d& point) {
        return CString::FromUtf8(std::to_string(point.x) + "," + std::to_string(point.y));
    }

    void PostMove(const AcGePoint3d& world) {
        const std::optional<AcGePoint3d> pixel = WorldToViewportPixel(SysVarInt(L"CVPORT"), world);
        if (!pixel) return state_.SkipWithError("the pointer's place is not in view");
        const QPointF place(pixel->x, pixel->y);
        QApplication::postEvent(View(), new QMouseEvent(QEvent::MouseMove, place, View()->mapToGlobal(place),
                                                        Qt::NoButton, Qt::NoButton, Qt::NoModifier));
    }

    benchmark::State& state_;
    const std::vector<AcGePoint3d> fixed_;
    PaintCounter paints_;
    bool started_ = false, finished_ = false;
    int move_ = 0;
};

void PointerMoveDraggingStair(benchmark::State& state) {
    StartOnce();
    DraggingPointer desktop(state, static_cast<int>(state.range(0)));
    desktop.Show();
    acDocManagerPtr()->newDocument();
    const std::vector<AcGePoint3d> fixed = FixedPoints(static_cast<int>(state.range(0)));
    const double reach = fixed[2].x + 3 * kLanding;
    acedCommandS(L"ZOOM", L"W", AcGePoint3d(-reach / 2, -reach / 2), AcGePoint3d(reach, reach));
    QApplication::processEvents();
    FeedLine(L"TMultiStair");
    RunEditor();
    state.counters["paints"] = desktop.PaintsPerMove();
    // The stair finished after the moves holds every step, along the path that was dragged.
    const AcDbObjectIdArray made = acdbCurDwg()->entities();
    const TAcDbObjectPtr<TDbMultiStair> stair(made.empty() ? AcDbObjectId() : made.back());
    if (made.size() != 1 || !stair || stair->GetLaidStepNum() != state.range(0) ||
        stair->m_path.Length() != static_cast<int>(fixed.size()) + 2)
        state.SkipWithError("the stair was not made as dragged");
    acDocManagerPtr()->closeDocument(curDoc());
}
BENCHMARK(PointerMoveDraggingStair)
    ->ArgName("steps")
    ->Arg(20)
    ->Arg(60)
    ->Iterations(2000)
    ->Unit(benchmark::kMillisecond);

// The stair's share of a move: the jig's stair, without handrails, laid out for the new point, tested and drawn.
void DraggedStairLaidAndDrawn(benchmark::State& state) {
    const int steps = static_cast<int>(state.range(0));
    AcDbDatabase database;
    acdbSetWorkingDatabase(&database);
    TDbMultiStair stair;
    stair.m_dStairHeight = steps * 150.0;
    stair.m_dStepHeight = 150;
    stair.Set(kMultiLeftHandrail, false);
    stair.Set(kMultiRightHandrail, false);
    const std::vector<AcGePoint3d> fixed = FixedPoints(steps);
    for (int i = 0; i < 8; ++i)
        stair.SetSegType(i, i % 2 == 0 ? kMultiFlight : kMultiLanding);
    stair.m_bEndsWithLanding = true;
    int move = 0;
    std::size_t primitives = 0;
    for (auto _ : state) {
        std::vector<AcGePoint3d> nodes = fixed;
        nodes.push_back(DraggedEnd(fixed, ++move));
        // The provisional run straight on from the landing, long enough for every step still to come.
        nodes.push_back(nodes.back() - AcGeVector3d(0, steps * kTread, 0));
        stair.m_path = TGGePoly2D(nodes, false);
        const bool laid = stair.IsValid();
        primitives = 0;
        DrawSink sink({}, [&](const Primitive&) { ++primitives; });
        sink.Entity(stair);
        benchmark::DoNotOptimize(laid);
        benchmark::DoNotOptimize(primitives);
    }
    // What the last move laid and drew, to show that the stair was built.
    state.counters["steps"] = stair.GetLaidStepNum();
    state.counters["primitives"] = static_cast<double>(primitives);
    acdbSetWorkingDatabase(nullptr);
}
BENCHMARK(DraggedStairLaidAndDrawn)->ArgName("steps")->Arg(20)->Arg(60)->Unit(benchmark::kMillisecond);

}  // namespace
