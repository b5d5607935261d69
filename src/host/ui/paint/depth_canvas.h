// A picture with a depth for every pixel: hides what lies behind faces without any graphics hardware.
#pragma once

#include <cstdint>
#include <vector>

// A place in pixels. A greater depth is nearer to the eye, and is measured in pixels too.
struct DepthPoint {
    double x = 0;
    double y = 0;
    double depth = 0;
};

class DepthCanvas {
public:
    using Loop = std::vector<DepthPoint>;

    // Starts fully transparent. Colours are 0xAARRGGBB.
    DepthCanvas(int width, int height);

    // Fills a planar face, which may be concave; further loops are holes.
    void FillFace(const std::vector<Loop>& loops, std::uint32_t color);
    // The same with a colour for each corner of the first loop, blended smoothly across the face: evenly between
    // the corners of a triangle, and as near to them as a linear blend comes in a larger face.
    void FillFace(const std::vector<Loop>& loops, const std::vector<std::uint32_t>& cornerColors);
    // A line that lies in a face wins over that face.
    void DrawLine(DepthPoint from, DepthPoint to, std::uint32_t color, int thickness);

    // Row after row, from the top.
    const std::vector<std::uint32_t>& Pixels() const { return pixels_; }

private:
    template <class ColorAt>
    void Fill(const std::vector<Loop>& loops, const ColorAt& colorAt);
    void Plot(int x, int y, double depth, std::uint32_t color);
    bool Clip(DepthPoint& from, DepthPoint& to) const;

    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
    std::vector<double> depths_;
};
