/*
 * Checks typed stair values against a stair's bounds and either stores them or hands back the
 * message to show. The setters test before they write, so a refusal leaves the old values in place
 * and an empty result means the value was stored. The rise classes keep a height and riser counts
 * and derive the step height from them. A new height is therefore counted at the old step height,
 * through RisersOf, before anything is overwritten. Separately, a recursive walk over an object's
 * stored fields tests their numbers and points against the length bound.
 */
#include "package/entities/stairs/stair_rules.h"

#include <limits>

#include "host/db/fields.h"
#include "host/geometry/point.h"
#include "package/services/config.h"

namespace {

// Descends through nested values and stops at the first number or coordinate out of bounds. Values
// of other kinds pass, but their children are still visited.
bool IsPlausible(const FieldValue& value) {
    if (const auto* number = std::get_if<double>(&value.value); number && !IsWithinBound(*number)) return false;
    if (const auto* point = std::get_if<AcGePoint3d>(&value.value))
        if (!IsWithinBound(point->x) || !IsWithinBound(point->y) || !IsWithinBound(point->z)) return false;
    for (const FieldValue& child : value.children)
        if (!IsPlausible(child)) return false;
    return true;
}

}  // namespace

double HighestStair() {
    return kHighestStair * DocGetUnitFactor();
}

bool HasPlausibleLengths(const AcDbObject& object) {
    return IsPlausible(ReadFields(object));
}

StairRefusal TakeStairSize(double& field, double size, const wchar_t* refusal, bool fits, double least) {
    // Tested first, so an overlong size gets the general message even when it also fails `fits`.
    if (size > kLargestLength) return kNumberTooLarge;
    if (!fits || !IsStairSize(size, least)) return refusal;
    field = size;
    return std::nullopt;
}

StairRefusal TakeSectionStep(int& field, double step, int most, const wchar_t* refusal) {
    // The range is tested on the double, so NaN is refused and the cast below cannot overflow. A
    // fraction is cut off: 2.7 is stored as 2.
    if (!IsSectionStep(step) || step > most) return refusal;
    field = static_cast<int>(step);
    return std::nullopt;
}

StairRefusal StairRails::TakeRailHeight(double height) {
    return TakeStairSize(railHeight_, height, texts_->railHeight);
}

StairRefusal StairRails::TakeRailWidthUpTo(double width, double most) {
    return TakeStairSize(railWidth_, width, texts_->railWidth, width <= most);
}

StairRefusal RailExtensionRefusal(std::optional<double> extension, double least, const wchar_t* tooShort) {
    if (extension && *extension > kLongestRailExtension) return kNumberTooLarge;
    // Written as a negated comparison so that NaN is refused too.
    if (!extension || !(*extension >= least)) return tooShort;
    return std::nullopt;
}

StairRefusal StoreRailExtension(double& field, std::optional<double> extension, double least, const wchar_t* tooShort) {
    if (StairRefusal refusal = RailExtensionRefusal(extension, least, tooShort)) return refusal;
    // The dereference relies on the check above having refused an empty extension.
    field = *extension;
    return std::nullopt;
}

int RisersOf(double height, double stepHeight, int most) {
    // Adding a half before the cast rounds to the nearest riser: 3000 at 170 gives 18.15, so 18.
    // The cap is compared as a double, before a huge quotient could overflow the int.
    const double steps = height / stepHeight + 0.5;
    return steps < most ? static_cast<int>(steps) : most;
}

StairRefusal StairRise::TakeHeight(double height) {
    if (!(height >= 2 * StepHeight() - KyvGeLib::_DIST_SNAP)) return texts_->height;
    // StepHeight() must be read before either field changes. From 3000 in 20 risers, a height of
    // 3100 at 150 gives 21 risers of about 147.6.
    steps_ = RisersOf(height, StepHeight());
    height_ = height;
    return std::nullopt;
}

StairRefusal StairRise::TakeStepHeight(double stepHeight) {
    if (!(stepHeight > 0)) return texts_->noStepHeight;
    const int steps = RisersOf(height_, stepHeight);
    if (steps < kLeastStairSteps) return texts_->fewSteps;
    steps_ = steps;
    return std::nullopt;
}

StairRefusal StairRise::TakeSteps(int steps, int most) {
    if (steps < kLeastStairSteps) return texts_->steps;
    steps_ = std::min(steps, most);
    return std::nullopt;
}

StairRefusal TwoFlightWidths::TakeFlight(double width) {
    if (!(width > 0)) return L"梯段宽度太小!";
    // An exact fit is taken and leaves a well of zero.
    if (stairwell_ < 2 * width) return L"梯段宽度总和超过了梯间宽，请重新输入或先增大梯间宽!";
    flight_ = width;
    return std::nullopt;
}

StairRefusal TwoFlightWidths::TakeWell(double width) {
    if (!(width >= 0)) return L"井宽太小!";
    if (stairwell_ <= width) return width > 0 ? L"井宽必须小于梯间宽，请重新输入或先增大梯间宽!" : L"井宽太小!";
    flight_ = (stairwell_ - width) * 0.5;
    return std::nullopt;
}

StairRefusal TwoFlightWidths::TakeStairwell(double width) {
    if (width > kLargestLength) return kNumberTooLarge;
    if (!(width > least_)) return L"梯间宽太小,请重新输入或先减小梯段宽!";
    stairwell_ = width;
    // A wider stairwell keeps the flights and widens the well; one too narrow for them leaves no
    // well.
    if (width <= 2 * flight_) flight_ = width * 0.5;
    return std::nullopt;
}

