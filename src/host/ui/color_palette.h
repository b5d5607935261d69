// The 255 colour indices laid out as the colour choosers show them: a column for each hue, the basic colours and the
// greys below.
#pragma once

#include "host/ui/drawing_context.h"

namespace ui {

inline constexpr int kPaletteCell = 18;  // pixels
inline constexpr int kPaletteWidth = 24 * kPaletteCell;
inline constexpr int kPaletteHeight = 11 * kPaletteCell + kPaletteCell / 2;
inline constexpr int kLastColorIndex = 255;

CRect PaletteCell(int index);
// The index under a point of the palette, or 0 for none.
int PaletteIndexAt(CPoint point);
// Every index, with a frame around `marked` when it is one of them.
void DrawPalette(CDC& dc, int marked);

}  // namespace ui
