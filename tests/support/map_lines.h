// The lines of a flat map, as a script's dump gives them, measured on the map's plane.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "support/script.h"

struct Line2d {
    double x0, y0, x1, y1;
    double Length() const { return std::hypot(x1 - x0, y1 - y0); }
};

// The map's lines less the frame round the view's window, which reaches farthest out.
inline std::vector<Line2d> LinesInsideTheFrame(const Drawing& map) {
    std::vector<Line2d> lines;
    double left = 1e300, bottom = 1e300, right = -1e300, top = -1e300;
    for (const Json& line : map.OfType("LINE")) {
        const Json &from = line["start"], &to = line["end"];
        lines.push_back({from[0].Number(), from[1].Number(), to[0].Number(), to[1].Number()});
        left = std::min({left, lines.back().x0, lines.back().x1});
        right = std::max({right, lines.back().x0, lines.back().x1});
        bottom = std::min({bottom, lines.back().y0, lines.back().y1});
        top = std::max({top, lines.back().y0, lines.back().y1});
    }
    const double tolerance = 1e-6 * std::max(right - left, top - bottom);
    const auto onFrame = [&](const Line2d& l) {
        const auto at = [&](double a, double b) { return std::abs(a - b) <= tolerance; };
        return (at(l.x0, l.x1) && (at(l.x0, left) || at(l.x0, right))) ||
               (at(l.y0, l.y1) && (at(l.y0, bottom) || at(l.y0, top)));
    };
    std::erase_if(lines, onFrame);
    return lines;
}

inline double TotalLength(const std::vector<Line2d>& lines) {
    double total = 0;
    for (const Line2d& line : lines)
        total += line.Length();
    return total;
}

// How much of the line `on` the lines that lie along it, within a millimetre, cover.
inline double Covered(const std::vector<Line2d>& lines, const Line2d& on) {
    const double length = on.Length(), ux = (on.x1 - on.x0) / length, uy = (on.y1 - on.y0) / length;
    double covered = 0;
    for (const Line2d& line : lines) {
        const auto off = [&](double x, double y) { return std::abs((x - on.x0) * uy - (y - on.y0) * ux); };
        if (off(line.x0, line.y0) > 1 || off(line.x1, line.y1) > 1) continue;
        const double a = (line.x0 - on.x0) * ux + (line.y0 - on.y0) * uy;
        const double b = (line.x1 - on.x0) * ux + (line.y1 - on.y0) * uy;
        covered += std::max(0.0, std::min(length, std::max(a, b)) - std::max(0.0, std::min(a, b)));
    }
    return covered;
}
