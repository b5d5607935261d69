/*
 * Takes new values for a double-flight stair one at a time: a Take method returns the text that
 * refuses the value, or nullopt once it is accepted. Widths are tried on a TwoFlightWidths copy,
 * while riser counts go to rise_. The bounds of the handrail and the plan cut come from the
 * widths, tread and risers held at that moment, so those have to be taken first.
 */
#include "package/entities/stairs/rect_stair_params.h"

#include <algorithm>
#include <cmath>

#include "host/geometry/point.h"

namespace {

constexpr StairRuleTexts kTexts{L"扶手高度不正确!", L"扶手宽度不正确!"};

}  // namespace

RectStairParams::RectStairParams(double unit) : StairRails(kTexts, unit), unit_(unit) {
    // The member defaults are in millimetres and become drawing units here, once; sectionStep_ is
    // a count and keeps its value.
    for (double* length :
         {&stairwell_, &flight_, &stepWidth_, &landing_, &railExtension_, &railExtensionAtTurn_, &sectionHeight_})
        *length *= unit;
    rise_ = TwoFlightRise(3000 * unit, 10, 10);
}

std::pair<double, double> RectStairParams::FreeLandings(double landing, double first, double second) {
    // Only the strictly deeper end can differ: landing 1200 with ends 1500 and 1300 gives 1500 and
    // 1200, while two equal ends of 1500 both give 1200.
    return {first > second && first > landing ? first : landing, second > first && second > landing ? second : landing};
}

StairRefusal RectStairParams::TakeFlightWidth(double width) {
    TwoFlightWidths widths = Widths();
    // The copy takes the change, so a refusal leaves both stored widths as they were.
    if (StairRefusal refusal = widths.TakeFlight(width)) return refusal;
    Keep(widths);
    return std::nullopt;
}

StairRefusal RectStairParams::TakeWell(std::optional<double> width) {
    TwoFlightWidths widths = Widths();
    if (StairRefusal refusal = widths.TakeWell(width.value_or(-1))) return refusal;
    Keep(widths);
    return std::nullopt;
}

StairRefusal RectStairParams::TakeStairwell(double width) {
    TwoFlightWidths widths = Widths();
    if (StairRefusal refusal = widths.TakeStairwell(width)) return refusal;
    Keep(widths);
    // The landing only grows: a stairwell of 3000 raises 1200 to 1500, and narrowing it later does
    // not bring 1200 back.
    if (evacuation_ && width / 2 > landing_) landing_ = width / 2;
    return std::nullopt;
}

StairRefusal RectStairParams::PickStairwell(double width, bool inDialog) const {
    if (width >= LeastStairwell() && IsWithinBound(width)) return std::nullopt;
    return inDialog ? L"楼梯间宽太小，请重新输入" : L"输入的梯间宽度太小";
}

StairRefusal RectStairParams::PickFlightWidth(double width, bool inDialog) const {
    if (2 * width <= stairwell_) return std::nullopt;
    return inDialog ? L"梯段宽太大，请重新输入" : L"输入的梯段宽度应当小于1/2的梯间宽度";
}

StairRefusal RectStairParams::TakeHeight(double height) {
    return rise_.TakeHeight(height);
}

StairRefusal RectStairParams::TakeStepHeight(double stepHeight) {
    return rise_.TakeStepHeight(stepHeight);
}

StairRefusal RectStairParams::TakeTotal(int total) {
    return rise_.TakeTotal(total);
}

StairRefusal RectStairParams::TakeFlight(int flight, int steps) {
    return rise_.TakeFlight(flight, steps);
}

StairRefusal RectStairParams::TakeStepWidth(double width) {
    // The leading :: is needed because the member of the same name hides the free function.
    return ::TakeStepWidth(stepWidth_, width, L"踏步宽度太小!");
}

StairRefusal RectStairParams::TakeRampLength(double length) {
    if (length > kLargestLength) return kNumberTooLarge;
    if (!(length > KyvGeLib::_DIST_SNAP)) return L"梯段长度太小!";
    // Inverse of FlightLength() for a ramp: 2700 over 10 risers gives a tread of 270. The max
    // keeps the divisor above zero.
    stepWidth_ = length / std::max(rise_.First(), 1);
    return std::nullopt;
}

StairRefusal RectStairParams::TakeLanding(std::optional<double> depth) {
    constexpr wchar_t kWrong[] = L"平台宽度不正确!";
    if (!depth) return kWrong;
    return TakeStairSize(landing_, *depth, kWrong, true, 0);
}

StairRefusal RectStairParams::TakeRailToSide(std::optional<double> distance) {
    // Stairwell 2560 and flight 1230 allow -50 to 615. The negated test also refuses NaN.
    if (!distance || !(*distance >= -(stairwell_ - 2 * flight_) * 0.5 && *distance <= flight_ * 0.5))
        return L"扶手距边距离不正确!";
    railToSide_ = *distance;
    return std::nullopt;
}

double RectStairParams::LeastRailExtension() const {
    return ::LeastRailExtension(stepWidth_, rise_.First(), rise_.Second());
}

StairRefusal RectStairParams::TakeRailExtension(std::optional<double> extension) {
    return StoreRailExtension(railExtension_, extension, LeastRailExtension(), L"层间扶手伸出距离不正确!");
}

StairRefusal RectStairParams::TakeRailExtensionAtTurn(std::optional<double> extension) {
    return StoreRailExtension(railExtensionAtTurn_, extension, LeastRailExtension(), L"转角扶手伸出距离不正确!");
}

StairRefusal RectStairParams::TakeSectionHeight(double height) {
    const double h = StepHeight();
    if (!(height >= h * 0.5 && height <= h * (Total() - 0.5))) return L"剖切高度不正确!";
    sectionHeight_ = std::trunc(height / unit_) * unit_;
    // With risers of 150, a cut at 1000.7 mm is kept as 1000 and falls on step 7.
    sectionStep_ = static_cast<int>(sectionHeight_ / h + 0.5);
    return std::nullopt;
}

StairRefusal RectStairParams::TakeSectionStep(int step) {
    if (StairRefusal refusal = ::TakeSectionStep(sectionStep_, step, Total(), L"剖切步数不正确!")) return refusal;
    sectionHeight_ = StepHeight() * (step - 0.5);
    return std::nullopt;
}

int RectStairParams::ShownSectionStep() const {
    // Step 30 of 20 shows as 10; the stored step is unchanged.
    return sectionStep_ < 0 || sectionStep_ > Total() ? Total() / 2 : sectionStep_;
}
