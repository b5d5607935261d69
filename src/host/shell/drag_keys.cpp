#include "host/shell/drag_keys.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>

#include "host/editor/front_end.h"
#include "host/editor/input.h"
#include "host/editor/jig.h"

namespace {

std::optional<KeyCode> DragKey(int qtKey) {
    if (qtKey == Qt::Key_Shift) return kKeyShift;
    if (qtKey == Qt::Key_Control) return kKeyControl;
    return std::nullopt;
}

class DragKeys : public QObject {
public:
    DragKeys(QObject& owner, std::function<const QWidget*()> view) : QObject(&owner), view_(std::move(view)) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonPress) pressed_.reset();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
        const auto& keyEvent = static_cast<const QKeyEvent&>(*event);
        if (keyEvent.isAutoRepeat() || !IsFirstReceiver(*receiver)) return false;
        const std::optional<KeyCode> key = DragKey(keyEvent.key());
        if (type == QEvent::KeyPress) {
            // A second key makes a chord, which is typing. The view passes its own keys on when they are pressed.
            pressed_ = !pressed_ && key && receiver != view_() && WantsDragKeys() ? key : std::nullopt;
            // Kept from a dialog with no field entered, which would pass it to the view as well.
            return pressed_.has_value();
        }
        if (key && std::exchange(pressed_, std::nullopt) == key && WantsDragKeys()) FeedKey(*key);
        return false;
    }

private:
    // Qt offers a key that the focus ignores to its parents too.
    static bool IsFirstReceiver(const QObject& receiver) {
        if (!receiver.isWidgetType()) return false;
        const QWidget* window = static_cast<const QWidget&>(receiver).window();
        const QWidget* focus = window->focusWidget();
        return &receiver == (focus ? focus : window);
    }

    // A script's pointer is the editor's, which is always in the drawing.
    bool WantsDragKeys() const {
        if (!IsDragging()) return false;
        return CurrentFrontEnd().IsScripted() || (view_() && QApplication::widgetAt(QCursor::pos()) == view_());
    }

    std::function<const QWidget*()> view_;
    std::optional<KeyCode> pressed_;
};

}  // namespace

void PassDragKeysToDrawing(QObject& owner, std::function<const QWidget*()> drawingView) {
    new DragKeys(owner, std::move(drawingView));
}
