// The rules that stair objects keep whoever sets their values. A stair's rise holds its height and its risers; the
// step height follows from them and is never kept beside them. Counts and lengths have bounds, past which a stored
// value can only come from a damaged file.
#pragma once

#include <cmath>
#include <optional>

#include "host/base/wide_string.h"

class AcDbObject;

// What a rule says of a value it does not take: the message a person reads.
using StairRefusal = std::optional<CString>;

// The fewest risers that a flight keeps.
inline constexpr int kLeastStairSteps = 2;
// The most risers of a single flight: a flight of more takes seconds to draw at each move of the pointer.
inline constexpr int kMostStairSteps = 10000;
// The most risers of each flight of a stair of several flights: they are held in a byte.
inline constexpr int kMostFlightSteps = 255;
// No stair length, elevation or offset goes beyond this, in drawing units, in either direction.
inline constexpr double kLongestStairLength = 1e8;

inline bool IsStepCount(int steps, int most = kMostFlightSteps) {
    return steps >= kLeastStairSteps && steps <= most;
}
// Finite and within the bound.
inline bool IsPlausibleLength(double length) {
    return std::abs(length) <= kLongestStairLength;
}
// Whether every real number and point of the object's stored fields is a plausible length.
bool HasPlausibleLengths(const AcDbObject& object);

// The risers that `height` makes at about `stepHeight`, to the nearest whole riser, and never more than `most`.
int RisersOf(double height, double stepHeight, int most = kMostStairSteps);

// A stair's height and its number of risers; its step height is the one divided by the other. Typing a height keeps
// the step height about as it was and counts the risers again; typing a step height counts the risers the height
// holds at it; typing a count divides the height anew.
class StairRise {
public:
    StairRise() = default;
    StairRise(double height, int steps) : height_(height), steps_(steps) {}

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
};
