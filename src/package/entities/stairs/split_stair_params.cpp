/*
 * Keeps the dimensions of a split stair consistent while they are edited one at a time. A new
 * value is checked first, then either answered with a refusal text or stored, with dependent
 * values moved to fit: risers are shared out again, flights narrowed, landings enlarged. The total
 * is the sum of the flights' risers, so a new height or total is tried on a scratch SplitRise and
 * then passed to Split, while TakeFlight moves risers between flights under an unchanged total.
 * The Set methods skip these checks.
 */
#include "package/entities/stairs/split_stair_params.h"

#include <algorithm>

#include "host/geometry/point.h"

namespace {

const double kTolerance = KyvGeLib::_DIST_SNAP;

// The parallel and the corner stair say the same of their handrails; the three-run stair says it without the mark.
constexpr StairRuleTexts kParallelTexts{L"扶手高度不正确!", L"扶手宽度不正确!"};
constexpr StairRuleTexts kDoubleMulTexts{L"扶手高度不正确", L"扶手宽度不正确"};

// A stairwell too narrow for the flights gives each side flight this share of it, and the middle one the rest.
constexpr double kNarrowedSideShare = 0.25;
// How far a handrail may stand out beyond its flight's side, in widths of the handrail.
constexpr double kRailOutsideWidths = 1.5;

// What refuses a side or middle flight's count: too few, or more than the total leaves it.
const wchar_t* FlightStepsRefusal(bool side, bool few) {
    if (side) return few ? L"边梯踏步数太少!" : L"边梯踏步数太多!，请重新输入或先增大总踏步数。";
    return few ? L"中梯踏步数太少!" : L"中梯踏步数太多!，请重新输入或先增大总踏步数。";
}

}  // namespace

SplitStairParams::SplitStairParams(int flights, double unit) : SplitStairParams(flights, kParallelTexts, unit) {}

SplitStairParams::SplitStairParams(int flights, const StairRuleTexts& texts, double unit)
    : StairRails(texts, unit), unit_(unit), flights_(flights) {
    // The member defaults are millimetres and become drawing units here, once: a unit of 0.001
    // turns the height of 3000 into 3. Derived constructors scale just the lengths they add.
    for (double* length : {&height_, &sideWidth_, &middleWidth_, &stepWidth_, &railExtension_, &railExtensionMid_})
        *length *= unit;
}

// The limit follows the handrail's present width: a rail of 60 may go down to -90. Written as a
// negated >=, the test also refuses NaN.
StairRefusal SplitStairParams::TakeRailOutside(double distance, const wchar_t* refusal) {
    if (!(distance >= -kRailOutsideWidths * railWidth_) || !IsWithinBound(distance)) return refusal;
    railToSide_ = distance;
    return std::nullopt;
}

int SplitStairParams::Steps(SplitFlight flight) const {
    switch (flight) {
        case SplitFlight::kSide:
            return side_;
        case SplitFlight::kMiddle:
            return middle_;
        default:
            return second_;
    }
}

// Integer division leaves its remainder to the last flight: 21 risers in two flights give 10 and
// 11, and 20 in three give 6, 6 and 8. Uneven shares set through TakeFlight are lost. The total is
// not checked here; the callers pass one that SplitRise has accepted.
void SplitStairParams::Split(int total) {
    const int share = total / flights_, last = total - (flights_ - 1) * share;
    side_ = share;
    middle_ = flights_ == 3 ? share : last;
    second_ = flights_ == 3 ? last : 0;
    // A cut at step 15 of a stair reduced to 12 risers moves to 12 / 2 + 1 = 7.
    if (sectionStep_ > total) sectionStep_ = total / 2 + 1;
}

StairRefusal SplitStairParams::TakeHeight(double height, const wchar_t* refusal) {
    SplitRise rise(height_, Total(), flights_);
    if (rise.TakeHeight(height)) return refusal;
    height_ = rise.Height();
    Split(rise.Total());
    return std::nullopt;
}

