// The rules that stair objects keep whoever sets their values. A stair's rise holds its height and its risers; the
// step height follows from them and is never kept beside them. Counts and lengths have bounds, past which a stored
// value can only come from a damaged file.
#pragma once

#include <cmath>
#include <limits>
#include <optional>

#include "host/base/number_bound.h"
#include "host/base/wide_string.h"
#include "host/geometry/point.h"
#include "package/entities/entity_base.h"

class AcDbObject;

// What a rule says of a value it does not take: the message a person reads.
using StairRefusal = std::optional<CString>;

// The fewest risers that a flight keeps.
inline constexpr int kLeastStairSteps = 2;
// The most risers of a single flight: a flight of more takes seconds to draw at each move of the pointer.
inline constexpr int kMostStairSteps = 10000;
// The most risers of each flight of a stair of several flights: they are held in a byte.
inline constexpr int kMostFlightSteps = 255;
// The highest stair that is typed or chosen as a height, in millimetres.
inline constexpr double kHighestStair = 10000;
// The same in the current drawing's units: the bound that every stair's height is checked against.
double HighestStair();
// The farthest that a handrail runs on past the end of its flight, in drawing units: a kilometre in millimetres.
inline constexpr double kLongestRailExtension = 1e6;

inline bool IsStepCount(int steps, int most = kMostFlightSteps) {
    return steps >= kLeastStairSteps && steps <= most;
}
// The lowest riser at which a plan is cut, counted from the floor.
inline constexpr int kLeastSectionStep = 1;
// A plan cut that a file keeps: from the lowest riser to the most that a single flight takes.
inline bool IsSectionStep(double step) {
    return step >= kLeastSectionStep && step <= kMostStairSteps;
}
// Whether every real number and point of the object's stored fields is a plausible length.
bool HasPlausibleLengths(const AcDbObject& object);

// The height of a new stair's handrails, in millimetres.
inline constexpr double kDefaultRailHeight = 900;
// The narrowest flight that a stairwell is checked against, in millimetres.
inline constexpr double kLeastFlightWidth = 500;
// The narrowest stairwell that holds so many flights side by side, in drawing units; `unit` is the drawing units of a
// millimetre.
inline double LeastStairwell(int flights, double unit) {
    return flights * kLeastFlightWidth * unit;
}

// A size that a stair is made of: at least `least` (the snapping distance unless said), and no longer than any object
// holds.
inline bool IsStairSize(double size, double least = KyvGeLib::_DIST_SNAP) {
    return size >= least && IsWithinBound(size);
}
// Stores a size that IsStairSize takes and that `fits` in `field`; else `refusal` is what a person reads, or, of a
// size longer than any object holds, kNumberTooLarge.
StairRefusal TakeStairSize(double& field, double size, const wchar_t* refusal, bool fits = true,
                           double least = KyvGeLib::_DIST_SNAP);

// A tread, deeper than the snapping distance; `refusal` is what the kind says of another.
inline StairRefusal TakeStepWidth(double& field, double width, const wchar_t* refusal) {
    return TakeStairSize(field, width, refusal, width > KyvGeLib::_DIST_SNAP);
}
// A plan cut at a riser counted from the floor: the first to `most`, and no further than a file keeps; `refusal` is
// what the kind says of another.
StairRefusal TakeSectionStep(int& field, double step, int most, const wchar_t* refusal);

// The texts with which a kind of stair refuses the values whose rules every kind shares. Each kind keeps its own: the
// rule is the same, what a person reads is the kind's.
struct StairRuleTexts {
    const wchar_t* railHeight;
    const wchar_t* railWidth;
};

// What the handrails of every stair of several flights share: their height above the treads, their width, and how far
// they lie inside the flight's side. A kind lays its own rules for the distance from the side.
class StairRails {
public:
    explicit StairRails(const StairRuleTexts& texts, double unit = 1)
        : texts_(&texts), railHeight_(kDefaultRailHeight * unit), railWidth_(60 * unit) {}

    double RailHeight() const { return railHeight_; }
    double RailWidth() const { return railWidth_; }
    double RailToSide() const { return railToSide_; }

    StairRefusal TakeRailHeight(double height);
    StairRefusal TakeRailWidth(double width) { return TakeRailWidthUpTo(width, kLargestLength); }

protected:
    // A kind may hold its handrails narrower than `most`.
    StairRefusal TakeRailWidthUpTo(double width, double most);

    const StairRuleTexts* texts_;
    double railHeight_;
    double railWidth_;
    double railToSide_ = 0;
};

// A typed handrail extension past a flight's end, none when the text is no number. A handrail may stop short of the
// end, by no more than `least` below zero; `tooShort` is what a person reads of a shorter one or of no number.
StairRefusal RailExtensionRefusal(std::optional<double> extension, double least, const wchar_t* tooShort);
// How far the handrails of two flights side by side, of `first` and `second` risers on treads `stepWidth` deep, may
// stop short of their ends: half the run of the longer flight.
inline double LeastRailExtension(double stepWidth, int first, int second) {
    return -(stepWidth * (first > second ? first : second - 1) * 0.5);
}
// Checks the extension as RailExtensionRefusal does and, when it is taken, stores it in `field`.
StairRefusal StoreRailExtension(double& field, std::optional<double> extension, double least, const wchar_t* tooShort);

// The risers that `height` makes at about `stepHeight`, to the nearest whole riser, and never more than `most`.
int RisersOf(double height, double stepHeight, int most = kMostStairSteps);