void TwoFlightRise::Split(int total) {
    first_ = total / 2;
    second_ = total - first_;
}

StairRefusal TwoFlightRise::TakeHeight(double height) {
    const double stepHeight = StepHeight();
    if (!(height >= 2 * kLeastStairSteps * stepHeight - KyvGeLib::_DIST_SNAP)) return L"梯段高度太小!";
    // Without a real cap here, a huge count reaches Splits and is refused instead of being quietly
    // reduced.
    const int total = RisersOf(height, stepHeight, std::numeric_limits<int>::max());
    if (!Splits(total)) return L"踏步数太多!";
    height_ = height;
    Split(total);
    return std::nullopt;
}

StairRefusal TwoFlightRise::TakeStepHeight(double stepHeight) {
    // A step height near zero skips the division and counts as no risers, which the minimum below
    // refuses.
    const int total = std::abs(stepHeight) > KyvGeLib::_DIST_SNAP
                          ? RisersOf(height_, stepHeight, std::numeric_limits<int>::max())
                          : 0;
    if (!Splits(total)) return L"踏步数太多!";
    if (total < 2 * kLeastStairSteps) return L"新踏步高度将造成踏步数小于4，请重新输入或先增大梯段高度!";
    Split(total);
    return std::nullopt;
}

StairRefusal TwoFlightRise::TakeTotal(int total) {
    if (!Splits(total)) return L"踏步数太多!";
    if (total < 2 * kLeastStairSteps) return L"总踏步数至少为4!";
    Split(total);
    return std::nullopt;
}

StairRefusal TwoFlightRise::TakeFlight(int flight, int steps) {
    const int total = Total();
    const bool first = flight == 0;
    // The total stays fixed, so too few risers here can also mean too many for the other flight.
    // With a total of 300, a flight of 40 would leave 260, over 255.
    if (steps < kLeastStairSteps || total - steps > kMostFlightSteps)
        return first ? L"第一跑踏步数太少!" : L"第二跑踏步数太少!";
    if (total - steps < kLeastStairSteps || steps > kMostFlightSteps)
        return first ? L"第一跑踏步数太多!，请重新输入或先增大总踏步数"
                     : L"第二跑踏步数太多!，请重新输入或先增大总踏步数!";
    first_ = first ? steps : total - steps;
    second_ = total - first_;
    return std::nullopt;
}

StairRefusal SplitRise::TakeHeight(double height) {
    const double stepHeight = StepHeight();
    // Counted at the old step height, which the assignments below change.
    const int total = stepHeight > 0 ? RisersOf(height, stepHeight, std::numeric_limits<int>::max()) : 0;
    if (!(height >= LeastTotal() * stepHeight - KyvGeLib::_DIST_SNAP) || height > HighestStair() || !Fits(total))
        return L"楼梯高度不正确";
    height_ = height;
    total_ = total;
    return std::nullopt;
}

StairRefusal SplitRise::TakeStepHeight(double stepHeight) {
    const int total = std::abs(stepHeight) > KyvGeLib::_DIST_SNAP
                          ? RisersOf(height_, stepHeight, std::numeric_limits<int>::max())
                          : 0;
    if (total < LeastTotal() || !Fits(total))
        return Format(L"新踏步高度将造成踏步数小于%d，请重新输入或先增大梯段高度!", LeastTotal());
    total_ = total;
    return std::nullopt;
}

StairRefusal SplitRise::TakeTotal(int total) {
    if (total < LeastTotal()) return Format(L"总踏步数至少为%d!", LeastTotal());
    // The last flight takes the remainder, so it decides the fit: 11 risers in three flights split
    // 3, 3 and 5.
    if (!Fits(total)) return L"踏步数太多!";
    total_ = total;
    return std::nullopt;
}

StairRefusal EqualFlightsRise::TakeHeight(double height) {
    const double stepHeight = StepHeight();
    // Rounds the risers of one flight, not the total: 3000 at 150 in three flights is 6.67, so 7
    // each and 21 in all.
    const int steps = stepHeight > 0 ? RisersOf(height, flights_ * stepHeight, std::numeric_limits<int>::max()) : 0;
    if (!(height >= 2 * kLeastStairSteps * stepHeight - KyvGeLib::_DIST_SNAP) || height > HighestStair() ||
        !IsStepCount(steps))
        return L"楼梯高度不正确";
    height_ = height;
    flightSteps_ = steps;
    return std::nullopt;
}

StairRefusal EqualFlightsRise::TakeStepHeight(double stepHeight) {
    const int total = std::abs(stepHeight) > KyvGeLib::_DIST_SNAP
                          ? RisersOf(height_, stepHeight, std::numeric_limits<int>::max())
                          : 0;
    if (!IsStepCount(total / flights_)) return L"踏步高度不正确";
    // Whole division drops the remainder: 20 risers in three flights become 6 each, so the actual
    // step height is 3000 / 18, about 166.7, not the 150 typed.
    flightSteps_ = total / flights_;
    return std::nullopt;
}

StairRefusal EqualFlightsRise::TakeFlightSteps(int steps) {
    if (!IsStepCount(steps)) return L"踏步数不正确";
    flightSteps_ = steps;
    return std::nullopt;
}
