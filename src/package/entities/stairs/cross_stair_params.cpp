#include "package/entities/stairs/cross_stair_params.h"

#include <cmath>
#include <limits>

#include "host/geometry/point.h"

namespace {

const double kTolerance = KyvGeLib::_DIST_SNAP;

// The scissor stair's own texts and the crossing stair's.
constexpr StairRuleTexts kScissorTexts{L"扶手高度不正确！", L"扶手宽度不正确！"};
constexpr StairRuleTexts kCrossingTexts{L"扶手高度不正确！", L"扶手宽度不正确！"};

int RisersAt(double height, double stepHeight) {
    return RisersOf(height, stepHeight, std::numeric_limits<int>::max());
}

}  // namespace

StairRefusal SideBySideFlights::TakeRailToSide(double& field, double distance) const {
    if (!HoldsRailAt(distance)) return L"扶手距边不正确！";
    field = distance;
    return std::nullopt;
}

CrossStairParams::CrossStairParams(double unit)
    : StairRails(kScissorTexts, unit), unit_(unit), flights_(2560 * unit, 1200 * unit, unit) {
    for (double* length : {&height_, &stepWidth_})
        *length *= unit;
}

ScissorsStairParams::ScissorsStairParams(double unit)
    : StairRails(kCrossingTexts, unit), unit_(unit), flights_(2600 * unit, 1200 * unit, unit) {
    for (double* length : {&height_, &stepWidth_, &landing_, &railExtension_, &railExtensionAtTurn_})
        *length *= unit;
}

StairRefusal SideBySideFlights::TakeStairwell(double width, const wchar_t* narrow) {
    if (!IsStairSize(width, LeastStairwell())) return narrow;
    stairwell_ = width;
    if (2 * width_ > width) width_ = width * 0.5;
    return std::nullopt;
}

StairRefusal SideBySideFlights::TakeWidth(double width, const wchar_t* bad) {
    if (!IsStairSize(width, kTolerance) || 2 * width > stairwell_ + kTolerance) return bad;
    width_ = width;
    return std::nullopt;
}

StairRefusal CrossStairParams::TakeHeight(double height) {
    const double stepHeight = StepHeight();
    if (!(height >= kLeastStairSteps * stepHeight - kTolerance) || height > HighestStair() ||
        !IsStepCount(RisersAt(height, stepHeight)))
        return L"楼梯高度不正确";
    steps_ = RisersAt(height, stepHeight);
    height_ = height;
    if (sectionStep_ > steps_) sectionStep_ = steps_ / 2;
    return std::nullopt;
}

StairRefusal CrossStairParams::TakeStepHeight(double stepHeight) {
    if (!(stepHeight >= kTolerance) || std::trunc(height_ / stepHeight) < kLeastStairSteps ||
        !IsStepCount(RisersAt(height_, stepHeight)))
        return L"踏步高不正确！";
    steps_ = RisersAt(height_, stepHeight);
    return std::nullopt;
}

StairRefusal CrossStairParams::TakeSteps(int steps) {
    if (!IsStepCount(steps)) return L"踏步数目不正确！";
    steps_ = steps;
    sectionStep_ = steps / 2;
    return std::nullopt;
}

StairRefusal CrossStairParams::TakeSectionStep(double step) {
    return ::TakeSectionStep(sectionStep_, step, steps_, L"剖切步数不正确");
}

StairRefusal CrossStairParams::TakeStepWidth(double width) {
    return ::TakeStepWidth(stepWidth_, width, L"踏步宽度不正确！");
}

StairRefusal CrossStairParams::TakeRailToSide(double distance) {
    return flights_.TakeRailToSide(railToSide_, distance);
}

StairRefusal CrossStairParams::TakeRailExtension(std::optional<double> extension) {
    return StoreRailExtension(railExtension_, extension, -0.5 * steps_ * stepWidth_, L"扶手伸出距离不正确！");
}

StairRefusal ScissorsStairParams::TakeRisers(int total) {
    first_ = total / 2;
    second_ = total - first_;
    if (sectionStep_ > total) sectionStep_ = total / 2 + 1;
    return std::nullopt;
}

StairRefusal ScissorsStairParams::TakeHeight(double height) {
    const double stepHeight = StepHeight();
    if (!(height >= 2 * kLeastStairSteps * stepHeight - kTolerance) || height > HighestStair() ||
        !Splits(RisersAt(height, stepHeight)))
        return L"梯段高度不正确!";
    height_ = height;
    return TakeRisers(RisersAt(height, stepHeight));
}

StairRefusal ScissorsStairParams::TakeStepHeight(double stepHeight) {
    const int total = std::abs(stepHeight) > kTolerance ? RisersAt(height_, stepHeight) : 0;
    if (total < 2 * kLeastStairSteps) return L"新踏步高度将造成踏步数小于4，请重新输入或先增大梯段高度!";
    if (!Splits(total)) return L"踏步数太多!";
    return TakeRisers(total);
}

StairRefusal ScissorsStairParams::TakeTotal(int total) {
    if (total < 2 * kLeastStairSteps) return L"总踏步数至少为4!";
    if (!Splits(total)) return L"踏步数太多!";
    return TakeRisers(total);
}

StairRefusal ScissorsStairParams::TakeFlight(int flight, int steps) {
    const int total = Total(), rest = total - steps;
    const bool first = flight == 0;
    if (steps < kLeastStairSteps || rest > kMostFlightSteps) return first ? L"第一跑踏步数太少!" : L"第二跑踏步数太少!";
    if (rest < kLeastStairSteps || steps > kMostFlightSteps)
        return first ? L"第一跑踏步数太多!，请重新输入或先增大总踏步数。"
                     : L"第二跑踏步数太多!，请重新输入或先增大总踏步数。";
    first_ = first ? steps : rest;
    second_ = total - first_;
    return std::nullopt;
}

StairRefusal ScissorsStairParams::TakeSectionStep(int step) {
    return ::TakeSectionStep(sectionStep_, step, kMostStairSteps, L"剖切步数不正确！");
}

StairRefusal ScissorsStairParams::TakeStepWidth(double width) {
    return ::TakeStepWidth(stepWidth_, width, L"踏步宽度不正确！");
}

StairRefusal ScissorsStairParams::TakeLanding(double width) {
    if (!IsStairSize(width, 0)) return L"平台宽度不正确！";
    landing_ = width;
    return std::nullopt;
}

StairRefusal ScissorsStairParams::TakeRailToSide(double distance) {
    return flights_.TakeRailToSide(railToSide_, distance);
}

double ScissorsStairParams::LeastRailExtension() const {
    return ::LeastRailExtension(stepWidth_, first_, second_);
}

StairRefusal ScissorsStairParams::TakeRailExtension(std::optional<double> extension) {
    return StoreRailExtension(railExtension_, extension, LeastRailExtension(), L"层间扶手伸出距离不正确！");
}

StairRefusal ScissorsStairParams::TakeRailExtensionAtTurn(std::optional<double> extension) {
    return StoreRailExtension(railExtensionAtTurn_, extension, LeastRailExtension(), L"转角扶手伸出距离不正确！");
}
