// The values of the stairs that split into two (TDbParallelStair, TDbCornerStair, TDbDoubleMulStair) and the rules
// that tie them together. Each holds the risers of its flights, whose sum is the stair's total, never stored beside
// them. Lengths are in drawing units; `unit` is the drawing units of a millimetre, for the bounds fixed in millimetres.
#pragma once

#include <utility>

#include "package/entities/stairs/stair_rules.h"

// The flights of a split stair: the two side flights (counted once), the middle flight, and the three-run stair's
// second runs across the far end.
enum class SplitFlight { kSide, kMiddle, kSecond };

// What the three kinds share: the height, the risers of each flight, the widths of the side and middle flights, the
// tread, the handrails and the plan cut. A total is split with the flights before the last taking the equal share and
// the last one the rest; each flight keeps at least two risers and at most a byte's worth.
class SplitStairParams : public StairRails {
public:
    // With the texts of the two-flight kinds.
    explicit SplitStairParams(int flights, double unit = 1);

    double Height() const { return height_; }
    int Steps(SplitFlight flight) const;
    int Total() const { return side_ + middle_ + (flights_ == 3 ? second_ : 0); }
    double StepHeight() const { return height_ / Total(); }
    // The fewest risers that leave every flight two.
    int LeastTotal() const { return kLeastStairSteps * flights_; }
    double SideWidth() const { return sideWidth_; }
    double MiddleWidth() const { return middleWidth_; }
    double StepWidth() const { return stepWidth_; }
    // The two handrail extensions, whose flights each kind names.
    double RailExtension() const { return railExtension_; }
    double RailExtensionMid() const { return railExtensionMid_; }
    int SectionStep() const { return sectionStep_; }

    // As a stair or a file gives them, unchecked. The three-run stair's second runs are the third count.
    void SetRise(double height, int side, int middle, int second = 0) {
        height_ = height, side_ = side, middle_ = middle, second_ = second;
    }
    void SetWidths(double side, double middle) { sideWidth_ = side, middleWidth_ = middle; }
    void SetStepWidth(double width) { stepWidth_ = width; }
    void SetRail(double height, double width, double toSide, double extension, double extensionMid) {
        railHeight_ = height, railWidth_ = width, railToSide_ = toSide, railExtension_ = extension,
        railExtensionMid_ = extensionMid;
    }
    void SetSectionStep(int step) { sectionStep_ = step; }

    // A new height keeps the step height about as it was; `refusal` is what the kind says of one it does not take.
    // A new total of any of the three is split anew, and a plan cut beyond it moves to the middle of the stair.
    StairRefusal TakeHeight(double height, const wchar_t* refusal);
    // The risers that the height holds at about this step height.
    StairRefusal TakeStepHeight(double stepHeight);
    StairRefusal TakeTotal(int total);
    // A flight's risers within the total: of two flights the other takes the rest; of three, a side or middle flight
    // leaves the second runs their share unless that would leave the other under two, and the second runs leave the
    // rest to the side and middle flights equally.
    StairRefusal TakeFlight(SplitFlight flight, int steps);

protected:
    SplitStairParams(int flights, const StairRuleTexts& texts, double unit);
    void Split(int total);
    // A handrail that stands out beyond its flight by a width and a half of itself at most.
    StairRefusal TakeRailOutside(double distance, const wchar_t* refusal);
    // How far a handrail of a flight of `steps` risers may stop short of its end: half the flight's run.
    double LeastRailExtension(int steps) const { return -0.5 * stepWidth_ * (steps - 1); }
    StairRefusal TakeTwoRuns(SplitFlight flight, int steps);
    StairRefusal TakeThreeRuns(SplitFlight flight, int steps);

    double unit_;
    int flights_;
    double height_ = 3000;
    int side_ = 10;
    int middle_ = 10;
    int second_ = 0;
    double sideWidth_ = 1200;
    double middleWidth_ = 2400;
    double stepWidth_ = 270;
    double railExtension_ = 60;
    double railExtensionMid_ = 60;
    int sectionStep_ = 5;
};

// 双分平行楼梯: the three flights side by side in one stairwell, the side flights against its walls, and the
// landing across the far end. The extensions are of the handrails between storeys and at the turn.
class ParallelStairParams : public SplitStairParams {
public:
    explicit ParallelStairParams(double unit = 1);

    double Stairwell() const { return stairwell_; }
    // The gap between the middle flight and each side flight.
    double Well() const { return (stairwell_ - middleWidth_ - 2 * sideWidth_) * 0.5; }
    double Landing() const { return landing_; }
    // With free alignment, the landing's depths beyond the side flights and beyond the middle flight.
    double LandingSide() const { return landingSide_; }
    double LandingMid() const { return landingMid_; }
    // The narrowest stairwell taken: three of the narrowest flights.
    double LeastStairwell() const;

