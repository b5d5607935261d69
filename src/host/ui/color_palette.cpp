/*
 * Sets the indices 1 to 255 on one grid of square cells; drawing and hit testing both take their
 * cells from the same function, so they agree.
 */
#include "host/ui/color_palette.h"

namespace ui {
namespace {

constexpr int kHues = 24;
constexpr int kShades = 10;
constexpr int kFirstHue = 10;
constexpr int kFirstGrey = 250;

}  // namespace

CRect PaletteCell(int index) {
    const bool hue = index >= kFirstHue && index < kFirstGrey;
    // Indices 1 to 9 take columns 0 to 8, while the greys are counted back from the right edge:
    // 250 gives 23 - (255 - 250) = 18, and 255 gives 23.
    const int basicColumn = index < kFirstHue ? index - 1 : kHues - 1 - (kLastColorIndex - index);
    const double left = kPaletteCell * (hue ? (index - kFirstHue) / kShades : basicColumn);
    const double top = kPaletteCell * (hue ? index % kShades : kShades + 0.5);
    return {left, top, left + kPaletteCell, top + kPaletteCell};
}

int PaletteIndexAt(CPoint point) {
    for (int color = 1; color <= kLastColorIndex; ++color) {
        const CRect cell = PaletteCell(color);
        if (point.x >= cell.left && point.x < cell.right && point.y >= cell.top && point.y < cell.bottom) return color;
    }
    return 0;
}

void DrawPalette(CDC& dc, int marked) {
    dc.SetPen(RGB(255, 255, 255), 2);
    for (int color = 1; color <= kLastColorIndex; ++color) {
        dc.FillRect(PaletteCell(color).Deflated(1), acedGetRGB(color));
        if (color == marked) dc.Rectangle(PaletteCell(color));
    }
}

}  // namespace ui
