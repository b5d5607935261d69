// The front end of a person at the window.
#pragma once

#include "host/shell/window_front_end.h"

class DesktopFrontEnd : public WindowFrontEnd {
public:
    DesktopFrontEnd() : WindowFrontEnd(false) {}

    void Show();

    bool WaitForEvent() override;
    void Print(const CString& text) override;
    void InputLineChanged() override { changed_ = true; }
    // The kind of repaint is ignored: an overlay change refreshes as much as any other.
    void Invalidate(Repaint) override { changed_ = true; }
    void UpdateDisplay() override;
    bool TakeEscape() override;
    void Failed(EditorFailure kind, const CString& reason) override;

private:
    // Starts true, so the first wait that reaches the check refreshes the window.
    bool changed_ = true;
};