    void SetStairwell(double width) { stairwell_ = width; }
    void SetLanding(double depth) { landing_ = depth; }
    void SetFreeLandings(double side, double middle) { landingSide_ = side, landingMid_ = middle; }
    // The depths that free alignment gives the runs: a depth beyond one run larger than the landing's own is kept for
    // that run alone; the other takes the landing's.
    std::pair<double, double> FreeLandings() const;

    // A narrower stairwell than the flights gives each side flight a quarter of it and the middle one the rest.
    StairRefusal TakeStairwell(double width);
    // A side or middle flight fits the stairwell; the other narrows to leave it room.
    StairRefusal TakeSideWidth(double width);
    StairRefusal TakeMiddleWidth(double width);
    // As picked on the command line: a flight that fills its share of the stairwell is refused too.
    StairRefusal PickStairwell(double width);
    StairRefusal PickSideWidth(double width);
    StairRefusal PickMiddleWidth(double width);
    StairRefusal TakeSectionStep(int step);
    StairRefusal TakeStepWidth(double width);
    StairRefusal TakeLanding(double depth);
    // A handrail stays within half of either flight, and in the well no further than its middle.
    StairRefusal TakeRailToSide(double distance);
    // Both stop short by half the longer run at most.
    StairRefusal TakeRailExtension(std::optional<double> extension);
    StairRefusal TakeRailExtensionMid(std::optional<double> extension);

private:
    void Narrow(double stairwell);
    double LeastRailExtension() const;

    double stairwell_ = 5000;
    double landing_ = 1200;
    double landingSide_ = 1200;
    double landingMid_ = 1200;
};

// 双分转角楼梯: the middle flight up to a landing from which the side flights turn off. The landing is as long as
// the middle flight is wide and as deep as a side flight is. The extensions are of the side flights' handrails and
// of the middle flight's.
class CornerSplitStairParams : public SplitStairParams {
public:
    explicit CornerSplitStairParams(double unit = 1);

    double LandingWidth() const { return landingWidth_; }
    double LandingLength() const { return landingLength_; }
    void SetLanding(double width, double length) { landingWidth_ = width, landingLength_ = length; }

    // A flight as wide as the landing or wider makes the landing just larger.
    StairRefusal TakeSideWidth(double width);
    StairRefusal TakeMiddleWidth(double width);
    // As picked on the command line: a wider flight makes the landing as large.
    void PickSideWidth(double width);
    void PickMiddleWidth(double width);
    // A landing as deep as the side flights is taken and changes nothing.
    StairRefusal TakeLandingWidth(double width);
    StairRefusal TakeLandingLength(double length);
    StairRefusal TakeSectionStep(int step);
    StairRefusal TakeStepWidth(double width);
    // A handrail stands out beyond its flight by a width and a half of itself at most.
    StairRefusal TakeRailToSide(double distance);
    // Each stops short by half its own flight's run at most.
    StairRefusal TakeRailExtension(std::optional<double> extension);
    StairRefusal TakeRailExtensionMid(std::optional<double> extension);

private:
    double landingWidth_ = 1300;
    double landingLength_ = 2500;
};

// 双分三跑楼梯: side flights along the walls to landings in the far corners, second runs across the far end to the
// middle landing, and the middle flight. Each landing is as large as the flights that meet on it. The extensions are
// of the middle flight's handrails and of the side flights'.
class DoubleMulStairParams : public SplitStairParams {
public:
    explicit DoubleMulStairParams(double unit = 1);

    double SecondWidth() const { return secondWidth_; }
    double SideLandingLength() const { return sideLandingLength_; }
    double SideLandingWidth() const { return sideLandingWidth_; }
    double MidLandingLength() const { return midLandingLength_; }
    double MidLandingWidth() const { return midLandingWidth_; }
    void SetSecondWidth(double width) { secondWidth_ = width; }
    void SetLandings(double sideLength, double sideWidth, double midLength, double midWidth) {
        sideLandingLength_ = sideLength, sideLandingWidth_ = sideWidth, midLandingLength_ = midLength,
        midLandingWidth_ = midWidth;
    }

    // A flight wider than a landing that it meets makes the landing just larger.
    StairRefusal TakeSideWidth(double width);
    StairRefusal TakeMiddleWidth(double width);
    StairRefusal TakeSecondWidth(double width);
    // As picked on the command line: a wider flight makes the landings as large.
    void PickWidth(SplitFlight flight, double width);
    StairRefusal TakeSideLandingWidth(double width);
    StairRefusal TakeSideLandingLength(double length);
    StairRefusal TakeMidLandingWidth(double width);
    StairRefusal TakeMidLandingLength(double length);
    StairRefusal TakeSectionStep(int step);
    StairRefusal TakeStepWidth(double width);
    StairRefusal TakeRailToSide(double distance);
    StairRefusal TakeRailExtension(std::optional<double> extension);
    StairRefusal TakeRailExtensionSide(std::optional<double> extension);

private:
    double secondWidth_ = 1200;
    double sideLandingLength_ = 1200;
    double sideLandingWidth_ = 1400;
    double midLandingLength_ = 1200;
    double midLandingWidth_ = 2700;
};
