// Walking one camera through the model with the arrow keys, and recording what its viewport shows as a video.
#pragma once

#include <optional>

#include "host/base/picture_file.h"
#include "host/editor/input.h"

// While on, an arrow key at a prompt is kept for the walk and answers the prompt with Enter. Off forgets the key.
void InstallWalkKeyFilter(bool on);
bool WalkKeyFilter(InputEvent& event);

// Pixels of the drawing area from its top left corner; right and bottom lie just outside.
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};
struct PixelPoint {
    int x = 0;
    int y = 0;
};

// Where the viewport with this CVPORT number lies, else the current one, else the whole drawing area; wider and
// taller than 4 pixels, it loses 2 at each edge.
PixelRect GetViewportScreenRect(int viewport);
// The same for that viewport alone: none when it has no place on the screen.
std::optional<PixelRect> FindViewportScreenRect(int viewport);
// A point of the drawing area from 0 to 1, Y up; `flip` counts its pixels from the bottom.
PixelPoint ViewportPointToPixel(double x, double y, bool flip);
// What the viewport shows within the rectangle; none when that viewport cannot be painted.
std::optional<Picture> CaptureWindowRect(int viewport, const PixelRect& rect);
