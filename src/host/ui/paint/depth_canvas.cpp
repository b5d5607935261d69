/*
 * Draws faces and lines into an array of pixels with a depth kept for each, so that the nearer
 * thing covers the farther one in whatever order they come. A face is turned into a plane, pushed
 * back a little, and filled row by row between the crossings of its loops' edges. A line is
 * clipped to the picture and stepped along without being pushed back, which is why it wins over a
 * face that it lies in. Both end in Plot, where depths are compared and pixels written.
 */
#include "host/ui/paint/depth_canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// Faces are pushed back by this many pixels of their own slope, so that their edges stay whole.
constexpr double kSlopeBias = 1.6;
constexpr double kConstantBias = 0.05;
constexpr double kEdgeOnRatio = 1e-4;

struct DepthPlane {
    DepthPoint origin;
    double slopeX = 0;
    double slopeY = 0;

    double At(double x, double y) const { return origin.depth + slopeX * (x - origin.x) + slopeY * (y - origin.y); }
};

// Empty for a face seen edge-on.
std::optional<DepthPlane> PlaneOf(const DepthCanvas::Loop& loop) {
    // Newell's method: the normal is summed over all the edges, so a concave loop, or one whose
    // first corners lie in a row, still gives the right plane.
    DepthPoint normal;
    for (size_t i = 0; i < loop.size(); ++i) {
        const DepthPoint& a = loop[i];
        const DepthPoint& b = loop[(i + 1) % loop.size()];
        normal.x += (a.y - b.y) * (a.depth + b.depth);
        normal.y += (a.depth - b.depth) * (a.x + b.x);
        normal.depth += (a.x - b.x) * (a.y + b.y);
    }
    // Written as a negated greater-than so that a loop without area, whose sums are all 0, counts
    // as edge-on too. What passes has a normal.depth other than 0, which the divisions below need.
    if (!(std::abs(normal.depth) > kEdgeOnRatio * std::hypot(normal.x, normal.y))) return std::nullopt;
    DepthPlane plane{loop.front(), -normal.x / normal.depth, -normal.y / normal.depth};
    // A face that gains one pixel of depth per pixel of x is put back by 0.05 + 1.6 * 1 = 1.65,
    // one square to the eye by 0.05.
    plane.origin.depth -= kConstantBias + kSlopeBias * (std::abs(plane.slopeX) + std::abs(plane.slopeY));
    return plane;
}

void FindCrossings(const std::vector<DepthCanvas::Loop>& loops, double y, std::vector<double>& crossings) {
    crossings.clear();
    for (const DepthCanvas::Loop& loop : loops) {
        for (size_t i = 0; i < loop.size(); ++i) {
            const DepthPoint& a = loop[i];
            const DepthPoint& b = loop[(i + 1) % loop.size()];
            // The test is half-open: a row through a corner where the outline passes on downwards
            // crosses it once, not twice, and a level edge is skipped, which also rules out a
            // division by 0. Each closed loop adds an even number of crossings.
            if ((a.y <= y) != (b.y <= y)) crossings.push_back(a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x));
        }
    }
    std::sort(crossings.begin(), crossings.end());
}

// The first pixel whose centre is at or beyond a coordinate.
int FirstPixel(double coordinate, int size) {
    // Serves for both ends of a run, the end being excluded, so two faces with a common edge leave
    // neither gap nor overlap: 2.5 gives 2, 2.6 gives 3. The clamp comes before the cast, as a
    // huge double does not fit an int.
    return static_cast<int>(std::clamp(std::ceil(coordinate - 0.5), 0.0, static_cast<double>(size)));
}

DepthPoint Between(const DepthPoint& a, const DepthPoint& b, double t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.depth + (b.depth - a.depth) * t};
}

// Narrows the range of t to where start + t * step lies within 0..size.
void NarrowToAxis(double start, double step, double size, double& first, double& last) {
    if (step == 0) {
        // No t can help here; a last below first tells Clip that nothing is left.
        if (start < 0 || start > size) last = -1;
        return;
    }
    const double atZero = -start / step;
    const double atSize = (size - start) / step;
    // Start -10, step 40 and size 100 give 0.25 and 2.75, so a range of 0..1 becomes 0.25..1.
    first = std::max(first, std::min(atZero, atSize));
    last = std::min(last, std::max(atZero, atSize));
}

// One channel of the corners' colours as a linear function of the pixel, fitted to them by least squares.
class ColorRamp {
public:
    ColorRamp(const DepthCanvas::Loop& corners, const std::vector<std::uint32_t>& colors, int shift) {
        const auto channel = [&](size_t i) { return static_cast<double>(colors[i] >> shift & 0xFF); };
        double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0, syy = 0, sc = 0, sxc = 0, syc = 0;
        // Measuring from the first corner keeps the sums small for a face far from the picture's
        // origin. base_ is the fitted value at that corner.
        origin_ = corners.front();
        for (size_t i = 0; i < corners.size(); ++i) {
            const double x = corners[i].x - origin_.x, y = corners[i].y - origin_.y, c = channel(i);
            n += 1, sx += x, sy += y, sxx += x * x, sxy += x * y, syy += y * y, sc += c, sxc += x * c, syc += y * c;
        }
        // Cramer's rule on the normal equations; corners in a row give the mean alone.
        const auto det = [](double a, double b, double c, double d, double e, double f, double g, double h, double k) {
            return a * (e * k - f * h) - b * (d * k - f * g) + c * (d * h - e * g);
        };
        const double whole = det(n, sx, sy, sx, sxx, sxy, sy, sxy, syy);
        if (std::abs(whole) < kFlatRamp * std::max(1.0, sxx * syy)) {
            base_ = sc / n;
            return;
        }
        base_ = det(sc, sx, sy, sxc, sxx, sxy, syc, sxy, syy) / whole;
        slopeX_ = det(n, sc, sy, sx, sxc, sxy, sy, syc, syy) / whole;
        slopeY_ = det(n, sx, sc, sx, sxx, sxc, sy, sxy, syc) / whole;
    }

