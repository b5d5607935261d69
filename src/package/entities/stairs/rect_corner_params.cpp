/*
 * Keeps the measurements of a stair of two to four flights round a rectangular stairwell in step
 * with each other while they are changed one at a time. Flights 1 and 3 run along the stairwell's
 * width, flights 2 and 4 along its length. A flight of n steps covers n - 1 treads, and what it
 * leaves of its side goes to the landings at its ends. A new step count is refused where the
 * landings would become narrower than the flights they join, while a new flight width or stairwell
 * side may instead take steps away. Methods returning a StairRefusal give a message for a value
 * they refuse and std::nullopt once it is taken.
 */
#include "package/entities/stairs/rect_corner_params.h"

#include <algorithm>
#include <cmath>

#include "host/geometry/point.h"

namespace {

// Neither side of the stairwell may be shorter than this, in millimetres.
constexpr double kLeastStairwellSide = 2000;
// How far a handrail may stand out beyond its flight's side, in widths of the handrail.
constexpr double kRailOutside = 1.5;

// Cuts towards zero, so a quotient between -1 and 0 also gives 0; callers that need a tread test
// the result against 1 or 0 before using it.
int Trunc(double value) {
    return static_cast<int>(std::trunc(value));
}

// The messages of each flight's step count: below two, and more than its stretch of the stairwell holds.
constexpr const wchar_t* kStepsWrong[4] = {L"一跑步数不正确", L"二跑步数不正确", L"三跑步数不正确", L"四跑步数不正确"};
// For a whole count below two whose typed value passed the first test; like its neighbours,
// indexed by flight - 1.
constexpr const wchar_t* kStepsTooFew[4] = {L"第一跑踏步数太少!", L"第二跑踏步数太少!", L"第三跑踏步数太少!",
                                            L"第四跑踏步数太少!"};
constexpr const wchar_t* kStepsTooMany[4] = {L"第一跑踏步数太多!", L"第二跑踏步数太多!", L"第三跑踏步数太多!",
                                             L"第四跑踏步数太多!"};

constexpr StairRuleTexts kTexts{L"扶手高度不正确", L"扶手宽度不正确"};

}  // namespace

// Multiplies the initial lengths by the unit once, here, so that later sums can mix them freely;
// limits kept in millimetres are scaled where they are used.
RectCornerStairParams::RectCornerStairParams(double unit) : StairRails(kTexts, unit), unit_(unit) {
    // Pointers, so that the loop scales the fields themselves and not copies of them.
    for (double* length : {&stepWidth_, &length_, &width_, &height_, &railUp_, &railDown_})
        *length *= unit;
    for (std::array<double, 3>* landings : {&lengths_, &sizes_})
        for (double& landing : *landings)
            landing *= unit;
    for (double& width : widths_)
        width *= unit;
}

// Stops at the flights in use: the counts of flights 3 and 4 may be written even when the stair
// has fewer, and must not be added.
int RectCornerStairParams::Total() const {
    int total = 0;
    for (int flight = 1; flight <= flights_; ++flight)
        total += Steps(flight);
    return total;
}

// Sets the two fields without touching steps or landings; TakeFlights is the one that also carries
// the step counts over.
void RectCornerStairParams::SetFlights(int flights, bool symmetric) {
    flights_ = std::clamp(flights, 2, 4);
    symmetric_ = symmetric;
}

// Makes flight 3 a copy of flight 1 and, with four flights, flight 4 a copy of flight 2, in both
// steps and width. The first two flights are the source, so they must be up to date beforehand.
void RectCornerStairParams::Repeat() {
    if (!IsSymmetric()) return;
    S(3) = S(1);
    widths_[2] = widths_[0];
    if (flights_ == 4) {
        S(4) = S(2);
        widths_[3] = widths_[1];
    }
}

// A landing narrower than the flight is raised to just over its width, by the snap distance; one
// exactly as wide is kept as it is.
double RectCornerStairParams::Carrying(double landing, double width) {
    return landing < width ? width + KyvGeLib::_DIST_SNAP : landing;
}

