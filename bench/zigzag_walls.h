// A large plan for the benchmarks that paint: rows of walls, drawn with TWALL as a person does.
#pragma once

#include <cmath>
#include <vector>

#include "host/editor/commands.h"

inline constexpr double kBay = 3000;

// Zigzags of joined walls, one above the other. Twice as wide as high, the plan can fill the view.
inline void DrawWalls(int count) {
    const int rows = std::lround(std::sqrt(count / 2));
    for (int row = 0; row < rows; ++row) {
        std::vector<EditorValue> values{CString(L"TWALL")};
        for (int i = 0; i <= 2 * rows; ++i)
            values.emplace_back(AcGePoint3d(i * kBay, (row + i % 2 * 0.5) * kBay));
        acedCommandList(values);
    }
}
