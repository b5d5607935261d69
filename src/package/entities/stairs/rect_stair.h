// The double-flight stair: two parallel flights in a rectangular stairwell, joined by a landing at the far end.
#pragma once

#include "package/entities/stairs/rect_stair_params.h"
#include "package/entities/stairs/stair_base.h"

enum RectStairFlag : unsigned {
    kRectRailJoin = 0x20000,    // the handrails run on across the landing
    kRectHasLanding = 0x40000,  // an intermediate landing is drawn
    kRectWallBeam = 0x100000,   // a beam on the wall side of each flight
    kRectWellBeam = 0x200000,   // a beam on the well side
};

// 齐平台, 居中, 齐楼板, 自由: where the flights of unequal length lie between the floor and the landing.
enum RectAlignment : int { kAlignToLanding = 0, kAlignCentred = 1, kAlignToFloor = 2, kAlignFree = 3 };

// The insertion point is the stairwell's corner at the floor edge on the right of the first flight, seen going up;
// x runs up the first flight and y across the stairwell. The first flight lies on the start side: 0 left, 1 right.
class TDbRectStair : public AcDbClass<TDbRectStair, TDbStoreyStair> {
public:
    static constexpr const wchar_t* kDxfName = L"KYV_RECTSTAIR";

    CString KindName() const override { return L"双跑楼梯"; }
    StairLayout Layout() const override;
    bool IsValid() const override;
    double GetStairWidth() const override { return stairWidth_; }

    // The values that the dialog asks for and their rules. Setting them sets the landing's depth alone: the depths at
    // the flights' ends are the dialog's to choose, by the alignment.
    void Set(const RectStairParams& params);
    RectStairParams Params() const;

    double GetSpaceWidth() const { return spaceWidth_; }
    void SetSpaceWidth(double width) { spaceWidth_ = width; }
    void SetStairWidth(double width) { stairWidth_ = width; }
    // The second flight's width; the first's until it is set.
    double GetStairWidth2() const { return stairWidth2_ > 0 ? stairWidth2_ : stairWidth_; }
    void SetStairWidth2(double width) { stairWidth2_ = width; }
    double GetWellWidth() const { return spaceWidth_ - stairWidth_ - GetStairWidth2(); }

    // Its height and the risers of both flights.
    void SetRise(const TwoFlightRise& rise) {
        SetStepHeight(rise.StepHeight());
        SetStepNum1(rise.First());
        SetStepNum2(rise.Second());
    }
    TwoFlightRise Rise() const { return {GetStepHeight() * (steps1_ + steps2_), steps1_, steps2_}; }

    int GetStepNum1() const { return steps1_; }
    void SetStepNum1(int steps);
    int GetStepNum2() const { return steps2_; }
    void SetStepNum2(int steps);

    // The landing's depth, and with free alignment those at the ends of the first and the second flight.
    double GetSlabSize() const { return slab_; }
    void SetSlabSize(double depth) { slab_ = depth; }
    double GetSlabSize1() const { return slab1_; }
    void SetSlabSize1(double depth) { slab1_ = depth; }
    double GetSlabSize2() const { return slab2_; }
    void SetSlabSize2(double depth) { slab2_ = depth; }
    bool IsArcPlatform() const { return arcLanding_; }
    void SetArcPlatform(int on) { arcLanding_ = on != 0; }
    int GetAlignment() const { return alignment_; }
    void SetAlignment(int alignment) { alignment_ = std::clamp(alignment, 0, 3); }

    unsigned GetFlags() const { return flags_; }
    bool Has(RectStairFlag flag) const { return (flags_ & flag) != 0; }
    void Set(RectStairFlag flag, bool on) { flags_ = on ? flags_ | flag : flags_ & ~flag; }

    // Evacuation radius on the floor side (single) and on the landing side (double).
    bool IsSingleEvaRadius() const { return evaFloor_; }
    void SetSingleEvaRadius(int on) { evaFloor_ = on != 0; }
    bool IsDoubleEvaRadius() const { return evaLanding_; }
    void SetDoubleEvaRadius(int on) { evaLanding_ = on != 0; }
    bool IsEvaRadius() const { return evaFloor_ || evaLanding_; }

protected:
    int GetTotalSteps() const override { return steps1_ + steps2_; }
    bool CountsInRange() const override;
    std::optional<int> StepsOfFlights() const override { return steps1_ + steps2_; }
    void DrawPlan(DrawSink& sink, const StairLayout& layout) const override;
    void KindFields(FieldVisitor& fields) override;
    void ScaleBy(double factor) override;
    void Mirror() override;

private:
    // The two flights, from the floor to the landing and on up, in the stair's coordinates.
    std::pair<StairFlight, StairFlight> Flights() const;

    double spaceWidth_ = 2560;
    double stairWidth_ = 1230;
    double stairWidth2_ = 0;
    int steps1_ = 10;
    int steps2_ = 10;
    double slab_ = 1200;
    double slab1_ = 1200;
    double slab2_ = 1200;
    bool arcLanding_ = false;
    int alignment_ = kAlignToFloor;
    unsigned flags_ = kRectHasLanding | kRectRailJoin;
    bool evaFloor_ = false;
    bool evaLanding_ = false;
};