double RectCornerStairParams::LeastStairwell() const {
    return kLeastStairwellSide * unit_;
}

// Divides what the crossing flights leave of the stairwell's side by the tread and adds one, for
// the riser beyond the last tread. A width of 3000 with a second flight of 1200 and treads of 300
// leaves 1800, so 6 treads and 7 steps.
int RectCornerStairParams::MostSteps(int flight) const {
    const double a = stepWidth_, w1 = Wd(1), w2 = Wd(2), w3 = Wd(3), w4 = Wd(4);
    const bool symmetric = IsSymmetric();
    // Stands where none of the cases below applies, such as flight 3 of a three-flight stair, and
    // gives 19 steps.
    double room = 18;
    if (flight == 1 && (flights_ == 2 || (flights_ == 3 && symmetric))) room = (width_ - w2) / a;
    if (flight == 1 && flights_ == 4) room = (width_ - w2 - w4) / a;
    if (flight == 2) room = flights_ == 2 ? (length_ - w1) / a : (length_ - w1 - (symmetric ? w1 : w3)) / a;
    if (flight == 3 && flights_ == 4) room = (width_ - w2 - w4) / a;
    if (flight == 4) room = (length_ - w1 - w3) / a;
    const int k = Trunc(room);
    return k <= 0 ? 19 : k + 1;
}

// Integer division leaves the remainder to the second flight: 20 steps become 10 and 10, or 6, 8
// and 6, or four times 5. With four flights an odd total loses a step, as the pairs are equal: 21
// also gives four times 5.
void RectCornerStairParams::ShareSteps(int total) {
    if (flights_ == 2) {
        S(1) = total / 2;
        S(2) = total - S(1);
    } else if (flights_ == 3) {
        S(1) = S(3) = total / 3;
        S(2) = total - 2 * S(1);
    } else {
        S(1) = S(3) = total / 4;
        S(2) = S(4) = (total - 2 * S(1)) / 2;
    }
}

// A section step beyond the new total moves to the middle: with 15 steps left, 18 becomes 7. One
// equal to the total stays.
void RectCornerStairParams::CapSection() {
    const int total = Total();
    if (total < sectionStep_) sectionStep_ = total / 2;
}

// Lets opposite flights, 1 and 3 or 2 and 4, change together; callers also pass flights that the
// stair may not have, which Total leaves out.
void RectCornerStairParams::SetStepsOf(std::initializer_list<int> flights, int steps) {
    for (const int flight : flights)
        S(flight) = steps;
}

// Rounds the height over the step height to the nearest whole number of steps, 3000 over 150
// giving 20, and shares them out. The tests come before the first assignment, so a refusal leaves
// the height and the counts as they were.
StairRefusal RectCornerStairParams::TakeHeight(double v, double h) {
    const int total = static_cast<int>(v / h + 0.5);
    const int least = flights_ == 2 ? 4 : 2 * flights_;  // every flight at two steps or more
    // A flight keeps at most 255 risers: the largest share of the total is that of flight 2.
    const int largest = flights_ == 2   ? total - total / 2
                        : flights_ == 3 ? total - 2 * (total / 3)
                                        : (total - 2 * (total / 4) + 1) / 2;
    // The largest share must follow ShareSteps when that changes. For four flights it also counts
    // the odd step: 21 steps give (21 - 10 + 1) / 2 = 6.
    if (!(v >= 4 * h - KyvGeLib::_DIST_SNAP) || v > HighestStair() || total < least || largest > kMostFlightSteps)
        return L"梯段高度不正确!";
    height_ = v;
    ShareSteps(total);
    return std::nullopt;
}

