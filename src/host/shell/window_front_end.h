// What the desktop and the script player share: the main window, joined to the editor and to the dialog layer.
#pragma once

#include <memory>

#include "host/editor/front_end.h"

class MainWindow;

// Is the editor's front end for its lifetime. Needs the QApplication.
class WindowFrontEnd : public FrontEnd {
public:
    explicit WindowFrontEnd(bool scripted);
    ~WindowFrontEnd() override;

    void Print(const CString& text) override;
    void Alert(const CString& message) override;
    void FocusDrawing() override;
    AreaRect UncoveredArea() override;
    bool IsScripted() const override { return scripted_; }

    MainWindow& Window() { return *window_; }

protected:
    // Handles the toolkit's pending events; with `wait`, sleeps until there is one.
    void HandleEvents(bool wait);

private:
    bool scripted_;
    std::unique_ptr<MainWindow> window_;
};
