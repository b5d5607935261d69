// The picture of a viewport of the current drawing, for commands that keep or send what a viewport shows.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "host/editor/view.h"

class CDC;

struct ViewportPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, row after row from the top
};

// The model space as the viewport with this CVPORT number shows it, at its size in pixels; it needs no display.
// None when the current drawing has no such viewport.
std::optional<ViewportPicture> PictureOfViewport(int viewport);

// The model space as the view shows it in a picture of that size, such as a layout's floating viewport.
ViewportPicture PictureOfView(const View& view, int width, int height);
// Only the part of that picture from (left, top), partWidth by partHeight pixels: a floating viewport that a zoomed
// layout spreads far beyond the screen is painted no larger than what the screen shows of it.
ViewportPicture PictureOfView(const View& view, int width, int height, int left, int top, int partWidth,
                              int partHeight);

// Fills a canvas with the current drawing's model space as the view shows it, at the canvas's size.
void PaintModelView(CDC& dc, const View& view);
