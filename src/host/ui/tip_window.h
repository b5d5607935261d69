// A small window over the main window, beside the pointer, that shows rows of a label and a value in two columns:
// what is known of the object under the pointer.
#pragma once

#include <memory>
#include <vector>

#include "host/base/wide_string.h"
#include "host/ui/drawing_context.h"

struct TipRow {
    CString label;
    CString value;
};

class CTipWindow {
public:
    CTipWindow();
    ~CTipWindow();
    CTipWindow(const CTipWindow&) = delete;
    CTipWindow& operator=(const CTipWindow&) = delete;

    // Shows the rows with the tip's top left corner at the point, in pixels of the main window's client area, in
    // place of what this tip showed before. No rows show nothing.
    bool Create(const std::vector<TipRow>& rows, CPoint topLeft);
    void DestroyWindow();
    bool IsWindow() const;
    // In pixels of the main window's client area.
    CRect GetWindowRect() const;

private:
    struct Shown;
    std::unique_ptr<Shown> shown_;
};

using CObjectTipWnd = CTipWindow;

// A pixel of the drawing area, from its top left corner, as a pixel of the main window's client area.
CPoint DrawingPixelToWindow(double x, double y);
