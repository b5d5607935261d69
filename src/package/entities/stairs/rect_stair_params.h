// The values of the double-flight stair and the rules that tie them together: two parallel flights in a stairwell,
// the well between them, the risers of each flight, whose sum is the stair's total (never stored beside them), the
// tread, the landing at the far end, the handrails and the plan cut. Lengths are in drawing units; `unit` is the
// drawing units of a millimetre, for the bounds fixed in millimetres.
#pragma once

#include <utility>

#include "package/entities/stairs/stair_rules.h"

class RectStairParams : public StairRails {
public:
    explicit RectStairParams(double unit = 1);

    double Stairwell() const { return stairwell_; }
    double FlightWidth() const { return flight_; }
    // What the flights leave of the stairwell; nothing once they fill it.
    double Well() const { return std::max(stairwell_ - 2 * flight_, 0.0); }
    const TwoFlightRise& Rise() const { return rise_; }
    int Total() const { return rise_.Total(); }
    double StepHeight() const { return rise_.StepHeight(); }
    double StepWidth() const { return stepWidth_; }
    bool IsRamp() const { return ramp_; }
    // The first flight's run on plan: a tread fewer than its risers, or as many for a ramp.
    double FlightLength() const { return stepWidth_ * (ramp_ ? rise_.First() : rise_.First() - 1); }
    double Landing() const { return landing_; }
    // Between storeys, and at the turn on the landing.
    double RailExtension() const { return railExtension_; }
    double RailExtensionAtTurn() const { return railExtensionAtTurn_; }
    int SectionStep() const { return sectionStep_; }
    double SectionHeight() const { return sectionHeight_; }
    // The narrowest stairwell taken: two of the narrowest flights.
    double LeastStairwell() const { return ::LeastStairwell(2, unit_); }

    // As a stair or a file gives them, unchecked.
    void SetStairwell(double stairwell, double flight) { stairwell_ = stairwell, flight_ = flight; }
    void SetRise(const TwoFlightRise& rise) { rise_ = rise; }
    void SetStepWidth(double width) { stepWidth_ = width; }
    void SetRamp(bool ramp) { ramp_ = ramp; }
    void SetLanding(double depth) { landing_ = depth; }
    // With the evacuation radius drawn, a landing is never shallower than half the stairwell.
    void SetEvacuation(bool on) { evacuation_ = on; }
    void SetRail(double height, double width, double toSide, double extension, double atTurn) {
        railHeight_ = height, railWidth_ = width, railToSide_ = toSide, railExtension_ = extension,
        railExtensionAtTurn_ = atTurn;
    }
    void SetSection(int step, double height) { sectionStep_ = step, sectionHeight_ = height; }

    // With free alignment, the depths of the landing at the ends of the first and the second flight: a depth at one
    // end larger than the landing's own is kept for that end alone; the other end takes the landing's.
    static std::pair<double, double> FreeLandings(double landing, double first, double second);

    // A flight fits twice into the stairwell; a well gives the flights what it leaves of it; a narrower stairwell
    // halves flights that no longer fit. A typed well, landing or handrail distance that is no number is refused.
    StairRefusal TakeFlightWidth(double width);
    StairRefusal TakeWell(std::optional<double> width);
    StairRefusal TakeStairwell(double width);
    // As asked on the command line while the stair follows the pointer (`inDialog` false) or from the dialog of a
    // stair being edited: the same rules, in the words of each.
    StairRefusal PickStairwell(double width, bool inDialog) const;
    StairRefusal PickFlightWidth(double width, bool inDialog) const;
    // A new height keeps the step height about as it was; each splits the total anew.
    StairRefusal TakeHeight(double height);
    StairRefusal TakeStepHeight(double stepHeight);
    StairRefusal TakeTotal(int total);
    // The flight's risers, 0 the first and 1 the second; the other flight takes the rest of the total.
    StairRefusal TakeFlight(int flight, int steps);
    StairRefusal TakeStepWidth(double width);
    // A ramp's run: its tread is the run over the first flight's risers.
    StairRefusal TakeRampLength(double length);
    StairRefusal TakeLanding(std::optional<double> depth);
    // A handrail stays within half its flight, and in the well no further than its middle.
    StairRefusal TakeRailToSide(std::optional<double> distance);
    // Both stop short by half the longer flight's run at most.
    StairRefusal TakeRailExtension(std::optional<double> extension);
    StairRefusal TakeRailExtensionAtTurn(std::optional<double> extension);
    // A cut between half the first riser and half the last, kept in whole millimetres; the step follows.
    StairRefusal TakeSectionHeight(double height);
    // A cut on a riser of the stair; its height is the riser's middle.
    StairRefusal TakeSectionStep(int step);
    // The cut step that a refused one shows: the kept one, or the middle of the stair when that lies off it.
    int ShownSectionStep() const;

private:
    double LeastRailExtension() const;
    TwoFlightWidths Widths() const { return {stairwell_, flight_, LeastStairwell()}; }
    void Keep(const TwoFlightWidths& widths) { stairwell_ = widths.Stairwell(), flight_ = widths.Flight(); }

    double unit_;
    double stairwell_ = 2560;
    double flight_ = 1230;
    TwoFlightRise rise_{3000, 10, 10};
    double stepWidth_ = 270;
    bool ramp_ = false;
    double landing_ = 1200;
    bool evacuation_ = false;
    double railExtension_ = 60;
    double railExtensionAtTurn_ = 60;
    int sectionStep_ = 5;
    double sectionHeight_ = 500;
};