// Like TakeHeight but without the upper limits, and answering with false where that one gives a
// message. The step that ShareSteps drops from an odd total is put back below: 21 steps become 5,
// 5, 5 and 6.
bool RectCornerStairParams::TakeChosenHeight(double v, double h) {
    const int total = static_cast<int>(v / h + 0.5);
    if (!(v >= 4 * h - KyvGeLib::_DIST_SNAP) || total < (flights_ == 2 ? 4 : 2 * flights_)) return false;
    height_ = v;
    ShareSteps(total);
    // Four flights not kept symmetric: the last one takes the step that an odd share leaves.
    if (flights_ == 4 && !symmetric_) S(4) = total - S(1) - S(2) - S(3);
    return true;
}

// Turns the step height into a step count for the height already set; the value itself is not
// stored. A value within the snap distance of zero gives no steps and is refused without being
// divided by, and a negative one fails the test for four steps.
StairRefusal RectCornerStairParams::TakeStepHeight(double v) {
    const double snap = KyvGeLib::_DIST_SNAP;
    const int total = std::abs(v) > snap ? static_cast<int>(height_ / v + 0.5) : 0;
    bool accepted = std::abs(v) > snap && total >= 4 && (total + 1) / 2 <= kMostFlightSteps;
    if (accepted && flights_ == 2) {
        ShareSteps(total);
    } else if (accepted && flights_ == 3) {
        // The middle flight must fit along the length between the end flights.
        const double across = symmetric_ ? Wd(1) : Wd(3);
        // Treads that fit between the end flights, plus the last riser. If 20 steps meet a limit
        // of 5 here, the middle flight gets 5 and the end ones (20 - 5) / 2 = 7.
        const int most = Trunc((length_ - Wd(1) - across) / stepWidth_) + 1;
        const int second = std::min(total / 3, most);
        const int first = (total - second) / 2;
        accepted = first >= 2 && second >= 2;
        if (accepted) {
            S(1) = S(3) = first;
            S(2) = second;
        }
    } else if (accepted) {
        accepted = total / 4 >= 2 && (total - 2 * (total / 4)) / 2 >= 2;
        if (accepted) ShareSteps(total);
    }
    if (!accepted) return L"踏步高度不正确";
    return std::nullopt;
}

// Lengthens the flights that remain into the space of the landings that go. Three or four flights
// come out symmetric, with flight 3 taking the count of flight 1 and, where there is one, flight 4
// that of flight 2. The landing dimensions are not changed here.
void RectCornerStairParams::TakeFlights(int flights) {
    const int before = flights_;
    const double a = stepWidth_;
    // How much further the side of flight 3, with both its landings, reaches than flight 1 with
    // its own landing. It has to be worked out before the counts below change. With equal counts
    // and landings of 1200 it is 1200, or 4 more treads of 300.
    const double q = Size(3) + Size(2) + a * (S(3) - S(1)) - Size(1);
    flights_ = std::clamp(flights, 2, 4);
    if (flights_ == 2) {
        // The comma keeps both assignments under the condition, so flight 4 follows only when
        // flight 2 has grown.
        if (before >= 3) S(2) += Trunc(Len(2) / a), S(4) = S(2);
        if (before == 4) S(1) += Trunc(q / a), S(3) = S(1);
    } else {
        symmetric_ = true;
        if (flights_ == 3 && before == 4) S(1) += Trunc(q / a);
        S(3) = S(1);
        if (flights_ == 4) S(4) = S(2);
    }
}

// Tests the typed number before the whole count, so that 1.9 is refused as wrong even if n were
// rounded up to 2; written as a negation, the test also refuses NaN. The flight must be 1 to 4, as
// it indexes the messages. The section step is capped last, once the new total is known.
StairRefusal RectCornerStairParams::TakeSteps(int flight, double typed, int n) {
    if (!(typed >= 2)) return kStepsWrong[flight - 1];
    if (n < 2) return kStepsTooFew[flight - 1];
    // A flight keeps its risers in a byte.
    if (n > kMostFlightSteps) return kStepsTooMany[flight - 1];
    const StairRefusal refusal = flight == 1   ? TakeFirstSteps(n)
                                 : flight == 2 ? TakeSecondSteps(n)
                                 : flight == 3 ? TakeThirdSteps(n)
                                               : TakeFourthSteps(n);
    if (refusal) return refusal;
    CapSection();
    return std::nullopt;
}