// The height stays and only the count changes, so StepHeight() may afterwards differ from the
// request: 3000 in 19 risers reads back as about 157.9.
StairRefusal SplitStairParams::TakeStepHeight(double stepHeight) {
    SplitRise rise(height_, Total(), flights_);
    if (StairRefusal refusal = rise.TakeStepHeight(stepHeight)) return refusal;
    Split(rise.Total());
    return std::nullopt;
}

StairRefusal SplitStairParams::TakeTotal(int total) {
    SplitRise rise(height_, Total(), flights_);
    if (StairRefusal refusal = rise.TakeTotal(total)) return refusal;
    Split(total);
    return std::nullopt;
}

StairRefusal SplitStairParams::TakeFlight(SplitFlight flight, int steps) {
    return flights_ == 3 ? TakeThreeRuns(flight, steps) : TakeTwoRuns(flight, steps);
}

StairRefusal SplitStairParams::TakeTwoRuns(SplitFlight flight, int steps) {
    const bool side = flight == SplitFlight::kSide;
    const int total = Total(), rest = total - steps;
    // The total stays, so both the new count and the rest must fit the flight limits. A count that
    // leaves the other flight over the maximum is reported as too few, since raising it is the
    // cure; with 20 risers, 19 is too many because it leaves 1.
    if (steps < kLeastStairSteps || rest < kLeastStairSteps || steps > kMostFlightSteps || rest > kMostFlightSteps)
        return FlightStepsRefusal(side, steps < kLeastStairSteps || rest > kMostFlightSteps);
    (side ? side_ : middle_) = steps;
    (side ? middle_ : side_) = rest;
    return std::nullopt;
}

StairRefusal SplitStairParams::TakeThreeRuns(SplitFlight flight, int steps) {
    const int total = Total();
    // Four risers are held back so that the side and middle flights keep two each. An odd rest
    // favours the middle: of 30 risers, 11 for the second runs leave 19, split into 9 and 10.
    if (flight == SplitFlight::kSecond) {
        const int rest = total - steps;
        if (steps < kLeastStairSteps || steps > total - 4 || steps > kMostFlightSteps ||
            rest - rest / 2 > kMostFlightSteps) {
            const bool few = steps < kLeastStairSteps || rest - rest / 2 > kMostFlightSteps;
            return few ? L"二跑踏步数太少!" : L"二跑踏步数太多!，请重新输入或先增大总踏步数。";
        }
        second_ = steps;
        side_ = rest / 2;
        middle_ = rest - side_;
        return std::nullopt;
    }
    const bool side = flight == SplitFlight::kSide;
    // With 30 risers as 10, 10 and 10, a side flight of 12 leaves the middle 8. A side flight of
    // 19 would leave it 1, so the remaining 11 are shared as 5 for the middle and 6 for the second
    // runs.
    int other = total - second_ - steps, second = second_;
    // The other flight keeps the second runs' share unless that would leave it under two.
    if (other < kLeastStairSteps) other = (total - steps) / 2, second = total - other - steps;
    // At least four risers must remain for the other two flights: 26 of 30 is accepted and leaves
    // 2 and 2, while 27 is refused. The results stay in locals until this test passes, so a
    // refusal changes nothing.
    if (steps < kLeastStairSteps || steps >= total - 3 || steps > kMostFlightSteps || other > kMostFlightSteps ||
        second > kMostFlightSteps)
        return FlightStepsRefusal(side,
                                  steps < kLeastStairSteps || other > kMostFlightSteps || second > kMostFlightSteps);
    (side ? side_ : middle_) = steps;
    (side ? middle_ : side_) = other;
    second_ = second;
    return std::nullopt;
}

ParallelStairParams::ParallelStairParams(double unit) : SplitStairParams(2, kParallelTexts, unit) {
    for (double* length : {&stairwell_, &landing_, &landingSide_, &landingMid_})
        *length *= unit;
}

double ParallelStairParams::LeastStairwell() const {
    return ::LeastStairwell(3, unit_);
}