// The texts with which a kind of flight refuses a height, a step height and a number of risers.
struct StairRiseTexts {
    const wchar_t* height;
    const wchar_t* noStepHeight;  // none at all, or less
    const wchar_t* fewSteps;      // a step height that leaves fewer than two risers
    const wchar_t* steps;
};
inline constexpr StairRiseTexts kStairRiseTexts{L"梯段高度太小!", L"踏步高度大小!",
                                                L"新踏步高度将造成踏步数小于2，请重新输入或先增大梯段高度!",
                                                L"踏步数必需大于1!"};

// A stair's height and its number of risers; its step height is the one divided by the other. Typing a height keeps
// the step height about as it was and counts the risers again; typing a step height counts the risers the height
// holds at it; typing a count divides the height anew.
class StairRise {
public:
    StairRise() = default;
    StairRise(double height, int steps, const StairRiseTexts& texts = kStairRiseTexts)
        : height_(height), steps_(steps), texts_(&texts) {}

    double Height() const { return height_; }
    int Steps() const { return steps_; }
    double StepHeight() const { return height_ / steps_; }

    StairRefusal TakeHeight(double height);
    StairRefusal TakeStepHeight(double stepHeight);
    // More risers than `most` are taken as `most`.
    StairRefusal TakeSteps(int steps, int most = kMostStairSteps);

private:
    double height_ = 3000;
    int steps_ = 20;
    const StairRiseTexts* texts_ = &kStairRiseTexts;
};

// Two flights side by side in a stairwell, as the double flight lays them: the well is what the flights leave of the
// stairwell. A typed flight width must fit twice; a typed well gives the flights what is left; a narrower stairwell
// halves flights that no longer fit.
class TwoFlightWidths {
public:
    // `leastStairwell`: the narrowest stairwell taken, in drawing units.
    TwoFlightWidths(double stairwell, double flight, double leastStairwell)
        : stairwell_(stairwell), flight_(flight), least_(leastStairwell) {}

    double Stairwell() const { return stairwell_; }
    double Flight() const { return flight_; }
    double Well() const { return stairwell_ - 2 * flight_; }

    StairRefusal TakeFlight(double width);
    StairRefusal TakeWell(double width);
    StairRefusal TakeStairwell(double width);

private:
    double stairwell_;
    double flight_;
    double least_;
};

// The risers of two flights, one after the other: a total is split with the longer half second, and each flight
// keeps at least two risers and at most a byte's worth. The step height is the height over the total.
class TwoFlightRise {
public:
    TwoFlightRise(double height, int first, int second) : height_(height), first_(first), second_(second) {}

    double Height() const { return height_; }
    int First() const { return first_; }
    int Second() const { return second_; }
    int Total() const { return first_ + second_; }
    double StepHeight() const { return height_ / Total(); }

    // A new height keeps the step height about as it was.
    StairRefusal TakeHeight(double height);
    StairRefusal TakeStepHeight(double stepHeight);
    StairRefusal TakeTotal(int total);
    // The flight's risers, 0 the first and 1 the second; the other flight takes the rest of the total.
    StairRefusal TakeFlight(int flight, int steps);

private:
    // Whether a total can be split into two flights that each keep their bounds.
    static bool Splits(int total) { return total - total / 2 <= kMostFlightSteps; }
    void Split(int total);

    double height_;
    int first_;
    int second_;
};

// The risers of a stair whose total is split between two or three flights, as the parallel, corner and three-run
// stairs split it: the flights before the last take the total's equal share and the last one the rest. Each flight
// keeps at least two risers and at most a byte's worth, and the stair is no higher than the highest stair. The step
// height is the height over the total.
class SplitRise {
public:
    SplitRise(double height, int total, int flights) : height_(height), total_(total), flights_(flights) {}

    double Height() const { return height_; }
    int Total() const { return total_; }
    double StepHeight() const { return height_ / total_; }
    // The risers of each flight but the last, and of the last.
    int Share() const { return total_ / flights_; }
    int Last() const { return total_ - (flights_ - 1) * Share(); }
    // The fewest risers that leave every flight two.
    int LeastTotal() const { return kLeastStairSteps * flights_; }
    // Whether the total can be split with every flight within its bounds.
    bool Fits(int total) const { return total - (flights_ - 1) * (total / flights_) <= kMostFlightSteps; }

    // A new height keeps the step height about as it was.
    StairRefusal TakeHeight(double height);
    // The risers that the height holds at about this step height.
    StairRefusal TakeStepHeight(double stepHeight);
    StairRefusal TakeTotal(int total);

private:
    double height_;
    int total_;
    int flights_;
};

// The risers of a stair of several equal flights, as the triangular stair climbs round its well: the stair's height
// and the risers of each flight; the step height is the height over all the risers. Each flight keeps at least two
// risers and at most a byte's worth.
class EqualFlightsRise {
public:
    EqualFlightsRise(double height, int flights, int flightSteps)
        : height_(height), flights_(flights), flightSteps_(flightSteps) {}

    double Height() const { return height_; }
    int FlightSteps() const { return flightSteps_; }
    int Total() const { return flights_ * flightSteps_; }
    double StepHeight() const { return height_ / Total(); }

    // A new height keeps the step height about as it was; it is at least four step heights and at most the highest
    // stair.
    StairRefusal TakeHeight(double height);
    // The risers that the height holds at about this step height, shared equally; what is left over is dropped.
    StairRefusal TakeStepHeight(double stepHeight);
    StairRefusal TakeFlightSteps(int steps);

private:
    double height_;
    int flights_;
    int flightSteps_;
};