// Gives the landings beside flight 1 what its n - 1 treads leave of the stairwell's width, and
// refuses a count that leaves less than the crossing flights need.
StairRefusal RectCornerStairParams::TakeFirstSteps(int n) {
    const double a = stepWidth_;
    const bool symmetric = IsSymmetric();
    const double w2 = Wd(2), w4 = Wd(4);
    const StairRefusal tooMany = kStepsTooMany[0];
    const double d = width_ - a * (n - 1);
    if (flights_ == 2 || (flights_ == 3 && symmetric)) {
        if (d < w2) return tooMany;
        S(1) = n;
        if (flights_ == 3) S(3) = n, widths_[2] = widths_[0];
        Size(1) = Size(2) = Size(3) = d;
    } else if (flights_ == 3) {
        // The reach of the flight with its landing, taken before the count changes. The landing
        // absorbs the difference until it is as wide as flight 2, after which the reach grows.
        // From a reach of 3000 with treads of 300, 6 steps leave a landing of 1500; 8 steps would
        // leave 900, so with a second flight of 1200 it stays 1200.
        const double kept = a * (S(1) - 1) + Size(1);
        S(1) = n;
        Size(1) = kept <= w2 + a * (n - 1) ? w2 : kept - a * (n - 1);
    } else if (symmetric) {
        if (d < 2 * w2) return tooMany;
        S(1) = S(3) = n;
        S(4) = S(2);
        widths_[2] = widths_[0];
        widths_[3] = widths_[1];
        Size(1) = Size(2) = Size(3) = d / 2;
    } else {
        if (d < w2 + w4) return tooMany;
        S(1) = n;
        // Half of what is left beyond the two crossing flights. The other two landings lie on the
        // side of flight 3 and keep their size.
        Size(1) = w2 + (d - w2 - w4) / 2;
    }
    return std::nullopt;
}

// The same along the stairwell's length. With three or four flights not kept symmetric, the spare
// length is halved and added to the widths of flights 1 and 3, so both landings exceed their
// flights by the same amount.
StairRefusal RectCornerStairParams::TakeSecondSteps(int n) {
    const double a = stepWidth_;
    const bool symmetric = IsSymmetric();
    const double w1 = Wd(1), w3 = Wd(3);
    const StairRefusal tooMany = kStepsTooMany[1];
    const double d = length_ - a * (n - 1);
    if (flights_ == 2) {
        if (d < w1) return tooMany;
        S(2) = n;
        Len(1) = d;
    } else if (!symmetric) {
        if (d < w1 + w3) return tooMany;
        S(2) = n;
        Len(1) = w1 + (d - w1 - w3) / 2;
        Len(2) = w3 + (d - w1 - w3) / 2;
    } else {
        if (d < 2 * w1) return tooMany;
        S(2) = S(4) = n;
        Len(1) = Len(2) = Len(3) = d / 2;
    }
    return std::nullopt;
}

// With four flights, flight 3 lies between two landings that share the spare width; otherwise its
// far end is free, and the landing gives way first, as for flight 1 in TakeFirstSteps.
StairRefusal RectCornerStairParams::TakeThirdSteps(int n) {
    const double a = stepWidth_;
    const double w2 = Wd(2), w4 = Wd(4);
    const StairRefusal tooMany = kStepsTooMany[2];
    if (flights_ != 4) {
        const double kept = a * (S(3) - 1) + Size(2);
        S(3) = n;
        Size(2) = kept <= w2 + a * (n - 1) ? w2 : kept - a * (n - 1);
    } else {
        const double r = width_ - a * (n - 1) - w2 - w4;
        if (r < 0) return tooMany;
        S(3) = n;
        Size(2) = w2 + r / 2;
        Size(3) = w4 + r / 2;
    }
    return std::nullopt;
}

