// The values of the two stairs whose flights lie side by side in one stairwell and climb in opposite directions, and
// the rules that tie them together: the scissor stair (TDbCrossStair), each of whose flights climbs the whole storey,
// and the crossing stair (TDbScissorsStair), whose two flights share the storey's risers. Lengths are in drawing
// units; `unit` is the drawing units of a millimetre, for the bounds that are fixed in millimetres.
#pragma once

#include "package/entities/stairs/stair_rules.h"

// A stairwell with two flights of one width side by side and the well that they leave between them.
class SideBySideFlights {
public:
    SideBySideFlights(double stairwell, double width, double unit)
        : stairwell_(stairwell), width_(width), unit_(unit) {}

    double Stairwell() const { return stairwell_; }
    double Width() const { return width_; }
    double Well() const { return stairwell_ - 2 * width_; }
    // The narrowest stairwell taken: two of the narrowest flights.
    double LeastStairwell() const { return ::LeastStairwell(2, unit_); }
    // A handrail stays within half its flight, and outside it no further than the middle of the well.
    bool HoldsRailAt(double railToSide) const { return -2 * railToSide <= Well() && 2 * railToSide <= width_; }
    // Stores a distance that HoldsRailAt takes in `field`, as both stairs say it.
    StairRefusal TakeRailToSide(double& field, double distance) const;

    // A narrower stairwell halves flights that no longer fit; `narrow` is what a person reads of one too narrow.
    StairRefusal TakeStairwell(double width, const wchar_t* narrow);
    // A flight fits twice; `bad` is what a person reads of one that does not, or of none.
    StairRefusal TakeWidth(double width, const wchar_t* bad);

private:
    double stairwell_;
    double width_;
    double unit_;
};

// 剪刀楼梯: the risers of each flight, which climbs the whole storey, and the sizes of the flights and handrails.
class CrossStairParams : public StairRails {
public:
    explicit CrossStairParams(double unit = 1);

    double Height() const { return height_; }
    int Steps() const { return steps_; }
    double StepHeight() const { return height_ / steps_; }
    const SideBySideFlights& Flights() const { return flights_; }
    double StepWidth() const { return stepWidth_; }
    // The run of a flight on plan: a tread fewer than its risers, or as many for a ramp.
    double FlightLength() const { return stepWidth_ * (ramp_ ? steps_ : steps_ - 1); }
    bool IsRamp() const { return ramp_; }
    double RailExtension() const { return railExtension_; }
    int SectionStep() const { return sectionStep_; }

    // As a stair or a file gives them, unchecked.
    void SetRise(double height, int steps) { height_ = height, steps_ = steps; }
    void SetFlights(double stairwell, double width) { flights_ = SideBySideFlights(stairwell, width, unit_); }
    void SetStepWidth(double width) { stepWidth_ = width; }
    void SetRamp(bool ramp) { ramp_ = ramp; }
    void SetRail(double height, double width, double toSide, double extension) {
        railHeight_ = height, railWidth_ = width, railToSide_ = toSide, railExtension_ = extension;
    }
    void SetSectionStep(int step) { sectionStep_ = step; }

    // A new height keeps the step height about as it was; the plan cut stays on the stair.
    StairRefusal TakeHeight(double height);
    // The risers that the height holds at about this step height.
    StairRefusal TakeStepHeight(double stepHeight);
    // A new count puts the plan cut in the middle of the flight.
    StairRefusal TakeSteps(int steps);
    StairRefusal TakeSectionStep(double step);
    StairRefusal TakeStairwell(double width) { return flights_.TakeStairwell(width, L"梯间宽不正确！"); }
    StairRefusal TakeWidth(double width) { return flights_.TakeWidth(width, L"梯段宽不正确！"); }
    StairRefusal TakeStepWidth(double width);
    // A handrail is no wider than half its flight.
    StairRefusal TakeRailWidth(double width) { return TakeRailWidthUpTo(width, flights_.Width() * 0.5); }
    StairRefusal TakeRailToSide(double distance);
    // A handrail stops short of the flight's end by half its run at most.
    StairRefusal TakeRailExtension(std::optional<double> extension);

private:
    double unit_ = 1;
    double height_ = 3000;
    int steps_ = 20;
    SideBySideFlights flights_;
    double stepWidth_ = 270;
    bool ramp_ = false;
    double railExtension_ = 0;
    int sectionStep_ = 10;
};

// 交叉楼梯: the risers of the two flights, whose total the storey's height is divided by, and the sizes of the
// flights, the landing and the handrails. A total is split with the longer half second; each flight keeps at least
// two risers and at most a byte's worth.
class ScissorsStairParams : public StairRails {
public:
    explicit ScissorsStairParams(double unit = 1);

    double Height() const { return height_; }
    int First() const { return first_; }
    int Second() const { return second_; }
    int Total() const { return first_ + second_; }
    double StepHeight() const { return height_ / Total(); }
    const SideBySideFlights& Flights() const { return flights_; }
    double StepWidth() const { return stepWidth_; }
    double Landing() const { return landing_; }
    double RailExtension() const { return railExtension_; }
    double RailExtensionAtTurn() const { return railExtensionAtTurn_; }
    int SectionStep() const { return sectionStep_; }

    // As a stair or a file gives them, unchecked.
    void SetRise(double height, int first, int second) { height_ = height, first_ = first, second_ = second; }
    void SetFlights(double stairwell, double width) { flights_ = SideBySideFlights(stairwell, width, unit_); }
    void SetStepWidth(double width) { stepWidth_ = width; }
    void SetLanding(double width) { landing_ = width; }
    void SetRail(double height, double width, double toSide, double extension, double atTurn) {
        railHeight_ = height, railWidth_ = width, railToSide_ = toSide, railExtension_ = extension,
        railExtensionAtTurn_ = atTurn;
    }
    void SetSectionStep(int step) { sectionStep_ = step; }

    // A new height keeps the step height about as it was.
    StairRefusal TakeHeight(double height);
    StairRefusal TakeStepHeight(double stepHeight);
    // A new total is split anew; a plan cut beyond it moves to the middle of the stair.
    StairRefusal TakeTotal(int total);
    // The flight's risers, 0 the first and 1 the second; the other flight takes the rest of the total.
    StairRefusal TakeFlight(int flight, int steps);
    StairRefusal TakeSectionStep(int step);
    StairRefusal TakeStairwell(double width) { return flights_.TakeStairwell(width, L"梯间宽度不正确！"); }
    StairRefusal TakeWidth(double width) { return flights_.TakeWidth(width, L"梯段宽度不正确!"); }
    StairRefusal TakeStepWidth(double width);
    StairRefusal TakeLanding(double width);
    StairRefusal TakeRailToSide(double distance);
    // Both handrail extensions stop short by half the longer flight's run at most.
    StairRefusal TakeRailExtension(std::optional<double> extension);
    StairRefusal TakeRailExtensionAtTurn(std::optional<double> extension);

private:
    static bool Splits(int total) { return total - total / 2 <= kMostFlightSteps; }
    StairRefusal TakeRisers(int total);
    double LeastRailExtension() const;

    double unit_ = 1;
    double height_ = 3000;
    int first_ = 10;
    int second_ = 10;
    SideBySideFlights flights_;
    double stepWidth_ = 270;
    double landing_ = 1200;
    double railExtension_ = 60;
    double railExtensionAtTurn_ = 60;
    int sectionStep_ = 5;
};
