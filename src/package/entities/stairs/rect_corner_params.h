// The values of the rectangular corner stair and the rules that tie them together: two to four flights round the
// walls of a rectangular stairwell, each turning the same way onto a landing in a corner. A flight or a stairwell side
// that leaves a landing narrower than the flight it carries shortens the flights beside it; room to spare is shared
// between the landings. Lengths are in drawing units; `unit` is the drawing units of a millimetre.
#pragma once

#include <array>

#include "package/entities/stairs/stair_rules.h"

class RectCornerStairParams : public StairRails {
public:
    explicit RectCornerStairParams(double unit = 1);

    // Flights and landings are counted from 1. Flights 1 and 3 run along the stairwell's width W, 2 and 4 along its
    // length L; a landing's length lies along L and its size along W.
    int Flights() const { return flights_; }
    // Flight 3 repeats flight 1 and flight 4 repeats flight 2: of three or four flights only.
    bool IsSymmetric() const { return flights_ >= 3 && symmetric_; }
    int Steps(int flight) const { return steps_[flight - 1]; }
    double Width(int flight) const { return widths_[flight - 1]; }
    double LandingLength(int landing) const { return lengths_[landing - 1]; }
    double LandingSize(int landing) const { return sizes_[landing - 1]; }
    double StepWidth() const { return stepWidth_; }
    double StairwellLength() const { return length_; }
    double StairwellWidth() const { return width_; }
    double Height() const { return height_; }
    // The risers of the flights in use.
    int Total() const;
    double StepHeight() const { return height_ / Total(); }
    int SectionStep() const { return sectionStep_; }
    // Beyond the upper end of the handrail and beyond its lower end.
    double RailExtensionUp() const { return railUp_; }
    double RailExtension() const { return railDown_; }

    // As a stair or a file gives them, unchecked.
    void SetFlights(int flights, bool symmetric);
    void SetSteps(int flight, int steps) { steps_[flight - 1] = steps; }
    void SetWidth(int flight, double width) { widths_[flight - 1] = width; }
    void SetLanding(int landing, double length, double size) {
        lengths_[landing - 1] = length, sizes_[landing - 1] = size;
    }
    void SetStepWidth(double width) { stepWidth_ = width; }
    void SetStairwell(double length, double width) { length_ = length, width_ = width; }
    void SetHeight(double height) { height_ = height; }
    void SetSectionStep(int step) { sectionStep_ = step; }
    void SetRail(double height, double width, double toSide, double up, double down) {
        railHeight_ = height, railWidth_ = width, railToSide_ = toSide, railUp_ = up, railDown_ = down;
    }
    // Symmetric, the repeated flights take the widths and risers of flights 1 and 2.
    void Repeat();

    // Whether a third flight this wide, picked in the drawing, leaves flight 1 room along the stairwell's length.
    bool FitsThirdFlight(double width) const {
        const double room = length_ - Wd(1) - width;
        return room >= 0 && room <= length_;
    }
    // The most risers that a flight's stretch of the stairwell holds, as its spin offers them.
    int MostSteps(int flight) const;

    // A typed height: the risers at about the step height are shared out. The plan cut stays as it was: only a
    // flight's risers or the number of flights bring it back onto the stair.
    StairRefusal TakeHeight(double height, double stepHeight);
    // A height chosen from a list: ignored, and false, when it is under four risers or leaves a flight under two.
    bool TakeChosenHeight(double height, double stepHeight);
    StairRefusal TakeStepHeight(double stepHeight);
    // A new number of flights: two end symmetry, three or four begin it; the flights take over the risers that the
    // landings dropped or gained.
    void TakeFlights(int flights);
    // A flight's risers as typed: `typed` is the text's number, `steps` its whole part.
    StairRefusal TakeSteps(int flight, double typed, int steps);
    StairRefusal TakeSteps(int flight, int steps) { return TakeSteps(flight, steps, steps); }
    StairRefusal TakeWidth(int flight, double width);
    StairRefusal TakeStairwellLength(double length);
    StairRefusal TakeStairwellWidth(double width);
    StairRefusal TakeStepWidth(double width);
    StairRefusal TakeSectionStep(int step);
    StairRefusal TakeRailToSide(double distance);
    StairRefusal TakeRailExtensionUp(std::optional<double> extension);
    StairRefusal TakeRailExtension(std::optional<double> extension);

    // A plan cut beyond the risers comes down to the middle of the stair.
    void CapSection();
    // The landings fitted to the stairwell as the stair is made: room to spare is shared between them.
    void FitLandings();
    // A landing that carries a flight is at least as long as the flight is wide.
    static double Carrying(double landing, double width);
    // The narrowest stairwell side, in drawing units.
    double LeastStairwell() const;

private:
    int& S(int flight) { return steps_[flight - 1]; }
    double& Len(int landing) { return lengths_[landing - 1]; }
    double& Size(int landing) { return sizes_[landing - 1]; }
    double Wd(int flight) const { return widths_[flight - 1]; }
    void ShareSteps(int total);
    void SetStepsOf(std::initializer_list<int> flights, int steps);
    StairRefusal TakeFirstSteps(int n);
    StairRefusal TakeSecondSteps(int n);
    StairRefusal TakeThirdSteps(int n);
    StairRefusal TakeFourthSteps(int n);
    StairRefusal TakeFirstWidth(double v);
    StairRefusal TakeSecondWidth(double v);
    StairRefusal TakeThirdWidth(double v);
    StairRefusal TakeFourthWidth(double v);

    double unit_;
    int flights_ = 2;
    bool symmetric_ = true;
    std::array<int, 4> steps_{9, 9, 9, 9};
    std::array<double, 4> widths_{1200, 1200, 1200, 1200};
    std::array<double, 3> lengths_{1200, 1200, 1200};
    std::array<double, 3> sizes_{1200, 1200, 1200};
    double stepWidth_ = 270;
    double length_ = 3600;
    double width_ = 3600;
    double height_ = 3000;
    int sectionStep_ = 5;
    double railUp_ = 60;
    double railDown_ = 60;
};
