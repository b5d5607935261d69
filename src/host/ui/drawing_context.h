// Colours, pixel geometry and the small drawing context of self-painted controls.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/base/wide_string.h"

class QPainter;
struct Picture;

// 0x00BBGGRR
using COLORREF = std::uint32_t;
constexpr COLORREF RGB(int red, int green, int blue) {
    return static_cast<COLORREF>(red | green << 8 | blue << 16);
}
constexpr int GetRValue(COLORREF color) {
    return int(color & 0xFF);
}
constexpr int GetGValue(COLORREF color) {
    return int(color >> 8 & 0xFF);
}
constexpr int GetBValue(COLORREF color) {
    return int(color >> 16 & 0xFF);
}

// What the window marks as chosen, and where a dragged row would land.
inline constexpr COLORREF kSelectionColor = RGB(47, 125, 225);

// The colour of a drawing's colour index, 1 to 255, as it shows in the drawing.
COLORREF acedGetRGB(int colorIndex);
// The background of the drawing, which previews share.
COLORREF DrawingBackground();

// Pixels from the control's top left corner, y downwards.
struct CPoint {
    double x = 0;
    double y = 0;
};

struct CRect {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    double Width() const { return right - left; }
    double Height() const { return bottom - top; }
    CPoint CenterPoint() const { return {(left + right) / 2, (top + bottom) / 2}; }
    CRect Deflated(double margin) const { return {left + margin, top + margin, right - margin, bottom - margin}; }
};

// Draws with a current pen (at first thin and black) and brush (at first none). Nothing flickers.
class CDC {
public:
    enum class Stroke { Solid, Dashed, Dotted, DashDot };
    enum class Align { Left, Centre, Right };

    CDC(QPainter& painter, const CRect& bounds);

    const CRect& Bounds() const { return bounds_; }
    QPainter& Painter() { return painter_; }

    void SetPen(COLORREF color, double width = 1, Stroke stroke = Stroke::Solid);
    void SetBrush(std::optional<COLORREF> color);

    void FillRect(const CRect& rect, COLORREF color);
    void Line(CPoint from, CPoint to);
    void Rectangle(const CRect& rect);
    // The height of the text's font, in pixels.
    void SetFontHeight(int pixels);
    // In the pen's colour, centred vertically.
    void DrawText(const CString& text, const CRect& rect, Align align = Align::Centre);
    // Keeps the proportions and centres the picture.
    void DrawIcon(const std::string& name, const CRect& rect);
    // Pixel for pixel from the rectangle's top left corner, cut off at its other edges.
    void DrawPicture(const Picture& picture, const CRect& rect);

private:
    QPainter& painter_;
    CRect bounds_;
};
