/*
 * Maps colour indexes to plotted line weights, kept as whole hundredths of a millimetre in one
 * shared table that starts out with the defaults.
 */
#include "host/editor/plot_style.h"

#include <cmath>

PlotWeightTable::PlotWeightTable() {
    Set(kDefaultPlotWeights, kDefaultPlotWeight);
}

int PlotWeightTable::WeightOf(int colorIndex) const {
    // An index outside 0 to 256 takes the weight of colour 7.
    return colorIndex >= 0 && colorIndex < std::ssize(byColor_) ? byColor_[colorIndex] : byColor_[7];
}

bool PlotWeightTable::Set(const CString& table, double otherwise) {
    constexpr double kHeaviest = 2.11;  // millimetres, the heaviest weight that a drawing may give
    const auto hundredths = [](double millimetres) { return static_cast<short>(std::lround(millimetres * 100)); };
    // Put as a negated range test so that NaN is refused too.
    if (!(otherwise >= 0 && otherwise <= kHeaviest)) return false;
    // Filled apart from byColor_, so that a bad pair late in the text leaves the old table whole;
    // "9=0.5" puts 50 at index 9.
    std::array<short, 257> weights;
    weights.fill(hundredths(otherwise));
    for (const CString& pair : table.Tokens(L" ,，\t")) {
        const std::vector<CString> sides = pair.Split(L'=');
        if (sides.size() != 2) return false;
        const std::optional<int> color = sides[0].ParseInt();
        const std::optional<double> weight = sides[1].ParseDouble();
        if (!color || *color < 0 || *color > 256 || !weight || *weight < 0 || *weight > kHeaviest) return false;
        weights[*color] = hundredths(*weight);
    }
    byColor_ = weights;
    return true;
}

PlotWeightTable& PlotWeights() {
    static PlotWeightTable table;
    return table;
}
