#include "host/shell/desktop_front_end.h"

#include <utility>

#include "host/shell/main_window.h"

void DesktopFrontEnd::Show() {
    Window().ShowOnDesktop();
}

bool DesktopFrontEnd::WaitForEvent() {
    if (Window().AdvanceRequest()) return true;
    Window().MakeRoomForDialogs();
    if (std::exchange(changed_, false)) Window().Refresh();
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

void DesktopFrontEnd::Failed(EditorFailure kind, const CString& reason) {
    if (kind == EditorFailure::CommandFailed) Alert(reason);
}
