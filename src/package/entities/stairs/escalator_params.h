// The values of an escalator or a moving walk and what follows from them: the inclined run, laid out in whole steps,
// and the sizes that its dialog shows. Lengths are in drawing units; `unit` is the drawing units of a millimetre.
#pragma once

#include "package/entities/stairs/stair_rules.h"

// The grid of the inclined run, and how much wider a unit is than its steps, in millimetres.
inline constexpr double kEscalatorRunGrid = 300;
inline constexpr double kEscalatorUnitAllowance = 548;

class EscalatorParams {
public:
    explicit EscalatorParams(double unit = 1) : unit_(unit) {
        for (double* length : {&rise_, &walkLength_, &width_, &flatSteps_, &landing_, &gap_})
            *length *= unit;
    }

    double Rise() const { return rise_; }
    double WalkLength() const { return walkLength_; }
    double Width() const { return width_; }
    double FlatSteps() const { return flatSteps_; }
    double Landing() const { return landing_; }
    // Degrees; the stair keeps the whole degrees.
    double Angle() const { return angle_; }
    double Gap() const { return gap_; }
    bool IsRamp() const { return ramp_; }
    bool HasTwoUnits() const { return twoUnits_; }

    // A ramp with no slope is a moving walk: its length is typed, not its rise.
    bool IsMovingWalk() const { return ramp_ && angle_ == 0; }
    // The plan length of the inclined run: the rise at the angle, down to a whole number of grid steps.
    double SlopeLength() const;
    // The plan length over both landings, or the moving walk's.
    double HorizontalLength() const { return IsMovingWalk() ? walkLength_ : 2 * landing_ + SlopeLength(); }
    double TotalWidth() const;

    // As a stair or a file gives them, unchecked.
    void SetRise(double rise) { rise_ = rise; }
    void SetWalkLength(double length) { walkLength_ = length; }
    void SetWidth(double width) { width_ = width; }
    void SetFlatSteps(double distance) { flatSteps_ = distance; }
    void SetLanding(double distance) { landing_ = distance; }
    void SetAngle(double degrees) { angle_ = degrees; }
    void SetGap(double gap) { gap_ = gap; }
    void SetRamp(bool ramp) { ramp_ = ramp; }
    void SetTwoUnits(bool two) { twoUnits_ = two; }

    // Typed values, none when the field is empty. What is refused has no message: its dialog ignores it.
    StairRefusal TakeLanding(std::optional<double> distance);
    // The flat steps lie within the landing.
    StairRefusal TakeFlatSteps(std::optional<double> distance);
    // Below 45 degrees; an escalator, not a ramp, slopes by a whole degree at least.
    StairRefusal TakeAngle(std::optional<double> degrees);
    StairRefusal TakeWidth(std::optional<double> width);
    StairRefusal TakeWalkLength(std::optional<double> length);
    // The rise and the gap take any number.
    void TakeRise(double rise) { rise_ = rise; }
    void TakeGap(double gap) { gap_ = gap; }

private:
    double unit_;
    double rise_ = 3000;
    double walkLength_ = 12000;
    double width_ = 800;
    double flatSteps_ = 900;
    double landing_ = 2200;
    double angle_ = 30;
    double gap_ = 100;
    bool ramp_ = false;
    bool twoUnits_ = false;
};
