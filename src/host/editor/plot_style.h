// What a plot turns the drawing's colours and line weights into on paper.
#pragma once

#include <array>

#include "host/base/wide_string.h"

// Colour as shown, or black lines and texts with grey hatches and fills.
enum class PlotStyle { AsShown, Monochrome };

// The weight that a line with none of its own, from its object or its layer, prints with, by its colour index.
class PlotWeightTable {
public:
    PlotWeightTable();
    // Hundredths of a millimetre.
    int WeightOf(int colorIndex) const;
    // "9=0.5 8=0.13", millimetres by colour index, parted by blanks or commas; the rest takes `otherwise`. False and
    // no change for a text that does not read so.
    bool Set(const CString& table, double otherwise);

private:
    std::array<short, 257> byColor_{};
};

// The program's table, which the settings give.
PlotWeightTable& PlotWeights();

inline constexpr const wchar_t* kDefaultPlotWeights = L"1=0.18 3=0.18 8=0.13 9=0.5";
inline constexpr double kDefaultPlotWeight = 0.25;
