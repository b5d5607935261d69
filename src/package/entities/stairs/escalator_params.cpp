/*
 * Works out an escalator's inclined length and total width, and filters typed values: each Take
 * method stores what it accepts and returns nullopt, or keeps the old value and returns a refusal.
 */
#include "package/entities/stairs/escalator_params.h"

#include <cmath>
#include <numbers>

namespace {

// What the escalator's rules refuse, unsaid.
StairRefusal Ignored() {
    return CString();
}

}  // namespace

double EscalatorParams::SlopeLength() const {
    const double angle = angle_ * std::numbers::pi / 180;
    // Negated so that NaN gives 0 too; a zero angle would otherwise divide by a zero tangent.
    if (!(angle > 0)) return 0;
    const double grid = kEscalatorRunGrid * unit_;
    // With unit 1, a rise of 3000 at 30 degrees runs 5196, or 17.3 grid steps, which is cut to 17
    // and gives 5100.
    return grid * std::trunc(rise_ / std::tan(angle) / grid);
}

double EscalatorParams::TotalWidth() const {
    const double unit = width_ + kEscalatorUnitAllowance * unit_;
    return twoUnits_ ? 2 * unit + gap_ : unit;
}

StairRefusal EscalatorParams::TakeLanding(std::optional<double> distance) {
    if (!distance || !(*distance > 0) || !IsWithinBound(*distance)) return Ignored();
    landing_ = *distance;
    return std::nullopt;
}

StairRefusal EscalatorParams::TakeFlatSteps(std::optional<double> distance) {
    if (!distance || !(*distance >= 0) || *distance > landing_) return Ignored();
    flatSteps_ = *distance;
    return std::nullopt;
}

StairRefusal EscalatorParams::TakeAngle(std::optional<double> degrees) {
    // Half a degree truncates to 0, so a ramp takes it and an escalator does not.
    if (!degrees || !(*degrees >= 0) || !(*degrees < 45) || (!ramp_ && std::trunc(*degrees) == 0)) return Ignored();
    angle_ = *degrees;
    return std::nullopt;
}

StairRefusal EscalatorParams::TakeWidth(std::optional<double> width) {
    if (!width || !(*width >= 0) || !IsWithinBound(*width)) return Ignored();
    width_ = *width;
    return std::nullopt;
}

StairRefusal EscalatorParams::TakeWalkLength(std::optional<double> length) {
    if (!length || !(*length >= 0) || !IsWithinBound(*length)) return Ignored();
    walkLength_ = *length;
    return std::nullopt;
}
