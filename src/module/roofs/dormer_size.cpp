/*
 * Tells whether a dormer's window has a given width and height, each to within 1e-6 drawing units.
 */
#include "module/roofs/dormer_size.h"

#include "package/entities/roofs/dormer.h"

bool IsDormerWindowSize(const TDbDormer* dormer, double width, double height) {
    constexpr double kTolerance = 1e-6;
    return dormer && std::abs(dormer->GetDormerPar().GetWindowWidth() - width) < kTolerance &&
           std::abs(dormer->GetDormerPar().GetWindowHeight() - height) < kTolerance;
}