// Flight 4 ends on flights 1 and 3, and half of the spare length goes to either end. The end at
// flight 1 follows from the rest, so one landing is stored.
StairRefusal RectCornerStairParams::TakeFourthSteps(int n) {
    const double a = stepWidth_;
    const double w1 = Wd(1), w3 = Wd(3);
    const StairRefusal tooMany = kStepsTooMany[3];
    const double r = length_ - w1 - w3 - a * (n - 1);
    if (r < 0) return tooMany;
    S(4) = n;
    Len(3) = w3 + r / 2;
    return std::nullopt;
}

StairRefusal RectCornerStairParams::TakeWidth(int flight, double v) {
    return flight == 1   ? TakeFirstWidth(v)
           : flight == 2 ? TakeSecondWidth(v)
           : flight == 3 ? TakeThirdWidth(v)
                         : TakeFourthWidth(v);
}

// Takes steps from flight 2 when the wider landings no longer fit beside it. With a length of
// 6000, treads of 300 and 11 steps, 3000 is left; two widths of 1600 need 3200, so 9 treads
// remain, 10 steps, and the landings become 1650.
StairRefusal RectCornerStairParams::TakeFirstWidth(double v) {
    const double a = stepWidth_;
    const bool symmetric = IsSymmetric();
    const double w3 = Wd(3);
    const StairRefusal wrong = L"一跑梯段宽不正确";
    if (v < KyvGeLib::_DIST_SNAP || (flights_ >= 3 && v > length_)) return wrong;
    if (flights_ == 2 || symmetric) {
        const double taken = flights_ == 2 ? v : 2 * v;
        const double part = flights_ == 2 ? 1 : 0.5;
        // At least one tread of flight 2 must remain between the landings.
        if (taken >= length_ - a) return wrong;
        double room = length_ - a * (S(2) - 1);
        if (taken > room) {
            const int k = Trunc((length_ - taken) / a);
            if (k <= 0) return wrong;
            SetStepsOf({2, 4}, k + 1);
            room = length_ - a * k;
        }
        widths_[0] = widths_[2] = v;
        Len(1) = Len(2) = Len(3) = room * part;
    } else {
        if (v >= length_ - a - w3) return wrong;
        double room = length_ - a * (S(2) - 1);
        if (v > room - w3) {
            const int k = Trunc((length_ - v - w3) / a);
            if (k < 1) return wrong;
            S(2) = k + 1;
            room = length_ - a * k;
        }
        // Flight 4 takes the count of flight 2 here even if the flights are not symmetric; that is
        // why landings 2 and 3 can share one length below.
        S(4) = S(2);
        widths_[0] = v;
        const double e = (room - v - w3) / 2;
        Len(1) = v + e;
        Len(2) = Len(3) = w3 + e;
    }
    return std::nullopt;
}