// At most one result differs from the landing's own depth. With a landing of 1200, depths of 1500
// and 1400 give 1500 and 1200, the smaller being dropped although it exceeds 1200. Equal depths
// give the landing's for both, as each must beat the other strictly.
std::pair<double, double> ParallelStairParams::FreeLandings() const {
    const double a = landingSide_, b = landingMid_, w = landing_;
    return {a > b && a > w ? a : w, b > a && b > w ? b : w};
}

// Flights of 1200, 2400 and 1200 need 4800. A stairwell of 4000 makes them 1000, 2000 and 1000
// with no well left; widening it later does not restore the former widths.
void ParallelStairParams::Narrow(double stairwell) {
    if (middleWidth_ + 2 * sideWidth_ <= stairwell) return;
    sideWidth_ = stairwell * kNarrowedSideShare;
    middleWidth_ = stairwell - 2 * sideWidth_;
}

StairRefusal ParallelStairParams::TakeStairwell(double width) {
    if (!(width >= LeastStairwell()) || !IsWithinBound(width)) return L"梯间宽不正确";
    stairwell_ = width;
    Narrow(width);
    return std::nullopt;
}

StairRefusal ParallelStairParams::PickStairwell(double width) {
    if (!(width >= LeastStairwell()) || !IsWithinBound(width)) return L"楼梯间宽太小，请重新输入";
    stairwell_ = width;
    Narrow(width);
    return std::nullopt;
}

// In a stairwell of 5000 with a middle flight of 2400, each side has 1300 available. A side width
// of 1500 narrows the middle flight to 2000; one of 1100 leaves it alone.
StairRefusal ParallelStairParams::TakeSideWidth(double width) {
    if (!IsStairSize(width) || width > stairwell_ * 0.5) return L"边梯宽度不正确!";
    if (width > (stairwell_ - middleWidth_) * 0.5) middleWidth_ = stairwell_ - 2 * width;
    sideWidth_ = width;
    return std::nullopt;
}

// TakeSideWidth both tests and stores, so its call inside the condition applies the width. Half
// the stairwell is tested before it, because its own limit admits exactly half.
StairRefusal ParallelStairParams::PickSideWidth(double width) {
    if (width >= stairwell_ * 0.5 || TakeSideWidth(width)) return L"输入的边梯宽度过大，请重新输入";
    return std::nullopt;
}

StairRefusal ParallelStairParams::TakeMiddleWidth(double width) {
    if (!IsStairSize(width) || width > stairwell_) return L"中梯宽度不正确!";
    if (width > stairwell_ - 2 * sideWidth_) sideWidth_ = (stairwell_ - width) * 0.5;
    middleWidth_ = width;
    return std::nullopt;
}

StairRefusal ParallelStairParams::PickMiddleWidth(double width) {
    if (width >= stairwell_ || TakeMiddleWidth(width)) return L"输入的中梯宽度过大，请重新输入";
    return std::nullopt;
}

StairRefusal ParallelStairParams::TakeSectionStep(int step) {
    return ::TakeSectionStep(sectionStep_, step, kMostStairSteps, L"剖切步数不正确!");
}

StairRefusal ParallelStairParams::TakeStepWidth(double width) {
    return TakeStairSize(stepWidth_, width, L"踏步宽不正确!");
}

StairRefusal ParallelStairParams::TakeLanding(double depth) {
    if (!(depth >= 0) || !IsWithinBound(depth)) return L"平台宽度不正确!";
    landing_ = depth;
    return std::nullopt;
}

StairRefusal ParallelStairParams::TakeRailToSide(double distance) {
    const double s = sideWidth_, m = middleWidth_;
    if (!(-(stairwell_ - s - m) * 0.25 <= distance && distance <= s * 0.5 && distance <= m * 0.5))
        return L"扶手距边距离不正确!";
    railToSide_ = distance;
    return std::nullopt;
}

double ParallelStairParams::LeastRailExtension() const {
    return ::LeastRailExtension(stepWidth_, side_, middle_);
}