    std::uint32_t At(double x, double y) const {
        const double value = base_ + slopeX_ * (x - origin_.x) + slopeY_ * (y - origin_.y);
        // In a face of more than three corners the fitted plane can run beyond 0..255.
        return static_cast<std::uint32_t>(std::clamp(std::lround(value), 0L, 255L));
    }

private:
    static constexpr double kFlatRamp = 1e-9;
    DepthPoint origin_;
    double base_ = 0;
    double slopeX_ = 0;
    double slopeY_ = 0;
};

}  // namespace

// depths_ takes its size from pixels_, so pixels_ must stay declared before it. The lowest double
// lets the first thing drawn at a pixel win, however far away it is.
DepthCanvas::DepthCanvas(int width, int height)
    : width_(width),
      height_(height),
      pixels_(static_cast<size_t>(width) * height),
      depths_(pixels_.size(), std::numeric_limits<double>::lowest()) {}

// The first loop alone gives the plane and the rows to visit. Sorted crossings are taken in pairs,
// and the space between two pairs is left out, which is what cuts out holes and the bays of a
// concave outline.
template <class ColorAt>
void DepthCanvas::Fill(const std::vector<Loop>& loops, const ColorAt& colorAt) {
    if (loops.empty() || loops.front().size() < 3) return;
    const auto plane = PlaneOf(loops.front());
    if (!plane) return;
    const auto [top, bottom] = std::ranges::minmax(loops.front(), {}, &DepthPoint::y);
    std::vector<double> crossings;
    for (int y = FirstPixel(top.y, height_), endY = FirstPixel(bottom.y, height_); y < endY; ++y) {
        FindCrossings(loops, y + 0.5, crossings);
        for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
            const int endX = FirstPixel(crossings[i + 1], width_);
            for (int x = FirstPixel(crossings[i], width_); x < endX; ++x) {
                Plot(x, y, plane->At(x + 0.5, y + 0.5), colorAt(x + 0.5, y + 0.5));
            }
        }
    }
}

void DepthCanvas::FillFace(const std::vector<Loop>& loops, std::uint32_t color) {
    Fill(loops, [color](double, double) { return color; });
}

void DepthCanvas::FillFace(const std::vector<Loop>& loops, const std::vector<std::uint32_t>& cornerColors) {
    if (loops.empty() || cornerColors.size() != loops.front().size()) return;
    const std::array<ColorRamp, 3> ramps = {ColorRamp(loops.front(), cornerColors, 16),
                                            ColorRamp(loops.front(), cornerColors, 8),
                                            ColorRamp(loops.front(), cornerColors, 0)};
    const std::uint32_t alpha = cornerColors.front() & 0xFF000000u;
    Fill(loops, [&](double x, double y) {
        return alpha | ramps[0].At(x, y) << 16 | ramps[1].At(x, y) << 8 | ramps[2].At(x, y);
    });
}

void DepthCanvas::DrawLine(DepthPoint from, DepthPoint to, std::uint32_t color, int thickness) {
    // Clipping first also bounds the number of steps by the picture's size.
    if (!Clip(from, to)) return;
    const int steps = 1 + static_cast<int>(std::max(std::abs(to.x - from.x), std::abs(to.y - from.y)));
    const double halfExtra = (thickness - 1) / 2.0;
    for (int step = 0; step <= steps; ++step) {
        const DepthPoint at = Between(from, to, static_cast<double>(step) / steps);
        // With thickness 2 at x 5.0 this is floor(4.5) = 4, so pixels 4 and 5 are covered.
        const int left = static_cast<int>(std::floor(at.x - halfExtra));
        const int top = static_cast<int>(std::floor(at.y - halfExtra));
        for (int y = std::max(top, 0); y < std::min(top + thickness, height_); ++y) {
            for (int x = std::max(left, 0); x < std::min(left + thickness, width_); ++x) {
                Plot(x, y, at.depth, color);
            }
        }
    }
}

void DepthCanvas::Plot(int x, int y, double depth, std::uint32_t color) {
    const size_t index = static_cast<size_t>(y) * width_ + x;
    // At equal depth the later one wins.
    if (depth < depths_[index]) return;
    depths_[index] = depth;
    pixels_[index] = color;
}

bool DepthCanvas::Clip(DepthPoint& from, DepthPoint& to) const {
    if (!std::isfinite(from.x + from.y + to.x + to.y)) return false;
    double first = 0;
    double last = 1;
    NarrowToAxis(from.x, to.x - from.x, width_, first, last);
    NarrowToAxis(from.y, to.y - from.y, height_, first, last);
    if (first > last) return false;
    // Both new ends are measured along the unclipped line, so its start is kept before `from` is
    // overwritten.
    const DepthPoint start = from;
    from = Between(start, to, first);
    to = Between(start, to, last);
    return true;
}