// Measured across the stairwell's width, where flights 1 and 3 give up steps for a wider flight 2.
// Two flights have one landing on that side, a symmetric four have two, hence the factors below.
StairRefusal RectCornerStairParams::TakeSecondWidth(double v) {
    const double a = stepWidth_;
    const bool symmetric = IsSymmetric();
    const double w4 = Wd(4);
    if (v < KyvGeLib::_DIST_SNAP || v > width_) return L"二跑宽度不正确";
    const StairRefusal wrong = L"二跑梯段宽不正确";
    if (flights_ == 2 || symmetric) {
        // The flight lies across the stairwell's width: it is measured against W.
        const double taken = flights_ == 4 ? 2 * v : v;
        const double part = flights_ == 4 ? 0.5 : 1;
        if (taken >= width_ - a) return wrong;
        double room = width_ - a * (S(1) - 1);
        if (taken > room) {
            const int k = Trunc((width_ - taken) / a);
            if (k < 1) return wrong;
            SetStepsOf({1, 3}, k + 1);
            room = width_ - a * k;
        }
        widths_[1] = widths_[3] = v;
        Size(1) = Size(2) = Size(3) = room * part;
    } else if (flights_ == 3) {
        // The reaches of flights 1 and 3 with their landings stay fixed, and a flight loses steps
        // until its landing holds the new width. A reach of 3000 with treads of 300 and a width of
        // 1400 leaves 5 treads, so 6 steps and a landing of 1500.
        const double p1 = a * (S(1) - 1) + Size(1);
        const double p3 = a * (S(3) - 1) + Size(2);
        if (v > p1 - a || v > p3 - a) return wrong;
        if (v > Size(1) && v > Size(2)) {
            const int k1 = Trunc((p1 - v) / a);
            const int k3 = Trunc((p3 - v) / a);
            if (k1 <= 0 || k3 <= 0) return wrong;
            S(1) = k1 + 1;
            S(3) = k3 + 1;
            Size(1) = p1 - a * k1;
            Size(2) = p3 - a * k3;
        } else if (v > Size(2)) {
            S(3) = Trunc((p3 - v) / a) + 1;
            Size(2) = p3 - a * (S(3) - 1);
        } else if (v > Size(1)) {
            S(1) = Trunc((p1 - v) / a) + 1;
            Size(1) = p1 - a * (S(1) - 1);
        }
        widths_[1] = widths_[3] = v;
    } else {
        // What flight 4 leaves of the width, to be shared by flight 2 and the treads of flight 1
        // or 3.
        const double q = width_ - w4;
        if (v > q - a) return wrong;
        const double beside1 = q - a * (S(1) - 1);
        if (v > beside1 && v > Size(1) + Size(2) - w4) {
            const int k = Trunc((q - v) / a);
            if (k < 1) return wrong;
            SetStepsOf({1, 3}, k + 1);
            const double r = (q - a * k - v) / 2;
            Size(1) = Size(2) = v + r;
            Size(3) = w4 + r;
        } else if (v > beside1 || v > Size(2)) {
            if (v > beside1)
                S(1) = Trunc((q - v) / a) + 1;
            else
                S(3) = Trunc((q - v) / a) + 1;
            Size(1) = v + (q - a * (S(1) - 1) - v) / 2;
            const double r = (q - a * (S(3) - 1) - v) / 2;
            Size(2) = v + r;
            Size(3) = w4 + r;
        }
        widths_[1] = v;
    }
    return std::nullopt;
}

// Counts the treads that fit between flights 1 and 3 once, then shortens the flights along the
// length that have more. With three flights the counts of 2 and 4 are set together; with four they
// are tested apart, since they may differ.
StairRefusal RectCornerStairParams::TakeThirdWidth(double v) {
    const double a = stepWidth_;
    const double w1 = Wd(1);
    const StairRefusal wrong = L"三跑梯段宽不正确";
    if (v < KyvGeLib::_DIST_SNAP || v > length_ - w1 - a) return wrong;
    const int k = Trunc((length_ - w1 - v) / a);
    if (flights_ == 3) {
        double room = length_ - w1 - a * (S(2) - 1);
        if (v > room) {
            if (k < 1) return wrong;
            SetStepsOf({2, 4}, k + 1);
            room = length_ - w1 - a * k;
        }
        widths_[2] = v;
        const double e = (room - v) / 2;
        Len(1) = w1 + e;
        Len(2) = Len(3) = v + e;
    } else {
        const bool beyond2 = v > length_ - w1 - a * (S(2) - 1);
        const bool beyond4 = v > length_ - w1 - a * (S(4) - 1);
        // Refuses before either count is written, so that flight 2 is not shortened for a width
        // that is then turned down.
        if ((beyond2 || beyond4) && k < 1) return wrong;
        if (beyond2) S(2) = k + 1;
        if (beyond4) S(4) = k + 1;
        widths_[2] = v;
        // Uses the count as just corrected, so the landings and the flight add up to the
        // stairwell's length.
        const double e2 = (length_ - w1 - v - a * (S(2) - 1)) / 2;
        Len(1) = w1 + e2;
        Len(2) = v + e2;
        Len(3) = v + (length_ - w1 - v - a * (S(4) - 1)) / 2;
    }
    return std::nullopt;
}

