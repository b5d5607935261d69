#include "host/shell/window_front_end.h"

#include <QApplication>

#include "host/editor/commands.h"
#include "host/editor/document.h"
#include "host/editor/input.h"
#include "host/editor/prompts.h"
#include "host/shell/main_window.h"
#include "host/ui/desktop.h"
#include "host/ui/message_box.h"

WindowFrontEnd::WindowFrontEnd(bool scripted) : scripted_(scripted), window_(std::make_unique<MainWindow>()) {
    ui::Desktop desktop;
    desktop.mainWindow = window_->Widget();
    desktop.scripted = scripted;
    // The mark tells a box from the prompts in a script's transcript; a person sees the box itself.
    desktop.reportBox = [scripted](const CString& text) {
        acutPrintf(L"\n%s%s\n", scripted ? L"[box] " : L"", Join(text.Tokens(L"\r\n"), L" "));
    };
    desktop.placeModeless = [this](QWidget* dialog) { window_->PlaceBesideDrawing(dialog); };
    desktop.focusDrawing = [this] { FocusDrawing(); };
    desktop.drawingView = [this] { return window_->DrawingView(); };
    ui::InstallDesktop(std::move(desktop));
    SetFrontEnd(this);
}

WindowFrontEnd::~WindowFrontEnd() {
    SetFrontEnd(nullptr);
}

void WindowFrontEnd::Print(const CString& text) {
    window_->Print(text);
}

void WindowFrontEnd::Alert(const CString& message) {
    AfxMessageBox(message, MB_ICONWARNING);
}

void WindowFrontEnd::FocusDrawing() {
    window_->FocusDrawing();
}

AreaRect WindowFrontEnd::UncoveredArea() {
    return window_->UncoveredArea();
}

void WindowFrontEnd::HandleEvents(bool wait) {
    // A command may have closed the last drawing.
    if (!curDoc()) acDocManagerPtr()->newDocument();
    window_->NoteCurrentDrawing();
    QApplication::processEvents(wait ? QEventLoop::WaitForMoreEvents : QEventLoop::AllEvents);
    // What the events asked to repaint is painted and sent to the display now, not when the next event wakes us.
    if (wait) QApplication::processEvents(QEventLoop::AllEvents);
    // Only here is it certain that no handler of a discarded widget is still running further up.
    if (IsAtCommandPrompt() && !IsCommandActive()) QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ui::DeleteClosedWindows();
}
