// The escalator and, as a ramp with no slope, the moving walk: one or two units, each a landing at both ends and an
// inclined part between, with balustrades on both sides.
#pragma once

#include "package/entities/stairs/escalator_params.h"
#include "package/entities/stairs/stair_base.h"

// The insertion point is the middle of the lower end of the first unit; x runs up it.
class TDbAutoStair : public AcDbClass<TDbAutoStair, TDbStoreyStair> {
public:
    static constexpr const wchar_t* kDxfName = L"KYV_AUTOSTAIR";

    TDbAutoStair();
    CString KindName() const override { return IsMovingWalk() ? L"自动人行道" : L"自动扶梯"; }
    StairLayout Layout() const override;
    bool IsValid() const override;
    double GetStairWidth() const override { return stepWidth_; }
    double GetStairHeight() const override { return GetFloorHeight(); }
    // Its rise or, a moving walk, its length; its landings, steps, slope, width and units. A moving walk keeps the rise
    // it had, and writes no flat steps.
    void Set(const EscalatorParams& params);
    EscalatorParams Params() const;

    bool IsMovingWalk() const { return IsAscent() && slopeAngle_ == 0; }
    double GetFloorHeight() const { return IsMovingWalk() ? 0 : floorHeight_; }
    void SetFloorHeight(double height) { floorHeight_ = height; }
    // Degrees.
    double GetSlopeAngle() const { return slopeAngle_; }
    void SetSlopeAngle(double degrees) { slopeAngle_ = degrees; }
    // The plan length of the inclined part, or of the walk between its landings.
    double GetSlopeLength() const { return slopeLength_; }
    void SetSlopeLength(double length) { slopeLength_ = length; }
    void SetStairWidth(double width) { stepWidth_ = width; }
    // The gap between two units.
    double GetSpaceWidth() const { return gap_; }
    void SetSpaceWidth(double gap) { gap_ = gap; }
    // The landing at each end, and the flat steps beyond each end of the inclined part.
    double GetSlabSize() const { return landing_; }
    void SetSlabSize(double depth) { landing_ = depth; }
    double GetStepDist() const { return flatSteps_; }
    void SetStepDist(double distance) { flatSteps_ = distance; }
    bool IsSingleStair() const { return single_; }
    void SetSingleStair(int on) { single_ = on != 0; }
    bool IsCross() const { return cross_; }
    void SetCross(int on) { cross_ = on != 0; }
    bool IsSameDir() const { return sameDirection_; }
    void SetSameDir(int on) { sameDirection_ = on != 0; }
    bool IsHasHole() const { return hole_; }
    void SetHasHole(int on) { hole_ = on != 0; }
    // A unit's width: the steps and a balustrade on each side.
    double UnitWidth() const;
    double TotalLength() const { return 2 * landing_ + slopeLength_; }

protected:
    int GetTotalSteps() const override { return 2; }
    void DrawPlan(DrawSink& sink, const StairLayout& layout) const override;
    void KindFields(FieldVisitor& fields) override;
    void ScaleBy(double factor) override;

private:
    // A unit from its lower end along a direction: its steps as a ramp flight over the inclined part, for the cut.
    StairFlight Incline(const AcGePoint3d& start, double direction) const;
    double StepSpacing(double unit) const;
    std::vector<std::pair<AcGePoint3d, double>> Units() const;

    double floorHeight_ = 3000;
    double slopeAngle_ = 30;
    double slopeLength_ = 5100;
    double stepWidth_ = 800;
    double gap_ = 100;
    double landing_ = 2200;
    double flatSteps_ = 900;
    bool single_ = true;
    bool cross_ = false;
    bool sameDirection_ = false;
    bool hole_ = false;
};