// The counterpart of TakeThirdWidth across the width: flights 1 and 3 are shortened one by one,
// and their spare width is halved between the ends at flight 2 and at flight 4.
StairRefusal RectCornerStairParams::TakeFourthWidth(double v) {
    const double a = stepWidth_;
    const double w2 = Wd(2);
    if (v < KyvGeLib::_DIST_SNAP) return L"四跑梯段宽不正确";
    const StairRefusal wrong = L"四跑梯段宽度不正确";
    if (v > width_ - w2 - a) return wrong;
    const int k = Trunc((width_ - w2 - v) / a);
    const bool beyond1 = v > width_ - w2 - a * (S(1) - 1);
    const bool beyond3 = v > width_ - w2 - a * (S(3) - 1);
    if ((beyond1 || beyond3) && k < 1) return wrong;
    if (beyond1) S(1) = k + 1;
    if (beyond3) S(3) = k + 1;
    widths_[3] = v;
    Size(1) = w2 + (width_ - w2 - v - a * (S(1) - 1)) / 2;
    const double r3 = (width_ - w2 - v - a * (S(3) - 1)) / 2;
    Size(2) = w2 + r3;
    Size(3) = v + r3;
    return std::nullopt;
}

// Fits flight 2 into the new length, taking steps away if the landings would not hold the flights.
// At 5000, with 11 steps of 300 and two widths of 1200, 2000 is left for 2400; 8 treads remain, 9
// steps, and the landings become 1300.
StairRefusal RectCornerStairParams::TakeStairwellLength(double v) {
    const double a = stepWidth_;
    const bool symmetric = IsSymmetric();
    const double w1 = Wd(1), w3 = Wd(3);
    const StairRefusal wrong = L"梯间总长不正确";
    if (!(v >= LeastStairwell()) || !IsWithinBound(v)) return wrong;
    // A refusal leaves the landings of three or four flights as long as the first flight is wide.
    if (flights_ >= 3) Len(1) = Len(2) = Len(3) = w1;
    const double taken = flights_ == 2 ? w1 : symmetric ? 2 * w1 : w1 + w3;
    double room = v - a * (S(2) - 1);
    if (room <= taken) {
        const int k = Trunc((v - taken) / a);
        if (v <= taken || k <= 0) return wrong;
        SetStepsOf({2, 4}, k + 1);
        room = v - a * k;
    }
    length_ = v;
    if (flights_ == 2) {
        Len(1) = room;
        Len(2) = Len(3) = w3;
    } else if (symmetric) {
        Len(1) = Len(2) = Len(3) = room / 2;
    } else {
        const double e = (room - w1 - w3) / 2;
        Len(1) = w1 + e;
        Len(2) = Len(3) = w3 + e;
    }
    return std::nullopt;
}

