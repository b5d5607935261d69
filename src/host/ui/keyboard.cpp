// Where a typed key goes. While a prompt waits, what is typed belongs to the command line, unless a field of a dialog
// is being edited; and once the pointer is over the drawing again, or a click lands anywhere outside that dialog (a
// list, panel, menu or button of the main window, or another palette), an edited field is left, which commits it, and
// the keys go to what was clicked or to the command line once more. No state of the dialogs or the menu bar leaves the
// keyboard with nowhere to go, nor in a palette that is not in front.
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDockWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "host/ui/desktop.h"
#include "host/ui/internal.h"

namespace ui {
namespace {

bool IsTextField(const QWidget& widget) {
    if (const auto* line = qobject_cast<const QLineEdit*>(&widget)) return !line->isReadOnly();
    if (const auto* combo = qobject_cast<const QComboBox*>(&widget)) return combo->isEditable();
    if (const auto* text = qobject_cast<const QTextEdit*>(&widget)) return !text->isReadOnly();
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(&widget)) return !text->isReadOnly();
    if (qobject_cast<const QAbstractSpinBox*>(&widget)) return true;
    // A grid whose cells take what is typed.
    if (const auto* view = qobject_cast<const QAbstractItemView*>(&widget))
        return view->editTriggers().testFlag(QAbstractItemView::AnyKeyPressed);
    return false;
}

// What the command line makes something of; arrows, Tab and the like still move about in the control.
bool IsTyping(const QKeyEvent& event) {
    const Qt::KeyboardModifiers chord = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if (event.modifiers() & chord) return false;
    switch (event.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_Backspace:
            return true;
        default:
            return !event.text().isEmpty() && event.text().front().isPrint();
    }
}

// The widget that Qt offers the key to first: the focus, else the window.
bool IsFirstReceiver(const QWidget& receiver) {
    const QWidget* focus = receiver.window()->focusWidget();
    return &receiver == (focus ? focus : receiver.window());
}

bool IsModelessDialog(const QWidget& window) {
    const Peer* peer = PeerOf(&window);
    return peer && peer->widget == &window && peer->dialog && peer->dialog->IsModeless();
}

// The modeless dialog that holds the widget: its window, or a palette docked in the main window.
QWidget* ModelessDialogOf(QWidget& widget) {
    for (QWidget* above = &widget; above; above = above->isWindow() ? nullptr : above->parentWidget())
        if (IsModelessDialog(*above)) return above;
    return nullptr;
}

// The dialog and, for a docked palette, the dock around it: its title bar, edges and scroll bars are the palette's own.
QWidget& FrameOf(QWidget& dialog) {
    for (QWidget* above = dialog.parentWidget(); above && !dialog.isWindow(); above = above->parentWidget()) {
        if (qobject_cast<QDockWidget*>(above)) return *above;
        if (above->isWindow()) break;
    }
    return dialog;
}

// A press beside the modeless dialog whose field has the keyboard, in the same window, leaves that field, and the keys
// go to the command line: a control that takes no focus of its own would else leave them in the field. Qt has already
// given the focus to what was pressed when that takes it, and a popup or modal window is left alone.
void LeaveFieldBeside(QWidget& pressed) {
    QWidget* field = QApplication::focusWidget();
    if (!field || field == &pressed || QApplication::activePopupWidget() || BlockingWindow()) return;
    if (field->window() != pressed.window() || !IsTextField(*field)) return;
    QWidget* dialog = ModelessDialogOf(*field);
    if (!dialog) return;
    QWidget& frame = FrameOf(*dialog);
    if (&frame == &pressed || frame.isAncestorOf(&pressed)) return;
    if (QWidget* view = TheDesktop().drawingView ? TheDesktop().drawingView() : nullptr; view && view->isVisible())
        view->setFocus(Qt::MouseFocusReason);
}

class TypingReachesTheCommandLine : public QObject {
public:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress && event->spontaneous() && receiver->isWidgetType()) {
            LeaveFieldBeside(static_cast<QWidget&>(*receiver));
            return false;
        }
        if (event->type() != QEvent::KeyPress || !event->spontaneous() || !receiver->isWidgetType()) return false;
        auto& widget = static_cast<QWidget&>(*receiver);
        auto& key = static_cast<QKeyEvent&>(*event);
        QWidget* view = TheDesktop().drawingView ? TheDesktop().drawingView() : nullptr;
        if (!view || &widget == view || !view->isVisible() || BlockingWindow() || !IsFirstReceiver(widget))
            return false;
        if (!TakesKey(widget, key, *view)) return false;
        QKeyEvent copy(key.type(), key.key(), key.modifiers(), key.text(), key.isAutoRepeat(), key.count());
        QApplication::sendEvent(view, &copy);
        return true;
    }

private:
    static bool TakesKey(QWidget& widget, const QKeyEvent& key, QWidget& view) {
        QWidget* window = ModelessDialogOf(widget);
        if (!window && widget.window() == TheDesktop().mainWindow) {
            // The menu bar keeps the keys that walk through it, and Esc that leaves it.
            const bool inMenuBar = qobject_cast<QMenuBar*>(&widget);
            const bool printable = !key.text().isEmpty() && key.text().front().isPrint();
            if (!IsTyping(key) || (inMenuBar && !printable)) return false;
            view.setFocus();
            return true;
        }
        if (!window) return false;
        if (IsTextField(widget)) {
            if (QApplication::widgetAt(QCursor::pos()) != &view) return false;
            window->setFocus();  // leaves the field, which takes its value
            return IsTyping(key) && window->isVisible();
        }
        return IsTyping(key);
    }
};

}  // namespace

void LeaveEditedField() {
    QWidget* field = QApplication::focusWidget();
    if (!field || QApplication::activePopupWidget() || BlockingWindow()) return;
    if (QWidget* dialog = ModelessDialogOf(*field); dialog && IsTextField(*field)) dialog->setFocus();
}

void RouteTypingToCommandLine() {
    auto* router = new TypingReachesTheCommandLine;
    router->setParent(qApp);  // goes with the application
    qApp->installEventFilter(router);
}

}  // namespace ui
