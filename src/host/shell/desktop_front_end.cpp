/*
 * Print only sets a flag, and WaitForEvent turns it into one window refresh, however many changes
 * came before. UpdateDisplay paints at once without waiting. TakeEscape pumps the pending events
 * through a filter that lives for that call alone.
 */
#include "host/shell/desktop_front_end.h"

#include <QApplication>
#include <QKeyEvent>
#include <utility>

#include "host/shell/main_window.h"

void DesktopFrontEnd::Show() {
    Window().ShowOnDesktop();
}

bool DesktopFrontEnd::WaitForEvent() {
    if (Window().AdvanceRequest()) return true;
    // Cleared before the refresh, so a change that Refresh itself causes is kept for the next
    // wait.
    if (std::exchange(changed_, false)) Window().Refresh();
    Window().RefreshDocStatus();
    HandleEvents(true);
    return true;
}

void DesktopFrontEnd::Print(const CString& text) {
    WindowFrontEnd::Print(text);
    changed_ = true;
}

void DesktopFrontEnd::UpdateDisplay() {
    Window().Refresh();
    Window().PaintNow();
}

namespace {

// While a command computes, what the user does is dropped, and only Esc is noted.
class NotesEscape : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
                // Sticky: Esc followed by another key in the same batch still counts.
                pressed_ = pressed_ || static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
                return true;
            case QEvent::KeyRelease:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::Wheel:
            case QEvent::ShortcutOverride:
            case QEvent::Shortcut:
                return true;
            default:
                // Paints and timers still run.
                return false;
        }
    }
    bool Pressed() const { return pressed_; }

private:
    bool pressed_ = false;
};

}  // namespace

bool DesktopFrontEnd::TakeEscape() {
    NotesEscape escape;
    qApp->installEventFilter(&escape);
    // Does not wait for more: with nothing pending the answer is false.
    QApplication::processEvents(QEventLoop::AllEvents);
    qApp->removeEventFilter(&escape);
    return escape.Pressed();
}

void DesktopFrontEnd::Failed(EditorFailure kind, const CString& reason) {
    if (kind == EditorFailure::CommandFailed) Alert(reason);
}