StairRefusal ParallelStairParams::TakeRailExtension(std::optional<double> extension) {
    return StoreRailExtension(railExtension_, extension, LeastRailExtension(), L"层间扶手伸出距离不正确!");
}

StairRefusal ParallelStairParams::TakeRailExtensionMid(std::optional<double> extension) {
    return StoreRailExtension(railExtensionMid_, extension, LeastRailExtension(), L"转角扶手伸出距离不正确!");
}

// In this kind the landing's width goes with the side flights and its length with the middle one.
// The Take and Pick methods keep each landing size from falling below its flight's width.
CornerSplitStairParams::CornerSplitStairParams(double unit) : SplitStairParams(2, kParallelTexts, unit) {
    sectionStep_ = 6;
    landingWidth_ *= unit;
    landingLength_ *= unit;
}

StairRefusal CornerSplitStairParams::TakeSideWidth(double width) {
    if (!IsStairSize(width) || width == kTolerance) return L"边梯段宽不正确!";
    sideWidth_ = width;
    // An equal width counts too: a flight of 1300 on a landing of 1300 makes the landing 1300 plus
    // the tolerance. PickSideWidth leaves that case alone.
    if (width >= landingWidth_) landingWidth_ = width + kTolerance;
    return std::nullopt;
}

StairRefusal CornerSplitStairParams::TakeMiddleWidth(double width) {
    if (!IsStairSize(width) || width == kTolerance) return L"中间梯段宽不正确!";
    middleWidth_ = width;
    if (width >= landingLength_) landingLength_ = width + kTolerance;
    return std::nullopt;
}

void CornerSplitStairParams::PickSideWidth(double width) {
    sideWidth_ = width;
    if (width > landingWidth_) landingWidth_ = width;
}

void CornerSplitStairParams::PickMiddleWidth(double width) {
    middleWidth_ = width;
    if (width > landingLength_) landingLength_ = width;
}

StairRefusal CornerSplitStairParams::TakeLandingWidth(double width) {
    if (!(width >= sideWidth_) || !IsWithinBound(width)) return L"平台宽度不正确";
    landingWidth_ = width;
    return std::nullopt;
}

StairRefusal CornerSplitStairParams::TakeLandingLength(double length) {
    if (!(length >= middleWidth_) || !IsWithinBound(length)) return L"休息平台长度不正确!";
    landingLength_ = length;
    return std::nullopt;
}

StairRefusal CornerSplitStairParams::TakeSectionStep(int step) {
    return ::TakeSectionStep(sectionStep_, step, kMostStairSteps, L"剖切步数不正确!");
}

StairRefusal CornerSplitStairParams::TakeStepWidth(double width) {
    return ::TakeStepWidth(stepWidth_, width, L"踏步宽不正确!");
}

StairRefusal CornerSplitStairParams::TakeRailToSide(double distance) {
    return TakeRailOutside(distance, L"扶手距边距离不正确!");
}

// The lower limit comes from the side flights alone: 10 risers with treads of 270 allow down to
// -0.5 * 270 * 9 = -1215.
StairRefusal CornerSplitStairParams::TakeRailExtension(std::optional<double> extension) {
    return StoreRailExtension(railExtension_, extension, LeastRailExtension(side_), L"边梯扶手伸出距离不正确!");
}

StairRefusal CornerSplitStairParams::TakeRailExtensionMid(std::optional<double> extension) {
    return StoreRailExtension(railExtensionMid_, extension, LeastRailExtension(middle_), L"中梯扶手伸出距离不正确!");
}

DoubleMulStairParams::DoubleMulStairParams(double unit) : SplitStairParams(3, kDoubleMulTexts, unit) {
    // The base has already scaled its own default height, so this replacement has to bring the
    // unit itself.
    height_ = 4500 * unit;
    second_ = 10;
    for (double* length :
         {&secondWidth_, &sideLandingLength_, &sideLandingWidth_, &midLandingLength_, &midLandingWidth_})
        *length *= unit;
}