// Three flights that are not symmetric just store the width, as their flights 1 and 3 have reaches
// of their own. Otherwise both flights are fitted to it and the landings share the rest.
StairRefusal RectCornerStairParams::TakeStairwellWidth(double v) {
    const double a = stepWidth_;
    const bool symmetric = IsSymmetric();
    const double w2 = Wd(2), w4 = Wd(4);
    const StairRefusal wrong = L"梯间总宽不正确";
    if (!(v >= LeastStairwell()) || !IsWithinBound(v)) return wrong;
    if (flights_ == 3 && !symmetric) {
        width_ = v;
        return std::nullopt;
    }
    if (flights_ == 4 && !symmetric) {
        // Both flights take the smaller count, 9 and 7 becoming 7 and 7, so that one remainder
        // serves the landings on either side.
        const int m = std::min(S(1), S(3));
        if (v > w2 + w4 + a * (m - 1)) {
            SetStepsOf({1, 3}, m);
        } else {
            const int k = Trunc((v - w2 - w4) / a);
            if (v <= w2 + w4 || k <= 0) return wrong;
            SetStepsOf({1, 3}, k + 1);
        }
        const double e = (v - a * (S(1) - 1) - w2 - w4) / 2;
        Size(1) = Size(2) = w2 + e;
        Size(3) = w4 + e;
    } else {
        const double taken = flights_ == 4 ? 2 * w2 : w2;
        const double part = flights_ == 4 ? 0.5 : 1;
        double room = v - a * (S(1) - 1);
        if (room <= taken) {
            const int k = Trunc((v - taken) / a);
            if (v <= taken || k <= 0) return wrong;
            SetStepsOf({1, 3}, k + 1);
            room = v - a * k;
        }
        Size(1) = Size(2) = room * part;
        if (flights_ == 4) Size(3) = room * part;
    }
    width_ = v;
    return std::nullopt;
}

// The leading :: is needed, as the member hides the free function of the same name and would
// otherwise be the one looked up.
StairRefusal RectCornerStairParams::TakeStepWidth(double width) {
    return ::TakeStepWidth(stepWidth_, width, L"踏步宽度不正确");
}

StairRefusal RectCornerStairParams::TakeSectionStep(int step) {
    return ::TakeSectionStep(sectionStep_, step, kMostStairSteps, L"剖切步数不正确");
}

// A negative distance puts the handrail outside its flight, by up to one and a half of its widths:
// a rail of 60 may go to -90.
StairRefusal RectCornerStairParams::TakeRailToSide(double distance) {
    if (!(distance >= -kRailOutside * railWidth_) || !IsWithinBound(distance)) return L"扶手距边距离不正确";
    railToSide_ = distance;
    return std::nullopt;
}

StairRefusal RectCornerStairParams::TakeRailExtensionUp(std::optional<double> extension) {
    const int treads = flights_ == 3 ? S(1) : S(2) - 1;
    return StoreRailExtension(railUp_, extension, -0.5 * stepWidth_ * treads, L"上端扶手伸出距离不正确");
}

// A negative extension draws the rail back, by at most half the run of flight 1: 11 steps of 300
// allow -1500. The stored value changes after the check has passed.
StairRefusal RectCornerStairParams::TakeRailExtension(std::optional<double> extension) {
    if (StairRefusal refusal =
            RailExtensionRefusal(extension, -0.5 * stepWidth_ * (S(1) - 1), L"下端扶手伸出距离不正确"))
        return refusal;
    railDown_ = *extension;
    return std::nullopt;
}

// Recomputes the landings from the step counts, flight widths left aside, and refuses nothing. The
// difference is spread evenly, so unequal landings stay unequal by the same amount: 1200 and 1400
// in a free length of 3000 become 1400 and 1600. It may be negative and shrink them.
void RectCornerStairParams::FitLandings() {
    const double a = stepWidth_;
    const bool symmetric = IsSymmetric();
    const double length = length_ - a * (S(2) - 1);
    if (flights_ == 2) {
        Len(1) = Len(2) = length;
        Size(1) = Size(2) = width_ - a * (S(1) - 1);
        return;
    }
    const double e = (length - Len(1) - Len(2)) / 2;
    Len(1) += e;
    Len(2) += e;
    if (flights_ == 3 && symmetric) Size(1) = Size(2) = width_ - a * (S(1) - 1);
    if (flights_ == 4) {
        // Measured on the side of flight 3 but applied to landing 1 as well; a symmetric stair
        // then copies landing 1 over landing 2.
        const double f = (width_ - a * (S(3) - 1) - Size(2) - Size(3)) / 2;
        Size(1) += f;
        Size(2) += f;
        Size(3) += f;
        if (symmetric) {
            Len(3) = Len(2);
            Size(2) = Size(1);
        }
    }
}
