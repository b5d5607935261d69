// What the drags of a list's rows and of a tree's items share: the mouse events they watch, the scrolling near a
// view's edges, and the gesture that a script plays.
#include <QAbstractItemView>
#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>

#include "host/ui/internal.h"

namespace ui {
namespace {

constexpr int kScrollZone = 10;       // pixels inside the top and bottom edges
constexpr int kSlowestEvery = 6;      // steps between lines while the pointer is just inside the zone
constexpr int kSpeedUpDistance = 20;  // pixels further past the zone for each step fewer

}  // namespace

bool MouseGesture::Take(QEvent& event) {
    switch (event.type()) {
        case QEvent::MouseButtonPress:
            return Press(static_cast<QMouseEvent&>(event));
        case QEvent::MouseMove:
            return Move(static_cast<QMouseEvent&>(event));
        case QEvent::MouseButtonRelease:
            return Release(static_cast<QMouseEvent&>(event));
        default:
            return false;
    }
}

int ScrollNearEdge(QAbstractItemView& view, int y, int tick) {
    const int height = view.viewport()->height();
    const int lines = y < kScrollZone ? -1 : y > height - kScrollZone ? 1 : 0;
    if (!lines) return 0;
    const int distance = lines < 0 ? kScrollZone - y : y - (height - kScrollZone);
    const int every = std::max(kSlowestEvery - distance / kSpeedUpDistance, 1);
    if (tick % every != 0) return 0;
    QScrollBar* bar = view.verticalScrollBar();
    bar->setValue(bar->value() + lines * bar->singleStep());
    return lines;
}

void DragWithLeftButton(QWidget& viewport, const QPoint& start, const std::function<QPoint()>& end,
                        unsigned long long held) {
    quint64 time = 1;
    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, viewport.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        event.setTimestamp(time);
        QApplication::sendEvent(&viewport, &event);
    };
    send(QEvent::MouseButtonPress, start, Qt::LeftButton);
    time += held;
    const QPoint landing = end();
    send(QEvent::MouseMove, start + QPoint(0, QApplication::startDragDistance() + 1), Qt::LeftButton);
    send(QEvent::MouseMove, landing, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, landing, Qt::NoButton);
}

}  // namespace ui