namespace {

// A landing that a flight wider than it meets becomes just larger.
void Widen(double& landing, double width) {
    if (width > landing) landing = width + kTolerance;
}

}  // namespace

StairRefusal DoubleMulStairParams::TakeSideWidth(double width) {
    if (!IsStairSize(width)) return L"边梯梯段宽不正确";
    sideWidth_ = width;
    Widen(sideLandingWidth_, width);
    return std::nullopt;
}

StairRefusal DoubleMulStairParams::TakeMiddleWidth(double width) {
    if (!IsStairSize(width)) return L"中梯梯段宽不正确";
    middleWidth_ = width;
    Widen(midLandingWidth_, width);
    return std::nullopt;
}

// The second runs meet both kinds of landing, so a width of 1500 lifts two landing lengths of 1200
// to just over 1500.
StairRefusal DoubleMulStairParams::TakeSecondWidth(double width) {
    if (!IsStairSize(width)) return L"二跑梯段宽不正确";
    secondWidth_ = width;
    Widen(midLandingLength_, width);
    Widen(sideLandingLength_, width);
    return std::nullopt;
}

// Nothing is checked or refused here. A larger landing keeps its size, and a smaller one becomes
// exactly as large as the flight, without the tolerance that Widen adds.
void DoubleMulStairParams::PickWidth(SplitFlight flight, double width) {
    const auto reach = [width](double& landing) { landing = std::max(landing, width); };
    switch (flight) {
        case SplitFlight::kSide:
            sideWidth_ = width;
            reach(sideLandingWidth_);
            break;
        case SplitFlight::kMiddle:
            middleWidth_ = width;
            reach(midLandingWidth_);
            break;
        default:
            secondWidth_ = width;
            reach(sideLandingLength_);
            reach(midLandingLength_);
            break;
    }
}

StairRefusal DoubleMulStairParams::TakeSideLandingWidth(double width) {
    if (!(width >= sideWidth_) || !IsWithinBound(width)) return L"边平台宽不正确";
    sideLandingWidth_ = width;
    return std::nullopt;
}

StairRefusal DoubleMulStairParams::TakeSideLandingLength(double length) {
    if (!(length >= secondWidth_) || !IsWithinBound(length)) return L"边平台长不正确";
    sideLandingLength_ = length;
    return std::nullopt;
}

StairRefusal DoubleMulStairParams::TakeMidLandingWidth(double width) {
    if (!(width >= middleWidth_) || !IsWithinBound(width)) return L"中间平台宽不正确";
    midLandingWidth_ = width;
    return std::nullopt;
}

StairRefusal DoubleMulStairParams::TakeMidLandingLength(double length) {
    if (!(length >= secondWidth_) || !IsWithinBound(length)) return L"中间平台长不正确";
    midLandingLength_ = length;
    return std::nullopt;
}

StairRefusal DoubleMulStairParams::TakeSectionStep(int step) {
    return ::TakeSectionStep(sectionStep_, step, Total(), L"剖切步数不正确!");
}

StairRefusal DoubleMulStairParams::TakeStepWidth(double width) {
    return ::TakeStepWidth(stepWidth_, width, L"踏步宽度不正确");
}

StairRefusal DoubleMulStairParams::TakeRailToSide(double distance) {
    return TakeRailOutside(distance, L"扶手距边距离不正确");
}

// Here railExtension_ belongs to the middle flight and railExtensionMid_ to the side flights, the
// reverse of the corner stair. Swapping them would check each value against the wrong flight's
// run.
StairRefusal DoubleMulStairParams::TakeRailExtension(std::optional<double> extension) {
    return StoreRailExtension(railExtension_, extension, LeastRailExtension(middle_), L"中梯扶手伸出距离不正确");
}

StairRefusal DoubleMulStairParams::TakeRailExtensionSide(std::optional<double> extension) {
    return StoreRailExtension(railExtensionMid_, extension, LeastRailExtension(side_), L"边梯扶手伸出距离不正确");
}
